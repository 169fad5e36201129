#include "Exception.h"
#include "spHandleCustom.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr plat::UINT WM_ADD = plat::WM_USER + 1;
constexpr plat::UINT WM_FAIL = plat::WM_USER + 2;

// Adds wParam on WM_ADD, raises on WM_FAIL, and records what reached HandleException.
template <class Base>
class TProbe : public Base
{
public:
    void Dispatch(plat::TMessage &AMessage) override
    {
        switch (AMessage.Msg) {
        case WM_ADD:
            Sum += int(AMessage.WParam);
            AMessage.Result = Sum;
            break;
        case WM_FAIL:
            throw Exception("handler failed");
        default:
            Base::Dispatch(AMessage);
        }
    }
    void HandleException(std::exception_ptr E) override
    {
        try {
            std::rethrow_exception(E);
        } catch (const Exception &e) {
            Failures.append(e.Message());
        }
    }

    int Sum = 0;
    QStringList Failures;
};

template <class T>
class THandleObject : public ::testing::Test
{
};

using THandleBases = ::testing::Types<TspHandleCustom, TspHandleLockCustom>;
TYPED_TEST_SUITE(THandleObject, THandleBases);

} // namespace

TYPED_TEST(THandleObject, posted_and_sent_messages_reach_the_handler)
{
    auto probe = spNew<TProbe<TypeParam>>();

    ASSERT_TRUE(plat::IsWindow(probe->Handle()));
    EXPECT_EQ(plat::SendMessage(probe->Handle(), WM_ADD, 2), 2);
    EXPECT_EQ(plat::SendMessage(probe->Handle(), plat::WM_USER + 99), 0);
    plat::PostMessage(probe->Handle(), WM_ADD, 5);

    EXPECT_TRUE(quilltest::WaitFor([&] { return probe->Sum == 7; }));
}

TYPED_TEST(THandleObject, an_exception_in_a_handler_goes_to_handle_exception_and_the_loop_goes_on)
{
    auto probe = spNew<TProbe<TypeParam>>();

    plat::PostMessage(probe->Handle(), WM_FAIL);
    plat::PostMessage(probe->Handle(), WM_ADD, 1);
    EXPECT_EQ(plat::SendMessage(probe->Handle(), WM_FAIL), 0);

    EXPECT_TRUE(quilltest::WaitFor([&] { return probe->Sum == 1; }));
    EXPECT_EQ(probe->Failures, QStringList({"handler failed", "handler failed"}));
}

TYPED_TEST(THandleObject, the_window_goes_with_the_object)
{
    auto probe = spNew<TProbe<TypeParam>>();
    const plat::HWND handle = probe->Handle();

    probe.reset();

    EXPECT_FALSE(plat::IsWindow(handle));
    EXPECT_EQ(plat::SendMessage(handle, WM_ADD, 1), 0);
}

TEST(TspHandleLockCustom, other_threads_send_to_the_owner_thread)
{
    auto probe = spNew<TProbe<TspHandleLockCustom>>();
    plat::LRESULT result = 0;

    std::thread sender([&] { result = plat::SendMessage(probe->Handle(), WM_ADD, 3); });
    EXPECT_TRUE(quilltest::WaitFor([&] { return probe->Sum == 3; }));
    sender.join();

    EXPECT_EQ(result, 3);
    EXPECT_EQ(probe->LockedDispatch(WM_ADD, 1, 0), 4);
}
