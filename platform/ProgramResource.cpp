#include "ProgramResource.h"

#include <QtCore/QFile>

namespace plat {

TProgramResource::TProgramResource(const QString &AName)
{
    // A name is one resource, never a path into the program's other resources.
    if (AName.isEmpty() || AName.contains(u'/') || AName.contains(u'\\'))
        return;
    QFile file(QStringLiteral(":/rcdata/") + AName.toUpper());
    if (!file.open(QIODevice::ReadOnly))
        return;
    FBytes = file.readAll();
    FFound = true;
}

} // namespace plat
