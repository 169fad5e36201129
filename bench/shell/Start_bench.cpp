// `make run`'s client from its exec to its painted home page, on a virtual
// display (Xvfb) through run-demo.sh with the local platform server: the
// member's remembered login, the application's login and the home page
// "栖格演示平台". The first start runs on a fresh run folder, the next ones
// on the folder the last start left (what a second start may reuse).
// Figures, averaged over the iterations: window_ms, the client's first
// window painted; home_ms, the home page painted (the timed figure);
// centre_ms, the message centre's window shown; then the memory of the
// client's process tree once the centre shows and the tree has kept its
// processes for a second, as the sum of each process's
// proportional set size (pss_MB, shared pages split among their users) and
// of its resident set size (rss_MB, shared pages counted in every process),
// and the number of processes.

#include "DemoRun.h"
#include "StartScreen.h"
#include "VirtualDisplay.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr double kBoundMs = 120000;
const QString kBrowserTitle = QStringLiteral(" - 栖格企业浏览器");
const QString kHomeTitle = QStringLiteral("栖格演示平台") + kBrowserTitle;
const QString kCentreTitle = QStringLiteral("栖格消息");

QCoreApplication &BenchApplication()
{
    static int argc = 1;
    static char name[] = "bench_shell";
    static char *argv[] = {name, nullptr};
    static auto *application = new QCoreApplication(argc, argv);
    return *application;
}

// Shows more than its background: something was painted into it.
bool IsPainted(const QImage &APicture)
{
    if (APicture.isNull())
        return false;
    const QRgb first = APicture.pixel(0, 0);
    for (int y = 0; y < APicture.height(); y += 2)
        for (int x = 0; x < APicture.width(); x += 2)
            if (APicture.pixel(x, y) != first)
                return true;
    return false;
}

// The home page's heading "栖格演示平台" is painted: at least 20 rows one
// after another each hold a text-dark pixel in the window's left part (the
// heading's large type), which no bar's caption or icon reaches.
bool ShowsHeading(const QImage &APicture)
{
    int run = 0;
    for (int y = 0; y < APicture.height(); ++y) {
        bool dark = false;
        for (int x = 0; x < std::min(APicture.width(), 400) && !dark; ++x)
            dark = qGray(APicture.pixel(x, y)) < 60;
        run = dark ? run + 1 : 0;
        if (run >= 20)
            return true;
    }
    return false;
}

// Whether a window that ATitle accepts shows a picture that APainted accepts.
bool Shows(const TStartScreen &AScreen, const std::function<bool(const QString &)> &ATitle,
           const std::function<bool(const QImage &)> &APainted)
{
    for (const TScreenWindow &window : AScreen.Windows())
        if (ATitle(window.Title) && APainted(AScreen.Picture(window.Screen)))
            return true;
    return false;
}

struct TStartFigures
{
    double WindowMs = 0;
    double HomeMs = 0;
    double CentreMs = 0;
    double PssMB = 0;
    double RssMB = 0;
    double Processes = 0;
};

class TStartWatch
{
public:
    TStartWatch(const QString &ADisplay) : FScreen(ADisplay), FRun(ADisplay) {}

    bool Ready() const { return FScreen.Connected(); }

    // One start to its message centre, then Ctrl+C; none when a step did not
    // come within the bound.
    std::optional<TStartFigures> Run(TRunFolder AFolder)
    {
        FRun.Start(AFolder);
        std::optional<TStartFigures> figures = Measure();
        FRun.Stop();
        return figures;
    }

private:
    std::optional<TStartFigures> Measure()
    {
        std::optional<TProcStat> client;
        if (!Await([&] { return (client = FRun.Client()).has_value(); }))
            return std::nullopt;
        const double exec = StartMs(*client);
        TStartFigures figures;
        const auto browser = [](const QString &ATitle) { return ATitle.endsWith(kBrowserTitle); };
        const auto home = [](const QString &ATitle) { return ATitle == kHomeTitle; };
        const auto centre = [](const QString &ATitle) { return ATitle == kCentreTitle; };
        if (!Await([&] { return Shows(FScreen, browser, IsPainted); }))
            return std::nullopt;
        figures.WindowMs = BootMs() - exec;
        if (!Await([&] { return Shows(FScreen, home, ShowsHeading); }))
            return std::nullopt;
        figures.HomeMs = BootMs() - exec;
        if (!Await([&] { return Shows(FScreen, centre, IsPainted); }))
            return std::nullopt;
        figures.CentreMs = BootMs() - exec;
        AwaitSteadyTree(client->Pid);
        ReadMemory(client->Pid, figures);
        return figures;
    }

    // What the start still starts after the centre (the next spare page
    // process) counts too: the tree has kept its processes for a second.
    static void AwaitSteadyTree(pid_t AClient)
    {
        std::vector<pid_t> last;
        double since = BootMs();
        Await([&] {
            std::vector<pid_t> now;
            for (const TProcStat &process : ProcessTree(AClient))
                now.push_back(process.Pid);
            if (now != last) {
                last = now;
                since = BootMs();
            }
            return BootMs() - since > 1000;
        });
    }

    static void ReadMemory(pid_t AClient, TStartFigures &AFigures)
    {
        for (const TProcStat &process : ProcessTree(AClient)) {
            AFigures.PssMB += double(MemoryKB(process.Pid, "Pss")) / 1024.0;
            AFigures.RssMB += double(MemoryKB(process.Pid, "Rss")) / 1024.0;
            ++AFigures.Processes;
        }
    }

    // Polls every few milliseconds, within the bound.
    static bool Await(const std::function<bool()> &ACondition)
    {
        const double end = BootMs() + kBoundMs;
        while (!ACondition()) {
            if (BootMs() > end)
                return false;
            QThread::msleep(5);
        }
        return true;
    }

    TStartScreen FScreen;
    TDemoRun FRun;
};

void RunStarts(benchmark::State &AState, TRunFolder AFolder)
{
    BenchApplication();
    const testpeer::TVirtualDisplay display;
    if (display.Display().isEmpty()) {
        AState.SkipWithError("no virtual X display: Xvfb is missing or did not start");
        return;
    }
    TStartWatch watch(display.Display());
    // The next starts find the folder a first start left.
    if (!watch.Ready() || (AFolder == TRunFolder::Kept && !watch.Run(TRunFolder::Fresh))) {
        AState.SkipWithError("the demo did not start");
        return;
    }
    TStartFigures sum;
    for (auto _ : AState) {
        const std::optional<TStartFigures> figures = watch.Run(AFolder);
        if (!figures) {
            AState.SkipWithError("the demo's home page or message centre did not show");
            return;
        }
        AState.SetIterationTime(figures->HomeMs / 1000.0);
        sum.WindowMs += figures->WindowMs;
        sum.HomeMs += figures->HomeMs;
        sum.CentreMs += figures->CentreMs;
        sum.PssMB += figures->PssMB;
        sum.RssMB += figures->RssMB;
        sum.Processes += figures->Processes;
    }
    const auto average = [&](double AValue) { return benchmark::Counter(AValue / double(AState.iterations())); };
    AState.counters["window_ms"] = average(sum.WindowMs);
    AState.counters["home_ms"] = average(sum.HomeMs);
    AState.counters["centre_ms"] = average(sum.CentreMs);
    AState.counters["pss_MB"] = average(sum.PssMB);
    AState.counters["rss_MB"] = average(sum.RssMB);
    AState.counters["processes"] = average(sum.Processes);
}

void BM_StartFirstRun(benchmark::State &AState)
{
    RunStarts(AState, TRunFolder::Fresh);
}
BENCHMARK(BM_StartFirstRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartNextRun(benchmark::State &AState)
{
    RunStarts(AState, TRunFolder::Kept);
}
BENCHMARK(BM_StartNextRun)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
