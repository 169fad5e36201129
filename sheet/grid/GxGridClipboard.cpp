// Copy, cut and paste of the grid: the process's copy source, the data
// object on the system clipboard, the marquee, and copying cells between
// grids with their merged regions.

#include "GqSheet.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCompoundCommand.h"
#include "GxCustomGrid.h"
#include "GxEditor.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridCopyState_p.h"
#include "GxGridHistory_p.h"
#include "GxGridPasteFromClipboard.h"
#include "GxTextEditAdapter.h"
#include "Unions.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <vector>

namespace GxGridClipboard {

// The grid whose range was copied or cut last (one per process).
QPointer<TGxCustomGrid> &CopySourceGrid()
{
    // QPointer turns null when its grid is destroyed, so CopySource() yields null rather than a
    // dangling pointer.
    static QPointer<TGxCustomGrid> source;
    return source;
}

// The editor control as an edit control while the grid edits.
std::optional<TGxTextEditAdapter> EditingControl(const TGxCustomGrid &AGrid)
{
    if (!AGrid.Editing())
        return std::nullopt;
    return TGxTextEditAdapter::For(AGrid.Editor().Control());
}

bool AskRange(const TGxGridCopyEvents::TCopyQuery &AEvent, TGxCustomGrid *AGrid, const QRect &ARange)
{
    bool allow = true;
    if (AEvent)
        AEvent(AGrid, ARange, allow);
    return allow;
}

// Through the factory's command when the entry exists, else directly.
template <class TEntry, class TDirect>
void ExecuteOrDo(TGxCustomGrid &AGrid, const TEntry &AEntry, TGxCustomGrid &ATarget, const QRect &ARange,
                 const TDirect &ADirect)
{
    // AGrid executes the command even when ATarget is another grid; the split of a cut source runs
    // through the pasting grid.
    if (AEntry)
        AGrid.ExecuteCommand(AEntry(ATarget, ARange));
    else
        ADirect(ATarget, ARange);
}

// The positions of a copy, in an order that never overwrites a source cell
// of the same grid before it is copied: bottom up when the destination lies
// lower (or in another grid), top down when higher, and on the same rows
// away from the side the destination lies on.
std::vector<QPoint> CopyOrder(bool ASameGrid, const QRect &ASource, const QPoint &ADest)
{
    std::vector<QPoint> offsets;
    offsets.reserve(std::size_t(ASource.width()) * std::size_t(ASource.height()));
    // Source rows 2 to 4 copied to row 3 give dy 2, 1, 0: row 4 goes to 5, then 3 to 4, then 2 to
    // 3. Top down, row 3 would be overwritten before its turn.
    const bool upwards = !ASameGrid || ADest.y() > ASource.top();
    // Column order matters only when the rows stay the same: columns 1 to 3 copied to column 2 run
    // with offsets 2, 1, 0.
    const bool leftwards = ASameGrid && ADest.y() == ASource.top() && ADest.x() > ASource.left();
    for (int r = 0; r < ASource.height(); ++r) {
        const int dy = upwards ? ASource.height() - 1 - r : r;
        for (int c = 0; c < ASource.width(); ++c)
            offsets.emplace_back(leftwards ? ASource.width() - 1 - c : c, dy);
    }
    return offsets;
}

// Every existing cell of ARange outside AExcept reports a changed value.
void ReportValues(const TGxCustomGrid &AGrid, const QRect &ARange, const QRect &AExcept)
{
    for (std::int32_t row = ARange.top(); row <= ARange.bottom(); ++row)
        for (std::int32_t col = ARange.left(); col <= ARange.right(); ++col) {
            TGxCell *cell = nullptr;
            // An empty AExcept contains no cell, so passing QRect() excludes nothing.
            if (!AExcept.contains(col, row) && AGrid.SeekCell(col, row, cell))
                cell->ValueChanged();
        }
}

} // namespace GxGridClipboard

TGxCustomGrid *TGxCustomGrid::CopySource()
{
    return GxGridClipboard::CopySourceGrid().data();
}

TGxGridCopyState &TGxCustomGrid::CopyState()
{
    // Made on first use and connected just once with it, so CopyDataObjectReleased can use
    // FCopyState without a null check.
    if (!FCopyState) {
        FCopyState = std::make_unique<TGxGridCopyState>();
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { CopyDataObjectReleased(); });
    }
    return *FCopyState;
}

QRect TGxCustomGrid::CopyRange() const
{
    return FCopyState ? FCopyState->FCopyRange : QRect();
}

bool TGxCustomGrid::CopyIsCut() const
{
    return FCopyState && FCopyState->FCopyIsCut;
}

void TGxCustomGrid::CopyToClipboard(const QRect &ARange)
{
    if (!GxGridClipboard::AskRange(OnCopy, this, ARange))
        return;
    // While editing, the editor does the copy, and the copy source and marquee stay as they were.
    if (const auto edit = GxGridClipboard::EditingControl(*this))
        edit->Copy();
    else
        CopyRangeToClipboard(ARange, false);
}

void TGxCustomGrid::CutToClipboard(const QRect &ARange)
{
    if (!GxGridClipboard::AskRange(OnCut, this, ARange))
        return;
    if (const auto edit = GxGridClipboard::EditingControl(*this))
        edit->Cut();
    else
        CopyRangeToClipboard(ARange, true);
}

void TGxCustomGrid::PasteFromClipboard(const QRect &ARange, TGxGridPasteMode AMode)
{
    if (!GxGridClipboard::AskRange(OnPaste, this, ARange) || !AllowEdit())
        return;
    DoPasteFromClipboard(ARange, AMode);
    // PasteFromCopySource and Paste leave the pasted cells selected, so the selection gives the
    // rows to refit.
    if (!Editing() && AutoRowHeight())
        AdjustRowHeightAuto(FSelection.GetTop(), FSelection.GetBottom());
}

void TGxCustomGrid::DoPasteFromClipboard(const QRect &ARange, TGxGridPasteMode AMode)
{
    // The copy source goes before the clipboard. CopyDataObjectReleased drops it when other data
    // replaces the grid's object, so an outdated range does not win over newer content.
    if (const auto edit = GxGridClipboard::EditingControl(*this))
        edit->Paste();
    else if (!PasteFromCopySource(ARange, AMode))
        PasteFromSystemClipboard(ARange, AMode);
}

void TGxCustomGrid::PasteFromSystemClipboard(const QRect &ARange, TGxGridPasteMode)
{
    TGxGridPasteFromClipboard &clipboard = GridPasteFromClipboard();
    switch (FDefaultPasteFormat) {
    case pfText: clipboard.PasteUnicodeText(*this, ARange); break;
    case pfExcel: clipboard.PasteBIFF8(*this, ARange); break;
    default: clipboard.Execute(*this, ARange, false); break;
    }
}

// A copy of another grid gives way; its marquee goes with it.
void TGxCustomGrid::CopyRangeToClipboard(const QRect &ARange, bool AIsCut)
{
    // Drops this grid's earlier copy while its object is still the one on the clipboard. Called
    // after the new object is in place, it would wipe the new copy.
    ClearCopySource();
    TGxCustomGrid *previous = CopySource();
    if (previous && previous != this)
        previous->StopCopyMarquee();
    TGxGridCopyState &state = CopyState();
    if (FIsUseSysClipboard) {
        auto *data = new TGxGridCopyDataObject(this, ARange);
        state.FCopyDataObject = data;
        QGuiApplication::clipboard()->setMimeData(data);
        // Set only after setMimeData, whose dataChanged signal may arrive during the call;
        // CopyDataObjectReleased then sees false and returns.
        state.FOnClipboard = true;
    }
    // Must follow setMimeData, since the grid that made the previous copy may null the shared
    // source while the clipboard changes.
    GxGridClipboard::CopySourceGrid() = this;
    state.FCopyRange = ARange;
    state.FCopyIsCut = AIsCut;
    StartCopyMarquee(ARange);
}

bool TGxCustomGrid::IsCurrentClipboard() const
{
    // Without the system clipboard, being the copy source is enough. With it, the clipboard must
    // still hold this very object; equal contents do not count.
    if (!FIsUseSysClipboard)
        return IsCopySouce();
    return FCopyState && FCopyState->FOnClipboard && FCopyState->FCopyDataObject &&
           QGuiApplication::clipboard()->mimeData() == FCopyState->FCopyDataObject.data();
}

// Another copy replaced the grid's data object on the clipboard.
void TGxCustomGrid::CopyDataObjectReleased()
{
    if (!FCopyState->FOnClipboard || IsCurrentClipboard())
        return;
    FCopyState->FOnClipboard = false;
    if (IsCopySouce())
        GxGridClipboard::CopySourceGrid() = nullptr;
    StopCopyMarquee();
}

void TGxCustomGrid::ClearCopySource()
{
    if (!IsCurrentClipboard())
        return;
    if (IsCopySouce())
        GxGridClipboard::CopySourceGrid() = nullptr;
    StopCopyMarquee();
    if (FIsUseSysClipboard) {
        // Lowered before clear(), which raises dataChanged; otherwise CopyDataObjectReleased would
        // take the grid's own clearing for a foreign copy.
        FCopyState->FOnClipboard = false;
        QGuiApplication::clipboard()->clear();
    }
}

void TGxCustomGrid::FlushClipboard()
{
    if (!FIsUseSysClipboard || !IsCurrentClipboard())
        return;
    // Finished bytes and text take the place of the object tied to this grid. Both are built
    // before setMimeData, which displaces the object they are read from.
    auto *rendered = new QMimeData;
    if (const QByteArray storage = FCopyState->FCopyDataObject->BuildBIFF8Storage(); !storage.isEmpty())
        rendered->setData(TGxGridCopyDataObject::BIFF8MimeType(), storage);
    rendered->setText(FCopyState->FCopyDataObject->BuildUnicodeText());
    QGuiApplication::clipboard()->setMimeData(rendered);
}

void TGxCustomGrid::DropCopy()
{
    // The flush must come first: it makes the rendered data current, so ClearCopySource no longer
    // finds this grid's object and leaves the clipboard alone. Reversed, the copy would be
    // cleared.
    FlushClipboard();
    ClearCopySource();
    if (IsCopySouce())
        GxGridClipboard::CopySourceGrid() = nullptr;
}

bool TGxCustomGrid::DoBeforePaste(const QRect &ARange)
{
    return GxGridClipboard::AskRange(OnBeforePaste, this, ARange);
}

void TGxCustomGrid::DoAfterPaste(const QRect &ARange)
{
    if (OnAfterPaste)
        OnAfterPaste(this, ARange);
}

bool TGxCustomGrid::PasteFromCopySource(const QRect &ARange, TGxGridPasteMode AMode)
{
    TGxCustomGrid *source = CopySource();
    if (!source)
        return false;
    const QRect copied = source->CopyRange();
    // A style brush covers the whole target; other modes keep the copied size. Two columns by
    // three rows pasted at column 5, row 5 cover columns 5 to 6 and rows 5 to 7.
    QRect dest = AMode == pmStyleBrush ? ARange : QRect(ARange.topLeft(), copied.size());
    const auto &frame = TGxGridCommandFactory::Instance().EndGridCopyCommand;
    TVornGridCommandHistory *history = GxHistoryFor(*this, frame);
    bool pasted = false;
    GxInCompound(history, history ? frame(*this) : nullptr, [&] {
        if (!DoBeforePaste(dest))
            return;
        if (source->CopyIsCut()) {
            // A cut is used up by one paste: marquee, flag and shared source go before the cells
            // move, while an ordinary copy keeps all three for further pastes.
            source->StopCopyMarquee();
            source->FCopyState->FCopyIsCut = false;
            GxGridClipboard::CopySourceGrid() = nullptr;
            dest = CopyCells(*source, copied, dest, AMode, true);
            ClearCopySource();
        } else {
            dest = CopyCells(*source, copied, dest, AMode, false);
        }
        FSelection.Select(dest, true);
        DoAfterPaste(dest);
        pasted = true;
    });
    return pasted;
}

QRect TGxCustomGrid::CopyCells(TGxCustomGrid &ASource, const QRect &ASourceRange, const QRect &ADestRange,
                               TGxGridPasteMode APasteMode, bool ACutSource)
{
    const bool sameGrid = &ASource == this;
    // Copying onto the same place is skipped; a cut would copy each cell onto itself and then
    // clear it.
    if (sameGrid && ASourceRange.topLeft() == ADestRange.topLeft())
        return ASourceRange;
    if (APasteMode == pmStyleBrush) {
        CopyStyles(ASource, ASourceRange, ADestRange);
        return ADestRange;
    }
    const QRect answer(ADestRange.topLeft(), ASourceRange.size());
    const QPoint offset = ADestRange.topLeft() - ASourceRange.topLeft();
    // Formulas are calculated once all cells and regions are in place, because one may refer to a
    // cell copied later. The kept pointers must stay valid through the splits and merges.
    std::vector<TGxCell *> formulas;
    BeginUpdate();
    try {
        GxInCompound(CommandHistory(), QStringLiteral("粘贴"), [&] {
            std::vector<QRect> regions;
            // Read before any cell changes. pmPasteValue leaves the list empty, so it neither
            // splits the source nor merges the destination.
            if (APasteMode != pmPasteValue)
                regions = ASource.Unions().GetRangeList(ASourceRange, true);
            for (const QPoint &at : GxGridClipboard::CopyOrder(sameGrid, ASourceRange, ADestRange.topLeft())) {
                TGxCell &dest = GetCells(ADestRange.left() + at.x(), ADestRange.top() + at.y());
                // Skipping leaves the source cell alone too, so a cut does not lose a value the
                // destination refused.
                if (!dest.CanEdit())
                    continue;
                TGxCell &source = ASource.GetCells(ASourceRange.left() + at.x(), ASourceRange.top() + at.y());
                CopyOneCell(source, dest, APasteMode, ACutSource);
                if (dest.IsFormula())
                    formulas.push_back(&dest);
            }
            const TGxGridCommandFactory &factory = TGxGridCommandFactory::Instance();
            // Splits come before merges because both can touch the same cells of one grid: a
            // region over columns 1 to 2 moved by one covers 2 to 3, and column 2 must be free by
            // then.
            if (ACutSource)
                for (const QRect &region : regions)
                    GxGridClipboard::ExecuteOrDo(*this, factory.SplitCommand, ASource, region,
                                                 [](TGxCustomGrid &AGrid, const QRect &ARange) { AGrid.Split(ARange); });
            for (const QRect &region : regions)
                GxGridClipboard::ExecuteOrDo(*this, factory.MergeCommand, *this, region.translated(offset),
                                             [](TGxCustomGrid &AGrid, const QRect &ARange) { AGrid.Merge(ARange); });
        });
        for (TGxCell *cell : formulas)
            cell->Calculate();
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    // Within one grid the destination cells are left out here because the next call reports them,
    // so a cell does not report twice.
    if (ACutSource)
        GxGridClipboard::ReportValues(ASource, ASourceRange, sameGrid ? answer : QRect());
    GxGridClipboard::ReportValues(*this, answer, QRect());
    return answer;
}

// A handler may copy; otherwise the destination copies the source as a
// user edit, and a cut clears the source unless the grid's clear handler
// took it.
void TGxCustomGrid::CopyOneCell(TGxCell &ASource, TGxCell &ADest, TGxGridPasteMode APasteMode, bool ACutSource)
{
    // The handler replaces the clearing below as well; ACutSource tells it that the source is
    // being cut.
    if (OnCellCustomCopy)
        return OnCellCustomCopy(this, ASource, ADest, APasteMode, ACutSource);
    ADest.CopyCell(ASource, APasteMode, true);
    if (!ACutSource)
        return;
    // In other modes the default clearing is told to leave the style of the cut cell.
    const bool clearStyle = APasteMode == pmPasteNormal || APasteMode == pmPasteStyle;
    bool useDefault = true;
    if (OnCellCustomClear)
        OnCellCustomClear(this, ASource.Coord(), clearStyle, useDefault);
    if (useDefault)
        ASource.Clear(true, clearStyle);
}

void TGxCustomGrid::CopyCells(const QRect &ASourceRange, const QRect &ADestRange)
{
    // No clipboard, copy source or paste event is involved. The size of ADestRange counts only for
    // pmStyleBrush; otherwise just its top left does.
    CopyCells(*this, ASourceRange, ADestRange, FDefaultPasteMode, false);
}

void TGxCustomGrid::MoveCells(const QRect &ASourceRange, const QRect &ADestRange)
{
    CopyCells(*this, ASourceRange, ADestRange, FDefaultPasteMode, true);
}

void TGxCustomGrid::Paste(TGqSheet &ASourSheet, const QRect &ADestRange)
{
    if (FPasteLimitInDestRect) {
        // Resizes the caller's sheet itself, both ways: 10 columns by 2 rows for a 3 by 3
        // destination become 3 by 3, cut in width and extended in height.
        ASourSheet.SetColCount(ADestRange.width());
        ASourSheet.SetRowCount(ADestRange.height());
    }
    QRect range(ADestRange.topLeft(), QSize(ASourSheet.ColCount(), ASourSheet.RowCount()));
    if (!DoBeforePaste(range))
        return;
    // Entered only after the handler agreed, so a refusal leaves the state untouched. An exception
    // also brings it back to gsNormal.
    SetGridState(gsPasting);
    try {
        if (OnCustomPaste) {
            OnCustomPaste(this, range, ASourSheet);
        } else {
            const auto &entry = TGxGridCommandFactory::Instance().InputCellValueCommand;
            TVornGridCommandHistory *history = GxHistoryFor(*this, entry);
            GxInCompound(history, QStringLiteral("粘贴"), [&] {
                for (std::int32_t row = 0; row < ASourSheet.RowCount(); ++row)
                    for (std::int32_t col = 0; col < ASourSheet.ColCount(); ++col) {
                        TGxCell &cell = GetCells(range.left() + col, range.top() + row);
                        const QString text = ASourSheet.GetValue(col, row);
                        if (history)
                            ExecuteCommand(entry(cell, text));
                        else
                            cell.SetEditText(text);
                    }
            });
        }
        // The sheet may reach past the client cells, so the selection is cut to them.
        FSelection.Select(range.intersected(GetClientRange()), true);
        DoAfterPaste(ADestRange);
    } catch (...) {
        SetGridState(gsNormal);
        throw;
    }
    SetGridState(gsNormal);
}

bool TGxCustomGrid::CopyFlashFlag() const
{
    return !FCopyState || FCopyState->FCopyFlashFlag;
}

bool TGxCustomGrid::CopyMarqueeRunning() const
{
    return FCopyState && FCopyState->FRangeFlashTimer && FCopyState->FRangeFlashTimer->isActive();
}

void TGxCustomGrid::StartCopyMarquee(const QRect &ARange)
{
    TGxGridCopyState &state = CopyState();
    state.FFlashRange = ARange;
    state.FCopyFlashFlag = true;
    // An existing timer means a marquee is shown, an active one that it blinks. Replacing it
    // destroys the old timer with its connection, so a second copy does not tick twice.
    state.FRangeFlashTimer = std::make_unique<QTimer>();
    state.FRangeFlashTimer->setInterval(200);
    QObject::connect(state.FRangeFlashTimer.get(), &QTimer::timeout, this, [this] { CopyMarqueeTick(); });
    // Without focus in the grid the marquee is drawn but stands still until
    // SetCopyMarqueeFocus(true) starts the timer.
    if (hasFocus() || isAncestorOf(QApplication::focusWidget()))
        state.FRangeFlashTimer->start();
    viewport()->update();
}

void TGxCustomGrid::StopCopyMarquee()
{
    if (!FCopyState || !FCopyState->FRangeFlashTimer)
        return;
    FCopyState->FRangeFlashTimer.reset();
    if (!FDestroying)
        viewport()->update();
}

void TGxCustomGrid::CopyMarqueeTick()
{
    FCopyState->FCopyFlashFlag = !FCopyState->FCopyFlashFlag;
    QRegion rgn1, rgn2;
    // Both regions are repainted: one phase has to be erased and the other drawn.
    if (CopyMarqueeRegions(rgn1, rgn2))
        viewport()->update(rgn1 | rgn2);
}

void TGxCustomGrid::SetCopyMarqueeFocus(bool AFocused)
{
    if (!FCopyState || !FCopyState->FRangeFlashTimer)
        return;
    if (AFocused)
        FCopyState->FRangeFlashTimer->start();
    else
        FCopyState->FRangeFlashTimer->stop();
}

// The edges of the range scrolled out before the top row (left column)
// move to it; right and bottom are cut to the view.
bool TGxCustomGrid::CopyMarqueeRegions(QRegion &ARgn1, QRegion &ARgn2) const
{
    QRect range = FCopyState->FFlashRange;
    // With ViewLockRow() 2, TopRow() 8 and CalcBottomRow() 15, rows 5 to 20 become 8 to 15. A
    // range from row 1 keeps its top, and rows 3 to 5 become 8 to 5, which is empty and gives
    // false.
    if (range.top() >= ViewLockRow() && range.top() < TopRow())
        range.setTop(TopRow());
    if (range.left() >= ViewLockCol() && range.left() < LeftCol())
        range.setLeft(LeftCol());
    range.setBottom(std::min(range.bottom(), CalcBottomRow(false, true)));
    range.setRight(std::min(range.right(), CalcRightCol(false, true)));
    if (range.isEmpty())
        return false;
    TGxCanvasHelper::CreateCopyFlashRgn(CalcRangeRect(range).adjusted(0, 0, -1, -1), ARgn1, ARgn2);
    return true;
}

void TGxCustomGrid::PaintCopyMarquee(QPainter &APainter)
{
    QRegion rgn1, rgn2;
    if (!FCopyState || !FCopyState->FRangeFlashTimer || !CopyMarqueeRegions(rgn1, rgn2))
        return;
    APainter.save();
    // Inverts the pixels already there, so the marquee has to be painted after the cells, and the
    // fill colour has no effect.
    APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect &rect : FCopyState->FCopyFlashFlag ? rgn1 : rgn2)
        APainter.fillRect(rect, Qt::black);
    APainter.restore();
}
