/*
 * Sorts a range of grid rows by one column without touching the cells during the comparisons.
 * Order reads the key cells into an array and sorts an index array against it, leaving the grid's
 * rows where they are; Sort wraps this in the grid's before and after hooks and lets MoveRows
 * carry the result out. Keys, order and moves count in offsets from the first clamped row, so the
 * clamping has to come first.
 */
#include "OrviGridRowKeySort.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxQuickSort_p.h"
#include "Unions.h"

#include <QtCore/QRect>
#include <QtCore/QScopeGuard>
#include <QtCore/QString>

#include <algorithm>
#include <numeric>
#include <utility>

namespace OrviGridRowKeySortP {

// A key cell's place, whatever the direction.
enum TKeyRank : std::uint8_t { krValue, krEmpty, krNoCell };

struct TRowKey
{
    const TGxCell *Cell = nullptr;
    TKeyRank Rank = krNoCell;
    bool IsNumber = false;
    long double Number = 0;
    // Only read when the column holds a value that is no number.
    QString Text;
};

// The rows of the sort, as SortRow normalises them.
std::pair<std::int32_t, std::int32_t> ClientRows(const TGxCustomGrid &AGrid, std::int32_t ARow1, std::int32_t ARow2)
{
    if (ARow1 > ARow2)
        std::swap(ARow1, ARow2);
    // A range that misses the client rows comes back with first above last, which the callers take
    // as empty. With 2 fixed rows and 10 rows in all, (0, 20) gives (2, 9) and (0, 1) gives (2,
    // 1).
    return {std::max(ARow1, AGrid.FixedRowCount()), std::min(ARow2, AGrid.RowCount() - 1)};
}

// Each row's cell read once; the texts only when some pair of values will
// compare by text.
std::vector<TRowKey> ReadKeys(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow1, std::int32_t ARow2)
{
    // An inverted range would otherwise give a negative length, which the cast turns into a huge
    // size.
    std::vector<TRowKey> keys(std::size_t(std::max(ARow2 - ARow1 + 1, 0)));
    bool hasText = false;
    for (std::int32_t row = ARow1; row <= ARow2; ++row) {
        TRowKey &key = keys[std::size_t(row - ARow1)];
        TGxCell *cell = nullptr;
        if (!AGrid.SeekCell(ACol, row, cell) || !cell)
            continue;
        key.Cell = cell;
        key.Rank = cell->IsEmpty() ? krEmpty : krValue;
        if (key.Rank != krValue)
            continue;
        key.IsNumber = cell->IsNumberValue();
        if (key.IsNumber)
            key.Number = cell->GetAsFloat();
        hasText = hasText || !key.IsNumber;
    }
    // A second pass, because one text in the last row makes the numbers read before it need their
    // texts as well.
    for (TRowKey &key : keys) {
        if (hasText && key.Rank == krValue)
            key.Text = key.Cell->GetAsString();
    }
    return keys;
}

// TGxCustomGrid's comparison of two rows' key cells; ASign is 1 ascending,
// -1 descending, and the sort multiplies by it again.
std::int32_t CompareKeys(const TRowKey &AKey1, const TRowKey &AKey2, std::int32_t ASign)
{
    // The quicksort multiplies by the sign again, so the two cancel: value against empty gives -1
    // * 1 ascending and 1 * -1 descending, which puts the value first both times.
    if (AKey1.Rank != AKey2.Rank)
        return AKey1.Rank < AKey2.Rank ? -ASign : ASign;
    if (AKey1.Rank != krValue)
        return 0;
    if (AKey1.IsNumber && AKey2.IsNumber)
        return AKey1.Number < AKey2.Number ? -1 : (AKey1.Number > AKey2.Number ? 1 : 0);
    return AKey1.Text.compare(AKey2.Text, Qt::CaseSensitive);
}

} // namespace OrviGridRowKeySortP

std::vector<std::int32_t> TOrviGridRowKeySort::Order(const TGxCustomGrid &AGrid, std::int32_t ACol,
                                                     std::int32_t ARow1, std::int32_t ARow2, bool Ascending)
{
    using namespace OrviGridRowKeySortP;
    const auto [first, last] = ClientRows(AGrid, ARow1, ARow2);
    const std::vector<TRowKey> keys = ReadKeys(AGrid, ACol, first, last);
    std::vector<std::int32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    const std::int32_t sign = Ascending ? 1 : -1;
    if (order.size() > 1)
        GxQuickSort(
            0, std::int32_t(order.size()) - 1, sign,
            [&](std::int32_t A, std::int32_t B) {
                // A and B are places in order, not rows; swaps move these small indexes while the
                // keys stay where they were read.
                return CompareKeys(keys[std::size_t(order[std::size_t(A)])], keys[std::size_t(order[std::size_t(B)])],
                                   sign);
            },
            [&](std::int32_t A, std::int32_t B) { std::swap(order[std::size_t(A)], order[std::size_t(B)]); });
    return order;
}

std::vector<std::int32_t> TOrviGridRowKeySort::Sort(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow1,
                                                    std::int32_t ARow2, bool Ascending)
{
    const auto [first, last] = OrviGridRowKeySortP::ClientRows(AGrid, ARow1, ARow2);
    const std::vector<std::int32_t> columns{ACol};
    // Whole rows move, so a merged cell in any client column blocks the sort, not just one in
    // ACol.
    if (first <= last && AGrid.Unions().HasUnion(QRect(QPoint(AGrid.FixedColCount(), first),
                                                       QPoint(AGrid.ColCount() - 1, last))))
        throw EPlainError(QStringLiteral("该操作不允许有合并单元格"));
    if (AGrid.DoSortRow(columns, first, last, Ascending))
        return {};
    std::vector<std::int32_t> order;
    {
        AGrid.BeginUpdate();
        // Runs at the closing brace, also when Order or MoveRows throws, so BeginUpdate is matched
        // and DoAfterSortRow comes after this update has ended.
        const auto repaint = qScopeGuard([&] {
            AGrid.EndUpdate(false);
            AGrid.InvalidateClientRange();
            AGrid.InvalidateRange(QRect(QPoint(ACol, 0), QPoint(ACol, AGrid.FixedRowCount() - 1)));
        });
        order = Order(AGrid, ACol, first, last, Ascending);
        MoveRows(AGrid, first, order);
    }
    AGrid.DoAfterSortRow(columns, first, last, Ascending);
    return order;
}

void TOrviGridRowKeySort::MoveRows(TGxCustomGrid &AGrid, std::int32_t ARow1, const std::vector<std::int32_t> &AOrder)
{
    // at[k]: the original offset of the row now k rows below ARow1; where is its inverse.
    std::vector<std::int32_t> at(AOrder.size()), where(AOrder.size());
    std::iota(at.begin(), at.end(), 0);
    std::iota(where.begin(), where.end(), 0);
    for (std::size_t k = 0; k < AOrder.size(); ++k) {
        // Places below k are settled, so from is k or more. For {2, 0, 1}: k=0 exchanges offsets 0
        // and 2, k=1 finds row 0 at offset 2 and exchanges 1 and 2, k=2 is in place.
        const std::size_t from = std::size_t(where[std::size_t(AOrder[k])]);
        if (from == k)
            continue;
        AGrid.ExchangeRow(ARow1 + std::int32_t(k), ARow1 + std::int32_t(from));
        std::swap(at[k], at[from]);
        where[std::size_t(at[k])] = std::int32_t(k);
        where[std::size_t(at[from])] = std::int32_t(from);
    }
}
