#include "FileLog.h"

#include "Folders.h"
#include "LogFileWriter.h"
#include "LogSecrets.h"
#include "OrviDevHabit.h"
#include "OrviException.h"
#include "OrviPath.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

#include <unistd.h>

namespace {

constexpr std::array<const char16_t *, 5> LevelNames = {u"DEBUG", u"INFO", u"WARN", u"ERROR", u"FATAL"};
constexpr int FolderAttempts = 4;

// Set at start-up before other threads run; read by every writer.
std::atomic<std::int32_t> gLogLevel{0};
std::mutex gLogLock;
std::shared_ptr<TCustomLog> gFileLog;

std::shared_ptr<TCustomLog> CurrentLog()
{
    const std::lock_guard lock(gLogLock);
    return gFileLog;
}

QString ProgramBaseName()
{
    const QString name = QFileInfo(plat::ProgramFileName()).fileName();
    return name.left(name.indexOf(u'.'));
}

QString LogFileName()
{
    const QString program = ProgramBaseName();
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"));
    const QString pid = QString::number(::getpid(), 16).toUpper().rightJustified(8, u'0');
    return (program.isEmpty() ? QString() : program + u' ') + time + QStringLiteral("[0x") + pid
           + QStringLiteral("].log");
}

// The placeholder number at APos ("%" already read): two digits when both
// name an argument, else one.
int PlaceholderAt(const QString &AFormat, qsizetype APos, qsizetype ACount, qsizetype &ALength)
{
    const int first = AFormat[APos].digitValue();
    const int second = APos + 1 < AFormat.size() ? AFormat[APos + 1].digitValue() : -1;
    if (second >= 0 && first * 10 + second <= ACount) {
        ALength = 2;
        return first * 10 + second;
    }
    ALength = 1;
    return first;
}

// Raises when a placeholder names no argument or an argument is left over.
QString FormatLogText(const QString &AFormat, const QStringList &AArgs)
{
    QString result;
    std::vector<bool> used(static_cast<std::size_t>(AArgs.size()));
    for (qsizetype i = 0; i < AFormat.size(); ++i) {
        if (AFormat[i] != u'%' || i + 1 == AFormat.size() || !AFormat[i + 1].isDigit()) {
            result += AFormat[i];
            continue;
        }
        qsizetype length = 0;
        const int number = PlaceholderAt(AFormat, i + 1, AArgs.size(), length);
        if (number < 1 || number > AArgs.size())
            RaiseOrviErrorFmt(QStringLiteral("Format '%1' invalid or incompatible with argument"), AFormat);
        result += AArgs[number - 1];
        used[static_cast<std::size_t>(number - 1)] = true;
        i += length;
    }
    if (std::find(used.begin(), used.end(), false) != used.end())
        RaiseOrviErrorFmt(QStringLiteral("Format '%1' invalid or incompatible with argument"), AFormat);
    return result;
}

} // namespace

QString LogLevelName(TLogLevel ALevel)
{
    return QString::fromUtf16(LevelNames.at(static_cast<std::size_t>(ALevel)));
}

TCustomLog::~TCustomLog() = default;

void TCustomLog::Log(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime)
{
    for (TCustomLog *sink = this; sink; sink = sink->FNextLogContext.get())
        sink->WriteLog(LogText, LogLevel, POccurTime);
}

void TCustomLog::SetNextLogContext(std::unique_ptr<TCustomLog> ALogContext)
{
    TCustomLog *last = this;
    while (last->FNextLogContext)
        last = last->FNextLogContext.get();
    last->FNextLogContext = std::move(ALogContext);
}

TFileLog::TFileLog(const QString &ARootPath) : FBaseRoot(plat::IncludeTrailingPathDelimiter(ARootPath)) {}

TFileLog::~TFileLog() = default;

std::int32_t TFileLog::WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime)
{
    try {
        const TspRef<ILogFileWriter> writer = GetWriter();
        if (!writer)
            return -200;
        return writer->WriteLogLine(LogText, LogLevelName(LogLevel), POccurTime);
    } catch (...) {
        return -100;
    }
}

TspRef<ILogFileWriter> TFileLog::GetWriter()
{
    const std::lock_guard lock(FPathCS);
    if (!FWriter)
        FWriter = CreateWriter();
    return FWriter;
}

TspRef<ILogFileWriter> TFileLog::CreateWriter() const
{
    const QString fileName = LogFileName();
    for (int attempt = 0; attempt < FolderAttempts; ++attempt) {
        if (QDir(FBaseRoot).exists() || QDir().mkpath(FBaseRoot))
            break;
    }
    try {
        return spNew<TLogFileWriter>(FBaseRoot + fileName, TLogSync::Sync);
    } catch (const std::exception &) {
        return nullptr;
    }
}

void InitFileLog()
{
    try {
        gLogLevel = TOrviDevHabit::GetLogLevel();
        const std::lock_guard lock(gLogLock);
        if (gLogLevel != 0 && !gFileLog)
            gFileLog = std::make_shared<TFileLog>(QFileInfo(TOrviPath::GetLog()).path());
    } catch (...) {
        // Without a log the program runs on unchanged.
    }
}

void DoneFileLog()
{
    std::shared_ptr<TCustomLog> log;
    const std::lock_guard lock(gLogLock);
    log.swap(gFileLog);
}

void WriteLog(const QString &LogText, TLogLevel LogLevel, const QDateTime *POccurTime)
{
    if ((gLogLevel & (1 << static_cast<int>(LogLevel))) == 0)
        return;
    try {
        if (const std::shared_ptr<TCustomLog> log = CurrentLog())
            log->Log(RedactSecrets(LogText), LogLevel, POccurTime);
    } catch (...) {
        // A failing log must not disturb its caller.
    }
}

void WriteLogFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime, TLogLevel ALevel)
{
    QString text;
    try {
        text = FormatLogText(AFormat, AArgs);
    } catch (const Exception &E) {
        WriteLog(QStringLiteral("WriteLog 中发生异常: ") + E.Message() + QStringLiteral("\r\n") + LogLevelName(ALevel)
                     + QStringLiteral("\r\n") + AFormat,
                 TLogLevel::Debug, POccurTime);
        return;
    }
    WriteLog(text, ALevel, POccurTime);
}

void LogInfoFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime)
{
    WriteLogFmt(AFormat, AArgs, POccurTime, TLogLevel::Info);
}

void LogErrorFmt(const QString &AFormat, const QStringList &AArgs, const QDateTime *POccurTime)
{
    WriteLogFmt(AFormat, AArgs, POccurTime, TLogLevel::Error);
}
