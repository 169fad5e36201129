/*
 * Draws and drives a spin button inside a grid cell. Tracking the pointer records which half it is
 * over, drawing shows that half sunken while pressed, and a mouse release or a Page key ends in
 * the virtual SpinUp or SpinDown. The base cell writes the new integer through its edit text; the
 * number cell overrides both steps, limits the result and stores it as a float once the grid has
 * accepted it.
 */
#include "GxNumberSpinCell.h"

#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

const TGxCellClassOf<TGxNumberSpinCell> GxNumberSpinCellClass(QStringLiteral("TGxNumberSpinCell"));

// One half of the spin button, raised or pressed.
void GxDrawSpinHalf(QPainter &APainter, const QRect &ARect, bool AUp, bool APressed)
{
    QStyle *style = QApplication::style();
    QStyleOption option;
    option.rect = ARect;
    option.state = QStyle::State_Enabled | (APressed ? QStyle::State_Sunken : QStyle::State_Raised);
    style->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &APainter);
    const bool themed = TGxCanvasHelper::ThemesEnabled();
    const QStyle::PrimitiveElement arrow = themed ? (AUp ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinDown)
                                                  : (AUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown);
    style->drawPrimitive(arrow, &option, &APainter);
}

int GxSpinMiddle(const QRect &AButton)
{
    // QRect::bottom() is the last row inside, hence the + 1. For rows 0 to 19 the middle is 10:
    // the upper half is drawn on 0 to 9, the lower on 11 to 19, and row 10 stays free between them
    // but tracks as the upper half.
    return (AButton.top() + AButton.bottom() + 1) / 2;
}

} // namespace

void TGxBaseSpinCell::DrawButton(TGxCanvas &ACanvas, const QRect &ARect)
{
    const int middle = GxSpinMiddle(ARect);
    const QRect upper(ARect.left(), ARect.top(), ARect.width(), middle - ARect.top());
    const QRect lower(ARect.left(), middle + 1, ARect.width(), ARect.bottom() - middle);
    QPainter &painter = ACanvas.Painter();
    painter.save();
    GxDrawSpinHalf(painter, upper, true, Pressed() && FPressedButton == 0);
    GxDrawSpinHalf(painter, lower, false, Pressed() && FPressedButton == 1);
    painter.restore();
}

void TGxBaseSpinCell::TrackButton(int X, int Y)
{
    TGxBaseBtnCell::TrackButton(X, Y);
    // FPressedButton keeps its last value when nothing is pressed, which is why DrawButton tests
    // Pressed() as well.
    if (Pressed())
        FPressedButton = Y > GxSpinMiddle(GetButtonRect()) ? 1 : 0;
}

void TGxBaseSpinCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (Pressed()) {
        if (FPressedButton == 0)
            SpinUp();
        else
            SpinDown();
    }
    TGxBaseBtnCell::MouseUp(AButton, AShift, X, Y);
}

void TGxBaseSpinCell::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    if (AKey == Qt::Key_PageUp) {
        SpinUp();
        AKey = 0;
    } else if (AKey == Qt::Key_PageDown) {
        SpinDown();
        AKey = 0;
    } else {
        TGxBaseBtnCell::KeyDown(AKey, AShift);
    }
}

bool TGxBaseSpinCell::WantSpecialKey(int AKey) const
{
    return AKey == Qt::Key_PageUp || AKey == Qt::Key_PageDown || TGxBaseBtnCell::WantSpecialKey(AKey);
}

void TGxBaseSpinCell::Spin(int ADelta)
{
    SetEditText(QString::number(GetAsInteger() + ADelta));
}

const TGxCellClass &TGxNumberSpinCell::Class()
{
    return GxNumberSpinCellClass;
}

void TGxNumberSpinCell::SpinUp()
{
    // Only the limit in the direction of the step applies: 9.5 with Step 1 and a maximum of 10
    // goes to 10, not 10.5.
    SpinTo(std::min(double(GetAsFloat()) + FStep, double(FMaxValue)));
}

void TGxNumberSpinCell::SpinDown()
{
    SpinTo(std::max(double(GetAsFloat()) - FStep, double(FMinValue)));
}

void TGxNumberSpinCell::SpinTo(double AValue)
{
    if (!CanEdit() || !Grid().DoCompleteEdit(Coord(), plat::FormatGeneral(AValue)))
        return;
    // A float step carries binary noise into the double: 0 plus a Step of 0.1f is about
    // 0.10000000149, which the rounding turns into 0.1. The grid's check above is given the value
    // before rounding.
    SetAsFloat(std::nearbyint(AValue * 1e8) / 1e8);
    Invalidate();
}
