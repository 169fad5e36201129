#include "OrviHttpException.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(OrviHttpException, messages_and_clones_keep_class_fields_and_details)
{
    EOrviServerInnerException inner(500, "E", "utf-8", "application/x-orvi-error+json");
    inner.AddDetail("访问Url:[http://h/]时出错");

    const std::unique_ptr<EOrviException> clone = inner.Clone();

    EXPECT_EQ(inner.Message(), "服务器错误, Code:500, 错误信息:E");
    const auto *copy = dynamic_cast<EOrviServerInnerException *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ErrorCode, 500);
    EXPECT_EQ(copy->ServerErrorMsg, "E");
    EXPECT_EQ(copy->ContentType, "application/x-orvi-error+json");
    EXPECT_EQ(copy->DetailMsgList(), QStringList({"访问Url:[http://h/]时出错"}));
    EXPECT_EQ(EOrviResourceNoModifyException().Message(), "http请求资源未修改!");
}

TEST(OrviHttpException, each_clone_raises_as_its_own_class)
{
    EXPECT_THROW(EOrviServerCloseException("x").Clone()->Raise(), EOrviServerCloseException);
    EXPECT_THROW(EOrviServerConnectTimeOutException("x").Clone()->Raise(), EOrviServerConnectTimeOutException);
    EXPECT_THROW(EOrviServerReturnException("x").Clone()->Raise(), EOrviServerReturnException);
    EXPECT_THROW(EOrviNotOrviSSLException("x", 1).Clone()->Raise(), EOrviNotOrviSSLException);
    EXPECT_THROW(EOrviKernelModeException(1).Clone()->Raise(), EOrviKernelModeException);
    try {
        EOrviRedirectException(302, "http://h/x y").Clone()->Raise();
    } catch (const EOrviRedirectException &E) {
        EXPECT_EQ(E.ErrorCode, 302);
        EXPECT_EQ(E.RedirectUrl, "http://h/x y");
    }
}
