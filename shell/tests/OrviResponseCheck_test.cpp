#include "OrviResponseCheck.h"

#include "JsonNode.h"
#include "OrviAppInfoFiler.h"
#include "OrviHttpException.h"
#include "OrviMessageLayer.h"
#include "OrviNetRequest.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

const QString PlatformServer = "http://127.0.0.1:18123";
const QString OtherServer = "http://127.0.0.1:18124";

struct TLoginCall
{
    QString Url;
    bool IsConsole = false;
    QString Prompt;
};

class OrviResponseCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetAppInfoWriter()->SetHomeURL(PlatformServer + "/app/");
        FSaved = OrviResponseHooks();
        OrviResponseHooks().AppLogin = [this](const QString &AUrl, bool AIsConsole, const QString &APrompt) {
            FLogins.push_back({AUrl, AIsConsole, APrompt});
            return FAcceptLogin;
        };
        OrviResponseHooks().MemberLogin = [this](const QString &AUrl) {
            FLogins.push_back({AUrl, false, "member"});
            return FAcceptLogin;
        };
        OrviResponseHooks().UpdateRequest = [this](const QString &AUrl, const QString &AVersion, const QString &ACmd) {
            FUpdates << AUrl << AVersion << ACmd;
        };
    }
    void TearDown() override { OrviResponseHooks() = FSaved; }

    static plat::JsonPtr Answer(int ACode, const QString &AUrl = QString())
    {
        plat::JsonPtr error = plat::TJsonNode::Object();
        error->SetInteger("code", ACode);
        error->SetString("msg", "请先登录");
        error->SetString("detail", "d");
        error->SetString("url", AUrl);
        error->SetString("version", "9.9.9.9");
        plat::JsonPtr body = plat::TJsonNode::Object();
        body->Set("Exception", error);
        return body;
    }

    TOrviResponseHooks FSaved;
    std::vector<TLoginCall> FLogins;
    QStringList FUpdates;
    bool FAcceptLogin = false;
};

QString DetailOf(const EOrviException &E)
{
    return E.DetailMsgList().value_or(QStringList()).join('|');
}

} // namespace

TEST_F(OrviResponseCheckTest, code_1_from_the_platform_server_asks_the_login_with_the_full_address)
{
    TOrviHttpRequest request;
    request.SetUrl(PlatformServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = true;

    const auto error = quilltest::Raised<EOrviTopException>([&] { answer.Handle(Answer(1, "/app/login?redirect=/app/x"), retry); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "取消登录!");
    ASSERT_EQ(FLogins.size(), 1u);
    EXPECT_EQ(FLogins[0].Url, PlatformServer + "/app/login?redirect=/app/x");
    EXPECT_EQ(FLogins[0].Prompt, "请先登录");
    request.IsConsole = true;
    quilltest::Raised<EOrviTopException>([&] { answer.Handle(Answer(1, "/l"), retry); });
    EXPECT_TRUE(FLogins[1].IsConsole);
    EXPECT_TRUE(FLogins[1].Prompt.isEmpty());
}

TEST_F(OrviResponseCheckTest, a_member_login_address_opens_the_member_login_and_a_command_logs_in_three_times_at_most)
{
    FAcceptLogin = true;
    TOrviHttpRequest request;
    request.SetUrl(PlatformServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = false;

    EXPECT_TRUE(answer.Handle(Answer(1, "QUILLGRID://VIPLOGIN?x"), retry));
    EXPECT_TRUE(retry);
    EXPECT_EQ(FLogins.at(0).Prompt, "member");
    EXPECT_TRUE(answer.Handle(Answer(1, "/l"), retry));
    EXPECT_TRUE(answer.Handle(Answer(1, "/l"), retry));
    const auto fourth = quilltest::Raised<EOrviTopException>([&] { answer.Handle(Answer(1, "/l"), retry); });

    EXPECT_EQ(FLogins.size(), 3u);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(DetailOf(*fourth), "服务器错误代码:1,详细信息:d");
}

TEST_F(OrviResponseCheckTest, codes_1_and_3_from_another_host_are_plain_errors)
{
    TOrviHttpRequest request;
    request.SetUrl(OtherServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = false;

    for (int code : {1, 3, 7}) {
        SCOPED_TRACE(code);
        const auto error = quilltest::Raised<EOrviTopException>([&] { answer.Handle(Answer(code, "/pkg/q.zip"), retry); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), "请先登录");
        EXPECT_EQ(DetailOf(*error), QString("服务器错误代码:%1,详细信息:d").arg(code));
    }
    EXPECT_TRUE(FLogins.empty());
    EXPECT_TRUE(FUpdates.isEmpty());
}

TEST_F(OrviResponseCheckTest, code_3_asks_and_hands_the_package_to_the_update_request)
{
    TOrviHttpRequest request;
    request.SetUrl(PlatformServer + "/app/x");
    TOrviErrorAnswer answer(request);
    bool retry = false;
    QString question, caption;
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        question = AForm.Message()->text();
        caption = AForm.windowTitle();
        AForm.findChild<QPushButton *>("No")->click();
    });

    const auto declined = quilltest::Raised<EOrviTopException>([&] { answer.Handle(Answer(3, "/pkg/q.zip"), retry); });
    ClickWhenShown<TMessageForm>("Yes");
    const auto started = quilltest::Raised<EOrviIgnoreException>([&] { answer.Handle(Answer(3, "/pkg/q.zip"), retry); });

    EXPECT_EQ(question, "需要更新程序才能继续操作此应用，确定更新吗?");
    EXPECT_EQ(caption, "询问");
    ASSERT_TRUE(declined);
    EXPECT_EQ(declined->Message(), "取消更新程序!");
    EXPECT_TRUE(started);
    EXPECT_EQ(FUpdates, QStringList({PlatformServer + "/pkg/q.zip", "9.9.9.9", PlatformServer + "/app/x"}));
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
