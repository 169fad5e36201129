#include "OrviCopyLines.h"

#include "OrviCookies.h"

void SetCookieLines(const QStringList &ALines)
{
    if (ALines.size() == 2 && ALines[0] == u"json")
        TOrviCookies::LoadCookies(ALines[1]);
    else if (ALines.size() >= 3)
        TOrviCookies::SetCookies(ALines[0], ALines[1], ALines[2]);
}
