/*
 * Edits the roles and access policies of a template, as a dialog through Execute or embedded in
 * another form. InitView clones the caller's privilege list and BuildGroups derives groups from
 * the clone for both the role grid and the policy tree. On the policy page a selection runs from
 * tree item to policy manager to policy to its filter and fields, each step resetting the next.
 * FFilling mutes the change handlers while controls are filled by code. Edits go to the clone and
 * report through SetChangedState; SavePrivilege assigns the clone to the caller's list.
 */
#include "UserTemplatePrivilegeView.h"

#include "ErrorView.h"
#include "OrviFormTemplateDesignerView.h"
#include "ExpressView.h"
#include "GxCustomDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviDlgButtonPanel.h"
#include "OrviDlgButtons.h"
#include "OrviExceptionMessage.h"
#include "OrviMessageLayer.h"
#include "OrviPrivilegeExpressionView.h"
#include "OrviPrivilegeRoleFiller.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplatePrivilege.h"
#include "PrivilegeManagerView.h"
#include "WidgetKit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// What a group bar item shows the policies of, and whether it is an "edit" group's.
constexpr int GroupItemPrivilegeRole = Qt::UserRole, GroupItemIsEditRole = Qt::UserRole + 1;

bool IsPolicyGroup(const QString &AGroupName)
{
    // Groups with other names get no item in the policy tree but are still handed to the role
    // grid.
    return AGroupName == u"edit" || AGroupName == u"query";
}

QTreeWidgetItem *AddGroupItem(QTreeWidget &ABar, QTreeWidgetItem *AParent, const QString &ACaption,
                              TOrviTemplatePrivilege *APrivilege, bool IsEdit)
{
    auto *item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(&ABar);
    item->setText(0, ACaption);
    // The item keeps the bare address of a privilege owned by the edited clone. BuildGroups must
    // therefore refill the tree whenever the privileges of that list may have been replaced.
    item->setData(0, GroupItemPrivilegeRole, QVariant::fromValue(quintptr(APrivilege)));
    item->setData(0, GroupItemIsEditRole, IsEdit);
    return item;
}

// Runs a button's action; an error is shown instead of leaving the handler.
void RunPrivilegeAction(const std::function<void()> &AAction)
{
    // Qt does not support exceptions that leave a slot, so actions that may raise an error are
    // started through here. What the action did before the error is not undone.
    try {
        AAction();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// The list select of the policy table's field "userCategoryId": its result
// must hold "orviId" and "name".
class TOrviUserCategorySelector : public TOrviFieldListDataSpecDlg
{
public:
    QString Id(const TOrviDataRow &ARow) const { return ARow.GetAsString(FIdIndex); }
    QString Name(const TOrviDataRow &ARow) const { return ARow.GetAsString(FNameIndex); }

protected:
    QString DlgCaption() const override { return QStringLiteral("选择用户分类"); }
    bool CheckResultTable(TOrviDataTable &AResultTable) override
    {
        // The column positions are looked up once per result table and then used by Id and Name,
        // which are therefore valid only after a selection has passed this check.
        FIdIndex = AResultTable.FindDataColumnIndex(QStringLiteral("orviId"));
        if (FIdIndex < 0)
            RaiseOrviError(QStringLiteral("未发现用户分类内部ID数据项,请检查!"));
        FNameIndex = AResultTable.FindDataColumnIndex(QStringLiteral("name"));
        if (FNameIndex < 0)
            RaiseOrviError(QStringLiteral("未发现用户分类名称数据项,请检查!"));
        return true;
    }

private:
    int FIdIndex = -1;
    int FNameIndex = -1;
};

} // namespace

TUserTemplatePrivilegeView::TUserTemplatePrivilegeView(QWidget *AOwner)
    : TApiView(AOwner), FPrivilegeRoleFiller(std::make_unique<TOrviPrivilegeGroupListRoleFiller>())
{
    setWindowTitle(QStringLiteral("权限"));
    resize(760, 480);
    auto *layout = new QVBoxLayout(this);
    pgcPrivilege = WidgetKit::Named<QTabWidget>(*this, "pgcPrivilege");
    pgcPrivilege->addTab(CreateRolePage(), QStringLiteral("角色"));
    pgcPrivilege->addTab(CreatePolicyPage(), QStringLiteral("策略"));
    layout->addWidget(pgcPrivilege, 1);
    // OK has no checks of its own; it ends in done, which leaves the saving to the caller.
    auto *buttons = TOrviDlgButtonPanel::CreateOKCancel(*this, QStringLiteral("pnlDlgBar"), [this] { done(mrOk); });
    pnlDlgBar = buttons;
    layout->addWidget(buttons);
}

TUserTemplatePrivilegeView::~TUserTemplatePrivilegeView() = default;

QWidget *TUserTemplatePrivilegeView::CreateRolePage()
{
    auto *page = WidgetKit::Named<QWidget>(*pgcPrivilege, "tsRole");
    auto *layout = new QVBoxLayout(page);
    auto *tools = new QToolBar(page);
    btnAddRole = OrviAddToolButton(*tools, QStringLiteral("btnAddRole"), QStringLiteral("添加角色"));
    btnDelRole = OrviAddToolButton(*tools, QStringLiteral("btnDelRole"), QStringLiteral("删除角色"));
    btnEditPrivilege = OrviAddToolButton(*tools, QStringLiteral("btnEditPrivilege"), QStringLiteral("编辑权限列表"));
    connect(btnAddRole, &QToolButton::clicked, this,
            [this] { RunPrivilegeAction([this] { FPrivilegeRoleFiller->AddRole(); }); });
    connect(btnDelRole, &QToolButton::clicked, this,
            [this] { RunPrivilegeAction([this] { FPrivilegeRoleFiller->DelRole(); }); });
    connect(btnEditPrivilege, &QToolButton::clicked, this, [this] { EditPrivilegeList(); });
    layout->addWidget(tools);
    gridRole = WidgetKit::ColumnGrid(*page, "gridRole", {});
    layout->addWidget(gridRole, 1);
    return page;
}

QWidget *TUserTemplatePrivilegeView::CreatePolicyPage()
{
    using namespace WidgetKit;
    auto *page = Named<QWidget>(*pgcPrivilege, "tsPolicy");
    auto *layout = new QHBoxLayout(page);
    tvGroupBar = Named<QTreeWidget>(*page, "tvGroupBar");
    tvGroupBar->setHeaderLabel(QStringLiteral("权限"));
    connect(tvGroupBar, &QTreeWidget::currentItemChanged, this, [this] { ShowGroupItem(); });
    layout->addWidget(tvGroupBar);
    QGroupBox *policies = Group(*page, "grpPolicy", QStringLiteral("策略列表"));
    auto *policyLayout = new QVBoxLayout(policies);
    lstPolicy = Named<QListWidget>(*policies, "lstPolicy");
    connect(lstPolicy, &QListWidget::currentRowChanged, this, [this](int ARow) { ShowPolicy(ARow); });
    auto *btnAdd = Captioned<QToolButton>(*policies, "btnAddPolicy", QStringLiteral("添加"));
    auto *btnDelete = Captioned<QToolButton>(*policies, "btnDelPolicy", QStringLiteral("删除"));
    auto *btnUp = Captioned<QToolButton>(*policies, "btnPolicyUp", QStringLiteral("上移"));
    auto *btnDown = Captioned<QToolButton>(*policies, "btnPolicyDown", QStringLiteral("下移"));
    connect(btnAdd, &QToolButton::clicked, this, [this] { RunPrivilegeAction([this] { AddPolicy(); }); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeletePolicy(); });
    connect(btnUp, &QToolButton::clicked, this, [this] { MovePolicy(-1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { MovePolicy(1); });
    policyLayout->addWidget(Row(*policies, "pnlPolicyTools", {btnAdd, btnDelete, btnUp, btnDown}));
    policyLayout->addWidget(lstPolicy, 1);
    layout->addWidget(policies, 1);
    QGroupBox *filter = Group(*page, "grpDataFilter", QStringLiteral("数据过滤"));
    auto *filterLayout = new QVBoxLayout(filter);
    cbbDataFilter = Named<QComboBox>(*filter, "cbbDataFilter");
    // Editable so that the box can show a filter expression that is not among its items, yet
    // read-only so that such text comes from the expression editors and not from typing.
    cbbDataFilter->setEditable(true);
    cbbDataFilter->lineEdit()->setReadOnly(true);
    cbbDataFilter->addItems({QStringLiteral("本人填报的"), QStringLiteral("本部门填报的"), QStringLiteral("本机构填报的")});
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // showing a policy does not count as an edit.
    connect(cbbDataFilter, &QComboBox::activated, this, [this] { DataFilterChosen(); });
    auto *btnEditFilter = Captioned<QToolButton>(*filter, "btnEditFilter", QStringLiteral("编辑"));
    connect(btnEditFilter, &QToolButton::clicked, this, [this] { RunPrivilegeAction([this] { EditDataFilter(); }); });
    lblFields = Label(*filter, QStringLiteral("隐藏区域"));
    lstFields = Named<QListWidget>(*filter, "lstFields");
    auto *btnSelectField = Captioned<QToolButton>(*filter, "btnSelectField", QStringLiteral("选择"));
    auto *btnDelField = Captioned<QToolButton>(*filter, "btnDelField", QStringLiteral("删除"));
    auto *btnClearField = Captioned<QToolButton>(*filter, "btnClearField", QStringLiteral("清空"));
    connect(btnSelectField, &QToolButton::clicked, this, [this] { SelectFields(); });
    connect(btnDelField, &QToolButton::clicked, this, [this] { DeleteField(); });
    connect(btnClearField, &QToolButton::clicked, this, [this] { ClearFields(); });
    filterLayout->addWidget(Row(*filter, "pnlDataFilter", {cbbDataFilter, btnEditFilter}));
    filterLayout->addWidget(Row(*filter, "pnlFieldTools", {lblFields, btnSelectField, btnDelField, btnClearField}));
    filterLayout->addWidget(lstFields, 1);
    layout->addWidget(filter, 1);
    return page;
}

bool TUserTemplatePrivilegeView::Execute(const TOrviBizPageService &ABizPageService, IOrviBizTemplate *AOwnerTemplate,
                                         int AFlags, IOrviFieldMapSelect *AFieldMapSelectIntf,
                                         TOrviTableMap *APolicyTableMap, TOrviTableMap *ARoleTableMap,
                                         TOrviTemplatePrivilegeList &APrivilegeList)
{
    TUserTemplatePrivilegeView view;
    view.InitView(ABizPageService, AOwnerTemplate, AFlags, AFieldMapSelectIntf, APolicyTableMap, ARoleTableMap,
                  APrivilegeList);
    if (!view.ShowDlg())
        return false;
    // done(mrOk) merely closes the dialog and clears the changed flag; the caller's list gets the
    // edits here.
    view.SavePrivilege();
    return true;
}

void TUserTemplatePrivilegeView::InitView(const TOrviBizPageService &ABizPageService, IOrviBizTemplate *AOwnerTemplate,
                                          int AFlags, IOrviFieldMapSelect *AFieldMapSelectIntf,
                                          TOrviTableMap *APolicyTableMap, TOrviTableMap *ARoleTableMap,
                                          TOrviTemplatePrivilegeList &APrivilegeList)
{
    FBizPageService = ABizPageService;
    FOwnerTemplate = AOwnerTemplate;
    FTemplatePrivilegeList = &APrivilegeList;
    FPoiclyTableMap = APolicyTableMap;
    FFieldMapSelectIntf = AFieldMapSelectIntf;
    // Policies and privilege definitions are edited on this copy, so dropping the editor without
    // saving leaves them unchanged in the caller's list.
    FOperatePrivilegeList = APrivilegeList.Clone();
    FPrivilegeRoleFiller->InitBizPageService(ABizPageService);
    // The filler needs its grid and table before BuildGroups, which passes it the groups and has
    // it refresh the role grid.
    FPrivilegeRoleFiller->Init(gridRole, ARoleTableMap);
    FPrivilegeRoleFiller->FOnObserveChangedState = [this] { SetChangedState(); };
    BuildGroups();
    pgcPrivilege->setTabVisible(0, AFlags & pfRolePage);
    pgcPrivilege->setTabVisible(1, AFlags & pfPolicyPage);
    // Opens the role page when its flag is set, otherwise the policy page, so the current tab is a
    // visible one as long as one of the two flags is given.
    pgcPrivilege->setCurrentIndex(AFlags & pfRolePage ? 0 : 1);
}

void TUserTemplatePrivilegeView::BuildGroups()
{
    FPrivilegeGroupList = FOperatePrivilegeList->BuildPrivilegeGroupList();
    // The filler receives a bare pointer while this view owns the group list. It has to be handed
    // the new list right after the old one is replaced, before the grid is refreshed.
    FPrivilegeRoleFiller->UpdatePrivilegeGroup(FPrivilegeGroupList.get());
    FPrivilegeRoleFiller->UpdateRoleListGrid();
    // Clearing the tree changes its current item; the flag keeps ShowGroupItem from running on a
    // half-built tree.
    FFilling = true;
    tvGroupBar->clear();
    for (TOrviPrivilegeGroup *group : *FPrivilegeGroupList) {
        if (!IsPolicyGroup(group->GroupName))
            continue;
        const bool isEdit = group->GroupName == u"edit";
        // The top item stands for the group's own privilege and is added even without policies.
        // Other members follow beneath it only when they have at least one policy, so a member
        // without policies cannot be selected here.
        QTreeWidgetItem *item = AddGroupItem(*tvGroupBar, nullptr, group->GroupCaption(), group->GroupPrivilege, isEdit);
        for (TOrviTemplatePrivilege *member : *group)
            if (member != group->GroupPrivilege && member->PolicyManager().Count() > 0)
                AddGroupItem(*tvGroupBar, item, member->Caption, member, isEdit);
    }
    tvGroupBar->expandAll();
    FFilling = false;
    const bool hasItems = tvGroupBar->topLevelItemCount() > 0;
    // Without an "edit" or "query" group the whole tab control is hidden, role page included, and
    // the window title tells why. A later rebuild with such groups shows it again.
    pgcPrivilege->setVisible(hasItems);
    if (!hasItems) {
        setWindowTitle(QStringLiteral("权限信息缺失!"));
        return;
    }
    tvGroupBar->setCurrentItem(tvGroupBar->topLevelItem(0));
    // Called directly as well, so the lists are filled even if setting the current item raised no
    // change signal.
    ShowGroupItem();
}

void TUserTemplatePrivilegeView::ShowGroupItem()
{
    const QTreeWidgetItem *item = tvGroupBar->currentItem();
    if (FFilling || !item)
        return;
    auto *privilege = reinterpret_cast<TOrviTemplatePrivilege *>(item->data(0, GroupItemPrivilegeRole).value<quintptr>());
    FIsCurEditPrivilegeType = item->data(0, GroupItemIsEditRole).toBool();
    // The same field list has two meanings: fields that may be edited for a policy of an "edit"
    // group, hidden fields for one of a "query" group.
    lblFields->setText(FIsCurEditPrivilegeType ? QStringLiteral("可编辑区域") : QStringLiteral("隐藏区域"));
    FCurPolicyManager = &privilege->PolicyManager();
    // While the list is refilled, FCurPolicy still belongs to the previous selection; the flag
    // holds ShowPolicy back until the rows match the new manager.
    FFilling = true;
    lstPolicy->clear();
    for (const TOrviPrivilegePolicy *policy : *FCurPolicyManager)
        lstPolicy->addItem(policy->UserCategory);
    FFilling = false;
    lstPolicy->setCurrentRow(lstPolicy->count() > 0 ? 0 : -1);
    // Needed for an empty list: the row is already -1 after clearing, so setCurrentRow raises no
    // signal, and this call is what resets FCurPolicy and empties the filter side.
    ShowPolicy(lstPolicy->currentRow());
}

void TUserTemplatePrivilegeView::ShowPolicy(int AIndex)
{
    if (FFilling)
        return;
    // List rows and policies share their index. Row -1, a row out of range or a missing manager
    // gives no current policy, which the edit methods test before they act.
    FCurPolicy = FCurPolicyManager && AIndex >= 0 && AIndex < FCurPolicyManager->Count()
                     ? FCurPolicyManager->Items(AIndex)
                     : nullptr;
    FFilling = true;
    // Resets the flag on every way out, including the early return without a policy; left set, it
    // would mute all later selections.
    const auto done = qScopeGuard([this] { FFilling = false; });
    cbbDataFilter->parentWidget()->setEnabled(FCurPolicy);
    cbbDataFilter->setCurrentIndex(-1);
    cbbDataFilter->setEditText(QString());
    lstFields->clear();
    if (!FCurPolicy)
        return;
    // One of the preset texts selects its item, for example "本人填报的" gives index 0. Any other
    // filter gives -1 and is written into the edit line as it is.
    cbbDataFilter->setCurrentIndex(cbbDataFilter->findText(FCurPolicy->DataFilter));
    if (cbbDataFilter->currentIndex() < 0)
        cbbDataFilter->setEditText(FCurPolicy->DataFilter);
    FillFieldList();
}

void TUserTemplatePrivilegeView::FillFieldList()
{
    lstFields->clear();
    for (int index = 0; index < FCurPolicy->Count(); ++index)
        lstFields->addItem(FCurPolicy->GetFieldExpress(index));
}

void TUserTemplatePrivilegeView::SelectFields()
{
    if (!FCurPolicy || !FFieldMapSelectIntf)
        return;
    // The selector starts from a copy of the current fields and changes that copy, so a cancelled
    // selection leaves the policy untouched.
    std::vector<TOrviField *> fields(FCurPolicy->begin(), FCurPolicy->end());
    QStringList targets;
    if (!FFieldMapSelectIntf->SelectFieldMaps(fields, targets))
        return;
    FCurPolicy->Clear();
    for (TOrviField *field : fields)
        FCurPolicy->Add(field);
    // The selector's own expressions are shown instead of reading them back from the policy. They
    // must be in the order of the fields, since DeleteField uses the list row as the field's
    // index.
    lstFields->clear();
    lstFields->addItems(targets);
    SetChangedState();
}

void TUserTemplatePrivilegeView::DeleteField()
{
    if (!FCurPolicy || lstFields->count() == 0)
        return;
    const int row = lstFields->currentRow();
    // A list can have a current row that is not selected; without this test a field could be
    // deleted that the user does not see marked.
    if (row < 0 || !lstFields->item(row)->isSelected()) {
        ShowHintMsg(QStringLiteral("请选择一个要删除的字段!"), QStringLiteral("提示"));
        return;
    }
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中数据项?"), QStringLiteral("询问")))
        return;
    // Uses the row as index in the policy, so both removals must take place together to keep the
    // remaining rows and fields aligned.
    FCurPolicy->Delete(row);
    delete lstFields->takeItem(row);
    SetChangedState();
}

void TUserTemplatePrivilegeView::ClearFields()
{
    if (!FCurPolicy)
        return;
    FCurPolicy->Clear();
    lstFields->clear();
    SetChangedState();
}

// Edit filters are server conditions over the template itself; read
// filters are written over the policy's join-on data source.
void TUserTemplatePrivilegeView::EditDataFilter()
{
    if (FIsCurEditPrivilegeType)
        EditEditFilter();
    else
        EditQueryFilter();
}

void TUserTemplatePrivilegeView::EditEditFilter()
{
    // A missing owner template gives an empty type and is turned away by the next test, which is
    // what allows FOwnerTemplate to be dereferenced further down.
    const QString type = FOwnerTemplate ? FOwnerTemplate->GetTemplateType() : QString();
    if (type != u"form" && type != u"report") {
        ShowHintMsg(QStringLiteral("设置权限策略的模板没有编辑策略，请联系开发人员检查！"), QStringLiteral("提示"));
        return;
    }
    if (!FCurPolicy)
        return;
    // Built on first use and kept for the life of this view; each later call just loads the filter
    // of the current policy into it.
    if (!FEditFilterExpressView) {
        TExpressView::BuildExpressView(this, FBizPageService, false, FEditFilterExpressView);
        FEditFilterExpressView->OnGetTemplateAlias = [this](const IOrviBizTemplate &ATemplate, QString &AAlias) {
            // Compared by address: the owner template itself is shown as "本模板", and false is
            // returned for every other template.
            if (&ATemplate != FOwnerTemplate)
                return false;
            AAlias = QStringLiteral("本模板");
            return true;
        };
        FEditFilterExpressView->UpdateSelectData(*FOwnerTemplate, true);
        FEditFilterExpressView->SetExpressionType(etServerWhere);
        FEditFilterExpressView->setWindowTitle(QStringLiteral("过滤表达式"));
    }
    FEditFilterExpressView->SetExpressStr(cbbDataFilter->currentText());
    if (FEditFilterExpressView->ShowDlg())
        TakeDataFilter(FEditFilterExpressView->ExpressStr());
}

void TUserTemplatePrivilegeView::EditQueryFilter()
{
    if (!FCurPolicy)
        return;
    if (!FQueryFilterExpressView) {
        // The buffer is a member because the expression view gets a bare pointer to it and both
        // are kept for later calls.
        FTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(FBizPageService);
        FQueryFilterExpressView = std::make_unique<TOrviPrivilegeExpressionView>(this);
        FQueryFilterExpressView->InitBizPageService(FBizPageService);
        FQueryFilterExpressView->InitTemplateBuffer(FOwnerTemplate, FTemplateBuffer.get());
        FQueryFilterExpressView->InitView();
    }
    try {
        // Done on every call, unlike the setup above, because each policy has its own data source
        // configuration. If that cannot be loaded, the reason is shown and the filter stays as it
        // was.
        FQueryFilterExpressView->InitDataSrc(&FCurPolicy->DataSrcConfig());
    } catch (const std::exception &E) {
        ShowHintMsg(QStringLiteral("加载表达式视图出错, 原因:") + ExceptionMessage(E), QStringLiteral("提示"));
        return;
    }
    QString filter = cbbDataFilter->currentText();
    if (FQueryFilterExpressView->EditExpression(QStringLiteral("过滤表达式"), filter))
        TakeDataFilter(filter);
}

void TUserTemplatePrivilegeView::TakeDataFilter(const QString &AFilter)
{
    // The trimmed text goes to both the policy and the box, so that the next edit, which starts
    // from the box, sees what was stored.
    FCurPolicy->DataFilter = AFilter.trimmed();
    cbbDataFilter->setEditText(FCurPolicy->DataFilter);
    SetChangedState();
}

void TUserTemplatePrivilegeView::AddPolicy()
{
    TOrviFieldMap *field =
        FPoiclyTableMap ? FPoiclyTableMap->FindFieldMap(QStringLiteral("userCategoryId")) : nullptr;
    // The categories come from the data source configured on this field; without it there is
    // nothing to select from.
    if (!field || !field->SpecMap() || !field->SpecMap()->DataSrc()) {
        ShowHintMsg(QStringLiteral("用户分类查询数据项为空,请检查!"), QStringLiteral("提示"));
        return;
    }
    if (!FCurPolicyManager)
        return;
    TOrviUserCategorySelector selector;
    selector.InitRunSpecManager(FBizPageService, FPrivilegeRoleFiller->GetRunSpecManager(), false);
    selector.InitField(field);
    const std::optional<TOrviSelectedDataRows> rows = selector.GetSelectDataRow(true);
    if (!rows || rows->empty())
        return;
    // Several categories can be chosen at once. Each becomes a policy of the current manager
    // unless its ID is already there.
    for (const std::unique_ptr<TOrviDataRow> &row : *rows)
        AddUserCategory(selector.Id(*row), selector.Name(*row));
    // Makes the last row current, which through the list's signal shows the policy added last,
    // ready for its filter and fields.
    lstPolicy->setCurrentRow(lstPolicy->count() - 1);
    SetChangedState();
}

// A category already listed only renames its row.
void TUserTemplatePrivilegeView::AddUserCategory(const QString &AId, const QString &AName)
{
    for (int index = 0; index < FCurPolicyManager->Count(); ++index)
        if (FCurPolicyManager->Items(index)->UserCategoryID == AId) {
            lstPolicy->item(index)->setText(AName);
            return;
        }
    FCurPolicyManager->AddPolicy(AId, AName);
    lstPolicy->addItem(AName);
}

void TUserTemplatePrivilegeView::DeletePolicy()
{
    if (!FCurPolicy || !QueryYesNoMsg(QStringLiteral("是否要删除策略?"), QStringLiteral("询问")))
        return;
    FCurPolicyManager->Remove(FCurPolicy);
    // The pointer is dropped before the message and the refill, so that nothing works on the
    // removed policy; ShowGroupItem then picks the first remaining one, if any.
    FCurPolicy = nullptr;
    ShowHintMsg(QStringLiteral("删除成功!"), QStringLiteral("提示"));
    ShowGroupItem();
    SetChangedState();
}

void TUserTemplatePrivilegeView::MovePolicy(int AOffset)
{
    const int row = lstPolicy->currentRow(), target = row + AOffset;
    // Policies at either end stay put: moving row 0 up gives target -1, moving the last of 3 down
    // gives target 3, and both are refused.
    if (!FCurPolicy || FCurPolicyManager->Count() < 2 || target < 0 || target >= FCurPolicyManager->Count())
        return;
    FCurPolicyManager->ExchangeItem(FCurPolicy, FCurPolicyManager->Items(target));
    // Taking the item out changes the current row. Without the flag ShowPolicy would switch
    // FCurPolicy to a neighbour, whereas the moved policy has to stay current.
    FFilling = true;
    // The item is taken out before the insertion, so target is its final row: moving B down in A,
    // B, C leaves A, C, and inserting at 2 gives A, C, B. This equals the exchange above only
    // because the offset is one row.
    lstPolicy->insertItem(target, lstPolicy->takeItem(row));
    lstPolicy->setCurrentRow(target);
    FFilling = false;
    SetChangedState();
}

void TUserTemplatePrivilegeView::DataFilterChosen()
{
    if (FFilling || !FCurPolicy)
        return;
    FCurPolicy->DataFilter = cbbDataFilter->currentText();
    SetChangedState();
}

void TUserTemplatePrivilegeView::EditPrivilegeList()
{
    // Works on the clone, not on the caller's list. After OK its privileges may be other objects,
    // so the groups, the role grid and the tree are rebuilt; after a cancel they remain valid.
    if (TPrivilegeManagerView::Execute(*FOperatePrivilegeList))
        BuildGroups();
}

void TUserTemplatePrivilegeView::SetChangedState()
{
    // Every edit comes through here, the role filler's included. The flag makes done ask before
    // closing, and the optional callback lets an embedding form learn of the change.
    FTemplateChanged = true;
    if (FOnSetChangedState)
        FOnSetChangedState();
}

void TUserTemplatePrivilegeView::SavePrivilege()
{
    // The clone remains the edited list, so the pointers held by the tree and the current policy
    // stay usable and an embedded editor can go on and save again.
    FTemplatePrivilegeList->Assign(*FOperatePrivilegeList);
    FTemplateChanged = false;
}

void TUserTemplatePrivilegeView::HideDlgBar()
{
    pnlDlgBar->hide();
}

// A tool bar shows its widgets through their actions.
void TUserTemplatePrivilegeView::HideEditPrivilege()
{
    // The cast relies on the button being a direct child of the tool bar it was added to.
    auto *bar = static_cast<QToolBar *>(btnEditPrivilege->parentWidget());
    for (QAction *action : bar->actions())
        if (bar->widgetForAction(action) == btnEditPrivilege)
            action->setVisible(false);
}

void TUserTemplatePrivilegeView::HidePageTitle()
{
    pgcPrivilege->tabBar()->hide();
}

// OK clears the changed state (the caller saves); any other close of a
// changed editor asks first: Yes saves, No drops the changes, Cancel stays.
void TUserTemplatePrivilegeView::done(int AResult)
{
    if (AResult == mrOk) {
        // Cleared without assigning the clone; a caller that shows the dialog itself must call
        // SavePrivilege after OK, as Execute does.
        FTemplateChanged = false;
        return TApiView::done(mrOk);
    }
    if (!FTemplateChanged)
        return TApiView::done(AResult);
    switch (QueryYesNoCancelMsg(QStringLiteral("权限已做了修改, 是否保存?"), QStringLiteral("询问"))) {
    case mrYes:
        SavePrivilege();
        // Reported as OK although the user closed the dialog another way, so the caller treats the
        // edits as accepted. Execute then assigns the same list once more, with the same content.
        return TApiView::done(mrOk);
    case mrNo:
        return TApiView::done(AResult);
    default:
        // The base done is not called, so the dialog stays open, and the modal result is reset so
        // that no earlier result remains.
        TApiView::SetModalResult(mrNone);
    }
}
