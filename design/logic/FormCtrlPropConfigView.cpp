/*
 * Edits which properties a procedure sets on which controls: the left list selects one control's
 * config, and the right grid edits its pairs of property path and value expression. InitParam
 * gathers the designer's control classes, InitProcedure binds the row controller to the
 * procedure's ConfigList, and InitOwnView then fills both sides, so they are needed in that order.
 * ShowConfig is where FCurPropConfig and the grid's binding change together. Edits go straight
 * into the config objects as they are made, and SaveOwn merely drops incomplete pairs. An
 * UpdateCtrl scope around changes made by code keeps the grid handlers from treating them as user
 * input.
 */
#include "FormCtrlPropConfigView.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviCallerIntf.h"
#include "OrviClientFormula.h"
#include "OrviControlIntfs.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCtrlPropProcedures.h"
#include "OrviFormCtrlDefine.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"
#include "OrviPtysRegister.h"
#include "OrviSelectListView.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviUpdateScope.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

// What the control list shows of a control, from the designer or the formula.
struct TOrviPropCtrlView
{
    QString Name;
    QString ClassName;
    QString Caption;
    // Shown in brackets after the caption.
    QString Desc;
    // -1 stands for a control without an image.
    int ImageIndex = -1;
    // Borrowed from the designer or the formula. PropertyPaths asks it for class information when
    // the register does not know ClassName.
    IPropertySupport *Support = nullptr;
};

namespace FormCtrlPropConfigViewP {

// Columns count from 1 in the order CreatePropPanel passes them to ColumnGrid.
constexpr int PropNameCol = 1;
constexpr int PropValueCol = 2;

TOrviPropCtrlView ViewOf(TOrviFormCtrlDefine &ADefine)
{
    // The values follow the member order of TOrviPropCtrlView. The first four are all strings, so
    // swapping two of them would still compile and show the wrong text.
    return {ADefine.Name(), ADefine.CtrlClassName(), ADefine.Caption(), ADefine.Desc(), ADefine.ImageIndex(), &ADefine};
}

TOrviPropCtrlView ViewOf(IOrviCtrlSupport &ACtrl)
{
    // A designer component that is itself a control definition goes through the other overload and
    // keeps its description and image. Any other component gets an empty description and image
    // index -1.
    if (auto *define = dynamic_cast<TOrviFormCtrlDefine *>(&ACtrl))
        return ViewOf(*define);
    return {ACtrl.GetName(), ACtrl.GetCtrlClassName(), ACtrl.GetCaption(), QString(), -1, &ACtrl};
}

QString NodeCaption(const TOrviPropCtrlView &AView)
{
    // The name stands in for an empty caption: name "btn1" with description "main" gives
    // "btn1[main]", and without a description just "btn1".
    const QString caption = AView.Caption.isEmpty() ? AView.Name : AView.Caption;
    return AView.Desc.isEmpty() ? caption : caption + u'[' + AView.Desc + u']';
}

// The classes of the controls the client formula defines.
bool IsFormulaCtrlClass(const QString &AClassName)
{
    // The temporary definitions exist only to be asked for their class names. The list is static,
    // so they are built on the first call alone.
    static const QStringList classes{TOrviToolBarBtnDefine().CtrlClassName(), TOrviTimerDefine().CtrlClassName(),
                                     TOrviClipboardDefine().CtrlClassName()};
    return classes.contains(AClassName);
}

// The leaves below AProperty, each as the descriptions from the outermost
// owner down joined with ".".
void AddLeafPaths(TOrviClassPty &AProperty, const QString &AOwnerPath, QStringList &APaths)
{
    // The path grows by one part per level: a leaf "Size" inside an aggregate "Font" is added as
    // "Font.Size". The aggregate gets no entry of its own, and one without sub-properties adds
    // nothing.
    const QString path = AOwnerPath.isEmpty() ? AProperty.Describe() : AOwnerPath + u'.' + AProperty.Describe();
    if (!AProperty.IsAggregateProperty()) {
        APaths << path;
        return;
    }
    AProperty.EnumPropertys([&](TOrviClassPty *ASub) { AddLeafPaths(*ASub, path, APaths); });
}

QStringList PropertyPaths(const TOrviPropCtrlView &AView)
{
    // The registered class information wins, and the control's own is asked for only when the
    // register has none. If both are absent the result is empty, and the property column offers no
    // choices.
    TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(AView.ClassName);
    if (!info && AView.Support && AView.Support->GetClassInfo())
        info = AView.Support->GetClassInfo()->GetClassInfoObject();
    QStringList paths;
    if (info)
        info->EnumPropertysEx([&paths](TOrviClassPty *AProperty) { AddLeafPaths(*AProperty, QString(), paths); });
    return paths;
}

// The indexes of the texts ticked in the list picker; false when cancelled.
// Entries go as "index=text" so that equal texts stay apart.
bool PickTexts(const QString &ACaption, const QStringList &ATexts, std::vector<int> &AChosen)
{
    QStringList entries;
    for (int i = 0; i < ATexts.size(); ++i)
        entries << QString::number(i) + u'=' + ATexts.at(i);
    // entries is input and output at once: it goes in with every text and is read afterwards as
    // the chosen ones. On cancel AChosen is left as it was.
    if (!TOrviSelectListView::Execute(ACaption, &entries, ltValue))
        return false;
    // Only the part before the first "=" is read, so a text that contains "=" does no harm:
    // "2=a=b" gives index 2.
    for (const QString &entry : std::as_const(entries))
        AChosen.push_back(entry.section(u'=', 0, 0).toInt());
    return true;
}

// The fixed items of the add menu: whose handlers' controls each offers.
struct TEventCtrlItem
{
    const char *Name;
    const char16_t *Caption;
    const char16_t *Title;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the view's
    // state reaches them as IsFormList.
    bool (*Offers)(const TOrviClientEventHandler &AEvent, bool IsFormList);
};

// The menu gets one action per entry, ahead of those for designer classes. ClearLayoutItems relies
// on this table's size to tell the two groups apart.
const TEventCtrlItem EventCtrlItems[] = {
    {"miToolBarBtn", u"工具栏按钮", u"选择工具栏按钮",
     [](const TOrviClientEventHandler &AEvent, bool) {
         return dynamic_cast<const TOrviFormToolBtnCLickEventHandler *>(&AEvent) != nullptr;
     }},
    {"miTimer", u"定时器", u"选择定时器控件",
     [](const TOrviClientEventHandler &AEvent, bool IsFormList) {
         // The two flags must differ: a form timer is offered when IsFormList is false, any other
         // timer when it is true.
         const auto *timer = dynamic_cast<const TOrviTimerEventHandler *>(&AEvent);
         return timer && timer->IsFormTimer() != IsFormList;
     }},
    {"miClipboard", u"剪贴板", u"选择剪贴板控件",
     [](const TOrviClientEventHandler &AEvent, bool IsFormList) {
         return !IsFormList && dynamic_cast<const TOrviClipboardChangedEventHandler *>(&AEvent) != nullptr;
     }},
};

} // namespace FormCtrlPropConfigViewP

using FormCtrlPropConfigViewP::PropNameCol;
using FormCtrlPropConfigViewP::PropValueCol;

bool TOrviEventCtrlSelectView::Execute(const QString &ACaption, const TOrviClientFormula &AEventList,
                                       const TOrviEventChecker &AEventChecker,
                                       std::vector<TOrviFormCtrlDefine *> &ACtrlList)
{
    // ctrls and captions are filled in step, so an index chosen among the captions names the same
    // control in ctrls. A handler without a control definition is left out of both.
    std::vector<TOrviFormCtrlDefine *> ctrls;
    QStringList captions;
    for (const TOrviClientEventHandler *event : AEventList) {
        const auto *handler = dynamic_cast<const TOrviCtrlEventHandler *>(event);
        // An empty AEventChecker accepts every control handler that has a definition.
        if (handler && handler->FormCtrlDefine() && (!AEventChecker || AEventChecker(*handler))) {
            ctrls.push_back(handler->FormCtrlDefine());
            captions << handler->GetObjCaption();
        }
    }
    std::vector<int> chosen;
    if (!FormCtrlPropConfigViewP::PickTexts(ACaption, captions, chosen))
        return false;
    // The choices are appended, so entries the caller already had in ACtrlList stay. The pointers
    // still belong to the event handlers' side and are not owned by the list.
    for (const int index : chosen)
        ACtrlList.push_back(ctrls.at(std::size_t(index)));
    return true;
}

TFormCtrlPropConfigView::TFormCtrlPropConfigView(QWidget *AOwner)
    : TCaptionedProcedureView(AOwner, QStringLiteral("设置控件属性")),
      FCtrlNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>())
{
    auto *splitter = WidgetKit::Named<QSplitter>(*this, "splCtrl");
    splitter->addWidget(CreateCtrlPanel());
    splitter->addWidget(CreatePropPanel());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 480});
    Body().addWidget(splitter, 1);

    // The row controllers take tvCtrl and gridProp, which the two Create calls above have made, so
    // they cannot be built earlier.
    FCtrlItemRowAdjuster = std::make_unique<TOrviGridRowController<TOrviCtrlPropConfig>>(tvCtrl);
    FCtrlItemRowAdjuster->OnChanged = [this] { HelperChanged(); };
    FPropSetItemRowAdjuster = std::make_unique<TOrviGridRowController<TOrviNameValueItem>>(gridProp);
    FPropSetItemRowAdjuster->SetIsAutoExtendARow(true);
    FPropSetItemRowAdjuster->AutoGridGetColorWithBind(true);
    FPropSetItemRowAdjuster->OnChanged = [this] { HelperChanged(); };
    FPropSetItemRowAdjuster->OnUpdateRowData = [this](int ARow, TOrviNameValueItem *AItem) {
        gridProp->GetCells(PropNameCol, ARow).SetText(AItem->Name);
        gridProp->GetCells(PropValueCol, ARow).SetText(AItem->Value);
    };
    FPropSetItemRowAdjuster->OnRemoveRowData = [this](int ARow) {
        // Without this scope, clearing the cells could reach PropCellChanged as if the user had
        // emptied them, and blank a bound item's name and value.
        const TOrviUpdateScope update(UpdateCtrl());
        gridProp->GetCells(PropNameCol, ARow).SetText(QString());
        gridProp->GetCells(PropValueCol, ARow).SetText(QString());
    };
    FCtrlNodeActionHelper->Init(
        *tvCtrl,
        [this](TGxCustomTreeGrid *, TGxTreeNode *) {
            // AddCtrls and DeleteCtrl move the current row inside an update scope and call
            // ShowConfig themselves afterwards. Reacting here as well would show a config while
            // the list is only half changed.
            if (!UpdateCtrl().IsUpdating())
                ShowConfig(FCtrlItemRowAdjuster->FindBindData(tvCtrl->CurRow()));
        },
        false, false, true);
    gridProp->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        PropCellChanged(ACol, ARow);
    };
    gridProp->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == PropValueCol)
            ShowingException([this, ARow] { EditPropExpression(ARow); });
    };
}

TFormCtrlPropConfigView::~TFormCtrlPropConfigView() = default;

QWidget *TFormCtrlPropConfigView::CreateCtrlPanel()
{
    using namespace WidgetKit;
    auto *panel = Named<QWidget>(*this, "pnlCtrl");
    auto *bar = Named<QToolBar>(*panel, "tbrCtrl");
    auto *add = Captioned<QToolButton>(*bar, "btnAddCtrl", QStringLiteral("添加"));
    pmAdd = Named<QMenu>(*add, "pmAdd");
    add->setMenu(pmAdd);
    add->setPopupMode(QToolButton::InstantPopup);
    for (const FormCtrlPropConfigViewP::TEventCtrlItem &item : FormCtrlPropConfigViewP::EventCtrlItems) {
        QAction *action = pmAdd->addAction(QString::fromUtf16(item.Caption));
        action->setObjectName(QString::fromLatin1(item.Name));
        // item refers to an element of the constant table at namespace scope, so the captured
        // reference stays valid as long as the menu. IsFormList is asked when the item is clicked,
        // not when the menu is built.
        connect(action, &QAction::triggered, this, [this, &item] {
            AddEventCtrls(QString::fromUtf16(item.Title),
                          [this, &item](const TOrviClientEventHandler &AEvent) { return item.Offers(AEvent, IsFormList()); });
        });
    }
    auto *remove = Captioned<QToolButton>(*bar, "btnDelCtrl", QStringLiteral("删除"));
    auto *up = Captioned<QToolButton>(*bar, "btnMoveUpCtrl", QStringLiteral("上移"));
    auto *down = Captioned<QToolButton>(*bar, "btnMoveDownCtrl", QStringLiteral("下移"));
    for (QToolButton *button : {add, remove, up, down})
        bar->addWidget(button);
    tvCtrl = Named<TVornTreeGrid>(*panel, "tvCtrl");
    tvCtrl->SetShowDefaultPopupMenu(false);
    tvCtrl->SetShowHeaderMenu(false);
    tvCtrl->SetColCount(2);
    tvCtrl->SetTreeColumn(1);
    tvCtrl->SetExpandRowCount(0);
    tvCtrl->SetShowTreeLine(false);
    tvCtrl->SetColWidths(1, 200);
    tvCtrl->Columns(1).SetTitle(QStringLiteral("控件"));
    tvCtrl->Columns(1).Style().SetLocked(true);
    // The image list is shared, not owned; without a resource manager the tree simply has none.
    if (TResourceManager *resources = TResourceManager::Instance())
        tvCtrl->SetTreeImageList(&resources->ilBizView);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(tvCtrl, 1);
    connect(remove, &QToolButton::clicked, this, [this] { DeleteCtrl(); });
    connect(up, &QToolButton::clicked, this, [this] { MoveCtrl(true); });
    connect(down, &QToolButton::clicked, this, [this] { MoveCtrl(false); });
    return panel;
}

QWidget *TFormCtrlPropConfigView::CreatePropPanel()
{
    using namespace WidgetKit;
    pnlProp = Named<QWidget>(*this, "pnlProp");
    auto *bar = Named<QToolBar>(*pnlProp, "tbrProp");
    auto *remove = Captioned<QToolButton>(*bar, "btnDelPropSetItem", QStringLiteral("删除"));
    auto *up = Captioned<QToolButton>(*bar, "btnMoveUpProp", QStringLiteral("上移"));
    auto *down = Captioned<QToolButton>(*bar, "btnMoveDownProp", QStringLiteral("下移"));
    for (QToolButton *button : {remove, up, down})
        bar->addWidget(button);
    gridProp = ColumnGrid(*pnlProp, "gridProp",
                          {{"PropName", u"属性", cellDropDownList, 200}, {"PropValue", u"值", cellEllipsisBtn, 240}});
    // Expressions stay as typed: "true" is no boolean here.
    for (const int col : {PropNameCol, PropValueCol})
        gridProp->Columns(col).Style().SetFormatString(QStringLiteral("@"));
    auto *layout = new QVBoxLayout(pnlProp);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(gridProp, 1);
    connect(remove, &QToolButton::clicked, this, [this] {
        // A grid with only its header row, or a view without a current config, has nothing to
        // remove.
        if (FCurPropConfig && gridProp->RowCount() > 1)
            FPropSetItemRowAdjuster->RemoveSelectRowData();
    });
    connect(up, &QToolButton::clicked, this, [this] { FPropSetItemRowAdjuster->MoveUpSelectRow(); });
    connect(down, &QToolButton::clicked, this, [this] { FPropSetItemRowAdjuster->MoveDownSelectRow(); });
    return pnlProp;
}

void TFormCtrlPropConfigView::InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper,
                                        TOrviClientFormula *AClientFormula,
                                        TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate)
{
    // InitParam can run again for another caller, so the classes and menu items of the previous
    // one go first; otherwise they would pile up.
    ClearLayoutItems();
    // A null caller, or one that is no form designer, leaves this null. The menu then has its
    // fixed items alone, and FindCtrl looks only in the formula.
    FFormDesignerInfo = dynamic_cast<IOrviFormDesignerInfo *>(ACaller);
    if (FFormDesignerInfo) {
        QStringList classes;
        FFormDesignerInfo->GetComponentClasses(IsFormList(), classes);
        for (const QString &line : std::as_const(classes)) {
            // Each line has the form "class=caption": "TEdit=Input" gives class "TEdit" and menu
            // text "Input". The caption takes everything after the first "=", further ones
            // included.
            const QString className = line.section(u'=', 0, 0);
            FLayoutClasses << className;
            QAction *action = pmAdd->addAction(line.section(u'=', 1));
            action->setObjectName(QStringLiteral("orvi") + className);
            // className is captured by value because the loop variable is gone by the time the
            // item is clicked.
            connect(action, &QAction::triggered, this,
                    [this, className] { ShowingException([this, &className] { AddLayoutCtrls(className); }); });
        }
    }
    TCaptionedProcedureView::InitParam(ACaller, ADataSpecHelper, AClientFormula, APrivilegeManager, ATemplate);
}

void TFormCtrlPropConfigView::ClearLayoutItems()
{
    // The list is a copy, so deleting an action, which also takes it out of the menu, does not
    // disturb the loop. Starting at the table's size spares the three fixed items.
    const QList<QAction *> actions = pmAdd->actions();
    for (qsizetype i = std::size(FormCtrlPropConfigViewP::EventCtrlItems); i < actions.size(); ++i)
        delete actions.at(i);
    FLayoutClasses.clear();
}

void TFormCtrlPropConfigView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // Another kind of procedure makes the cast throw std::bad_cast before anything is changed. The
    // pointer and the controller's list are set before the base class runs, so that they are ready
    // for InitOwnView.
    FOperateProcedure = &dynamic_cast<TOrviEditCtrlPropProcedure &>(AProcedure);
    FCtrlItemRowAdjuster->InitObjManager(&FOperateProcedure->ConfigList);
    TCaptionedProcedureView::InitProcedure(AProcedure);
}

// Looks in the designer first and then in the formula, so a control known to both is shown as the
// designer has it. When neither knows it, AView is not touched and the result is false.
bool TFormCtrlPropConfigView::FindCtrl(const QString &AClassName, const QString &AName,
                                       TOrviPropCtrlView &AView) const
{
    if (IOrviCtrlSupport *ctrl = FFormDesignerInfo ? FFormDesignerInfo->FindComponent(AClassName, AName) : nullptr) {
        AView = FormCtrlPropConfigViewP::ViewOf(*ctrl);
        return true;
    }
    TOrviFormCtrlDefine *define = ClientFormula() ? ClientFormula()->FindCtrlDefine(AClassName, AName) : nullptr;
    if (define)
        AView = FormCtrlPropConfigViewP::ViewOf(*define);
    return define != nullptr;
}

// Tells whether this view would be able to find a control of the class if it existed.
// RebuildCtrlList depends on that to tell a control that is gone from one it cannot judge.
bool TFormCtrlPropConfigView::CanShowClass(const QString &AClassName) const
{
    return FormCtrlPropConfigViewP::IsFormulaCtrlClass(AClassName) || FLayoutClasses.contains(AClassName);
}

void TFormCtrlPropConfigView::InitOwnView()
{
    RebuildCtrlList();
    if (tvCtrl->RowCount() > tvCtrl->TreeRow())
        tvCtrl->SetCurRow(tvCtrl->TreeRow());
    // Called outright and not left to the row-change handler, so that the property side is also
    // reset when the control list is empty.
    ShowConfig(FCtrlItemRowAdjuster->FindBindData(tvCtrl->TreeRow()));
}

void TFormCtrlPropConfigView::RebuildCtrlList()
{
    TOrviCtrlPropConfigList &list = FOperateProcedure->ConfigList;
    tvCtrl->Tree().Clear();
    tvCtrl->SetRowCount(tvCtrl->TreeRow());
    std::vector<std::pair<TOrviCtrlPropConfig *, TOrviPropCtrlView>> shown;
    // Runs backwards so that Delete does not shift entries still to be visited; inserting at the
    // front restores the list order. Take A found, B missing but of a class this view can show,
    // and C missing of an unknown class: A gets a row, B is deleted as gone, C stays in the
    // procedure without a row. The deletion takes effect as soon as the view is filled, not on
    // saving.
    for (int i = list.Count() - 1; i >= 0; --i) {
        TOrviPropCtrlView view;
        if (FindCtrl(list.Items(i)->CtrlClassName, list.Items(i)->CtrlName, view))
            shown.insert(shown.begin(), {list.Items(i), view});
        else if (CanShowClass(list.Items(i)->CtrlClassName))
            list.Delete(i);
    }
    for (const auto &[config, view] : shown)
        AddCtrlNode(*config, view);
}

void TFormCtrlPropConfigView::AddCtrlNode(TOrviCtrlPropConfig &AConfig, const TOrviPropCtrlView &AView)
{
    TGxTreeNode *node = tvCtrl->Tree().AddNode(nullptr);
    node->SetCaption(FormCtrlPropConfigViewP::NodeCaption(AView));
    node->SetImageIndex(AView.ImageIndex);
    // The binding goes by row index, which the node has only after it was added to the tree.
    FCtrlItemRowAdjuster->BindObjItem(node->RowIndex(), &AConfig);
}

void TFormCtrlPropConfigView::AddCtrls(const std::vector<TOrviPropCtrlView> &AViews)
{
    // Confirming a picker with nothing ticked leads here with an empty list, and then no change is
    // reported.
    if (AViews.empty())
        return;
    // Ends up as the last config added, which is also the row selected below, so list and property
    // grid show the same control.
    TOrviCtrlPropConfig *config = nullptr;
    for (const TOrviPropCtrlView &view : AViews) {
        config = &FOperateProcedure->ConfigList.AddConfig(view.Name, view.ClassName);
        AddCtrlNode(*config, view);
    }
    {
        const TOrviUpdateScope update(UpdateCtrl());
        tvCtrl->SetCurRow(tvCtrl->RowCount() - 1);
    }
    ShowConfig(config);
    DoChanged();
}

void TFormCtrlPropConfigView::AddEventCtrls(const QString &ACaption,
                                            const TOrviEventCtrlSelectView::TOrviEventChecker &AChecker)
{
    std::vector<TOrviFormCtrlDefine *> ctrls;
    // Without a formula there are no event handlers to choose from, so the picker does not open.
    if (!ClientFormula() || !TOrviEventCtrlSelectView::Execute(ACaption, *ClientFormula(), AChecker, ctrls))
        return;
    std::vector<TOrviPropCtrlView> views;
    for (TOrviFormCtrlDefine *ctrl : ctrls)
        views.push_back(FormCtrlPropConfigViewP::ViewOf(*ctrl));
    AddCtrls(views);
}

void TFormCtrlPropConfigView::AddLayoutCtrls(const QString &AClassName)
{
    std::vector<IOrviCtrlSupport *> ctrls;
    bool isSingleton = false;
    if (!FFormDesignerInfo || !FFormDesignerInfo->GetComponentsFromClassName(AClassName, ctrls, isSingleton) ||
        ctrls.empty())
        return;
    // A singleton class needs no picker: index 0 is taken as it stands, and it exists because an
    // empty list has already returned above.
    std::vector<int> chosen{0};
    if (!isSingleton) {
        QStringList texts;
        for (IOrviCtrlSupport *ctrl : ctrls)
            texts << (ctrl->GetCaption().isEmpty() ? ctrl->GetName() : ctrl->GetCaption());
        chosen.clear();
        if (!FormCtrlPropConfigViewP::PickTexts(QStringLiteral("添加") + AClassName, texts, chosen))
            return;
    }
    std::vector<TOrviPropCtrlView> views;
    for (const int index : chosen)
        views.push_back(FormCtrlPropConfigViewP::ViewOf(*ctrls.at(std::size_t(index))));
    AddCtrls(views);
}

void TFormCtrlPropConfigView::DeleteCtrl()
{
    const int row = tvCtrl->CurRow();
    TGxTreeNode *node = tvCtrl->GetRowNode(row);
    if (!node || !QueryYesNoMsg(QStringLiteral("是否删除所选按钮的配置"), QStringLiteral("询问")))
        return;
    // Looked up while the row still exists, because the binding is found by row number.
    TOrviCtrlPropConfig *config = FCtrlItemRowAdjuster->FindBindData(row);
    // Detaches the property grid first, so neither FCurPropConfig nor the grid's controller refers
    // to the config when Remove runs on it.
    ShowConfig(nullptr);
    {
        // Deleting the node can change the current row; the scope keeps the row-change handler
        // from calling ShowConfig before the config has left the list.
        const TOrviUpdateScope update(UpdateCtrl());
        node->Delete(true);
        if (config)
            FOperateProcedure->ConfigList.Remove(config);
        if (tvCtrl->RowCount() > tvCtrl->TreeRow())
            tvCtrl->SetCurRow(tvCtrl->TreeRow());
    }
    // The first row is shown after a deletion, wherever the deleted one was. With no rows left the
    // property panel ends up disabled.
    ShowConfig(FCtrlItemRowAdjuster->FindBindData(tvCtrl->TreeRow()));
    DoChanged();
}

void TFormCtrlPropConfigView::MoveCtrl(bool IsUp)
{
    TOrviCtrlPropConfigList &list = FOperateProcedure->ConfigList;
    // Copied before the move, because the row controller works on the same list and may reorder
    // it. SyncConfigOrder needs the old places of configs that have no row.
    const std::vector<TOrviCtrlPropConfig *> before(list.begin(), list.end());
    if (IsUp)
        FCtrlItemRowAdjuster->MoveUpSelectRow();
    else
        FCtrlItemRowAdjuster->MoveDownSelectRow();
    SyncConfigOrder(before);
}

// Carries the row order over to ConfigList while configs without a row keep their places. With A,
// h, B, C stored, h having no row, and C moved above B, the rows read A, C, B and the list becomes
// A, h, C, B.
void TFormCtrlPropConfigView::SyncConfigOrder(std::vector<TOrviCtrlPropConfig *> AOrder)
{
    TOrviCtrlPropConfigList &list = FOperateProcedure->ConfigList;
    std::vector<TOrviCtrlPropConfig *> shown;
    for (int row = tvCtrl->TreeRow(); row < tvCtrl->RowCount(); ++row)
        if (TOrviCtrlPropConfig *config = FCtrlItemRowAdjuster->FindBindData(row))
            shown.push_back(config);
    auto next = shown.begin();
    // Each place that held a shown config takes the next one in row order; the other places are
    // passed over. The loop variable is a reference, so the assignment rewrites AOrder itself.
    for (TOrviCtrlPropConfig *&config : AOrder)
        if (std::find(shown.begin(), shown.end(), config) != shown.end())
            config = *next++;
    // Extract and Add move one config to the end. Doing this for all of them in turn leaves the
    // list in the order of AOrder: from A, B with order B, A it goes to A, B and then B, A.
    for (TOrviCtrlPropConfig *config : AOrder)
        list.Add(list.Extract(config));
}

void TFormCtrlPropConfigView::ShowConfig(TOrviCtrlPropConfig *AConfig)
{
    // Refilling the grid changes cells; the scope makes PropCellChanged ignore them, so showing a
    // config neither alters it nor reports a change.
    const TOrviUpdateScope update(UpdateCtrl());
    FCurPropConfig = AConfig;
    TOrviPropCtrlView view;
    const bool found = AConfig && FindCtrl(AConfig->CtrlClassName, AConfig->CtrlName, view);
    // A config whose control cannot be found still shows its stored pairs, but the property column
    // then has no choices to offer.
    gridProp->Columns(PropNameCol).CellItems() = found ? FormCtrlPropConfigViewP::PropertyPaths(view) : QStringList();
    // The old rows go before the controller gets another list, so none stays visible with the
    // previous config's text. UpdateGrid then fills the new rows through OnUpdateRowData.
    gridProp->SetRowCount(gridProp->FixedRowCount());
    FPropSetItemRowAdjuster->InitObjManager(AConfig ? &AConfig->PropExpressionList : nullptr);
    FPropSetItemRowAdjuster->UpdateGrid();
    pnlProp->setEnabled(AConfig != nullptr);
}

void TFormCtrlPropConfigView::PropCellChanged(int ACol, int ARow)
{
    // Ignores changes made by code, header rows, and a grid that shows no config.
    if (UpdateCtrl().IsUpdating() || !FCurPropConfig || ARow < gridProp->FixedRowCount())
        return;
    const QString text = gridProp->GetCells(ACol, ARow).GetText();
    TOrviNameValueItem *item = FPropSetItemRowAdjuster->FindBindData(ARow);
    if (ACol == PropNameCol && item) {
        // A cleared path empties the item too, so that saving drops what the row no longer shows.
        item->Name = text;
    } else if (ACol == PropNameCol && !text.isEmpty()) {
        // An unbound row gets its item when a property is chosen. A value typed before that stays
        // in the cell alone and reports no change; typing 1 and then choosing "Caption" adds the
        // pair "Caption", "1".
        item = &FCurPropConfig->PropExpressionList.AddItem(text, gridProp->GetCells(PropValueCol, ARow).GetText());
        FPropSetItemRowAdjuster->BindObjItem(ARow, item);
        gridProp->InvalidateRow(ARow, 1);
        // Keeps an empty row available after the one just used, so the next property can be
        // entered without an add button.
        FPropSetItemRowAdjuster->AutoExtendEmptyRow(ARow);
    } else if (ACol == PropValueCol && item) {
        item->Value = text;
    } else {
        return;
    }
    DoChanged();
}

void TFormCtrlPropConfigView::EditPropExpression(int ARow)
{
    TGxCell &cell = gridProp->GetCells(PropValueCol, ARow);
    QString text = cell.GetText();
    // A cancelled editor leaves the cell alone. The item is not written here: storing the text is
    // left to PropCellChanged.
    if (EditByParamExpressView(text))
        cell.SetText(text);
}

void TFormCtrlPropConfigView::SaveOwn()
{
    // Only the shown entries: the others stay as stored.
    for (int row = tvCtrl->TreeRow(); row < tvCtrl->RowCount(); ++row) {
        TOrviCtrlPropConfig *config = FCtrlItemRowAdjuster->FindBindData(row);
        TOrviNameValueItemManager &assignments = config->PropExpressionList;
        // Runs backwards because Delete shifts the later items. A pair needs both parts: with
        // ("Caption", "x") and ("Visible", "") only the first is kept.
        for (int i = assignments.Count() - 1; i >= 0; --i)
            if (assignments.Items(i).Name.isEmpty() || assignments.Items(i).Value.isEmpty())
                assignments.Delete(i);
    }
    // The grid's rows may have held what was just dropped.
    ShowConfig(FCurPropConfig);
}
