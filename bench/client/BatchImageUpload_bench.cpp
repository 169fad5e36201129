// A batch upload of 200 pictures of about 200 KB into 200 forms of the local
// platform server on the dialog's four workers (goal ≤ 20 s), with the
// longest gap of a 10 ms heartbeat on the main thread meanwhile (goal
// ≤ 50 ms): the workers must never hold the main thread up.

#include "../../forms/excel/tests/RulesBizView.h"
#include "../sheet/BenchApplication.h"
#include "BatchUpdateImageView.h"
#include "GxCustomDataGrid.h"
#include "BenchPlatformServer.h"
#include "OrviBizView.h"
#include "OrviFieldMap.h"
#include "OrviFieldType.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviResourceRule.h"
#include "OrviThreadPool.h"

#include <HttpTransfer.h>
#include <JsonNode.h>
#include <Window.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int PictureCount = 200;

// A page process on the staff list of the local platform server, its forms
// seeded, and a folder of pictures named after their match values.
class TBatchImageBed
{
public:
    TBatchImageBed()
    {
        QStringList values;
        for (int i = 0; i < PictureCount; ++i)
            values << QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0'));
        Get(QStringLiteral("/_test/bizforms?seedForms=%1&values=%2")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("员工"))), values.join(u',')));
        for (const QString &value : values)
            Noise().save(FFolder.filePath(value + QStringLiteral(".png")), "PNG");
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FPeer = plat::AllocateHWnd([](plat::TMessage &) {});
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FPeer, FPeer, QString());
        FManager.InitPageApp(FApp.get());
        FView.InitPageService(FManager.GetPageService(Url(QStringLiteral("/app/员工/list")), nullptr));
        FView.Rules.ReadFromJson(Get(QStringLiteral("/_test/resource-rule"))->Get("resourceRule"));
        FMatch.SetName(QStringLiteral("f1"));
        FMatch.SetCaption(QStringLiteral("工号"));
        FImage.SetName(QStringLiteral("f2"));
        FImage.SetCaption(QStringLiteral("照片"));
        FImage.SetFieldType(lftImage);
    }
    ~TBatchImageBed()
    {
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        plat::DeallocateHWnd(FPeer);
    }

    void Setup(TBatchUpdateImageView &ADialog)
    {
        ADialog.Setup(FView, &FMatch, &FImage);
        ADialog.LoadFromFolder(FFolder.path());
    }

private:
    QString Url(const QString &APath) const { return QStringLiteral("http://127.0.0.1:%1").arg(FServer.Port()) + APath; }
    plat::JsonPtr Get(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = Url(APath);
        return plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
    }
    // Noise does not compress: 256 x 256 pixels give about 200 KB of PNG.
    static QImage Noise()
    {
        QImage image(256, 256, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
        return image;
    }

    // First: the view below is a widget.
    QApplication &FApplication = BenchApplication();
    TBenchPlatformServer FServer;
    QTemporaryDir FFolder;
    plat::HWND FWindow = 0;
    plat::HWND FPeer = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    excelimporttest::TRulesBizView FView{QStringLiteral("员工")};
    TOrviDataFieldMap FMatch;
    TOrviDataFieldMap FImage;
};

void BM_BatchImageUpload(benchmark::State &AState)
{
    static TBatchImageBed bed;
    qint64 longestGap = 0;
    int succeeded = 0;
    for (auto _ : AState) {
        TBatchUpdateImageView dialog;
        bed.Setup(dialog);
        QElapsedTimer beat;
        QTimer heartbeat;
        heartbeat.setInterval(10);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, beat.restart());
        });
        dialog.ExecuteClick();
        const TspRef<TOrviThreadPool> pool = dialog.Pool();
        beat.start();
        heartbeat.start();
        while (dialog.IsRunning())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        heartbeat.stop();
        pool->Join();
        succeeded = 0;
        for (int row = 1; row < dialog.Grid().RowCount(); ++row)
            succeeded += TBatchUpdateImageView::IsRowSucceeded(dialog.Grid(), row);
    }
    AState.counters["pictures"] = PictureCount;
    AState.counters["succeeded"] = succeeded;
    AState.counters["longest_gap_ms"] = double(longestGap);
}
BENCHMARK(BM_BatchImageUpload)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
