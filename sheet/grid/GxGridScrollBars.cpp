// The two scroll bars: the scroll information the grid computes, kept per
// bar and applied to Qt's bars, and the bars' actions mapped back onto the
// top-left coordinate.

#include "Cells.h"
#include "GxCustomGrid.h"
#include "GxGridEventSink.h"
#include "GxGridRowColumn.h"
#include "GxGridShapes.h"

#include <Window.h>

#include <QtCore/QSignalBlocker>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace {

constexpr std::uint32_t GxSifRange = 1, GxSifPage = 2, GxSifPos = 4;

// A bar let go after an arrow or page click ends the scroll; the thumb's
// release ends it through the slider.
class TGxScrollEndFilter : public QObject
{
public:
    TGxScrollEndFilter(TGxCustomGrid &AGrid, bool AIsVert, QScrollBar &ABar)
        : QObject(&ABar), FGrid(AGrid), FIsVert(AIsVert), FBar(ABar)
    {
    }

    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        // The filter runs before the bar handles the release, so a dragged thumb still reads as
        // down here and is left to sliderReleased; otherwise its end event would come twice.
        if (AEvent->type() == QEvent::MouseButtonRelease && !FBar.isSliderDown())
            FIsVert ? FGrid.DoEndScrollVert() : FGrid.DoEndScrollHorz();
        return false;
    }

private:
    TGxCustomGrid &FGrid;
    bool FIsVert;
    QScrollBar &FBar;
};

} // namespace

const std::vector<std::int32_t> &TGxCustomGrid::HiddenRows() const
{
    // The list is a cache rebuilt on demand, so whatever changes a row's height has to set the
    // stale flag. CountVisibleRows runs binary searches on it, which need the rows in ascending
    // order.
    if (FHiddenRowsStale) {
        FHiddenRows.clear();
        FCells->ForAll([this](int ARow, TGxObject *AStorage) {
            if (static_cast<TGqGridRow *>(AStorage)->Height() == 0 || FRowHeights->GetViewHeight(ARow) == 0)
                FHiddenRows.push_back(ARow);
            return 0;
        });
        FHiddenRowsStale = false;
    }
    return FHiddenRows;
}

// O(1) without hidden rows; otherwise two searches in the hidden index.
std::int32_t TGxCustomGrid::CountVisibleRows(std::int32_t AFrom, std::int32_t ATo) const
{
    if (ATo < AFrom)
        return 0;
    std::int32_t count = ATo - AFrom + 1;
    if (FHiddenRowCount == 0 && FRowHeights->DefaultSize() > 0)
        return count;
    // With a default height of zero, rows without stored data are hidden too, and the index does
    // not list them. The rows are therefore measured one by one.
    if (FRowHeights->DefaultSize() <= 0) {
        count = 0;
        for (std::int32_t row = AFrom; row <= ATo; ++row)
            count += GetRowHeights(row) != 0;
        return count;
    }
    const std::vector<std::int32_t> &hidden = HiddenRows();
    // With rows 3, 5 and 9 hidden, the span 4 to 9 holds six rows; the searches stop at 3 and 1,
    // so two are hidden and four remain.
    return count - std::int32_t(std::upper_bound(hidden.begin(), hidden.end(), ATo) -
                                std::lower_bound(hidden.begin(), hidden.end(), AFrom));
}

// Columns are hidden by a width of 0 or by their handle.
const std::vector<std::int32_t> &TGxCustomGrid::HiddenCols() const
{
    if (FHiddenColsStale) {
        FHiddenCols.clear();
        const auto addHidden = [this](int ACol) {
            if (GetColWidths(ACol) == 0)
                FHiddenCols.push_back(ACol);
            return 0;
        };
        FColWidths->ForAll([&addHidden](int ACol, void *) { return addHidden(ACol); });
        FColumnList->ForAll([&addHidden](int ACol, TGxObject *) { return addHidden(ACol); });
        // A column can turn up through both its width and its handle. Dropping duplicates keeps it
        // from being subtracted twice, and the searches need the ascending order.
        std::sort(FHiddenCols.begin(), FHiddenCols.end());
        FHiddenCols.erase(std::unique(FHiddenCols.begin(), FHiddenCols.end()), FHiddenCols.end());
        FHiddenColsStale = false;
    }
    return FHiddenCols;
}

// O(1) without hidden columns; otherwise two searches in the hidden index.
std::int32_t TGxCustomGrid::CountVisibleCols(std::int32_t AFrom, std::int32_t ATo) const
{
    if (ATo < AFrom)
        return 0;
    const std::int32_t count = ATo - AFrom + 1;
    if (FHiddenColCount == 0)
        return count;
    const std::vector<std::int32_t> &hidden = HiddenCols();
    return count - std::int32_t(std::upper_bound(hidden.begin(), hidden.end(), ATo) -
                                std::lower_bound(hidden.begin(), hidden.end(), AFrom));
}

// Turns a thumb position, which counts visible rows after the locked ones from zero, into a row
// number, the reverse of nPos in VertScrollInfo.
std::int32_t TGxCustomGrid::RowOfThumb(std::int32_t APos) const
{
    const std::int32_t last = GetViewRowCount();
    std::int32_t row = ViewLockRow() + APos;
    if (FHiddenRowCount > 0) {
        // Each hidden row passed pushes the target one further.
        for (std::int32_t next = row; row < last; row = next) {
            // With ViewLockRow 1, position 3 and row 2 hidden, the first guess is 4; one hidden
            // row up to there makes it 5, and 5 yields 5 again, which ends the loop.
            next = ViewLockRow() + APos + (row - ViewLockRow() + 1 - CountVisibleRows(ViewLockRow(), row));
            if (next == row)
                break;
        }
    }
    row = std::min(row, last);
    while (row < last && GetRowHeights(row) == 0)
        ++row;
    return row;
}

// Every hidden column at or before the target pushes it one further.
std::int32_t TGxCustomGrid::ColOfThumb(std::int32_t APos) const
{
    std::int64_t col = std::int64_t(ViewLockCol()) + std::max(APos, 0);
    if (FHiddenColCount > 0) {
        const std::vector<std::int32_t> &hidden = HiddenCols();
        // The limit moves along with col, so hidden columns reached by earlier pushes count too.
        // With ViewLockCol 1, position 2 and columns 2, 3 and 7 hidden, 3 becomes 4, then 5, and 7
        // lies beyond it.
        for (auto it = std::lower_bound(hidden.begin(), hidden.end(), ViewLockCol()); it != hidden.end() && *it <= col; ++it)
            ++col;
    }
    return std::int32_t(std::min<std::int64_t>(col, GetViewColCount()));
}

TScrollInfo TGxCustomGrid::VertScrollInfo(bool AUpdatePos) const
{
    TScrollInfo info;
    info.fMask = GxSifRange | GxSifPage | (AUpdatePos ? GxSifPos : 0);
    const std::int32_t lockY = CalcViewLockY();
    std::int32_t room = ClientHeight() - GetFooterHeight();
    std::int32_t count = 0;
    // The page is measured from the last row upward: the whole rows that fit when the grid is
    // scrolled to its end. With a height of 200, no footer, lockY 20 and rows of 50, the fourth
    // row overshoots and the page is 3.
    for (std::int32_t row = GetViewRowCount() - 1; room > lockY && row >= ViewLockRow(); --row) {
        const std::int32_t height = GetViewRowHeight(row);
        if (height > 0) {
            room -= height;
            ++count;
        }
    }
    info.nPage = std::uint32_t(std::max(count - (room < lockY ? 1 : 0), 0));
    // FHiddenRowCount takes in hidden locked rows, which ViewLockRow subtracts as well, so they
    // are added back once. With 100 rows, 2 locked, 5 hidden and one of those locked, nMax is 100
    // + 1 - 2 - 5 - 1 = 93, for 94 visible rows.
    const std::int32_t hiddenFrozen = ViewLockRow() - CountVisibleRows(0, ViewLockRow() - 1);
    if (FAutoRowCount) {
        const std::int32_t lastInView = CalcBottomRow(false, false);
        info.nMax = std::max(FRowCount + 3, lastInView) + hiddenFrozen - ViewLockRow() - FHiddenRowCount;
    } else {
        info.nMax = FRowCount + hiddenFrozen - ViewLockRow() - FHiddenRowCount - 1;
    }
    // If the rows would fit on one page but the view is still scrolled, the range grows by the
    // rows passed; otherwise the bar would have nothing to scroll back.
    if ((info.nMax + 1 < 0 || info.nMax + 1 <= std::int32_t(info.nPage)) && TopRow() > ViewLockRow())
        info.nMax += TopRow() - ViewLockRow();
    if (AUpdatePos) {
        info.nPos = CountVisibleRows(ViewLockRow(), TopRow()) - 1;
        // The page is cut to the rows left from the top row on, so the bar's highest position does
        // not fall below nPos: with nMax 20, nPos 18 and page 5, rest is 3, and 20 - 3 + 1 gives
        // 18.
        const std::int32_t rest = info.nMax - info.nPos + 1;
        if (TopRow() > ViewLockRow() && (rest < 0 || rest < std::int32_t(info.nPage)))
            info.nPage = std::uint32_t(std::max(rest, 0));
    }
    return info;
}

TScrollInfo TGxCustomGrid::HorzScrollInfo(bool AUpdatePos) const
{
    TScrollInfo info;
    info.fMask = GxSifRange | GxSifPage | (AUpdatePos ? GxSifPos : 0);
    const std::int32_t lockX = CalcViewLockX();
    std::int32_t room = ClientWidth(), count = 0;
    for (std::int32_t col = GetViewColCount() - 1; room > lockX && col >= ViewLockCol(); --col) {
        const std::int32_t width = GetViewColWidth(col);
        if (width > 0) {
            room -= width;
            ++count;
        }
    }
    info.nPage = std::uint32_t(std::max(count - (room < lockX ? 1 : 0), 0));
    const std::int32_t hiddenFrozen = ViewLockCol() - CountVisibleCols(0, ViewLockCol() - 1);
    info.nMax = FColCount + hiddenFrozen - ViewLockCol() - FHiddenColCount - 1;
    // If hidden columns alone were passed there is nothing to scroll back to, so the range grows
    // only when a visible one was.
    if (info.nMax + 1 <= std::int32_t(info.nPage) && LeftCol() > ViewLockCol() &&
        CountVisibleCols(ViewLockCol(), LeftCol() - 1) > 0)
        info.nMax += LeftCol() - ViewLockCol();
    if (AUpdatePos)
        info.nPos = CountVisibleCols(ViewLockCol(), LeftCol()) - 1;
    return info;
}

void TGxCustomGrid::UpdateScrollBar(bool AIsVert, bool AUpdatePos)
{
    if (IsUpdating() || !HandleAllocated())
        return;
    TScrollInfo info = AIsVert ? VertScrollInfo(AUpdatePos) : HorzScrollInfo(AUpdatePos);
    if (HasEventSinks())
        FEventSinkList->ScrollInfoChanged(this, AIsVert ? 1 : 0, -1, info);
    const bool hidden = FOptionsEx.Contains(AIsVert ? goxHideVertScrollBar : goxHideHorzScrollBar);
    if (hidden)
        info = TScrollInfo{28, info.fMask, 0, 0, 0, info.nPos};
    // Without the position bit nPos was not computed, so the kept one is carried over; it has to
    // be read before the kept info is overwritten.
    if (!AUpdatePos)
        info.nPos = ScrollInfo(AIsVert).nPos;
    (AIsVert ? FVertInfo : FHorzInfo) = info;
    ApplyScrollInfo(AIsVert, info);
    RelocateEditor();
}

void TGxCustomGrid::ApplyScrollInfo(bool AIsVert, const TScrollInfo &AInfo)
{
    QScrollBar *bar = AIsVert ? verticalScrollBar() : horizontalScrollBar();
    // The mark sits on the bar itself, so the signals and the filter are attached once per bar.
    if (!bar->property("quill.gx.connected").toBool()) {
        bar->setProperty("quill.gx.connected", true);
        connect(bar, &QScrollBar::actionTriggered, this, [this, AIsVert](int AAction) { ScrollBarAction(AIsVert, AAction); });
        connect(bar, &QScrollBar::sliderReleased, this, [this, AIsVert] { ThumbReleased(AIsVert); });
        bar->installEventFilter(new TGxScrollEndFilter(*this, AIsVert, *bar));
    }
    // The grid has already moved, so the changes below must not come back as scrolling.
    const QSignalBlocker blocker(bar);
    const std::int32_t page = std::int32_t(std::max<std::uint32_t>(AInfo.nPage, 1));
    // Qt's maximum is the highest position, not the last line: nMax 93 with a page of 10 gives 84.
    // A page of zero counts as one, or the maximum would pass nMax. The value is set afterwards
    // because Qt clamps it to the range in force.
    bar->setRange(AInfo.nMin, std::max(AInfo.nMin, AInfo.nMax - page + 1));
    bar->setPageStep(std::int32_t(AInfo.nPage));
    bar->setValue(AInfo.nPos);
    const bool off = FOptionsEx.Contains(AIsVert ? goxHideVertScrollBar : goxHideHorzScrollBar);
    const Qt::ScrollBarPolicy policy = off ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (AIsVert)
        setVerticalScrollBarPolicy(policy);
    else
        setHorizontalScrollBarPolicy(policy);
}

void TGxCustomGrid::ScrollBarAction(bool AIsVert, int AAction)
{
    QScrollBar *bar = AIsVert ? verticalScrollBar() : horizontalScrollBar();
    switch (AAction) {
    case QAbstractSlider::SliderSingleStepSub:
        AIsVert ? SetTopRow(TopRow() - 1) : SetLeftCol(LeftCol() - 1);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        AIsVert ? SetTopRow(std::min(TopRow() + 1, GetMaxTopRow())) : SetLeftCol(std::min(LeftCol() + 1, GetMaxLeftCol()));
        break;
    case QAbstractSlider::SliderPageStepSub:
    case QAbstractSlider::SliderPageStepAdd: {
        const bool back = AAction == QAbstractSlider::SliderPageStepSub;
        if (AIsVert)
            SetTopRow(back ? GetTopRowToFill(TopRow() - 1) : std::min(CalcBottomRow(true, true) + 1, GetMaxTopRow()));
        else
            SetLeftCol(back ? GetLeftColToFill(LeftCol() - 1) : std::min(CalcRightCol(false, true) + 1, GetMaxLeftCol()));
        break;
    }
    case QAbstractSlider::SliderMove:
        AIsVert ? SetTopRow(RowOfThumb(bar->sliderPosition())) : SetLeftCol(ColOfThumb(bar->sliderPosition()));
        break;
    default:
        break;
    }
    // Qt has moved the slider by its own step but not yet set the value, so correcting it here
    // leaves the bar where the grid ended up, also for actions the switch does not handle.
    bar->setSliderPosition(ScrollInfo(AIsVert).nPos);
}

// The thumb comes to rest where it was let go, then the scroll ends.
void TGxCustomGrid::ThumbReleased(bool AIsVert)
{
    ThumbTo(AIsVert, (AIsVert ? verticalScrollBar() : horizontalScrollBar())->sliderPosition());
}

void TGxCustomGrid::ThumbTo(bool AIsVert, std::int32_t APos)
{
    AIsVert ? SetTopRow(RowOfThumb(APos)) : SetLeftCol(ColOfThumb(APos));
    (AIsVert ? verticalScrollBar() : horizontalScrollBar())->setSliderPosition(ScrollInfo(AIsVert).nPos);
    AIsVert ? DoEndScrollVert() : DoEndScrollHorz();
}

void TGxCustomGrid::Dispatch(plat::TMessage &AMessage)
{
    const bool isVert = AMessage.Msg == plat::WM_VSCROLL;
    // The low word names the action and the high word the position, so a position sent this way is
    // at most 65535. Other scroll codes are ignored.
    if ((isVert || AMessage.Msg == plat::WM_HSCROLL) && (AMessage.WParam & 0xFFFF) == plat::SB_THUMBPOSITION)
        ThumbTo(isVert, std::int32_t((AMessage.WParam >> 16) & 0xFFFF));
}

void TGxCustomGrid::DoEndScrollHorz()
{
    if (OnEndScrollHorz)
        OnEndScrollHorz(this);
}

void TGxCustomGrid::DoEndScrollVert()
{
    if (OnEndScrollVert)
        OnEndScrollVert(this);
}

// Unlike HorzScrollInfo, this reports plain column numbers, with hidden columns counted in.
// Without a handle AInfo is left as it was.
bool TGxCustomGrid::GetHScrollInfo(TScrollInfo &AInfo) const
{
    if (!HandleAllocated())
        return false;
    AInfo.fMask = GxSifRange | GxSifPage | GxSifPos;
    AInfo.nMin = ViewLockCol();
    AInfo.nMax = FColCount - 1;
    AInfo.nPage = std::uint32_t(std::max(CalcRightCol(true, true) - LeftCol() + 1, 0));
    AInfo.nPos = LeftCol();
    return true;
}

void TGxCustomGrid::showEvent(QShowEvent *AEvent)
{
    TGxBaseCustomControl::showEvent(AEvent);
    UpdateScrollBar(false, true);
    UpdateScrollBar(true, true);
    UpdateCachedBottomRight();
}

void TGxCustomGrid::resizeEvent(QResizeEvent *AEvent)
{
    TGxBaseCustomControl::resizeEvent(AEvent);
    FitLastColToClient();
    FitLastRowToClient();
    UpdatePageRect();
    UpdateCachedBottomRight();
    if (FDestroying)
        return;
    // Only a resize of the control itself scrolls back to fill the view: a
    // bar that appears or goes resizes just the viewport, and following it
    // would hide the bar again.
    if (size() != FFittedSize) {
        // Stored before fitting, so a resize set off by the fitting itself finds the size
        // unchanged and does not fit again.
        FFittedSize = size();
        FitTopRowToView();
        FitLeftColToView();
    }
    UpdateScrollBar(false, false);
    UpdateScrollBar(true, false);
    if (IGxGridShapeManager *shapes = ShapeManager())
        shapes->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

void TGxCustomGrid::Scroll(bool AIsRow, std::int32_t AStep)
{
    if (AIsRow) {
        SetTopRow(std::min(TopRow() + AStep, GetMaxTopRow()));
        DoEndScrollVert();
    } else {
        SetLeftCol(LeftCol() + AStep);
        DoEndScrollHorz();
    }
}

bool TGxCustomGrid::IsScrollBarVisible(bool AIsVert) const
{
    const TScrollInfo &info = ScrollInfo(AIsVert);
    // The 64-bit casts keep the unsigned page from turning a negative range into a huge one. With
    // nMin 0 and nMax 9, a page of 9 needs a bar and a page of 10 does not.
    return !FOptionsEx.Contains(AIsVert ? goxHideVertScrollBar : goxHideHorzScrollBar) &&
           std::int64_t(info.nPage) <= std::int64_t(info.nMax) - info.nMin;
}

// False means nothing was scrolled; wheelEvent then ignores the event, so a parent can take it.
bool TGxCustomGrid::DoMouseWheel(Qt::KeyboardModifiers AShift, std::int32_t AWheelDelta)
{
    const bool sideways = AShift.testFlag(Qt::ControlModifier);
    if (FOptionsEx.Contains(goIgnoreMouseWheel) || !IsScrollBarVisible(!sideways))
        return false;
    if (sideways && AWheelDelta <= 0 && CalcRightCol(true, true) >= FColCount - 1)
        return false;
    if (!sideways && AWheelDelta <= 0 && CalcBottomRow(true, true) >= FRowCount - 1)
        return false;
    if (!sideways && AWheelDelta > 0 && CountVisibleRows(ViewLockRow(), TopRow() - 1) == 0)
        return false;
    const std::int32_t lines = QApplication::wheelScrollLines();
    Scroll(!sideways, AWheelDelta <= 0 ? lines : -lines);
    return true;
}

void TGxCustomGrid::wheelEvent(QWheelEvent *AEvent)
{
    const QPoint delta = AEvent->angleDelta();
    const std::int32_t amount = delta.y() != 0 ? delta.y() : delta.x();
    if (DoMouseWheel(AEvent->modifiers(), amount))
        AEvent->accept();
    else
        AEvent->ignore();
}
