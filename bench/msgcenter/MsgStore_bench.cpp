// The message store at the size of a busy account: 100,000 messages in
// 1,000 conversations, the newest 10 of each still unread.

#include "OrviMsgDBService.h"
#include "OrviNotify.h"
#include "spJsonObject.h"

#include <benchmark/benchmark.h>

#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

constexpr int kConversations = 1000;
constexpr int kPerConversation = 100;
constexpr int kUnreadEach = 10;

// A raw 256-bit key: no key derivation on opening, as the program opens stores.
const TDBKeys kBenchKeys{{QByteArrayLiteral("x'") + QByteArray(64, 'a') + QByteArrayLiteral("'")}};

// Counts what the store hands on; the page is not part of the measure.
class TCountingNotify final : public TspInterfacedObject, public IOrviNotify
{
public:
    void ClearMsgs(ITaskService *) override {}
    void OnEemptyMsg(ITaskService *, const QString &) override {}
    // Adds up the rows of all calls, so a user who wants the figure for one load has to set Handed
    // to zero before it.
    void OnAddMsgs(ITaskService *, IDataObject *, IDataArray *AMsgs) override { Handed += AMsgs->Length(); }
    void OnPrevMsgs(ITaskService *, IDataObject *, IDataArray *, std::int32_t) override {}
    void Log(ITaskService *, const QString &, const QString &) override {}

    int Handed = 0;
};

TspRef<IDataArray> MsgPage(int ACount)
{
    const TspRef<IDataArray> msgs = TspJsonSupport::CreateArray();
    // The rows carry no ID of their own, and all share one creation time.
    for (int i = 0; i < ACount; ++i) {
        const TspRef<IDataObject> msg = TspJsonSupport::CreateObject();
        msg->SetS("title", QString("title %1").arg(i));
        msg->SetS("content", QString("message text %1 of the page").arg(i));
        msg->SetS("type", "notice");
        msg->SetS("createdAt", "2024-01-02 03:04:05.006");
        msgs->Add(msg);
    }
    return msgs;
}

// The store folder, filled once per run.
class TBenchStore
{
public:
    // The folder is made and filled on the first call, and later calls get the same object. All
    // benchmarks here work on this one folder, so what one of them writes is still there for those
    // that run after it.
    static TBenchStore &Get()
    {
        static TBenchStore store;
        return store;
    }

    // The slash belongs to the text that Create receives, since QTemporaryDir gives its path
    // without one.
    QString Folder() const { return FDir.path() + QStringLiteral("/"); }
    TspRef<TOrviMsgDBService> Open() const { return TOrviMsgDBService::Create(Folder(), kBenchKeys); }

    // Marks the newest messages of every conversation unread again.
    static void ResetUnread(TOrviMsgDBService &AStore)
    {
        // With 100 messages in each conversation and 10 unread, the test is (ID - 1) % 100 >= 90.
        // IDs 1 to 90 get state 0 and IDs 91 to 100 get state 1, then 101 starts again at 0. This
        // relies on IDs that run from 1 without gaps, in blocks of 100 for each conversation.
        AStore.ExecSQL("UPDATE msgRec SET state = CASE WHEN (ID - 1) % ? >= ? THEN 1 ELSE 0 END",
                       {kPerConversation, kPerConversation - kUnreadEach});
    }

private:
    // FDir is ready before this body runs, as members are initialised first, so Open already has a
    // folder. The reference taken here is dropped at the end, and each benchmark opens the store
    // for itself.
    TBenchStore()
    {
        const TspRef<TOrviMsgDBService> store = Open();
        const TspRef<IDataArray> sessions = TspJsonSupport::CreateArray();
        for (int i = kConversations; i >= 1; --i)
            sessions->Add(TspJsonObject::ParseJsonStr(
                QString(R"({"sessionID":"s%1","caption":"c%1","bookmark":"b","updatedAt":0})").arg(i)));
        store->UpdateSessionInfos("L", sessions.get());
        // One page serves all conversations, so only 100 rows are held in memory while 100,000 are
        // stored. Filling one conversation after another gives the ID blocks that ResetUnread
        // counts on.
        const TspRef<IDataArray> page = MsgPage(kPerConversation);
        for (int i = 1; i <= kConversations; ++i)
            store->UpdateMsgs(QString("s%1").arg(i), "b", "b", page.get());
        // This has to follow the fill, because the statement only reaches messages that are
        // already stored.
        ResetUnread(*store);
    }

    QTemporaryDir FDir;
};

void BM_MsgStore_Open(benchmark::State &AState)
{
    TBenchStore &store = TBenchStore::Get();
    // The reference that Open returns is temporary and is released within the same iteration, so
    // the figure includes letting the store go.
    for (auto _ : AState)
        benchmark::DoNotOptimize(store.Open());
}
BENCHMARK(BM_MsgStore_Open)->Unit(benchmark::kMillisecond);

void BM_MsgStore_LoginLoad(benchmark::State &AState)
{
    const TspRef<TOrviMsgDBService> store = TBenchStore::Get().Open();
    const TspRef<TCountingNotify> notify = spNew<TCountingNotify>();
    for (auto _ : AState) {
        AState.PauseTiming();
        // The unread marks are put back before each load, off the clock, so that every iteration
        // starts from the same marks whatever the previous load did to them.
        TBenchStore::ResetUnread(*store);
        // Zeroing the count here makes the "handed" counter show the last load alone, not the sum
        // of all iterations.
        notify->Handed = 0;
        AState.ResumeTiming();
        store->GetMsgs(nullptr, notify.get(), 10);
    }
    AState.counters["handed"] = notify->Handed;
}
BENCHMARK(BM_MsgStore_LoginLoad)->Unit(benchmark::kMillisecond);

void BM_MsgStore_PageBack(benchmark::State &AState)
{
    const TspRef<TOrviMsgDBService> store = TBenchStore::Get().Open();
    // The position is 500 * 100 - 50 = 49950, the middle of the 500th block of IDs (49901 to
    // 50000), so there are messages on both sides of it.
    for (auto _ : AState)
        benchmark::DoNotOptimize(store->GetSessionMsgs("500", 500 * kPerConversation - 50, 10));
}
BENCHMARK(BM_MsgStore_PageBack)->Unit(benchmark::kMillisecond);

void BM_MsgStore_UpdatePage(benchmark::State &AState)
{
    const TspRef<TOrviMsgDBService> store = TBenchStore::Get().Open();
    const TspRef<IDataArray> page = MsgPage(100);
    // Each iteration stores the same 100 rows in the same conversation. Building them is done
    // beforehand and is not timed.
    for (auto _ : AState)
        benchmark::DoNotOptimize(store->UpdateMsgs("s700", "b", "b2", page.get()));
}
BENCHMARK(BM_MsgStore_UpdatePage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
