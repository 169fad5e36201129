#include "LogFileWriter.h"

#include "CodePage.h"
#include "OrviException.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

[[noreturn]] void RaiseLastOSError(const QString &AFileName)
{
    const int code = errno;
    RaiseOrviErrorFmt(QStringLiteral("System Error.  Code: %1.\r\n%2 [%3]"), QString::number(code),
                      QString::fromLocal8Bit(std::strerror(code)), AFileName);
}

bool WriteAll(int AHandle, const QByteArray &ABytes)
{
    return ::write(AHandle, ABytes.constData(), static_cast<size_t>(ABytes.size())) == ABytes.size();
}

QString ThreadIdText()
{
    return QStringLiteral("0x") + QString::number(::gettid(), 16).toUpper().rightJustified(8, u'0');
}

QString IndentContinuationLines(const QString &AText)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString text = AText;
    return text.replace(lineBreak, QStringLiteral("\r\n      "));
}

} // namespace

TLogFileWriter::TLogFileWriter(const QString &AFileName, TLogSync AUseSync) : FFileName(AFileName)
{
    if (AUseSync == TLogSync::Sync)
        FSyncObj = std::make_unique<std::mutex>();
    Open();
}

TLogFileWriter::~TLogFileWriter()
{
    Close();
}

std::unique_lock<std::mutex> TLogFileWriter::Lock()
{
    return FSyncObj ? std::unique_lock<std::mutex>(*FSyncObj) : std::unique_lock<std::mutex>();
}

void TLogFileWriter::Open()
{
    const auto lock = Lock();
    FUtf8 = false;
    FFileHandle = ::open(QFile::encodeName(FFileName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (FFileHandle < 0)
        RaiseLastOSError(FFileName);
    struct stat info {};
    if (::fstat(FFileHandle, &info) == 0 && info.st_size > 0) {
        char head[3] = {};
        FUtf8 = ::read(FFileHandle, head, 3) == 3 && std::memcmp(head, ByteOrderMark, 3) == 0;
        if (::lseek(FFileHandle, 0, SEEK_END) < 0 || !WriteAll(FFileHandle, "\r\n\r\n"))
            RaiseLastOSError(FFileName);
        return;
    }
    if (!WriteAll(FFileHandle, ByteOrderMark))
        RaiseLastOSError(FFileName);
    FUtf8 = true;
}

void TLogFileWriter::Close()
{
    const auto lock = Lock();
    if (FFileHandle < 0)
        return;
    struct stat info {};
    const bool empty = ::fstat(FFileHandle, &info) == 0 && info.st_size == 0;
    ::close(FFileHandle);
    FFileHandle = -1;
    if (empty)
        QFile::remove(FFileName);
}

std::int32_t TLogFileWriter::WriteLogLine(const QString &AText, const QString &ALevelName, const QDateTime *ATime)
{
    QString line = QStringLiteral("\r\n");
    if (!AText.isEmpty()) {
        const QDateTime time = ATime ? *ATime : QDateTime::currentDateTime();
        line = QStringLiteral("[%1]:%2:%3 -> %4")
                   .arg(time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")), ThreadIdText(), ALevelName,
                        IndentContinuationLines(AText) + line);
    }
    const QByteArray bytes = FUtf8 ? line.toUtf8() : plat::ToAnsi(line);
    const auto lock = Lock();
    const ssize_t written = ::write(FFileHandle, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (written < 0)
        return errno;
    return written == bytes.size() ? 0 : -1;
}
