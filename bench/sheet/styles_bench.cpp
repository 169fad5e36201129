#include "FormatSettings.h"
#include "GxGridStyle.h"
#include "GxResourceManager.h"

#include "BenchApplication.h"
#include "BenchPeer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

// 100,000 styles, each given a background, a font colour and a border colour
// drawn from 1,000 colours: the interning path of every styled cell.
void StyleInterning(benchmark::State &state)
{
    BenchApplication();
    constexpr int styleCount = 100000;
    std::mt19937 random(42);
    std::uniform_int_distribution<TColor> pick(0, 999);
    auto colour = [&] { return pick(random) * 0x010203u; };
    for (auto _ : state) {
        std::vector<std::unique_ptr<TGxGridStyle>> styles;
        styles.reserve(styleCount);
        for (int i = 0; i < styleCount; ++i) {
            auto style = std::make_unique<TGxGridStyle>();
            style->SetBgColor(colour());
            style->SetFontColor(colour());
            style->SetBorder({gbLeft, gbTop}, colour());
            styles.push_back(std::move(style));
        }
        benchmark::DoNotOptimize(styles.data());
        state.counters["records"] = GridResourceManager().Count();
    }
    state.SetItemsProcessed(state.iterations() * styleCount);
}
BENCHMARK(StyleInterning)->Unit(benchmark::kMillisecond);

// The five formats of NumberFormatting: "#,##0.00", "0.00%",
// "yyyy-mm-dd hh:mm:ss", built-in 13 ("# ??/??") and General.
constexpr int FormatCount = 5;
constexpr int FormattedValues = 1000000;

void SetBenchFormat(TGxGridStyle &AStyle, int AFormat)
{
    switch (AFormat) {
    case 0: AStyle.SetFormatString(QStringLiteral("#,##0.00")); break;
    case 1: AStyle.SetFormatString(QStringLiteral("0.00%")); break;
    case 2: AStyle.SetFormatString(QStringLiteral("yyyy-mm-dd hh:mm:ss")); break;
    case 3: AStyle.SetFormatIndex(13); break;
    default: break; // General
    }
}

// Values drawn evenly from [0, 50000), the same for every run.
const std::vector<double> &FormattedValueList()
{
    static const std::vector<double> values = [] {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> pick(0, 50000);
        std::vector<double> list(FormattedValues);
        for (double &v : list)
            v = pick(random);
        return list;
    }();
    return values;
}

// ssf's milliseconds for the values and formats of NumberFormatting, run once.
double SsfMs()
{
    static const double ms = [] {
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("values.bin")));
        const std::vector<double> &values = FormattedValueList();
        if (!folder.isValid() || !file.open(QIODevice::WriteOnly))
            return -1.0;
        // Little-endian doubles, as this x86-64 machine holds them.
        file.write(reinterpret_cast<const char *>(values.data()), qint64(values.size() * sizeof(double)));
        file.close();
        return NodePeerMs(QStringLiteral("ssf_peer.js"), {file.fileName()});
    }();
    return ms;
}

// 1,000,000 values through the five formats in turn: the formatting of every
// painted number. The peer's figure is ssf's time for the same values and
// formats (bench/sheet/ssf_peer.js), "vs_ssf" its time over ours.
void NumberFormatting(benchmark::State &state)
{
    BenchApplication();
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());
    std::array<std::unique_ptr<TGxGridStyle>, FormatCount> styles;
    for (int i = 0; i < FormatCount; ++i) {
        styles[i] = std::make_unique<TGxGridStyle>();
        SetBenchFormat(*styles[i], i);
    }
    const std::vector<double> &values = FormattedValueList();
    QElapsedTimer timer;
    double ms = 0;
    for (auto _ : state) {
        timer.start();
        qsizetype length = 0;
        for (int i = 0; i < FormattedValues; ++i)
            length += styles[i % FormatCount]->FormatNumber(values[i]).size();
        benchmark::DoNotOptimize(length);
        ms += double(timer.nsecsElapsed()) / 1e6;
    }
    state.SetItemsProcessed(state.iterations() * FormattedValues);
    ReportPeer(state, ms / double(state.iterations()), SsfMs(), "ssf");
}
BENCHMARK(NumberFormatting)->Unit(benchmark::kMillisecond);

// One format at a time over the values that NumberFormatting gives it (every
// fifth): where the time of the five goes.
void NumberFormat(benchmark::State &state)
{
    BenchApplication();
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());
    const int format = int(state.range(0));
    TGxGridStyle style;
    SetBenchFormat(style, format);
    const std::vector<double> &values = FormattedValueList();
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = format; i < FormattedValues; i += FormatCount)
            length += style.FormatNumber(values[i]).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * FormattedValues / FormatCount);
}
BENCHMARK(NumberFormat)->DenseRange(0, FormatCount - 1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
