// The folder page of the local platform server with 200 tiles (its hook
// under /_test/folderpage: the top folder holds 199 entries and the folder
// 批量 of 200): from the address given to the page service to the first
// painted frame (goal ≤ 300 ms), and entering 批量 from the top folder,
// painted (goal ≤ 100 ms). The counter tiles is the number of tiles shown.

#include "BenchPageApp.h"
#include "ControlsRegistration.h"
#include "OrviFolderView.h"
#include "OrviFormActionExecutor.h"
#include "OrviNetResponse.h"
#include "OrviPtysRegister.h"
#include "ProgramResources.h"
#include "ResourceManager.h"
#include "ShapesRegistration.h"

#include "../sheet/BenchApplication.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace FolderViewBench {

// The application, the program's pictures and the control classes, made
// once before any page.
struct TFolderBenchSetup
{
    TFolderBenchSetup()
    {
        BenchApplication();
        RegisterShapesLibrary();
        RegisterControlsLibrary();
        RegisterProgramResources();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        Resources = std::make_unique<TResourceManager>();
        App.Get(QStringLiteral("/_test/folderpage?tiles=200"));
    }

    // The page of the folder page's address, shown and painted once.
    std::unique_ptr<TFolderView> OpenPage()
    {
        const QString url = App.Url(QStringLiteral("/app/folders"));
        TOrviPageService *service = App.PageService(url);
        auto view = std::make_unique<TFolderView>();
        view->InitPageService(service);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, url, QString(), response);
        view->InitView(response, QString());
        view->resize(945, 495);
        view->show();
        view->grab();
        return view;
    }

    std::unique_ptr<TResourceManager> Resources;
    TBenchPageApp App;
};

TFolderBenchSetup &Setup()
{
    static TFolderBenchSetup *setup = new TFolderBenchSetup;
    return *setup;
}

void BM_FolderPageOpen(benchmark::State &AState)
{
    TFolderBenchSetup &setup = Setup();
    std::size_t tiles = 0;
    for (auto _ : AState)
        tiles = setup.OpenPage()->Tiles().size();
    AState.counters["tiles"] = double(tiles);
}
BENCHMARK(BM_FolderPageOpen)->Unit(benchmark::kMillisecond);

void BM_FolderEnterSubFolder(benchmark::State &AState)
{
    const std::unique_ptr<TFolderView> view = Setup().OpenPage();
    for (auto _ : AState) {
        view->NavigateToBookmark(QStringLiteral("9000"));
        view->grab();
        AState.PauseTiming();
        AState.counters["tiles"] = double(view->Tiles().size());
        view->NavigateToBookmark(QStringLiteral("1"));
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_FolderEnterSubFolder)->Unit(benchmark::kMillisecond);

} // namespace FolderViewBench
