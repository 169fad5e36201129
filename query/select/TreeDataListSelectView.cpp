/*
 * Shows the result of a tree query as a grid of nodes with check boxes and gives back the caption
 * and key of the ticked node. The static entry points run Init, get a result, and pass it to
 * ShowSelection, which fills the view through UpdateView before opening the dialog. Ticks are the
 * real selection: NodeCheckChanged mirrors them into gridSelect, whose rows point back to their
 * nodes. FIsUpdating silences that mirroring while code changes many ticks itself. Children can be
 * fetched on demand by running the same query with "rootID" set.
 */
#include "TreeDataListSelectView.h"

#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxTreeNode.h"
#include "OrviBizField.h"
#include "OrviClientFormula.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSpecThread.h"
#include "OrviExportExcel.h"
#include "OrviFieldMap.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviMessageLayer.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"
#include "OrviUpdateScope.h"
#include "OrviVertExBizTable.h"
#include "WidgetKit.h"

#include <Exception.h>

#include <QtCore/QTimer>
#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <algorithm>

using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

namespace TreeDataListSelectViewP {

const QString ParentKeyName = QStringLiteral("parentKey");

// The grid's bracket, also for the handlers it runs meanwhile.
class TGridUpdate
{
public:
    // The destructor closes the bracket, so an early return or an exception cannot leave the grid
    // locked. Where a step needs the finished grid, the object sits in a block of its own that
    // ends before that step.
    explicit TGridUpdate(TGxCustomGrid &AGrid) : FGrid(AGrid) { FGrid.BeginUpdate(); }
    ~TGridUpdate() { FGrid.EndUpdate(); }
    TGridUpdate(const TGridUpdate &) = delete;
    TGridUpdate &operator=(const TGridUpdate &) = delete;

private:
    TGxCustomGrid &FGrid;
};

} // namespace TreeDataListSelectViewP

TTreeDataListSelectView::TTreeDataListSelectView(QWidget *AOwner)
    : TOrviListFuncResultView(AOwner), FOwnedQueryInfo(std::make_unique<TOrviListSelectQueryInfo>(false))
{
    // The view starts with query info of its own, and Init may replace the pointer with the
    // caller's. FQueryInfo is therefore never null, and only the owned object is freed with the
    // view.
    FQueryInfo = FOwnedQueryInfo.get();
    SetIsDlg(true);
    setWindowTitle(QStringLiteral("树形列表"));
    resize(742, 465);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBarFunc = new QToolBar(this);
    toolBarFunc->setObjectName(QStringLiteral("toolBarFunc"));
    toolBarFunc->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The toolbar stays hidden until InitClientEvents finds that the client formula has put
    // actions on it.
    toolBarFunc->hide();
    layout->addWidget(toolBarFunc);
    layout->addWidget(CreateFindPanel());
    auto *middle = new QHBoxLayout();
    treeGridValue = new TOrviTreeGrid(this);
    treeGridValue->setObjectName(QStringLiteral("treeGridValue"));
    middle->addWidget(treeGridValue, 1);
    middle->addWidget(CreateSelectPanel());
    layout->addLayout(middle, 1);
    layout->addWidget(CreateBottomPanel());
    InitTreeGrid();
    // The analyser gets a reference to the view itself, so it is made last, when the toolbar and
    // both grids exist.
    FClientEventAnalyser = std::make_unique<TOrviTreeClientEventAnalyser>(*this);
}

TTreeDataListSelectView::~TTreeDataListSelectView() = default;

QWidget *TTreeDataListSelectView::CreateFindPanel()
{
    QWidget *panel = WidgetKit::Named<QWidget>(*this, "pnlFind");
    panel->setFixedHeight(28);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    edtFind = new QLineEdit(panel);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    row->addWidget(edtFind, 1);
    btnFind = WidgetKit::Laid(*row, WidgetKit::Captioned<QPushButton>(*panel, "btnFind", QStringLiteral("查找")));
    btnFind->setDefault(true);
    connect(btnFind, &QPushButton::clicked, this, [this] { Find(); });
    connect(edtFind, &QLineEdit::returnPressed, this, [this] { Find(); });
    return panel;
}

QWidget *TTreeDataListSelectView::CreateSelectPanel()
{
    // The panel is built in any case, but UpdateView shows it only for multiple selection. The
    // tick list behind it is kept up to date in single selection too.
    pnlSelect = WidgetKit::Named<QWidget>(*this, "pnlSelect");
    pnlSelect->setFixedWidth(390);
    auto *row = new QHBoxLayout(pnlSelect);
    row->setContentsMargins(0, 0, 0, 0);
    QWidget *tools = WidgetKit::Named<QWidget>(*pnlSelect, "pnlTool");
    tools->setFixedWidth(35);
    auto *column = new QVBoxLayout(tools);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    btnAdd = WidgetKit::Laid(*column, WidgetKit::Captioned<QPushButton>(*tools, "btnAdd", QStringLiteral(">")));
    btnAddAll = WidgetKit::Laid(*column, WidgetKit::Captioned<QPushButton>(*tools, "btnAddAll", QStringLiteral(">>")));
    btnDel = WidgetKit::Laid(*column, WidgetKit::Captioned<QPushButton>(*tools, "btnDel", QStringLiteral("<")));
    btnClear = WidgetKit::Laid(*column, WidgetKit::Captioned<QPushButton>(*tools, "btnClear", QStringLiteral("<<")));
    btnMoveUp = WidgetKit::Laid(*column, WidgetKit::Captioned<QPushButton>(*tools, "btnMoveUp", QStringLiteral("↑")));
    btnMoveDown = WidgetKit::Laid(*column,
        WidgetKit::Captioned<QPushButton>(*tools, "btnMoveDown", QStringLiteral("↓")));
    column->addStretch();
    connect(btnAdd, &QPushButton::clicked, this, [this] { TickCurrent(); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { TickAll(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { UntickSelectRow(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearSelect(); });
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { MoveSelectRows(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { MoveSelectRows(1); });
    row->addWidget(tools);
    gridSelect = new TVornDataGrid(pnlSelect);
    gridSelect->setObjectName(QStringLiteral("gridSelect"));
    gridSelect->SetZebraRowColor(true);
    gridSelect->SetAllowEdit(false);
    // Row 0 holds the titles, so an empty list has one row and the ticked nodes start at row 1.
    // The other methods rely on this when they treat row numbers above 0 as entries.
    gridSelect->SetRowCount(1);
    row->addWidget(gridSelect, 1);
    return pnlSelect;
}

QWidget *TTreeDataListSelectView::CreateBottomPanel()
{
    QWidget *panel = WidgetKit::Named<QWidget>(*this, "pnlBottom");
    panel->setFixedHeight(36);
    auto *row = new QHBoxLayout(panel);
    row->addStretch();
    btnOK = WidgetKit::Laid(*row, WidgetKit::Captioned<QPushButton>(*panel, "btnOK", QStringLiteral("确定")));
    btnCancel = WidgetKit::Laid(*row, WidgetKit::Captioned<QPushButton>(*panel, "btnCancel", QStringLiteral("取消")));
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
    return panel;
}

void TTreeDataListSelectView::InitTreeGrid()
{
    TOrviTreeGrid &grid = *treeGridValue;
    grid.SetOptions(grid.Options() +
                    TGridOptions{goRowSelect, goRowSizing, goColSizing, goFixedRowShowNo, goFixedColShowNo, goShowTreeLine});
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxHideVertLine, goxHideHorzLine});
    grid.SetAllowEdit(false);
    grid.SetRowCount(1);
    // Column 1 carries the tree and the node captions, which is why texts are read from column 1
    // throughout. Row 0 and column 0 exist but are hidden.
    grid.SetTreeColumn(1);
    grid.SetRowVisible(0, false);
    grid.SetColVisible(0, false);
    grid.OnTreeNodeDelayLoad = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { DelayLoad(ANode); };
    grid.OnTreeNodeCheckChanged = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { NodeCheckChanged(ANode); };
}

// Running and showing.

bool TTreeDataListSelectView::Execute(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
                                      TOrviListSelectQueryInfo *AQueryInfo,
                                      const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                                      QString &ASelectNodeCaption, QString &AKey)
{
    TTreeDataListSelectView view;
    view.Init(ARunSpecManager, ASrcConfig, AQueryInfo);
    TOrviTreeListSelectSpecResult *spec = view.RunTreeQuery();
    // A run that brought no result ends here with false, without opening the dialog and with both
    // strings untouched.
    return spec && view.ShowSelection(*spec, ATreeOpearteInfo, ASelectNodeCaption, AKey);
}

bool TTreeDataListSelectView::ExecuteWithSpec(TOrviTreeListSelectSpecResult &ASpec,
                                              TOrviRunSpecManager &ARunSpecManager,
                                              const TOrviQueryFuncDataSrc &ASrcConfig,
                                              TOrviListSelectQueryInfo *AQueryInfo,
                                              const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                                              QString &ASelectNodeCaption, QString &AKey,
                                              TOrviWaitedSpecRunner *ARunner)
{
    TTreeDataListSelectView view;
    view.Init(ARunSpecManager, ASrcConfig, AQueryInfo);
    // The first tree is already in ASpec, so the runner serves the queries made while the dialog
    // is open, such as loading a node's children.
    if (ARunner)
        view.RunOnThread(*ARunner);
    return view.ShowSelection(ASpec, ATreeOpearteInfo, ASelectNodeCaption, AKey);
}

bool TTreeDataListSelectView::ShowSelection(TOrviTreeListSelectSpecResult &ASpec,
                                            const TOrviTreeSelectOperateInfo &ATreeOpearteInfo,
                                            QString &ASelectNodeCaption, QString &AKey)
{
    // The operate info has to be set before UpdateView, because the check boxes given out there
    // depend on whether only leaves may be chosen.
    SetTreeOpearteInfo(ATreeOpearteInfo);
    UpdateView(ASpec, false);
    // A key takes precedence and the caption is used only when there is no key.
    if (!AKey.isEmpty())
        SelectNodeByKey(AKey);
    else
        SelectNodeByCaption(ASelectNodeCaption);
    // Cancelling leaves both strings as the caller passed them. OK with nothing ticked empties
    // both and still returns true, so a caller can tell "no choice made" from "nothing chosen".
    if (!ShowDlg())
        return false;
    const std::vector<TGxTreeNode *> ticked = CheckedNodes();
    ASelectNodeCaption = ticked.empty() ? QString() : GetNodeText(*ticked.front());
    AKey = ticked.empty() ? QString() : GetNodeKey(*ticked.front());
    return true;
}

bool TTreeDataListSelectView::Execute(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
                                      TOrviListSelectQueryInfo *AQueryInfo,
                                      const TOrviTreeSelectOperateInfo &ATreeOpearteInfo, QString &ASelectCaption)
{
    QString key;
    return Execute(ARunSpecManager, ASrcConfig, AQueryInfo, ATreeOpearteInfo, ASelectCaption, key);
}

void TTreeDataListSelectView::Init(TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ASrcConfig,
                                   TOrviListSelectQueryInfo *AQueryInfo)
{
    // The type is checked before any member is set, so a source of the wrong kind throws and
    // leaves the view as it was.
    const auto *source = dynamic_cast<const TOrviTreeQueryDataSrc *>(&ASrcConfig);
    if (!source)
        throw EInvalidCast();
    FRunSpecManager = &ARunSpecManager;
    InitBizPageService(ARunSpecManager.BizPageService());
    FSrcConfig = source;
    // A query info from the caller is used in place, not copied: DelayLoad writes "rootID" into it
    // and Refresh removes it. It must outlive the view's use of it.
    FQueryInfo = AQueryInfo ? AQueryInfo : FOwnedQueryInfo.get();
}

TOrviTreeListSelectSpecResult *TTreeDataListSelectView::RunTreeQuery()
{
    if (!FRunSpecManager)
        return nullptr;
    try {
        // The body is written anew for each run, so it carries whatever "rootID" is set at that
        // moment.
        const QString body = FQueryInfo->SaveToJson();
        // A runner's result that is not of the tree kind becomes null through the cast. Callers
        // see no difference between that and a failed run, whose exception is shown here and not
        // passed on.
        if (FWaitedRunner)
            return dynamic_cast<TOrviTreeListSelectSpecResult *>(FWaitedRunner->Run(*FSrcConfig, body));
        return FRunSpecManager->GetTreeListSelectSpec(*FSrcConfig, body);
    } catch (const std::exception &E) {
        ShowException(E);
        return nullptr;
    }
}

bool TTreeDataListSelectView::UpdateView(TOrviTreeListSelectSpecResult &ASpec, bool AMultiSelect)
{
    FSpec = &ASpec;
    const QPoint size = ASpec.ViewSize();
    // The size counts only when both parts are positive: 800 by 600 is applied, while 800 by 0
    // leaves the dialog as it is.
    if (size.x() > 0 && size.y() > 0)
        resize(size.x(), size.y());
    pnlSelect->setVisible(AMultiSelect);
    treeGridValue->SetDefaultPasteMode(pmPasteValue);
    gridSelect->SetDefaultPasteMode(pmPasteValue);
    FMultiSelect = AMultiSelect;
    treeGridValue->SetCascadeChecks(AMultiSelect);
    {
        // The steps in this block build on each other. The table map sets up the fields, the data
        // table brings the rows, and only then are there nodes to give check boxes and to expand
        // or collapse.
        const TreeDataListSelectViewP::TGridUpdate update(*treeGridValue);
        if (ASpec.TableMap())
            LoadBizTable(*ASpec.TableMap());
        if (ASpec.DataTable())
            UpdateListView(*ASpec.DataTable());
        FitTreeColumn();
        ApplyCheckBoxes(nullptr);
        ShowExpandLevel();
    }
    // The select grid copies the column count, widths and titles of the tree grid, so this must
    // follow the block that sets them up. Column 0 is left out.
    gridSelect->SetColCount(treeGridValue->ColCount());
    for (int col = 1; col < treeGridValue->ColCount(); ++col) {
        gridSelect->SetColWidths(col, treeGridValue->GetColWidths(col));
        gridSelect->GetCells(col, 0).SetAsString(treeGridValue->GetCells(col, 0).GetAsString());
    }
    InitClientEvents(ASpec);
    return true;
}

// The formula is read anew for each result; the analyser drops the
// handlers of the old one as it goes. A button of the old formula may be
// the one refreshing the tree, so the old formula lives on until control
// is back in the event loop.
void TTreeDataListSelectView::InitClientEvents(TOrviTreeListSelectSpecResult &ASpec)
{
    auto formula = std::make_unique<TOrviClientFormula>();
    formula->ReadFromJson(ASpec.ClientFormula());
    // The analyser moves to the new formula while the old one still exists, since it has handlers
    // of the old one to drop. Only after that may FClientFormula be given away and replaced.
    FClientEventAnalyser->InitClientFormula(*formula, &ASpec.Permissions());
    // The lambda does nothing when it runs; it merely holds the old formula until then. A shared
    // pointer is used because it keeps the lambda copyable.
    if (FClientFormula)
        QTimer::singleShot(0, this, [old = std::shared_ptr<TOrviClientFormula>(std::move(FClientFormula))] {});
    FClientFormula = std::move(formula);
    FClientEventAnalyser->InitView();
    FClientEventAnalyser->UpdateToolBar();
    FClientEventAnalyser->ExecuteTimer();
    // This is asked after UpdateToolBar, when the actions of the new formula are in place, so an
    // empty toolbar takes no room.
    toolBarFunc->setVisible(!toolBarFunc->actions().isEmpty());
}

TOrviClientEventAnalyser *TTreeDataListSelectView::GetClientEventAnalyser()
{
    return FClientEventAnalyser.get();
}

QWidget *TTreeDataListSelectView::GetMainToolBarCtrl()
{
    return toolBarFunc;
}

// The key a node's loading left in the body would give that node's
// children in place of the tree.
void TTreeDataListSelectView::Refresh()
{
    FQueryInfo->SystemParamValueList().DeleteValue(QStringLiteral("rootID"));
    // When the run fails, the old tree stays on screen.
    if (TOrviTreeListSelectSpecResult *spec = RunTreeQuery())
        UpdateView(*spec, false);
}

void TTreeDataListSelectView::SaveToExcel(bool, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam)
{
    TOrviExportExcel::ExportExcel(*treeGridValue, TemplateName(), 1, AExcelContentParam.get(), true);
}

// Column 1 takes the grid's width; a dialog not shown yet has its width
// once it is laid out to show.
void TTreeDataListSelectView::FitTreeColumn()
{
    treeGridValue->SetColWidths(1, treeGridValue->ClientWidth() - 1);
}

void TTreeDataListSelectView::showEvent(QShowEvent *AEvent)
{
    TOrviListFuncResultView::showEvent(AEvent);
    FitTreeColumn();
}

void TTreeDataListSelectView::DoBareLoadDataList(TOrviDataTable &ADataTable)
{
    // Only a tree table carries the nesting needed to build nodes; any other table goes to the
    // base class and is loaded as it would be in a plain list.
    auto *tree = dynamic_cast<TOrviTreeDataTable *>(&ADataTable);
    if (!tree)
        return TOrviListFuncResultView::DoBareLoadDataList(ADataTable);
    TOrviListBizObjectSetLoader::ExecuteBuildTreeByTree(*GetDataListSet(), *tree);
}

void TTreeDataListSelectView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                                  TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                                  const QString &AQueryRowTitle)
{
    // The key is hidden and the tree structure declared before the base class reads the table map,
    // because it sets up the grid from the map as it finds it.
    if (TOrviFieldMap *key = ATableMap.FindFieldMap(ATableMap.KeyFieldName)) {
        key->Visible = false;
        MakeTreeStruct(ATableMap, *key);
    }
    TOrviListFuncResultView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    // The field can be fetched only after the base class has set up the list. While FKeyField is
    // null, node keys read as empty and DelayLoad does nothing.
    FKeyField = GetDataListSet()->GetBizFieldByName(ATableMap.KeyFieldName);
}

// The records form a tree by the key and a hidden parent key, which the
// interface's table leaves to the tree of its rows.
void TTreeDataListSelectView::MakeTreeStruct(TOrviTableMap &ATableMap, TOrviFieldMap &AKey)
{
    // A map that already describes a tree keeps its own key and parent key.
    if (ATableMap.IsTreeStruct())
        return;
    TOrviFieldMap *parent = ATableMap.FindFieldMap(TreeDataListSelectViewP::ParentKeyName);
    // A parent key field that came with the map is used as it is; only one added here is hidden
    // here.
    if (!parent) {
        parent = TOrviSystemTemplate::AddDataTextField(&ATableMap, TreeDataListSelectViewP::ParentKeyName,
                                                       QStringLiteral("上级节点索引"));
        parent->Visible = false;
    }
    ATableMap.TreeKeyField = &AKey;
    ATableMap.TreeParentKeyField = parent;
}

void TTreeDataListSelectView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &, const QString &)
{
    // This view is not opened from a server response, so the call always throws. The ways in are
    // the static methods, or Init followed by UpdateView.
    throw EOrviErrorInvokeMethodException(QStringLiteral("TTreeDataListSelectView"), QStringLiteral("InitBizView"));
}

TGxCustomDataGrid *TTreeDataListSelectView::GetListGrid()
{
    return treeGridValue;
}

TOrviQueryInfo &TTreeDataListSelectView::GetQueryInfo()
{
    return *FQueryInfo;
}

QWidget *TTreeDataListSelectView::GetThumbnailParent()
{
    return treeGridValue->parentWidget();
}

bool TTreeDataListSelectView::IsOnlySelectLeafNode() const
{
    // The leaf-only rule comes either from the query result or from the operate info. In the first
    // case, before a result has arrived, the answer is false and all nodes may be chosen.
    if (FTreeOpearteInfo.IsUseRunTime)
        return FSpec && FSpec->IsOnlySelectLeafNode();
    return FTreeOpearteInfo.IsOnlySelectLeafNode;
}

// In leaf-only mode only a node without loaded children carries a tick, and
// only when it was given a check box.
bool TTreeDataListSelectView::CanTick(const TGxTreeNode &ANode) const
{
    return !IsOnlySelectLeafNode() || (!ANode.HasChildren() && ANode.CheckState() != csNone);
}

// In leaf-only mode every node without loaded children gets a check box when
// the tree is shown; of the nodes a delay load brings, one that may have
// unloaded children of its own gets none.
bool TTreeDataListSelectView::HasCheckBox(const TGxTreeNode &ANode, TNodeLoad ALoad) const
{
    if (!IsOnlySelectLeafNode())
        return true;
    return !ANode.HasChildren() && (ALoad == TNodeLoad::WithTree || !ANode.SupposeHasChildren());
}

// The check boxes of AFrom and its descendants (every node without one).
void TTreeDataListSelectView::ApplyCheckBoxes(TGxTreeNode *AFrom)
{
    // Setting a check state can raise the grid's check event. The flag makes NodeCheckChanged
    // ignore it, and the guard clears the flag on both ways out.
    FIsUpdating = true;
    const auto done = qScopeGuard([this] { FIsUpdating = false; });
    const auto apply = [this, load = AFrom ? TNodeLoad::OnDemand : TNodeLoad::WithTree](TGxTreeNode &ANode) {
        ANode.SetCheckState(HasCheckBox(ANode, load) ? csUnChecked : csNone);
    };
    if (!AFrom) {
        ForAllNodes(apply);
        return;
    }
    // A node and its descendants lie next to each other in major index order: a node at index 4
    // with three descendants covers 4 to 7. The node itself is included on purpose, as one that
    // has just received children is no longer a leaf and loses its check box in leaf-only mode.
    const int last = AFrom->LastPosterityMajorIndex();
    for (int index = AFrom->MajorIndex(); index <= last; ++index)
        apply(*treeGridValue->Tree().Items(index));
}

void TTreeDataListSelectView::ShowExpandLevel()
{
    // Without automatic expansion all nodes are closed. With it, a level of 2 is passed to Expand,
    // while -1 leaves the tree as loading made it.
    if (!FSrcConfig || !FSrcConfig->IsAutoExpland)
        treeGridValue->CollapseAll();
    else if (FSrcConfig->ExplandLevel != -1)
        treeGridValue->Expand(FSrcConfig->ExplandLevel);
}

// The node's children from a run with its key as "rootID"; a failed run
// leaves it to be expanded and tried again.
void TTreeDataListSelectView::DelayLoad(TGxTreeNode *ANode)
{
    // Without a key field there is no value to ask the children by, so no query is run.
    if (!ANode || !FKeyField)
        return;
    // The value stays in the query info after the run. The next node overwrites it, and a run for
    // the whole tree has to delete it first, as Refresh does.
    FQueryInfo->SystemParamValueList().SetValue(QStringLiteral("rootID"), GetNodeKey(*ANode));
    TOrviTreeListSelectSpecResult *result = RunTreeQuery();
    if (!result || !result->DataTable()) {
        ANode->SetSupposeHasChildren(true);
        ANode->Collapse();
        return;
    }
    // The bracket opens after the query has returned, so the grid is not held in update while
    // waiting for the answer.
    const TreeDataListSelectViewP::TGridUpdate update(*treeGridValue);
    // The new nodes are hung below ANode first; ApplyCheckBoxes then reaches them through the
    // node's index range.
    TOrviListBizObjectSetLoader::ExecuteBuildSubNodesByTree(ANode, *GetDataListSet(), *result->DataTable());
    ApplyCheckBoxes(ANode);
}

// Ticks.

void TTreeDataListSelectView::NodeCheckChanged(TGxTreeNode *ANode)
{
    // Code that sets FIsUpdating looks after gridSelect itself, so such changes must not be
    // handled a second time here.
    if (FIsUpdating || !ANode)
        return;
    if (ANode->Checked()) {
        NodeTicked(*ANode);
        return;
    }
    const int row = SelectRowOf(*ANode);
    // Unticking a node removes its entry. SelectRowOf gives -1 for a node that is not listed, and
    // the test also protects the title row.
    if (row > 0)
        gridSelect->DeleteRow(row, 1);
}

void TTreeDataListSelectView::NodeTicked(TGxTreeNode &ANode)
{
    const int row = SelectRowOf(ANode);
    // A node that is already listed becomes the current entry instead of being added twice.
    if (row > 0) {
        gridSelect->ChangeCurrent(QPoint(1, row), true, true);
    } else {
        // The old row count is the index of the new row: with only the titles present it is 1, and
        // the grid grows to 2 rows. The node pointer in Data ties the entry to its node, while the
        // text is a copy for display.
        const int added = gridSelect->RowCount();
        gridSelect->SetRowCount(added + 1);
        gridSelect->GetRowObject(added).Data = &ANode;
        gridSelect->GetCells(1, added).SetAsString(treeGridValue->GetCells(1, ANode.RowIndex()).GetAsString());
    }
    // The others are unticked after the new entry is in. If A is in row 1 and B is ticked, B goes
    // to row 2, then A's row is deleted and B moves up to row 1.
    if (!FMultiSelect)
        UntickOthers(ANode);
}

void TTreeDataListSelectView::UntickOthers(const TGxTreeNode &AKept)
{
    // With the events silenced, NodeCheckChanged does not remove the entries of the unticked
    // nodes, so the loop deletes those rows itself.
    FIsUpdating = true;
    const auto done = qScopeGuard([this] { FIsUpdating = false; });
    ForAllNodes([&](TGxTreeNode &ANode) {
        if (&ANode == &AKept || !ANode.Checked())
            return;
        ANode.SetChecked(false);
        const int row = SelectRowOf(ANode);
        if (row > 0)
            gridSelect->DeleteRow(row, 1);
    });
}

int TTreeDataListSelectView::SelectRowOf(const TGxTreeNode &ANode) const
{
    // Entries are matched by node pointer and not by text, so two nodes with the same caption stay
    // apart.
    for (int row = 1; row < gridSelect->RowCount(); ++row)
        if (gridSelect->GetRowObject(row).Data == &ANode)
            return row;
    return -1;
}

std::vector<TGxTreeNode *> TTreeDataListSelectView::CheckedNodes() const
{
    std::vector<TGxTreeNode *> nodes;
    // The nodes come in tree order, whatever order they were ticked in or moved to in the select
    // grid. ShowSelection, which takes the first, thus returns the topmost one.
    ForAllNodes([&nodes](TGxTreeNode &ANode) {
        if (ANode.Checked())
            nodes.push_back(&ANode);
    });
    return nodes;
}

template <class TProc>
void TTreeDataListSelectView::ForAllNodes(TProc AProc) const
{
    // The loop goes over the tree and not over the grid's rows, so nodes under collapsed parents
    // are visited as well.
    const TGxTree &tree = treeGridValue->Tree();
    for (int index = 0; index < tree.Count(); ++index)
        AProc(*tree.Items(index));
}

// Texts and keys.

QString TTreeDataListSelectView::GetNodeText(const TGxTreeNode &ANode) const
{
    const auto text = [this](const TGxTreeNode &ANodeOf) {
        return treeGridValue->GetCells(1, ANodeOf.RowIndex()).GetAsString();
    };
    if (!FSrcConfig || !FSrcConfig->IsReturnPath)
        return text(ANode);
    QStringList path;
    // Walking up to the root and prepending puts the root first: for node C under B under A with
    // the delimiter "/", the text is "A/B/C". SelectNodeByCaption compares with this same text, so
    // a path returned earlier finds its node again.
    for (const TGxTreeNode *node = &ANode; node; node = node->Parent())
        path.prepend(text(*node));
    return path.join(FSrcConfig->Delimiter);
}

QString TTreeDataListSelectView::GetNodeKey(const TGxTreeNode &ANode) const
{
    TOrviBizObject *record = NodeRecord(ANode);
    // A node without a record, or a table without a key field, gives an empty key.
    return record && FKeyField ? record->GetCellByField(FKeyField)->AsString() : QString();
}

TOrviBizObject *TTreeDataListSelectView::NodeRecord(const TGxTreeNode &ANode) const
{
    TOrviVertExBizTable *list = GetDataListSet();
    return list ? list->NodeBizObject(&ANode) : nullptr;
}

// Choosing nodes.

void TTreeDataListSelectView::TickAndReveal(TGxTreeNode &ANode, bool AMakeCurrent)
{
    // The event is not silenced here, so the tick goes through NodeCheckChanged. That adds the
    // entry to the select grid and, in single selection, unticks the other nodes.
    ANode.SetChecked(true);
    if (AMakeCurrent)
        treeGridValue->SetCurRow(ANode.RowIndex());
    Reveal(ANode);
}

void TTreeDataListSelectView::Reveal(TGxTreeNode &ANode)
{
    {
        const TreeDataListSelectViewP::TGridUpdate update(*treeGridValue);
        // Only the ancestors are opened; the node itself keeps its state. The block closes the
        // update before the current cell is moved to the node's row.
        for (TGxTreeNode *parent = ANode.Parent(); parent; parent = parent->Parent())
            parent->Expand();
    }
    treeGridValue->ChangeCurrent(QPoint(1, ANode.RowIndex()), true, true);
}

void TTreeDataListSelectView::SelectNodeByCaption(const QString &ACaption)
{
    const TGxTree &tree = treeGridValue->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode &node = *tree.Items(index);
        // The first match in tree order wins and ends the search. Without a match nothing is
        // ticked.
        if (GetNodeText(node) == ACaption)
            return TickAndReveal(node, false);
    }
}

void TTreeDataListSelectView::SelectNodeByKey(const QString &AKey)
{
    const TGxTree &tree = treeGridValue->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode &node = *tree.Items(index);
        if (GetNodeKey(node) == AKey)
            return TickAndReveal(node, false);
    }
    // A text that is no node's key is tried once more as a caption, so either may be passed in.
    SelectNodeByCaption(AKey);
}

void TTreeDataListSelectView::SetDefValue(const QString &ADefValue)
{
    if (ADefValue.isEmpty())
        return;
    // Several values are separated by commas, and blanks around them are ignored: "A1, B2" looks
    // for "A1" and "B2".
    QStringList values = ADefValue.split(u',');
    for (QString &value : values)
        value = value.trimmed();
    const TGxTree &tree = treeGridValue->Tree();
    for (int index = 0; index < tree.Count(); ++index) {
        TGxTreeNode &node = *tree.Items(index);
        if (!CanTick(node))
            continue;
        const int row = node.RowIndex();
        bool found = false;
        // A node qualifies when the whole text of one of its cells equals one of the values,
        // whatever the case. All columns after the fixed ones are tried, not just the caption.
        for (int col = treeGridValue->FixedColCount(); col < treeGridValue->ColCount() && !found; ++col)
            found = values.contains(treeGridValue->GetCells(col, row).GetAsString(), Qt::CaseInsensitive);
        if (!found)
            continue;
        TickAndReveal(node, true);
        // In single selection the first node found is enough. Otherwise the loop goes on, and the
        // last match ends up as the current row.
        if (!FMultiSelect)
            return;
    }
}

// A cell matches when its text holds the search text in upper case.
void TTreeDataListSelectView::Find()
{
    const QString text = edtFind->text().toUpper();
    TOrviTreeGrid &grid = *treeGridValue;
    // The start is the current row, but never a fixed one.
    const int row = std::max(grid.CurRow(), grid.FixedRowCount());
    if (text.isEmpty() || grid.RowCount() <= grid.FixedRowCount())
        return;
    // The search begins one cell after the current one, so pressing the button again moves on to
    // the next match. If nothing follows, it starts over from the top and ends with the current
    // row. With one fixed row, 10 rows and row 5 current, it covers rows 5 to 9 and then rows 1 to
    // 5.
    if (FindFrom(grid.CurCol() + 1, row, grid.RowCount() - 1, text))
        return;
    FindFrom(grid.FixedColCount(), grid.FixedRowCount(), row, text);
}

bool TTreeDataListSelectView::FindFrom(int ACol, int ARow, int AToRow, const QString &AText)
{
    TOrviTreeGrid &grid = *treeGridValue;
    // ACol applies to the first row only; later rows start at the first column that is not fixed.
    // An ACol past the last column simply moves the search on to the next row.
    for (int row = ARow, col = ACol; row <= AToRow; ++row, col = grid.FixedColCount()) {
        for (; col < grid.ColCount(); ++col) {
            TGxCell *cell = nullptr;
            // A cell that does not exist reads as empty and cannot match.
            const QString cellText = grid.SeekCell(col, row, cell) && cell ? cell->GetAsString() : QString();
            if (cellText.isEmpty() || !cellText.toUpper().contains(AText))
                continue;
            if (TGxTreeNode *node = grid.GetRowNode(row)) {
                const TreeDataListSelectViewP::TGridUpdate update(grid);
                // The match may lie in a row hidden by collapsed parents, so the way up is opened
                // before the cell is made current. Unlike in Reveal, the node itself is opened
                // too.
                for (TGxTreeNode *parent = node; parent; parent = parent->Parent())
                    parent->Expand();
            }
            grid.ChangeCurrent(QPoint(col, row), true, true);
            return true;
        }
    }
    return false;
}

// The buttons.

void TTreeDataListSelectView::TickCurrent()
{
    // The button obeys the leaf-only rule: with a parent node current in that mode, nothing
    // happens.
    if (TGxTreeNode *node = treeGridValue->CurNode(); node && CanTick(*node))
        node->SetChecked(true);
}

void TTreeDataListSelectView::TickAll()
{
    ForAllNodes([this](TGxTreeNode &ANode) {
        // Each tick raises its own event, and that is how the nodes get into the select grid.
        // Nodes already listed are not added again.
        if (CanTick(ANode))
            ANode.SetChecked(true);
    });
}

void TTreeDataListSelectView::UntickSelectRow()
{
    const int row = gridSelect->CurRow();
    // Row 0 holds the titles and cannot be removed.
    if (row < 1 || row >= gridSelect->RowCount())
        return;
    // Only the node is unticked here; the row goes when NodeCheckChanged answers that change.
    // Deleting it here as well could hit the entry that has moved into its place.
    if (auto *node = static_cast<TGxTreeNode *>(gridSelect->GetRowObject(row).Data))
        node->SetChecked(false);
}

void TTreeDataListSelectView::ClearSelect()
{
    // All entries go at once, leaving the title row. The nodes are then unticked with the events
    // silenced, as there are no rows left to remove one by one.
    gridSelect->SetRowCount(1);
    FIsUpdating = true;
    const auto done = qScopeGuard([this] { FIsUpdating = false; });
    ForAllNodes([](TGxTreeNode &ANode) {
        if (ANode.Checked())
            ANode.SetChecked(false);
    });
}

// The row beside the first selected range goes to its other side, and the
// selection follows.
void TTreeDataListSelectView::MoveSelectRows(int AOffset)
{
    TVornDataGrid &grid = *gridSelect;
    const QRect range = grid.Selection().Ranges(0).GetRange();
    // Moving up stops when the range begins in row 1, since row 0 holds the titles; moving down
    // stops when it reaches the last row.
    if (AOffset < 0 ? range.top() < 2 : range.bottom() >= grid.RowCount() - 1)
        return;
    // One neighbour is moved instead of the whole range. For rows 3 to 4 going up, row 2 moves to
    // 4 and the selection becomes 2 to 3; going down, row 5 moves to 3 and the selection becomes 4
    // to 5.
    if (AOffset < 0)
        grid.MoveRow(range.top() - 1, range.bottom());
    else
        grid.MoveRow(range.bottom() + 1, range.top());
    grid.SelectRange(range.translated(0, AOffset));
}

void TTreeDataListSelectView::OkClick()
{
    if (FOnSelect) {
        TOrviBizObject *record = GetSelect();
        // The callback gets the value in the current column and the key, both of the record that
        // GetSelect returns rather than of the ticked nodes. Each is empty when the record or the
        // field is missing.
        const TOrviFieldMap *field = OrviColumnFieldMap(treeGridValue->Columns(treeGridValue->CurCol()));
        TOrviBizField *bizField = record && field ? record->FindField(field->Name()) : nullptr;
        FOnSelect(bizField ? record->GetCellByField(bizField)->AsString() : QString(),
                  record && FKeyField ? record->GetCellByField(FKeyField)->AsString() : QString());
    }
    // The callback has already run by now, so it works while the dialog is still open. The static
    // methods read the ticks after this call has closed it.
    CloseDlg(mrOk);
}
