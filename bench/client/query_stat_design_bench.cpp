// The demo's sales statistics in its designer page of a page process,
// offscreen, over real HTTP from the local platform server:
// - BM_QueryStatDesignOpen: from its design address (the form address that
//   the statistics page's "设计模板" opens) handed to the page service to the
//   first painted frame of the designer with its six columns; goal ≤ 400 ms.

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "FirstPaint.h"
#include "GxCustomDataGrid.h"
#include "JsonNode.h"
#include "OrviFormActionExecutor.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "QueryStatDesignView.h"

#include <benchmark/benchmark.h>

namespace QueryStatDesignBench {

class TStatDesignBed
{
public:
    TStatDesignBed() : FApp({QStringLiteral("--demo")})
    {
        BenchApplication();
        TOrviModules::Initialize();
        const plat::JsonPtr statistics = FApp.Get(QStringLiteral("/app/销售统计/template"));
        FUrl = FApp.Url(QStringLiteral("/app/%1/%2")
                            .arg(statistics->GetString(QStringLiteral("classTemplateName")),
                                 statistics->GetString(QStringLiteral("formId"))));
        FService = FApp.PageService(FUrl);
    }

    std::unique_ptr<TQueryStatDesignView> Open()
    {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FUrl, QString(), response);
        auto view = std::make_unique<TQueryStatDesignView>();
        view->resize(1200, 800);
        view->InitPageService(FService);
        view->SetUrl(FUrl);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        return view;
    }

private:
    TBenchPageApp FApp;
    QString FUrl;
    TOrviPageService *FService = nullptr;
};

void BM_QueryStatDesignOpen(benchmark::State &AState)
{
    static TStatDesignBed bed;
    int columns = 0;
    for (auto _ : AState) {
        try {
            columns = bed.Open()->FieldGrid().RowCount() - 1;
        } catch (const std::exception &E) {
            AState.SkipWithError(E.what());
        }
    }
    AState.counters["columns"] = columns;
}
BENCHMARK(BM_QueryStatDesignOpen)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace QueryStatDesignBench
