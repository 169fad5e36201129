// The form list's batch save and row styles in a page process, offscreen,
// over real HTTP from the local platform server:
// - BM_BatchSave1200: 1,200 rows of 20 columns in the batch save dialog,
//   checked, built and posted in three batches; goal ≤ 3 s of client time
//   (counter client_s: the run without the progress dialogs, which hold the
//   posts and the server's work; post_s is theirs);
// - BM_ListRowStyles: a list of 10,000 made rows under one conditional row
//   style, its rows adjusting their height, styled by the page's tasks; a
//   10 ms probe timer never waits more than 50 ms (counter probe_max_ms),
//   all rows styled ≤ 3 s (counter styled_s; the time also holds the
//   list's opening).

#include "../sheet/BenchApplication.h"
#include "BenchPageApp.h"
#include "FormListView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "HttpView.h"
#include "OrviBatchFormListView.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace BatchSaveBench {

constexpr int kBatchRows = 1200;
constexpr int kBatchCols = 20;
constexpr int kStyledRows = 10000;

// A page process with the list pages it opens from their answers.
class TBatchSaveBed
{
public:
    TBatchSaveBed()
    {
        BenchApplication();
        TOrviModules::Initialize();
        QStringList fields;
        for (int i = 1; i <= kBatchCols; ++i)
            fields << QStringLiteral(R"({"name":"f%1","caption":"列%1","type":0})").arg(i);
        const QString spec = QStringLiteral(R"({"template":"批量","fields":[%1],"rows":[[%2]]})")
                                 .arg(fields.join(u','), QStringLiteral(R"("0")") + QStringLiteral(R"(,"")").repeated(kBatchCols - 1));
        FApp.Get("/_test/bizforms?seedList=" + QString::fromLatin1(QUrl::toPercentEncoding(spec)));
    }

    // The list of APath, its answer changed by AEdit, shown.
    std::unique_ptr<TFormListView> Open(const QString &APath, const std::function<void(const plat::JsonPtr &)> &AEdit = {})
    {
        TOrviPageService *service = FApp.PageService(FApp.Url(APath));
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, FApp.Url(APath), QString(), response);
        if (AEdit) {
            const plat::JsonPtr answer = plat::TJsonNode::Parse(response.GetContent());
            AEdit(answer);
            response.Update(response.Url(), response.ContentType(), answer->AsJson());
        }
        auto view = std::make_unique<TFormListView>();
        view->resize(1200, 800);
        view->InitPageService(service);
        view->InitView(response, QString());
        view->show();
        return view;
    }
    void Get(const QString &APath) { FApp.Get(APath); }

private:
    TBenchPageApp FApp;
};

TBatchSaveBed &Bed()
{
    static TBatchSaveBed bed;
    return bed;
}

// Message boxes answer at once; the progress dialogs run their posts, the
// time they are shown summed up.
class TBenchModalHook
{
public:
    TBenchModalHook()
    {
        SetShowModalForm([this](QDialog &AForm) {
            auto *http = qobject_cast<THttpView *>(&AForm);
            if (!http)
                return int(mrOk);
            QElapsedTimer shown;
            shown.start();
            http->show();
            while (http->isVisible())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            FShownNs += shown.nsecsElapsed();
            return http->GetModalResult();
        });
    }
    ~TBenchModalHook() { SetShowModalForm({}); }

    qint64 FShownNs = 0;
};

void BM_BatchSave1200(benchmark::State &AState)
{
    const std::unique_ptr<TFormListView> list = Bed().Open(QStringLiteral("/app/批量/list"));
    double client = 0;
    double posts = 0;
    // Each run's records are new: the first column is the records' key.
    int run = 0;
    for (auto _ : AState) {
        ++run;
        AState.PauseTiming();
        TBatchFormListView dialog;
        dialog.InitView(*list);
        TVornDataGrid &grid = dialog.Grid();
        grid.SetRowCount(kBatchRows + 2);
        for (int row = 1; row <= kBatchRows; ++row)
            for (int col = 0; col < kBatchCols; ++col)
                grid.GetCells(TBatchFormListView::FirstFieldCol + col, row).SetAsString(QStringLiteral("v%1-%2-%3").arg(run).arg(row).arg(col));
        TBenchModalHook hook;
        QElapsedTimer elapsed;
        AState.ResumeTiming();

        elapsed.start();
        dialog.SaveClick();

        AState.PauseTiming();
        posts = double(hook.FShownNs) / 1e9;
        client = double(elapsed.nsecsElapsed() - hook.FShownNs) / 1e9;
        if (grid.RowCount() > 2) {
            const std::string state = ("rows were left unsaved: " + dialog.StateInfo()).toStdString();
            AState.SkipWithError(state.c_str());
            break;
        }
        AState.ResumeTiming();
    }
    AState.counters["client_s"] = client;
    AState.counters["post_s"] = posts;
}
BENCHMARK(BM_BatchSave1200)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ListRowStyles(benchmark::State &AState)
{
    Bed().Get(QStringLiteral("/_test/bizforms?listRows=%1").arg(kStyledRows));
    double probeMax = 0;
    double styled = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        std::unique_ptr<TFormListView> view;
        QElapsedTimer since;
        qint64 longest = 0;
        QTimer probe;
        probe.setInterval(10);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            longest = std::max(longest, since.restart());
        });
        AState.ResumeTiming();

        view = Bed().Open(QStringLiteral("/app/销售订单/list"), [](const plat::JsonPtr &AAnswer) {
            const plat::JsonPtr config = plat::TJsonNode::Object();
            config->Set(QStringLiteral("rowStyleList"),
                        plat::TJsonNode::Parse(R"([{"expression":"1<2","fontColor":255,"bgColor":65535}])"));
            config->Set(QStringLiteral("rowHeight"), plat::TJsonNode::Parse(R"({"autoAdjust":true,"max":40})"));
            AAnswer->Set(QStringLiteral("formListConfig"), config);
        });
        QElapsedTimer styling;
        styling.start();
        since.start();
        probe.start();
        while (view->WaitingRowStyleCount() > 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        probe.stop();

        AState.PauseTiming();
        styled = std::max(styled, double(styling.nsecsElapsed()) / 1e9);
        probeMax = std::max(probeMax, double(longest));
        view.reset();
        AState.ResumeTiming();
    }
    Bed().Get(QStringLiteral("/_test/reset"));
    AState.counters["probe_max_ms"] = probeMax;
    AState.counters["styled_s"] = styled;
    AState.counters["rows"] = kStyledRows;
}
BENCHMARK(BM_ListRowStyles)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace BatchSaveBench
