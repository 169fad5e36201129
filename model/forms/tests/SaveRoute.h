#pragma once
// A form save through the local platform server's save route: the commit
// as the text part "formJson", the answer's status and parsed body.

#include "HttpTransfer.h"
#include "JsonNode.h"
#include "Multipart.h"
#include "PlatformServer.h"

#include <QtCore/QUrl>

namespace sheetformtest {

struct TSaveAnswer
{
    int Status = 0;
    plat::JsonPtr Body;
};

// "/app/<template>/<form id>" with the template's name encoded.
inline QString FormPath(const QString &ATemplate, const QString &AFormId)
{
    return QStringLiteral("/app/") + QString::fromLatin1(QUrl::toPercentEncoding(ATemplate)) + u'/' + AFormId;
}

inline TSaveAnswer PostSave(const quilltest::TPlatformServer &AServer, const QString &APath,
                            const plat::JsonPtr &ACommit)
{
    plat::TMultipartWriter body;
    body.AddText("formJson", ACommit->AsJson(plat::TJsonForm::Escaped));
    plat::THttpRequestData request;
    request.Method = "POST";
    request.URL = AServer.Url(APath);
    request.Headers.append({"Content-Type", body.ContentType()});
    request.Body = body.Body();
    const plat::THttpResult result = plat::THttpTransfer::Perform(request, {});
    return {result.Answer.Status, plat::TJsonNode::ParseUtf8(result.Answer.Body)};
}

} // namespace sheetformtest
