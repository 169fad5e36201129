// fuzz-libraries: client
//
// Reads the input as the JSON of a chart: its title, axes, legend, marks and
// 3-D view, and each element of "series" as a series of its registered
// kind; each part read is written, read again and applied to a platform
// chart. The conversion errors the readers raise on purpose (bad colours,
// flags and numbers) are fine; crashes and hangs are not.

#include "Chart.h"
#include "Exception.h"
#include "GxValueSeries.h"
#include "OrviChartAxis.h"
#include "OrviChartLegend.h"
#include "OrviChartMarks.h"
#include "OrviSeriesRegiester.h"
#include "OrviValueColor.h"

#include <cstdint>

namespace {

template <class TSetting>
void ReadSetting(const plat::JsonPtr &AChart, const QString &AKey, TSetting &ASetting)
{
    try {
        if (const plat::JsonPtr json = OrviChartJson::Member(AChart, AKey))
            ASetting.ReadFromJson(json);
        ASetting.SetAsJson(ASetting.AsJson());
    } catch (const Exception &) {
    }
}

void ReadSeries(const plat::JsonPtr &AElement, const TGxChartShapeStyleRef &AStyle, plat::Chart &AChart)
{
    const TGxValueSeriesClass seriesClass =
        TOrviSeriesRegiester::FindRegSeriesClass(OrviChartJson::GetString(AElement, QStringLiteral("seriesType")));
    if (!seriesClass)
        return;
    try {
        const std::unique_ptr<TGxCustomValueSeries> series = seriesClass(AStyle);
        series->ReadFromJson(AElement);
        series->SetAsJson(series->AsJson());
        const std::unique_ptr<TGxCustomValueSeries> copy = series->Clone();
        plat::ChartSeries *view = copy->CreateChartSeries(AChart);
        copy->BuildSeries(*view);
        copy->SetView(view);
        copy->AddSampleValues(3);
        copy->Color().ReadFromJson(copy->Color().SaveToJsonStr());
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    RegisterChartSeriesClasses();
    const plat::JsonPtr chart = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    TOrviChartTitle title;
    TOrviChartAxis axis;
    TOrviChartLegend legend;
    TOrviChartView3D view3D;
    const TGxChartShapeStyleRef style = spNew<TGxChartShapeStyle>();
    ReadSetting(chart, QStringLiteral("title"), title);
    ReadSetting(chart, QStringLiteral("axis"), axis);
    ReadSetting(chart, QStringLiteral("legend"), legend);
    ReadSetting(chart, QStringLiteral("marks"), style->GetMarks());
    ReadSetting(chart, QStringLiteral("view3d"), view3D);

    plat::Chart platformChart;
    axis.Left().Build(platformChart.LeftAxis);
    axis.Bottom().Build(platformChart.BottomAxis);
    if (const plat::JsonPtr series = OrviChartJson::Member(chart, QStringLiteral("series")))
        for (const plat::JsonPtr &element : series->Elements())
            ReadSeries(element, style, platformChart);
    return 0;
}
