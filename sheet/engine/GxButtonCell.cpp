/*
 * Paints and drives two button cells: one with three dots on a small button, one whose face covers
 * the cell and carries the caption. Both draw the face through one helper, which picks the style
 * element by theme, and both shift their contents by one pixel while pressed. Presses are tracked
 * by the base class, and a left release on a pressed button calls ButtonClick. The push-button
 * cell also passes hovering and being current to the style as state flags.
 */
#include "GxButtonCell.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace {

const TGxCellClassOf<TGxEllipsisBtnCell> GxEllipsisBtnCellClass(QStringLiteral("TGxEllipsisBtnCell"));
const TGxCellClassOf<TGxButtonCell> GxButtonCellClass(QStringLiteral("TGxButtonCell"));

// A push button face: themed as the style's push button, classic as a
// raised bevel that goes flat when pressed.
void GxDrawPushButton(QPainter &APainter, const QRect &ARect, QStyle::State AState)
{
    QStyleOptionButton option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled | AState;
    if (!AState.testFlag(QStyle::State_Sunken))
        option.state |= QStyle::State_Raised;
    const QStyle::PrimitiveElement element =
        TGxCanvasHelper::ThemesEnabled() ? QStyle::PE_PanelButtonCommand : QStyle::PE_PanelButtonBevel;
    QApplication::style()->drawPrimitive(element, &option, &APainter);
}

// True only when there is an image to draw and its alignment spreads it over the area; DrawButton
// then lets the image stand in for the button face.
bool GxFillsWithImage(const TGxCell &ACell)
{
    const TGxCellImageAlign align = ACell.GetRealStyle(uaAlignment).ImageAlign();
    return ACell.GetImageIndex() >= 0 && (align == iaStretch || align == iaUniformStretch || align == iaTile);
}

} // namespace

const TGxCellClass &TGxEllipsisBtnCell::Class()
{
    return GxEllipsisBtnCellClass;
}

int TGxEllipsisBtnCell::DotSize() const
{
    const int width = GetButtonWidth();
    // Widths up to 7 would divide to 0 and leave the dots invisible; a width of 17 gives 2.
    return width <= 7 ? 1 : width / 8;
}

void TGxEllipsisBtnCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    QPainter &painter = ACanvas.Painter();
    painter.save();
    const QRect face = TGxCanvasHelper::ThemesEnabled() ? ARect.adjusted(0, 0, 1, 1) : ARect;
    GxDrawPushButton(painter, face, Pressed() ? QStyle::State_Sunken : QStyle::State_None);
    const int dot = DotSize();
    const int shift = Pressed() ? 1 : 0;
    // Three dots and the two gaps between them, each one dot wide, make 5 dots. In a rectangle 17
    // wide with dots of 2 the margin is (17 - 10) / 2 = 3, so they start at offsets 3, 7 and 11.
    const int left = ARect.left() + (ARect.width() - 5 * dot) / 2 + shift;
    const int top = ARect.top() + (ARect.height() - dot) / 2 + shift;
    for (int i = 0; i < 3; ++i)
        painter.fillRect(QRect(left + 2 * dot * i, top, dot, dot), Qt::black);
    painter.restore();
}

void TGxEllipsisBtnCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    // Taken before the base handler runs, since that handler may change the pressed state the
    // click depends on.
    const bool click = AButton == Qt::LeftButton && Pressed();
    TGxBaseBtnCell::MouseUp(AButton, AShift, X, Y);
    if (click)
        ButtonClick();
}

const TGxCellClass &TGxButtonCell::Class()
{
    return GxButtonCellClass;
}

bool TGxButtonCell::IsButtonDisabled() const
{
    return Grid().IsDesignMode();
}

QRect TGxButtonCell::CalcButtonRect(const QRect &ACellRect) const
{
    const int inset = Grid().RawToView(1);
    return ACellRect.adjusted(inset, inset, -inset, -inset);
}

void TGxButtonCell::AdjustEditorRect(QRect &ARect)
{
    if (!Grid().IsDesignMode())
        TGxBaseBtnCell::AdjustEditorRect(ARect);
}

// Enter and Exit both come here; in design mode neither touches the grid's frame setting.
void TGxButtonCell::SetFrameHidden(bool AValue)
{
    if (Grid().IsDesignMode())
        return;
    Grid().Selection().HideBorder = AValue;
    Invalidate();
}

void TGxButtonCell::Enter()
{
    SetFrameHidden(true);
    TGxBaseBtnCell::Enter();
}

void TGxButtonCell::Exit()
{
    SetFrameHidden(false);
    TGxBaseBtnCell::Exit();
}

void TGxButtonCell::MouseEnter()
{
    FHot = true;
    Invalidate();
}

void TGxButtonCell::MouseLeave()
{
    FHot = false;
    Invalidate();
}

bool TGxButtonCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (!IsCurrent())
        Grid().ChangeCurrent(Coord(), false, true);
    return TGxBaseBtnCell::MouseDown(AButton, AShift, X, Y);
}

void TGxButtonCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    const bool click = AButton == Qt::LeftButton && Pressed();
    TGxBaseBtnCell::MouseUp(AButton, AShift, X, Y);
    if (click)
        ButtonClick();
}

void TGxButtonCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    DrawButton(ACanvas, ARect);
}

void TGxButtonCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    const QRect button = ARect.adjusted(0, 0, 1, 1);
    const int shift = Pressed() ? 1 : 0;
    // Adding the shift to all four sides moves the area without resizing it: when pressed, the
    // edges move by 6, 6, -4 and -4.
    const QRect inner = button.adjusted(5 + shift, 5 + shift, -5 + shift, -5 + shift);
    QPainter &painter = ACanvas.Painter();
    if (GxFillsWithImage(*this)) {
        PaintImage(ACanvas, button.translated(shift, shift));
        PaintText(ACanvas, inner, Coord());
        return;
    }
    painter.save();
    QStyle::State state = Pressed() ? QStyle::State_Sunken : QStyle::State_None;
    if (FHot)
        state |= QStyle::State_MouseOver;
    if (IsCurrent())
        state |= QStyle::State_HasFocus;
    GxDrawPushButton(painter, button, state);
    painter.restore();
    ACanvas.Font = RealFont();
    PaintImage(ACanvas, inner);
    PaintText(ACanvas, inner, Coord());
    // With themes the current cell is marked through State_HasFocus alone; the classic bevel gets
    // a focus rectangle 3 pixels inside the button.
    if (!TGxCanvasHelper::ThemesEnabled() && IsCurrent()) {
        QStyleOptionFocusRect focus;
        focus.rect = button.adjusted(3, 3, -3, -3);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter);
    }
}
