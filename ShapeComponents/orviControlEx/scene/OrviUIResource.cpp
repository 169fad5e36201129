/*
 * Fetches shape documents by resource name as text; no copy is kept here, so each call decodes the
 * bytes again.
 */
#include "OrviUIResource.h"

#include "ProgramResource.h"

QString LoadUIResource(const QString &AResName)
{
    return QString::fromUtf8(plat::TProgramResource(AResName).Bytes());
}

QString GetLoginUI()
{
    return LoadUIResource(QStringLiteral("LoginUI"));
}

QString GetAboutUI()
{
    return LoadUIResource(QStringLiteral("AboutUI"));
}

QString GetHomePageUI()
{
    return LoadUIResource(QStringLiteral("HomePageUI"));
}
