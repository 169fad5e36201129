// The synchronisation of one busy conversation: 10,000 messages fetched in
// pages of 100 from the local platform server over TLS into a fresh store.
// The figure "store_ms" is the time the same 100 pages take in the store
// alone, and "store_share" its part of the whole.

#include "BenchPlatformServer.h"
#include "OrviLoginState.h"
#include "OrviMsgDBService.h"
#include "OrviNotify.h"
#include "OrviPath.h"
#include "OrviTaskHTTPRequests.h"
#include "spCookieService.h"
#include "spJsonObject.h"
#include "spProxyService.h"
#include "spSvcTask.h"

#include <TrustAnchors.h>

#include <IniFile.h>

#include <benchmark/benchmark.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <chrono>
#include <memory>
#include <thread>

namespace {

// Together these give 10000 / 100 = 100 pages, the number StoreOnlyMs writes. The total is also
// the bookmark that marks the end of a synchronisation.
constexpr int kSyncMessages = 10000;
constexpr int kSyncPage = 100;
// The synchronised store and the store measured alone open with the same keys, so the cost of
// encryption weighs equally on both sides of the share.
const TDBKeys kSyncKeys{{QByteArrayLiteral("x'") + QByteArray(64, 'b') + QByteArrayLiteral("'")}};

// Drops all notifications, so no display work enters the measure. The end of a run is therefore
// read from the store's bookmark, not from a callback.
class TSyncNotify final : public TspInterfacedObject, public IOrviNotify
{
public:
    void ClearMsgs(ITaskService *) override {}
    void OnEemptyMsg(ITaskService *, const QString &) override {}
    void OnAddMsgs(ITaskService *, IDataObject *, IDataArray *) override {}
    void OnPrevMsgs(ITaskService *, IDataObject *, IDataArray *, std::int32_t) override {}
    void OnLoadAPPList(ITaskService *, IDataArray *) override {}
    void OnLoadAPPIcon(ITaskService *, const QString &, std::int32_t) override {}
    void OnLoadAPPIcon(ITaskService *, const QString &, IHTTPResponse *) override {}
    void Log(ITaskService *, const QString &, const QString &) override {}
};

// The local platform server over TLS with one conversation of 10,000
// messages, in temporary folders that also hold the program's settings.
class TSyncServer
{
public:
    TSyncServer() : FServer(true)
    {
        // The server's own CA file has to be known before the first request of the program's HTTP
        // code. The curl calls below do not depend on it, as they name the file themselves.
        plat::SetExtraTrustAnchorFile(FServer.CaFile());
        const QString conf = TOrviPath::GetPathObj().GetAllUsersServiceConf();
        // QFile::copy does not replace an existing file, and it carries over the source's
        // permissions. The next line then sets them to reading and writing by the owner.
        QFile::copy(TBenchPlatformServer::Dir + QStringLiteral("../fixtures/identity.ini"), conf);
        QFile(conf).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The token "T1" is the one handed to the request queue in the benchmark, and "s1" in the
        // next two bodies is the conversation it asks for. These texts have to change together.
        Hook("token", R"({"token":"T1","account":"u1"})");
        Hook("conversation", R"({"sessionID":"s1","caption":"c"})");
        Hook("messages", QStringLiteral(R"({"sessionID":"s1","count":%1})").arg(kSyncMessages).toUtf8());
    }

    QString URL() const { return QStringLiteral("https://localhost:%1/msg/").arg(FServer.Port()); }
    // A new, empty folder for a store.
    QString Folder(int AIndex) const
    {
        const QString folder = FServer.Root() + QStringLiteral("/store%1/").arg(AIndex);
        QDir().mkpath(folder);
        return folder;
    }

private:
    void Hook(const char *AName, const QByteArray &ABody) const
    {
        QProcess curl;
        // With -d curl sends the body as a POST. Waiting for the process to end before returning
        // keeps the three set-up calls in order.
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--cacert"), FServer.CaFile(),
                                            QStringLiteral("-d"), QString::fromUtf8(ABody),
                                            QStringLiteral("https://localhost:%1/_test/msg/%2").arg(FServer.Port()).arg(QLatin1String(AName))});
        curl.waitForFinished(30000);
    }

    TBenchPlatformServer FServer;
};

TSyncServer &SyncServer()
{
    // One server serves the whole run. It starts on the first call, outside any timing, and lives
    // until the program ends.
    static TSyncServer server;
    return server;
}

void WaitForBookmark(IMsgDBService *AStore, const QString &ABookmark)
{
    // The bookmark is compared every millisecond, so the wait can add about a millisecond to a
    // run. It returns only once the store holds exactly the expected text, here "10000" after the
    // last page.
    while (AStore->GetBookmark(QStringLiteral("s1")) != ABookmark)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The 100 pages in the store alone, in milliseconds.
double StoreOnlyMs(const QString &AFolder)
{
    const TspRef<TOrviMsgDBService> store = TOrviMsgDBService::Create(AFolder, kSyncKeys);
    const TspRef<IDataArray> page = TspJsonSupport::CreateArray();
    for (int i = 0; i < kSyncPage; ++i)
        page->Add(TspJsonObject::ParseJsonStr(
            QStringLiteral(R"({"title":"标题%1","content":"消息%1","type":"1","createdAt":"2024-05-15 10:00:00.000"})").arg(i)));
    QElapsedTimer timer;
    timer.start();
    // The bookmarks form a chain: the first page goes from "0" to "100", the next from "100" to
    // "200", and the last from "9900" to "10000". Opening the store and building the page lie
    // before the timer.
    for (int i = 0; i < kSyncMessages / kSyncPage; ++i)
        store->UpdateMsgs(QStringLiteral("s1"), QString::number(i * kSyncPage), QString::number((i + 1) * kSyncPage), page.get());
    return double(timer.nsecsElapsed()) / 1e6;
}

void BM_MsgSync_OneConversation(benchmark::State &AState)
{
    TSyncServer &server = SyncServer();
    const TspRef<TspSvcTask> pool = spNew<TspSvcTask>(nullptr, 2);
    const TspRef<IOrviNotify> notify = spNew<TSyncNotify>();
    const TspRef<TOrviLoginState> state = spNew<TOrviLoginState>();
    int run = 0;
    double storeMs = 0;
    double syncMs = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        // The run number rises twice in each iteration: the first uses folder store1 for the
        // synchronisation and store2 for the store alone, the next store3 and store4. A folder
        // used again would already hold the final bookmark, and the wait would end at once.
        const TspRef<TOrviMsgDBService> store = TOrviMsgDBService::Create(server.Folder(++run), kSyncKeys);
        const TspRef<TOrviTaskHTTPRequests> queue = spNew<TOrviTaskHTTPRequests>(
            store.get(), spNew<TspProxyService>(pmNone).get(), spNew<TspCookieService>().get(), server.URL(), "T1");
        // The queue joins the pool while timing is paused, so the measure starts with the request
        // itself.
        pool->PushTask(queue.get(), spTaskType::Append);
        AState.ResumeTiming();
        // A timer of its own is needed beside the benchmark's clock, because store_share divides
        // by the summed synchronisation time inside this function.
        QElapsedTimer timer;
        timer.start();

        // The pages are fetched by the queue in the pool, so it is the wait on the next line that
        // holds the timer until the last one is stored.
        queue->GetSessionMsgs(notify.get(), state.get(), QStringLiteral("messages/sync"), QStringLiteral("s1"));
        WaitForBookmark(store.get(), QString::number(kSyncMessages));

        syncMs += double(timer.nsecsElapsed()) / 1e6;
        AState.PauseTiming();
        // The queue is told to stop before the store alone is measured, so that its work does not
        // compete with that figure.
        queue->Terminate();
        storeMs += StoreOnlyMs(server.Folder(++run));
        AState.ResumeTiming();
    }
    pool->Terminate();
    // kAvgIterations divides the sum by the number of iterations, giving the mean for one run. The
    // share needs no such division, since both of its sums cover the same runs: 300 ms of 1200 ms
    // gives 0.25.
    AState.counters["store_ms"] = benchmark::Counter(storeMs, benchmark::Counter::kAvgIterations);
    AState.counters["store_share"] = syncMs > 0 ? storeMs / syncMs : 0;
    AState.counters["messages"] = kSyncMessages;
}
// The count is fixed at three, because each iteration fetches all 10,000 messages and then writes
// as many again for the comparison.
BENCHMARK(BM_MsgSync_OneConversation)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
