#include "OrviResponseCheck.h"

#include "JsonNode.h"
#include "OrviAppInfoFiler.h"
#include "OrviHttpException.h"
#include "OrviNetRequest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

const QString PlatformServer = "http://127.0.0.1:18123";

class OrviResponseCheckTest : public ::testing::Test
{
protected:
    void SetUp() override { GetAppInfoWriter()->SetHomeURL(PlatformServer + "/app/"); }
};

QString DetailOf(const EOrviException &E)
{
    return E.DetailMsgList().value_or(QStringList()).join('|');
}

} // namespace

TEST_F(OrviResponseCheckTest, bodies_that_are_no_error_answer_are_left_to_the_caller)
{
    TOrviHttpRequest request;
    request.SetUrl(PlatformServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = true;

    EXPECT_FALSE(answer.Handle(plat::TJsonNode::Parse("[1]"), retry));
    EXPECT_FALSE(answer.Handle(plat::TJsonNode::Parse(R"({"Exception":"x"})"), retry));
    EXPECT_FALSE(answer.Handle(plat::JsonPtr(), retry));
    EXPECT_FALSE(retry);
    const auto noCode = quilltest::Raised<EOrviException>(
        [&] { answer.Handle(plat::TJsonNode::Parse(R"({"Exception":{"msg":"m"}})"), retry); });
    ASSERT_TRUE(noCode);
    EXPECT_EQ(noCode->Message(), "服务器返回的错误信息中没有code属性，请联系开发人员检查!");
}

TEST_F(OrviResponseCheckTest, check_error_handles_error_bodies_and_wraps_other_failures)
{
    TOrviHttpRequest request;
    request.SetUrl(PlatformServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = false;
    EOrviServerInnerException plain(500, "<html>", "utf-8", "text/html");
    EOrviServerInnerException errorBody(500, R"({"Exception":{"code":7,"msg":"m","detail":"d"}})", "utf-8",
                                        "Application/X-Orvi-Error+JSON; charset=UTF-8");
    EPlainError other("x");

    EXPECT_TRUE(quilltest::Raised<EOrviServerInnerException>([&] { answer.CheckError(plain, retry); }));
    const auto seven = quilltest::Raised<EOrviTopException>([&] { answer.CheckError(errorBody, retry); });
    const auto wrapped = quilltest::Raised<EOrviException>([&] { answer.CheckError(other, retry); });

    ASSERT_TRUE(seven);
    EXPECT_EQ(DetailOf(*seven), "服务器错误代码:7,详细信息:d");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->Message(), "访问服务器出错 错误信息:x");
}
