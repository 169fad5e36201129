/*
 * Edits the tables of a join-on data source and the conditions that join them. The upper grid
 * shows the tables from left to right with the join types between them; selecting one loads its
 * conditions into the lower grid through FOnListCtrlor. Edits go straight into the borrowed
 * definition FOperateDataSrc, and after tables are added, deleted or moved RebuildGrid lays the
 * columns out anew, because columns hold pointers into it. A condition belongs to its right table
 * and may refer to tables further left, a rule that deleting, moving and Save all uphold.
 * InitBizClassLoader must run before Init.
 */
#include "JoinOnDataSrcDefineView.h"

#include "DragSession.h"
#include "ErrorView.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxImageRecord.h"
#include "JoinOnDataSrcConvertView.h"
#include "JoinOnDataSrcNewVersionFixView.h"
#include "JoinOnViewParts_p.h"
#include "OrviBizClass.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviGridController.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTemplateTableLoader.h"

#include <ProgramResource.h>

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace JoinOnDataSrcDefineViewP {

using namespace JoinOnViewParts;

// Rows of the data source grid.
constexpr int TableRow = 2;
// The middle one of the three rows that a table cell spans once merged, so a join type stands at
// mid height between its two tables.
constexpr int JoinRow = 3;
// Bottom row of the merged table cells; the grid therefore has LastRow + 1 = 5 rows.
constexpr int LastRow = 4;
constexpr int JoinColWidth = 60;
// Pixels a press on a table must move before it drags the table.
constexpr int TableDragThreshold = 5;
// Font colours of a table cell (0x00BBGGRR).
constexpr TColor LoadedColor = 0x000000;
constexpr TColor NotLoadedColor = 0xFF00FF;
constexpr TColor JoinColor = 0x0000FF;
constexpr TColor ButtonFaceColor = 0xFF00000F;
// Error flags of a condition: bits 0 to 4 its left side, 5 to 9 its right.
constexpr unsigned sePath = 1, seTemplate = 2, seClass = 4, seFieldText = 8, seField = 16;
// A missing class is 4 on the left side and 4 << 5 = 128 on the right, so one number carries both
// sides without overlap.
constexpr unsigned RightShift = 5;

// The field is found by name, else by caption, and must carry both.
bool FieldMatches(const TJoinOnFieldAssociated &ASide)
{
    // BizClass() must not be null here; SideErrors tests it before calling. Both texts are
    // compared exactly, so a field whose name or caption has changed since the condition was
    // stored no longer matches.
    const TOrviField *field = ASide.BizClass()->FindBasePropDefineByName(ASide.FieldName);
    if (!field)
        field = ASide.BizClass()->FindBasePropDefineByCaption(ASide.FieldCaption);
    return field && field->Name() == ASide.FieldName && field->Caption() == ASide.FieldCaption;
}

// Collects every fault of one side rather than stopping at the first. A side with nothing filled
// in gives 1 + 2 + 4 + 8 = 15; seField stays out because without a class and both texts there is
// nothing to compare.
unsigned SideErrors(const TJoinOnFieldAssociated &ASide)
{
    const bool hasTexts = !ASide.FieldName.isEmpty() && !ASide.FieldCaption.isEmpty();
    unsigned errors = 0;
    if (ASide.TablePath.isEmpty())
        errors |= sePath;
    if (!ASide.Template)
        errors |= seTemplate;
    if (!ASide.BizClass())
        errors |= seClass;
    if (!hasTexts)
        errors |= seFieldText;
    if (ASide.BizClass() && hasTexts && !FieldMatches(ASide))
        errors |= seField;
    return errors;
}

// The cell where a condition's first fault shows; 0 for the current one.
int ErrorCol(unsigned AErrors)
{
    // The tests run from left to right, so the leftmost faulty cell wins. A missing template or
    // class has no cell of its own: such a flag alone gives 0. A right side without field texts
    // has 8 << 5 = 256 and gives RightFieldCol.
    if (AErrors & sePath)
        return LeftTableCol;
    if (AErrors & (seFieldText | seField))
        return LeftFieldCol;
    if (AErrors & (sePath << RightShift))
        return RightTableCol;
    if (AErrors & ((seFieldText | seField) << RightShift))
        return RightFieldCol;
    return 0;
}

QImage ProgramPicture(const char *AName)
{
    // Data that cannot be decoded gives a null image, whose width is 0; BuildTableColumn takes its
    // column width from such an image.
    return QImage::fromData(plat::TProgramResource(QString::fromLatin1(AName)).Bytes());
}

// What a table dragged in the data source grid carries: the editor keeps
// the table join itself.
class TTableJoinDragObject final : public plat::TDragObject
{
};

// The data source grid, taking the editor's table drags.
class TDataSrcGrid final : public TVornDataGrid
{
public:
    using TVornDataGrid::TVornDataGrid;

    // Both callbacks are called without a test for empty, so they must be set before a table is
    // dragged; WireDataSrcGrid does that.
    std::function<bool(const QPoint &ACoord, plat::TDragState AState)> OnTableJoinDragOver;
    std::function<void(const QPoint &ACoord)> OnTableJoinDragDrop;

    bool DragOver(plat::TDragObject &ASource, const QPoint &APos, plat::TDragState AState) override
    {
        // The type of the drag object alone tells the editor's own drags from others, which keep
        // the grid's normal handling.
        if (!dynamic_cast<TTableJoinDragObject *>(&ASource))
            return TVornDataGrid::DragOver(ASource, APos, AState);
        // The position arrives relative to the whole widget, while PtToCoord is given viewport
        // positions here. The result is a cell: x is the column, y the row.
        return OnTableJoinDragOver(PtToCoord(viewport()->mapFrom(this, APos)), AState);
    }
    void DragDrop(plat::TDragObject &ASource, const QPoint &APos) override
    {
        if (!dynamic_cast<TTableJoinDragObject *>(&ASource)) {
            TVornDataGrid::DragDrop(ASource, APos);
            return;
        }
        OnTableJoinDragDrop(PtToCoord(viewport()->mapFrom(this, APos)));
    }
};

} // namespace JoinOnDataSrcDefineViewP

using namespace JoinOnDataSrcDefineViewP;
using namespace JoinOnViewParts;

// A join type without a record gives an empty caption instead of an error.
QString JoinTypeCaption(TOrviJoinType AJoinType)
{
    for (const TOrviJoinTypeRec &rec : OrviJoinTypeRecs)
        if (rec.JoinType == AJoinType)
            return QString::fromUtf16(rec.Caption);
    return QString();
}

// The way back from JoinTypeCaption, ignoring case. An unknown caption raises, so a cell text
// never turns silently into some default join type; the raising call must not return, as no value
// follows it.
TOrviJoinType JoinTypeOfCaption(const QString &ACaption)
{
    for (const TOrviJoinTypeRec &rec : OrviJoinTypeRecs)
        if (ACaption.compare(QString::fromUtf16(rec.Caption), Qt::CaseInsensitive) == 0)
            return rec.JoinType;
    RaiseOrviErrorFmt(QStringLiteral("无法识别\"%1\"的JoinType类型."), ACaption);
}

TJoinOnDataSrcDefineView::TJoinOnDataSrcDefineView(QWidget *AOwner) : TOrviBizClassDlg(AOwner)
{
    setWindowTitle(QStringLiteral("数据源设置"));
    CreateControls();
    SetClientWidth(734);
    SetClientHeight(471);
    // Even an empty set leaves the full join out of the choices, since the setter adds it.
    SetJoinTypeRestriction({});
    LoadPictures();
    // The controller needs gridJoinOn, which CreateControls makes, and the handlers wired below
    // use the controller, so it is created between the two.
    FOnListCtrlor = std::make_unique<TOrviGridRowController<TOrviJoinOn>>(gridJoinOn);
    FOnListCtrlor->OnUpdateRowData = [this](int ARow, TOrviJoinOn *AJoinOn) { FillJoinOnRow(ARow, *AJoinOn); };
    FOnListCtrlor->OnChanged = [this] { SetChanged(); };
    WireDataSrcGrid();
    WireJoinOnGrid();
}

TJoinOnDataSrcDefineView::~TJoinOnDataSrcDefineView() = default;

void TJoinOnDataSrcDefineView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    auto *pnlDataSrc = new QWidget(splitter);
    pnlDataSrc->setObjectName(QStringLiteral("pnlDataSrc"));
    pnlDataSrc->setMinimumHeight(157);
    CreateDataSrcPanel(*pnlDataSrc);
    auto *pnlOnList = new QWidget(splitter);
    pnlOnList->setObjectName(QStringLiteral("pnlOnList"));
    CreateOnListPanel(*pnlOnList);
    splitter->addWidget(pnlDataSrc);
    splitter->addWidget(pnlOnList);
    // The 471 pixels of client height are split into 157 for the tables and 314 for the
    // conditions.
    splitter->setSizes({157, 471 - 157});
}

void TJoinOnDataSrcDefineView::CreateDataSrcPanel(QWidget &AParent)
{
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolBarDataSrc = new QToolBar(&AParent);
    toolBarDataSrc->setObjectName(QStringLiteral("toolBarDataSrc"));
    btnAddDataSrc = AddToolButton(*toolBarDataSrc, "btnAddDataSrc", QStringLiteral("添加"));
    btnInsertDataSrc = AddToolButton(*toolBarDataSrc, "btnInsertDataSrc", QStringLiteral("插入"));
    btnDelDataSrc = AddToolButton(*toolBarDataSrc, "btnDelDataSrc", QStringLiteral("删除"));
    // Tables move by dragging them; these two stay hidden.
    AddToolButton(*toolBarDataSrc, "btnMoveLeftDataSrc", QString())->setVisible(false);
    AddToolButton(*toolBarDataSrc, "btnMoveRightDataSrc", QString())->setVisible(false);
    layout->addWidget(toolBarDataSrc);
    // The concrete class matters: WireDataSrcGrid casts this grid back to TDataSrcGrid to reach
    // its drag callbacks.
    gridDataSrc = new TDataSrcGrid(&AParent);
    gridDataSrc->setObjectName(QStringLiteral("gridDataSrc"));
    layout->addWidget(gridDataSrc, 1);
    connect(btnAddDataSrc, &QToolButton::clicked, this, [this] { Guarded([this] { AddDataSrc(); }); });
    connect(btnInsertDataSrc, &QToolButton::clicked, this, [this] { Guarded([this] { InsertDataSrc(); }); });
    connect(btnDelDataSrc, &QToolButton::clicked, this, [this] { Guarded([this] { DeleteDataSrc(); }); });
}

void TJoinOnDataSrcDefineView::CreateOnListPanel(QWidget &AParent)
{
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *toolBarJoinOn = new QToolBar(&AParent);
    toolBarJoinOn->setObjectName(QStringLiteral("toolBarJoinOn"));
    toolBarJoinOn->addWidget(new QLabel(QStringLiteral("数据源关联: "), toolBarJoinOn));
    btnAddOnList = AddToolButton(*toolBarJoinOn, "btnAddOnList", QStringLiteral("添加"));
    btnDeleteOnList = AddToolButton(*toolBarJoinOn, "btnDeleteOnList", QStringLiteral("删除"));
    btnMoveUpOnList = AddToolButton(*toolBarJoinOn, "btnMoveUpOnList", QStringLiteral("上移"));
    btnMoveDownOnList = AddToolButton(*toolBarJoinOn, "btnMoveDownOnList", QStringLiteral("下移"));
    layout->addWidget(toolBarJoinOn);
    gridJoinOn = new TVornDataGrid(&AParent);
    gridJoinOn->setObjectName(QStringLiteral("gridJoinOn"));
    layout->addWidget(gridJoinOn, 1);
    connect(btnAddOnList, &QToolButton::clicked, this, [this] { Guarded([this] { AddOnList(); }); });
    connect(btnDeleteOnList, &QToolButton::clicked, this, [this] { Guarded([this] { FOnListCtrlor->DelSelectRow(); }); });
    connect(btnMoveUpOnList, &QToolButton::clicked, this,
            [this] { Guarded([this] { FOnListCtrlor->MoveUpSelectRow(); }); });
    connect(btnMoveDownOnList, &QToolButton::clicked, this,
            [this] { Guarded([this] { FOnListCtrlor->MoveDownSelectRow(); }); });
}

void TJoinOnDataSrcDefineView::LoadPictures()
{
    imgSelectedTableJoinCell = ProgramPicture("JOINONTABLESELECTED");
    imgUnselectTableJoinCell = ProgramPicture("JOINONTABLEUNSELECTED");
    // The grid gets the pictures once and hands back an index for each, which UpdatePictures uses
    // later. The images are kept as well, because their width sets the width of the table columns.
    for (const auto &[picture, index] : {std::pair{&imgSelectedTableJoinCell, &FTableJoinSelectImageIndex},
                                         std::pair{&imgUnselectTableJoinCell, &FTableJoinUnSelectImageIndex}}) {
        const TGxGraphic graphic{ikPng, *picture, QByteArray()};
        *index = gridDataSrc->AddImage(&graphic);
    }
}

void TJoinOnDataSrcDefineView::WireDataSrcGrid()
{
    TVornDataGrid &grid = *gridDataSrc;
    grid.SetOptions(grid.Options() + TGridOptions{goFixedRowShowNo, goFixedColShowNo, goRowSizing, goColSizing});
    grid.SetShowGridLine(false);
    grid.SetColor(0xFFFFFF);
    grid.SetShowDefaultPopupMenu(false);
    grid.SetRowCount(LastRow + 1);
    grid.SetColCount(2);
    grid.SetRowVisible(0, false);
    // The row is ignored: a click anywhere in a column selects its table. A join column carries
    // the table on its right, so clicking a join type selects the table whose conditions it
    // governs.
    grid.SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t ACol, std::int32_t) {
        Guarded([this, ACol] { SelectTableJoin(ACol); });
    });
    // A table cell opens for editing only when there is something to choose: a template without
    // detail tables offers a single path and stays closed. Columns 0 and 1 have no table join and
    // are refused by the null test.
    grid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &ACoord, bool &AAllow) {
        const TOrviTableJoin *tableJoin = ColTableJoin(ACoord.x());
        AAllow = tableJoin && ((IsJoinCol(ACoord.x()) && ACoord.y() == JoinRow) ||
                               (IsTableCol(ACoord.x()) && ACoord.y() == TableRow && TableItems(*tableJoin).size() > 1));
    };
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t, QStringList &AItems) {
        const TOrviTableJoin *tableJoin = ColTableJoin(ACol);
        // Table cells offer the tables of their own template; what remains are join columns, which
        // offer the permitted join types.
        AItems = !tableJoin ? QStringList() : IsTableCol(ACol) ? TableItems(*tableJoin) : JoinTypeItems();
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { DataSrcCellChanged(ACol, ARow); });
    };
    grid.OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) {
        // A double click is passed on as no button, so DataSrcMouseDown clears the drag state and
        // starts no drag.
        DataSrcMouseDown(AShift.testFlag(plat::ssDouble) ? Qt::NoButton : AButton, X, Y);
    };
    // A join between two tables draws as a short line on either side.
    grid.OnDrawCell = [this](TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                             TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        ADefaultDraw = true;
        // Drawn after the cell's own painting so that the lines are not covered. The current
        // column is left out.
        if (AStage != cdPostPaint || ACoord.y() != JoinRow || !IsJoinCol(ACoord.x()) || ACoord.x() == AGrid->CurCol())
            return;
        const int middle = ARect.center().y();
        ACanvas.Painter().drawLine(ARect.left(), middle, ARect.left() + 5, middle);
        ACanvas.Painter().drawLine(ARect.right() - 5, middle, ARect.right(), middle);
    };
    // Valid because CreateDataSrcPanel makes this grid as a TDataSrcGrid.
    auto &dataSrcGrid = static_cast<TDataSrcGrid &>(grid);
    dataSrcGrid.OnTableJoinDragOver = [this](const QPoint &ACoord, plat::TDragState AState) {
        return TableJoinDragOver(ACoord, AState);
    };
    dataSrcGrid.OnTableJoinDragDrop = [this](const QPoint &ACoord) {
        Guarded([this, ACoord] { TableJoinDragDrop(ACoord); });
    };
}

void TJoinOnDataSrcDefineView::WireJoinOnGrid()
{
    TVornDataGrid &grid = *gridJoinOn;
    grid.SetShowDefaultPopupMenu(false);
    grid.SetColCount(RightFieldCol + 1);
    grid.SetRowCount(1);
    AddColumn(grid, LeftTableCol, QStringLiteral("对象1(左侧)"), 178, cellEllipsisBtn);
    AddColumn(grid, LeftFieldCol, QStringLiteral("数据项"), 131, cellDropDownList);
    AddColumn(grid, RelationCol, QStringLiteral("关系"), 65, cellTextBox);
    AddColumn(grid, RightTableCol, QStringLiteral("对象2(右侧)"), 177, cellEllipsisBtn);
    AddColumn(grid, RightFieldCol, QStringLiteral("数据项"), 120, cellDropDownList);
    // Table texts change through the button handler and the relation is written as "=" by
    // FillJoinOnRow, so typing into these columns is locked. The two field columns stay open.
    for (const int col : {LeftTableCol, RelationCol, RightTableCol})
        grid.Columns(col).Style().SetLocked(true);
    grid.Columns(RelationCol).Style().SetHorzAlign(haCenter);
    grid.Columns(RelationCol).Style().SetBgColor(ButtonFaceColor);
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnTableButtonClick(ACol, ARow); });
    };
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, QStringList &AItems) {
        AItems.clear();
        const TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
        // A row without a condition, or a side whose class is not loaded, ends the loop at once
        // and leaves the list empty.
        for (int i = 0; side && side->BizClass() && i < side->BizClass()->GetBasePropDefineCount(); ++i)
            AItems << side->BizClass()->GetBasePropDefine(i)->Caption();
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { JoinOnFieldChanged(ACol, ARow); });
    };
}

TJoinOnDataSrcDefineView *TJoinOnDataSrcDefineView::Build(QWidget &AOwner, IOrviBizTemplate *ALocalTemplate,
                                                          TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                                          TOrviTemplateTableLoader &ALoader,
                                                          TOrviJoinTypeSet AJoinTypeRestriction)
{
    // Runs before the view exists, since Init refuses a definition whose version is not 3. A
    // failure here raises without a widget having been made.
    FixedToNewVersion(ALocalTemplate, AJoinOnDataSrcDefine, ALoader);
    auto view = std::make_unique<TJoinOnDataSrcDefineView>();
    view->SetJoinTypeRestriction(AJoinTypeRestriction);
    EmbedClientAligned(AOwner, *view);
    try {
        // The loader goes in first: Init loads tables through it.
        view->InitBizClassLoader(&ALoader);
        view->Init(ALocalTemplate, AJoinOnDataSrcDefine, TOrviLocalTemplateJoin::AutoAdd);
    } catch (const std::exception &E) {
        RaiseOrviErrorFmt(QStringLiteral("加载数据源视图时出错:%1"), ExceptionMessage(E));
    }
    // Given up only after Init succeeded; until then an exception destroys the half-filled view
    // together with the unique_ptr.
    return view.release();
}

void TJoinOnDataSrcDefineView::FixedToNewVersion(IOrviBizTemplate *ALocalTemplate,
                                                 TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                                 TOrviTemplateTableLoader &ALoader)
{
    // Definitions of version 3 skip the conversion through the short circuit. CheckFix comes
    // second because it is to see the converted table joins, and it runs for both old and new
    // definitions.
    if (AJoinOnDataSrcDefine.Version() <= 2 &&
        !TJoinOnDataSrcConvertView::Convert(ALocalTemplate, AJoinOnDataSrcDefine, ALoader))
        RaiseOrviError(QStringLiteral("旧格式数据源转换到新格式时失败!"));
    if (!TJoinOnDataSrcNewVersionFixView::CheckFix(ALocalTemplate, ALoader, AJoinOnDataSrcDefine))
        RaiseOrviError(QStringLiteral("加载数据源对象时失败！"));
}

// The loader is borrowed and must outlive the view: it is used again whenever the user picks a
// table.
void TJoinOnDataSrcDefineView::InitBizClassLoader(TOrviTemplateTableLoader *ALoader)
{
    FBizClassLoader = ALoader;
}

void TJoinOnDataSrcDefineView::Init(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                    TOrviLocalTemplateJoin ALocalTemplateJoin)
{
    // Tests for exactly 3, so a later version is refused as well as an earlier one. This happens
    // before any member changes, which leaves the view on its former definition.
    if (AJoinOnDataSrcDefine.Version() != 3)
        RaiseOrviError(QStringLiteral("数据版本过低，请联系开发人员检查！"));
    BeginUpdate();
    // The guard ends the update on every way out, including exceptions from loading. Until then
    // IsUpdating() holds, and the cell handlers do not take the filling of the grids for user
    // edits.
    const auto end = qScopeGuard([this] { EndUpdate(); });
    SetLocalTemplate(ALocalTemplate);
    FOperateDataSrc = &AJoinOnDataSrcDefine;
    FOperateDataSrc->LocalTemplate = ALocalTemplate;
    // The old pointer leads into the former definition, which may no longer exist.
    FSelectedTableJoin = nullptr;
    LoadTableJoins();
    const bool hasLocal = std::any_of(FOperateDataSrc->begin(), FOperateDataSrc->end(),
                                      [this](const TOrviTableJoin *ATableJoin) {
                                          return IsLocalTemplate(ATableJoin->BizTempalte);
                                      });
    // The own template goes in front, where IsFixedLocalTableJoin then keeps it from being moved.
    // The insertion counts as a change, because it alters the definition before the user has done
    // anything.
    if (ALocalTemplate && ALocalTemplateJoin == TOrviLocalTemplateJoin::AutoAdd && !hasLocal) {
        FOperateDataSrc->InsertTableJoin(0, ALocalTemplate, ALocalTemplate->GetMasterBizClass(), LocalTitle);
        SetChanged();
    }
    RebuildGrid();
    SelectDefaultColumn();
}

void TJoinOnDataSrcDefineView::LoadTableJoins()
{
    for (TOrviTableJoin *tableJoin : *FOperateDataSrc) {
        // Joins and sides that are already loaded are left alone, so calling Init again does not
        // load them twice. A side with an empty path is an unfinished condition with nothing to
        // look up.
        if (!tableJoin->IsLoad())
            tableJoin->LoadBizClass(*FBizClassLoader);
        for (TOrviJoinOn *joinOn : tableJoin->OnList())
            for (TJoinOnFieldAssociated *side : {&joinOn->LeftTable(), &joinOn->RightTable()})
                if (!side->TablePath.isEmpty() && !side->IsBizClassLoaded())
                    side->LoadBizClass(*FBizClassLoader);
    }
}

void TJoinOnDataSrcDefineView::UpdateDataSrcDefine(TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine)
{
    // AsGiven keeps the own template from being inserted: the caller's tables are shown as they
    // come.
    Init(FLocalTemplate, AJoinOnDataSrcDefine, TOrviLocalTemplateJoin::AsGiven);
}

void TJoinOnDataSrcDefineView::ResetJoinOnDataSrcDefine(const TOrviJoinOnDataSrcDefine &ANewJoinOnDataSrc)
{
    // Dropped before Clear(), which removes the table join it points to.
    FSelectedTableJoin = nullptr;
    FOperateDataSrc->Clear();
    // Adds clones, so the source keeps its own table joins. The source must be a different object
    // from the edited definition, which has just been emptied.
    for (const TOrviTableJoin *tableJoin : ANewJoinOnDataSrc)
        FOperateDataSrc->Add(tableJoin->Clone());
    RebuildGrid();
    SelectDefaultColumn();
    SetChanged();
}

bool TJoinOnDataSrcDefineView::TableJoinAreAllLoaded() const
{
    return FOperateDataSrc && FOperateDataSrc->IsLoaded(false);
}

void TJoinOnDataSrcDefineView::SetJoinTypeRestriction(TOrviJoinTypeSet AValue)
{
    // The full join is added whatever the caller passes, so JoinTypeItems never offers it.
    FJoinTypeRestriction = AValue + TOrviJoinTypeSet{ljtFull};
}

// The grid is built anew (layout in the header), each table's path
// becoming its class's display path.
void TJoinOnDataSrcDefineView::RebuildGrid()
{
    TVornDataGrid &grid = *gridDataSrc;
    const TOrviGridUpdateBracket bracket(grid);
    const int count = FOperateDataSrc ? FOperateDataSrc->Count() : 0;
    // Cutting back to the two leading columns first drops the old table columns with their merged
    // cells and pointers.
    grid.SetColCount(2);
    // Three tables need 7 columns: tables at 2, 4 and 6, joins at 3 and 5. One table needs 3, and
    // with none just the two leading columns stay.
    grid.SetColCount(count == 0 ? 2 : 2 * count + 1);
    for (int i = 0; i < count; ++i) {
        BuildTableColumn(i);
        // The first table has nothing on its left to join to.
        if (i > 0)
            BuildJoinColumn(i);
    }
    // Comes last, as it goes through the finished table columns and marks the one that holds the
    // selected table.
    UpdatePictures();
}

void TJoinOnDataSrcDefineView::BuildTableColumn(int AIndex)
{
    TVornDataGrid &grid = *gridDataSrc;
    TOrviTableJoin &tableJoin = *FOperateDataSrc->Items(AIndex);
    if (tableJoin.BizClass && tableJoin.TablePath != GetBizClassPath(tableJoin.BizClass))
        tableJoin.TablePath = GetBizClassPath(tableJoin.BizClass);
    // Table 0 sits in column 2, table 1 in column 4. SelectTableJoinCol is called with the same
    // formula elsewhere, so a change of layout must be made in both places.
    const int col = 2 + 2 * AIndex;
    grid.Columns(col).Data = &tableJoin;
    grid.SetColWidths(col, imgUnselectTableJoinCell.width() + 1);
    // The table box covers rows 2 to 4; text, style and picture belong to its top cell at
    // TableRow, the one the other methods address.
    grid.Merge(QRect(QPoint(col, TableRow), QPoint(col, LastRow)));
    grid.SetCellTypes(col, TableRow, cellDropDownList);
    TGxCell &cell = grid.GetCells(col, TableRow);
    TGxGridStyle &style = cell.GetStyle();
    style.SetLocked(false);
    style.SetWrapText(true);
    style.SetHorzAlign(haCenter);
    style.SetVertAlign(vaCenter);
    style.SetImageAlign(iaStretch);
    // A table that could not be loaded stays in the grid in another colour, and Save later refuses
    // it.
    style.SetFontColor(tableJoin.IsLoad() ? LoadedColor : NotLoadedColor);
    cell.SetAsString(tableJoin.TablePath);
}

void TJoinOnDataSrcDefineView::BuildJoinColumn(int AIndex)
{
    TVornDataGrid &grid = *gridDataSrc;
    TOrviTableJoin &tableJoin = *FOperateDataSrc->Items(AIndex);
    // One column left of its own table: join 1 is in column 3, between the tables in columns 2 and
    // 4.
    const int col = 2 * AIndex + 1;
    // The same pointer as in the table column to the right, so ColTableJoin gives one answer for
    // both.
    grid.Columns(col).Data = &tableJoin;
    grid.SetColWidths(col, JoinColWidth);
    grid.SetCellTypes(col, JoinRow, cellDropDownList);
    TGxCell &cell = grid.GetCells(col, JoinRow);
    cell.GetStyle().SetLocked(false);
    cell.GetStyle().SetHorzAlign(haCenter);
    cell.GetStyle().SetVertAlign(vaCenter);
    cell.GetStyle().SetFontColor(JoinColor);
    cell.SetAsString(JoinTypeCaption(tableJoin.JoinType));
}

void TJoinOnDataSrcDefineView::UpdatePictures()
{
    for (int col = 2; col < gridDataSrc->ColCount(); col += 2) {
        // Goes by pointer, not by position, so the mark follows a table that has moved to another
        // column.
        const bool selected = ColTableJoin(col) == FSelectedTableJoin;
        TGxCell &cell = gridDataSrc->GetCells(col, TableRow);
        cell.SetImageIndex(selected ? FTableJoinSelectImageIndex : FTableJoinUnSelectImageIndex);
        cell.GetStyle().SetFontStyle(selected ? TFontStyles{fsBold} : TFontStyles{});
    }
}

void TJoinOnDataSrcDefineView::SelectTableJoinCol(int ACol)
{
    gridDataSrc->ChangeCurrent(QPoint(ACol, TableRow), true, true);
    // Called directly as well, so that the lower grid is refreshed even if the cell was current
    // already and the grid reports no change.
    SelectTableJoin(ACol);
}

// The lower grid shows the selected table's conditions; the first table
// has none.
void TJoinOnDataSrcDefineView::SelectTableJoin(int ACol)
{
    // The two leading columns hold no table; reaching them leaves the selection as it is.
    if (ACol < 2 || ACol >= gridDataSrc->ColCount())
        return;
    FSelectedTableJoin = ColTableJoin(ACol);
    // True from the second table on. The buttons are switched with it, so conditions cannot be
    // added to the first table.
    const bool hasOnList = FSelectedTableJoin && FOperateDataSrc->IndexOf(FSelectedTableJoin) > 0;
    for (QWidget *control : std::initializer_list<QWidget *>{gridJoinOn, btnAddOnList, btnDeleteOnList,
                                                             btnMoveUpOnList, btnMoveDownOnList})
        control->setEnabled(hasOnList);
    // A null list empties the lower grid; UpdateGrid must follow, since it is what redraws the
    // rows from the newly set list.
    FOnListCtrlor->InitObjManager(hasOnList ? &FSelectedTableJoin->OnList() : nullptr);
    FOnListCtrlor->UpdateGrid();
    UpdatePictures();
}

// With no table left, the lower grid has to be emptied explicitly, as there is no column to
// select.
void TJoinOnDataSrcDefineView::SelectDefaultColumn()
{
    if (FOperateDataSrc->Count() == 0) {
        FSelectedTableJoin = nullptr;
        FOnListCtrlor->InitObjManager(nullptr);
        FOnListCtrlor->UpdateGrid();
        return;
    }
    // With two or more tables the second one, in column 4, is chosen because it is the first that
    // can have conditions. A single table is in column 2.
    SelectTableJoinCol(FOperateDataSrc->Count() < 2 ? 2 : 4);
}

bool TJoinOnDataSrcDefineView::IsTableCol(int ACol) const
{
    // Even columns from 2 hold tables and odd ones from 3 hold joins; the upper bound protects the
    // calls that read Columns().
    return ACol >= 2 && ACol < gridDataSrc->ColCount() && ACol % 2 == 0;
}

bool TJoinOnDataSrcDefineView::IsJoinCol(int ACol) const
{
    return ACol >= 3 && ACol < gridDataSrc->ColCount() && ACol % 2 == 1;
}

TOrviTableJoin *TJoinOnDataSrcDefineView::ColTableJoin(int ACol) const
{
    // Covers columns outside the grid too, for example a mouse position beside the last table, so
    // callers need to test the result for null only.
    if (!IsTableCol(ACol) && !IsJoinCol(ACol))
        return nullptr;
    return static_cast<TOrviTableJoin *>(gridDataSrc->Columns(ACol).Data);
}

int TJoinOnDataSrcDefineView::GetTableJoinCol(const TOrviTableJoin *ATableJoin) const
{
    // A null pointer is a programming error and raises, as does a table join that is not in the
    // grid. After the definition has changed, RebuildGrid must therefore run before this lookup.
    if (!ATableJoin)
        throw EOrviDevMethodParamIsNullException(metaObject()->className(), QStringLiteral("GetTableJoinCol"),
                                                 QStringLiteral("TableJoin"));
    for (int col = 2; col < gridDataSrc->ColCount(); col += 2)
        if (ColTableJoin(col) == ATableJoin)
            return col;
    RaiseOrviErrorFmt(QStringLiteral("GetTableJoinCol方法中, 没有找到绑定数据[%1]的列, 联系开发人员检查!"),
                      ATableJoin->TablePath);
}

// The display paths of the table's template and, depth first, of its detail tables.
QStringList TJoinOnDataSrcDefineView::TableItems(const TOrviTableJoin &ATableJoin) const
{
    QStringList items;
    // A std::function rather than auto, because the lambda calls itself by name. A template A with
    // a detail B that has a detail C of its own gives A, B, C.
    const std::function<void(const IOrviBizClass &)> add = [&](const IOrviBizClass &ABizClass) {
        items << GetBizClassPath(&ABizClass);
        for (int i = 0; i < ABizClass.GetObjPropDefineCount(); ++i)
            if (const TOrviObjectField *table = ABizClass.GetObjPropDefine(i); table && table->BizClass())
                add(*table->BizClass());
    };
    // Without a template the list is empty, and OnCellCanEdit then keeps the cell closed.
    if (ATableJoin.BizTempalte)
        add(*ATableJoin.BizTempalte);
    return items;
}

QStringList TJoinOnDataSrcDefineView::JoinTypeItems() const
{
    QStringList items;
    for (const TOrviJoinTypeRec &rec : OrviJoinTypeRecs)
        if (!FJoinTypeRestriction.Contains(rec.JoinType))
            items << QString::fromUtf16(rec.Caption);
    return items;
}

bool TJoinOnDataSrcDefineView::ChooseTable(QToolButton &AButton, IOrviBizTemplate *&ATemplate,
                                           IOrviBizClass *&ABizClass, QString &APath)
{
    // An error while choosing is shown here and then treated like a cancel, so callers have one
    // outcome to handle.
    try {
        if (!FBizClassLoader->Select(&AButton, ATemplate, ABizClass, APath, {}))
            return false;
    } catch (const std::exception &E) {
        ShowException(E);
        return false;
    }
    for (TOrviTableJoin *tableJoin : *FOperateDataSrc)
        if (tableJoin->BizTempalte && tableJoin->BizTempalte->IsSame(ATemplate)) {
            // A template already present is not added a second time, even if another of its tables
            // was picked; its existing column is selected instead.
            ShowHintMsg(QStringLiteral("[%1]已经在数据源中!").arg(ATemplate->GetName()), QStringLiteral("提示"));
            SelectTableJoinCol(GetTableJoinCol(tableJoin));
            return false;
        }
    return true;
}

// AInsertAt answers where the chosen table goes, asked once it was chosen.
void TJoinOnDataSrcDefineView::AddChosenTable(QToolButton &AButton, const std::function<int()> &AInsertAt)
{
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    QString path;
    if (!ChooseTable(AButton, bizTemplate, bizClass, path))
        return;
    const int index = AInsertAt();
    TOrviTableJoin *tableJoin = FOperateDataSrc->InsertTableJoin(index, bizTemplate, bizClass, path);
    // The listener is told when the definition already holds the new table but before the grid
    // shows it.
    if (OnDataSrcChanged)
        OnDataSrcChanged(bizTemplate, bizClass, dsoAdd);
    RebuildGrid();
    // The column can be looked up only now that the rebuilt grid holds the new table join.
    SelectTableJoinCol(GetTableJoinCol(tableJoin));
    SetChanged();
}

void TJoinOnDataSrcDefineView::AddDataSrc()
{
    // The index equal to the count puts the table at the end.
    AddChosenTable(*btnAddDataSrc, [this] { return FOperateDataSrc->Count(); });
}

// Before the selected table, after it when it is the own template's.
void TJoinOnDataSrcDefineView::InsertDataSrc()
{
    AddChosenTable(*btnInsertDataSrc, [this] {
        const int selected = FSelectedTableJoin ? FOperateDataSrc->IndexOf(FSelectedTableJoin) : -1;
        if (selected < 0)
            return FOperateDataSrc->Count();
        // With the own template selected at 0 the new table goes to 1, which keeps the own one in
        // front; with another table selected at 2 it goes to 2 and pushes that one right. Without
        // a selection it is appended.
        return IsLocalTemplate(FSelectedTableJoin->BizTempalte) ? selected + 1 : selected;
    });
}

void TJoinOnDataSrcDefineView::DeleteDataSrc()
{
    if (FOperateDataSrc->Count() == 0)
        return;
    if (!FSelectedTableJoin) {
        ShowHintMsg(QStringLiteral("没有选中项可以删除"), QStringLiteral("提示"));
        return;
    }
    const QString text = gridDataSrc->GetCells(GetTableJoinCol(FSelectedTableJoin), TableRow).GetAsString();
    const auto ownTemplate = [this](const TOrviTableJoin *ATableJoin) { return IsLocalTemplate(ATableJoin->BizTempalte); };
    // The own template may occur more than once; a surplus one can be deleted, but the last one
    // has to stay.
    if (ownTemplate(FSelectedTableJoin) && std::count_if(FOperateDataSrc->begin(), FOperateDataSrc->end(), ownTemplate) <= 1) {
        ShowWarningMsg(QStringLiteral("[%1]是只读的默认数据源，不能被删除。").arg(text), QStringLiteral("警告"));
        return;
    }
    if (!QueryYesNoMsg(QStringLiteral("删除[%1]会影响左右相邻的数据源的关联设置，确定删除吗?").arg(text),
                       QStringLiteral("询问")))
        return;
    TOrviTableJoin &deleted = *FSelectedTableJoin;
    const int position = FOperateDataSrc->IndexOf(&deleted);
    // Only tables to the right can name the deleted one as their left side, so the ones before it
    // need no pass. The deleted table's own conditions go with it.
    for (int i = position + 1; i < FOperateDataSrc->Count(); ++i)
        RemoveJoinOns(*FOperateDataSrc->Items(i),
                      [&](const TOrviJoinOn &AJoinOn) { return BelongsTo(AJoinOn.LeftTable(), deleted); });
    // Sent while the table join still exists, since its template and class are read from it;
    // Delete follows.
    if (OnDataSrcChanged)
        OnDataSrcChanged(deleted.BizTempalte, deleted.BizClass, dsoDele);
    // Cleared before the object goes, because RebuildGrid ends with UpdatePictures, which compares
    // against this pointer.
    FSelectedTableJoin = nullptr;
    FOperateDataSrc->Delete(position);
    RebuildGrid();
    if (FOperateDataSrc->Count() > 0)
        SelectTableJoinCol(2 + 2 * std::min(position, FOperateDataSrc->Count() - 1));
    else
        SelectDefaultColumn();
    SetChanged();
}

void TJoinOnDataSrcDefineView::RemoveJoinOns(TOrviTableJoin &ATableJoin,
                                             const std::function<bool(const TOrviJoinOn &)> &AWhere)
{
    TOrviJoinOnList &onList = ATableJoin.OnList();
    // Runs backwards so that a deletion does not shift the conditions still to be visited. The
    // predicate is asked once per condition, which MoveTableJoin relies on: its predicate also
    // adds a turned copy elsewhere.
    for (int i = onList.Count() - 1; i >= 0; --i)
        if (AWhere(*onList.Items(i)))
            onList.Delete(i);
}

// A side belongs to a table join of its template; unloaded, by its path's template part.
bool TJoinOnDataSrcDefineView::BelongsTo(const TJoinOnFieldAssociated &ASide, const TOrviTableJoin &ATableJoin) const
{
    // Templates are compared rather than tables, so a condition on a detail table belongs as well.
    // By path, "T.D1" and "T.D2" both belong to a table join with path "T", because only the part
    // before the first dot counts.
    if (ATableJoin.BizTempalte && ASide.Template)
        return ASide.IsSame(ATableJoin.BizTempalte);
    return ASide.TablePath.section(u'.', 0, 0) == ATableJoin.TablePath.section(u'.', 0, 0);
}

void TJoinOnDataSrcDefineView::DataSrcCellChanged(int ACol, int ARow)
{
    // Texts written while the view fills its grids are no edits, and columns without a table join
    // have nothing to change.
    if (IsUpdating() || !ColTableJoin(ACol))
        return;
    if (IsJoinCol(ACol) && ARow == JoinRow) {
        // Raises for a text that is no known join type, before anything has been assigned.
        ColTableJoin(ACol)->JoinType = JoinTypeOfCaption(gridDataSrc->GetCells(ACol, ARow).GetAsString());
        SetChanged();
    } else if (IsTableCol(ACol) && ARow == TableRow) {
        SwitchTableClass(ACol);
        SetChanged();
    }
}

// The table join takes another table of its template. Back on the master
// table, the conditions that used a detail table of it are removed.
void TJoinOnDataSrcDefineView::SwitchTableClass(int ACol)
{
    TOrviTableJoin &tableJoin = *ColTableJoin(ACol);
    const QString path = gridDataSrc->GetCells(ACol, TableRow).GetAsString();
    IOrviBizClass *oldClass = tableJoin.BizClass;
    IOrviBizClass *newClass = nullptr;
    // Walks the template in the same order as TableItems, so it can find each path offered there;
    // the first match ends the search.
    const std::function<void(IOrviBizClass &)> find = [&](IOrviBizClass &ABizClass) {
        if (!newClass && GetBizClassPath(&ABizClass) == path)
            newClass = &ABizClass;
        for (int i = 0; !newClass && i < ABizClass.GetObjPropDefineCount(); ++i)
            if (const TOrviObjectField *table = ABizClass.GetObjPropDefine(i); table && table->BizClass())
                find(*table->BizClass());
    };
    if (tableJoin.BizTempalte)
        find(*tableJoin.BizTempalte);
    tableJoin.TablePath = path;
    tableJoin.BizClass = newClass;
    // A path that leads to no class counts as a change too, and the listener then receives a null
    // class.
    const bool changed = !newClass || !newClass->IsSame(oldClass);
    if (changed && OnDataSrcChanged)
        OnDataSrcChanged(tableJoin.BizTempalte, newClass, dsoChanged);
    IOrviBizTemplate *bizTemplate = tableJoin.BizTempalte;
    // newClass is searched inside the template only, so once it is not null bizTemplate cannot be
    // null either. Switching to a detail table stops here and keeps the conditions.
    if (!changed || !newClass || !bizTemplate->IsSame(newClass))
        return;
    const auto onDetail = [bizTemplate](const TJoinOnFieldAssociated &ASide) {
        return ASide.BizClass() && !bizTemplate->IsSame(ASide.BizClass());
    };
    // The table's own conditions name it on the right side, while those of the tables after it
    // name it on the left, hence the two passes.
    RemoveJoinOns(tableJoin, [&](const TOrviJoinOn &AJoinOn) { return onDetail(AJoinOn.RightTable()); });
    for (int i = FOperateDataSrc->IndexOf(&tableJoin) + 1; i < FOperateDataSrc->Count(); ++i)
        RemoveJoinOns(*FOperateDataSrc->Items(i), [&](const TOrviJoinOn &AJoinOn) {
            return AJoinOn.LeftTable().IsSame(bizTemplate) && onDetail(AJoinOn.LeftTable());
        });
    // Loads the lower grid again, which may still show conditions just removed.
    SelectTableJoinCol(ACol);
}

void TJoinOnDataSrcDefineView::DataSrcMouseDown(Qt::MouseButton AButton, int X, int Y)
{
    // Each press starts from a clean state, so a press that begins no drag cannot leave an earlier
    // table behind for TableJoinDragDrop.
    FMovingCell = nullptr;
    FMoveingTableJoin = nullptr;
    const int col = gridDataSrc->PtToCoord(QPoint(X, Y)).x();
    if (AButton != Qt::LeftButton || !IsTableCol(col) || FOperateDataSrc->Count() < 2)
        return;
    // The cell is kept for its text, which the question before the move shows; the table join is
    // what gets moved.
    FMovingCell = &gridDataSrc->GetCells(col, TableRow);
    FMoveingTableJoin = ColTableJoin(col);
    // Nothing is dragged until the pointer has moved past the threshold, so a plain click still
    // just selects. The callback forgets the table when the session ends.
    plat::TDragSession::Begin(
        std::make_unique<TTableJoinDragObject>(), gridDataSrc->viewport()->mapToGlobal(QPoint(X, Y)), false,
        [this](plat::IDragTarget *, const QPoint &) {
            FMovingCell = nullptr;
            FMoveingTableJoin = nullptr;
        },
        TableDragThreshold);
}

// The own template's table join at position 0 stays where it is.
bool TJoinOnDataSrcDefineView::IsFixedLocalTableJoin(const TOrviTableJoin *ATableJoin) const
{
    // Applies to position 0 only: a further table of the own template can be moved like the
    // others.
    return FLocalTemplate && ATableJoin && FOperateDataSrc->IndexOf(ATableJoin) == 0 &&
           IsLocalTemplate(ATableJoin->BizTempalte);
}

bool TJoinOnDataSrcDefineView::TableJoinDragOver(const QPoint &ACoord, plat::TDragState AState) const
{
    if (AState == plat::TDragState::Leave || !FMoveingTableJoin || !IsTableCol(ACoord.x()))
        return false;
    // Neither the dragged table nor the one under the pointer may be the fixed one, because a drop
    // on position 0 would push it away. Dropping a table on itself is accepted here and ignored by
    // TableJoinDragDrop.
    return !IsFixedLocalTableJoin(FMoveingTableJoin) && !IsFixedLocalTableJoin(ColTableJoin(ACoord.x()));
}

void TJoinOnDataSrcDefineView::TableJoinDragDrop(const QPoint &ACoord)
{
    TOrviTableJoin *target = ColTableJoin(ACoord.x());
    // The question stands last in the condition, so the user is asked only when the drop would
    // really move something.
    if (!FMoveingTableJoin || !target || target == FMoveingTableJoin ||
        !QueryYesNoMsg(QStringLiteral("移动[%1]会清除现在所在位置和移动后的位置左右相邻的数据源中含有当前数据源的关联设置项，确定移动吗?")
                           .arg(FMovingCell->GetAsString()),
                       QStringLiteral("询问")))
        return;
    // Held by reference so that the messages below do not depend on the member, which the end of
    // the drag session clears.
    TOrviTableJoin &dragged = *FMoveingTableJoin;
    MoveTableJoin(FOperateDataSrc->IndexOf(&dragged), FOperateDataSrc->IndexOf(target));
    // Both tables are reported, the dragged one and the one dropped on, and after the move, so the
    // listener sees the new order.
    if (OnDataSrcChanged) {
        OnDataSrcChanged(dragged.BizTempalte, dragged.BizClass, dsoMove);
        OnDataSrcChanged(target->BizTempalte, target->BizClass, dsoMove);
    }
}

// Conditions that would join a table to one on its right go: between
// neighbours they turn round and go to the table now on the left.
void TJoinOnDataSrcDefineView::MoveTableJoin(int AFrom, int ATo)
{
    SetChanged();
    TOrviTableJoin &dragged = *FOperateDataSrc->Items(AFrom);
    // Neighbours swap places. For tables A, B where B holds "A.x = B.y", the order becomes B, A
    // and A holds "B.y = A.x".
    if (std::abs(AFrom - ATo) == 1) {
        TOrviTableJoin &left = *FOperateDataSrc->Items(std::min(AFrom, ATo));
        TOrviTableJoin &right = *FOperateDataSrc->Items(std::max(AFrom, ATo));
        RemoveJoinOns(right, [&](const TOrviJoinOn &AJoinOn) {
            if (!BelongsTo(AJoinOn.LeftTable(), left))
                return false;
            std::unique_ptr<TOrviJoinOn> turned = AJoinOn.Clone();
            turned->ExchangedTable();
            // Goes to the other table's list, so the loop over the right table's list is not
            // disturbed; returning true then removes the original there.
            left.OnList().Add(std::move(turned));
            return true;
        });
    } else if (ATo > AFrom + 1) {
        // Moving right from 1 to 3 passes tables 2 and 3, which will then stand left of the
        // dragged table and so may not refer to it any longer.
        for (int i = AFrom + 1; i <= ATo; ++i)
            RemoveJoinOns(*FOperateDataSrc->Items(i),
                          [&](const TOrviJoinOn &AJoinOn) { return BelongsTo(AJoinOn.LeftTable(), dragged); });
    } else {
        // Moving left from 3 to 1 puts tables 1 and 2 behind the dragged one, so its own
        // conditions on them go. Once its list is empty there is nothing left to look for.
        for (int i = ATo; i < AFrom && dragged.OnList().Count() > 0; ++i)
            RemoveJoinOns(dragged, [&](const TOrviJoinOn &AJoinOn) {
                return BelongsTo(AJoinOn.LeftTable(), *FOperateDataSrc->Items(i));
            });
    }
    // Must come after the removals, which count positions in the old order.
    FOperateDataSrc->Move(AFrom, ATo);
    RebuildGrid();
    SelectTableJoinCol(2 + 2 * ATo);
}

void TJoinOnDataSrcDefineView::AddOnList()
{
    // Repeats the rule behind the disabled buttons: the first table takes no conditions.
    if (!FSelectedTableJoin || FOperateDataSrc->IndexOf(FSelectedTableJoin) < 1)
        return;
    auto joinOn = std::make_unique<TOrviJoinOn>();
    // The right side of a condition must be the table that owns it, so it is filled in at once;
    // the left side stays for the user to choose.
    TJoinOnFieldAssociated &right = joinOn->RightTable();
    right.TablePath = FSelectedTableJoin->TablePath;
    right.Template = FSelectedTableJoin->BizTempalte;
    right.SetBizClass(FSelectedTableJoin->BizClass);
    FSelectedTableJoin->OnList().Add(std::move(joinOn));
    FOnListCtrlor->UpdateGrid();
    if (!IsUpdating())
        SetChanged();
}

void TJoinOnDataSrcDefineView::FillJoinOnRow(int ARow, TOrviJoinOn &AJoinOn)
{
    // Done before the cells are written, since CellSide and the button handler find a row's
    // condition through this binding.
    FOnListCtrlor->BindObjItem(ARow, &AJoinOn);
    TVornDataGrid &grid = *gridJoinOn;
    grid.GetCells(LeftTableCol, ARow).SetAsString(SideCellText(AJoinOn.LeftTable()));
    grid.GetCells(LeftFieldCol, ARow).SetAsString(AJoinOn.LeftTable().FieldCaption);
    grid.GetCells(RelationCol, ARow).SetAsString(QStringLiteral("="));
    grid.GetCells(RightTableCol, ARow).SetAsString(SideCellText(AJoinOn.RightTable()));
    grid.GetCells(RightFieldCol, ARow).SetAsString(AJoinOn.RightTable().FieldCaption);
}

// The side's path with the own template written "本模板"; the side keeps
// the rewritten path.
QString TJoinOnDataSrcDefineView::SideCellText(TJoinOnFieldAssociated &ASide)
{
    const QString path = GetDisplayTablePath(ASide.TablePath);
    // Merely showing a condition can mark the definition as changed, but once the path is
    // rewritten the next call finds both equal and does nothing.
    if (path != ASide.TablePath) {
        ASide.TablePath = path;
        SetChanged();
    }
    return path;
}

void TJoinOnDataSrcDefineView::JoinOnTableButtonClick(int ACol, int ARow)
{
    TOrviJoinOn *joinOn = FOnListCtrlor->FindBindData(ARow);
    if ((ACol != LeftTableCol && ACol != RightTableCol) || !FSelectedTableJoin || !joinOn)
        return;
    const bool isLeft = ACol == LeftTableCol;
    const int selected = FOperateDataSrc->IndexOf(FSelectedTableJoin);
    TBizClassList tables;
    // With table 2 selected, the left side is offered tables 0 and 1 and the right side table 2
    // alone, matching what ValidateTableJoin demands. Tables that are not loaded are left out.
    for (int i = isLeft ? 0 : selected; i < (isLeft ? selected : selected + 1); ++i)
        if (const TOrviTableJoin *tableJoin = FOperateDataSrc->Items(i); tableJoin->IsLoad())
            tables.emplace_back(tableJoin->BizTempalte, tableJoin->BizClass);
    TJoinOnFieldAssociated &side = isLeft ? joinOn->LeftTable() : joinOn->RightTable();
    // No table picked: the cell and the side's field choice stay as they were.
    if (!PickSideTable(FLocalTemplate, tables, gridJoinOn->GetCells(ACol, ARow), side))
        return;
    const QString &path = side.TablePath;
    gridJoinOn->GetCells(ACol, ARow).SetAsString(isLeft ? path : GetDisplayTablePath(path));
    // The field column stands right after its table column. Its selection is cleared because a
    // field of the former table need not exist in the new one.
    gridJoinOn->GetComboBoxCells(ACol + 1, ARow).SetItemIndex(-1);
    SetChanged();
}

void TJoinOnDataSrcDefineView::JoinOnFieldChanged(int ACol, int ARow)
{
    if (ACol != LeftFieldCol && ACol != RightFieldCol)
        return;
    TJoinOnFieldAssociated *side = CellSide(ACol, ARow);
    if (!side)
        return;
    const QString caption = gridJoinOn->GetCells(ACol, ARow).GetAsString();
    // A caption that matches no field gives null, and name, caption and field are then cleared
    // together. The side never keeps half of an old choice, and Save reports it through
    // seFieldText.
    TOrviField *field = side->BizClass() ? side->BizClass()->FindBasePropDefineByCaption(caption) : nullptr;
    side->FieldName = field ? field->Name() : QString();
    side->FieldCaption = field ? field->Caption() : QString();
    side->SetField(field);
    if (!IsUpdating())
        SetChanged();
}

TJoinOnFieldAssociated *TJoinOnDataSrcDefineView::CellSide(int ACol, int ARow) const
{
    TOrviJoinOn *joinOn = FOnListCtrlor->FindBindData(ARow);
    // The relation column belongs to neither side, and a row without a bound condition has no
    // sides at all.
    if (!joinOn || ACol < LeftTableCol || ACol > RightFieldCol || ACol == RelationCol)
        return nullptr;
    return ACol < RelationCol ? &joinOn->LeftTable() : &joinOn->RightTable();
}

// Writes nothing anywhere, as the edits are already in the definition: it checks them and clears
// the changed flag. On the first fault it warns, goes to the place and returns false with the flag
// left standing.
bool TJoinOnDataSrcDefineView::Save()
{
    // All tables are tested before the conditions, whose checks and messages make use of the
    // loaded classes.
    for (int i = 0; i < FOperateDataSrc->Count(); ++i) {
        const TOrviTableJoin *tableJoin = FOperateDataSrc->Items(i);
        if (tableJoin->IsLoad())
            continue;
        ShowWarningMsg(QStringLiteral("与表[%1]关联的数据项中，业务模板和业务数据不存在。").arg(tableJoin->TablePath),
                       QStringLiteral("警告"));
        SelectTableJoinCol(GetTableJoinCol(tableJoin));
        return false;
    }
    // Starts at 1 because the first table has no conditions to check.
    for (int i = 1; i < FOperateDataSrc->Count(); ++i)
        if (!ValidateTableJoin(i))
            return false;
    SetIsChanged(false);
    return true;
}

// Each condition of table join i needs both sides complete, its left side
// in a table before i and its right side in table i itself.
bool TJoinOnDataSrcDefineView::ValidateTableJoin(int AIndex)
{
    const TOrviTableJoin &tableJoin = *FOperateDataSrc->Items(AIndex);
    for (const TOrviJoinOn *joinOn : tableJoin.OnList()) {
        // The shift binds tighter than the bit-or, so the right side's flags alone are moved to
        // bits 5 to 9.
        const unsigned errors = SideErrors(joinOn->LeftTable()) | SideErrors(joinOn->RightTable()) << RightShift;
        // For table 2 the left table has to be found at 0 or 1; a negative result means it is not
        // in the data source. The right table has to be found at 2 itself.
        const int left = FOperateDataSrc->Find(joinOn->LeftTable().TablePath, 0, true);
        const int right = FOperateDataSrc->Find(joinOn->RightTable().TablePath, AIndex, true);
        QString warning;
        // Incomplete sides are reported before wrong positions, since a position means little
        // while the path may be missing.
        if (errors)
            warning = QStringLiteral("表[%1]右侧尚有表数据未完整关联，或者关联数据丢失，或字段错误。")
                          .arg(GetBizClassPath(tableJoin.BizClass));
        else if (left < 0 || left >= AIndex)
            warning = QStringLiteral("[%1]关联数据指定的左表[%2]不正确。左表必须在当前表的左边。")
                          .arg(tableJoin.TablePath, joinOn->LeftTable().TablePath);
        else if (right != AIndex)
            warning = QStringLiteral("[%1]关联数据指定的右表[%2]不正确。右表数据必须是当前表。")
                          .arg(tableJoin.TablePath, joinOn->RightTable().TablePath);
        if (warning.isEmpty())
            continue;
        ShowWarningMsg(warning, QStringLiteral("警告"));
        // For a wrong position the flags are 0, so the row is selected but the column stays where
        // it was.
        LocateJoinOnError(AIndex, *joinOn, errors);
        return false;
    }
    return true;
}

void TJoinOnDataSrcDefineView::LocateJoinOnError(int AIndex, const TOrviJoinOn &AJoinOn, unsigned AErrorFlags)
{
    // Selecting the table first fills the lower grid with its conditions; otherwise the row search
    // below would look through those of another table.
    SelectTableJoinCol(GetTableJoinCol(FOperateDataSrc->Items(AIndex)));
    // Starts at 1, past the title row. The condition is found by its address, so two conditions
    // with the same content are still told apart.
    for (int row = 1; row < gridJoinOn->RowCount(); ++row)
        if (FOnListCtrlor->FindBindData(row) == &AJoinOn) {
            const int col = ErrorCol(AErrorFlags);
            gridJoinOn->ChangeCurrent(QPoint(col ? col : gridJoinOn->CurCol(), row), true, true);
            return;
        }
}
