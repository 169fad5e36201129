#include "OrviConnectFailure.h"

#include <QtCore/QUrl>

QString ConnectFailureText(const QString &AURL)
{
    const QUrl url(AURL);
    const int port = url.port(url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
    return QStringLiteral("无法连接到服务器 %1:%2").arg(url.host()).arg(port);
}
