/*
 * Shows the answer of a statistics query in a grid, with a parameter bar, a filter row, a footer
 * of aggregates, colour markers, a pivot view and printing. InitBizView loads form, template,
 * style and formula in that order through LoadView, which then calls ShowQueryResult; later
 * queries enter at RefreshByQuery and reuse what was loaded. FQueryInfo gathers parameters,
 * paging, sorts and row filters for the next query. IsTurnOverPage splits the behaviour: a paged
 * template sorts and filters by querying again, any other works on the loaded rows. FTemplate and
 * FQueryStatForm are null until the first load.
 */
#include "QueryStatView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxDataGridColumn.h"
#include "GxFixedCellStyle.h"
#include "GxGridSelection.h"
#include "GxPrintGridRange.h"
#include "VornSheetPageSetup.h"
#include "GxFormulaValue.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GridColVisibleSetView.h"
#include "ErrorView.h"
#include "OrviAggFunc.h"
#include "OrviBizContentProcess.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviCodeBlockContext.h"
#include "OrviConditionRowStyle.h"
#include "OrviCustomMarkerConfig.h"
#include "OrviDataGrid.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFilterItem.h"
#include "OrviFormPermission.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPersister.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviFormListBizTableManager.h"
#include "OrviGridHelper.h"
#include "OrviGridMarkerController.h"
#include "OrviGridRowKeySort.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviMessageLayer.h"
#include "OrviMultiBizObjectPivotTableView.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviSession.h"
#include "OrviPivotTableConfig.h"
#include "OrviPrintParams.h"
#include "OrviQueryInfo.h"
#include "OrviQueryStatFilerRowController.h"
#include "OrviQueryStatForm.h"
#include "OrviQueryStatTemplate.h"
#include "OrviQueryStateParamCtrlsBar.h"
#include "OrviQueryStateViewEventAnalyser.h"
#include "OrviScriptEngine.h"
#include "OrviTableMap.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviUserFormListHabit.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QFont>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace QueryStatViewP {

constexpr int GridBorderColor = 11646394;
constexpr TColor SeparatorRowColor = 0xFFFFFF;

// The palettes of the marker toolbar: a few plain colours and "清空颜色".
const plat::TColor MarkerColors[] = {0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FF0000, 0x00FFFF00, 0x00000000};

QAction *AddColorButton(QToolBar &ABar, const QString &AName, const QString &ACaption, QMenu &APalette)
{
    QAction *button = ABar.addAction(ACaption);
    button->setObjectName(AName);
    button->setMenu(&APalette);
    if (auto *tool = qobject_cast<QToolButton *>(ABar.widgetForAction(button)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

// How many rows ahead of its reading a walk down the rows asks for the
// objects it will read. Once the grid was sorted, or took its blocks back
// from the pools in another order, a row's objects lie anywhere in memory,
// and waiting on each in turn costs more than all the rest of the footer.
constexpr int ReadAhead = 16;

// A vertical table's records are all of its own record kind.
const TOrviVertExBizObject *VertExRecord(const TOrviVertExBizTable &AList, int AIndex)
{
    return static_cast<const TOrviVertExBizObject *>(AList.GetDetailBizObject(AIndex));
}

// Asks for what a record's first row takes to read, for the records ahead of
// AIndex: the record three steps ahead, the row handle of the one two steps
// ahead and the row storage of the one a step ahead, each of which the step
// before brought in.
void PrefetchRecords(const TOrviVertExBizTable &AList, int AIndex)
{
    // For index 100 these ask for record 148, the row handle of record 132 and the row storage of
    // record 116. Near the end of the list the indexes run past the last record, so
    // GetDetailBizObject has to take those too; a prefetch of a null address has no effect.
    __builtin_prefetch(AList.GetDetailBizObject(AIndex + 3 * ReadAhead));
    if (const TOrviVertExBizObject *record = VertExRecord(AList, AIndex + 2 * ReadAhead))
        __builtin_prefetch(record->SrcGridRow());
    const TOrviVertExBizObject *record = VertExRecord(AList, AIndex + ReadAhead);
    if (record && record->SrcGridRow())
        __builtin_prefetch(&record->SrcGridRow()->Owner());
}

// The grid rows of the visible records, in record order.
std::vector<std::int32_t> VisibleRecordRows(const TOrviVertExBizTable &AList, const TGxCustomGrid &AGrid)
{
    std::vector<std::int32_t> rows;
    rows.reserve(std::size_t(AList.GetObjectCount()));
    for (int i = 0; i < AList.GetObjectCount(); ++i) {
        PrefetchRecords(AList, i);
        const TOrviDetailBizObject *record = AList.GetDetailBizObject(i);
        // Rows hidden by a local filter drop out here, which is how the footer follows the filter.
        if (record && AGrid.GetRowVisible(record->SrcPos()))
            rows.push_back(record->SrcPos());
    }
    return rows;
}

// A record's cell of an aggregated column, as the grid cell that the
// record's business cell reads: pictures and files are empty without their
// note.
class TFooterCell : public IOrviAggFuncCell
{
public:
    TFooterCell(const TGxCell &ACell, bool IsEmptyByNote) : FCell(ACell), FEmptyByNote(IsEmptyByNote) {}
    double Value() const override { return double(FCell.GetAsFloat()); }
    bool IsEmpty() const override { return FEmptyByNote ? FCell.Note().isEmpty() : FCell.IsEmpty(); }

private:
    // A reference, so the object must not outlive the grid's cell; AppendCells makes one per
    // AppendValue call.
    const TGxCell &FCell;
    const bool FEmptyByNote;
};

// The cell of a row-less record, and the one a count is handed: an empty 0.
class TNoCell : public IOrviAggFuncCell
{
public:
    double Value() const override { return 0; }
    bool IsEmpty() const override { return true; }
};

bool IsNoteField(TOrviFieldType AType)
{
    return AType == lftImage || AType == lftFile;
}

// ObjectData carries no type; the cast holds because UpdateFooter stores the column there before
// the items are passed on.
const TOrviBizColGridMapItem &ColumnOf(const TOrviAggFuncItem &AItem)
{
    return *static_cast<const TOrviBizColGridMapItem *>(AItem.ObjectData);
}

// The cells of the columns ACols for each of the rows, made when missing as
// the business cell makes them; null for a row-less record. Row by row, so
// that a row's storage is fetched once for all of its columns, in a short
// loop whose reads of far-apart rows overlap.
std::vector<std::vector<const TGxCell *>> ReadCells(TGxCustomGrid &AGrid, const std::vector<std::int32_t> &ACols,
                                                    const std::vector<std::int32_t> &ARows)
{
    // Indexed by column and then by row, although filled row by row: 2 columns and 3 rows give two
    // vectors of three pointers.
    std::vector<std::vector<const TGxCell *>> cells(ACols.size());
    for (std::vector<const TGxCell *> &column : cells)
        column.reserve(ARows.size());
    for (const std::int32_t row : ARows) {
        // The pointers are kept until AppendCells reads them, so a cell made by a later GetCells
        // call must not move the earlier ones.
        for (std::size_t c = 0; c < ACols.size(); ++c)
            cells[c].push_back(row >= 0 ? &AGrid.GetCells(ACols[c], row) : nullptr);
    }
    return cells;
}

// Each of a column's cells to its item, in row order, each asked for well
// before it is read.
void AppendCells(TOrviAggFuncValueItem &AItem, const std::vector<const TGxCell *> &ACells)
{
    const bool emptyByNote = IsNoteField(ColumnOf(AItem).BizField()->FieldType());
    const TNoCell none;
    for (std::size_t i = 0; i < ACells.size(); ++i) {
        // Stops the look-ahead at the end of the vector: of 20 cells, the reads of 0 to 3 ask for
        // 16 to 19.
        if (i + ReadAhead < ACells.size())
            __builtin_prefetch(ACells[i + ReadAhead]);
        if (ACells[i])
            AItem.AppendValue(TFooterCell(*ACells[i], emptyByNote));
        else
            AItem.AppendValue(none);
    }
}

// Every row to every item, in row order: an item that reads no cell (a
// count) fetches none.
void AppendRows(const std::vector<std::unique_ptr<TOrviAggFuncValueItem>> &AItems, TGxCustomGrid &AGrid,
                const std::vector<std::int32_t> &ARows)
{
    // reading and cols run in parallel: entry c of both belongs to the same item, and so does
    // cells[c] below.
    std::vector<TOrviAggFuncValueItem *> reading;
    std::vector<std::int32_t> cols;
    const TNoCell none;
    for (const auto &item : AItems) {
        if (item->ReadsCells()) {
            reading.push_back(item.get());
            cols.push_back(ColumnOf(*item).GetSrcPos());
            continue;
        }
        for (std::size_t i = 0; i < ARows.size(); ++i)
            item->AppendValue(none);
    }
    const std::vector<std::vector<const TGxCell *>> cells = ReadCells(AGrid, cols, ARows);
    for (std::size_t c = 0; c < reading.size(); ++c)
        AppendCells(*reading[c], cells[c]);
}

// Each record's first grid row, in list order.
std::vector<int> RecordRows(const TOrviVertExBizTable &AList)
{
    std::vector<int> rows(std::size_t(AList.GetObjectCount()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TOrviDetailBizObject *record = AList.GetDetailBizObject(int(i));
        // A missing record gets -1, which RecordOrder treats as a row above ATop, so such a record
        // goes to the front with those that did not move.
        rows[i] = record ? record->SrcPos() : -1;
    }
    return rows;
}

// The records' list order after the rows from ATop moved as ARowOrder says
// (element k: the offset of the row that went to ATop + k), as a stable sort
// by their new first rows gives it: the records above ATop first, as they
// were, then those of the moved rows in the rows' new order, then any below.
std::vector<int> RecordOrder(const std::vector<int> &AFirstRows, std::int32_t ATop,
                             const std::vector<std::int32_t> &ARowOrder)
{
    const auto moved = [&](int ARow) { return ARow >= ATop && ARow - ATop < std::int32_t(ARowOrder.size()); };
    // recordAt maps a row's old offset to its record, -1 where no record starts. With first rows
    // {2, 3, 5}, ATop 2 and ARowOrder {3, 1, 0, 2} it is {0, 1, -1, 2}, and the walk below gives
    // {2, 1, 0}.
    std::vector<int> recordAt(ARowOrder.size(), -1), order;
    order.reserve(AFirstRows.size());
    for (std::size_t i = 0; i < AFirstRows.size(); ++i) {
        // No two records may share a first row: the later one would overwrite the earlier and the
        // result would miss an index.
        if (moved(AFirstRows[i]))
            recordAt[std::size_t(AFirstRows[i] - ATop)] = int(i);
        else if (AFirstRows[i] < ATop)
            order.push_back(int(i));
    }
    for (const std::int32_t row : ARowOrder) {
        // Later rows of a record that spans several, and rows without a record, are passed over.
        if (recordAt[std::size_t(row)] >= 0)
            order.push_back(recordAt[std::size_t(row)]);
    }
    for (std::size_t i = 0; i < AFirstRows.size(); ++i) {
        if (!moved(AFirstRows[i]) && AFirstRows[i] >= ATop)
            order.push_back(int(i));
    }
    return order;
}

} // namespace QueryStatViewP

TQueryStatView::TQueryStatView(QWidget *AOwner)
    : TOrviDataGridListView(AOwner), printer1(std::make_unique<TVornGridPrinter>()),
      FQueryInfo(std::make_unique<TOrviStatQueryInfo>()),
      FCustomBtnUpdateHelper(std::make_unique<TOrviBizFormToolDycBtnUpdateHelper>()),
      FPageInfoToolBarControl(std::make_unique<TOrviPageInfoTBXToolBarControl>())
{
    // CreateActions dereferences the grid and the helper calls below need the toolbar, so the
    // widgets are made first.
    CreateLayout();
    CreateActions();
    // The analyser takes the function toolbar, which must exist first.
    FClientEventAnalyser = std::make_unique<TOrviQueryStateViewEventAnalyser>(*this);
    FCustomBtnUpdateHelper->InitToolBar(toolBarFunc);
    FCustomBtnUpdateHelper->InitBizView(this);
    toolbarPage.Bind(*FPageInfoToolBarControl);
    FPageInfoToolBarControl->Init(&GetUpdateCtrl(), this,
                                  [this](TOrviPageInfo &) { ShowingException([this] { RefreshByQuery(); }); });
    printer1->DocumentName = QString();
}

TQueryStatView::~TQueryStatView()
{
    // These helpers refer to the toolbar and the grid, child widgets that Qt deletes in the base
    // destructor, so they are let go while the widgets still exist. An exception must not leave a
    // destructor, which would end the program.
    try {
        FParamCtrlsBar.reset();
        FGridMarkerController.reset();
        FFilerRowController.reset();
    } catch (const std::exception &E) {
        ShowWarningMsg(QString::fromUtf8(E.what()));
    }
}

void TQueryStatView::CreateLayout()
{
    // The parent owns the bar. It starts hidden and is shown by the update methods once its
    // content is known.
    const auto hiddenBar = [this](const QString &AName) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(AName);
        bar->hide();
        return bar;
    };
    toolBarFunc = hiddenBar(QStringLiteral("toolBarFunc"));
    toolBarParamQuery = hiddenBar(QStringLiteral("toolBarParamQuery"));
    auto *title = new QLabel(QStringLiteral("参数:"), toolBarParamQuery);
    // CanRemoveItem of the parameter bar looks for this very name; under another one the title
    // would no longer be kept when the bar is cleared.
    title->setObjectName(QStringLiteral("lblQueryTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    toolBarParamQuery->addWidget(title);
    gridQueryStat = new TOrviDataGrid(this);
    gridQueryStat->setObjectName(QStringLiteral("gridQueryStat"));
    gridQueryStat->SetVisualStyle(vsExcel2010);
    gridQueryStat->SetZebraRowColor(true);
    gridQueryStat->SetShowDefaultPopupMenu(false);
    gridQueryStat->SetDefaultRowHeight(22);
    gridQueryStat->SetBorderColor(QueryStatViewP::GridBorderColor);
    // Row 1 is taken as the filter row here and in Print and ActSelAll, so the cursor starts in
    // the first data row.
    gridQueryStat->SetCurCol(1);
    gridQueryStat->SetCurRow(2);
    TGridBaseImp::SetGridPasteValueMode(*gridQueryStat);
    BindGridEvents();
    toolbarPage = TOrviPageToolBar::Create(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBarFunc);
    layout->addWidget(toolBarParamQuery);
    layout->addWidget(gridQueryStat, 1);
    layout->addWidget(toolbarPage.ToolBar);
    CreateMarkerToolBar();
}

void TQueryStatView::CreateMarkerToolBar()
{
    using namespace QueryStatViewP;
    // A child of the grid outside any layout: it floats over the cells and UpdateMarkerToolBar
    // places it.
    toolBarMarker = new QToolBar(QStringLiteral("样式1"), gridQueryStat);
    toolBarMarker->setObjectName(QStringLiteral("toolBarMarker"));
    // The first round builds the font palette, the second the background one; isFont is captured
    // by value because a click comes long after the loop has ended.
    for (const bool isFont : {true, false}) {
        auto *palette = new QMenu(toolBarMarker);
        palette->setObjectName(isFont ? QStringLiteral("ColorPaletteFont") : QStringLiteral("ColorPaletteBgColor"));
        for (const plat::TColor color : MarkerColors)
            palette->addAction(QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')),
                               [this, isFont, color] { ShowingException([&] { SetCurCellMarkerColor(isFont, color); }); });
        // Clearing goes through the same setter with the no-colour value and affects one of the
        // two colours; btnClear below drops the cell's marker as a whole.
        palette->addAction(QStringLiteral("清空颜色"), [this, isFont] {
            ShowingException([&] { SetCurCellMarkerColor(isFont, OrviNoMarkerColor); });
        });
        AddColorButton(*toolBarMarker, isFont ? QStringLiteral("btnCellFontColor") : QStringLiteral("btnCellBgColor"),
                       isFont ? QStringLiteral("字体颜色") : QStringLiteral("背景颜色"), *palette);
    }
    toolBarMarker->addAction(QStringLiteral("清空"), [this] { ShowingException([this] { ClearCurCellMarker(); }); })
        ->setObjectName(QStringLiteral("btnClear"));
    // No layout sizes this bar, and UpdateMarkerToolBar needs its real height to place it above
    // the cell.
    toolBarMarker->adjustSize();
    toolBarMarker->hide();
}

void TQueryStatView::CreateActions()
{
    TGxCustomDataGrid &grid = *gridQueryStat;
    // The handler is moved into the connection and runs inside ShowingException, as an exception
    // must not travel through Qt's event delivery. The action itself belongs to the view.
    const auto action = [this](const QString &ACaption, std::function<void()> AOnClick) {
        auto *result = new QAction(ACaption, this);
        connect(result, &QAction::triggered, this, [AOnClick = std::move(AOnClick)] { ShowingException(AOnClick); });
        return result;
    };
    // Capturing grid by reference binds the grid object and not this method's local name, so the
    // handlers may run after the method has returned.
    actLockCol = action(QStringLiteral("冻结窗格列"), [&grid] { grid.SetViewLockCol(grid.CurCol()); });
    // A lock column equal to the fixed columns means that nothing more is frozen; DoMenuPopup
    // tests the same equality to choose between the two actions.
    actCancelLockCol = action(QStringLiteral("取消冻结窗格列"), [&grid] { grid.SetViewLockCol(grid.FixedColCount()); });
    actCopy = action(QStringLiteral("复制"), [&grid] { grid.CopyToClipboard(grid.Selection().Bounds()); });
    actCut = action(QStringLiteral("剪切"), [&grid] { grid.CutToClipboard(grid.Selection().Bounds()); });
    actPaste = action(QStringLiteral("粘贴"), [&grid] { grid.PasteFromClipboard(grid.Selection().Bounds()); });
    actHideCol = action(QStringLiteral("隐藏列"), [this] { ActHideCol(); });
    actSetColVisible = action(QStringLiteral("列设置"), [this] { ActSetColVisible(); });
    actResetCol = action(QStringLiteral("恢复列默认设置"), [this] { ResetListHabit(); });
    actSelAll = action(QStringLiteral("全选"), [this] { ActSelAll(); });
    popupMenuGrid = new QMenu(this);
    popupMenuGrid->addAction(actSetColVisible);
    popupMenuGrid->addAction(actResetCol);
}

void TQueryStatView::BindGridEvents()
{
    gridQueryStat->viewport()->installEventFilter(this);
    // The row just above the lock row separates the frozen rows from the list.
    gridQueryStat->OnCellGetColor = [this](TGxCustomGrid *, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.y() == gridQueryStat->ViewLockRow() - 1)
            AColor = QueryStatViewP::SeparatorRowColor;
    };
    gridQueryStat->OnSelectionChange = [this](TGxCustomGrid *, const QRect &) {
        // Selection changes during an update are passed over, so a load does not compute the
        // statistics for passing states.
        if (!GetUpdateCtrl().IsUpdating())
            ShowStatusText(TOrviGridHelper::StatSelectInfo(*gridQueryStat, false) + QStringLiteral("  "));
    };
}

// Loading.

void TQueryStatView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    try {
        // Makes EnsureBizTableManager build the table manager again, since the table map may
        // differ from the last load's. SetIsLoad(true) comes last, so a failed first load leaves
        // ActivateView to try again.
        SetHasLoadBizTable(false);
        if (FFilerRowController)
            FFilerRowController->ClearFilterData(false);
        LoadView(AContent);
        SetIsLoad(true);
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("加载统计查询[%1]出错!"), E, TOrviAppend::NoAppend, TemplateName());
    }
}

void TQueryStatView::LoadView(const plat::JsonPtr &AContent)
{
    if (!FQueryStatForm) {
        FQueryStatForm = std::make_unique<TOrviQueryStatForm>(TOrviConsole::No);
        FQueryStatForm->InitPageService(CreateBizPageService());
    }
    FQueryStatForm->ReadFromJson(AContent);
    // A clone, so the list keeps its own map when a later query reads a new answer into the form.
    FMainTableMap = FQueryStatForm->TableMap()->Clone();
    // The template has to come before the caption, style and formula, which read it. The formula
    // must exist before InitParam dereferences it, and the list must be set up before
    // UpdateDefViewStyle can switch its render.
    LoadTemplate();
    UpdateCaption(TemplateName());
    LoadStyle();
    InitClientFormula();
    FClientEventAnalyser->InitParam(*FClientFormula, FTemplate.get(), &FTemplate->GetPermissions());
    FClientEventAnalyser->InitView();
    UpdateToolBar();
    ShowQueryResult();
    FClientEventAnalyser->ExecuteTimer();
    // The load has just taken the current template, so ActivateView need not ask about a change.
    FIsTemplateChanged = false;
    UpdateDefViewStyle();
}

void TQueryStatView::LoadTemplate()
{
    if (!FTemplate)
        FTemplate = std::make_unique<TOrviQueryStatTemplate>();
    TOrviFormReader::LoadTemplate(*this, *FQueryStatForm, *FTemplate);
    FQueryStatForm->SetTemplateName(FTemplate->GetName());
    FQueryInfo->IsUsePageInfo = IsTurnOverPage();
}

bool TQueryStatView::IsTurnOverPage() const
{
    return FTemplate && FTemplate->PageInfoConfig().PageMode == TOrviPageMode::pmTurnOver;
}

void TQueryStatView::LoadStyle()
{
    gridQueryStat->ClearAll();
    // Without a style file the columns come from the result's table map.
    FIsStyleLoaded = !TOrviFileLoader::StyleFileAddresses(*this, *FTemplate).isEmpty();
    if (FIsStyleLoaded)
        TOrviFileLoader::LoadStyleFile(*this, *FTemplate, *gridQueryStat, FirstAccessType());
    TGridBaseImp::SetGridPasteValueMode(*gridQueryStat);
    const TGridOptions options = gridQueryStat->Options();
    // Columns may be dragged under a single header row; with any other number of fixed rows the
    // option is removed, whatever a style file has set.
    gridQueryStat->SetOptions(gridQueryStat->FixedRowCount() == 1 ? options + TGridOptions{goColMoving}
                                                                  : options - TGridOptions{goColMoving});
}

void TQueryStatView::InitClientFormula()
{
    FClientFormula = std::make_unique<TOrviClientFormula>();
    FClientFormula->InitTableMapHelper(FTemplate.get(), FTemplate.get(), FTemplate.get());
    FClientFormula->InitPrivilegeManager(&FTemplate->PrivilegeManager());
    FClientFormula->ReadFromJson(FTemplate->ClientFormula());
    TOrviClientFormulaHelper::AdjustStatQuerySysEvents(&FTemplate->PrivilegeManager(), *FClientFormula, false);
}

void TQueryStatView::ShowQueryResult()
{
    EnsureBizTableManager();
    // ApplyRowStyles makes the script context when the first expression needs it and shares it
    // between the rows of one load. It is dropped before the load and, through the guard, after it
    // or on an exception, so no load evaluates in a stale one.
    FRowStyleContext = nullptr;
    const auto dropContext = qScopeGuard([this] { FRowStyleContext = nullptr; });
    UpdateListView(*FQueryStatForm->DataTable());
    UpdateFooter();
}

void TQueryStatView::EnsureBizTableManager()
{
    // Later queries keep the manager, its columns and the filter row; InitBizView resets the flag
    // when the view is loaded again.
    if (HasLoadBizTable())
        return;
    InitBizTableManager(*gridQueryStat, TemplateName(), *FMainTableMap, true, QStringLiteral("筛选"));
    SetHasLoadBizTable(true);
}

void TQueryStatView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                         TOrviTableMap &ATableMap, bool IsHasQueryRow, const QString &AQueryRowTitle)
{
    // Unbinds the controller from the query row of the old manager before the base call sets up
    // the new one.
    if (FFilerRowController)
        FFilerRowController->BindQueryRow(nullptr, nullptr);
    TOrviDataGridListView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    TOrviFormListBizTableManager &manager = *BizTableManager();
    if (IsTurnOverPage()) {
        // The cast tells whether the kept controller suits the paging mode. After a reload that
        // switched the mode it gives null and the controller is replaced; otherwise its callbacks
        // stay and it just gets the new row sets.
        auto controller = dynamic_cast<TOrviFormlistQueryRowController *>(FFilerRowController.get());
        if (!controller) {
            FFilerRowController = std::make_unique<TOrviFormlistQueryRowController>();
            controller = static_cast<TOrviFormlistQueryRowController *>(FFilerRowController.get());
            // Filtering a paged list means asking the server again; the number returned is that of
            // the records on the loaded page.
            controller->InitExecuteFilterProc([this] {
                RefreshDataList();
                return GetDataListSet()->GetObjectCount();
            });
        }
        controller->InitQueryRow(manager.QueryRowObjectSet(), GetDataListSet(), &FQueryInfo->RowFilterManager());
        return;
    }
    auto controller = dynamic_cast<TOrviQueryStatFilerRowController *>(FFilerRowController.get());
    if (!controller) {
        FFilerRowController = std::make_unique<TOrviQueryStatFilerRowController>();
        controller = static_cast<TOrviQueryStatFilerRowController *>(FFilerRowController.get());
        controller->InitGrid(gridQueryStat);
        controller->InitSortProc([this](TOrviBizField *AField, bool IsDesc) { SortByField(AField, IsDesc); });
        controller->OnAfterExecuteFilter = [this](int AVisibleCount) { return AfterLocalFilter(AVisibleCount); };
    }
    // Runs for a kept controller as well, since the sets are those of the new manager.
    controller->InitQueryRow(manager.QueryRowObjectSet(), GetDataListSet());
}

void TQueryStatView::UpdateDefViewStyle()
{
    if (!FQueryStatForm->TableMap() || FTemplate->DefaultView != qssPivotTable)
        return;
    ToggleRender(QStringLiteral("pivotTableView"), QString(), false);
    TOrviPivotTableConfigManager &pivots = FTemplate->PivotTableConfigManager();
    // Takes the default pivot view, else the first one, else none, and then no configuration is
    // chosen.
    TOrviPivotTableConfig *view = pivots.DefualtView() ? pivots.DefualtView() : pivots.Count() ? &pivots.Items(0) : nullptr;
    auto *render = dynamic_cast<IOrviPivotTableRender *>(GetDataListSet()->RenderToggle().CurrRender());
    if (render && view)
        render->UpdateSysConfig(view->Caption());
}

// Querying.

void TQueryStatView::RefreshByQuery()
{
    toolBarMarker->hide();
    if (FFilerRowController)
        FFilerRowController->StoreFilterData();
    // Restores the filter texts on every way out: after a new result, after a refused or failed
    // query and after an exception.
    const auto restore = qScopeGuard([this] {
        if (FFilerRowController)
            FFilerRowController->RecoveryFilterData(true);
    });
    // A query that was not sent or failed leaves the old rows in place.
    if (QueryByParams())
        ShowQueryResult();
}

bool TQueryStatView::QueryByParams()
{
    // The bar reports a missing value itself.
    if (FParamCtrlsBar && !FParamCtrlsBar->BuildQueryInfo(FQueryInfo->ParamValueList()))
        return false;
    return FQueryStatForm->QueryFormByView(FQueryInfo->SaveToJsonJo()->AsJson());
}

void TQueryStatView::Refresh()
{
    RefreshByQuery();
}

void TQueryStatView::RefreshDataList()
{
    // The list view and the render named here are refilled by the server query; a pivot or other
    // render refreshes itself.
    if (GetCurrRenderName() == u"dudedododQueryView" || !IsNonListRender())
        Refresh();
    else
        GetDataListSet()->RenderToggle().CurrRender()->Refresh();
}

void TQueryStatView::SetUrl(const QString &AValue)
{
    TOrviDataGridListView::SetUrl(AValue);
    FQueryInfo->DefParamFilterManager().LoadUrlParams(AValue);
}

QString TQueryStatView::TemplateName()
{
    return FTemplate ? FTemplate->GetName() : QString();
}

bool TQueryStatView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    // Names are compared exactly. The template's values are empty texts before the first load; an
    // unknown name returns false and leaves AData alone.
    if (AName == u"prop_isTreeShow")
        AData = BooleanValue(false);
    else if (AName == u"prop_tempFormId")
        AData = TextValue(FTemplate ? FTemplate->FormID() : QString());
    else if (AName == u"prop_tempTempName")
        AData = TextValue(FTemplate ? FTemplate->ClassTemplateName() : QString());
    else if (AName == u"prop_tempFormViewClassID")
        AData = TextValue(QStringLiteral("queryStatDefineView"));
    else if (AName == u"prop_isInPivotTableView")
        AData = BooleanValue(IsNonListRender());
    else
        return false;
    return true;
}

TOrviPageInfo &TQueryStatView::GetPageInfo()
{
    return *FQueryInfo->PageInfo();
}

void TQueryStatView::UpdatePageInfoCtrl()
{
    // Brings the server's page numbers into FQueryInfo, from which the next query is built.
    if (TOrviPageInfo *page = FQueryInfo->PageInfo())
        page->Assign(FQueryStatForm->PageInfo());
    toolbarPage.ToolBar->setVisible(IsTurnOverPage());
    if (IsTurnOverPage())
        FPageInfoToolBarControl->UpdateView();
    ShowStatusText(QString());
}

void TQueryStatView::DoListViewUpdated()
{
    InitMarkers();
    // Set after each load, so a template 销售 with 120 rows gives "销售(共120条)"; AfterLocalFilter
    // replaces it until the next load.
    FFilterCountStr = QStringLiteral("%1(共%2条)").arg(TemplateName()).arg(FQueryStatForm->DataTable()->GetDataRowCount());
    ShowStatusText(QString());
}

void TQueryStatView::ShowStatusText(const QString &APrefix)
{
    DoShowStatusInfo(APrefix + FFilterCountStr, 2);
}

// Rows, styles and the footer.

void TQueryStatView::DoBareLoadDataList(TOrviDataTable &ADataTable)
{
    OrviSheetFormIOLoad::TOrviListBizObjectSetLoader::ExecuteLoad(*GetDataListSet(), ADataTable,
                                             [this](TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviDataRow *) {
                                                 if (ABizObject)
                                                     ApplyRowStyles(*ABizObject);
                                             });
}

void TQueryStatView::ApplyRowStyles(TOrviBizObject &ARecord)
{
    const TOrviConditionRowStyleManager &styles = FTemplate->RowStyleSetManager();
    auto *record = dynamic_cast<TOrviDetailBizObject *>(&ARecord);
    if (styles.Count() == 0 || !record)
        return;
    TGxCustomDataGrid &grid = *gridQueryStat;
    const std::int32_t row = record->SrcPos();
    // A style tests either a script expression or a grid formula; when both are set the expression
    // decides.
    const auto matches = [&](const TOrviConditionRowStyleItem &AStyle) {
        if (AStyle.Expression.isEmpty())
            return grid.CalcRow(row, AStyle.RowFormula).toBool();
        if (!FRowStyleContext)
            FRowStyleContext = CreateExceuteContext(nullptr);
        // Registered anew for each test, so that 本表单 in the expression means the record at hand
        // and not the previous one.
        FRowStyleContext->GetScriptEngine().AddObject(QStringLiteral("本表单"), &ARecord);
        return FRowStyleContext->CalcBool(AStyle.Expression);
    };
    for (const TOrviConditionRowStyleItem *style : styles) {
        if (style->Expression.isEmpty() && style->RowFormula.isEmpty())
            continue;
        if (!matches(*style))
            continue;
        // The background goes to the row's style, but the font colour is set cell by cell, from
        // the first column that is not fixed. IsApplyBgColor governs the background alone.
        if (style->IsApplyBgColor)
            grid.GetRowObject(row).Style().SetBgColor(style->BgColor);
        for (std::int32_t col = grid.FixedColCount(); col < grid.ColCount(); ++col)
            grid.GetCells(col, row).GetStyle().SetFontColor(style->FontColor);
        // The first matching style wins: with styles A and B both fitting a row, B is not even
        // evaluated.
        return;
    }
}

void TQueryStatView::UpdateFooter()
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list || !FTemplate)
        return;
    std::vector<std::unique_ptr<TOrviAggFuncValueItem>> items;
    for (const TOrviListField *field : FTemplate->FieldList()) {
        if (field->AggFunc == afNone)
            continue;
        // A field may have no column in the list, or a hidden one; neither gets a footer value.
        TOrviBizColGridMapItem *column = list->BizColMap().FindItemByCaption(field->Caption());
        if (!column || !gridQueryStat->GetColVisible(column->GetSrcPos()))
            continue;
        std::unique_ptr<TOrviAggFuncValueItem> item = TOrviAggFuncValueItem::Create(field->AggFunc);
        if (!item)
            RaiseOrviError(QStringLiteral("Error Message"));
        item->ObjectData = column;
        items.push_back(std::move(item));
    }
    QueryStatViewP::AppendRows(items, *gridQueryStat, QueryStatViewP::VisibleRecordRows(*list, *gridQueryStat));
    // A new footer row: columns that lost their item show nothing.
    gridQueryStat->SetFooterRowCount(0);
    gridQueryStat->SetFooterRowCount(items.empty() ? 0 : 1);
    for (const auto &item : items) {
        const auto *column = static_cast<const TOrviBizColGridMapItem *>(item->ObjectData);
        if (TGxCell *cell = gridQueryStat->GetFooterCells(column->GetSrcPos(), 0))
            cell->SetAsFloat(item->GetAggResult());
    }
}

// Sorting and filtering.

void TQueryStatView::DoSortList(TOrviBizObjectSet *, TOrviBizField *ASortField, bool IsDesc, bool &IsHandle)
{
    IsHandle = true;
    SortByField(ASortField, IsDesc);
}

void TQueryStatView::SortByField(TOrviBizField *AField, bool IsDesc)
{
    if (IsTurnOverPage()) {
        // Just one page is loaded, so the server has to sort. The first entry is reused, which
        // makes a new sort column replace the old one instead of adding a second key.
        TOrviSortInfoManager &sorts = FQueryInfo->SortInfoManager();
        if (sorts.Count() == 0)
            sorts.AddSortInfo(AField->FieldMap(), IsDesc);
        else {
            sorts.Items(0)->SetField(AField->FieldMap());
            sorts.Items(0)->IsDesc = IsDesc;
        }
        RefreshByQuery();
        return;
    }
    TGxCustomDataGrid &grid = *gridQueryStat;
    TOrviVertExBizTable &list = *GetDataListSet();
    TOrviBizColGridMapItem *column = list.BizColMap().FindItem(AField);
    // Frozen rows stay put: with 1 fixed row and a lock row of 2 the sort begins at row 2 and the
    // filter row is not moved.
    const std::int32_t top = std::max(grid.ViewLockRow(), grid.FixedRowCount());
    if (!column || grid.RowCount() <= top)
        return;
    // The records follow their rows without a second sort.
    const std::vector<int> firstRows = QueryStatViewP::RecordRows(list);
    // firstRows had to be taken before this call, which moves the rows. IsDesc is inverted because
    // Sort asks for ascending.
    const std::vector<std::int32_t> rows =
        TOrviGridRowKeySort::Sort(grid, column->GetSrcPos(), top, grid.RowCount() - 1, !IsDesc);
    // An empty answer does not say where the rows went, as when a hook did the sorting, so the
    // records are ordered by the places they now have.
    if (rows.empty())
        list.SortObjectByGridPos();
    else
        list.ArrangeObjects(QueryStatViewP::RecordOrder(firstRows, top, rows));
    // The rows have changed places, so the marks are cleared and set out again.
    if (FGridMarkerController) {
        FGridMarkerController->Clear();
        FGridMarkerController->UpdateGridView();
    }
}

void TQueryStatView::UpdateSortInfo()
{
    TOrviVertExBizTable *list = GetDataListSet();
    for (int i = 0; list && i < list->BizColMap().Count(); ++i)
        list->BizColMap().Items(i).InitSortType(false);
    if (!IsTurnOverPage() || !list)
        return;
    TOrviSortInfoManager &sorts = FQueryInfo->SortInfoManager();
    // Runs backwards because Delete moves the later entries down by one.
    for (int i = sorts.Count() - 1; i >= 0; --i) {
        TOrviSortInfo &sort = *sorts.Items(i);
        // Matched by caption, since the field objects of the last load may be gone; SetField then
        // binds the entry to the present one. A sort on a field that no longer has a column is
        // deleted.
        TOrviBizColGridMapItem *column = list->BizColMap().FindItemByCaption(sort.StoreFieldCaption);
        if (!column) {
            sorts.Delete(i);
            continue;
        }
        sort.SetField(column->BizField()->FieldMap());
        column->InitSortType(sort.IsDesc);
    }
}

int TQueryStatView::AfterLocalFilter(int AVisibleCount)
{
    // Going by way of row 2 gives a real move into row 1, even when the cursor was already there.
    gridQueryStat->SetCurRow(2);
    gridQueryStat->SetCurRow(1);
    FFilterCountStr = QStringLiteral("筛选%1(共%2条)").arg(TemplateName()).arg(AVisibleCount);
    UpdateFooter();
    ShowStatusText(QString());
    return AVisibleCount;
}

// Markers.

void TQueryStatView::InitMarkers()
{
    toolBarMarker->hide();
    if (!FTemplate || !FTemplate->CustomMarkerConfig().Enable)
        return;
    TOrviFieldList keys;
    const TOrviStatTempTableMarkerConfig &config = FTemplate->CustomMarkerConfig().KeyFieldConfig();
    if (config.Count() > 0)
        for (TOrviField *field : config)
            keys.Add(field);
    else
        for (TOrviListField *field : FTemplate->FieldList())
            keys.Add(field);
    // The controller is built for the first load with markers; later calls replace its keys when
    // FNeedUpdateKeyField asks for it, and both ways end in a fresh painting of the marks.
    if (!FGridMarkerController) {
        FGridMarkerController = std::make_unique<TOrviGridMarkerController>(GetSessionInfo());
        FGridMarkerController->InitGrid(gridQueryStat);
        FGridMarkerController->InitKeyFiledList(TemplateName(), keys);
        FIsShowMarkerToolBar = true;
    } else if (FNeedUpdateKeyField) {
        FGridMarkerController->UpdateKeyFiledList(keys);
    }
    FGridMarkerController->Clear();
    FGridMarkerController->UpdateGridView();
    FNeedUpdateKeyField = false;
}

void TQueryStatView::DoRowSelected(TOrviBizObject *ABizObject)
{
    // The bar needs a selected record as well as a controller; InitMarkers sets the flag when it
    // makes one.
    if (ABizObject && FIsShowMarkerToolBar && FGridMarkerController)
        UpdateMarkerToolBar();
    else
        toolBarMarker->hide();
    // Selections during an update are not passed on to the client logic, which would run for
    // passing states.
    if (!GetUpdateCtrl().IsUpdating())
        FClientEventAnalyser->BizObjectSelectChanged(GetDataListSet(), ABizObject);
}

void TQueryStatView::UpdateMarkerToolBar()
{
    const QRect cell = gridQueryStat->CalcRangeRect(QRect(gridQueryStat->CurCol(), gridQueryStat->CurRow(), 1, 1));
    // The bar sits to the right of the cell and above it, but not beyond the grid's upper edge:
    // with a cell top of 10 and a bar height of 24, y is 0 and not -14.
    toolBarMarker->move(cell.right() + 2, std::max(cell.top() - toolBarMarker->height(), 0));
    toolBarMarker->show();
    toolBarMarker->raise();
}

void TQueryStatView::SetCurCellMarkerColor(bool IsFontColor, plat::TColor AColor)
{
    if (!FGridMarkerController)
        return;
    TGxGridColumn *column = &gridQueryStat->GetColumns(gridQueryStat->CurCol());
    if (IsFontColor)
        FGridMarkerController->SetMarkerFontColor(column, gridQueryStat->CurRow(), AColor);
    else
        FGridMarkerController->SetMarkerBgColor(column, gridQueryStat->CurRow(), AColor);
}

void TQueryStatView::ClearCurCellMarker()
{
    if (FGridMarkerController)
        FGridMarkerController->ClearMarker(gridQueryStat->CurCell());
}

void TQueryStatView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviDataGridListView::resizeEvent(AEvent);
    if (!FGridMarkerController)
        return;
    // Cells may have moved with the new size, so the marks and an open marker bar are placed
    // again.
    FGridMarkerController->UpdateGridView();
    if (toolBarMarker->isVisible())
        UpdateMarkerToolBar();
}

// Menus and actions.

void TQueryStatView::DoMenuPopup(TOrviBizObjectSet *, const QString &, QMenu *APopupMenu)
{
    FClientEventAnalyser->GetPopupMenu(*APopupMenu);
    const TGxCustomDataGrid &grid = *gridQueryStat;
    APopupMenu->addAction(grid.ViewLockCol() == grid.FixedColCount() ? actLockCol : actCancelLockCol);
    APopupMenu->addSeparator();
    for (QAction *action : {actHideCol, actSetColVisible, actResetCol, actSelAll})
        APopupMenu->addAction(action);
    if (FTemplate && FTemplate->PivotTableConfigManager().Count() > 0) {
        APopupMenu->addSeparator();
        AddPopupMenuItem(*APopupMenu, QStringLiteral("数据透视表"),
                         [this] { ToggleRender(QStringLiteral("pivotTableView"), QString(), false); });
    }
}

void TQueryStatView::DoOuterMouseUp(TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState, int, int)
{
    if (AButton == Qt::RightButton)
        popupMenuGrid->popup(QCursor::pos());
}

// A left click on the corner cell selects as "全选" does, in place of the
// grid's own corner click, which would take the filter row in as well.
bool TQueryStatView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    if (AWatched != gridQueryStat->viewport() ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick))
        return TOrviDataGridListView::eventFilter(AWatched, AEvent);
    const auto *mouse = static_cast<QMouseEvent *>(AEvent);
    if (mouse->button() != Qt::LeftButton || gridQueryStat->PtToCoord(mouse->position().toPoint()) != QPoint(0, 0))
        return TOrviDataGridListView::eventFilter(AWatched, AEvent);
    // The selection happens on the press; release and double click on the corner are swallowed
    // too, so the grid does not get half of a click.
    if (type == QEvent::MouseButtonPress)
        ActSelAll();
    return true;
}

void TQueryStatView::DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                         TOrviBizField *AField)
{
    FClientEventAnalyser->BizObjectRowDblClick(ABizObjectSet, ABizObject, AField);
}

void TQueryStatView::ActHideCol()
{
    TGridBaseImp::DoSthInGridCol(
        *gridQueryStat,
        [](TGxCustomGrid &AGrid, std::int32_t ACol) {
            AGrid.SetColVisible(ACol, false);
            return true;
        },
        true);
    // A hidden column gives up its aggregate, so the footer is built again.
    UpdateFooter();
}

void TQueryStatView::ActSetColVisible()
{
    if (TGridColVisibleSetView::Execute(this, *gridQueryStat, true))
        UpdateFooter();
}

void TQueryStatView::ActSelAll()
{
    TGxCustomDataGrid &grid = *gridQueryStat;
    // Fewer than 3 rows means header and filter row without data, and the range would be inverted.
    // With 5 rows and 10 columns, rows 2 to 4 and columns 1 to 9 are selected.
    if (grid.RowCount() >= 3)
        grid.SelectRange(1, 2, grid.ColCount() - 1, grid.RowCount() - 1);
}

TGxCustomDataGrid *TQueryStatView::GetListGrid()
{
    return gridQueryStat;
}

TOrviClientEventAnalyser *TQueryStatView::GetClientEventAnalyser()
{
    return FClientEventAnalyser.get();
}

QWidget *TQueryStatView::GetMainToolBarCtrl()
{
    return toolBarFunc;
}

void TQueryStatView::UpdateToolBar()
{
    toolBarMarker->hide();
    FClientEventAnalyser->UpdateToolBar();
    UpdateDesignTemplateBtn();
    // Has to follow the two calls that can add buttons, since an empty bar is hidden.
    toolBarFunc->setVisible(!toolBarFunc->actions().isEmpty());
    UpdateQueryParamBar();
}

void TQueryStatView::UpdateDesignTemplateBtn()
{
    TOrviBizFormToolDycBtnUpdateHelper &helper = *FCustomBtnUpdateHelper;
    helper.BeginUpdate();
    if (FTemplate->GetPermissions().CanEditTemplate())
        helper.AddDesignTemplateBtn();
    helper.EndUpdate();
}

void TQueryStatView::UpdateQueryParamBar()
{
    // Made once and then given the parameters of whichever template is loaded; its query callback
    // ends in RefreshByQuery.
    if (!FParamCtrlsBar)
        FParamCtrlsBar = std::make_unique<TOrviQueryStateParamCtrlsBar>(
            CreateBizPageService(), [this] { RefreshByQuery(); }, *toolBarParamQuery);
    FParamCtrlsBar->UpdateToolBar(FTemplate->GetParamManager());
}

// Pivot.

void TQueryStatView::ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef)
{
    // A render shows the answer of a query, so there must be one with a table map.
    if (!FQueryStatForm || !FQueryStatForm->TableMap()) {
        ShowHintMsg(QStringLiteral("请先查询数据!"), QStringLiteral("提示"));
        return;
    }
    TOrviDataGridListView::ToggleRender(ARenderName, AParam, IsNegateToDef);
    // The base call may have ended in another render, so the current name is checked after it.
    if (GetCurrRenderName() != u"pivotTableView")
        return;
    auto *render = dynamic_cast<IOrviPivotTableRender *>(GetDataListSet()->RenderToggle().CurrRender());
    if (!render)
        return;
    QStringList captions;
    FTemplate->PivotTableConfigManager().GetCaptions(captions);
    render->UpdateSysConfigList(captions);
    // A choice of configuration in the pivot view comes back as a caption, which ApplyPivotConfig
    // looks up in the template.
    render->SetOnSysConfigChanged([this](const QString &ACaption) { ApplyPivotConfig(ACaption); });
}

void TQueryStatView::ApplyPivotConfig(const QString &ACaption)
{
    const TOrviPivotTableConfig *view = FTemplate->PivotTableConfigManager().FindByCaption(ACaption);
    auto *render = dynamic_cast<IOrviPivotTableRender *>(GetDataListSet()->RenderToggle().CurrRender());
    if (!view) {
        ShowHintMsg(ACaption + QStringLiteral("配置未找到"), QStringLiteral("提示"));
        return;
    }
    if (render)
        render->LoadConfig(view->SaveToJson()->AsJson());
}

// Printing.

void TQueryStatView::Print(bool IsShowDialog)
{
    PreparePrint();
    gridQueryStat->SetRowVisible(1, false);
    // Brings the filter row back when the method ends, also when printing throws. It runs after
    // SavePrintSetup.
    const auto show = qScopeGuard([this] { gridQueryStat->SetRowVisible(1, true); });
    if (IsShowDialog)
        printer1->PrintWithDialog();
    else
        printer1->PrintAll();
    // Saved after printing because the dialog may have changed the setup; an exception in the
    // print skips it.
    SavePrintSetup();
}

void TQueryStatView::Preview()
{
    PreparePrint();
    gridQueryStat->SetRowVisible(1, false);
    const auto show = qScopeGuard([this] { gridQueryStat->SetRowVisible(1, true); });
    TOrviGridPrinterHelper::Preview(*gridQueryStat, *printer1);
    SavePrintSetup();
}

void TQueryStatView::PreparePrint()
{
    if (!FHasLoadedPrintSetup) {
        // Set before the load, so the stored setup is read once per view and changes made later in
        // the session are not overwritten.
        FHasLoadedPrintSetup = true;
        // A throwaway grid takes the file, so its page setup can be copied without the rest
        // reaching the visible grid.
        TVornDataGrid scratch;
        if (TOrviUserFormListHabit::LoadPrinterSetFile(*GetSessionInfo(), TemplateName(), scratch))
            gridQueryStat->PageSetup().Assign(scratch.PageSetup());
        else {
            TVornSheetPageSetup &setup = gridQueryStat->PageSetup();
            setup.CenterHorzAlign = false;
            TGxPrintGridRange &range = setup.PrintRange();
            // Prints the data from the first row that is not fixed and repeats the header on top.
            // With 1 fixed row the title is row 0 and the body starts at row 1, the filter row,
            // which the callers hide.
            range.SetIsPrintAll(false);
            range.TopTitleRow = 0;
            range.TopTitleRowCount = gridQueryStat->FixedRowCount();
            range.IsPrintTopTitleRowInFirstPage = true;
            range.TopRow = gridQueryStat->FixedRowCount();
        }
    }
    printer1->SetGrid(gridQueryStat);
    if (printer1->DocumentName.isEmpty())
        printer1->DocumentName = TemplateName();
}

void TQueryStatView::SavePrintSetup()
{
    TOrviUserFormListHabit::SavePrinterSetFile(*GetSessionInfo(), TemplateName(), *gridQueryStat);
}

// Broadcasts and activation.

void TQueryStatView::DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg)
{
    const auto *form = dynamic_cast<const TOrviBizViewFormBroadcastMsg *>(&AMsg);
    if (!form || form->FTemplateName != TemplateName())
        return;
    // A change is just noted; the question to the user waits until the view is activated.
    if (AMsg.GetMsgType() == bctUpdateTempate && IsLoad())
        FIsTemplateChanged = true;
    else if (AMsg.GetMsgType() == bctDelTemplate)
        GetPageService() ? GetPageService()->CloseView(false) : CloseView();
}

void TQueryStatView::ActivateView()
{
    if (!IsLoad()) {
        ReLoadView();
        return;
    }
    if (!FIsTemplateChanged) {
        if (GetPageService())
            GetPageService()->GetImageService().Activate(true);
        return;
    }
    // LoadStyle passes this access type to the style loader, so it is set before a reload can
    // start.
    SetFirstAccessType(datF5);
    // Cleared before the question, so a user who declines is not asked again until the next change
    // is broadcast.
    FIsTemplateChanged = false;
    if (QueryMsg(QStringLiteral("查询统计[%1]的模板已做修改，是否重新加载!").arg(TemplateName()), QStringLiteral("询问"),
                 mbNo, OrviButtons({mbYes, mbNo})) == mrYes)
        ReLoadView();
}

void TQueryStatView::DeActivateView()
{
    TOrviDataGridListView::DeActivateView();
    gridQueryStat->FlushClipboard();
    gridQueryStat->CancelMode();
}

void RegisterQueryStatView()
{
    RegisterContentTypeView<TQueryStatView>();
}
