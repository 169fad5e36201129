#pragma once
// The process log read back by tests: every log file of the log folder, in
// name order, as one text.

#include "OrviPath.h"
#include "TestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

namespace foundationtest {

inline QString ProcessLogText()
{
    const QString folder = QFileInfo(TOrviPath::GetLog()).path() + "/";
    QString text;
    for (const QString &name : QDir(folder).entryList({"*.log"}, QDir::Files))
        text += QString::fromUtf8(quilltest::ReadFileBytes(folder + name));
    return text;
}

} // namespace foundationtest
