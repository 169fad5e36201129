#pragma once
// The process's file log at ALevel (a mask, FileLog.h) for the object's
// lifetime, as Dev.ini sets it at start-up; the processes a test starts with
// the same data folders log at that level too.

#include "FileLog.h"
#include "OrviDevHabit.h"
#include "OrviPath.h"
#include "TestFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace quilltest {

class TProcessLog
{
public:
    explicit TProcessLog(std::int32_t ALevel)
    {
        // A log another test left open may write to another data folder.
        DoneFileLog();
        TOrviDevHabit::SetLogLevel(ALevel);
        InitFileLog();
    }
    ~TProcessLog()
    {
        DoneFileLog();
        TOrviDevHabit::SetLogLevel(0);
        InitFileLog();
    }
    TProcessLog(const TProcessLog &) = delete;
    TProcessLog &operator=(const TProcessLog &) = delete;

    // Every log file of the data folders, one after another.
    static QString Text()
    {
        QString text;
        const QDir folder(QFileInfo(TOrviPath::GetLog()).path());
        for (const QString &name : folder.entryList({QStringLiteral("*.log")}, QDir::Files))
            text += QString::fromUtf8(ReadFileBytes(folder.filePath(name)));
        return text;
    }
};

} // namespace quilltest
