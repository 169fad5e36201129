#include "spHTTPResponse.h"

#include <CodePage.h>

#include <QtCore/QStringDecoder>

TspHTTPResponse::TspHTTPResponse(const QString &AURL) : FURL(AURL) {}

QString TspHTTPResponse::GetHeader(const QString &AName) const
{
    for (const auto &[name, value] : FHeaders)
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return value;
    return QString();
}

QString TspHTTPResponse::GetHeaderFromIndex(int AIndex) const
{
    return AIndex >= 0 && AIndex < FHeaders.size() ? FHeaders[AIndex].second : QString();
}

QString TspHTTPResponse::GetHeaderName(int AIndex) const
{
    return AIndex >= 0 && AIndex < FHeaders.size() ? FHeaders[AIndex].first : QString();
}

TspRef<ICookie> TspHTTPResponse::GetCookie(int AIndex) const
{
    return AIndex >= 0 && AIndex < FCookies.size() ? FCookies[AIndex] : nullptr;
}

QString TspHTTPResponse::ContentAsString() const
{
    return StreamToStringWithCharSet(FContent, FCharSet);
}

void TspHTTPResponse::SetHeader(const QString &AName, const QString &AValue)
{
    if (AValue.isEmpty())
        return;
    for (auto &header : FHeaders) {
        if (header.first.compare(AName, Qt::CaseInsensitive) == 0) {
            header.second = AValue;
            return;
        }
    }
    FHeaders.append({AName, AValue});
}

TspRef<ICookie> TspHTTPResponse::AddCookie(const QString &AURL, const QString &ACookieText)
{
    TspRef<ICookie> cookie = ACookieText.isEmpty() ? nullptr : TspCookie::CreateCookie(AURL, ACookieText);
    if (cookie)
        FCookies.append(cookie);
    return cookie;
}

QString TspHTTPResponse::StreamToStringWithCharSet(const QByteArray &AStream, const QString &ACharSet)
{
    if (AStream.isEmpty())
        return QString();
    QStringDecoder decoder(ACharSet.toLatin1().constData());
    if (!ACharSet.isEmpty() && decoder.isValid())
        return decoder.decode(AStream);
    return QString::fromUtf8(AStream);
}
