#pragma once
// The chart cell: a bar chart of a range of its data grid, one series per
// row of the range (named by the cell just left of it), one value per
// column, the cells just above the range labelling the categories when any
// of them is filled. In a data grid the cell is told of every changed
// client cell and follows changes to its range, names and labels.

#include "GxStdCells.h"

#include <QtCore/QPointer>

#include <memory>

class TGxBarSeries;
class TGxBaseSeries;
class TGxChartHorzAxis;
class TGxChartView;

class TGxBaseChart : public TGxDataCell
{
public:
    TGxBaseChart();
    ~TGxBaseChart() override;

    // Makes the view and joins the data grid's chart list.
    void InitCell() override;
    // An inverted range raises "范围不正确"; a null data grid is the
    // cell's own grid.
    void SetDataSouce(std::int32_t AFirstCol, std::int32_t AFirstRow, std::int32_t ALastCol, std::int32_t ALastRow,
                      TGxCustomGrid *ADataGrid = nullptr);
    // True when ACell of AGrid lies in the range or its name column or
    // label row; the chart then takes its change.
    bool CheckDataSourceChange(TGxCustomGrid &AGrid, TGxCell &ACell);
    // A bar series named "aaa".
    TGxBarSeries &AddBarSeries();
    TGxBaseSeries &Series(std::int32_t AIndex) const;
    std::int32_t SeriesCount() const;
    TGxChartHorzAxis &BottomAxis() const;
    TGxChartView &ChartView() const { return *FChartView; }
    QRect DataRange() const { return QRect(QPoint(FFirstCol, FFirstRow), QPoint(FLastCol, FLastRow)); }

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void Print(TGxCanvas &ACanvas, const QRect &ARect) override;

private:
    void Rebuild();
    void SetLabel(std::int32_t AIndex, const QString &AText);
    TGxCustomGrid *DataGrid() const;

    std::unique_ptr<TGxChartView> FChartView;
    QPointer<TGxCustomGrid> FDataGrid;
    std::int32_t FFirstCol = 0;
    std::int32_t FFirstRow = 0;
    std::int32_t FLastCol = 0;
    std::int32_t FLastRow = 0;
};

class TGxChart : public TGxBaseChart
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 6; }
};
