#include "GqCells.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxEditor.h"
#include "GxFixedCellStyle.h"
#include "GxGridStyle.h"
#include "GxRefName.h"
#include "GxStdCells.h"
#include "Screen.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>
#include <iterator>

namespace {

QColor GqRgb(int ARed, int AGreen, int ABlue)
{
    return QColor(ARed, AGreen, ABlue);
}

QColor GqColor(TColor AColor)
{
    return plat::ToQColor(AColor);
}

void GqVertLine(QPainter &APainter, int AX, int ATop, int ABottom, const QColor &AColor)
{
    APainter.setPen(AColor);
    APainter.drawLine(AX, ATop, AX, ABottom);
}

void GqHorzLine(QPainter &APainter, int AY, int ALeft, int ARight, const QColor &AColor)
{
    APainter.setPen(AColor);
    APainter.drawLine(ALeft, AY, ARight, AY);
}

void GqInvert(QPainter &APainter, const QRect &ARect)
{
    const QPainter::CompositionMode old = APainter.compositionMode();
    APainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    APainter.fillRect(ARect, Qt::black);
    APainter.setCompositionMode(old);
}

} // namespace

const TGxCellClass &TGqProFixedCell::Class()
{
    static const TGxCellClassOf<TGqProFixedCell> cellClass(QStringLiteral("TGqProFixedCell"));
    return cellClass;
}

QString TGqProFixedCell::HeaderText() const
{
    const QString text = GetText();
    if (!text.isEmpty())
        return text;
    const TGxCustomGrid &grid = Grid();
    const std::int32_t col = GetCol(), row = GetRow();
    if (row == grid.FixedRowCount() - 1 && col >= grid.FixedColCount() && grid.Options().Contains(goFixedRowShowNo))
        return ColNumberToName(col - grid.FixedColCount() + grid.FixedRowFirstNo());
    if (col == grid.FixedColCount() - 1 && row >= grid.FixedRowCount() && grid.Options().Contains(goFixedColShowNo))
        return QString::number(row - grid.FixedRowCount() + grid.FixedColFirstNo());
    return QString();
}

int TGqProFixedCell::DrawState() const
{
    TGxCustomGrid &grid = Grid();
    const QRect selection = grid.Selection().Bounds();
    const QRect bounds(Coord(), QSize(1, 1));
    const bool rowHeader = GetCol() == grid.FixedColCount() - 1 && bounds.top() <= selection.bottom() &&
                           bounds.bottom() >= selection.top();
    const bool colHeader = GetRow() <= grid.FixedRowCount() - 1 && bounds.bottom() >= grid.FixedRowCount() - 1 &&
                           grid.ClientColCount() > 1 && bounds.left() <= selection.right() &&
                           bounds.right() >= selection.left();
    return (rowHeader || colHeader ? 1 : 0) + (IsHotCell() ? 2 : 0);
}

QRect TGqProFixedCell::GrownRect(const QRect &ARect) const
{
    QRect rect = ARect;
    if (GetRow() == 0 && !Grid().NeedDrawTopGridLine())
        rect.setTop(rect.top() - 1);
    if (GetCol() == 0 && !Grid().NeedDrawLeftGridLine())
        rect.setLeft(rect.left() - 1);
    return rect;
}

void TGqProFixedCell::DrawBackground(QPainter &APainter, const QRect &ARect, int AState) const
{
    const TGxFixedCellStyle &style = Grid().FixedCellStyle();
    const bool flat = style.ShowFlatCol() && GetRow() >= Grid().FixedRowCount();
    if (!style.ShowGradient() || flat)
        TGxCanvasHelper::FillRect(APainter, ARect, style.GetBgColors(AState));
    else if (style.UseGradientColorValue())
        TGxCanvasHelper::PaintGradient(APainter, ARect, style.GetGradientStartColors(AState),
                                       style.GetGradientStopColors(AState));
    else
        TGxCanvasHelper::PaintGradient2(APainter, ARect, style.GetBgColors(AState), style.GradientStart(),
                                        style.GradientStop());
}

void TGqProFixedCell::DrawHeaderText(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const QString text = HeaderText();
    ACanvas.FontColor = Grid().FixedCellStyle().FontColor();
    if (!Grid().DoDrawCellText(ACanvas, ARect, text, ACoord) || text.isEmpty())
        return;
    const TGxGridStyle &style = GetRealStyle(uaAlignment);
    DrawCellText(ACanvas, ARect, text, style.HorzAlign(), style.VertAlign(), IsWrapText(&style));
}

bool TGqProFixedCell::InvertsHeader() const
{
    const TGxCustomGrid &grid = Grid();
    const TSelectionState state = const_cast<TGxCustomGrid &>(grid).Selection().State();
    if (GetCol() == grid.FixedColCount() - 1 && GetRow() >= grid.FixedRowCount())
        return state == ssFullRow || state == ssAll;
    return (state == ssFullCol || state == ssAll) && grid.ClientRowCount() >= 2;
}

void TGqProFixedCell::DrawHighlight(QPainter &APainter, const QRect &ARect) const
{
    const TGxCustomGrid &grid = Grid();
    const QColor line = GqColor(grid.FixedCellStyle().GridLineHightlightColor());
    if (GetRow() == grid.FixedRowCount() - 1 && GetCol() >= grid.FixedColCount()) {
        GqVertLine(APainter, ARect.right(), ARect.top(), ARect.bottom(), line);
        GqVertLine(APainter, ARect.left() - 1, ARect.top(), ARect.bottom(), line);
    } else if (GetCol() == grid.FixedColCount() - 1) {
        GqHorzLine(APainter, ARect.bottom(), ARect.left(), ARect.right(), line);
        GqHorzLine(APainter, ARect.top() - 1, ARect.left(), ARect.right(), line);
    }
}

void TGqProFixedCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const QRect rect = GrownRect(ARect);
    if (rect.isEmpty())
        return;
    QPainter &painter = ACanvas.Painter();
    TGxCustomGrid &grid = Grid();
    if (grid.VisualStyle() == vsExcel2007 && IsFixedCornerCell()) {
        GqVertLine(painter, rect.left(), rect.top(), rect.bottom(), GqRgb(214, 231, 247));
        GqHorzLine(painter, rect.top(), rect.left(), rect.right(), GqRgb(214, 231, 247));
        GqVertLine(painter, rect.right(), rect.top(), rect.bottom(), GqRgb(181, 207, 247));
        GqHorzLine(painter, rect.bottom(), rect.left(), rect.right(), GqRgb(181, 207, 247));
        return;
    }
    const int state = DrawState();
    DrawBackground(painter, rect, state);
    DrawHeaderText(ACanvas, rect, ACoord);
    const bool lastHeaderRow = GetRow() == grid.FixedRowCount() - 1;
    if (state & 1) {
        DrawHighlight(painter, rect);
        if (lastHeaderRow)
            DrawHeaderExtra(ACanvas, ARect);
        if (InvertsHeader())
            GqInvert(painter, rect);
    } else if (lastHeaderRow) {
        DrawHeaderExtra(ACanvas, ARect);
    }
    PaintImage(ACanvas, rect);
}

void TGqProFixedCell::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    if (ARect.width() <= 0 || ARect.height() <= 0)
        return;
    QPainter &painter = ACanvas.Painter();
    painter.save();
    TGxCanvasHelper::FillRect(painter, ARect.adjusted(1, 1, 0, 0), Grid().FixedCellStyle().GetBgColors(0));
    ACanvas.Font = RealFont();
    const TGxGridStyle &style = GetRealStyle(uaAlignment);
    DrawCellText(ACanvas, ARect, HeaderText(), style.HorzAlign(), style.VertAlign(), IsWrapText(&style));
    painter.restore();
}

const TGxCellClass &TGqFixedCellXP::Class()
{
    static const TGxCellClassOf<TGqFixedCellXP> cellClass(QStringLiteral("TGqFixedCellXP"));
    return cellClass;
}

void TGqFixedCellXP::DrawColumnHeader(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    QPainter &painter = ACanvas.Painter();
    const int left = ARect.left(), right = ARect.right(), bottom = ARect.bottom();
    if (IsHotCell()) {
        GqHorzLine(painter, bottom - 2, left, right, GqRgb(249, 169, 0));
        GqHorzLine(painter, bottom - 1, left, right, GqRgb(252, 194, 71));
        GqHorzLine(painter, bottom, left, right, GqRgb(249, 177, 25));
    } else {
        GqHorzLine(painter, bottom - 2, left, right, GqRgb(226, 222, 205));
        GqHorzLine(painter, bottom - 1, left, right, GqRgb(214, 210, 194));
        GqHorzLine(painter, bottom, left, right, GqRgb(203, 199, 184));
    }
    DrawHeaderText(ACanvas, ARect, ACoord);
}

void TGqFixedCellXP::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const QRect rect = GrownRect(ARect);
    if (rect.isEmpty())
        return;
    QPainter &painter = ACanvas.Painter();
    TGxCustomGrid &grid = Grid();
    const bool lastCol = GetCol() == grid.ColCount() - 1;
    if (GetRow() < grid.FixedRowCount()) {
        const QRect fill = rect.adjusted(-1, 0, lastCol ? 0 : 1, 0);
        painter.fillRect(fill, IsHotCell() ? GqColor(grid.Color()) : plat::SysColor(plat::COLOR_BTNFACE));
        if (!IsHotCell() && !lastCol) {
            GqVertLine(painter, rect.right() - 1, rect.top() + 3, rect.bottom() - 3, GqRgb(199, 197, 178));
            GqVertLine(painter, rect.right(), rect.top() + 3, rect.bottom() - 3, Qt::white);
        }
    }
    if (GetCol() == grid.FixedColCount() - 1 && (DrawState() & 1)) {
        painter.fillRect(rect, GqColor(TGxCanvasHelper::LightenColor(0x0096F0, 55)));
        GqVertLine(painter, rect.right(), rect.top(), rect.bottom(), GqRgb(10, 36, 106));
        GqHorzLine(painter, rect.bottom(), rect.left(), rect.right(), GqRgb(10, 36, 106));
        DrawHeaderText(ACanvas, rect, ACoord);
        const TSelectionState state = grid.Selection().State();
        if (state == ssFullRow || state == ssAll)
            GqInvert(painter, rect);
        return;
    }
    if (GetRow() == grid.FixedRowCount() - 1)
        DrawColumnHeader(ACanvas, rect, ACoord);
}

const TGxCellClass &TGqProEditCell::Class()
{
    static const TGxCellClassOf<TGqProEditCell> cellClass(QStringLiteral("TGqProEditCell"));
    return cellClass;
}

void TGqProEditCell::BeginEdit(bool ASetFocus)
{
    if (!CanEdit())
        return;
    TGxEditor &editor = Grid().Editor();
    editor.SetEditCell(this, GetEditorControl());
    editor.ShowEditor(ASetFocus);
    TGxCell::BeginEdit(ASetFocus);
}

void TGqProEditCell::EndEdit(bool ASaveCell, bool AFocusGrid)
{
    Grid().Editor().HideEditor(ASaveCell && CanModify(), AFocusGrid);
    TGxCell::EndEdit(ASaveCell, AFocusGrid);
}

void TGqProEditCell::RelocateEditor()
{
    if (IsEditing())
        Grid().Editor().Relocate(false);
}

void TGqProEditCell::Enter()
{
    const TGxCustomGrid &grid = Grid();
    if (grid.IsDesignMode() ||
        (grid.Options().Contains(goAlwaysShowEditor) && IsCurrent() && !grid.IsLoading()))
        BeginEdit(true);
}

void TGqProEditCell::Exit()
{
    GxExitEdit(*this);
}

void TGqProEditCell::KeyDown(int &AKey, Qt::KeyboardModifiers)
{
    GxEditKeyDown(*this, AKey);
}

bool TGqProEditCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && IsCurrent())
        GxEditAtPoint(*this, X, Y);
    return false;
}

// Characters 1, 25 and 26 are ignored beside the standard kinds' ones.
void TGqProEditCell::KeyPress(QChar &AKey)
{
    static constexpr char16_t ignored[] = {1, 3, 9, 13, 22, 24, 25, 26, 27};
    const char16_t code = AKey.unicode();
    if (!IsCurrent() || std::find(std::begin(ignored), std::end(ignored), code) != std::end(ignored) ||
        (code >= 32 && code <= 63733 && !CanEdit()))
        return;
    GxTypeIntoEditor(*this, AKey, true);
}

QRect TGqCustomComboCell::ButtonRect(const QRect &ACellRect) const
{
    const int size = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect inner = ACellRect.adjusted(1, 1, -1, -1);
    return QRect(inner.right() + 1 - size, inner.top(), size, size);
}

void TGqCustomComboCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    if (!IsCurrent()) {
        TGqProEditCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    const QRect button = ButtonRect(ARect);
    QStyleOptionButton option;
    option.rect = button;
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    QPainter &painter = ACanvas.Painter();
    QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    TGxCanvasHelper::DrawDownArrow(painter, button);
    const QRect textRect(ARect.topLeft(), QPoint(button.left() - 1, ARect.bottom()));
    DrawTextHelper().DrawText(ACanvas, textRect, 0, 0, GetText(), haLeft, vaCenter, false,
                              Grid().State() == gsPrinting, false, false);
}

void TGqCustomComboCell::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    if (ARect.width() > 0 && ARect.height() > 0)
        TGqProEditCell::DrawOnCanvas(ACanvas, ARect, Coord());
}

const TGxCellClass &TGqComboCell::Class()
{
    static const TGxCellClassOf<TGqComboCell> cellClass(QStringLiteral("TGqComboCell"));
    return cellClass;
}

void TGqComboCell::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    if (!AShift.testFlag(Qt::AltModifier) || (AKey != Qt::Key_Up && AKey != Qt::Key_Down) || IsEditing()) {
        TGqCustomComboCell::KeyDown(AKey, AShift);
        return;
    }
    TGxCustomGrid &grid = Grid();
    grid.ShowEditor(true);
    if (QWidget *control = IsEditing() ? grid.Editor().Control() : nullptr) {
        QKeyEvent drop(QEvent::KeyPress, AKey, Qt::AltModifier);
        QCoreApplication::sendEvent(control, &drop);
    }
    AKey = 0;
}

bool TGqComboCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    const QRect cell = GetViewRect();
    const QRect button = ButtonRect(cell);
    if (AButton != Qt::LeftButton || !IsCurrent() || !(IsEditing() || button.contains(X, Y)))
        return TGqCustomComboCell::MouseDown(AButton, AShift, X, Y);
    TGxCustomGrid &grid = Grid();
    if (!IsEditing())
        grid.ShowEditor(true);
    QWidget *control = IsEditing() ? grid.Editor().Control() : nullptr;
    if (!control)
        return false;
    const QPointF point(X - cell.left(), Y - button.top());
    const QPointF global = control->mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(control, &press);
    return false;
}

bool TGqBooleanCell::BooleanValue() const
{
    if (ValueType() == zvtBoolean)
        return GetAsBoolean();
    return GetText().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void TGqBooleanCell::SetBooleanValue(bool AValue)
{
    SetText(AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

void TGqProCheckBoxCell::SetShowMarkWhenFalse(bool AValue)
{
    FShowMarkWhenFalse = AValue;
    Invalidate();
}

void TGqProCheckBoxCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    const TGxCustomGrid &grid = Grid();
    if (GetRow() - grid.FixedRowCount() >= grid.GetDataRowCount() || ARect.width() < 14 || ARect.height() < 14)
        return;
    const int cx = (ARect.left() + ARect.right() + 1) / 2, cy = (ARect.top() + ARect.bottom() + 1) / 2;
    const QRect box(QPoint(cx - 5, cy - 5), QPoint(cx + 5, cy + 5));
    QPainter &painter = ACanvas.Painter();
    painter.save();
    painter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    if (BooleanValue() != FShowMarkWhenFalse) {
        painter.setPen(Qt::black);
        const int left = box.left(), bottom = box.bottom() + 1;
        for (int up = 0; up < 3; ++up) {
            painter.drawLine(left + 2, bottom - 5 - up, left + 4, bottom - 3 - up);
            TGxCanvasHelper::DrawGdiLine(painter, left + 4, bottom - 3 - up, left + 9, bottom - 8 - up);
        }
    }
    painter.restore();
}

void TGqProCheckBoxCell::Toggle()
{
    if (IsCurrent() && CanEdit())
        SetBooleanValue(!BooleanValue());
}

// Space asks CanEdit as the mouse does: a read-only cell stays as it is.
void TGqProCheckBoxCell::KeyDown(int &AKey, Qt::KeyboardModifiers)
{
    if (AKey == Qt::Key_Space)
        Toggle();
}

bool TGqProCheckBoxCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState, int, int)
{
    if (AButton == Qt::LeftButton)
        Toggle();
    return false;
}

const TGxCellClass &TGqCheckBoxCell::Class()
{
    static const TGxCellClassOf<TGqCheckBoxCell> cellClass(QStringLiteral("TGqCheckBoxCell"));
    return cellClass;
}
