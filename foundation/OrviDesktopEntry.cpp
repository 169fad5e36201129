#include "OrviDesktopEntry.h"

QString DesktopExecArgument(const QString &AArgument)
{
    QString quoted;
    for (const QChar c : AArgument) {
        if (QStringView(u"\"`$\\").contains(c))
            quoted += u'\\';
        quoted += c;
    }
    QString value;
    for (const QChar c : QChar(u'"') + quoted + QChar(u'"')) {
        switch (c.unicode()) {
        case u'\\': value += u"\\\\"; break;
        case u'\n': value += u"\\n"; break;
        case u'\r': value += u"\\r"; break;
        case u'\t': value += u"\\t"; break;
        case u'%': value += u"%%"; break;
        default: value += c;
        }
    }
    return value;
}
