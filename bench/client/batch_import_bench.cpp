// The batch import of forms from a workbook of 1,000 visible sheets of the
// sales order (written by openpyxl at set-up), in a page process of the
// local platform server, offscreen. Printed figures and goals:
// - load_s: the workbook read (≤ 4 s);
// - template_s: the template step over the catalogue (≤ 0.5 s);
// - form_s: the 1,000 form tabs opened and filled (≤ 120 s), with
//   blank_form_gets 1 in all; per_form_ms at 1,000 within 1.25 × the same
//   figure of a 100-sheet workbook (per_form_ms_100); peak_rss_mib ≤ 2,560;
// - save_s: the batch save of the 1,000 forms (≤ 60 s).
// The fixture template's detail band holds a merged area, so its
// worksheets carry one detail record each (more would need that merge).

#include "../../forms/excel/tests/RulesBizView.h"
#include "../sheet/BenchApplication.h"
#include "BatchImportFormFromExcelView.h"
#include "BenchPlatformServer.h"
#include "OrviModules.h"
#include "OrviModalForm.h"
#include "OrviNameValueItem.h"
#include "OrviPageApp.h"
#include "OrviProxy.h"
#include "OrviReporter.h"

#include <HttpTransfer.h>
#include <JsonNode.h>
#include <Window.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace BatchImportBench {

const QString SalesOrder = QStringLiteral("销售订单");

double Seconds(const QElapsedTimer &ATimer)
{
    return double(ATimer.nsecsElapsed()) / 1e9;
}

double PeakRssMib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A page process on the sales order's list of the local platform server.
class TBatchImportBed
{
public:
    TBatchImportBed()
    {
        TOrviModules::Initialize();
        SetShowModalForm([](QDialog &) { return 1; });
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(Url(QStringLiteral("/app/销售订单/list")), nullptr);
        FView.InitPageService(FService);
        FView.Rules.ReadFromJson(Get(QStringLiteral("/_test/resource-rule"))->Get(QStringLiteral("resourceRule")));
        FOrders.AddItem(QStringLiteral("^订单"), SalesOrder);
        FNothing.AddItem(QStringLiteral("^无"), SalesOrder);
    }
    ~TBatchImportBed()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
        SetShowModalForm({});
    }

    // The workbook of ACount sheets, made once.
    QString Book(int ACount)
    {
        const QString file = FFolder.filePath(QStringLiteral("orders%1.xlsx").arg(ACount));
        if (QFileInfo::exists(file))
            return file;
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(QUILL_SOURCE_DIR "/testing/xlsx/order_books.py"), file, QStringLiteral("--bench"),
                      QString::number(ACount)});
        python.waitForFinished(600000);
        return file;
    }
    // A dialog on the workbook, its sheets matched to the sales order or to nothing.
    std::unique_ptr<TBatchImportFormFromExcelView> Dialog(const QString &AFile, bool IsMatched)
    {
        auto dialog = std::make_unique<TBatchImportFormFromExcelView>();
        dialog->Setup(FView, IsMatched ? &FOrders : &FNothing, QString());
        dialog->LoadFile(AFile);
        return dialog;
    }
    // A fresh start: the page's buffers and the server's log emptied.
    void Reset()
    {
        FService->GetPageViewBuffer().Clear();
        Get(QStringLiteral("/_test/reset"));
    }
    int BlankFormGets()
    {
        int count = 0;
        const plat::JsonPtr log = Get(QStringLiteral("/_test/log?all=1"))->Get(QStringLiteral("requests"));
        for (const plat::JsonPtr &request : log->Elements())
            count += QUrl::fromPercentEncoding(request->GetString(QStringLiteral("path")).toUtf8())
                         .startsWith(u"/app/销售订单/new");
        return count;
    }

private:
    QString Url(const QString &APath) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath;
    }
    plat::JsonPtr Get(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = Url(APath);
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }

    // First: the views below are widgets.
    QApplication &FApplication = BenchApplication();
    const bool FStyleFiles = qputenv("QUILL_BUILT_FIXTURES", QUILL_BUILT_FIXTURES_DIR);
    TBenchPlatformServer FServer;
    QTemporaryDir FFolder;
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
    excelimporttest::TRulesBizView FView{SalesOrder};
    TOrviNameValueItemManager FOrders;
    TOrviNameValueItemManager FNothing;
    TOrviRecordingReporter FReporter;
    TOrviReporterScope FReporterScope{FReporter};
};

struct TRun
{
    double LoadSeconds = 0;
    double TemplateSeconds = 0;
    double FormSeconds = 0;
    std::unique_ptr<TBatchImportFormFromExcelView> Dialog;
};

// One workbook loaded, its template step alone (no sheet matches, so it
// stops there), then both steps with the sheets matched.
TRun Import(TBatchImportBed &ABed, const QString &AFile)
{
    TRun run;
    ABed.Reset();
    QElapsedTimer timer;
    timer.start();
    const auto unmatched = ABed.Dialog(AFile, false);
    run.LoadSeconds = Seconds(timer);
    timer.restart();
    unmatched->TemplateStep();
    run.TemplateSeconds = Seconds(timer);
    run.Dialog = ABed.Dialog(AFile, true);
    timer.restart();
    run.Dialog->TemplateStep();
    run.FormSeconds = Seconds(timer) - run.TemplateSeconds;
    return run;
}

void BM_BatchImport1k(benchmark::State &AState)
{
    TBatchImportBed bed;
    const QString small = bed.Book(100);
    const QString large = bed.Book(1000);
    for (auto _ : AState) {
        const double perForm100 = Import(bed, small).FormSeconds * 1000.0 / 100;
        const TRun run = Import(bed, large);
        const int gets = bed.BlankFormGets();
        const double rss = PeakRssMib();
        QElapsedTimer timer;
        timer.start();
        run.Dialog->BatchSave();

        AState.counters["save_s"] = Seconds(timer);
        AState.counters["load_s"] = run.LoadSeconds;
        AState.counters["template_s"] = run.TemplateSeconds;
        AState.counters["form_s"] = run.FormSeconds;
        AState.counters["per_form_ms"] = run.FormSeconds * 1000.0 / 1000;
        AState.counters["per_form_ms_100"] = perForm100;
        AState.counters["blank_form_gets"] = gets;
        AState.counters["peak_rss_mib"] = rss;
        AState.counters["tabs"] = double(run.Dialog->FormTabs().size());
    }
}
BENCHMARK(BM_BatchImport1k)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace BatchImportBench
