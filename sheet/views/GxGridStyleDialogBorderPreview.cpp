// The border page's preview: one, two or four sample cells inside a
// margin, each border entry drawn where it lies in every sample cell.

#include "GxGridStyleDialog.h"

#include "GxBorderHelper.h"
#include "GxBorderPenManager.h"
#include "Screen.h"

#include <QtGui/QPainter>

#include <cmath>
#include <vector>

namespace {

// Paints the preview from the border helper's state. PaintBorderPreview lays down the frame, the
// marks and the sample text, then sends each entry that is on or mixed through PaintBorderEntry,
// which works out its end points, to DrawBorderLine. Text and lines rely on the same margin and
// the same sample cells, so a change to the geometry has to reach both.
const QColor PreviewFrame(165, 193, 233);
const QColor PreviewMarks(153, 149, 138);
// Its three bytes are equal, so the colour is the same grey whichever end red is stored at.
constexpr TColor MixedBorderColor = 0xD7D7D7;

QPoint PreviewPoint(double AX, double AY) { return QPoint(int(std::lround(AX)), int(std::lround(AY))); }

// The sample cells' corners and edge middles.
struct TSampleCell
{
    double Left, Top, Right, Bottom;

    QPoint TopLeft() const { return PreviewPoint(Left, Top); }
    QPoint TopRight() const { return PreviewPoint(Right, Top); }
    QPoint BottomLeft() const { return PreviewPoint(Left, Bottom); }
    QPoint BottomRight() const { return PreviewPoint(Right, Bottom); }
    QPoint TopMiddle() const { return PreviewPoint((Left + Right) / 2, Top); }
    QPoint RightMiddle() const { return PreviewPoint(Right, (Top + Bottom) / 2); }
    QPoint BottomMiddle() const { return PreviewPoint((Left + Right) / 2, Bottom); }
    QRectF Rect() const { return QRectF(QPointF(Left, Top), QPointF(Right, Bottom)); }
};

// Sizes stay fractional until a point is rounded. An inner width of 161 with two columns gives
// cells from 8 to 88.5 and from 88.5 to 169; both round the shared edge to 89, so they meet
// without a gap.
std::vector<TSampleCell> SampleCells(const TGxBorderHelper &AHelper, int ADent, int AWidth, int AHeight)
{
    const int cols = AHelper.IsMultiCol() ? 2 : 1, rows = AHelper.IsMultiRow() ? 2 : 1;
    const double width = double(AWidth) / cols, height = double(AHeight) / rows;
    std::vector<TSampleCell> cells;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            cells.push_back({ADent + col * width, ADent + row * height, ADent + (col + 1) * width,
                             ADent + (row + 1) * height});
    return cells;
}

void PaintMarks(QPainter &APainter, const QRect &ABox, int ADent, int AAngleDent)
{
    APainter.setPen(PreviewMarks);
    const int left = ADent, top = ADent, right = ABox.width() - ADent, bottom = ABox.height() - ADent;
    for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)}) {
        // The marks point outwards into the margin: with a margin of 8 and a length of 4, the top
        // left corner at 8, 8 gets lines to 4, 8 and to 8, 4.
        const int dx = corner.x() == left ? -AAngleDent : AAngleDent;
        const int dy = corner.y() == top ? -AAngleDent : AAngleDent;
        APainter.drawLine(corner, corner + QPoint(dx, 0));
        APainter.drawLine(corner, corner + QPoint(0, dy));
    }
    const int midX = ABox.width() / 2, midY = ABox.height() / 2;
    APainter.drawLine(midX, top - 3, midX, top + 7);
    APainter.drawLine(midX - 3, top - 3, midX + 3, top - 3);
    APainter.drawLine(midX, bottom + 3, midX, bottom - 7);
    APainter.drawLine(midX - 3, bottom + 3, midX + 3, bottom + 3);
    APainter.drawLine(left - 3, midY, left + 7, midY);
    APainter.drawLine(left - 3, midY - 3, left - 3, midY + 3);
    APainter.drawLine(right + 3, midY, right - 7, midY);
    APainter.drawLine(right + 3, midY - 3, right + 3, midY + 3);
    // The sample text is drawn next with whatever pen is set, so it would otherwise take the
    // colour of the marks.
    APainter.setPen(Qt::black);
}

} // namespace

void TGxGridStyleDialog::PaintBorderPreview(QPainter &APainter)
{
    if (!FGridBorderHelper)
        return;
    const QRect box = FBorder.pbBoder->rect();
    APainter.fillRect(box, PreviewFrame);
    // Leaves one pixel of the first fill standing as the frame.
    APainter.fillRect(box.adjusted(1, 1, -1, -1), Qt::white);
    PaintMarks(APainter, box, FLineDent, FAngleDent);
    const int width = box.width() - 2 * FLineDent, height = box.height() - 2 * FLineDent;
    for (const TSampleCell &cell : SampleCells(*FGridBorderHelper, FLineDent, width, height))
        APainter.drawText(cell.Rect(), Qt::AlignCenter, QStringLiteral("文本"));
    for (int entry = 0; entry < GxBorderEntryCount; ++entry) {
        // On is tested before mixed, so a real line wins over the grey placeholder. An entry that
        // is neither draws nothing, and the marks below it stay visible.
        if (FGridBorderHelper->GetBorderOn(entry))
            PaintBorderEntry(APainter, entry, FGridBorderHelper->GetBorderStyle(entry),
                             FGridBorderHelper->GetBorderColor(entry));
        else if (FGridBorderHelper->GetBorderMixed(entry))
            PaintBorderEntry(APainter, entry, gbsThick, MixedBorderColor);
    }
}

// Edges and inner lines run along the whole preview; a diagonal kind is
// drawn in every sample cell.
void TGxGridStyleDialog::PaintBorderEntry(QPainter &APainter, int AEntry, TGxGridBorderStyle AStyle, TColor AColor)
{
    const QSize box = FBorder.pbBoder->size();
    const int d = FLineDent, w = box.width() - 2 * d, h = box.height() - 2 * d;
    const TSampleCell whole{double(d), double(d), double(d + w), double(d + h)};
    const auto line = [&](QPoint AP1, QPoint AP2) { DrawBorderLine(APainter, AStyle, AColor, AP1, AP2); };
    switch (AEntry) {
    case beLeft: return line(whole.TopLeft(), whole.BottomLeft());
    case beTop: return line(whole.TopLeft(), whole.TopRight());
    case beRight: return line(whole.TopRight(), whole.BottomRight());
    case beBottom: return line(whole.BottomLeft(), whole.BottomRight());
    case beInnerVert: return line(whole.TopMiddle(), whole.BottomMiddle());
    // Computed here because TSampleCell has no left middle. With an inner height of 75 it lies at
    // 45.5, rounded to 46, the same row as the edge shared by two sample rows.
    case beInnerHorz: return line(PreviewPoint(d, d + h / 2.0), PreviewPoint(d + w, d + h / 2.0));
    default: break;
    }
    const std::vector<TSampleCell> cells = SampleCells(*FGridBorderHelper, d, w, h);
    for (const TSampleCell &cell : cells) {
        switch (AEntry) {
        case beDiagonalDown: line(cell.TopLeft(), cell.BottomRight()); break;
        case beDiagonalDown1: line(cell.TopLeft(), cell.RightMiddle()); break;
        case beDiagonalDown2:
            // In a box of 177 by 91 a single sample cell ends this line at 88, 84, while
            // BottomMiddle would give 89, 83; with more cells each uses its own bottom middle.
            line(cell.TopLeft(), cells.size() == 1 ? QPoint(box.width() / 2, box.height() - d + 1) : cell.BottomMiddle());
            break;
        case beDiagonalUp: line(cell.BottomLeft(), cell.TopRight()); break;
        case beDiagonalUp1: line(cell.BottomLeft(), cell.TopMiddle()); break;
        case beDiagonalUp2: line(cell.BottomLeft(), cell.RightMiddle()); break;
        default: break;
        }
    }
}

void TGxGridStyleDialog::DrawBorderLine(QPainter &APainter, TGxGridBorderStyle AStyle, TColor AColor, QPoint AP1,
                                        QPoint AP2)
{
    const QPen *pen = BorderPenCache().GetHPen(AStyle, AColor, plat::PixelsPerInch());
    // Without a pen for the style there is nothing to draw, and the painter is left as it was.
    if (!pen)
        return;
    const QPen previous = APainter.pen();
    APainter.setPen(*pen);
    APainter.drawLine(AP2, AP1);
    // Puts the caller's pen back, so the style of one entry does not carry over into later
    // drawing.
    APainter.setPen(previous);
}
