// The template design view of a page process, offscreen, over real HTTP
// from the local platform server (with its demo):
// - BM_TemplateDesignOpenDemo: from the design address of the demo's
//   销售订单 handed to the page service to the view's first painted frame,
//   the source template and the style file fetched; goal ≤ 500 ms.
// - BM_TemplateDesignOpenLarge: a template of 2,000 fields on one sheet of
//   100 × 100 filled cells, opened the same way; goal ≤ 1 s.
// - BM_TemplateDesignSaveLarge: that template saved (the preparation, the
//   style stream, the post and the answer read back); goal ≤ 1 s.

#include "../sheet/BenchApplication.h"
#include "BenchPlatformServer.h"
#include "FirstPaint.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviModules.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviProtocol.h"
#include "OrviUserTemplate.h"
#include "TemplateDesignStyleLayout.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "TemplateDesignView.h"
#include "OrviUserTemplate.h"

#include <Window.h>

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace DesignerViewBench {

constexpr int kFields = 2000;
constexpr int kSheetSize = 100;
const QString LargeName = QStringLiteral("大模板");

// A new template with what the save's checks ask of it and a master
// table of one key field; its other fields are added in the view.
QString LargeTemplateExtra()
{
    return QStringLiteral(R"({"allowedLayoutDesignerList":["page"],"templateCode":"DM",)"
                          R"("initValueList":{"catalogCaption":"销售","catalogId":"13"},)"
                          R"("tableMapList":[{"name":"tableDefine0","tableCaption":"大模板","fillDirection":0,)"
                          R"("fieldMapList":[{"caption":"数据项0","name":"f0","type":0,"col":1,"row":1,)"
                          R"("isPrimaryKey":true}]}]})");
}

// kFields master fields, 100 to a row from row 1.
void AddLargeFields(TOrviTableMap &AMaster)
{
    for (int i = 1; i < kFields; ++i) {
        TOrviFieldMap &field = *AMaster.Items(AMaster.Add(AMaster.CreateDataField()));
        field.SetCaption(QStringLiteral("数据项%1").arg(i));
        field.SetFieldType(TOrviFieldType(i % 4));
        field.Col = i % kSheetSize + 1;
        field.Row = i / kSheetSize + 1;
        field.SetGridName(QStringLiteral("main"));
    }
}

// A page process of the designer pages with its own server, every question
// answered Yes while it lasts; each benchmark makes and ends its own.
class TDesignerBed
{
public:
    TDesignerBed()
    {
        BenchApplication();
        TOrviModules::Initialize();
        SetShowModalForm([](QDialog &) { return int(mrYes); });
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
    }
    ~TDesignerBed()
    {
        SetShowModalForm({});
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }

    QString Url(const QString &APath) const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath;
    }
    static QString LargePath(const QString &AQuery = QString())
    {
        return QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(LargeName)) + AQuery;
    }

    // The designer of the page at APath, up to its first painted frame.
    std::unique_ptr<TTemplateDesignView> Open(const QString &APath)
    {
        const QString url = Url(APath);
        TOrviPageService *service = FManager.GetPageService(url, nullptr);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, url, QString(), response);
        auto view = std::make_unique<TTemplateDesignView>();
        view->resize(1200, 800);
        view->InitPageService(service);
        view->InitView(response, QString());
        TFirstPaint::ShowAndWait(*view);
        return view;
    }

    // The large template saved once from a new one with its sheet filled,
    // so that it opens from the server with its style file.
    void SaveLargeTemplate()
    {
        const std::unique_ptr<TTemplateDesignView> view = Open(
            LargePath(QStringLiteral("?new=1&extra=") + TOrviProtocol::ParamEncode(LargeTemplateExtra())));
        AddLargeFields(*view->TemplateForm()->GetMasterTableMap());
        TGxCustomDataGrid &grid = *view->StyleLayout().FindGrid(QStringLiteral("main"));
        grid.SetRowCount(kSheetSize + 1);
        grid.SetColCount(kSheetSize + 1);
        for (int row = 1; row <= kSheetSize; ++row)
            for (int col = 1; col <= kSheetSize; ++col)
                grid.GetCells(col, row).SetAsString(QStringLiteral("%1-%2").arg(row).arg(col));
        if (!view->Save())
            throw std::runtime_error("the large template was not saved");
    }

private:
    TBenchPlatformServer FServer{false, {QStringLiteral("--demo")}};
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
};

void BM_TemplateDesignOpenDemo(benchmark::State &AState)
{
    TDesignerBed bed;
    for (auto _ : AState) {
        std::unique_ptr<TTemplateDesignView> view;
        try {
            view = bed.Open(QStringLiteral("/app/%1/design").arg(QString::fromLatin1(QUrl::toPercentEncoding(u"销售订单"_qs))));
        } catch (const std::exception &E) {
            AState.SkipWithError(E.what());
            break;
        }
        AState.PauseTiming();
        view.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_TemplateDesignOpenDemo)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TemplateDesignOpenLarge(benchmark::State &AState)
{
    TDesignerBed bed;
    try {
        bed.SaveLargeTemplate();
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
        return;
    }
    int fields = 0;
    for (auto _ : AState) {
        std::unique_ptr<TTemplateDesignView> view = bed.Open(TDesignerBed::LargePath());
        AState.PauseTiming();
        fields = view->TemplateForm()->GetMasterTableMap()->Count();
        view.reset();
        AState.ResumeTiming();
    }
    AState.counters["fields"] = fields;
}
BENCHMARK(BM_TemplateDesignOpenLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TemplateDesignSaveLarge(benchmark::State &AState)
{
    TDesignerBed bed;
    std::unique_ptr<TTemplateDesignView> view;
    try {
        bed.SaveLargeTemplate();
        view = bed.Open(TDesignerBed::LargePath());
    } catch (const std::exception &E) {
        AState.SkipWithError(E.what());
        return;
    }
    for (auto _ : AState) {
        AState.PauseTiming();
        view->StyleLayout().FindGrid(QStringLiteral("main"))->GetCells(1, 1).SetAsString(QStringLiteral("改"));
        AState.ResumeTiming();
        if (!view->Save()) {
            AState.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BM_TemplateDesignSaveLarge)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace DesignerViewBench
