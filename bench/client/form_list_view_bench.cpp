// The sales order list page of a page process, offscreen, over real HTTP
// from the local platform server, whose list hook answers 10,000 made rows
// of 20 columns:
// - BM_FormListOpen10k: from the list's address handed to the page service
//   to the view's first painted frame, all rows in the first page; goal
//   ≤ 2 s, ≤ 80 MiB above the memory before (counter mem_MiB, after a first
//   open that fills the process's caches; first_MiB is what that one grew);
// - BM_FormListScroll: a page down to the next painted frame; goal ≤ 30 ms;
// - BM_FormListAppend: 200 more rows loaded on scrolling to the end; goal
//   ≤ 150 ms;
// - BM_FormListPageTurn: the next page of 50 rows; goal ≤ 150 ms.

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "FirstPaint.h"
#include "FormListView.h"
#include "OrviDataGrid.h"
#include "OrviFormActionExecutor.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "OrviPageInfo.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace FormListViewBench {

constexpr int kRows = 10000;

long ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLong() * (::sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// A page process on the list page of 销售订单, whose list is the hook's.
class TListViewBed
{
public:
    TListViewBed()
    {
        BenchApplication();
        TOrviModules::Initialize();
        FApp.Get(QStringLiteral("/_test/bizforms?listRows=%1").arg(kRows));
        FService = FApp.PageService(ListUrl());
    }

    QString ListUrl() const { return FApp.Url(QStringLiteral("/app/销售订单/list")); }

    // The list page shown from its address, with the list settings
    // APageConfig when given, up to its first painted frame.
    std::unique_ptr<TFormListView> Open(const QString &APageConfig = QString())
    {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, ListUrl(), QString(), response);
        if (!APageConfig.isEmpty()) {
            const plat::JsonPtr answer = plat::TJsonNode::Parse(response.GetContent());
            const plat::JsonPtr config = plat::TJsonNode::Object();
            config->Set(QStringLiteral("pageConfig"), plat::TJsonNode::Parse(APageConfig));
            answer->Set(QStringLiteral("formListConfig"), config);
            response.Update(response.Url(), response.ContentType(), answer->AsJson());
        }
        auto view = std::make_unique<TFormListView>();
        view->resize(1200, 800);
        view->InitPageService(FService);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        if (!APageConfig.isEmpty())
            view->RefreshDataList();
        return view;
    }

private:
    TBenchPageApp FApp;
    TOrviPageService *FService = nullptr;
};

TListViewBed &ListViewBed()
{
    static TListViewBed bed;
    return bed;
}

int Records(TFormListView &AView)
{
    return AView.GetDataListSet() ? AView.GetDataListSet()->GetObjectCount() : 0;
}

void BM_FormListOpen10k(benchmark::State &AState)
{
    TListViewBed &bed = ListViewBed();
    int records = 0;
    long grown = 0;
    // The first open also fills the process's caches (fonts, styles, the
    // cell kinds): the baseline of mem_MiB comes after it; first_MiB is
    // what the first one grew.
    long first = ResidentKiB();
    try {
        bed.Open();
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
    }
    first = ResidentKiB() - first;
    for (auto _ : AState) {
        const long before = ResidentKiB();
        std::unique_ptr<TFormListView> view;
        try {
            view = bed.Open();
        } catch (const std::exception &E) {
            AState.SkipWithError(E.what());
            break;
        }

        AState.PauseTiming();
        grown = std::max(grown, ResidentKiB() - before);
        records = Records(*view);
        view.reset();
        AState.ResumeTiming();
    }
    AState.counters["records"] = records;
    AState.counters["mem_MiB"] = double(grown) / 1024;
    AState.counters["first_MiB"] = double(first) / 1024;
}
BENCHMARK(BM_FormListOpen10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FormListScroll(benchmark::State &AState)
{
    const std::unique_ptr<TFormListView> view = ListViewBed().Open();
    TGxCustomDataGrid &grid = view->DataGrid();
    TFirstPaint paint(*view);
    for (auto _ : AState) {
        const std::int32_t next = grid.CalcBottomRow(true, true) + 1;
        paint.Reset();
        grid.SetTopRow(next < grid.GetMaxTopRow() ? next : grid.FixedRowCount());
        paint.Wait();
    }
    AState.counters["records"] = Records(*view);
}
BENCHMARK(BM_FormListScroll)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_FormListAppend(benchmark::State &AState)
{
    const std::unique_ptr<TFormListView> view =
        ListViewBed().Open(QStringLiteral(R"({"defaultPageSize":50,"incRowCount":200,"pageMode":"addMore"})"));
    for (auto _ : AState)
        view->AppendLoadData([] { return false; });
    AState.counters["records"] = Records(*view);
}
BENCHMARK(BM_FormListAppend)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FormListPageTurn(benchmark::State &AState)
{
    const std::unique_ptr<TFormListView> view =
        ListViewBed().Open(QStringLiteral(R"({"defaultPageSize":50,"pageMode":"turnOver"})"));
    QAction *next = nullptr;
    for (QAction *action : view->PageToolBar().actions())
        if (action->text() == u"下页")
            next = action;
    if (!next) {
        AState.SkipWithError("no next page button");
        return;
    }
    for (auto _ : AState)
        next->trigger();
    AState.counters["records"] = Records(*view);
    AState.counters["page"] = view->GetPageInfo().PageIndex;
}
BENCHMARK(BM_FormListPageTurn)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace FormListViewBench
