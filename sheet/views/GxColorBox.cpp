/*
 * Draws a grid of colour cells, optionally under an "Auto" button, and turns mouse positions into
 * a selected index. Painting and hit testing both take their rectangles from a layout worked out
 * afresh from the widget's current size, so no positions are stored. Presses and left-button drags
 * go through HitTest into SetActiveIndex, the one place that changes the selection, fires OnChange
 * and then asks for a repaint.
 */
#include "GxColorBox.h"

#include "Screen.h"

#include <QtGui/QFontInfo>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int PaletteColumns = 8;
constexpr int UpperRows = 5;
constexpr int PaletteRows = 7;
constexpr int BlockGap = 7;

// Red sits in the lowest byte: Rgb(255, 96, 0) gives 0x000060FF.
constexpr TColor Rgb(int ARed, int AGreen, int ABlue) { return TColor(ARed | (AGreen << 8) | (ABlue << 16)); }

void DrawButtonPanel(QPainter &APainter, const QWidget &AWidget, const QRect &ARect, bool APushed)
{
    QStyleOptionButton option;
    option.initFrom(&AWidget);
    option.rect = ARect;
    option.state |= APushed ? QStyle::State_Sunken | QStyle::State_On : QStyle::State_Raised;
    AWidget.style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &APainter, &AWidget);
}

// A flat raised edge: one line in the shadow colour round the rectangle.
void DrawFlatEdge(QPainter &APainter, const QWidget &AWidget, const QRect &ARect)
{
    APainter.setPen(QPen(AWidget.palette().color(QPalette::Mid), 1));
    APainter.setBrush(Qt::NoBrush);
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
}

} // namespace

const std::array<TColor, GxPaletteSize> &GxColorPalette()
{
    // The lines below break after five colours, but the box shows eight to a row, so its first row
    // ends with index 7, Rgb(48, 48, 48). Some colours occur twice: Rgb(0, 0, 255) is index 13 and
    // 55, and SetActiveColor finds 13.
    static const std::array<TColor, GxPaletteSize> palette{
        Rgb(0, 0, 0),       Rgb(146, 48, 0),    Rgb(48, 48, 0),     Rgb(0, 48, 0),      Rgb(0, 48, 96),
        Rgb(0, 0, 127),     Rgb(48, 48, 146),   Rgb(48, 48, 48),    Rgb(127, 0, 0),     Rgb(255, 96, 0),
        Rgb(127, 127, 0),   Rgb(0, 127, 0),     Rgb(0, 127, 127),   Rgb(0, 0, 255),     Rgb(96, 96, 146),
        Rgb(127, 127, 127), Rgb(255, 0, 0),     Rgb(255, 146, 0),   Rgb(146, 200, 0),   Rgb(48, 151, 96),
        Rgb(48, 200, 200),  Rgb(48, 96, 255),   Rgb(127, 0, 127),   Rgb(146, 146, 146), Rgb(255, 0, 255),
        Rgb(255, 200, 0),   Rgb(255, 255, 0),   Rgb(0, 255, 0),     Rgb(0, 255, 255),   Rgb(0, 200, 255),
        Rgb(146, 48, 96),   Rgb(191, 191, 191), Rgb(255, 151, 200), Rgb(255, 200, 146), Rgb(255, 255, 146),
        Rgb(200, 255, 200), Rgb(200, 255, 255), Rgb(146, 200, 255), Rgb(200, 151, 255), Rgb(255, 255, 255),
        Rgb(146, 151, 255), Rgb(146, 48, 96),   Rgb(255, 255, 200), Rgb(200, 255, 255), Rgb(96, 0, 96),
        Rgb(255, 127, 127), Rgb(0, 100, 200),   Rgb(200, 200, 255), Rgb(0, 0, 127),     Rgb(255, 0, 255),
        Rgb(255, 255, 0),   Rgb(0, 255, 255),   Rgb(127, 0, 127),   Rgb(127, 0, 0),     Rgb(0, 127, 127),
        Rgb(0, 0, 255)};
    return palette;
}

// Where the palette cells lie: painting and hit testing differ by one
// pixel in the height they divide among the seven rows.
struct TGxColorBox::TLayout
{
    int Top = 0;
    int CellWidth = 0;
    int CellHeight = 0;

    QRect Cell(int AIndex) const
    {
        const int row = AIndex / PaletteColumns;
        // Rows 5 and 6 are pushed down by the gap. With Top 22 and cells of 18 x 17, index 42 is
        // row 5, column 2, at x = 36 and y = 22 + 85 + 7 = 114.
        const int y = Top + row * CellHeight + (row >= UpperRows ? BlockGap : 0);
        return QRect(AIndex % PaletteColumns * CellWidth, y, CellWidth, CellHeight);
    }
    int GapTop() const { return Top + UpperRows * CellHeight; }
};

TGxColorBox::TGxColorBox(QWidget *AParent) : QWidget(AParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(144, 153);
    // FGlobal already starts true, but only this call copies the palette into the zeroed FColors,
    // which SetActiveColor searches.
    SetGlobal(true);
}

int TGxColorBox::AutoHeight() const { return std::abs(QFontInfo(font()).pixelSize()) + 9; }

QRect TGxColorBox::AutoRect() const { return QRect(0, 0, width() / PaletteColumns * PaletteColumns, AutoHeight()); }

TGxColorBox::TLayout TGxColorBox::Layout(int ACellHeightSlack) const
{
    const int top = FAuto ? AutoHeight() : 0;
    return TLayout{top, width() / PaletteColumns, (height() - top - ACellHeightSlack) / PaletteRows};
}

int TGxColorBox::HitTest(int X, int Y) const
{
    // Only Y is tested, so the full width of the strip counts as Auto, and so does a drag that
    // leaves the box at the top.
    if (FAuto && Y < AutoHeight())
        return AutoIndex;
    const TLayout layout = Layout(BlockGap);
    for (int index = 0; index < GxPaletteSize; ++index)
        if (layout.Cell(index).contains(X, Y))
            return index;
    return NoCellIndex;
}

void TGxColorBox::SetActiveIndex(int AValue)
{
    // NoCellIndex ends here, so a press in the gap or a drag across it keeps the current
    // selection.
    if (AValue < AutoIndex)
        return;
    if (AValue >= GxPaletteSize)
        AValue = AutoIndex;
    if (AValue == FActive)
        return;
    // Stored before the callback, so a handler that asks for ActiveIndex or ActiveColor gets the
    // new choice. update() still runs afterwards, so the handler must not delete the box.
    FActive = AValue;
    if (OnChange)
        OnChange();
    update();
}

TColor TGxColorBox::CellColor(int AIndex) const
{
    return FGlobal ? GxColorPalette()[std::size_t(AIndex)] : FColors[std::size_t(AIndex)];
}

TColor TGxColorBox::ActiveColor() const
{
    return FActive >= 0 && FActive < GxPaletteSize ? CellColor(FActive) : GxNoColor;
}

void TGxColorBox::SetActiveColor(TColor AValue)
{
    const auto at = std::find(FColors.begin(), FColors.end(), AValue);
    SetActiveIndex(at == FColors.end() ? AutoIndex : int(at - FColors.begin()));
}

void TGxColorBox::SetShowAuto(bool AValue)
{
    if (AValue == FAuto)
        return;
    FAuto = AValue;
    if (!FLoading)
        resize(width(), height() + (AValue ? AutoHeight() : -AutoHeight()));
    update();
}

// Switching to false leaves the last copy in FColors, so the cells keep their colours.
void TGxColorBox::SetGlobal(bool AValue)
{
    FGlobal = AValue;
    if (AValue)
        FColors = GxColorPalette();
    update();
}

// Each part is painted, then kept out of what follows; whatever is left
// over takes the background.
void TGxColorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRegion free(rect());
    const auto keep = [&](const QRect &ARect) {
        free -= ARect;
        painter.setClipRegion(free);
    };
    if (FAuto) {
        const QRect button = AutoRect().adjusted(2, 2, -2, -2);
        DrawButtonPanel(painter, *this, button, FActive == AutoIndex);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(button, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Auto"));
        keep(AutoRect());
    }
    const TLayout layout = Layout(6);
    for (int index = 0; index < GxPaletteSize; ++index) {
        const QRect cell = layout.Cell(index);
        painter.fillRect(cell.adjusted(4, 4, -4, -4), plat::ToQColor(CellColor(index)));
        DrawFlatEdge(painter, *this, cell.adjusted(3, 3, -3, -3));
        keep(cell.adjusted(3, 3, -3, -3));
        if (index == FActive) {
            // The inside of the cell is already clipped away, so the pressed panel shows only as a
            // three-pixel frame around the colour.
            DrawButtonPanel(painter, *this, cell, true);
            keep(cell);
        }
    }
    painter.fillRect(rect(), palette().color(backgroundRole()));
    painter.setClipping(false);
    const int y = layout.GapTop() + 3;
    const int right = PaletteColumns * layout.CellWidth - 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(2, y, right - 1, y);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(2, y + 1, right - 1, y + 1);
}

void TGxColorBox::mousePressEvent(QMouseEvent *AEvent)
{
    QWidget::mousePressEvent(AEvent);
    const QPoint at = AEvent->position().toPoint();
    SetActiveIndex(HitTest(at.x(), at.y()));
}

void TGxColorBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (AEvent->buttons() & Qt::LeftButton) {
        const QPoint at = AEvent->position().toPoint();
        // Moves within one cell are dropped by SetActiveIndex as unchanged, so a drag fires
        // OnChange once for each cell it enters.
        SetActiveIndex(HitTest(at.x(), at.y()));
    }
    QWidget::mouseMoveEvent(AEvent);
}

void TGxColorBox::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QWidget::mouseReleaseEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && rect().contains(AEvent->position().toPoint()) && OnClick)
        OnClick();
}

void TGxColorBox::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    // The base handler calls the virtual mousePressEvent, so the cell under the point is selected
    // before OnDblClick runs.
    QWidget::mouseDoubleClickEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}
