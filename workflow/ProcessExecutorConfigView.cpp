/*
 * Shows and edits who executes a process: by relationship to its participants, by a form field, by
 * role or by account. The view borrows a configuration through UpdateExecutorConfig, and
 * UpdateView copies it into the widgets inside an update scope. User changes go the other way,
 * through Edit for the simple widgets and through the role methods for the grid, whose rows point
 * at the configuration's role entries. The scope tells the two directions apart, so code that
 * fills widgets must open it. InitParam has to come before the pickers are used, and CheckSave
 * tests the result.
 */
#include "ProcessExecutorConfigView.h"

#include "DepartmentSelectView.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviAccountSelector.h"
#include "OrviDlgButtons.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviProcessExecutorConfig.h"
#include "OrviRole.h"
#include "OrviRoleSelector.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "PostSelectView.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace ProcessExecutorConfigViewP {

constexpr int RoleCol = 1;
constexpr int ScopeCol = 2;
constexpr int DesignationCol = 3;
// Index of "指定部门" in ScopeEntries. It has to move with that entry, as ScopeChosen opens the
// department picker on it.
constexpr int DesignatedDepartmentEntry = 3;

// Ties one dropdown text to the restriction and department type it stands for. ScopeEntry looks up
// by department type and ScopeChosen by text, so both must stay unique within the table.
struct TScopeEntry
{
    const char16_t *Text;
    TOrviRoleRestrictionType Restriction;
    TOrviDepartmentType Department;
};

// The entries of "限定范围"; entry 0 only clears the restriction.
constexpr TScopeEntry ScopeEntries[] = {{u"", rrtNone, dtAny},
                                        {u"相同部门", rrtDepartment, dtSame},
                                        {u"相同机构", rrtDepartment, dtSameOrganization},
                                        {u"指定部门", rrtDepartment, dtDesignation},
                                        {u"上级部门", rrtDepartment, dtSuperior},
                                        {u"上级机构", rrtDepartment, dtSuperiorOrganization}};

// In the order of the captions in lstRelation, since a list row is used as the index here: row 2,
// "直接下级", is prSubordinate.
constexpr TOrviParticipantRelation RelationItems[] = {prSelf, prSuperior, prSubordinate, prAllSubordinate};

int ScopeEntry(TOrviByRole &AByRole)
{
    // A post restriction has no entry in the table, so such a role shows a blank scope.
    if (AByRole.RestrictionType != rrtDepartment)
        return 0;
    for (int entry = 1; entry < int(std::size(ScopeEntries)); ++entry)
        if (ScopeEntries[entry].Department == AByRole.DepartmentRestriction().DepartmentType)
            return entry;
    return 0;
}

// The restriction whose designation list applies, none without one.
TOrviRoleRestriction *Designated(TOrviByRole &AByRole)
{
    // The kind of restriction is tested before its type, so a list left behind under another scope
    // does not count.
    if (AByRole.RestrictionType == rrtPost && AByRole.PostRestriction().PostType == ptDesignation)
        return &AByRole.PostRestriction();
    if (AByRole.RestrictionType == rrtDepartment && AByRole.DepartmentRestriction().DepartmentType == dtDesignation)
        return &AByRole.DepartmentRestriction();
    return nullptr;
}

QString DesignationNames(TOrviByRole &AByRole)
{
    const TOrviRoleRestriction *restriction = Designated(AByRole);
    if (!restriction)
        return QString();
    QStringList names;
    for (const TOrviDesignationItem *item : restriction->DesignationList())
        names << item->Name;
    return names.join(u',');
}

// A picker made on first use; what the making raises is shown and leaves none.
template <class TPicker, class TMake>
TPicker *EnsurePicker(std::unique_ptr<TPicker> &APicker, const TMake &AMake)
{
    if (!APicker) {
        try {
            // The assignment happens after AMake has returned, so a failed making leaves APicker
            // empty and the next call tries again. Callers must expect null.
            APicker = AMake();
        } catch (const std::exception &E) {
            ShowException(E);
        }
    }
    return APicker.get();
}

// The post or department picker, loaded with the organisation when made.
template <class TView>
TView *OrganizationPicker(std::unique_ptr<TView> &AView, const TOrviBizPageService &ABizPageService)
{
    return EnsurePicker(AView, [&] {
        // The view is stored after both Init calls succeed; a throw in either destroys this local
        // one, so no half-loaded picker is kept.
        auto view = std::make_unique<TView>();
        view->InitBizPageService(ABizPageService);
        view->InitView();
        return view;
    });
}

// The restriction's designations through the picker's "id=name" lines; on
// OK its type becomes the designation.
template <class TView, class TType>
bool PickDesignationLines(std::unique_ptr<TView> &AView, const TOrviBizPageService &ABizPageService,
                          TOrviRoleRestriction &ARestriction, TType &AType, TType ADesignation)
{
    TView *picker = OrganizationPicker(AView, ABizPageService);
    // Select works on a separate list of lines, so cancelling leaves both the designations and the
    // type as they were.
    QStringList lines = ARestriction.DesignationList().ToStringList();
    if (!picker || !picker->Select(lines))
        return false;
    ARestriction.DesignationList().ReadStringList(lines);
    // Picking from another type also switches it: a "相同部门" role becomes "指定部门" here, and without
    // that Designated would ignore the new list.
    AType = ADesignation;
    return true;
}

} // namespace ProcessExecutorConfigViewP

using namespace ProcessExecutorConfigViewP;

TOrviProcessExecutorConfigView::TOrviProcessExecutorConfigView(QWidget *AOwner) : TPropertyView(AOwner)
{
    setWindowTitle(QStringLiteral("执行人配置"));
    resize(386, 410);
    FDefHeight = height();
    auto *layout = new QVBoxLayout(this);
    CreateRelationPanel();
    layout->addWidget(pnlRelationship);
    auto *other = WidgetKit::Named<QWidget>(*this, "pnlOther");
    // The Create methods for this panel add to its layout, so the layout must exist first. Their
    // order is the order from top to bottom.
    auto *otherLayout = new QVBoxLayout(other);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    CreateFieldRow(*other);
    CreateRolePanel(*other);
    CreateAccountRow(*other);
    layout->addWidget(other, 1);
}

TOrviProcessExecutorConfigView::~TOrviProcessExecutorConfigView() = default;

// The parent places and shows the view, but the returned pointer owns it. That pointer has to
// destroy the view before AParent is destroyed, because a QWidget deletes its remaining children;
// a child destroyed first takes itself off the parent's list.
std::unique_ptr<TOrviProcessExecutorConfigView> TOrviProcessExecutorConfigView::CreateInParent(QWidget &AParent)
{
    auto view = std::make_unique<TOrviProcessExecutorConfigView>(&AParent);
    auto *layout = AParent.layout() ? AParent.layout() : new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view.get());
    view->show();
    return view;
}

void TOrviProcessExecutorConfigView::CreateRelationPanel()
{
    using namespace WidgetKit;
    chkByRelationship = Captioned<QCheckBox>(*this, "chkByRelationship", QStringLiteral("流程参与者"));
    cbbParticipantIdentity = Named<QComboBox>(*this, "cbbParticipantIdentity");
    // The index is cast straight to TOrviParticipantIdentity, so these captions have to keep the
    // enumeration's order.
    cbbParticipantIdentity->addItems({QStringLiteral("交办人"), QStringLiteral("发起人"), QStringLiteral("全部参与人")});
    lstRelation = Named<QListWidget>(*this, "lstRelation");
    for (const QString &caption :
         {QStringLiteral("本人"), QStringLiteral("上级"), QStringLiteral("直接下级"), QStringLiteral("所有下级")})
        new QListWidgetItem(caption, lstRelation);
    // An item has no check box until it gets a check state. This runs before itemChanged is
    // connected, so it causes no edit.
    for (int item = 0; item < lstRelation->count(); ++item)
        lstRelation->item(item)->setCheckState(Qt::Unchecked);
    // Makes room for the rows without scrolling: 4 rows of 20 pixels and a frame of 1 give 82.
    lstRelation->setFixedHeight(lstRelation->sizeHintForRow(0) * lstRelation->count() + 2 * lstRelation->frameWidth());
    pnlRelationship = Row(*this, "pnlRelationship",
                          {chkByRelationship, cbbParticipantIdentity, Label(*this, QStringLiteral("的")), lstRelation});
    // toggled fires for setChecked too, so UpdateView relies on Edit to ignore it; activated below
    // fires just for the user's choice.
    connect(chkByRelationship, &QCheckBox::toggled, this, [this](bool AChecked) {
        Edit([AChecked](TOrviProcessExecutorConfig &AConfig) { AConfig.ByRelationship().Enabled = AChecked; });
    });
    connect(cbbParticipantIdentity, &QComboBox::activated, this, [this](int AIndex) {
        Edit([AIndex](TOrviProcessExecutorConfig &AConfig) {
            AConfig.ByRelationship().Identity = TOrviParticipantIdentity(AIndex);
        });
    });
    connect(lstRelation, &QListWidget::itemChanged, this, [this](QListWidgetItem *AItem) {
        RelationChecked(lstRelation->row(AItem), AItem->checkState() == Qt::Checked);
    });
}

void TOrviProcessExecutorConfigView::CreateFieldRow(QWidget &AOwner)
{
    using namespace WidgetKit;
    chkByField = Captioned<QCheckBox>(AOwner, "chkByField", QStringLiteral("根据表单内容"));
    cbbField = Named<QComboBox>(AOwner, "cbbField");
    cbbFieldIndentity = Named<QComboBox>(AOwner, "cbbFieldIndentity");
    cbbFieldIndentity->addItems({QStringLiteral("用户名"), QStringLiteral("登录帐号"), QStringLiteral("角色")});
    AOwner.layout()->addWidget(chkByField);
    AOwner.layout()->addWidget(Row(AOwner, "pnlField",
                                   {Label(AOwner, QStringLiteral("数据项")), cbbField,
                                    Label(AOwner, QStringLiteral("代表")), cbbFieldIndentity}));
    connect(chkByField, &QCheckBox::toggled, this, [this](bool AChecked) {
        Edit([AChecked](TOrviProcessExecutorConfig &AConfig) { AConfig.ByField().Enabled = AChecked; });
    });
    connect(cbbField, &QComboBox::activated, this, [this](int AIndex) {
        // The configuration holds the field's caption rather than its index, the same text
        // InitTaskTemplate puts in the list and ShowField looks for.
        const QString field = cbbField->itemText(AIndex);
        Edit([field](TOrviProcessExecutorConfig &AConfig) { AConfig.ByField().Field = field; });
    });
    connect(cbbFieldIndentity, &QComboBox::activated, this, [this](int AIndex) {
        Edit([AIndex](TOrviProcessExecutorConfig &AConfig) { AConfig.ByField().Identity = TOrviFieldIdentity(AIndex); });
    });
}

void TOrviProcessExecutorConfigView::CreateRolePanel(QWidget &AOwner)
{
    using namespace WidgetKit;
    chkByRole = Captioned<QCheckBox>(AOwner, "chkByRole", QStringLiteral("属于以下角色"));
    auto *bar = Named<QToolBar>(AOwner, "tbrRole");
    btnAddRole = OrviAddToolButton(*bar, QStringLiteral("btnAddRole"), QStringLiteral("添加角色"));
    btnAddRole->setToolTip(QStringLiteral("添加角色"));
    btnDelRole = OrviAddToolButton(*bar, QStringLiteral("btnDelRole"), QString());
    btnDelRole->setToolTip(QStringLiteral("删除角色"));
    btnDelRole->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btnClearDesignation =
        OrviAddToolButton(*bar, QStringLiteral("btnClearDesignation"), QStringLiteral("清空指定部门(岗位)"));
    gridByRole = ColumnGrid(AOwner, "gridByRole",
                            {{"role", u"角色名", cellEllipsisBtn, 120},
                             {"scope", u"限定范围", cellDropDownList, 80},
                             {"designation", u"指定部门(岗位)", cellEllipsisBtn, 130}},
                            {"role", "designation"});
    QStringList scopes;
    for (const TScopeEntry &entry : ScopeEntries)
        scopes << QString::fromUtf16(entry.Text);
    // The cell's text is what ScopeChosen gets back, so the dropdown is built from the table it
    // searches.
    gridByRole->Columns(ScopeCol).CellItems() = scopes;
    AOwner.layout()->addWidget(chkByRole);
    AOwner.layout()->addWidget(bar);
    // The cast holds because the constructor gives this panel a QVBoxLayout. It is needed for the
    // stretch factor, which lets the grid take the spare height.
    static_cast<QVBoxLayout *>(AOwner.layout())->addWidget(gridByRole, 1);
    connect(chkByRole, &QCheckBox::toggled, this, [this](bool AChecked) {
        Edit([AChecked](TOrviProcessExecutorConfig &AConfig) { AConfig.ByRole().Enabled = AChecked; });
    });
    // RowCount is one past the last row, so RowRole finds nothing there and SelectRoles adds new
    // roles.
    connect(btnAddRole, &QToolButton::clicked, this, [this] { SelectRoles(gridByRole->RowCount()); });
    connect(btnDelRole, &QToolButton::clicked, this, [this] { DeleteRoles(); });
    connect(btnClearDesignation, &QToolButton::clicked, this, [this] { ClearDesignations(); });
    // A designation cancelled in the picker changes nothing, so DoChanged runs just when
    // EditDesignation returns true.
    gridByRole->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == RoleCol)
            SelectRoles(ARow);
        else if (ACol == DesignationCol && EditDesignation(ARow))
            DoChanged();
    };
    gridByRole->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == ScopeCol)
            ScopeChosen(ARow);
    };
}

void TOrviProcessExecutorConfigView::CreateAccountRow(QWidget &AOwner)
{
    using namespace WidgetKit;
    chkByAccount = Captioned<QCheckBox>(AOwner, "chkByAccount", QStringLiteral("根据帐号"));
    edtBtnAccount = Named<QLineEdit>(AOwner, "edtBtnAccount");
    btnAccount = Captioned<QToolButton>(AOwner, "btnAccount", QStringLiteral("..."));
    AOwner.layout()->addWidget(Row(AOwner, "pnlAccount", {chkByAccount, edtBtnAccount, btnAccount}));
    connect(chkByAccount, &QCheckBox::toggled, this, [this](bool AChecked) {
        Edit([AChecked](TOrviProcessExecutorConfig &AConfig) { AConfig.ByAccount().Enabled = AChecked; });
    });
    // textChanged also fires for setText, which is how the names chosen in SelectAccounts reach
    // the configuration. The stored text is trimmed; the box keeps what was typed.
    connect(edtBtnAccount, &QLineEdit::textChanged, this, [this](const QString &AText) {
        Edit([AText](TOrviProcessExecutorConfig &AConfig) { AConfig.ByAccount().Account = AText.trimmed(); });
    });
    connect(btnAccount, &QToolButton::clicked, this, [this] { SelectAccounts(); });
    OnDoubleClick(*edtBtnAccount, [this] { SelectAccounts(); });
}

void TOrviProcessExecutorConfigView::Edit(const std::function<void(TOrviProcessExecutorConfig &AConfig)> &AEdit)
{
    // Filling the widgets raises some of the same signals as the user does; without this test
    // UpdateView would write half-shown values back and report a change.
    if (UpdateCtrl().IsUpdating() || !FExecutorConfig)
        return;
    ShowingException([&] { AEdit(*FExecutorConfig); });
    DoChanged();
}

void TOrviProcessExecutorConfigView::VisibleRelationConfig(bool AVisible)
{
    pnlRelationship->setVisible(AVisible);
}

void TOrviProcessExecutorConfigView::VisibleDepartmentSopeCol(bool AVisible)
{
    gridByRole->SetColVisible(ScopeCol, AVisible);
}

void TOrviProcessExecutorConfigView::InitParam(const TOrviBizPageService &APageService,
                                               IOrviProcessExecutorContext &AContext)
{
    FBizPageService = APageService;
    // Kept by address, so the context must outlive the view's use of it. Context finds the needed
    // interfaces on it by dynamic_cast.
    FProcessExecutorContext = &AContext;
}

void TOrviProcessExecutorConfigView::InitActiveViewProc(std::function<void()> AActiveViewProc)
{
    FActiveViewProc = std::move(AActiveViewProc);
}

void TOrviProcessExecutorConfigView::InitTaskTemplate(TOrviUserTemplate *ATemplate)
{
    FTaskTemplate = ATemplate;
    const TOrviUpdateScope update(UpdateCtrl());
    cbbField->clear();
    const TOrviTableMap *master = ATemplate ? ATemplate->GetMasterTableMap() : nullptr;
    if (!master)
        return;
    // The blank first entry lets the user unset the field; SaveError then reports it while the
    // field option is on.
    cbbField->addItem(QString());
    for (int index = 0; index < master->Count(); ++index)
        cbbField->addItem(master->Items(index)->Caption());
}

void TOrviProcessExecutorConfigView::UpdateExecutorConfig(TOrviProcessExecutorConfig *AConfig)
{
    // With a new configuration, call UpdateView next: until then the grid rows still point at the
    // former one's roles.
    FExecutorConfig = AConfig;
}

void TOrviProcessExecutorConfigView::SetOnChanged(std::function<void()> AHandler)
{
    OnNotifyChanged = [AHandler = std::move(AHandler)](QObject *) {
        if (AHandler)
            AHandler();
    };
}

void TOrviProcessExecutorConfigView::UpdateView()
{
    if (!FExecutorConfig)
        return;
    // Covers the account box below as well as the Show methods, whose setters would otherwise come
    // back through Edit.
    const TOrviUpdateScope update(UpdateCtrl());
    ShowRelationship();
    ShowField();
    ShowRoles();
    chkByAccount->setChecked(FExecutorConfig->ByAccount().Enabled);
    edtBtnAccount->setText(FExecutorConfig->ByAccount().Account);
}

void TOrviProcessExecutorConfigView::ShowRelationship()
{
    const TOrviByRelationship &relationship = FExecutorConfig->ByRelationship();
    chkByRelationship->setChecked(relationship.Enabled);
    const int identity = int(relationship.Identity);
    // An identity past the last caption, 3 or higher here, shows the first entry. The
    // configuration keeps its value, as nothing is written back while updating.
    cbbParticipantIdentity->setCurrentIndex(identity < cbbParticipantIdentity->count() ? identity : 0);
    for (int item = 0; item < lstRelation->count(); ++item)
        lstRelation->item(item)->setCheckState(relationship.Relations.Contains(RelationItems[item]) ? Qt::Checked
                                                                                                    : Qt::Unchecked);
}

void TOrviProcessExecutorConfigView::ShowField()
{
    const TOrviByField &byField = FExecutorConfig->ByField();
    chkByField->setChecked(byField.Enabled);
    // Without a template the list has no fields to search, so the selection is left alone.
    // findText gives -1 for an unknown caption, which shows no field, like an empty one.
    if (FTaskTemplate)
        cbbField->setCurrentIndex(byField.Field.isEmpty() ? -1 : cbbField->findText(byField.Field));
    const int identity = int(byField.Identity);
    cbbFieldIndentity->setCurrentIndex(identity < cbbFieldIndentity->count() ? identity : 0);
}

void TOrviProcessExecutorConfigView::ShowRoles()
{
    TOrviByRoleManager &roles = FExecutorConfig->ByRole();
    chkByRole->setChecked(roles.Enabled);
    // Dropping to the header first discards the old rows and their pointers; role index 0 then
    // goes to row 1.
    gridByRole->SetRowCount(1);
    gridByRole->SetRowCount(roles.Count() + 1);
    for (int index = 0; index < roles.Count(); ++index)
        WriteRoleRow(index + 1, *roles.Items(index));
}

void TOrviProcessExecutorConfigView::WriteRoleRow(int ARow, TOrviByRole &AByRole)
{
    // Has its own scope because SelectRoles and EditDesignation call it outside UpdateView, and
    // ScopeChosen must not take the scope cell written here for a user's choice.
    const TOrviUpdateScope update(UpdateCtrl());
    // The row must exist before its object and cells are used: with 4 rows, writing row 4 grows
    // the grid to 5.
    if (ARow >= gridByRole->RowCount())
        gridByRole->SetRowCount(ARow + 1);
    gridByRole->GetRowObject(ARow).Data = &AByRole;
    gridByRole->GetCells(RoleCol, ARow).SetAsString(AByRole.Role() ? AByRole.Role()->Name : QString());
    gridByRole->GetCells(ScopeCol, ARow).SetAsString(QString::fromUtf16(ScopeEntries[ScopeEntry(AByRole)].Text));
    gridByRole->GetCells(DesignationCol, ARow).SetAsString(DesignationNames(AByRole));
}

TOrviByRole *TOrviProcessExecutorConfigView::RowRole(int ARow) const
{
    if (ARow < 1 || ARow >= gridByRole->RowCount())
        return nullptr;
    return static_cast<TOrviByRole *>(gridByRole->GetRowObject(ARow).Data);
}

void TOrviProcessExecutorConfigView::RelationChecked(int AItem, bool AChecked)
{
    Edit([&](TOrviProcessExecutorConfig &AConfig) {
        TOrviParticipantRelations &relations = AConfig.ByRelationship().Relations;
        if (AChecked)
            relations += {RelationItems[AItem]};
        else
            relations -= {RelationItems[AItem]};
    });
}

template <class TContext>
TContext &TOrviProcessExecutorConfigView::Context() const
{
    // The result is also null when InitParam has not been called, since dynamic_cast of a null
    // pointer gives null; that raises the same error.
    auto *context = dynamic_cast<TContext *>(FProcessExecutorContext);
    if (!context)
        RaiseOrviError(QStringLiteral("Interface not supported"));
    return *context;
}

IOrviAccountSelector *TOrviProcessExecutorConfigView::AccountSelector()
{
    return EnsurePicker(FAccountSelector, [this] {
        return TOrviAccountSelector::Create(FBizPageService, &Context<IOrviAccountFieldContext>().GetAccountField());
    });
}

TOrviRoleSelector *TOrviProcessExecutorConfigView::RoleSelector()
{
    return EnsurePicker(FRoleSelector, [this] {
        auto &roles = Context<IOrviRoleFieldContext>();
        auto selector = std::make_unique<TOrviRoleSelector>();
        selector->Init(FBizPageService, &roles.GetRoleNameField(), roles.GetRoleObjIdFieldName());
        return selector;
    });
}

void TOrviProcessExecutorConfigView::SelectAccounts()
{
    IOrviAccountSelector *selector = FExecutorConfig ? AccountSelector() : nullptr;
    QStringList accounts;
    if (selector && selector->Select(accounts))
        edtBtnAccount->setText(accounts.join(u','));
}

void TOrviProcessExecutorConfigView::SelectRoles(int ARow)
{
    TOrviRoleSelector *selector = FExecutorConfig ? RoleSelector() : nullptr;
    std::vector<TOrviRole> picked;
    if (!selector || !selector->Select(picked))
        return;
    int row = ARow;
    // The first pick goes to ARow and the rest to the rows after it. With roles in rows 1 and 2,
    // three picks from row 2 replace that role and add rows 3 and 4.
    for (const TOrviRole &role : picked) {
        TOrviByRole *byRole = RowRole(row);
        if (!byRole)
            byRole = FExecutorConfig->ByRole().AddRole();
        // picked ends with this method, so the entry gets a clone of its own.
        byRole->SetRole(role.Clone());
        WriteRoleRow(row++, *byRole);
    }
    DoChanged();
}

void TOrviProcessExecutorConfigView::ScopeChosen(int ARow)
{
    TOrviByRole *byRole = RowRole(ARow);
    if (UpdateCtrl().IsUpdating() || !byRole)
        return;
    const QString text = gridByRole->GetCells(ScopeCol, ARow).GetAsString();
    const auto found = std::find_if(std::begin(ScopeEntries), std::end(ScopeEntries),
                                    [&](const TScopeEntry &AEntry) { return text == QStringView(AEntry.Text); });
    const int entry = found == std::end(ScopeEntries) ? 0 : int(found - std::begin(ScopeEntries));
    byRole->RestrictionType = ScopeEntries[entry].Restriction;
    if (entry > 0)
        byRole->DepartmentRestriction().DepartmentType = ScopeEntries[entry].Department;
    {
        const TOrviUpdateScope update(UpdateCtrl());
        // The names vanish from the cell when another scope is chosen, though the list itself is
        // kept and shows again under "指定部门".
        gridByRole->GetCells(DesignationCol, ARow).SetAsString(DesignationNames(*byRole));
    }
    // The result is not needed: the scope has changed even if the picker is cancelled, so
    // DoChanged follows either way.
    if (entry == DesignatedDepartmentEntry)
        EditDesignation(ARow);
    DoChanged();
}

bool TOrviProcessExecutorConfigView::EditDesignation(int ARow)
{
    TOrviByRole *byRole = RowRole(ARow);
    if (!byRole || !byRole->Role()) {
        ShowHintMsg(QStringLiteral("请先选择角色!"), QStringLiteral("提示"));
        return false;
    }
    const bool picked = PickDesignations(*byRole);
    // Rewrites the scope cell too, since a pick can switch the type to a designation.
    WriteRoleRow(ARow, *byRole);
    return picked;
}

// The restriction type decides the picker. For a role without a restriction no dialog opens and
// the result is false.
bool TOrviProcessExecutorConfigView::PickDesignations(TOrviByRole &AByRole)
{
    if (AByRole.RestrictionType == rrtPost) {
        TOrviPostRestriction &posts = AByRole.PostRestriction();
        return PickDesignationLines(FPostSelectView, FBizPageService, posts, posts.PostType, ptDesignation);
    }
    if (AByRole.RestrictionType == rrtDepartment) {
        TOrviDepartmentRestriction &departments = AByRole.DepartmentRestriction();
        return PickDesignationLines(FDepartmentSelectView, FBizPageService, departments, departments.DepartmentType,
                                    dtDesignation);
    }
    return false;
}

void TOrviProcessExecutorConfigView::ClearDesignations()
{
    ForSelectedRoles(QStringLiteral("确定清空指定部门(岗位)吗?"), [this](int ARow, TOrviByRole &AByRole) {
        // The type stays a designation, so while the role option is on a cleared role fails
        // SaveError until names are picked again or the scope changes.
        if (TOrviRoleRestriction *restriction = Designated(AByRole)) {
            restriction->DesignationList().Clear();
            gridByRole->GetCells(DesignationCol, ARow).SetAsString(QString());
        }
    });
}

void TOrviProcessExecutorConfigView::DeleteRoles()
{
    ForSelectedRoles(QStringLiteral("确定删除所选的角色吗?"), [this](int ARow, TOrviByRole &AByRole) {
        if (AByRole.Role()) {
            // The row goes first, so it no longer points at the entry when Remove takes that out.
            gridByRole->DeleteRow(ARow, 1);
            FExecutorConfig->ByRole().Remove(&AByRole);
        }
    });
}

void TOrviProcessExecutorConfigView::ForSelectedRoles(const QString &AQuestion,
                                                      const std::function<void(int ARow, TOrviByRole &AByRole)> &AProc)
{
    if (!FExecutorConfig || !QueryYesNoMsg(AQuestion, QStringLiteral("询问")))
        return;
    {
        // This scope ends before DoChanged, which runs once however many rows were handled.
        const TOrviUpdateScope update(UpdateCtrl());
        TGridBaseImp::DoSthInGridRow(
            *gridByRole,
            [&](TGxCustomGrid &, std::int32_t ARow) {
                if (TOrviByRole *byRole = RowRole(ARow))
                    AProc(ARow, *byRole);
                return true;
            },
            false);
    }
    DoChanged();
}

QString TOrviProcessExecutorConfigView::SaveError() const
{
    // Needs a configuration; CheckSave tests for one first. The first failed check gives the
    // message, and an empty string means no error.
    const TOrviProcessExecutorConfig &config = *FExecutorConfig;
    if (!config.ByField().Enabled && !config.ByRole().Enabled && !config.ByRelationship().Enabled &&
        !config.ByAccount().Enabled)
        return QStringLiteral("执行人设置中, 未选择执行人, 请检查!");
    if (config.ByField().Enabled && config.ByField().Field.isEmpty())
        return QStringLiteral("执行人设置中,根据表单内容选项中还未指定数据项, 请检查!");
    if (!config.ByRole().Enabled)
        return QString();
    for (TOrviByRole *byRole : config.ByRole()) {
        const TOrviRoleRestriction *restriction = Designated(*byRole);
        // A role is reported when its designation list applies but is empty; one limited to "相同部门"
        // has nothing to fill in.
        if (!restriction || restriction->DesignationList().Count() > 0)
            continue;
        const QString name = byRole->Role() ? byRole->Role()->Name : QString();
        return (byRole->RestrictionType == rrtPost ? QStringLiteral("执行人设置中,角色[%1]还未指定岗位, 请检查!")
                                                   : QStringLiteral("执行人设置中,角色[%1]还未指定部门, 请检查!"))
            .arg(name);
    }
    return QString();
}

bool TOrviProcessExecutorConfigView::CheckSave()
{
    // Without a configuration there is nothing to check, so the result is true.
    const QString error = FExecutorConfig ? SaveError() : QString();
    if (error.isEmpty())
        return true;
    if (FActiveViewProc)
        FActiveViewProc();
    ShowWarningMsg(error, QStringLiteral("警告"));
    return false;
}

void InstallProcessExecutorConfigView()
{
    // Lets code that knows just the interface make this view, so it must run before the first one
    // is requested.
    IOrviProcessExecutorConfigView::SetMaker([](QWidget &AParent) -> std::unique_ptr<IOrviProcessExecutorConfigView> {
        return TOrviProcessExecutorConfigView::CreateInParent(AParent);
    });
}
