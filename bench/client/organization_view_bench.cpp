// The organisation page of the local platform server with 1,000 departments
// (its hook under /_test/adminorg): from the address given to the page
// service to the first painted frame, the template, the list and the first
// department fetched (goal ≤ 500 ms offscreen). The counter departments is
// the number of tree rows shown.

#include "BenchPageApp.h"
#include "GxTree.h"
#include "OrgnizationView.h"
#include "OrviDataGrid.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"

#include "../sheet/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace OrganizationViewBench {

constexpr int kDepartments = 1000;

// The benchmark's page process with its own server, every question
// answered No while it lasts.
struct TOrganizationBenchSetup
{
    TOrganizationBenchSetup()
    {
        BenchApplication();
        SetShowModalForm([](QDialog &) { return int(mrNo); });
        // The seeded five and the made ones.
        App.Get(QStringLiteral("/_test/adminorg?departments=%1").arg(kDepartments - 5));
    }
    ~TOrganizationBenchSetup() { SetShowModalForm({}); }
    TOrganizationBenchSetup(const TOrganizationBenchSetup &) = delete;
    TOrganizationBenchSetup &operator=(const TOrganizationBenchSetup &) = delete;

    std::unique_ptr<TOrgnizationView> OpenPage()
    {
        const QString url = App.Url(QStringLiteral("/admin/organization"));
        TOrviPageService *service = App.PageService(url);
        auto view = std::make_unique<TOrgnizationView>();
        view->InitPageService(service);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, url, QString(), response);
        view->InitView(response, QString());
        view->resize(945, 560);
        view->show();
        view->grab();
        return view;
    }

    TBenchPageApp App;
};

void BM_OrganizationPageOpen(benchmark::State &AState)
{
    TOrganizationBenchSetup setup;
    int departments = 0;
    for (auto _ : AState)
        departments = setup.OpenPage()->Tree().Tree().Count();
    AState.counters["departments"] = double(departments);
}
BENCHMARK(BM_OrganizationPageOpen)->Unit(benchmark::kMillisecond);

} // namespace OrganizationViewBench
