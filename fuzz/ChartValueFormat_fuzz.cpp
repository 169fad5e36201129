// fuzz-libraries: platform
//
// Reads the input as a value and a value format: the first 8 bytes a double
// (as stored in memory), the rest the format's UTF-8 text, as a template
// field's format reaches a series. The value, its negative and zero are
// written with the format, then a bar series of those values wearing the
// format draws with its marks and legend into a small image.

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"
#include "ChartValueFormat_p.h"
#include "FuzzApplication.h"

#include <QtGui/QImage>

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    double value = 1234.5;
    if (ASize >= sizeof value) {
        std::memcpy(&value, AData, sizeof value);
        AData += sizeof value;
        ASize -= sizeof value;
    }
    const QString mask = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    for (const double shown : {value, -value, 0.0})
        plat::FormatChartValue(shown, mask);

    plat::Chart chart;
    chart.Legend.TextStyle = plat::TLegendTextStyle::RightPercent;
    auto *bars = chart.AddSeries<plat::BarSeries>();
    bars->ValueFormat = mask;
    bars->Marks.Visible = true;
    bars->Marks.Style = plat::TSeriesMarksStyle::LabelPercentTotal;
    for (const double shown : {value, -value, 0.0})
        bars->Add(shown, QStringLiteral("a"));
    plat::ChartRenderer().DrawImage(chart, QSize(64, 48));
    return 0;
}
