/*
 * Sets up a data grid that lives in its owner's viewport and answers column, calculation and
 * number-format questions by asking that owner. Since the column objects are the owner's, a column
 * index must mean the same in both grids. The fixed cell class below paints its own background,
 * borders and text. The owner is held by reference and must outlive the footer.
 */
#include "GxFooterGrid.h"

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxFixedCellStyle.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QPainter>

namespace {

// goxHideHorzScrollBar, goxHideVertScrollBar, goIgnoreMouseWheel,
// goxSupportFormula, goxCanSelectLocked, goxCanSelectUnLocked.
constexpr std::uint32_t GxFooterOptionsEx = 3363;
constexpr TColor GxFooterHeaderLineColor = 0xC0C0C0;

} // namespace

TGxFooterGrid::TGxFooterGrid(TGxCustomDataGrid &AOwnerGrid)
    : TGxCustomDataGrid(AOwnerGrid.viewport(), &AOwnerGrid.Formulas()), FOwnerGrid(AOwnerGrid)
{
    // Registers the footer's fixed cell class in the grid's cell class settings;
    // GetDefaultFixedCellClass names the same class, so the two must be changed together.
    CellClass().SetDefaultFixedCellClass(&TFooterGridFixedCell::Class());
    SetDefaultFixedRowHeight(0);
    SetBorderStyle(bsNone);
    Selection().SetVisible(false);
    SetOptionsEx(TGridOptionsEx::FromBits(GxFooterOptionsEx));
    SetAllowEdit(false);
}

// The cells hand their codes back while this grid still answers for them.
TGxFooterGrid::~TGxFooterGrid()
{
    // Called here because, once this destructor has ended, virtual calls reach the base versions
    // and no longer the overrides that ask the owner.
    Reset();
}

TGxGridColumn &TGxFooterGrid::GetColumns(std::int32_t ACol)
{
    return FOwnerGrid.GetColumns(ACol);
}

TGxGridColumn *TGxFooterGrid::ColumnIfAny(std::int32_t ACol) const
{
    return FOwnerGrid.ColumnIfAny(ACol);
}

bool TGxFooterGrid::CanAutoCalculate() const
{
    return FOwnerGrid.CanAutoCalculate();
}

bool TGxFooterGrid::DoFormatNumber(const TGxCell &ACell, QString &AText) const
{
    return FOwnerGrid.DoFormatNumber(ACell, AText);
}

const TGxCellClass &TGxFooterGrid::GetDefaultFixedCellClass() const
{
    return TFooterGridFixedCell::Class();
}

void TGxFooterGrid::Paint(QPainter &APainter)
{
    APainter.setPen(plat::ToQColor(GridLineColor()));
    APainter.drawLine(0, 0, GetVisibleCellRect().right(), 0);
}

void TGxFooterGrid::resizeEvent(QResizeEvent *AEvent)
{
    TGxCustomDataGrid::resizeEvent(AEvent);
    // The top line runs to the right edge of the visible cells, so the whole view is repainted and
    // not just the newly exposed strip.
    InvalidateView();
}

const TGxCellClass &TFooterGridFixedCell::Class()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const TGxCellClassOf<TFooterGridFixedCell> cellClass(QStringLiteral("TFooterGridFixedCell"));
    return cellClass;
}

void TFooterGridFixedCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const TGxCustomGrid &grid = Grid();
    const bool firstRow = GetRow() == grid.FixedRowCount();
    // Grows the rectangle by one pixel to the left in column 0 and upwards in the first row below
    // the header rows, so the fill also covers the edge there.
    QRect rect = ARect.adjusted(GetCol() == 0 ? -1 : 0, firstRow ? -1 : 0, 0, 0);
    QPainter &painter = ACanvas.Painter();
    const TGxFixedCellStyle &style = grid.FixedCellStyle();
    const TColor background = style.GetBgColors(0);
    // The gradient runs between two lightened forms of the normal-state background; with the
    // style's defaults these are 90 and 10 percent. The flat fill uses a fixed 55.
    if (style.ShowGradient())
        TGxCanvasHelper::PaintGradient(painter, rect, TGxCanvasHelper::LightenColor(background, style.GradientStart()),
                                       TGxCanvasHelper::LightenColor(background, style.GradientStop()));
    else
        TGxCanvasHelper::FillRect(painter, rect, TGxCanvasHelper::LightenColor(background, 55));
    if (firstRow) {
        painter.setPen(plat::ToQColor(GxFooterHeaderLineColor));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
    }
    const QString text = GetText().isEmpty() ? QStringLiteral("合计") : GetText();
    // The background and lines are already painted at this point, so a false result suppresses
    // only the text.
    if (!Grid().DoDrawCellText(ACanvas, rect, text, ACoord))
        return;
    const TGxGridStyle &alignment = GetRealStyle(uaAlignment);
    DrawCellText(ACanvas, rect, text, alignment.HorzAlign(), alignment.VertAlign(), IsWrapText(&alignment));
}
