// A batch upload of 100 files of 1 MiB into a folder of the local platform
// server through the batch upload dialog (goal ≤ 10 s), with the growth of
// the client's resident memory (goal ≤ 16 MiB: the file parts are streamed,
// never read whole), the longest gap of a 10 ms heartbeat on the
// main thread (goal ≤ 50 ms) and the most percentages written into the
// status of one file (goal ≤ 101: each percentage once).

#include "../sheet/BenchApplication.h"
#include "BatchFileUploadView.h"
#include "BenchPageApp.h"
#include "OrviResourceRule.h"
#include "OrviUploadAction.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <benchmark/benchmark.h>

namespace {

constexpr int FileCount = 100;
constexpr qint64 FileSize = qint64(1) << 20;

// The resident anonymous memory of the process (its heap and stacks, not
// the pages of its program files), in KiB.
qint64 ResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The files as new records of folder 800, the one pass.
class TFolderUploadCreator : public IOrviUploadHttpActionCreator
{
public:
    explicit TFolderUploadCreator(const TOrviBizPageService &ABizPageService) : FBizPageService(ABizPageService) {}

    TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                     std::weak_ptr<IOrviUploadHttpObserver> AObserver) override
    {
        return spNew<TOrviUploadAction>(AFileList, std::move(AObserver), FBizPageService, QStringLiteral("文件"),
                                        QStringLiteral("800"), QString());
    }

private:
    TOrviBizPageService FBizPageService;
};

class TBatchUploadBed
{
public:
    TBatchUploadBed()
    {
        const QString folder = QStringLiteral("/app/%1/800/files").arg(QString::fromLatin1(QUrl::toPercentEncoding("文件夹")));
        FRule.ReadFromJson(FPage.Get(QStringLiteral("/_test/resource-rule"))->Get("resourceRule"));
        FBizPageService.Init(FPage.Url(folder), &FRule, FPage.PageService(FPage.Url(folder)));
        const QByteArray content(FileSize, 'q');
        for (int i = 0; i < FileCount; ++i) {
            QFile file(FFolder.filePath(QStringLiteral("upload%1.bin").arg(i, 3, 10, QLatin1Char('0'))));
            file.open(QIODevice::WriteOnly);
            file.write(content);
            FFiles << file.fileName();
        }
    }

    const QStringList &Files() const { return FFiles; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

private:
    // First: the dialog is a widget.
    QApplication &FApplication = BenchApplication();
    TBenchPageApp FPage;
    TOrviResourceRule FRule;
    TOrviBizPageService FBizPageService;
    QTemporaryDir FFolder;
    QStringList FFiles;
};

// One pass over AFiles, the dialog shown until it closes; AOnBeat runs
// every 10 ms meanwhile.
void RunPass(const TBatchUploadBed &ABed, const QStringList &AFiles, const TOrviSuccUploadFileProc &AOnUploaded,
             const std::function<void(TBatchFileUploadView &)> &AOnBeat)
{
    TFolderUploadCreator creator(ABed.BizPageService());
    TBatchFileUploadView dialog(creator, AFiles, AOnUploaded);
    QTimer heartbeat;
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { AOnBeat(dialog); });
    heartbeat.start();
    dialog.show();
    while (dialog.isVisible())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_BatchFileUpload(benchmark::State &AState)
{
    static TBatchUploadBed bed;
    // The first request of the process sets up what every later one shares.
    RunPass(bed, bed.Files().mid(0, 1), {}, [](TBatchFileUploadView &) {});
    qint64 longestGap = 0;
    qint64 growthKiB = 0;
    double uploadSeconds = 0;
    int uploaded = 0;
    int mostWrites = 0;
    for (auto _ : AState) {
        QElapsedTimer elapsed;
        QElapsedTimer beat;
        uploaded = 0;
        const qint64 before = ResidentKiB();
        elapsed.start();
        beat.start();
        RunPass(
            bed, bed.Files(),
            [&](const QString &, const TOrviUploadResult &) {
                ++uploaded;
                uploadSeconds = double(elapsed.elapsed()) / 1000.0;
            },
            [&](TBatchFileUploadView &ADialog) {
                longestGap = std::max(longestGap, beat.restart());
                growthKiB = std::max(growthKiB, ResidentKiB() - before);
                for (int row = 1; row <= FileCount; ++row)
                    mostWrites = std::max(mostWrites, ADialog.ProgressWrites(row));
            });
    }
    AState.counters["files"] = FileCount;
    AState.counters["uploaded"] = uploaded;
    // From showing the dialog, whose worker starts half a second later.
    AState.counters["upload_s"] = uploadSeconds;
    AState.counters["heap_growth_mib"] = double(growthKiB) / 1024.0;
    AState.counters["longest_gap_ms"] = double(longestGap);
    AState.counters["most_progress_writes"] = mostWrites;
}
BENCHMARK(BM_BatchFileUpload)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
