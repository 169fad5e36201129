// The data grid's side of formulas: compiling cells' formulas, the shared
// formula areas and how they follow structural edits, and the column
// formulas calculated row by row.

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxExceptionReporter.h"
#include "GxFooterGrid.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxGridFormulas.h"
#include "GxGridRange.h"
#include "GxObject.h"
#include "GxStructureChangeNotify.h"

#include <QtCore/QHashFunctions>

#include <unordered_set>

std::size_t TGxCustomDataGrid::TAreaKeyHash::operator()(const TAreaKey &AKey) const
{
    return qHashMulti(0, AKey.Left, AKey.Top, AKey.Right, AKey.Bottom, int(AKey.RangeType));
}

// The range type is part of the key, so a full-column range and a normal one with the same bounds
// remain two areas.
TGxCustomDataGrid::TAreaKey TGxCustomDataGrid::KeyOf(const TGxGridRange &AArea)
{
    return {AArea.GetLeft(), AArea.GetTop(), AArea.GetRight(), AArea.GetBottom(), AArea.RangeType()};
}

TGxFormulaCode *TGxCustomDataGrid::CompileFormula(TGxCell *ACell, const QString &AText, TGxFormulaCode *AOldCode)
{
    // The cast turns a null old code, or one of another class, into null.
    return FGridFormulas->CreateFormula(AText, dynamic_cast<TGxGridFormulaItem *>(AOldCode), true, ACell);
}

void TGxCustomDataGrid::FreeFormulaCode(TGxFormulaCode *ACode)
{
    FGridFormulas->RemoveFormula(ACode);
}

void TGxCustomDataGrid::Calculate()
{
    try {
        FGridFormulas->CalculateAll();
    } catch (const std::exception &error) {
        ReportGxException(error);
    }
}

// A footer's reset leaves its owner's formulas alone.
void TGxCustomDataGrid::Reset()
{
    FreeEditingFormulaCode();
    TGxCustomGrid::Reset();
    if (FOwnFormulas)
        FOwnFormulas->ClearFormulas();
}

void TGxCustomDataGrid::CellValueChanged(TGxCell &ACell)
{
    TGxCustomGrid::CellValueChanged(ACell);
    // Charts are told even while the grid is updating; the formula areas below are not.
    if (ACell.IsClientCell())
        CheckCharts(ACell);
    if (IsUpdating() || !ACell.IsClientCell() || FGridFormulaAreas.empty())
        return;
    const QPoint coord = ACell.Coord();
    // The areas are gathered first and notified afterwards, so whatever ValueChanged sets off
    // cannot disturb the index lists while they are being walked.
    std::vector<TGxGridRange *> holding;
    const auto collect = [&holding, &coord](const std::vector<TGxGridRange *> &AAreas) {
        for (TGxGridRange *area : AAreas) {
            if (area->IncludeCoord(coord))
                holding.push_back(area);
        }
    };
    // One block lookup is enough, because a narrow area is listed in every block its rows touch.
    // Wide areas are listed only in FWideAreas, so no area is collected twice.
    if (const auto block = FAreaBlocks.find(coord.y() / AreaBlockRows); block != FAreaBlocks.end())
        collect(block->second);
    collect(FWideAreas);
    for (TGxGridRange *area : holding)
        area->ValueChanged();
}

// Formula areas -----------------------------------------------------------------

TGxGridRange *TGxCustomDataGrid::MakeClientRange(const QRect &ARect)
{
    // Takes client coordinates, where a negative side means open. With 10 client columns, one
    // fixed column and one fixed row, left -1, right -1, top 2, bottom 2 becomes a full-row range
    // with columns 0 to 9, and the key is 1, 3, 10, 3 in grid coordinates.
    std::int32_t left = ARect.left(), top = ARect.top(), right = ARect.right(), bottom = ARect.bottom();
    TGxRangeType type = zrtNormal;
    if (left < 0 && right < 0)
        type = zrtFullRow;
    else if (top < 0 && bottom < 0)
        type = zrtFullColumn;
    left = left < 0 ? 0 : left;
    right = right < 0 ? ClientColCount() - 1 : right;
    top = top < 0 ? 0 : top;
    bottom = bottom < 0 ? ClientRowCount() - 1 : bottom;
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // A side can still be negative here when the client area is empty: with no columns an open
    // right side becomes -1, and the swap moves it to the left.
    if (left < 0 || top < 0)
        return nullptr;
    const TAreaKey key{left + FixedColCount(), top + FixedRowCount(), right + FixedColCount(),
                       bottom + FixedRowCount(), type};
    // Equal requests share one area. The grid owns it, and callers get a borrowed pointer.
    if (const auto found = FAreaByKey.find(key); found != FAreaByKey.end())
        return found->second;
    auto area = std::make_unique<TGxGridRange>(*this, key.Left, key.Top, key.Right, key.Bottom);
    area->SetRangeType(type);
    // The vector holds unique pointers, so its growth moves the pointers but not the ranges, and
    // the addresses kept in the index stay valid.
    FGridFormulaAreas.push_back(std::move(area));
    TGxGridRange &added = *FGridFormulaAreas.back();
    FAreaByKey.emplace(key, &added);
    IndexArea(added);
    return &added;
}

void TGxCustomDataGrid::IndexArea(TGxGridRange &AArea)
{
    const std::int32_t first = std::max(AArea.GetTop(), 0) / AreaBlockRows;
    const std::int32_t last = std::max(AArea.GetBottom(), 0) / AreaBlockRows;
    // An area touching exactly AreaBlockLimit blocks is still listed block by block; one block
    // more sends it to the wide list, which every lookup scans. This bounds the number of entries
    // a tall area can add.
    if (last - first >= AreaBlockLimit) {
        FWideAreas.push_back(&AArea);
        return;
    }
    for (std::int32_t block = first; block <= last; ++block)
        FAreaBlocks[block].push_back(&AArea);
}

void TGxCustomDataGrid::RebuildAreaIndex()
{
    FAreaByKey.clear();
    FAreaBlocks.clear();
    FWideAreas.clear();
    for (const auto &area : FGridFormulaAreas) {
        // After an edit two areas may end up with the same key. emplace keeps the first for
        // lookups by key, while both are still indexed by rows and so both hear of value changes.
        FAreaByKey.emplace(KeyOf(*area), area.get());
        IndexArea(*area);
    }
}

void TGxCustomDataGrid::ForExistingClientCells(const QRect &AClientRect,
                                               const std::function<void(TGxValue &)> &AFunc)
{
    for (std::int32_t row = AClientRect.top(); row <= AClientRect.bottom(); ++row) {
        for (std::int32_t col = AClientRect.left(); col <= AClientRect.right(); ++col) {
            TGxCell *cell = nullptr;
            // Positions where SeekCell finds no cell are skipped, and a rectangle whose right or
            // bottom lies before its left or top visits nothing.
            if (SeekCell(col + FixedColCount(), row + FixedRowCount(), cell))
                AFunc(*cell);
        }
    }
}

// Structural edits ----------------------------------------------------------------

void TGxCustomDataGrid::AdjustAreas(bool AIsCols, std::int32_t AIndex, std::int32_t ACount, bool AAfter)
{
    // Runs after the base grid has made its edit. A positive count means insertion and a negative
    // one deletion.
    std::vector<TGxGridRange *> changed;
    for (const auto &area : FGridFormulaAreas) {
        // The handler is asked only about insertions; for deletions the flag is always false.
        const bool isDataRange = ACount > 0 && OnGetIsDataRange && OnGetIsDataRange(this, *area);
        const bool grew = AIsCols ? area->AdjustColBounds(AIndex, ACount, isDataRange)
                                  : area->AdjustRowBounds(AIndex, ACount, AAfter, isDataRange);
        if (grew)
            changed.push_back(area.get());
    }
    // The new bounds make the old keys and row blocks stale, so the index is rebuilt before the
    // formulas are updated and before ValueChanged can lead to a lookup.
    RebuildAreaIndex();
    if (AIsCols)
        FGridFormulas->UpdateColumns();
    else
        FGridFormulas->UpdateRows();
    for (TGxGridRange *area : changed)
        area->ValueChanged();
    NotifyPrintRange(AIsCols, AIndex, ACount, AAfter);
}

// Rows inserted after the index start one further down.
void TGxCustomDataGrid::NotifyPrintRange(bool AIsCols, std::int32_t AIndex, std::int32_t ACount, bool AAfter) const
{
    // The cast gives null both when there is no print range and when it does not implement the
    // interface.
    auto *notify = dynamic_cast<IGxStructureChangeNotify *>(FPrintRange);
    if (!notify)
        return;
    // Inserting 2 rows after row 4 is reported as 5, 2, and deleting 2 rows at row 4 as 4, -2.
    if (AIsCols)
        notify->ColsChanged(AIndex, ACount);
    else
        notify->RowsChanged(AAfter && ACount > 0 ? AIndex + 1 : AIndex, ACount);
}

void TGxCustomDataGrid::DoInsertRow(std::int32_t AIndex, bool AInsertAfter, std::int32_t ACount)
{
    TGxCustomGrid::DoInsertRow(AIndex, AInsertAfter, ACount);
    AdjustAreas(false, AIndex, ACount, AInsertAfter);
}

void TGxCustomDataGrid::DoDeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    TGxCustomGrid::DoDeleteRow(AIndex, ACount);
    AdjustAreas(false, AIndex, -ACount, false);
}

void TGxCustomDataGrid::DoInsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    TGxCustomGrid::DoInsertCol(AIndex, ACount);
    AdjustAreas(true, AIndex, ACount, false);
    // The footer follows column edits only, after this grid's own areas are adjusted; row edits
    // are not passed on.
    if (FFooter)
        FFooter->DoInsertCol(AIndex, ACount);
}

void TGxCustomDataGrid::DoDeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    TGxCustomGrid::DoDeleteCol(AIndex, ACount);
    AdjustAreas(true, AIndex, -ACount, false);
    if (FFooter)
        FFooter->DoDeleteCol(AIndex, ACount);
}

// Column formulas -------------------------------------------------------------------

TGxDataGridColumnFormulas &TGxCustomDataGrid::ColumnFormulas()
{
    if (!FColumnFormulas)
        FColumnFormulas = std::make_unique<TGxDataGridColumnFormulas>(*this);
    return *FColumnFormulas;
}

bool TGxCustomDataGrid::IsColumnName(const QString &AName) const
{
    return FColumnNames.contains(AName, Qt::CaseInsensitive);
}

// The columns let go of their items before the items go.
void TGxCustomDataGrid::ClearColumnFormulas()
{
    if (!FColumnFormulas)
        return;
    for (std::int32_t col = 0; col < ColCount(); ++col) {
        if (TGxGridColumn *column = ColumnIfAny(col))
            static_cast<TGxDataGridColumn *>(column)->BindFormulaCode(nullptr);
    }
    FColumnFormulas->ClearFormulas();
    TGxFormulaNameList &names = FColumnFormulas->Names();
    // Only names added for columns are removed, one by one, so other entries in the list survive.
    for (const QString &name : std::as_const(FColumnNames)) {
        if (const std::int32_t index = names.IndexOf(name); index >= 0)
            names.Delete(index);
    }
    FColumnNames.clear();
}

TGxGridFormulaItem *TGxCustomDataGrid::CompileColumnFormula(const QString &AFormula)
{
    return ColumnFormulas().CreateFormula(AFormula, nullptr, true, nullptr);
}

void TGxCustomDataGrid::PrepareColumnsFormula()
{
    // Works in two passes: all column names are registered before the first formula is compiled,
    // so a formula can refer to a column further right.
    ClearColumnFormulas();
    TGxDataGridColumnFormulas &formulas = ColumnFormulas();
    for (std::int32_t col = 0; col < ColCount(); ++col) {
        const TGxGridColumn *column = ColumnIfAny(col);
        const QString name = column ? column->ColName.trimmed() : QString();
        if (name.isEmpty())
            continue;
        // Column 0 is entered as -1 and column 2 as -3; the added one keeps the first column's
        // number negative too.
        formulas.Names().Add(name, -(col + 1), false);
        FColumnNames << name;
    }
    for (std::int32_t col = 0; col < ColCount(); ++col) {
        auto *column = static_cast<TGxDataGridColumn *>(ColumnIfAny(col));
        const QString text = column ? column->GetFormula().trimmed() : QString();
        if (text.isEmpty())
            continue;
        TGxGridFormulaItem *item = CompileColumnFormula(text);
        column->BindFormulaCode(item);
        // The handler holds the column's index, not its handle, and looks the column up again on
        // each change.
        item->OnChange = [this, col] { ColumnFormulaChanged(col); };
    }
    FIsColumnFormulaModified = false;
}

void TGxCustomDataGrid::ColumnFormulaChanged(std::int32_t ACol)
{
    const TGxDataGridColumn &column = Columns(ACol);
    long double value = 0;
    // The code is not null here, since this handler is set only on an item already bound to its
    // column. The result goes into the row that the formulas object currently holds as its row
    // index.
    column.FormulaCode()->GetValue(value);
    GetCells(ACol, FColumnFormulas->RowIndex()).SetAsFloat(value);
}

void TGxCustomDataGrid::CalcRow(std::int32_t ARow)
{
    // Rebuilding waits until a row is calculated, so several formula edits in a row cost one
    // rebuild. The null test covers the first use.
    if (FIsColumnFormulaModified || !FColumnFormulas)
        PrepareColumnsFormula();
    FColumnFormulas->Calculate(ARow);
}

QVariant TGxCustomDataGrid::CalcRow(std::int32_t ARow, const QString &AFormula)
{
    if (FIsColumnFormulaModified || !FColumnFormulas)
        PrepareColumnsFormula();
    // This item is temporary: it is bound to no column and gets no OnChange here, so its result is
    // returned and not written to a cell by ColumnFormulaChanged.
    TGxGridFormulaItem *item = CompileColumnFormula(AFormula);
    struct TRemove
    {
        TGxDataGridColumnFormulas &Formulas;
        TGxGridFormulaItem *Item;
        // Removing the item in a destructor also covers the case where Calculate or GetValue
        // throws.
        ~TRemove() { Formulas.RemoveFormula(Item); }
    } remove{*FColumnFormulas, item};
    // The row must be set before calculating, and it is not put back afterwards.
    FColumnFormulas->SetRowIndex(ARow);
    item->Calculate();
    QVariant value;
    item->GetValue(value);
    return value;
}
