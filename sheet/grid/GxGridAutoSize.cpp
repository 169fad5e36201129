// Rows that grow to fit their texts, columns to their widest text, and the
// last column and row stretched to fill the window. All sizes here are
// stored (unzoomed) sizes.

#include "Cells.h"
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <deque>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Runs AStep inside an update bracket that closes with a repaint, also when
// a step raises.
template <class TStep>
void GxAutoSizeInBracket(TGxCustomGrid &AGrid, TStep AStep)
{
    AGrid.BeginUpdate();
    try {
        AStep();
    } catch (...) {
        AGrid.EndUpdate(true);
        throw;
    }
    AGrid.EndUpdate(true);
}

} // namespace

std::int32_t TGxCustomGrid::CalcCellTextHeight(const TGxCell &ACell, const QString &AText, const QRect &ARect,
                                               bool AWordWrap) const
{
    const TGxGridStyle &style = ACell.GetRealStyle(uaFont);
    QFont font = style.VclFont();
    TColor color = style.FontColor();
    DoCellGetFont(ACell.GetCol(), ACell.GetRow(), font, color);
    return DrawTextHelper().CalcTextHeight(AText, ARect, font, plat::PixelsPerInch(), AWordWrap);
}

// Cells merged over several rows and empty texts do not count; a cell
// spanning columns measures at their joint width.
std::int32_t TGxCustomGrid::CalcRowHeight(std::int32_t AIndex)
{
    std::int32_t result = DefaultRowHeight();
    const TGqGridRow *row = FCells->RowIfAny(AIndex);
    if (!row)
        return result;
    for (std::int32_t col = FFixedColCount; col < FColCount; ++col) {
        const TGxCell *cell = row->Cell(col);
        // What a hidden column holds is not shown, so it sizes nothing.
        if (!cell || !GetColVisible(col))
            continue;
        const QRect bounds = GetCellBounds(*cell);
        if (bounds.height() > 1)
            continue;
        const QString text = cell->GetDisplayText(true);
        if (text.isEmpty())
            continue;
        std::int32_t width = GetColWidths(col) - 4;
        for (std::int32_t spanned = col + 1; spanned <= bounds.right(); ++spanned)
            width += GetColWidths(spanned);
        col = std::max(col, bounds.right());
        const QRect rect(0, 0, width, GetRowHeights(AIndex));
        result = std::max(result, CalcCellTextHeight(*cell, text, rect, cell->IsWrapText()) + 1);
    }
    return result;
}

// Texts are measured widest bound first, and only while a bound can beat
// the widest text measured so far: a long column shapes a few of its texts.
std::int32_t TGxCustomGrid::CalcColWidth(std::int32_t AIndex)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    TGxCanvas canvas(painter);
    struct TMeasure
    {
        std::int32_t Bound;
        std::int32_t Indent;
        std::int32_t CellHeight;
        bool WrapText;
        QString Text;
        QFont Font;
    };
    // A deque and an order apart: a QFont is copied, never moved.
    std::deque<TMeasure> texts;
    const std::int32_t last = std::min(FRowCount, FCells->Count());
    for (std::int32_t row = FFixedRowCount; row < last; ++row) {
        TGxCell *cell = nullptr;
        if (!FCells->TryGetCell(AIndex, row, cell) || GetCellBounds(*cell).width() > 1)
            continue;
        QString text = cell->GetDisplayText(true);
        if (text.isEmpty())
            continue;
        QFont font = cell->RealFont();
        const std::int32_t bound = DrawTextHelper().CellTextWidthBound(canvas, text, font);
        const std::int32_t indent = cell->CalcTextIndent();
        texts.push_back({bound < 0 ? std::numeric_limits<std::int32_t>::max() : bound + indent, indent,
                         GetViewRowHeight(row), cell->IsWrapText(), std::move(text), std::move(font)});
    }
    std::vector<std::pair<std::int32_t, std::size_t>> order; // bound, index
    order.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        order.emplace_back(texts[i].Bound, i);
    std::sort(order.begin(), order.end(), [](const auto &A, const auto &B) { return A.first > B.first; });
    std::int32_t result = 0;
    for (const auto &[bound, index] : order) {
        const TMeasure &measure = texts[index];
        if (bound <= result)
            break;
        const std::int32_t width = DrawTextHelper().CalcCellTextWidth(canvas, measure.Text, measure.CellHeight,
                                                                      measure.Font, measure.WrapText);
        result = std::max(result, width + measure.Indent);
    }
    return result == 0 ? GetColWidths(AIndex) : result;
}

void TGxCustomGrid::AdjustRowHeightAuto(std::int32_t AIndex)
{
    if (!GetRowObject(AIndex).HasOption(roCustomHeight) || FAllowAutoAdjustCustomRowHeight)
        SetRowHeights(AIndex, CalcRowHeight(AIndex));
}

void TGxCustomGrid::AdjustRowHeightAuto(std::int32_t ATopRow, std::int32_t ABottomRow)
{
    if (ABottomRow < ATopRow)
        return;
    GxAutoSizeInBracket(*this, [&] {
        for (std::int32_t row = ATopRow; row <= ABottomRow; ++row)
            AdjustRowHeightAuto(row);
    });
}

// Rows without storage hold no cells and keep the default height.
void TGxCustomGrid::AdjustRowHeightAuto()
{
    std::vector<std::int32_t> rows;
    FCells->ForAll([&](int AIndex, TGxObject *) {
        if (AIndex >= FFixedRowCount && AIndex < FRowCount)
            rows.push_back(AIndex);
        return 0;
    });
    for (std::int32_t row : rows)
        AdjustRowHeightAuto(row);
}

void TGxCustomGrid::AdjustColWidthAuto(std::int32_t AIndex)
{
    SetColWidths(AIndex, std::min(CalcColWidth(AIndex), ClientWidth()));
}

void TGxCustomGrid::AdjustColWidthAuto(std::int32_t ALeftCol, std::int32_t ARightCol)
{
    GxAutoSizeInBracket(*this, [&] {
        for (std::int32_t col = ALeftCol; col <= ARightCol; ++col)
            AdjustColWidthAuto(col);
    });
}

void TGxCustomGrid::AdjustColWidthAuto()
{
    AdjustColWidthAuto(FFixedColCount, FColCount - 1);
}

// The last column (row) takes what the others leave of the client area;
// sizes are written directly, without size events.
void TGxCustomGrid::FitLastColToClient()
{
    if (!FOptionsEx.Contains(goxHorzFullSize) || !HandleAllocated() || ClientColCount() < 1)
        return;
    const std::int32_t others = FColWidths->SummTo(0, FColCount - 1);
    if (others < ClientWidth())
        FColWidths->SetViewSize(FColCount - 1, ClientWidth() - others);
}

void TGxCustomGrid::FitLastRowToClient()
{
    if (!FOptionsEx.Contains(goxVertFullSize) || !HandleAllocated() || ClientRowCount() < 1)
        return;
    const std::int32_t others = FRowHeights->SummTo(0, FRowCount - 1);
    if (others < ClientHeight())
        FRowHeights->SetViewHeight(FRowCount - 1, ClientHeight() - others);
}
