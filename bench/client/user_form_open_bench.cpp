// The demo's sales order 1 with 1,000 rows of 订单明细 (the demo server's
// hook makes them) opened in a user form view of a page process, offscreen:
// from the form's address handed to the page service to the view's first
// painted frame, over real HTTP from the local platform server.
// - BM_UserFormOpen1k/style_fetched: the style file fetched from the server
//   each time; goal ≤ 400 ms.
// - BM_UserFormOpen1k/style_buffered: the style file from the page's view
//   buffer, kept by an earlier open; goal ≤ 350 ms.

#include "../sheet/BenchApplication.h"
#include "BenchPlatformServer.h"
#include "FirstPaint.h"
#include "OrviBizObjectSet.h"
#include "OrviFormActionExecutor.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "UserFormView.h"

#include <HttpTransfer.h>
#include <Window.h>

#include <benchmark/benchmark.h>

namespace UserFormOpenBench {

constexpr int kRows = 1000;

enum class TStyle { Fetched, Buffered };

// A page process with the page service of demo form 1, whose 订单明细 the
// server's hook made kRows rows long.
class TFormOpenBed
{
public:
    TFormOpenBed()
    {
        BenchApplication();
        TOrviModules::Initialize();
        plat::THttpRequestData hook;
        hook.URL = Url(QStringLiteral("/_test/demo?detailRows=%1").arg(kRows));
        plat::THttpTransfer::Perform(hook, {});
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(FormUrl(), nullptr);
    }
    ~TFormOpenBed()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }

    QString FormUrl() const { return Url(QStringLiteral("/app/销售订单/1")); }

    // The form fetched and shown in a new view, up to its first painted frame.
    std::unique_ptr<TUserFormView> Open(TStyle AStyle)
    {
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FormUrl(), QString(), response);
        auto view = std::make_unique<TUserFormView>();
        view->resize(1200, 800);
        view->InitPageService(FService);
        view->SetIsUseLocalBuffer(AStyle == TStyle::Buffered);
        // A fetched style passes the local HTTP cache by, as a first open finds it empty.
        if (AStyle == TStyle::Fetched)
            view->SetFirstAccessType(datF5AndCtrl);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        return view;
    }

private:
    QString Url(const QString &APath) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath;
    }

    // The server answers the style file that the build wrote.
    const bool FStyleFiles = qputenv("QUILL_BUILT_FIXTURES", QUILL_BUILT_FIXTURES_DIR);
    TBenchPlatformServer FServer{false, {QStringLiteral("--demo")}};
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
};

TFormOpenBed &FormOpenBed()
{
    static TFormOpenBed bed;
    return bed;
}

void BM_UserFormOpen1k(benchmark::State &AState, TStyle AStyle)
{
    TFormOpenBed &bed = FormOpenBed();
    int records = 0;
    try {
        if (AStyle == TStyle::Buffered)
            bed.Open(AStyle);
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
    }
    for (auto _ : AState) {
        std::unique_ptr<TUserFormView> view;
        try {
            view = bed.Open(AStyle);
        } catch (const std::exception &E) {
            AState.SkipWithError(E.what());
            break;
        }

        AState.PauseTiming();
        // 订单明细's business class.
        TOrviBizObjectSet *details = view->FindBizObjectSet(QStringLiteral("tableDefine1"));
        records = details ? details->GetObjectCount() : 0;
        view.reset();
        AState.ResumeTiming();
    }
    AState.counters["records"] = records;
}
BENCHMARK_CAPTURE(BM_UserFormOpen1k, style_fetched, TStyle::Fetched)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_UserFormOpen1k, style_buffered, TStyle::Buffered)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace UserFormOpenBench
