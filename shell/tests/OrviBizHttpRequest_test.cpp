#include "OrviBizHttpRequest.h"

#include "OrviAppInfoFiler.h"
#include "OrviException.h"
#include "OrviHttpException.h"
#include "OrviNetResponse.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

QString StatusPath(int ACode, const QString &AType, const QString &ABody)
{
    return QStringLiteral("/_test/status?code=%1&type=%2&body=%3")
        .arg(ACode)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(AType)), QString::fromLatin1(QUrl::toPercentEncoding(ABody)));
}

} // namespace

TEST(OrviBizHttpRequest, an_error_answer_of_the_server_reaches_the_caller_as_its_message_and_code)
{
    const quilltest::TPlatformServer server;
    GetAppInfoWriter()->SetHomeURL(server.Url("/app/"));
    const QString body = R"({"Exception":{"code":7,"msg":"m","detail":"dd"}})";

    for (int status : {200, 500}) {
        SCOPED_TRACE(status);
        TOrviBizHttpRequest request(0, TOrviHasVersion::With);
        TOrviStringResponse response;
        TOrviGetStrDataCmd cmd(server.Url(StatusPath(status, "application/x-orvi-error+json", body)), request,
                               response);

        const auto error = quilltest::Raised<EOrviTopException>([&] { TOrviHttpCmdExecute::Execute(cmd); });

        ASSERT_TRUE(error);
        EXPECT_EQ(error->Message(), "m");
        EXPECT_EQ(error->DetailMsgList().value_or(QStringList()), QStringList{"服务器错误代码:7,详细信息:dd"});
        EXPECT_EQ(server.HeaderOf(server.LastRequest(), "Accept"), "application/x-orvi");
    }
}

TEST(OrviBizHttpRequest, an_ordinary_answer_is_the_callers_and_a_plain_http_error_stays_the_stacks)
{
    const quilltest::TPlatformServer server;
    TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
    TOrviStringResponse ok, failed;
    TOrviGetStrDataCmd good(server.Url(StatusPath(200, "application/x-orvi-error+json", "[1]")), request, ok);
    TOrviGetStrDataCmd bad(server.Url(StatusPath(500, "text/html", "<p>x</p>")), request, failed);

    TOrviHttpCmdExecute::Execute(good);
    const auto error = quilltest::Raised<EOrviServerInnerException>([&] { TOrviHttpCmdExecute::Execute(bad); });

    EXPECT_EQ(ok.GetContent(), "[1]");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ServerErrorMsg, "<p>x</p>");
}
