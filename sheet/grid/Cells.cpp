#include "Cells.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "SmallObjectPool.h"
#include "Unions.h"

#include <algorithm>
#include <functional>
#include <vector>

void *TGqGridRow::operator new(std::size_t ASize)
{
    return plat::AllocateSmallObject(ASize);
}

void TGqGridRow::operator delete(void *APointer, std::size_t ASize)
{
    plat::ReleaseSmallObject(APointer, ASize);
}

TGqGridRow::TGqGridRow(TCells &AContainer) : FContainer(AContainer)
{
}

// The cells go first: they still ask their row for its index.
TGqGridRow::~TGqGridRow()
{
    Clear();
}

TGxCell *TGqGridRow::Cell(std::int32_t ACol) const
{
    return static_cast<TGxCell *>(GetItem(ACol));
}

void TGqGridRow::SetCell(std::int32_t ACol, std::unique_ptr<TGxCell> ACell)
{
    if (ACell) {
        ACell->FContainer = this;
        ACell->FCol = ACol;
    }
    SetItem(ACol, std::move(ACell));
}

std::unique_ptr<TGxCell> TGqGridRow::TakeCell(std::int32_t ACol)
{
    return std::unique_ptr<TGxCell>(static_cast<TGxCell *>(Replace(ACol, nullptr).release()));
}

TGxGridRow &TGqGridRow::RowObject()
{
    if (!FRowObject)
        FRowObject = FContainer.Grid().CreateRowObject(*this);
    return *FRowObject;
}

void TGqGridRow::SetVisible(bool AValue)
{
    FVisible = AValue;
    RowObject().SetOption(roHidden, !AValue);
}

void TGqGridRow::Renumerate(int AFrom, int ATo)
{
    for (int col = AFrom; col <= ATo && col < Count(); ++col) {
        if (TGxCell *cell = Cell(col))
            cell->FCol = col;
    }
}

TCells::TCells(TGxCustomGrid &AGrid) : FGrid(AGrid)
{
}

TCells::~TCells()
{
    Clear();
}

// The pools hand freed blocks out again last freed first. Freed by index, a
// grid whose rows were sorted would scatter the next grid's rows and cells
// over memory in that sorted order, and every walk down them would miss the
// cache at each row; freed in falling order of their addresses, the blocks
// come back in rising order, as fresh memory would.
void TCells::FreeAllRows()
{
    std::vector<std::unique_ptr<TGxObject>> rows;
    rows.reserve(std::size_t(Count()));
    for (int index = 0; index < Count(); ++index) {
        if (std::unique_ptr<TGxObject> row = Replace(index, nullptr))
            rows.push_back(std::move(row));
    }
    Clear();
    std::sort(rows.begin(), rows.end(),
              [](const auto &A, const auto &B) { return std::greater<>()(A.get(), B.get()); });
    for (std::unique_ptr<TGxObject> &row : rows)
        row.reset();
}

std::unique_ptr<TGxObjectList> TCells::CreateList()
{
    return std::make_unique<TGqGridRow>(*this);
}

// A row has room for every column up front, within a bound: a sparse sheet
// of very many columns and rows would otherwise hold mostly empty slots.
void TCells::ListCreated(TGxObjectList *AList, int AIndex)
{
    constexpr std::int32_t MaxReservedSlots = 1024;
    auto *row = static_cast<TGqGridRow *>(AList);
    row->Reserve(std::min(FGrid.ColCount(), MaxReservedSlots));
    row->FRowIndex = AIndex;
    row->FHeight = FDefaultRowHeight;
    row->FVisible = true;
}

void TCells::Renumerate(int AFrom, int ATo)
{
    for (int index = AFrom; index <= ATo && index < Count(); ++index) {
        if (auto *row = static_cast<TGqGridRow *>(GetItem(index)))
            row->FRowIndex = index;
    }
}

// The list grows to the grid's row count at once (up to a bound) rather
// than doubling its way there: a long sheet filled from the top would
// otherwise copy and fault in every intermediate list. Beyond that it
// still grows geometrically.
TGqGridRow &TCells::Row(std::int32_t ARow)
{
    constexpr std::int32_t MaxReservedRows = 1 << 22;
    if (TGqGridRow *row = RowIfAny(ARow))
        return *row;
    if (ARow >= Capacity()) {
        const std::int32_t doubled = Capacity() <= MaxReservedRows ? 2 * Capacity() : Capacity() + MaxReservedRows;
        Reserve(std::max({ARow + 1, doubled, std::min(FGrid.RowCount(), MaxReservedRows)}));
    }
    return *static_cast<TGqGridRow *>(Ensure(ARow));
}

TGqGridRow *TCells::RowIfAny(std::int32_t ARow) const
{
    return static_cast<TGqGridRow *>(GetItem(ARow));
}

std::unique_ptr<TGqGridRow> TCells::DetachedRow(std::int32_t ARow) const
{
    auto row = std::make_unique<TGqGridRow>(const_cast<TCells &>(*this));
    row->FRowIndex = ARow;
    row->FHeight = FDefaultRowHeight;
    return row;
}

bool TCells::TryGetCell(std::int32_t ACol, std::int32_t ARow, TGxCell *&ACell) const
{
    const TGqGridRow *row = RowIfAny(ARow);
    ACell = row ? row->Cell(ACol) : nullptr;
    return ACell != nullptr;
}

// The merged regions follow every insert and delete.
void TCells::InsertCols(std::int32_t AIndex, std::int32_t ACount)
{
    ForAll([=](int, TGxObject *ARow) {
        if (AIndex <= static_cast<TGqGridRow *>(ARow)->Count())
            static_cast<TGqGridRow *>(ARow)->Insert(AIndex, ACount);
        return 0;
    });
    FGrid.Unions().AdjustForCols(AIndex, ACount);
}

void TCells::DeleteCols(std::int32_t AIndex, std::int32_t ACount)
{
    ForAll([=](int, TGxObject *ARow) {
        static_cast<TGqGridRow *>(ARow)->Delete(AIndex, ACount);
        return 0;
    });
    FGrid.Unions().AdjustForCols(AIndex, -ACount);
}

void TCells::InsertRows(std::int32_t AIndex, std::int32_t ACount)
{
    if (AIndex <= Count())
        Insert(AIndex, ACount);
    FGrid.Unions().AdjustForRows(AIndex, ACount);
}

void TCells::DeleteRows(std::int32_t AIndex, std::int32_t ACount)
{
    Delete(AIndex, ACount);
    FGrid.Unions().AdjustForRows(AIndex, -ACount);
}

void TCells::MoveCol(std::int32_t ACurIndex, std::int32_t ANewIndex)
{
    ForAll([=](int, TGxObject *ARow) {
        static_cast<TGqGridRow *>(ARow)->Move(ACurIndex, ANewIndex);
        return 0;
    });
}

void TCells::MoveRow(std::int32_t ACurIndex, std::int32_t ANewIndex)
{
    Move(ACurIndex, ANewIndex);
}

void TCells::SetDefaultRowHeight(std::int32_t AValue)
{
    ForAll([this, AValue](int, TGxObject *ARow) {
        auto *row = static_cast<TGqGridRow *>(ARow);
        if (row->FHeight == FDefaultRowHeight)
            row->FHeight = AValue;
        return 0;
    });
    FDefaultRowHeight = AValue;
}
