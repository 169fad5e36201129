/*
 * Keeps a name-to-kind registry and decides which cell kind belongs at each grid position.
 * TCellClassManager stores each registration in TCellInfos, then walks the affected range and
 * swaps existing cells whose kind no longer fits. TCellInfos keeps sparse vectors in which a
 * missing slot and a null slot both mean no entry, so lookups fall through to a default. Neither
 * default may be null, because the manager dereferences lookup results unchecked.
 */
#include "CellClassManager.h"

#include "Cells.h"
#include "GxCell.h"
#include "GxCustomGrid.h"

#include <QtCore/QHash>

#include <algorithm>

namespace {

// The function-local static is built on first call, so registration also works during static
// initialisation of other units. Only addresses are stored, so a registered kind must outlive its
// use through the registry.
QHash<QString, const TGxCellClass *> &GxCellClassRegistry()
{
    static QHash<QString, const TGxCellClass *> registry;
    return registry;
}

} // namespace

void RegisterCellClass(const TGxCellClass &AClass)
{
    GxCellClassRegistry().insert(AClass.Name(), &AClass);
}

const TGxCellClass *FindCellClass(const QString &AName)
{
    return GxCellClassRegistry().value(AName, nullptr);
}

QStringList CellClassNames()
{
    return GxCellClassRegistry().keys();
}

TCellInfos::TCellInfos(TGxCustomGrid &AGrid, TInfo ADefInfo, TInfo AFixedDefInfo)
    : FGrid(AGrid), FDefInfo(ADefInfo), FFixedDefInfo(AFixedDefInfo)
{
}

// An index outside the vector reads as no entry, which lets the vectors stay shorter than the
// grid.
TCellInfos::TInfo TCellInfos::At(const TRowInfos &AInfos, std::int32_t AIndex)
{
    return AIndex >= 0 && std::size_t(AIndex) < AInfos.size() ? AInfos[std::size_t(AIndex)] : nullptr;
}

void TCellInfos::Put(TRowInfos &AInfos, std::int32_t AIndex, TInfo AInfo)
{
    if (AIndex < 0)
        return;
    if (std::size_t(AIndex) >= AInfos.size()) {
        // Clearing a slot past the end needs no growth, since it already reads as empty. Storing
        // at index 5 in a vector of 3 grows it to 6 and leaves slots 3 and 4 null.
        if (!AInfo)
            return;
        AInfos.resize(std::size_t(AIndex) + 1);
    }
    AInfos[std::size_t(AIndex)] = AInfo;
}

// With one fixed row and column, an entry C on column 2 and R on row 3, cell (2,3) gives C, (4,3)
// gives R and (0,3) gives the fixed default. The cell's own entry is tested before the fixed
// check, so a header cell can have its own kind too.
TCellInfos::TInfo TCellInfos::GetInfo(std::int32_t ACol, std::int32_t ARow) const
{
    if (ARow >= 0 && std::size_t(ARow) < FCellData.size()) {
        if (TInfo own = At(FCellData[std::size_t(ARow)], ACol))
            return own;
    }
    if (ACol < FGrid.FixedColCount() || ARow < FGrid.FixedRowCount())
        return FFixedDefInfo;
    if (TInfo column = At(FColData, ACol))
        return column;
    if (TInfo row = At(FRowData, ARow))
        return row;
    return FDefInfo;
}

TCellInfos::TInfo TCellInfos::GetColInfo(std::int32_t ACol) const
{
    const TInfo column = At(FColData, ACol);
    return column ? column : FDefInfo;
}

// Unlike the column and row setters, this stores the default kind as a real entry, so such a cell
// keeps it when the default later changes.
void TCellInfos::SetInfo(std::int32_t ACol, std::int32_t ARow, TInfo AInfo)
{
    if (ARow < 0)
        return;
    if (std::size_t(ARow) >= FCellData.size()) {
        if (!AInfo)
            return;
        FCellData.resize(std::size_t(ARow) + 1);
    }
    Put(FCellData[std::size_t(ARow)], ACol, AInfo);
}

void TCellInfos::SetColInfo(std::int32_t ACol, TInfo AInfo)
{
    // Null instead of the default lets the column follow later default changes, and lets row
    // entries show through.
    Put(FColData, ACol, AInfo == FDefInfo ? nullptr : AInfo);
}

void TCellInfos::SetRowInfo(std::int32_t ARow, TInfo AInfo)
{
    Put(FRowData, ARow, AInfo == FDefInfo ? nullptr : AInfo);
}

bool TCellInfos::IsDefault(std::int32_t ACol, std::int32_t ARow) const
{
    return ARow < 0 || std::size_t(ARow) >= FCellData.size() || !At(FCellData[std::size_t(ARow)], ACol);
}

namespace {

template <class T> void CellInfosInsert(std::vector<T> &AList, std::int32_t AIndex, std::int32_t ACount)
{
    // Past the end there are only implied empty slots, so shifting them changes nothing.
    if (AIndex >= 0 && std::size_t(AIndex) < AList.size())
        AList.insert(AList.begin() + AIndex, std::size_t(ACount), T{});
}

template <class T> void CellInfosDelete(std::vector<T> &AList, std::int32_t AIndex, std::int32_t ACount)
{
    if (AIndex < 0 || std::size_t(AIndex) >= AList.size())
        return;
    // Clamps the range to the stored part: with 5 slots, index 3 and count 10, slots 3 and 4 go.
    const auto last = std::min(AList.size(), std::size_t(AIndex) + std::size_t(ACount));
    AList.erase(AList.begin() + AIndex, AList.begin() + std::ptrdiff_t(last));
}

template <class T> void CellInfosMove(std::vector<T> &AList, std::int32_t ACurIndex, std::int32_t ANewIndex)
{
    // A negative index only wraps this unsigned value, which is not used until the check below has
    // passed.
    const std::size_t needed = std::size_t(std::max(ACurIndex, ANewIndex)) + 1;
    if (ACurIndex < 0 || ANewIndex < 0 || (std::size_t(ACurIndex) >= AList.size() && std::size_t(ANewIndex) >= AList.size()))
        return;
    // One index may lie past the end; growing first gives both positions a real slot, so an empty
    // one can move as well.
    if (AList.size() < needed)
        AList.resize(needed);
    T item = std::move(AList[std::size_t(ACurIndex)]);
    AList.erase(AList.begin() + ACurIndex);
    // The target counts in the list after removal: moving 0 to 2 in A B C D gives B C A D.
    AList.insert(AList.begin() + ANewIndex, std::move(item));
}

template <class T> void CellInfosExchange(std::vector<T> &AList, std::int32_t AIndex1, std::int32_t AIndex2)
{
    const std::size_t needed = std::size_t(std::max(AIndex1, AIndex2)) + 1;
    if (AIndex1 < 0 || AIndex2 < 0 || (std::size_t(AIndex1) >= AList.size() && std::size_t(AIndex2) >= AList.size()))
        return;
    if (AList.size() < needed)
        AList.resize(needed);
    std::swap(AList[std::size_t(AIndex1)], AList[std::size_t(AIndex2)]);
}

} // namespace

void TCellInfos::ExchangeRow(std::int32_t AIndex1, std::int32_t AIndex2)
{
    // Cell entries and row entries sit in separate lists, so every row operation must change both
    // alike.
    CellInfosExchange(FCellData, AIndex1, AIndex2);
    CellInfosExchange(FRowData, AIndex1, AIndex2);
}

void TCellInfos::InsertRow(std::int32_t AIndex, std::int32_t ACount)
{
    CellInfosInsert(FCellData, AIndex, ACount);
    CellInfosInsert(FRowData, AIndex, ACount);
}

void TCellInfos::DeleteRow(std::int32_t AIndex, std::int32_t ACount)
{
    CellInfosDelete(FCellData, AIndex, ACount);
    CellInfosDelete(FRowData, AIndex, ACount);
}

void TCellInfos::MoveRow(std::int32_t ACurIndex, std::int32_t ANewIndex)
{
    CellInfosMove(FCellData, ACurIndex, ANewIndex);
    CellInfosMove(FRowData, ACurIndex, ANewIndex);
}

void TCellInfos::InsertCol(std::int32_t AIndex, std::int32_t ACount)
{
    // Rows have different lengths, so each is bounds-checked on its own.
    for (TRowInfos &row : FCellData)
        CellInfosInsert(row, AIndex, ACount);
    CellInfosInsert(FColData, AIndex, ACount);
}

void TCellInfos::DeleteCol(std::int32_t AIndex, std::int32_t ACount)
{
    for (TRowInfos &row : FCellData)
        CellInfosDelete(row, AIndex, ACount);
    CellInfosDelete(FColData, AIndex, ACount);
}

void TCellInfos::MoveCol(std::int32_t ACurIndex, std::int32_t ANewIndex)
{
    for (TRowInfos &row : FCellData)
        CellInfosMove(row, ACurIndex, ANewIndex);
    CellInfosMove(FColData, ACurIndex, ANewIndex);
}

// FDefaultFixedCellClass must stay declared before FData, whose initialiser reads it.
TCellClassManager::TCellClassManager(TGxCustomGrid &AGrid, const TGxCellClass *ADefaultCellClass,
                                     const TGxCellClass *ADefaultFixedCellClass)
    : FGrid(AGrid),
      FDefaultFixedCellClass(ADefaultFixedCellClass ? ADefaultFixedCellClass : &TGxCell::Class()),
      FData(AGrid, ADefaultCellClass ? ADefaultCellClass : &TGxCell::Class(), FDefaultFixedCellClass)
{
}

const TGxCellClass &TCellClassManager::GetCellClass(std::int32_t ACol, std::int32_t ARow) const
{
    return *FData.GetInfo(ACol, ARow);
}

const TGxCellClass &TCellClassManager::GetColCellClass(std::int32_t ACol) const
{
    return *FData.GetColInfo(ACol);
}

void TCellClassManager::SetCellClass(std::int32_t ACol, std::int32_t ARow, const TGxCellClass &AClass)
{
    FData.SetInfo(ACol, ARow, &AClass);
    RefreshCells(QRect(QPoint(ACol, ARow), QPoint(ACol, ARow)));
}

void TCellClassManager::SetColCellClass(std::int32_t ACol, const TGxCellClass &AClass)
{
    FData.SetColInfo(ACol, &AClass);
    // Starts below the fixed rows, as column entries do not reach them. Without client rows,
    // bottom is less than top and nothing is visited.
    RefreshCells(QRect(QPoint(ACol, FGrid.FixedRowCount()), QPoint(ACol, FGrid.RowCount() - 1)));
}

void TCellClassManager::SetRowCellClass(std::int32_t ARow, const TGxCellClass &AClass)
{
    FData.SetRowInfo(ARow, &AClass);
    RefreshCells(QRect(QPoint(FGrid.FixedColCount(), ARow), QPoint(FGrid.ColCount() - 1, ARow)));
}

void TCellClassManager::Clear(std::int32_t ACol, std::int32_t ARow)
{
    FData.Clear(ACol, ARow);
    RefreshCells(QRect(QPoint(ACol, ARow), QPoint(ACol, ARow)));
}

void TCellClassManager::ClearCol(std::int32_t ACol)
{
    // Passing the current default makes SetColInfo store null, which removes the entry.
    SetColCellClass(ACol, *FData.DefInfo());
}

void TCellClassManager::ClearRow(std::int32_t ARow)
{
    SetRowCellClass(ARow, *FData.DefInfo());
}

void TCellClassManager::SetDefaultCellClass(const TGxCellClass *AValue)
{
    // Null is ignored here, whereas the fixed setter falls back to the plain kind; both keep the
    // default non-null.
    if (AValue)
        FData.SetDefInfo(AValue);
}

void TCellClassManager::SetDefaultFixedCellClass(const TGxCellClass *AValue)
{
    FDefaultFixedCellClass = AValue ? AValue : &TGxCell::Class();
    FData.SetFixedDefInfo(FDefaultFixedCellClass);
    // Two bands cover the header: the fixed rows across the full width, then the fixed columns
    // over the full height. Cells with their own entry still resolve to it.
    RefreshCells(QRect(QPoint(0, 0), QPoint(FGrid.ColCount() - 1, FGrid.FixedRowCount() - 1)));
    RefreshCells(QRect(QPoint(0, 0), QPoint(FGrid.FixedColCount() - 1, FGrid.RowCount() - 1)));
}

void TCellClassManager::RefreshCells(const QRect &ARange)
{
    // Holds positions, not cell pointers, for repainting once the update has ended.
    std::vector<std::pair<std::int32_t, std::int32_t>> replaced;
    FGrid.BeginUpdate();
    try {
        for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row) {
            for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col) {
                TGxCell *cell = nullptr;
                if (FGrid.SeekCell(col, row, cell) && !GetCellClass(col, row).IsClassOf(*cell))
                    replaced.emplace_back(ReplaceCell(*cell).GetCol(), row);
            }
        }
    } catch (...) {
        // Closes the update on failure too, and repaints the cells already replaced before passing
        // the exception on.
        FGrid.EndUpdate(false);
        for (const auto &[col, row] : replaced)
            FGrid.InvalidateCell(col, row);
        throw;
    }
    FGrid.EndUpdate(false);
    for (const auto &[col, row] : replaced)
        FGrid.InvalidateCell(col, row);
}

// The new cell takes over everything the old one carried: value, style,
// image, notes, data, dependents, merged region, name and active state.
TGxCell &TCellClassManager::ReplaceCell(TGxCell &AOld)
{
    const std::int32_t col = AOld.GetCol(), row = AOld.GetRow();
    // Emptying the slot first makes GetCells supply a new cell. The old one stays alive in this
    // pointer until return, so its contents can still be read.
    std::unique_ptr<TGxCell> old = AOld.Container().TakeCell(col);
    TGxCell &cell = FGrid.GetCells(col, row);
    cell.SetUnion(old->Union());
    FGrid.CellReplaced(*old, cell);
    cell.CopyValue(*old);
    // A cell without its own style must not gain one through the swap.
    if (old->HasOwnStyle())
        cell.SetStyle(old->GetStyle());
    cell.SetImageIndex(old->GetImageIndex());
    cell.MoveExtrasFrom(*old);
    return cell;
}
