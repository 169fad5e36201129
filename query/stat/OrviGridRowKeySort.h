#pragma once
// The statistics grid's local sort by one column, in the order
// TGxCustomGrid::SortRow gives (ties included): each row's key cell is read
// and converted once into a key (values first, then empty cells, then rows
// without a cell, whatever the direction; numbers compared as numbers, any
// other pair of values by their texts, case-sensitively), the keys are
// sorted once by the grid's own quicksort, and the rows are then moved into
// that order with at most one exchange per row. SortRow instead reads and
// converts two cells on every comparison. The grid's sort hooks and its
// refusal of merged cells apply as in SortRow. Cells compare as TGxCell
// compares them: a cell kind that overrides Compare is not sorted here.

#include <cstdint>
#include <vector>

class TGxCustomGrid;

class TOrviGridRowKeySort
{
public:
    // The rows ARow1..ARow2 (clamped to the client rows) by column ACol:
    // element k is the offset from the first row of the row that goes k
    // rows below it.
    static std::vector<std::int32_t> Order(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow1,
                                           std::int32_t ARow2, bool Ascending);
    // Sorts the rows in place as SortRow(ACol, ACol, ARow1, ARow2,
    // Ascending) does and returns Order's answer; empty when a hook took the
    // sort over or there was nothing to sort.
    static std::vector<std::int32_t> Sort(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow1,
                                          std::int32_t ARow2, bool Ascending);

private:
    static void MoveRows(TGxCustomGrid &AGrid, std::int32_t ARow1, const std::vector<std::int32_t> &AOrder);
};
