#include "OrviComponentName.h"

bool IsValidComponentName(const QString &AName)
{
    for (qsizetype i = 0; i < AName.size(); ++i) {
        const QChar c = AName.at(i);
        const bool allowed = c == u'_' || c.isLetter() || (i > 0 && c.isDigit());
        if (!allowed)
            return false;
    }
    return true;
}
