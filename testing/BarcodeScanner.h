#pragma once
// Reads the codes in a picture as a scanner would, with zbarimg of
// zbar-tools: a reader that shares no code with our encoders. One
// "TYPE:text" line per code found (Codabar included); empty when nothing
// was found or zbarimg is missing.

#include "QuillTest.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace quilltest {

inline QStringList ScanCodes(const QImage &AImage)
{
    const QString file = MakeTempDir(QStringLiteral("scan")) + QStringLiteral("codes.png");
    if (!AImage.save(file))
        return {};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--quiet"), QStringLiteral("--nodbus"), QStringLiteral("-Scodabar.enable"), file});
    if (!zbar.waitForFinished(60000))
        return {};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace quilltest
