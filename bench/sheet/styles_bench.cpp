#include "FormatSettings.h"
#include "GxGridStyle.h"
#include "GxResourceManager.h"

#include "BenchApplication.h"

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

// 1,000,000 values through five formats: the formatting of every painted number.
void NumberFormatting(benchmark::State &state)
{
    BenchApplication();
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());
    constexpr int valueCount = 1000000;
    std::array<std::unique_ptr<TGxGridStyle>, 5> styles;
    for (auto &style : styles)
        style = std::make_unique<TGxGridStyle>();
    styles[0]->SetFormatString("#,##0.00");
    styles[1]->SetFormatString("0.00%");
    styles[2]->SetFormatString("yyyy-mm-dd hh:mm:ss");
    styles[3]->SetFormatIndex(13);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> pick(0, 50000);
    std::vector<double> values(valueCount);
    for (double &v : values)
        v = pick(random);
    for (auto _ : state) {
        qsizetype length = 0;
        for (int i = 0; i < valueCount; ++i)
            length += styles[i % styles.size()]->FormatNumber(values[i]).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * valueCount);
}
BENCHMARK(NumberFormatting)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
