#include "OrviSyncMsgTask.h"

#include "OrviThreadPool.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(TOrviSyncMsgTask, a_worker_hands_the_record_to_the_window_under_the_new_number)
{
    QString text;
    plat::WPARAM sender = 0;
    std::atomic<plat::UINT> received{0};
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &AMessage) {
        text = TOrviSyncMsgTask::GetStr(AMessage.LParam);
        sender = AMessage.WParam;
        received = AMessage.Msg;
    });
    const auto pool = spNew<TOrviThreadPool>(1);
    TOrviStrMessage message;
    message.Msg = 1204;
    message.From = 77;
    message.Str = "文本";

    pool->PushTask(spNew<TOrviSyncMsgTask>(window, message, 1203), 0);

    ASSERT_TRUE(quilltest::WaitFor([&] { return received == 1203; }));
    EXPECT_EQ(text, "文本");
    EXPECT_EQ(sender, 77u);
    pool->Terminate();
    plat::DeallocateHWnd(window);
}
