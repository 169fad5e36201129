#include "spCustomObject.h"
#include "spCustomTask.h"
#include "spException.h"
#include "spLockCustom.h"

#include <QuillTest.h>

#include <Window.h>

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <thread>

namespace {

class TReporter : public TspCustomObject
{
};

struct TReceived
{
    IErrorObject *ErrObj = nullptr;
    std::int32_t Code = 0;
    QString Msg;
    int Calls = 0;
};

class TReceiver : public TspCustomObject, public IErrorSupport
{
public:
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override
    {
        Got = {AErrObj, ACode, AMsg, Got.Calls + 1};
    }
    TReceived Got;
};

class TPlain : public TspInterfacedObject
{
};

// A receiver that is no error object.
class TPlainReceiver : public TspInterfacedObject, public IErrorSupport
{
public:
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override
    {
        Got = {AErrObj, ACode, AMsg, Got.Calls + 1};
    }
    TReceived Got;
};

class TKeyTask : public TspCustomTask
{
public:
    explicit TKeyTask(int AKey) : FKey(AKey) {}
    void Execute(ITaskService *) override {}
    bool IsSameObject(TspCustomObject *AObj) override
    {
        auto *other = dynamic_cast<TKeyTask *>(AObj);
        return other && other->FKey == FKey;
    }

private:
    int FKey;
};

class TPlainTask : public TspCustomTask
{
public:
    void Execute(ITaskService *) override {}
};

} // namespace

TEST(TspInterfacedObject, last_reference_frees_the_object_and_construction_count_protects_self_references)
{
    class TProbe : public TspCustomObject
    {
    public:
        TProbe(bool *AFreed) : FFreed(AFreed) { TspRef<IErrorObject> self(this); }
        ~TProbe() override { *FFreed = true; }
        bool *FFreed;
    };
    bool freed = false;

    TspRef<TProbe> probe = spNew<TProbe>(&freed);
    TspRef<IErrorObject> second = probe;

    EXPECT_FALSE(freed);
    EXPECT_EQ(probe->RefCount(), 2);
    probe.reset();
    EXPECT_FALSE(freed);
    second.reset();
    EXPECT_TRUE(freed);
}

TEST(TspCustomObject, an_error_raised_by_an_object_of_a_frame_the_error_leaves_outlives_it)
{
    const auto raise = [] {
        TReporter local;
        local.RaiseLastError(1000, "Invalid utf8 encoding.", "Try");
    };

    try {
        raise();
        FAIL() << "no exception";
    } catch (const spException &e) {
        EXPECT_EQ(e.ErrorObject(), nullptr);
        EXPECT_EQ(e.ErrorCode(), 1000);
        EXPECT_EQ(e.Message(), "Invalid utf8 encoding.");
    }
}

TEST(TspCustomObject, names_itself_by_class_and_sixteen_digit_address)
{
    auto reporter = spNew<TReporter>();

    const QString address = reporter->GetObjectAddress();

    EXPECT_TRUE(QRegularExpression("^0x[0-9A-F]{16}$").match(address).hasMatch()) << address.toStdString();
    EXPECT_TRUE(reporter->GetClassName().endsWith("TReporter")) << reporter->GetClassName().toStdString();
    EXPECT_EQ(reporter->GetSelfInfo(), reporter->GetClassName() + "->" + address);
}

TEST(TspCustomObject, task_info_of_an_error_object_names_it_otherwise_gives_the_decimal_reference)
{
    auto reporter = spNew<TReporter>();
    auto plain = spNew<TPlain>();

    EXPECT_EQ(TspCustomObject::GetTaskInfo(reporter.get()), reporter->GetSelfInfo());
    EXPECT_EQ(TspCustomObject::GetTaskInfo(plain.get()),
              QString::number(reinterpret_cast<quintptr>(static_cast<IInterface *>(plain.get()))));
}

TEST(TspCustomObject, raise_last_error_records_and_raises_with_itself_as_error_object)
{
    auto reporter = spNew<TReporter>();

    try {
        reporter->RaiseLastError(1001, "Out", "Trying");
        FAIL() << "no exception";
    } catch (const spException &e) {
        EXPECT_EQ(e.ErrorObject(), static_cast<IErrorObject *>(reporter.get()));
        EXPECT_EQ(e.ErrorCode(), 1001);
        EXPECT_EQ(e.Message(), "Out");
    }
    EXPECT_EQ(reporter->GetLastErrorCode(), 1001);
    EXPECT_EQ(reporter->GetLastErrorMsg(), "Out");
    EXPECT_EQ(reporter->GetLastPurpose(), "Trying");
}

TEST(TspCustomObject, handle_error_hands_to_a_receiver_and_raises_without_one)
{
    auto reporter = spNew<TReporter>();
    auto receiver = spNew<TReceiver>();
    auto deaf = spNew<TPlain>();

    reporter->HandleError(receiver.get(), 7, "to receiver", "p");
    EXPECT_EQ(receiver->Got.ErrObj, static_cast<IErrorObject *>(reporter.get()));
    EXPECT_EQ(receiver->Got.Code, 7);
    EXPECT_EQ(receiver->Got.Msg, "to receiver");

    for (IInterface *target : {static_cast<IInterface *>(deaf.get()), static_cast<IInterface *>(nullptr)}) {
        try {
            reporter->HandleError(target, 8, "raised", "p");
            ADD_FAILURE() << "no exception";
        } catch (const spException &e) {
            EXPECT_EQ(e.ErrorObject(), static_cast<IErrorObject *>(reporter.get()));
            EXPECT_EQ(e.ErrorCode(), 8);
        }
    }
}

TEST(TspCustomObject, notify_error_without_a_receiver_only_records)
{
    auto reporter = spNew<TReporter>();

    EXPECT_NO_THROW(reporter->NotifyError(nullptr, 5, "m", "purpose"));

    EXPECT_EQ(reporter->GetLastErrorCode(), 5);
    EXPECT_EQ(reporter->GetLastPurpose(), "purpose");
}

TEST(spErrorRouting, notify_exception_passes_the_last_code_or_minus_one)
{
    auto receiver = spNew<TReceiver>();

    NotifyException(receiver.get(), "first");
    EXPECT_EQ(receiver->Got.Code, -1);
    EXPECT_EQ(receiver->Got.ErrObj, static_cast<IErrorObject *>(receiver.get()));

    receiver->SetLastError(42, "old", "");
    NotifyException(receiver.get(), "second");
    EXPECT_EQ(receiver->Got.Code, 42);
    EXPECT_EQ(receiver->Got.Msg, "second");

    auto plainReceiver = spNew<TPlainReceiver>();
    plainReceiver->Got.ErrObj = reinterpret_cast<IErrorObject *>(plainReceiver.get());
    NotifyException(plainReceiver.get(), "third");
    EXPECT_EQ(plainReceiver->Got.ErrObj, nullptr);
    EXPECT_EQ(plainReceiver->Got.Code, -1);
    EXPECT_NO_THROW(NotifyException(spNew<TPlain>().get(), "nobody"));
}

TEST(spErrorRouting, notify_error_support_prefers_the_receiver_then_the_error_object)
{
    auto receiver = spNew<TReceiver>();
    auto selfReceiver = spNew<TReceiver>();
    auto reporter = spNew<TReporter>();

    NotifyErrorSupport(receiver.get(), reporter.get(), 3, "a");
    NotifyErrorSupport(nullptr, selfReceiver.get(), 4, "b");
    NotifyErrorSupport(nullptr, reporter.get(), 5, "c");

    EXPECT_EQ(receiver->Got.Code, 3);
    EXPECT_EQ(receiver->Got.ErrObj, static_cast<IErrorObject *>(reporter.get()));
    EXPECT_EQ(selfReceiver->Got.Code, 4);
    EXPECT_EQ(selfReceiver->Got.ErrObj, static_cast<IErrorObject *>(selfReceiver.get()));
    EXPECT_EQ(receiver->Got.Calls, 1);
}

TEST(spErrorRouting, forward_last_error_only_when_a_code_is_recorded)
{
    auto receiver = spNew<TReceiver>();
    auto reporter = spNew<TReporter>();

    ForwardLastError(receiver.get(), reporter.get());
    EXPECT_EQ(receiver->Got.Calls, 0);

    reporter->SetLastError(9, "nine", "");
    ForwardLastError(receiver.get(), reporter.get());
    EXPECT_EQ(receiver->Got.Calls, 1);
    EXPECT_EQ(receiver->Got.Code, 9);
    EXPECT_EQ(receiver->Got.Msg, "nine");
}

TEST(spErrorRouting, object_and_receiver_errors_pass_none_for_objects_that_are_no_error_objects)
{
    auto receiver = spNew<TReceiver>();
    auto plain = spNew<TPlain>();
    auto reporter = spNew<TReporter>();

    NotifyReceiverError(receiver.get(), plain.get(), 1, "x");
    EXPECT_EQ(receiver->Got.ErrObj, nullptr);
    NotifyReceiverError(receiver.get(), reporter.get(), 2, "y");
    EXPECT_EQ(receiver->Got.ErrObj, static_cast<IErrorObject *>(reporter.get()));
    NotifyObjectError(receiver.get(), 3, "z");
    EXPECT_EQ(receiver->Got.ErrObj, static_cast<IErrorObject *>(receiver.get()));
    EXPECT_EQ(receiver->Got.Code, 3);
}

TEST(TspCustomObject, is_same_interface_compares_references_then_tasks)
{
    auto task1 = spNew<TKeyTask>(1);
    auto task1b = spNew<TKeyTask>(1);
    auto task2 = spNew<TKeyTask>(2);
    auto plainTask = spNew<TPlainTask>();
    auto plainTask2 = spNew<TPlainTask>();
    auto reporter = spNew<TReporter>();
    IThreadTask *asThread = task1.get();
    IObjectSupport *asObject = task1.get();

    EXPECT_TRUE(TspCustomObject::IsSameInterface(nullptr, nullptr));
    EXPECT_FALSE(TspCustomObject::IsSameInterface(task1.get(), nullptr));
    EXPECT_FALSE(TspCustomObject::IsSameInterface(nullptr, task1.get()));
    EXPECT_TRUE(TspCustomObject::IsSameInterface(asThread, asObject));
    EXPECT_TRUE(TspCustomObject::IsSameInterface(task1.get(), task1b.get()));
    EXPECT_FALSE(TspCustomObject::IsSameInterface(task1.get(), task2.get()));
    EXPECT_FALSE(TspCustomObject::IsSameInterface(plainTask.get(), plainTask2.get()));
    EXPECT_FALSE(TspCustomObject::IsSameInterface(reporter.get(), task1.get()));
}

namespace {

class TCounter : public TspLockCustom
{
public:
    void Dispatch(plat::TMessage &AMessage) override
    {
        if (AMessage.Msg != plat::WM_USER)
            return TspLockCustom::Dispatch(AMessage);
        if (AMessage.WParam == 0)
            throw Exception("handler failed");
        Count += static_cast<int>(AMessage.WParam);
        AMessage.Result = Count + AMessage.LParam;
    }
    int Count = 0;
};

} // namespace

TEST(TspLockCustom, locked_dispatch_returns_the_result_and_releases_the_lock_after_a_raise)
{
    auto counter = spNew<TCounter>();

    EXPECT_EQ(counter->LockedDispatch(plat::WM_USER, 2, 10), 12);
    EXPECT_EQ(counter->LockedDispatch(plat::WM_USER + 1, 2, 10), 0);
    EXPECT_THROW(counter->LockedDispatch(plat::WM_USER, 0, 0), Exception);

    bool lockedElsewhere = false;
    std::thread other([&] {
        counter->LockedDispatch(plat::WM_USER, 1, 0);
        lockedElsewhere = true;
    });
    other.join();
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_EQ(counter->Count, 3);
}

TEST(TspLockCustom, lock_nests_on_one_thread)
{
    auto counter = spNew<TCounter>();

    counter->Lock();
    counter->Lock();
    EXPECT_EQ(counter->LockedDispatch(plat::WM_USER, 1, 0), 1);
    counter->Unlock();
    counter->Unlock();
}

namespace {

// A task that reports to itself and raises what it is given.
class TFailingTask : public TspCustomTask, public IErrorSupport
{
public:
    explicit TFailingTask(std::function<void()> ABody) : FBody(std::move(ABody)) {}
    void Execute(ITaskService *) override { FBody(); }
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override
    {
        Got = {AErrObj, ACode, AMsg, Got.Calls + 1};
    }
    TReceived Got;

private:
    std::function<void()> FBody;
};

} // namespace

TEST(TspCustomTask, errors_raised_by_a_task_body_reach_the_task_as_receiver)
{
    auto reporter = spNew<TReporter>();
    auto bySp = spNew<TFailingTask>([&] { reporter->RaiseLastError(1023, "Connection dropped.", "p"); });
    auto byPlain = spNew<TFailingTask>([] { throw EConvertError("bad number"); });
    auto byOther = spNew<TFailingTask>([] { throw std::runtime_error("other"); });

    RunThreadTask(bySp.get(), nullptr);
    RunThreadTask(byPlain.get(), nullptr);

    EXPECT_EQ(bySp->Got.ErrObj, static_cast<IErrorObject *>(reporter.get()));
    EXPECT_EQ(bySp->Got.Code, 1023);
    EXPECT_EQ(bySp->Got.Msg, "Connection dropped.");
    EXPECT_EQ(byPlain->Got.ErrObj, static_cast<IErrorObject *>(byPlain.get()));
    EXPECT_EQ(byPlain->Got.Code, -1);
    EXPECT_EQ(byPlain->Got.Msg, "bad number");
    EXPECT_THROW(RunThreadTask(byOther.get(), nullptr), std::runtime_error);
}
