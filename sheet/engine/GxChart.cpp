/*
 * Keeps a bar chart in step with a block of grid cells. SetDataSouce stores the block and Rebuild
 * reads it whole into the view; after that CheckDataSourceChange patches single names, labels or
 * values as cells change. InitCell has to run before these, since it makes the view they
 * dereference, and it also registers the chart with a data grid, which the destructor undoes. For
 * drawing and printing the view gets its rectangle and does the painting.
 */
#include "GxChart.h"

#include "Exception.h"
#include "GxCanvas.h"
#include "GxChartView.h"
#include "GxCustomDataGrid.h"

#include <QtCore/QRandomGenerator>

namespace {

const TGxCellClassOf<TGxChart> GxChartClass(QStringLiteral("TGxChart"));

TColor GxRandomSeriesColor()
{
    QRandomGenerator &random = *QRandomGenerator::global();
    const TColor red = random.bounded(255u), green = random.bounded(255u), blue = random.bounded(255u);
    // Red takes the lowest byte and blue the third: red 1, green 2, blue 3 give 1 + 512 + 196608 =
    // 197121. The upper bound of bounded is exclusive, so a channel ranges from 0 to 254.
    return red | green << 8 | blue << 16;
}

// The text of a position, or empty where no cell exists; none is made.
QString GxTextAt(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) ? cell->GetText() : QString();
}

// A missing cell counts as 0, so a gap in the range still adds a value and later values keep their
// column.
double GxFloatAt(const TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell *cell = nullptr;
    return AGrid.SeekCell(ACol, ARow, cell) ? double(cell->GetAsFloat()) : 0.0;
}

} // namespace

TGxBaseChart::TGxBaseChart() = default;

TGxBaseChart::~TGxBaseChart()
{
    if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(&Grid()))
        grid->UnregisterChart(*this);
}

void TGxBaseChart::InitCell()
{
    FChartView = std::make_unique<TGxChartView>();
    if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(&Grid()))
        grid->RegisterChart(*this);
}

TGxCustomGrid *TGxBaseChart::DataGrid() const
{
    // FDataGrid is a QPointer and turns null when the other grid is destroyed; from then on the
    // chart refers to its own grid.
    return FDataGrid ? FDataGrid.data() : &Grid();
}

void TGxBaseChart::SetDataSouce(std::int32_t AFirstCol, std::int32_t AFirstRow, std::int32_t ALastCol,
                                std::int32_t ALastRow, TGxCustomGrid *ADataGrid)
{
    // Checked before any field is written, so a refused range leaves the old source in place.
    // Equal first and last values pass as a single column or row.
    if (ALastCol < AFirstCol || ALastRow < AFirstRow)
        throw EPlainError(QStringLiteral("范围不正确"));
    FFirstCol = AFirstCol;
    FFirstRow = AFirstRow;
    FLastCol = ALastCol;
    FLastRow = ALastRow;
    FDataGrid = ADataGrid;
    Rebuild();
}

void TGxBaseChart::Rebuild()
{
    const TGxCustomGrid &grid = *DataGrid();
    FChartView->Clear();
    // Series i comes from row FFirstRow + i and its value j from column FFirstCol + j;
    // CheckDataSourceChange computes its indexes by the same rule. Columns 2 to 4 and rows 3 to 5
    // give three series of three values.
    for (std::int32_t row = FFirstRow; row <= FLastRow; ++row) {
        TGxBarSeries &series = FChartView->AddBarSeries(GxTextAt(grid, FFirstCol - 1, row));
        series.SetColor(GxRandomSeriesColor());
        for (std::int32_t col = FFirstCol; col <= FLastCol; ++col)
            series.AddValue(GxFloatAt(grid, col, row));
    }
    QStringList labels;
    bool anyLabel = false;
    for (std::int32_t col = FFirstCol; col <= FLastCol; ++col) {
        labels << GxTextAt(grid, col, FFirstRow - 1);
        anyLabel = anyLabel || !labels.back().isEmpty();
    }
    // One filled cell is enough to add a label for each column; the blank ones hold their place,
    // so label j still belongs to column j.
    if (anyLabel) {
        for (const QString &label : labels)
            FChartView->BottomAxis().Add(label);
    }
}

bool TGxBaseChart::CheckDataSourceChange(TGxCustomGrid &AGrid, TGxCell &ACell)
{
    const std::int32_t col = ACell.GetCol(), row = ACell.GetRow();
    if (&AGrid != DataGrid() || col < FFirstCol - 1 || col > FLastCol || row < FFirstRow - 1 || row > FLastRow)
        return false;
    const std::int32_t seriesIndex = row - FFirstRow;
    const bool seriesKnown = seriesIndex >= 0 && seriesIndex < SeriesCount();
    // For a range starting at column 2, row 3, a change at column 3, row 2 sets label 1, and one
    // at column 1, row 4 renames series 1. The corner at column 1, row 2 fits no branch but still
    // repaints and returns true.
    if (row == FFirstRow - 1 && col >= FFirstCol)
        SetLabel(col - FFirstCol, ACell.GetText());
    else if (col == FFirstCol - 1 && seriesKnown)
        Series(seriesIndex).SetName(ACell.GetText());
    else if (col >= FFirstCol && seriesKnown && col - FFirstCol < Series(seriesIndex).Count())
        Series(seriesIndex).SetValue(col - FFirstCol, double(ACell.GetAsFloat()));
    Invalidate();
    return true;
}

void TGxBaseChart::SetLabel(std::int32_t AIndex, const QString &AText)
{
    TGxAxisItems &labels = FChartView->BottomAxis().Items();
    // Rebuild adds no labels when all are empty, so blanks first fill the slots up to AIndex:
    // index 2 on an empty axis adds three items.
    while (labels.Count() <= AIndex)
        labels.Add(QString());
    labels.GetItem(AIndex).Text = AText;
}

TGxBarSeries &TGxBaseChart::AddBarSeries()
{
    return FChartView->AddBarSeries(QStringLiteral("aaa"));
}

TGxBaseSeries &TGxBaseChart::Series(std::int32_t AIndex) const
{
    return FChartView->GetSeries(AIndex);
}

std::int32_t TGxBaseChart::SeriesCount() const
{
    return FChartView->SeriesCount();
}

TGxChartHorzAxis &TGxBaseChart::BottomAxis() const
{
    return FChartView->BottomAxis();
}

void TGxBaseChart::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    // QRect's right() and bottom() are the last pixels inside, so adding 1 gives exclusive edges:
    // left 10 and width 20 give right() 29 and an edge of 30.
    FChartView->FRect = {ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1};
    FChartView->Paint(ACanvas);
}

void TGxBaseChart::Print(TGxCanvas &ACanvas, const QRect &ARect)
{
    ACanvas.Font = RealFont();
    FChartView->FRect = {ARect.left(), ARect.top(), ARect.right() + 1, ARect.bottom() + 1};
    FChartView->Print(ACanvas, *this);
}

const TGxCellClass &TGxChart::Class()
{
    return GxChartClass;
}
