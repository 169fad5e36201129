#include "OrviProxy.h"

#include "OrviCopyData.h"
#include "OrviMsgReceiver.h"
#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// A receiver with a window of its own that notes what reaches it: plain
// messages (answered 5) and copy-data texts as their lines (answered 9).
class TNotingProxy : public TOrviMsgReceiver
{
public:
    TNotingProxy() : TOrviMsgReceiver(TOrviMsgDelivery::ASync) {}
    explicit TNotingProxy(const TspRef<OrviThreadIntfs::IThreadService> &APool) : TNotingProxy()
    {
        InitThreadPool(APool);
    }

    void Dispatch(plat::TMessage &AMessage) override
    {
        if (AMessage.Msg == plat::WM_COPYDATA)
            return TOrviMsgReceiver::Dispatch(AMessage);
        Got << QStringLiteral("%1 %2 %3").arg(AMessage.Msg).arg(AMessage.WParam).arg(AMessage.LParam);
        AMessage.Result = 5;
    }

    QStringList Got;

protected:
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override
    {
        Got << QStringLiteral("%1 %2 %3").arg(ACode).arg(AWParam).arg(DecodeCopyDataLines(AText).join(u'|'));
        SetCopyDataResult(9);
    }
};

// A pool that notes the kinds it is handed and runs each task on a worker
// of its own, joined when the pool goes.
class TNotingPool : public TspInterfacedObject, public OrviThreadIntfs::IThreadService
{
public:
    ~TNotingPool() override
    {
        for (std::thread &worker : FWorkers)
            worker.join();
    }
    void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) override
    {
        Kinds.push_back(AKind);
        FWorkers.emplace_back([ATask] { ATask->Execute(); });
    }
    void PushMainTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::int32_t AKind) override
    {
        PushTask(ATask, AKind);
    }
    void Terminate() override {}

    std::vector<std::int32_t> Kinds;

private:
    std::vector<std::thread> FWorkers;
};

class TFlagTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    void Execute() override
    {
        Ran = true;
        RanOn = std::this_thread::get_id();
    }

    std::atomic<bool> Ran{false};
    std::thread::id RanOn;
};

} // namespace

TEST(TOrviProxy, send_data_timeout_gives_the_own_window_as_wparam_and_says_whether_it_was_answered)
{
    const auto sender = TOrviProxy::Create<TNotingProxy>();
    const auto receiver = TOrviProxy::Create<TNotingProxy>();
    const plat::HWND own = sender->Handle();
    // A window of a process that cannot exist: nobody answers.
    const auto nobody = plat::HWND(std::uint64_t(0x7fff0000) << 32 | 1);

    EXPECT_TRUE(sender->SendDataTimeout(receiver->Handle(), 1154, 1000, 42));
    EXPECT_TRUE(sender->SendDataTimeout(receiver->Handle(), 1193, 1000, QStringLiteral("50%\r\nand more")));
    EXPECT_FALSE(sender->SendDataTimeout(nobody, 1154, 200, 42));
    EXPECT_FALSE(sender->SendDataTimeout(nobody, 1193, 200, QStringLiteral("lost")));

    EXPECT_EQ(receiver->Got, (QStringList{QStringLiteral("1154 %1 42").arg(own),
                                          QStringLiteral("1193 %1 50%\r\nand more").arg(own)}));
}

TEST(TOrviProxy, a_waited_dispatch_reaches_the_own_window_from_the_sender_and_gives_its_result)
{
    const auto proxy = TOrviProxy::Create<TNotingProxy>();

    const plat::LRESULT text = proxy->DispatchData(777, 1203, TOrviSendWait::Waited, QStringLiteral("a%b\r\nc"));
    const plat::LRESULT lines =
        proxy->DispatchData(778, 1209, TOrviSendWait::Waited, QStringList{QStringLiteral("x"), QStringLiteral("y")});

    EXPECT_EQ(text, 9);
    EXPECT_EQ(lines, 9);
    EXPECT_EQ(proxy->Got, (QStringList{QStringLiteral("1203 777 a%b\r\nc"), QStringLiteral("1209 778 x|y")}));
}

TEST(TOrviProxy, a_queued_dispatch_answers_0_and_arrives_through_the_pool_or_a_sender_thread)
{
    const TspRef<TNotingPool> pool = spNew<TNotingPool>();
    for (const bool withPool : {true, false}) {
        SCOPED_TRACE(withPool ? "a pool" : "no pool");
        const auto proxy = withPool ? TOrviProxy::Create<TNotingProxy>(TspRef<OrviThreadIntfs::IThreadService>(pool))
                                    : TOrviProxy::Create<TNotingProxy>();

        const plat::LRESULT result = proxy->DispatchData(5, 1191, TOrviSendWait::Queued, QStringLiteral("caption"));

        EXPECT_EQ(result, 0);
        EXPECT_TRUE(quilltest::WaitFor([&] { return !proxy->Got.isEmpty(); }, std::chrono::seconds(20)));
        EXPECT_EQ(proxy->Got, QStringList{QStringLiteral("1191 5 caption")});
    }
    EXPECT_EQ(pool->Kinds, std::vector<std::int32_t>{0});
}

TEST(TOrviProxy, a_task_goes_to_the_pool_with_its_kind_and_without_a_pool_runs_at_once)
{
    const TspRef<TNotingPool> pool = spNew<TNotingPool>();
    const auto pooled = TOrviProxy::Create<TNotingProxy>(TspRef<OrviThreadIntfs::IThreadService>(pool));
    const auto bare = TOrviProxy::Create<TNotingProxy>();
    const TspRef<TFlagTask> first = spNew<TFlagTask>();
    const TspRef<TFlagTask> second = spNew<TFlagTask>();

    pooled->ExecuteTask(TspRef<OrviThreadIntfs::IThreadTask>(first), 2);
    bare->ExecuteTask(TspRef<OrviThreadIntfs::IThreadTask>(second), 2);

    EXPECT_EQ(pool->Kinds, std::vector<std::int32_t>{2});
    EXPECT_TRUE(second->Ran);
    EXPECT_EQ(second->RanOn, std::this_thread::get_id());
    EXPECT_TRUE(quilltest::WaitFor([&] { return first->Ran.load(); }));
}
