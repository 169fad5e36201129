// The process rule designer of a page process, offscreen, over real HTTP
// from the local platform server (with its demo):
// - BM_ProcessRuleIdle: an idle moment on a drawing of 2,000 elements that
//   nobody edited (the scene's revision has not moved); goal < 1 ms. The
//   counter compare_ms is one idle moment after a shape moved: the drawing
//   written as BPMN text and compared with the saved one.
// - BM_ProcessRuleOpen: from the address of the demo rule 销售订单审批
//   handed to the page service to the view's first painted frame, the
//   source template and the BPMN document fetched; goal ≤ 400 ms.

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "FirstPaint.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNProject.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "OrviProtocol.h"
#include "ProcessRuleView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace ProcessRuleBench {

constexpr int kElements = 2000;
constexpr int kPerRow = 50;

// The designer pages of a page process with its own server, every question
// answered Yes while it lasts; each benchmark makes and ends its own.
class TProcessRuleBed
{
public:
    TProcessRuleBed()
    {
        BenchApplication();
        TOrviModules::Initialize();
        SetShowModalForm([](QDialog &) { return int(mrYes); });
    }
    ~TProcessRuleBed() { SetShowModalForm({}); }

    static QString RulePath(const QString &AName)
    {
        return QStringLiteral("/design/%1?type=%2")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(AName)),
                 TOrviProtocol::ParamEncode(TProcessRuleView::ContentType()));
    }
    // The designer of the rule at APath, up to its first painted frame.
    std::unique_ptr<TProcessRuleView> Open(const QString &APath)
    {
        const QString url = FPageApp.Url(APath);
        TOrviPageService *service = FPageApp.PageService(url);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, url, QString(), response);
        auto view = std::make_unique<TProcessRuleView>();
        view->resize(1200, 800);
        view->InitPageService(service);
        view->SetUrl(url);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        return view;
    }

private:
    TBenchPageApp FPageApp{{QStringLiteral("--demo")}};
};

// A new rule (a fresh one at each run) of kElements tasks in rows, saved so
// that nothing differs.
std::unique_ptr<TProcessRuleView> LargeRule(TProcessRuleBed &ABed)
{
    std::unique_ptr<TProcessRuleView> view = ABed.Open(TProcessRuleBed::RulePath(QStringLiteral("大流程")) + QStringLiteral("&new=1"));
    // Hidden, the panel does not repaint the whole drawing for every element added.
    view->hide();
    for (int i = 0; i < kElements; ++i)
        view->Project().AddBPMNShape(TProcessRuleView::pstUserTask, float(i % kPerRow * 120), float(i / kPerRow * 80),
                                     false);
    TFirstPaint::ShowAndWait(*view);
    if (!view->Save())
        throw std::runtime_error("the large rule was not saved");
    view->DoApplicationIdle();
    return view;
}

void BM_ProcessRuleIdle(benchmark::State &AState)
{
    TProcessRuleBed bed;
    std::unique_ptr<TProcessRuleView> view;
    try {
        view = LargeRule(bed);
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
        return;
    }
    for (auto _ : AState)
        view->DoApplicationIdle();
    TOrviBPMNIdList tasks;
    view->Project().EnumBPMN(TProcessRuleView::pstUserTask, &tasks);
    dynamic_cast<TOrviBPMNBase *>(view->Project().GetBPMNShape(tasks.front().Id))->MoveTo(5, 5);
    QElapsedTimer compare;
    compare.start();
    view->DoApplicationIdle();
    AState.counters["compare_ms"] = double(compare.nsecsElapsed()) / 1e6;
    AState.counters["elements"] = double(tasks.size());
    AState.counters["changed"] = view->GetIsChanged() ? 1 : 0;
}
BENCHMARK(BM_ProcessRuleIdle)->Unit(benchmark::kMicrosecond);

void BM_ProcessRuleOpen(benchmark::State &AState)
{
    TProcessRuleBed bed;
    const QString path = TProcessRuleBed::RulePath(QStringLiteral("销售订单审批"));
    int elements = 0;
    try {
        for (auto _ : AState) {
            std::unique_ptr<TProcessRuleView> view = bed.Open(path);
            AState.PauseTiming();
            TOrviBPMNIdList tasks;
            view->Project().EnumBPMN(TProcessRuleView::pstUserTask, &tasks);
            elements = int(tasks.size());
            view.reset();
            AState.ResumeTiming();
        }
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
    }
    AState.counters["tasks"] = elements;
}
BENCHMARK(BM_ProcessRuleOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace ProcessRuleBench
