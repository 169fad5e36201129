#pragma once
// The grid's events of copying, pasting and sorting rows.

#include <QtCore/QRect>

#include <cstdint>
#include <functional>
#include <vector>

class TGqSheet;
class TGxCell;
class TGxCustomGrid;
enum TGxGridPasteMode : std::uint8_t;

struct TGxGridCopyEvents
{
    using TCopyQuery = std::function<void(TGxCustomGrid *, const QRect &, bool &)>;
    using TColumns = std::vector<std::int32_t>;

    // Allow starts true; false refuses the operation.
    TCopyQuery OnCopy, OnCut, OnPaste, OnBeforePaste;
    std::function<void(TGxCustomGrid *, const QRect &)> OnAfterPaste;
    // Pastes a text table in place of the grid.
    std::function<void(TGxCustomGrid *, QRect &, TGqSheet &)> OnCustomPaste;
    // Copies one cell in place of the grid: source, destination, mode, cut.
    std::function<void(TGxCustomGrid *, TGxCell &, TGxCell &, TGxGridPasteMode, bool)> OnCellCustomCopy;
    // Asked before sorting: true in AHandled means the handler sorted.
    std::function<void(TGxCustomGrid *, const TColumns &, std::int32_t, std::int32_t, bool, bool &)> OnSortRow;
    // Negative when ARow1 sorts before ARow2 ascending, 0 when equal.
    std::function<std::int32_t(TGxCustomGrid *, std::int32_t, std::int32_t, std::int32_t)> OnSortRowCompare;
    std::function<void(TGxCustomGrid *, const TColumns &, std::int32_t, std::int32_t, bool)> OnAfterSortRow;
};
