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
    void TearDown() override { GetAppInfoWriter()->InitAPPInfos({}); }
};

QString DetailOf(const EOrviException &E)
{
    return E.DetailMsgList().value_or(QStringList()).join('|');
}

} // namespace

TEST_F(OrviResponseCheckTest, a_blank_or_about_home_page_is_no_platform_server)
{
    GetAppInfoWriter()->InitAPPInfos({"http://server.test/app/=S"});
    const struct
    {
        const char *Home;
        const char *Url;
        bool Platform;
    } cases[] = {
        {"quillgrid://blank", "http://blank/", false},
        {"quillgrid://blank", "http://blank/app/login", false},
        {"quillgrid://blank", "quillgrid://blank", false},
        {"about:blank", "http://about/x", false},
        {"about:blank", "http://blank/", false},
        {"blank", "http://blank/", false},
        {"quillgrid://blank", "http://server.test/app/x", true},
        {"about:blank", "http://server.test/other", true},
        {"http://home.test/app/", "http://home.test/x", true},
        {"https://home.test/", "https://home.test:443/app/x", true},
        {"http://home.test/app/", "https://home.test/x", false},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(std::string(item.Home) + " " + item.Url);
        GetAppInfoWriter()->SetHomeURL(item.Home);

        EXPECT_EQ(IsPlatformServerUrl(item.Url), item.Platform);
    }
}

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
