#pragma once
// Small file helpers shared by the settings tests.

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace nettest {

inline void WriteText(const QString &AFileName, const QByteArray &AText)
{
    QFile file(AFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(AText);
}

inline bool IsPrivateFile(const QString &AFileName)
{
    return QFile::permissions(AFileName)
           == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

inline bool IsPrivateFolder(const QString &AFolder)
{
    return !QFile::permissions(AFolder).testAnyFlags(QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                     | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

} // namespace nettest
