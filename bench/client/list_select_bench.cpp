// The list-select dialog over the local platform server's list interface
// func_list1, grown to 6 columns. BM_ListSelectOpen10k: GetListSelect on a
// show-all answer of 10,000 rows, from the call to the dialog's first
// painted frame (goal ≤ 1.2 s offscreen). BM_ListSelectSelectAll5k: "全选"
// on a show-all page of 5,000 records, the question answered Yes, until
// every record is in the selected grid (goal ≤ 1 s).

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "DataListSelectView.h"
#include "FirstPaint.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviPageInfo.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviResourceRule.h"
#include "OrviRunSpecManager.h"
#include "OrviSheetInfo.h"
#include "OrviVertExBizTable.h"

#include <QtGui/QAction>

#include <benchmark/benchmark.h>

namespace {

// A page of the local server whose list interface answers ARows rows of
// 6 columns; a runner of that page and the interface's source.
class TListSelectBed
{
public:
    explicit TListSelectBed(int ARows)
    {
        RegisterSheetInfoKinds();
        FPage.Get(QStringLiteral("/_test/datainterfaces?listColumns=6&listRows=%1").arg(ARows));
        const QString page = FPage.Url(QStringLiteral("/app/销售订单/5001"));
        FRules.ReadFromJson(FPage.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        FBizPageService.Init(page, &FRules, FPage.PageService(page));
        FRunner = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);
        FSource.DataSpecName = QStringLiteral("func_list1");
    }
    ~TListSelectBed() { SetShowModalForm({}); }
    TListSelectBed(const TListSelectBed &) = delete;
    TListSelectBed &operator=(const TListSelectBed &) = delete;

    QApplication &FApplication = BenchApplication();
    TBenchPageApp FPage;
    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
    std::unique_ptr<TOrviRunSpecManager> FRunner;
    TOrviListQueryDataSrc FSource;
};

void BM_ListSelectOpen10k(benchmark::State &AState)
{
    TListSelectBed bed(10000);
    int records = 0;
    SetShowModalForm([&records](QDialog &AForm) {
        auto &view = dynamic_cast<TDataListSelectView &>(AForm);
        TFirstPaint::ShowAndWait(view);
        records = view.GetDataListSet()->ObjectCount();
        view.hide();
        return mrCancel;
    });
    for (auto _ : AState) {
        TOrviListSelectSpecResult *spec = nullptr;
        std::vector<std::unique_ptr<TOrviDataRow>> chosen;
        TOrviListSelectHepler::GetListSelect(bed.FBizPageService, *bed.FRunner, bed.FSource, spec, chosen, false);
    }
    AState.counters["records"] = records;
}
BENCHMARK(BM_ListSelectOpen10k)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListSelectSelectAll5k(benchmark::State &AState)
{
    TListSelectBed bed(5000);
    SetShowModalForm([](QDialog &) { return mrYes; });
    TOrviListSelectQueryInfo body(true);
    body.PageInfo()->PageSize = -1;
    TOrviListSelectSpecQueryHelper helper(*bed.FRunner, bed.FSource, &body);
    int selected = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        TDataListSelectView view;
        view.InitBizPageService(bed.FBizPageService);
        view.InitView(*helper.Execute(true), true, &helper);
        AState.ResumeTiming();
        view.btnSelectAll->trigger();
        AState.PauseTiming();
        selected = view.SelectedCount();
        AState.ResumeTiming();
    }
    AState.counters["selected"] = selected;
}
BENCHMARK(BM_ListSelectSelectAll5k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
