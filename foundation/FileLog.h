#pragma once
// The process's text log. Off unless the developer switch LogLevel is not
// zero; it is a bit mask of the levels to write (1 DEBUG, 2 INFO, 4 WARN,
// 8 ERROR, 16 FATAL). InitFileLog runs once at start-up, after the data
// folders are known, and DoneFileLog at shutdown. Any thread may write, and
// nothing that goes wrong inside the log ever reaches the caller.
//
// Session tokens, passwords, cookies and signing headers never reach the
// file: WriteLog passes every line through RedactSecrets() (LogSecrets.h),
// which callers also use wherever they show request or cookie texts.

#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

class QDateTime;
class ILogFileWriter;

enum class TLogLevel : std::int32_t { Debug, Info, Warn, Error, Fatal };

// "DEBUG", "INFO", "WARN", "ERROR", "FATAL".
QString LogLevelName(TLogLevel ALevel);

// A sink in a chain; each line goes to every sink of the chain in order.
class TCustomLog
{
public:
    virtual ~TCustomLog();

    void Log(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime);
    // Appends ALogContext after the last sink; the chain owns it.
    void SetNextLogContext(std::unique_ptr<TCustomLog> ALogContext);

    virtual std::int32_t WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime) = 0;

private:
    std::unique_ptr<TCustomLog> FNextLogContext;
};

// Writes to "<program> yyyy-mm-dd hhnnss[0x<process id>].log" in its
// folder, a file made at the first line. When the folder or the file cannot
// be made, the line is lost and the next line tries again.
class TFileLog : public TCustomLog
{
public:
    explicit TFileLog(const QString &ARootPath);
    ~TFileLog() override;

    // 0 when written; -200 without a file, -100 when writing raised, else
    // the writer's result.
    std::int32_t WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime) override;
    TspRef<ILogFileWriter> GetWriter();

private:
    TspRef<ILogFileWriter> CreateWriter() const;

    TspRef<ILogFileWriter> FWriter;
    QString FBaseRoot;
    std::mutex FPathCS;
};

void InitFileLog();
void DoneFileLog();

void WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime = nullptr);
// Fills Qt-style placeholders (%1, %2...) with AArgs. A format that does not
// match its arguments writes, at DEBUG, "WriteLog 中发生异常: " with the
// reason, the level and the format on their own lines.
void WriteLogFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime, TLogLevel ALevel);
void LogInfoFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime = nullptr);
void LogErrorFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime = nullptr);
