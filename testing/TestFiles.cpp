#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace quilltest {

QByteArray ReadFileBytes(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFileBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << AFileName.toStdString();
    file.write(ABytes);
}

} // namespace quilltest
