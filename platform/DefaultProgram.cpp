#include "DefaultProgram.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace plat {

bool OpenWithDefaultProgram(const QString &AFileName)
{
    const QFileInfo file(AFileName);
    if (!file.exists())
        return false;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {file.absoluteFilePath()});
}

} // namespace plat
