// Every client address the demo home page links, asked for as the client
// asks (Accept "application/x-orvi"), answers a type that the program's
// start gave a view or a web page, so that no link of `make run` shows
// "类型[<type>]未能找到对应的注册视图,请联系开发人员检查!".

#include "ModuleRegistrationRows.h"

#include "HttpTransfer.h"
#include "OrviBizContentProcess.h"
#include "OrviModules.h"
#include "PlatformServer.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace demohomepageviewstest {

QByteArray Fetched(const QString &AUrl, const QByteArray &AAccept, QByteArray *AContentType = nullptr)
{
    plat::THttpRequestData request;
    request.URL = AUrl;
    request.Headers = {{"Accept", AAccept}};
    const plat::THttpResult result = plat::THttpTransfer::Perform(request, {});
    if (AContentType)
        *AContentType = result.Answer.Header("Content-Type").split(';').first().trimmed();
    return result.Answer.Body;
}

// "<path> → <type>" for each linked path whose answer no view shows.
QStringList LinksWithoutViews()
{
    const quilltest::TPlatformServer server{quilltest::TServerData::Demo};
    const QString home = QString::fromUtf8(Fetched(server.Url(QStringLiteral("/")), "text/html"));
    const QRegularExpression link(u"href=\"quillgrid://"_qs + QRegularExpression::escape(server.HostPort()) +
                                  u"(/[^\"]*)\""_qs);
    QStringList report;
    int links = 0;
    for (const QRegularExpressionMatch &match : link.globalMatch(home)) {
        ++links;
        QByteArray contentType;
        Fetched(server.Url(match.captured(1)), "application/x-orvi", &contentType);
        const QString type = QString::fromLatin1(contentType);
        const bool shown = type.startsWith(u"text/"_qs) || type == u"application/x-orvi-error+json"_qs ||
                           TOrviContentTypeMapViewRegister::FindViewClass(type);
        if (!shown)
            report << match.captured(1) + u" → "_qs + type;
    }
    if (links < 30)
        report << QStringLiteral("only %1 links on the home page").arg(links);
    return report;
}

TEST(DemoHomePageViewsDeathTest, every_linked_address_answers_a_type_the_client_shows)
{
    ExpectNoReportAfterStart(LinksWithoutViews);
}

} // namespace demohomepageviewstest
