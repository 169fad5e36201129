/*
 * Fills two grids and a set of flag editors from a borrowed definition and writes user edits
 * straight back to it. InitView() loads the definition, ShowGroup() puts one group on the right
 * panel, and the edit handlers change that group. FCurSortTreeGroupDefine and FLastRow tie the
 * panel to the current row of the left grid, so they must follow it. Cells are filled inside a
 * TOrviUpdateScope, and the handlers return while IsUpdating() is true, so loading is not taken
 * for an edit. Changed() marks an edit, and done() turns that mark into a question on closing.
 */
#include "SortTreeDefineView.h"

#include "DataKeyFilter_p.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcSpecPicker.h"
#include "OrviDlgButtons.h"
#include "OrviExceptionMessage.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSortTreeDefine.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace SortTreeDefineViewP {

// The position of a text is its unit value: rows are shown with UnitItems.value(HeightUnit) and
// read back by comparing with the entry at lsuPixel. Reordering the texts would change the meaning
// of stored units.
const QStringList UnitItems{QStringLiteral("比例"), QStringLiteral("像素")};

// The number of a whole-number text; none for any other text.
std::optional<int> WholeNumber(const QString &AText)
{
    // toInt() accepts a sign and refuses fractions, blanks and numbers outside int: " 12 " gives
    // 12, "-3" gives -3, while "", "1.5" and "99999999999" give none. Callers must handle negative
    // values themselves.
    bool isNumber = false;
    const int value = AText.trimmed().toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

} // namespace SortTreeDefineViewP

TSortTreeDefineView::TSortTreeDefineView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("分类树定义"));
    resize(670, 393);
    // The layout has to be installed first, because CreateToolBar() and CreateOkPanel() add their
    // widgets through layout(). The order of the calls is the order from top to bottom.
    auto *layout = new QVBoxLayout(this);
    CreateToolBar(*this);
    auto *body = new QHBoxLayout;
    body->addWidget(CreateGroupPanel());
    body->addWidget(CreateTreePanel(), 1);
    layout->addLayout(body, 1);
    CreateOkPanel();
    // Comes last because the controller and its handlers need gridSortDefine, and the handler that
    // runs on installation also fills the widgets of the right panel.
    InitGridController();
}

TSortTreeDefineView::~TSortTreeDefineView() = default;

void TSortTreeDefineView::CreateToolBar(QWidget &AOwner)
{
    auto *bar = WidgetKit::Named<QToolBar>(AOwner, "tbrGroups");
    // The action is copied into the connection, so it stays valid after this function returns. The
    // view is the context object, which ends the connection when the view is destroyed.
    const auto on = [this, bar](const char *AName, const QString &ACaption, std::function<void()> AAction) {
        QToolButton *button = OrviAddToolButton(*bar, QString::fromLatin1(AName), ACaption);
        connect(button, &QToolButton::clicked, this, [AAction] { AAction(); });
    };
    on("btnAdd", QStringLiteral("添加"), [this] { AddGroup(); });
    on("btnDelete", QStringLiteral("删除"), [this] { DeleteGroups(); });
    on("btnMoveUp", QStringLiteral("上移"), [this] { MoveGroup(true); });
    on("btnMoveDown", QStringLiteral("下移"), [this] { MoveGroup(false); });
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

QWidget *TSortTreeDefineView::CreateGroupPanel()
{
    using namespace WidgetKit;
    auto *panel = Named<QWidget>(*this, "pnlGroups");
    // The order of these columns must match the constants FColCaption, FColUnit and FColHeight (1,
    // 2, 3). Unlike those of gridTree, they are not looked up by name.
    gridSortDefine = ColumnGrid(*panel, "gridSortDefine",
                                {{"Caption", u"标题", cellDefault, 90},
                                 {"Unit", u"高度", cellDropDownList, 50},
                                 {"Height", u"高度", cellDefault, 40}});
    gridSortDefine->Columns(FColUnit).CellItems() = SortTreeDefineViewP::UnitItems;
    gridSortDefine->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        GroupCellChanged(ACol, ARow);
    };
    edtWidth = Named<QLineEdit>(*panel, "edtWidth");
    edtWidth->setPlaceholderText(QStringLiteral("使用默认宽度"));
    DataKeyFilter::Install(*edtWidth, DataKeyFilter::IsDigitKey);
    // textEdited is emitted for typing but not for setText(), so showing the stored width in
    // InitView() does not write it back.
    connect(edtWidth, &QLineEdit::textEdited, this, [this] { WidthEdited(); });
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(gridSortDefine, 1);
    layout->addWidget(Row(*panel, "pnlWidth",
                          {Label(*panel, QStringLiteral("宽度")), edtWidth, Label(*panel, QStringLiteral("(宽度不小于10)"))}));
    return panel;
}

QWidget *TSortTreeDefineView::CreateTreePanel()
{
    using namespace WidgetKit;
    pnlSortTreeGroupDefine = Named<QWidget>(*this, "pnlSortTreeGroupDefine");
    QWidget &panel = *pnlSortTreeGroupDefine;
    const TButtonEdit source = ButtonEdit(panel, "edtBtnDataSpecSrc", "btnDataSpecSrc");
    edtBtnDataSpecSrc = source.Edit;
    btnDataSpecSrc = source.Button;
    connect(btnDataSpecSrc, &QToolButton::clicked, this, [this] { PickDataSrc(); });
    gridTree = ColumnGrid(panel, "gridTree",
                          {{"DestField", u"列表数据项", cellDefault, 110},
                           {"Match", u"匹配", cellDefault, 40},
                           {"TreeSrcValueType", u"树节点", cellDropDownList, 90},
                           {"Level", u"树等级", cellDropDownList, 50},
                           {"Checked", u"选择", cellCheckBox, 40}},
                          {"DestField", "Match"});
    // The column numbers are read from the finished grid by name, so columns can be reordered in
    // the list above without touching the handlers. This must be done before FColTreeSrcValueType
    // and the others are used below.
    const auto col = [this](const char *AName) { return gridTree->ColumnByName(QString::fromLatin1(AName)).ColIndex(); };
    FColChecked = col("Checked");
    FColDestField = col("DestField");
    FColLevel = col("Level");
    FColMatch = col("Match");
    FColTreeSrcValueType = col("TreeSrcValueType");
    gridTree->Columns(FColTreeSrcValueType).CellItems() = QStringList{NodeKeyText, NodeCaptionText};
    // The list offers a blank and then 1 to 10. These numbers count from 1 while the stored
    // SourceTreeLevel counts from 0, so "1" on screen is level 0 in the item.
    QStringList levels{QString()};
    for (int level = 1; level <= 10; ++level)
        levels << QString::number(level);
    gridTree->Columns(FColLevel).CellItems() = levels;
    gridTree->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        TreeCellChanged(ACol, ARow);
    };
    gridTree->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        // Row 0 and column 0 keep their colour. Ticked rows get one of two tints by row number:
        // row 3 is odd and takes 0xFFEEEE, row 4 takes 0xFFDDDF. Unticked rows are left as they
        // are.
        if (ACoord.y() > 0 && ACoord.x() > 0 && RowTicked(ACoord.y()))
            AColor = ACoord.y() % 2 ? 0xFFEEEE : 0xFFDDDF;
    };
    chkMultiFieldFilter = Captioned<QCheckBox>(panel, "chkMultiFieldFilter", QStringLiteral("多数据项绑定"));
    chkMultiSelect = Captioned<QCheckBox>(panel, "chkMultiSelect", QStringLiteral("可多选"));
    chkHideRootAllNode = Captioned<QCheckBox>(panel, "chkHideRootAllNode", QStringLiteral("隐藏根节点"));
    chkCascadeQuery = Captioned<QCheckBox>(panel, "chkCascadeQuery", QStringLiteral("查询时级联子节点"));
    // clicked is not emitted by setChecked(), so ShowGroup() can set the boxes without
    // FlagClicked() changing the group. One handler serves the four boxes and tells them apart by
    // address.
    for (QCheckBox *box : {chkMultiFieldFilter, chkMultiSelect, chkHideRootAllNode, chkCascadeQuery})
        connect(box, &QCheckBox::clicked, this, [this, box] { FlagClicked(*box); });
    edtExplandLevel = Named<QLineEdit>(panel, "edtExplandLevel");
    edtExplandLevel->setPlaceholderText(QStringLiteral("全展开"));
    DataKeyFilter::Install(*edtExplandLevel, DataKeyFilter::IsDigitKey);
    connect(edtExplandLevel, &QLineEdit::textEdited, this, [this] { ExplandLevelEdited(); });
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Row(panel, "pnlDataSpecSrc", {Label(panel, QStringLiteral("树形列表")), source.Edit, source.Button}));
    layout->addWidget(gridTree, 1);
    layout->addWidget(Row(panel, "pnlFlags", {chkMultiFieldFilter, chkMultiSelect, chkHideRootAllNode, chkCascadeQuery}));
    layout->addWidget(Row(panel, "pnlExplandLevel",
                          {Label(panel, QStringLiteral("展开级数")), edtExplandLevel,
                           Label(panel, QStringLiteral("（根节点等级为0）"))}));
    return pnlSortTreeGroupDefine;
}

void TSortTreeDefineView::CreateOkPanel()
{
    pnlOKClick = WidgetKit::Named<QWidget>(*this, "pnlOKClick");
    auto *row = new QHBoxLayout(pnlOKClick);
    row->addStretch();
    QPushButton *ok = OrviAddPushButton(*pnlOKClick, QStringLiteral("btnSortTreeOK"), QStringLiteral("确定"));
    QPushButton *cancel = OrviAddPushButton(*pnlOKClick, QStringLiteral("btnSortTreeCancel"), QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] {
        // With no data interface text the dialog may close without CheckSave(). Save() must run
        // before done(), as it clears the changed mark.
        if (CheckIsEmpty() || CheckSave()) {
            Save();
            done(mrOk);
        }
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    layout()->addWidget(pnlOKClick);
    pnlOKClick->hide();
}

void TSortTreeDefineView::InitGridController()
{
    FGridCtrllor = std::make_unique<TOrviGridAppendController<TOrviSortTreeGroupDefine>>(gridSortDefine, false);
    FGridCtrllor->OnChanged = [this] { Changed(); };
    // Installing the handler runs it once: the controller must exist by then.
    gridSortDefine->SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        // Moving between cells of the same row does not reload the panel. While an update scope is
        // open the event is ignored, so code that moves the current row inside a scope has to call
        // ShowGroup() or set FLastRow itself.
        if (!IsUpdating() && ARow != FLastRow)
            ShowGroup(ARow);
    });
    FGridCtrllor->OnUpdateRowData = [this](int ARow, TOrviSortTreeGroupDefine *AGroup) {
        // The scope keeps GroupCellChanged() from treating these three writes as edits and storing
        // them back one by one, which would also mark the definition as changed.
        const TOrviUpdateScope update(*this);
        gridSortDefine->GetCells(FColCaption, ARow).SetAsString(AGroup->Caption);
        gridSortDefine->GetCells(FColHeight, ARow).SetAsString(QString::number(AGroup->Height));
        gridSortDefine->GetCells(FColUnit, ARow).SetAsString(SortTreeDefineViewP::UnitItems.value(AGroup->HeightUnit));
    };
}

bool TSortTreeDefineView::Execute(TOrviUserTemplate *ASortTreeOwner, const TOrviBizPageService &ABizPageService,
                                  const TFieldList *ABindFiledList, TOrviDataSpecHelper *ADataSpecHelper,
                                  TOrviSortTreeDefine *ASortTreeDefine)
{
    TSortTreeDefineView view;
    view.InitBizPageService(ABizPageService);
    // The button panel is hidden on construction, so a view run as a dialog has to switch it on.
    view.VisiblePanel(true);
    view.InitView(ASortTreeOwner, ASortTreeDefine, ABindFiledList, ADataSpecHelper);
    return view.ShowDlg();
}

bool TSortTreeDefineView::InitView(TOrviUserTemplate *ASortTreeOwner, TOrviSortTreeDefine *ASortTreeDefine,
                                   const TFieldList *ABindFiledList, TOrviDataSpecHelper *ADataSpecHelper)
{
    {
        // The scope covers the whole load, including the move to row 1, so the current-row handler
        // stays silent. It ends before ShowGroup(), which then shows the first group once, with
        // all pointers and field rows in place.
        const TOrviUpdateScope update(*this);
        FSortTreeOwner = ASortTreeOwner;
        FDataSpecHelper = ADataSpecHelper;
        FSortTreeDefine = ASortTreeDefine;
        FBindFiledList = ABindFiledList;
        // A width of 0 or less is shown as blank, which lets the placeholder for the default width
        // appear.
        edtWidth->setText(ASortTreeDefine && ASortTreeDefine->Width > 0 ? QString::number(ASortTreeDefine->Width)
                                                                        : QString());
        FillFieldRows();
        // The definition stays the caller's: the controller only borrows it.
        FGridCtrllor->InitObjManager(
            ASortTreeDefine ? std::shared_ptr<IOrviList<TOrviSortTreeGroupDefine>>(std::shared_ptr<void>(), ASortTreeDefine)
                            : nullptr,
            [this] { return FSortTreeDefine->AddObj(); });
        FGridCtrllor->UpdateGrid();
        gridSortDefine->SetCurRow(1);
    }
    ShowGroup(gridSortDefine->CurRow());
    return true;
}

void TSortTreeDefineView::VisiblePanel(bool ACheck)
{
    pnlOKClick->setVisible(ACheck);
}

bool TSortTreeDefineView::CheckIsEmpty() const
{
    return edtBtnDataSpecSrc->text().isEmpty();
}

bool TSortTreeDefineView::Save()
{
    // There is nothing to copy, since the edits are already in the definition. Clearing the mark
    // makes a following done() close without asking.
    FTemplateChanged = false;
    return true;
}

void TSortTreeDefineView::UpdateBindFieldGrid()
{
    const TOrviUpdateScope update(*this);
    // The new rows come up without ticks, so ShowBindings() has to follow to restore them from the
    // group's items. The items themselves are not changed here, and the definition is not marked
    // as changed.
    FillFieldRows();
    pnlSortTreeGroupDefine->setEnabled(FCurSortTreeGroupDefine != nullptr);
    ShowBindings();
}

void TSortTreeDefineView::FillFieldRows()
{
    TVornDataGrid &grid = *gridTree;
    // Shrinking to the heading row first drops the old rows with their ticks and field pointers.
    // Three fields then give four rows, with the first field, index 0, in row 1. A null field list
    // leaves the heading alone.
    grid.SetRowCount(1);
    grid.SetRowCount(FBindFiledList ? int(FBindFiledList->size()) + 1 : 1);
    for (int row = 1; row < grid.RowCount(); ++row) {
        TOrviField *field = (*FBindFiledList)[std::size_t(row - 1)];
        // The field pointer travels with its row. After ShowBindings() has moved rows, the row
        // number no longer gives the position in FBindFiledList, so RowField() reads this pointer
        // instead.
        grid.GetRowObject(row).Data = field;
        grid.GetCells(FColMatch, row).SetAsString(QStringLiteral("="));
        grid.GetCells(FColDestField, row).SetAsString(field->Caption());
    }
}

void TSortTreeDefineView::ShowGroup(int ARow)
{
    const TOrviUpdateScope update(*this);
    // The row is remembered before anything is filled, so the current-row handler can tell that
    // this row is already shown. The group found may be null; the panel is then disabled and its
    // editors are emptied.
    FLastRow = ARow;
    FCurSortTreeGroupDefine = FGridCtrllor->FindBindData(ARow);
    TOrviSortTreeGroupDefine *group = FCurSortTreeGroupDefine;
    pnlSortTreeGroupDefine->setEnabled(group != nullptr);
    ShowDataSrcCaption();
    ShowBindings();
    chkMultiFieldFilter->setChecked(group && group->IsMultiFieldFilter);
    chkMultiSelect->setChecked(group && group->IsMultiSelect);
    chkHideRootAllNode->setChecked(group && group->IsHideRootAllNode);
    chkCascadeQuery->setChecked(group && group->IsCascadeQuery);
    // Cascading is offered only while multiple selection is off. FlagClicked() applies the same
    // rule when the user changes the box.
    chkCascadeQuery->setVisible(!chkMultiSelect->isChecked());
    // -1 is stored for a blank field, whose placeholder says that the tree is fully expanded. 0 is
    // a real level and is shown as "0".
    edtExplandLevel->setText(!group || group->ExplandLevel == -1 ? QString() : QString::number(group->ExplandLevel));
}

// A caption the catalogue cannot give is asked about; the group's settings
// are shown whatever the answer.
void TSortTreeDefineView::ShowDataSrcCaption()
{
    QString caption;
    QPalette palette = edtBtnDataSpecSrc->palette();
    // Resets the text colour first, so the red of a group that failed to load does not stay on the
    // next one.
    palette.setColor(QPalette::Text, QPalette().color(QPalette::Text));
    const TOrviQueryFuncDataSrc *source = FCurSortTreeGroupDefine ? FCurSortTreeGroupDefine->DataSrc() : nullptr;
    if (source && FDataSpecHelper) {
        try {
            TOrviTemplateFuncHelper::GetDataSpecDefineCaption(FSortTreeOwner, FDataSpecHelper->GetSpecCatalogManager(),
                                                              caption, source);
        } catch (const std::exception &E) {
            // The answer is not used. The field then gets a red message in place of the caption,
            // so CheckIsEmpty(), which looks at this text, sees it as filled.
            QueryYesNoMsg(QStringLiteral("加载树形数据接口出错了，错误原因:%1, 是否继续显示！").arg(ExceptionMessage(E)),
                          QStringLiteral("询问"));
            caption = QStringLiteral("错误的树形数据接口[%1], 请检查!").arg(source->GetFullCaption());
            palette.setColor(QPalette::Text, Qt::red);
        }
    }
    edtBtnDataSpecSrc->setPalette(palette);
    edtBtnDataSpecSrc->setText(caption);
}

// The bound fields lead, in item order.
void TSortTreeDefineView::ShowBindings()
{
    TVornDataGrid &grid = *gridTree;
    for (int row = 1; row < grid.RowCount(); ++row) {
        grid.GetCheckBoxCells(FColChecked, row).SetChecked(false);
        grid.GetCells(FColTreeSrcValueType, row).SetAsString(QString());
        grid.GetCells(FColLevel, row).SetAsString(QString());
    }
    const TOrviSortTreeGroupDefine *group = FCurSortTreeGroupDefine;
    grid.SetColVisible(FColLevel, group && group->IsMultiFieldFilter);
    if (!group)
        return;
    // Items are taken from last to first and each matching row is moved to row 1. With items A and
    // B, B goes to the top first, then A above it, which leaves A in row 1 and B in row 2. Walking
    // forwards would reverse the order.
    for (int index = group->Count() - 1; index >= 0; --index) {
        const TSortTreeGroupDefineItem &item = *group->Items(index);
        for (int row = 1; row < grid.RowCount(); ++row) {
            // An item whose field has no row is passed over and not shown. RebuildItems() reads
            // rows, so the next edit of the bindings drops that item from the group.
            if (RowField(row) != item.Field())
                continue;
            grid.GetCheckBoxCells(FColChecked, row).SetChecked(true);
            grid.GetCells(FColTreeSrcValueType, row).SetAsString(item.IsAssignKey ? NodeKeyText : NodeCaptionText);
            if (group->IsMultiFieldFilter)
                grid.GetCells(FColLevel, row).SetAsString(QString::number(item.SourceTreeLevel + 1));
            grid.MoveRow(row, 1);
            // The search must stop here, because the move has shifted the rows it was walking
            // through.
            break;
        }
    }
}

void TSortTreeDefineView::TreeCellChanged(int ACol, int ARow)
{
    if (IsUpdating() || !FCurSortTreeGroupDefine || ARow < 1)
        return;
    // A click on the tick itself goes through TickRow() to fill in or clear the other cells.
    // Choosing a node type or level in an unticked row ticks that row too. Edits in the remaining
    // columns do not touch the items.
    if (ACol == FColChecked)
        TickRow(ARow, RowTicked(ARow));
    else if (ACol != FColTreeSrcValueType && ACol != FColLevel)
        return;
    else if (!RowTicked(ARow))
        TickRow(ARow, true);
    // The items are rebuilt after the cells are settled, because RebuildItems() takes its data
    // from the grid.
    RebuildItems();
    Changed();
}

void TSortTreeDefineView::TickRow(int ARow, bool AChecked)
{
    // The scope stops the cell writes below from coming back through TreeCellChanged(), which
    // would rebuild the items from half-updated rows.
    const TOrviUpdateScope update(*this);
    TVornDataGrid &grid = *gridTree;
    TGxCell &type = grid.GetCells(FColTreeSrcValueType, ARow);
    TGxCell &level = grid.GetCells(FColLevel, ARow);
    grid.GetCheckBoxCells(FColChecked, ARow).SetChecked(AChecked);
    if (!AChecked) {
        type.SetAsString(QString());
        level.SetAsString(QString());
        return;
    }
    // With a single binding, ticking a row clears the others: if row 2 is ticked and the user
    // ticks row 5, row 2 loses its tick, type and level. The inner call passes false and returns
    // early, so the recursion is one level deep.
    if (!FCurSortTreeGroupDefine->IsMultiFieldFilter)
        for (int row = 1; row < grid.RowCount(); ++row)
            if (row != ARow && RowTicked(row))
                TickRow(row, false);
    // Blank cells get the defaults, node key and level 1; values the user has already chosen are
    // kept.
    if (type.GetAsString().isEmpty())
        type.SetAsString(NodeKeyText);
    if (level.GetAsString().isEmpty())
        level.SetAsString(QStringLiteral("1"));
}

void TSortTreeDefineView::KeepFirstTicked()
{
    bool kept = false;
    for (int row = 1; row < gridTree->RowCount(); ++row) {
        if (!RowTicked(row))
            continue;
        // The topmost ticked row stays and the later ones are cleared, which is the same row that
        // RebuildItems() takes for a single binding.
        if (kept)
            TickRow(row, false);
        kept = true;
    }
}

void TSortTreeDefineView::RebuildItems()
{
    TOrviSortTreeGroupDefine &group = *FCurSortTreeGroupDefine;
    // The whole list is replaced, so pointers to the old items must not be kept across this call.
    // Items are added from top to bottom, which makes row order the item order that ShowBindings()
    // later restores.
    group.Clear();
    TVornDataGrid &grid = *gridTree;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (!RowTicked(row))
            continue;
        const bool isKey = grid.GetCells(FColTreeSrcValueType, row).GetAsString() == NodeKeyText;
        // Turns the level on screen into the stored one: "3" becomes 2 and "1" becomes 0. Text
        // that is not a number counts as 0 and gives -1, the value also stored when only one field
        // is bound.
        const int level = group.IsMultiFieldFilter
                              ? SortTreeDefineViewP::WholeNumber(grid.GetCells(FColLevel, row).GetAsString()).value_or(0) - 1
                              : -1;
        group.AddItem(RowField(row), isKey, level);
        if (!group.IsMultiFieldFilter)
            break;
    }
}

void TSortTreeDefineView::FlagClicked(QCheckBox &ABox)
{
    if (IsUpdating() || !FCurSortTreeGroupDefine)
        return;
    TOrviSortTreeGroupDefine &group = *FCurSortTreeGroupDefine;
    const bool checked = ABox.isChecked();
    if (&ABox == chkMultiFieldFilter) {
        // The flag is set before the items are rebuilt, because RebuildItems() uses it to decide
        // on levels and on stopping after one row. When it is switched off, KeepFirstTicked()
        // first brings the grid down to one tick, so grid and items agree.
        group.IsMultiFieldFilter = checked;
        gridTree->SetColVisible(FColLevel, checked);
        if (!checked)
            KeepFirstTicked();
        RebuildItems();
    } else if (&ABox == chkMultiSelect) {
        group.IsMultiSelect = checked;
        chkCascadeQuery->setVisible(!checked);
    } else if (&ABox == chkHideRootAllNode) {
        group.IsHideRootAllNode = checked;
    } else {
        group.IsCascadeQuery = checked;
    }
    Changed();
}

void TSortTreeDefineView::ExplandLevelEdited()
{
    if (IsUpdating() || !FCurSortTreeGroupDefine)
        return;
    const QString text = edtExplandLevel->text().trimmed();
    // Blank text stores -1, "2" stores 2, and "-3" stores 0 and is rewritten as "0" in the field.
    // Text that is not a whole number leaves the group unchanged and is not counted as an edit.
    int level = -1;
    if (!text.isEmpty()) {
        const std::optional<int> number = SortTreeDefineViewP::WholeNumber(text);
        if (!number)
            return;
        level = std::max(*number, 0);
        if (*number < 0) {
            const TOrviUpdateScope update(*this);
            edtExplandLevel->setText(QStringLiteral("0"));
        }
    }
    FCurSortTreeGroupDefine->ExplandLevel = level;
    Changed();
}

void TSortTreeDefineView::WidthEdited()
{
    if (IsUpdating() || !FSortTreeDefine)
        return;
    const QString text = edtWidth->text().trimmed();
    if (text.isEmpty())
        FSortTreeDefine->Width = FSortTreeDefine->DefWidth;
    else if (const std::optional<int> width = SortTreeDefineViewP::WholeNumber(text))
        FSortTreeDefine->Width = *width;
    else
        return;
    Changed();
}

void TSortTreeDefineView::GroupCellChanged(int ACol, int ARow)
{
    if (IsUpdating())
        return;
    // The group is looked up by the edited row, not taken from FCurSortTreeGroupDefine, so the
    // value goes to the group whose cell was changed.
    TOrviSortTreeGroupDefine *group = FGridCtrllor->FindBindData(ARow);
    if (!group)
        return;
    const QString text = gridSortDefine->GetCells(ACol, ARow).GetAsString().trimmed();
    if (ACol == FColCaption) {
        group->Caption = text;
    } else if (ACol == FColHeight) {
        const std::optional<int> height = SortTreeDefineViewP::WholeNumber(text);
        // The typed text stays in the cell, but the group keeps its last valid height and no
        // change is reported.
        if (!height)
            return;
        group->Height = *height;
    } else if (ACol == FColUnit) {
        // Text other than the pixel entry counts as scale. A cleared cell therefore stores
        // lsuScale, and the cell is rewritten so that it shows the unit in use.
        group->HeightUnit = text == SortTreeDefineViewP::UnitItems.value(lsuPixel) ? lsuPixel : lsuScale;
        if (text.isEmpty()) {
            const TOrviUpdateScope update(*this);
            gridSortDefine->GetCells(FColUnit, ARow).SetAsString(SortTreeDefineViewP::UnitItems.value(lsuScale));
        }
    } else {
        return;
    }
    Changed();
}

void TSortTreeDefineView::PickDataSrc()
{
    if (!FCurSortTreeGroupDefine)
        return;
    // The callbacks hold this group rather than reading the member again, so a replaced source
    // goes to the group the picking began with.
    TOrviSortTreeGroupDefine *group = FCurSortTreeGroupDefine;
    TOrviDataSrcSpecPicker picker;
    picker.CurrentSrc = [group] { return group->DataSrc(); };
    picker.OnReplace = [group](std::unique_ptr<TOrviQueryFuncDataSrc> ADataSrc) { group->SetDataSrc(std::move(ADataSrc)); };
    picker.OnShowCaption = [this](const QString &ACaption) {
        // Drops the red left by ShowDataSrcCaption() when the previous source could not be read.
        edtBtnDataSpecSrc->setPalette(QPalette());
        edtBtnDataSpecSrc->setText(ACaption);
        Changed();
    };
    picker.Pick(FDataSpecHelper, {lrtTreeSelect});
}

void TSortTreeDefineView::AddGroup()
{
    if (!FSortTreeDefine)
        return;
    {
        // Appending may move the current row, and the scope silences the handler for that.
        // ShowGroup() then runs once, after the scope, with the row the grid ended on.
        const TOrviUpdateScope update(*this);
        FGridCtrllor->AppendRow();
    }
    ShowGroup(gridSortDefine->CurRow());
    Changed();
}

void TSortTreeDefineView::DeleteGroups()
{
    if (!FSortTreeDefine)
        return;
    {
        const TOrviUpdateScope update(*this);
        FGridCtrllor->DelSelectRow();
        if (FSortTreeDefine->Count() == 0)
            FGridCtrllor->UpdateGrid();
    }
    // ShowGroup() must follow the deletion, as FCurSortTreeGroupDefine may still point at a
    // deleted group. With no groups left it is given row 0, the heading row, instead of the grid's
    // current row.
    ShowGroup(FSortTreeDefine->Count() == 0 ? 0 : gridSortDefine->CurRow());
}

void TSortTreeDefineView::MoveGroup(bool IsUp)
{
    if (!FSortTreeDefine || FSortTreeDefine->Count() < 2)
        return;
    const TOrviUpdateScope update(*this);
    if (IsUp)
        FGridCtrllor->MoveUpSelectRow();
    else
        FGridCtrllor->MoveDownSelectRow();
    // The moved group stays the shown one, so the panel is not refilled. Its new row is recorded
    // so that the current-row handler compares against the right number.
    FLastRow = gridSortDefine->CurRow();
}

bool TSortTreeDefineView::RowTicked(int ARow) const
{
    return gridTree->GetCheckBoxCells(FColChecked, ARow).Checked();
}

TOrviField *TSortTreeDefineView::RowField(int ARow) const
{
    return static_cast<TOrviField *>(gridTree->GetRowObject(ARow).Data);
}

void TSortTreeDefineView::Changed()
{
    // The mark is set before the callback, so a host that reads FTemplateChanged inside FOnChanged
    // already sees true. The callback is optional.
    FTemplateChanged = true;
    if (FOnChanged)
        FOnChanged();
}

void TSortTreeDefineView::done(int AResult)
{
    // Closes without a question when nothing was changed, when the result is already OK, or when
    // the call arrives while an earlier done() is still at work.
    if (FClosing || !FTemplateChanged || AResult == mrOk) {
        TOrviBizPageServiceView::done(AResult);
        return;
    }
    FClosing = true;
    // Resets the guard on each way out of the switch, so a cancelled close can ask again next
    // time.
    const auto reset = qScopeGuard([this] { FClosing = false; });
    switch (QueryYesNoCancelMsg(QStringLiteral("已做修改，是否需要保存?"), QStringLiteral("询问"))) {
    case mrYes:
        FTemplateChanged = true;
        // Yes closes with mrOk whatever result was requested, so a dialog closed by Cancel still
        // reports OK to its caller. No passes the requested result on. Any other answer sets
        // mrNone and skips the base done().
        TOrviBizPageServiceView::done(mrOk);
        return;
    case mrNo: TOrviBizPageServiceView::done(AResult); return;
    default: TOrviBizPageServiceView::SetModalResult(mrNone); return;
    }
}
