#include "OrviShellStart.h"

#include "OrviError.h"

#include <gtest/gtest.h>

TEST(OrviShellStart, registers_the_error_texts_and_the_named_messages)
{
    RegisterShell();

    EXPECT_EQ(GetErrorCode("代理消息处理错误。"), 6);
    EXPECT_EQ(GetMsgString(1), "无法创建互斥对象。");
    EXPECT_EQ(GetErrorCode("未知"), -1);
    const TOrviShellMessages &messages = ShellMessages();
    EXPECT_EQ(messages.FloatPage, plat::RegisterWindowMessage("AB173653D17E483F8B7D0E842255F9E5"));
    EXPECT_GE(messages.SecondInstance, 0xC000u);
    EXPECT_NE(messages.SecondInstance, messages.CloseByExeName);

    const QString text = "无法创建互斥对象。";
    plat::SendMessage(GetAppErrorReporter().Handle(), WM_ORVI_ERROR_TEXT, 9, reinterpret_cast<plat::LPARAM>(text.utf16()));
    EXPECT_EQ(GetAppErrorReporter().LastError(), 1);
}
