#pragma once
// What the chart shape, theme and manager tests share: a real offscreen
// grid with the grid shapes and the chart shape's factory installed, chart
// shapes put on it, series read from JSON, and the sales order's data
// tables.

#include "../../ShapeComponents/orviShapeEx/gridshapes/tests/GridShapesTestKit.h"
#include "ChartTestSupport.h"
#include "GxGridChartShape.h"
#include "GxValueSeriesList.h"
#include "OrviSeriesRegiester.h"

#include <memory>

namespace charttest {

class TChartShapeTest : public gridshapestest::TGridShapesTest
{
protected:
    void SetUp() override
    {
        TGridShapesTest::SetUp();
        RegisterKinds();
        RegisterGridChartShapeFactory();
    }

    // A chart shape on AGrid at the bounds.
    static std::shared_ptr<GxShapeBases::TGxGridChartShape> AddChart(TGxCustomGrid &AGrid,
                                                                     const QRect &ABounds = {40, 30, 300, 200})
    {
        auto shape = std::make_shared<GxShapeBases::TGxGridChartShape>(AGrid);
        AGrid.AddShape(shape);
        shape->SetBounds(ABounds.x(), ABounds.y(), ABounds.width(), ABounds.height());
        return shape;
    }
    std::shared_ptr<GxShapeBases::TGxGridChartShape> AddChart(const QRect &ABounds = {40, 30, 300, 200})
    {
        return AddChart(Grid, ABounds);
    }

    // A series of the shape's style read from the series JSON.
    static std::unique_ptr<TGxCustomValueSeries> Series(const GxShapeBases::TGxGridChartShape &AShape,
                                                        const char *AJson)
    {
        const plat::JsonPtr json = Json(AJson);
        auto series = TOrviSeriesRegiester::FindRegSeriesClass(json->GetString(QStringLiteral("seriesType")))(
            AShape.Style());
        series->ReadFromJson(json);
        return series;
    }
};

// A bar series of 订单明细 with AValueField's values and 商品 as labels.
inline QByteArray OrderBar(const char *AValueField)
{
    return QByteArray(R"({"seriesType":"bar","bind":{"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":")") +
           AValueField + R"(","title":"商品"}})";
}

} // namespace charttest
