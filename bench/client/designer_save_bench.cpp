// A template designer saving a template of 2,000 fields with a 5 MiB style
// stream: the template's JSON and the style file as one multipart post to
// the local platform server over loopback, and the answered template read
// back (goal ≤ 500 ms).

#include "../sheet/BenchApplication.h"
#include "BenchPlatformServer.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviUserTemplate.h"

#include <Window.h>

#include <QtCore/QUrl>
#include <QtWidgets/QDialog>

#include <benchmark/benchmark.h>

namespace {

// A designer whose style file is a fixed block of bytes.
class TBenchDesigner : public TOrviFormTemplateDesignerView
{
public:
    QByteArray Style = QByteArray(5 * 1024 * 1024, 'v');
    int Saved = 0;

protected:
    void UpdateTemplateView() override {}
    void UpdateAfterSave() override { ++Saved; }
    void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName) override
    {
        AStream.write(Style);
        AContentType = QStringLiteral("application/x-orvi-style-vorn");
        AFileName = TemplateForm()->GetName() + QStringLiteral(".vorn");
    }
};

QString TemplateText(int AFields)
{
    QStringList fields;
    for (int i = 0; i < AFields; ++i)
        fields << QStringLiteral(R"({"caption":"数据项%1","name":"f%1","type":%2,"col":%3,"row":%4})")
                      .arg(i)
                      .arg(i % 4)
                      .arg(i % 20 + 1)
                      .arg(i / 20 + 1);
    return QStringLiteral(R"({"formId":"7001","templateName":"销售订单","caption":"销售订单","catalogId":"12",)"
                          R"("formListViewClassId":"formListGridView","tableMapList":[{"name":"t0",)"
                          R"("tableCaption":"销售订单","fieldMapList":[)") +
           fields.join(u',') + QStringLiteral("]}]}");
}

// A page process on the designer page of 销售订单, its view open.
class TDesignerSaveBed
{
public:
    TDesignerSaveBed()
    {
        BenchApplication();
        SetShowModalForm([](QDialog &) { return 2; });
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
        TOrviPageService *service = FManager.GetPageService(Url(), nullptr);
        FView = std::make_unique<TBenchDesigner>();
        FView->InitPageService(service);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*service, Url(), QString(), response);
        FView->InitView(response, QString());
        FView->TemplateForm()->ReadFromJsonStr(TemplateText(2000));
    }
    ~TDesignerSaveBed()
    {
        FView.reset();
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }

    TBenchDesigner &View() { return *FView; }

private:
    QString Url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/design/%2")
            .arg(FServer.Port())
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("销售订单"))));
    }

    TBenchPlatformServer FServer;
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    std::unique_ptr<TBenchDesigner> FView;
};

void BM_TemplateSave(benchmark::State &AState)
{
    TDesignerSaveBed bed;
    for (auto _ : AState) {
        bed.View().SetIsChanged(true);
        if (!bed.View().Save())
            AState.SkipWithError("the save failed");
    }
    AState.counters["saves"] = double(bed.View().Saved);
    AState.counters["style_MiB"] = double(bed.View().Style.size()) / (1024 * 1024);
}
BENCHMARK(BM_TemplateSave)->Unit(benchmark::kMillisecond);

} // namespace
