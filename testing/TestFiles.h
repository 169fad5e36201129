#pragma once
// Whole files in tests: what a test gives a reader, and what a writer left.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace quilltest {

// The bytes of the file; empty when it cannot be read.
QByteArray ReadFileBytes(const QString &AFileName);
// Replaces the file's bytes, making its folder when missing; a file that
// cannot be written fails the test.
void WriteFileBytes(const QString &AFileName, const QByteArray &ABytes);

} // namespace quilltest
