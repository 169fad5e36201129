// A space layout of 30 windows: nested splits in three docking panels (19
// views), 3 tab hosts of 3 pages and 2 floating views. Reading and realising
// it (goal ≤ 300 ms) and writing it back with SaveToJson (goal ≤ 20 ms);
// building a form's run-time layout of 30 grid sheets from it, every unit
// view made, bound to its grid and placed (goal ≤ 400 ms).

#include "GridDockSheetUnitView.h"
#include "OrviDataGrid.h"
#include "OrviDockIntf.h"
#include "OrviDockServer.h"
#include "OrviDockTabHostForm.h"
#include "OrviFormGridManager.h"
#include "OrviSheetInfo.h"
#include "OrviSpaceLayoutPersistent.h"
#include "PageContainer.h"
#include "SheetRegistration.h"
#include "SpaceRuntimeLayout.h"

#include "../sheet/BenchApplication.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace SpaceLayoutBench {

class TBenchUnitForms : public IOrviUnitDockFormList
{
public:
    TBenchUnitForms()
    {
        for (int i = 0; i < 30; ++i) {
            auto *view = new QWidget;
            view->setObjectName(QStringLiteral("sheet%1").arg(i));
            view->setWindowTitle(QStringLiteral("表格%1").arg(i));
            FViews.emplace_back(view);
        }
    }
    ~TBenchUnitForms() override { qDeleteAll(FViews); }
    TBenchUnitForms(const TBenchUnitForms &) = delete;
    TBenchUnitForms &operator=(const TBenchUnitForms &) = delete;

    QWidget *FindUnitDockForm(const QString &AFormName) override
    {
        for (const QPointer<QWidget> &view : FViews)
            if (view && view->objectName() == AFormName)
                return view;
        return nullptr;
    }
    IOrviFormDockObserver *GetDockObserver() override { return Observer; }

    IOrviFormDockObserver *Observer = nullptr;

private:
    std::vector<QPointer<QWidget>> FViews;
};

// A node splitting AViews views from AFirst, halving into nested splits.
plat::JsonPtr SplitNode(int AFirst, int AViews, bool AHorz, int ALimit)
{
    plat::JsonPtr node = plat::TJsonNode::Object();
    node->SetInteger(QStringLiteral("zoneLimit"), ALimit);
    node->SetBoolean(QStringLiteral("isInside"), true);
    node->SetBoolean(QStringLiteral("visible"), true);
    if (AViews == 1) {
        node->SetString(QStringLiteral("controlName"), QStringLiteral("sheet%1").arg(AFirst));
        return node;
    }
    node->SetString(QStringLiteral("orientation"), AHorz ? QStringLiteral("horz") : QStringLiteral("vert"));
    plat::JsonPtr children = plat::TJsonNode::Array();
    const int half = AViews / 2;
    children->Append(SplitNode(AFirst, half, !AHorz, 100 * half));
    children->Append(SplitNode(AFirst + half, AViews - half, !AHorz, 100 * AViews));
    node->Set(QStringLiteral("children"), children);
    return node;
}

plat::JsonPtr PanelZone(const char *AName, int AFirst, int AViews)
{
    plat::JsonPtr zone = SplitNode(AFirst, AViews, false, 600);
    zone->SetString(QStringLiteral("name"), QString::fromLatin1(AName));
    zone->SetInteger(QStringLiteral("width"), 240);
    zone->SetInteger(QStringLiteral("height"), 600);
    return zone;
}

plat::JsonPtr TabSpace(int AHost, int AFirst)
{
    plat::JsonPtr zone = plat::TJsonNode::Object();
    zone->SetString(QStringLiteral("orientation"), QStringLiteral("tab"));
    zone->SetString(QStringLiteral("name"), QStringLiteral("tabHost%1").arg(AHost));
    plat::JsonPtr children = plat::TJsonNode::Array();
    for (int i = AFirst; i < AFirst + 3; ++i) {
        plat::JsonPtr child = plat::TJsonNode::Object();
        child->SetString(QStringLiteral("name"), QStringLiteral("sheet%1").arg(i));
        children->Append(child);
    }
    zone->Set(QStringLiteral("children"), children);
    plat::JsonPtr zones = plat::TJsonNode::Array();
    zones->Append(zone);
    plat::JsonPtr space = plat::TJsonNode::Object();
    space->SetString(QStringLiteral("name"), QStringLiteral("tabHost%1").arg(AHost));
    space->Set(QStringLiteral("zoneList"), zones);
    return space;
}

plat::JsonPtr BenchLayout()
{
    plat::JsonPtr zones = plat::TJsonNode::Array();
    zones->Append(PanelZone("LeftDockPanel", 0, 6));
    zones->Append(PanelZone("RightDockPanel", 6, 6));
    zones->Append(PanelZone("CustomDockPanel", 12, 7));
    plat::JsonPtr main = plat::TJsonNode::Object();
    main->SetString(QStringLiteral("name"), QStringLiteral("layoutForm"));
    main->Set(QStringLiteral("zoneList"), zones);
    plat::JsonPtr spaces = plat::TJsonNode::Array();
    spaces->Append(main);
    for (int host = 0; host < 3; ++host)
        spaces->Append(TabSpace(host, 19 + 3 * host));
    for (int i = 28; i < 30; ++i) {
        plat::JsonPtr floating = plat::TJsonNode::Object();
        floating->SetString(QStringLiteral("name"), QStringLiteral("sheet%1").arg(i));
        floating->SetInteger(QStringLiteral("width"), 300);
        floating->SetInteger(QStringLiteral("height"), 200);
        spaces->Append(floating);
    }
    plat::JsonPtr layout = plat::TJsonNode::Object();
    layout->Set(QStringLiteral("spaceList"), spaces);
    return layout;
}

// One layout form with its container and views, read from the bench layout.
struct TBenchSpace
{
    TBenchSpace()
    {
        Main->setObjectName(QStringLiteral("layoutForm"));
        new TOrviDockServer(Main);
    }
    void Read(const plat::JsonPtr &ALayout)
    {
        TOrviSpaceLayoutPersistent().ReadFromJson(&Container, Main, &Forms, nullptr, ALayout);
    }
    std::vector<QWidget *> SpaceList()
    {
        std::vector<QWidget *> spaces{Main};
        for (QObject *child : Main->children())
            if (auto *host = dynamic_cast<TOrviDockTabHostForm *>(child))
                spaces.push_back(host);
        spaces.push_back(Forms.FindUnitDockForm(QStringLiteral("sheet28")));
        spaces.push_back(Forms.FindUnitDockForm(QStringLiteral("sheet29")));
        return spaces;
    }

    TPageContainer Container;
    QWidget Owner;
    QWidget *Main = new QWidget(&Owner);
    TBenchUnitForms Forms;
};

// Times AStep on a fresh TSpace each iteration, made and freed untimed.
template <class TSpace, class TStep>
void TimeOnFresh(benchmark::State &AState, TStep AStep)
{
    for (auto _ : AState) {
        AState.PauseTiming();
        auto space = std::make_unique<TSpace>();
        AState.ResumeTiming();
        AStep(*space);
        AState.PauseTiming();
        space.reset();
        AState.ResumeTiming();
    }
}

void BM_SpaceLayoutRead(benchmark::State &AState)
{
    BenchApplication();
    const plat::JsonPtr layout = BenchLayout();
    TimeOnFresh<TBenchSpace>(AState, [&layout](TBenchSpace &ASpace) { ASpace.Read(layout); });
}
BENCHMARK(BM_SpaceLayoutRead)->Unit(benchmark::kMillisecond);

void BM_SpaceLayoutSave(benchmark::State &AState)
{
    BenchApplication();
    TBenchSpace space;
    space.Read(BenchLayout());
    const std::vector<QWidget *> spaces = space.SpaceList();
    for (auto _ : AState)
        benchmark::DoNotOptimize(TOrviSpaceLayoutPersistent().SaveToJson(&space.Container, spaces));
}
BENCHMARK(BM_SpaceLayoutSave)->Unit(benchmark::kMillisecond);

// The 30 grid sheets of the bench layout's names and a run-time layout of
// them, not built yet.
struct TBenchRuntimeSpace
{
    TBenchRuntimeSpace()
    {
        for (int i = 0; i < 30; ++i) {
            const QString name = QStringLiteral("sheet%1").arg(i);
            TOrviDataGrid *grid = Grids.AddDataSheet();
            grid->setObjectName(name);
            auto *info = static_cast<TOrviGridExInfo *>(
                Sheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), name, QStringLiteral("表格%1").arg(i)));
            info->SetDockerName(name);
            info->SetGrid(grid);
        }
        Layout->setObjectName(QStringLiteral("layoutForm"));
        Layout->resize(1024, 768);
        Layout->InitGridList(&Grids, &Sheets);
    }
    // The views drop their sheets: the layout goes while the sheets are there.
    ~TBenchRuntimeSpace() { delete Layout; }
    TBenchRuntimeSpace(const TBenchRuntimeSpace &) = delete;
    TBenchRuntimeSpace &operator=(const TBenchRuntimeSpace &) = delete;

    QWidget Owner;
    TOrviFormGridManager Grids{&Owner};
    TOrviSheetInfoList Sheets;
    TSpaceRuntimeLayout *Layout = new TSpaceRuntimeLayout(&Owner);
};

void BM_SpaceRuntimeBuild(benchmark::State &AState)
{
    BenchApplication();
    RegisterSheetClasses();
    RegisterSheetInfoKinds();
    RegisterGridDockSheetUnitView();
    const plat::JsonPtr layout = BenchLayout();
    TimeOnFresh<TBenchRuntimeSpace>(AState, [&layout](TBenchRuntimeSpace &ASpace) { ASpace.Layout->Build(layout); });
}
BENCHMARK(BM_SpaceRuntimeBuild)->Unit(benchmark::kMillisecond);

} // namespace SpaceLayoutBench
