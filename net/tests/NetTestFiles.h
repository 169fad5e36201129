#pragma once
// Small file helpers shared by the settings tests.

#include "QuillTest.h"
#include "TestFiles.h"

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

// The test installation's identity with ALines appended to its last section
// ("Platform"), written whole: the folders of MakeTempDir outlive a suite, and
// a file left by an earlier suite of the process would keep its own lines
// ahead of ours, which the reader finds first.
inline void WriteIdentity(const QString &AFileName, const QByteArray &ALines)
{
    WriteText(AFileName,
              quilltest::ReadFileBytes(quilltest::SourceDir() + "/testing/fixtures/identity.ini") + ALines);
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
