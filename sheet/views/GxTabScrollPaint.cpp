// Painting of the sheet tab strip, in this order: navigation buttons, tabs,
// splitter. Lines run from point to point without the end point.

#include "GxTabScrollControl.h"

#include "GxCanvasHelper.h"
#include "Screen.h"
#include "VornSheetControl.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPolygon>
#include <QtGui/QRegion>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOption>

namespace {

using TTabColor = TVornSheetControl::TGxTabColor;

QColor TabColorOf(const TVornSheetControl &AControl, TTabColor AWhich)
{
    return plat::ToQColor(AControl.TabColor(AWhich));
}

// A line from A to B without B, one pixel wide.
void TabLine(QPainter &APainter, QPoint A, QPoint B)
{
    // Equal ends draw nothing; with a zero step the line would leave a dot at A. From (0, 0) to
    // (68, 0) the step is (1, 0) and columns 0 to 67 are drawn.
    if (A == B)
        return;
    const QPoint step((B.x() > A.x()) - (B.x() < A.x()), (B.y() > A.y()) - (B.y() < A.y()));
    APainter.drawLine(A, B - step);
}

// Upper two fifths one gradient, the rest another.
void TabBackground(QPainter &APainter, const TVornSheetControl &AControl, const QRect &ARect)
{
    // For top 2 and height 13 the split is 2 + 2 + 28 / 5 = 9: rows 2 to 8 take the upper
    // gradient, 9 to 14 the lower.
    const int split = ARect.top() + 2 + (ARect.height() + 1) * 2 / 5;
    TGxCanvasHelper::PaintGradient(APainter, QRect(ARect.left(), ARect.top(), ARect.width(), split - ARect.top()),
                                   AControl.TabColor(TVornSheetControl::tcTopStart),
                                   AControl.TabColor(TVornSheetControl::tcTopEnd));
    TGxCanvasHelper::PaintGradient(APainter, QRect(ARect.left(), split, ARect.width(), ARect.bottom() + 1 - split),
                                   AControl.TabColor(TVornSheetControl::tcBottomStart),
                                   AControl.TabColor(TVornSheetControl::tcBottomEnd));
}

// The tab's trapezoid, wider at the top, used as a clip mask; the current tab starts one row
// higher. At x 100, width 64 and bottom 16 the top runs from 100 to 165 and the bottom, at row 17,
// from 108 to 157.
QPolygon TabShape(int AX, int AWidth, int ABottom, bool ACurrent)
{
    const int up = ACurrent ? 1 : 0;
    return QPolygon({QPoint(AX, 1 - up), QPoint(AX + AWidth + 1, 1 - up), QPoint(AX + AWidth - 7, ABottom + 1),
                     QPoint(AX + 8, ABottom + 1)});
}

} // namespace

void TGxTabScrollControl::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().window());
    const int height = viewport()->height();
    const QColor outer = TabColorOf(FSheetControl, TVornSheetControl::tcOuterBorder);
    const QColor inner = TabColorOf(FSheetControl, TVornSheetControl::tcInnerBorder);

    // Navigation buttons.
    TabBackground(painter, FSheetControl, QRect(QPoint(0, 2), QPoint(FNavgWidth - 1, height - 3)));
    painter.setPen(outer);
    TabLine(painter, QPoint(0, 0), QPoint(FNavgWidth, 0));
    TabLine(painter, QPoint(0, height - 1), QPoint(FNavgWidth, height - 1));
    // This column is the border to the tabs, whose clip starts one pixel further right.
    TabLine(painter, QPoint(FNavgWidth, 0), QPoint(FNavgWidth, height));
    painter.setPen(inner);
    TabLine(painter, QPoint(0, 1), QPoint(FNavgWidth, 1));
    TabLine(painter, QPoint(0, height - 2), QPoint(FNavgWidth, height - 2));
    const QColor arrow = TabColorOf(FSheetControl, TVornSheetControl::tcNavgArrow);
    painter.setPen(arrow);
    painter.setBrush(arrow);
    for (int k = 0; k < 4; ++k) {
        // At height 17 the arrows start at columns 7, 24, 41 and 58 and at row 5. The outer two
        // get a bar next to the tip, for the first and last position.
        const int ax = k * height + (height - 3) / 2, ay = (height - 6) / 2;
        if (k < 2)
            painter.drawPolygon(QPolygon({QPoint(ax, ay + 3), QPoint(ax + 3, ay), QPoint(ax + 3, ay + 6)}));
        else
            painter.drawPolygon(QPolygon({QPoint(ax, ay), QPoint(ax, ay + 6), QPoint(ax + 3, ay + 3)}));
        if (k == 0)
            TabLine(painter, QPoint(ax - 2, ay), QPoint(ax - 2, ay + 7));
        if (k == 3)
            TabLine(painter, QPoint(ax + 5, ay), QPoint(ax + 5, ay + 7));
    }
    painter.setBrush(Qt::NoBrush);

    PaintTabs(painter);

    // Splitter.
    QStyleOptionButton option;
    option.initFrom(this);
    // Both corners belong to the rectangle, so it covers FSpliterWidth columns from the tab area's
    // right edge.
    option.rect = QRect(QPoint(TabAreaRight(), 0), QPoint(TabAreaRight() + FSpliterWidth - 1, height));
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}

// Each tab's region leaves the clip once drawn: the current tab lies above
// both neighbours, any other above its right neighbour.
void TGxTabScrollControl::PaintTabs(QPainter &APainter)
{
    const int height = viewport()->height();
    const int bottom = height - 1;
    const QColor outer = TabColorOf(FSheetControl, TVornSheetControl::tcOuterBorder);
    const QColor inner = TabColorOf(FSheetControl, TVornSheetControl::tcInnerBorder);
    // Keeps the tabs off the button border and the splitter however far they are scrolled.
    QRegion clip(QRect(QPoint(FNavgWidth + 1, 0), QPoint(TabAreaRight() - 1, height - 1)));
    int x = FNavgWidth - FTabOffset;
    int previousWidth = 0;
    for (int i = 0; i < TabCount(); ++i) {
        const int w = TabWidth(i);
        const bool current = i == FTabIndex;
        const QRegion shape(TabShape(x, w, bottom, current));
        APainter.setClipRegion(clip);
        if (current) {
            APainter.setClipRegion(clip & shape);
            APainter.fillRect(shape.boundingRect(), palette().base());
        } else {
            // The background leaves out what a neighbour covers. The tab before the current one
            // gives way to the current shape, placed at x + w - 10, one pixel left of where that
            // tab starts; the others lose their left neighbour's shape, which started at x + 9 -
            // previousWidth.
            QRegion own = shape;
            if (i + 1 == FTabIndex)
                own -= QRegion(TabShape(x + w - 10, TabWidth(i + 1), bottom, true));
            else if (i > 0)
                own -= QRegion(TabShape(x + TabOverlap - previousWidth, previousWidth, bottom, false));
            APainter.setClipRegion(clip & own);
            TabBackground(APainter, FSheetControl, QRect(QPoint(x, 2), QPoint(x + w - 1, bottom - 2)));
        }
        // The border lines lie partly outside the tab's shape, so the clip goes back to all that
        // is not yet taken.
        APainter.setClipRegion(clip);
        APainter.setPen(outer);
        TabLine(APainter, QPoint(x, 0), QPoint(x + 8, bottom + 1));
        TabLine(APainter, QPoint(x + w, 0), QPoint(x + w - 8, bottom));
        TabLine(APainter, QPoint(x + w - 9, bottom), QPoint(x + 7, bottom));
        APainter.setPen(inner);
        TabLine(APainter, QPoint(x + w - 9, bottom - 1), QPoint(x + 8, bottom - 1));
        if (!current) {
            TabLine(APainter, QPoint(x + w - 1, 0), QPoint(x + w - 9, bottom));
            TabLine(APainter, QPoint(x + 1, 1), QPoint(x + 9, bottom));
            TabLine(APainter, QPoint(x + 1, 1), QPoint(x + w - 1, 1));
        }
        // Under the open editor the text is left out, as the editor may hold a different one.
        if (!(current && FNameEdit->isVisible())) {
            APainter.setPen(TabColorOf(FSheetControl, TVornSheetControl::tcText));
            APainter.drawText(QRect(x + 12, 2, w, height - 2), Qt::AlignLeft | Qt::AlignTop, FTabs[std::size_t(i)].Text);
        }
        clip -= shape;
        previousWidth = w;
        // The same walk as TabLeft, so the tabs are drawn where HitTest looks for them.
        x += w - TabOverlap;
    }
    // The top line crosses areas already taken out of the clip and starts left of it, so clipping
    // has to be off.
    APainter.setClipping(false);
    APainter.setPen(outer);
    TabLine(APainter, QPoint(FNavgWidth - 1, 0), QPoint(TabAreaRight(), 0));
}
