// The demo's sales statistics page of a page process, offscreen, over real
// HTTP from the local platform server, whose hook makes 100,000 rows
// (区域, 客户, 商品, 数量, 单价, 金额):
// - BM_QueryStatOpenPaged: 100 rows a page, from the address handed to the
//   page service to the first painted frame with its footer; goal ≤ 500 ms;
// - BM_QueryStatPageTurn: the next page; goal ≤ 150 ms;
// - BM_QueryStatServerSort: sorted by 金额 on the server; goal ≤ 400 ms;
// - BM_QueryStatAllRows: no paging, the query to the rows and footer shown;
//   goal ≤ 4 s, footer 数量 499,996 and 金额 12,499,962 (counters);
// - BM_QueryStatLocalSort: the 100,000 rows sorted in the grid; goal ≤ 600 ms;
// - BM_QueryStatLocalFilter: 区域 华东 in the filter row, 20,000 kept; goal
//   ≤ 400 ms;
// - BM_QueryStatFooter: the footer over the 100,000 rows; goal ≤ 100 ms;
// - BM_QueryStatRowStyles: 10,000 rows queried and loaded with two row
//   styles of expressions; goal ≤ 1 s;
// - BM_QueryStatMarkers: UpdateGridView of 40 rows against 1,000 marker
//   definitions; goal ≤ 5 ms; scrolling back matches nothing (counter
//   back_matches).

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "BenchThreadTime.h"
#include "FirstPaint.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviBizColGridMap.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviDataGrid.h"
#include "OrviFormActionExecutor.h"
#include "OrviGridMarkerController.h"
#include "OrviModalForm.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "OrviPageInfo.h"
#include "OrviPropDefine.h"
#include "OrviQueryInfo.h"
#include "OrviSession.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviFormListBizTableManager.h"
#include "OrviVertExBizTable.h"
#include "QueryStatView.h"

#include <spInterfacedObject.h>

#include <benchmark/benchmark.h>

namespace QueryStatBench {

constexpr int kRows = 100000;

// One benchmark's page process with its own server, made and ended by the
// benchmark; the pages' questions show as dialogs, whatever an earlier
// benchmark answered them with.
class TStatViewBed
{
public:
    TStatViewBed() : FApp({QStringLiteral("--demo")})
    {
        BenchApplication();
        TOrviModules::Initialize();
        SetShowModalForm({});
        FApp.Get(QStringLiteral("/_test/querystat?rows=%1").arg(kRows));
        FService = FApp.PageService(Url());
    }

    QString Url() const { return FApp.Url(QStringLiteral("/app/销售统计/list")); }
    // Paged with APageSize rows, or every row (0), of ARows made rows.
    void SetPaging(int APageSize, int ARows = kRows)
    {
        FApp.Get(APageSize ? QStringLiteral("/_test/querystat?rows=%1&paged=1&pageSize=%2").arg(ARows).arg(APageSize)
                           : QStringLiteral("/_test/querystat?rows=%1&paged=0").arg(ARows));
    }
    void SetTwoRowStyles() { FApp.Get(QStringLiteral("/_test/querystat?rowStyles=2")); }
    std::unique_ptr<TQueryStatView> Open()
    {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, Url(), QString(), response);
        auto view = std::make_unique<TQueryStatView>();
        view->resize(1200, 800);
        view->InitPageService(FService);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        return view;
    }

private:
    TBenchPageApp FApp;
    TOrviPageService *FService = nullptr;
};

double FooterOf(TQueryStatView &AView, const QString &ACaption)
{
    TOrviBizColGridMapItem *item = AView.GetDataListSet()->BizColMap().FindItemByCaption(ACaption);
    TGxCell *cell = item ? AView.Grid().GetFooterCells(item->GetSrcPos(), 0) : nullptr;
    return cell ? double(cell->GetAsFloat()) : -1;
}

// Runs one timed action; the counter thread_ms is this thread's processor
// time per iteration (the figure to read on a shared machine).
template <class TAction>
void Measure(benchmark::State &AState, TAction AAction)
{
    const double start = ThreadCpuMs();
    try {
        AAction();
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
    }
    const double ms = ThreadCpuMs() - start;
    AState.counters["thread_ms"] += ms / double(AState.max_iterations);
}

void BM_QueryStatOpenPaged(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(100);
    for (auto _ : AState)
        Measure(AState, [&] { bed.Open(); });
}
BENCHMARK(BM_QueryStatOpenPaged)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QueryStatPageTurn(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(100);
    std::unique_ptr<TQueryStatView> view = bed.Open();
    for (auto _ : AState)
        Measure(AState, [&] {
            view->QueryInfo().PageInfo()->PageIndex += 1;
            view->RefreshByQuery();
        });
}
BENCHMARK(BM_QueryStatPageTurn)->Unit(benchmark::kMillisecond)->Iterations(10);

// Sorting by 金额, alternately descending and ascending.
void SortByAmount(benchmark::State &AState, int APageSize)
{
    TStatViewBed bed;
    bed.SetPaging(APageSize);
    std::unique_ptr<TQueryStatView> view = bed.Open();
    TOrviBizField *amount = view->GetDataListSet()->FindFieldByCaption(QStringLiteral("金额"));
    bool desc = false;
    for (auto _ : AState)
        Measure(AState, [&] {
            bool handled = false;
            view->DoSortList(view->GetDataListSet(), amount, desc = !desc, handled);
        });
}

void BM_QueryStatServerSort(benchmark::State &AState)
{
    SortByAmount(AState, 100);
}
BENCHMARK(BM_QueryStatServerSort)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QueryStatAllRows(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(0);
    std::unique_ptr<TQueryStatView> view = bed.Open();
    for (auto _ : AState)
        Measure(AState, [&] { view->RefreshByQuery(); });
    AState.counters["rows"] = view->GetDataListSet()->GetObjectCount();
    AState.counters["footer_qty"] = FooterOf(*view, QStringLiteral("数量"));
    AState.counters["footer_amount"] = FooterOf(*view, QStringLiteral("金额"));
}
BENCHMARK(BM_QueryStatAllRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_QueryStatLocalSort(benchmark::State &AState)
{
    SortByAmount(AState, 0);
}
BENCHMARK(BM_QueryStatLocalSort)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QueryStatLocalFilter(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(0);
    std::unique_ptr<TQueryStatView> view = bed.Open();
    TOrviSingleBizObjectSet &query = *view->BizTableManager()->QueryRowObjectSet();
    TGxCell *cell = query.GridMap()->FindCell(query.FindFieldByCaption(QStringLiteral("区域")));
    for (auto _ : AState) {
        Measure(AState, [&] { cell->SetText(QStringLiteral("华东")); });
        AState.PauseTiming();
        AState.counters["kept"] = view->FilterCountStr().section(u'共', 1).section(u'条', 0, 0).toDouble();
        cell->SetText(QString());
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_QueryStatLocalFilter)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QueryStatFooter(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(0);
    std::unique_ptr<TQueryStatView> view = bed.Open();
    for (auto _ : AState)
        Measure(AState, [&] { view->UpdateFooter(); });
}
BENCHMARK(BM_QueryStatFooter)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QueryStatRowStyles(benchmark::State &AState)
{
    TStatViewBed bed;
    bed.SetPaging(0, 10000);
    bed.SetTwoRowStyles();
    std::unique_ptr<TQueryStatView> view = bed.Open();
    for (auto _ : AState)
        Measure(AState, [&] { view->RefreshByQuery(); });
    AState.counters["rows"] = view->GetDataListSet()->GetObjectCount();
}
BENCHMARK(BM_QueryStatRowStyles)->Unit(benchmark::kMillisecond)->Iterations(3);

class TBenchLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    QString GetDomainPath() override { return QStringLiteral("http://bench.example/"); }
    QString GetUserName() override { return QStringLiteral("bench"); }
    QString GetAccount() override { return QStringLiteral("bench"); }
};

void BM_QueryStatMarkers(benchmark::State &AState)
{
    BenchApplication();
    TVornDataGrid grid;
    grid.SetColCount(3);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(1);
    grid.SetRowCount(2001);
    grid.resize(600, 40 * grid.DefaultRowHeight());
    TOrviField order;
    order.SetCaption(QStringLiteral("订单号"));
    grid.GetColumns(1).ColName = order.Caption();
    for (int row = 1; row <= 2000; ++row)
        grid.GetCells(1, row).SetAsString(QStringLiteral("D%1").arg(row));
    TOrviFieldList keys;
    keys.Add(&order);
    TOrviGridMarkerController markers(TspRef<IOrviSessionInfo>(spNew<TBenchLogin>().get()));
    markers.InitGrid(&grid);
    markers.InitKeyFiledList(QStringLiteral("bench"), keys);
    for (int row = 1000; row < 2000; ++row)
        markers.SetMarkerBgColor(&grid.GetColumns(2), row, 0x00FFFF);
    for (auto _ : AState) {
        markers.Clear();
        markers.UpdateGridView();
    }
    const std::int64_t before = markers.MatchCount();
    markers.UpdateGridView();
    AState.counters["back_matches"] = double(markers.MatchCount() - before);
    markers.ClearRowMarker(1);
}
BENCHMARK(BM_QueryStatMarkers)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace QueryStatBench
