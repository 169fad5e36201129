// The selection's clipboard operations, forwarded to its grid.

#include "GxCustomGrid.h"
#include "GxGridSelection.h"

void TGxGridSelection::Copy()
{
    Grid().CopyToClipboard(Bounds());
}

void TGxGridSelection::Cut()
{
    Grid().CutToClipboard(Bounds());
}

void TGxGridSelection::Paste()
{
    Paste(Grid().DefaultPasteMode());
}

void TGxGridSelection::Paste(TGxGridPasteMode AMode)
{
    Grid().PasteFromClipboard(Bounds(), AMode);
}

// A copy of this grid at or below the insert point moves down with its
// rows, so it is registered again there.
void TGxGridSelection::InsertCopy(TGxGridPasteMode AMode)
{
    TGxCustomGrid *source = TGxCustomGrid::CopySource();
    if (!source)
        return;
    TGxCustomGrid &grid = Grid();
    const QRect copied = source->CopyRange();
    const std::int32_t count = copied.height();
    const std::int32_t top = GetTop();
    if (source == &grid && copied.top() >= top) {
        const bool isCut = source->CopyIsCut();
        grid.StopCopyMarquee();
        grid.InsertRow(top, count, false);
        grid.CopyRangeToClipboard(copied.translated(0, count), isCut);
    } else {
        grid.InsertRow(top, count, false);
    }
    Paste(AMode);
}
