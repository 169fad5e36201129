#include "spHTTPResponse.h"

#include <QtCore/QStringDecoder>

TspHTTPResponse::TspHTTPResponse(const QString &AURL) : FURL(AURL) {}

TspRef<ICookie> TspHTTPResponse::GetCookie(int AIndex) const
{
    return AIndex >= 0 && AIndex < FCookies.size() ? FCookies[AIndex] : nullptr;
}

QString TspHTTPResponse::ContentAsString() const
{
    return StreamToStringWithCharSet(FContent, FCharSet);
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
