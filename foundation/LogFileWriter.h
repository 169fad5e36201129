#pragma once
// One log file, opened at construction and kept open until the writer is
// released. A new file starts with the UTF-8 byte-order mark and is written
// in UTF-8; an existing file is appended to in the encoding its first bytes
// show (UTF-8 with the mark, else the ANSI code page), after two empty lines
// that separate this run from the previous one.

#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <mutex>

class QDateTime;

class ILogFileWriter : public virtual IInterface
{
public:
    // 0 when the whole line was written, -1 when only part of it was, the
    // system's error number when the write failed.
    virtual std::int32_t WriteLogLine(const QString &AText, const QString &ALevelName,
                                      const QDateTime *ATime) = 0;
    virtual QString GetFileName() const = 0;
};

enum class TLogSync { NoSync, Sync };

class TLogFileWriter : public TspInterfacedObject, public ILogFileWriter
{
public:
    // Raises EOrviException when the file cannot be opened or prepared.
    TLogFileWriter(const QString &AFileName, TLogSync AUseSync);
    ~TLogFileWriter() override;

    // "[yyyy-mm-dd hh:nn:ss.zzz]:0x<thread id>:LEVEL -> text" and a line
    // break; line breaks inside the text become continuation lines indented
    // by six blanks, so a message can never pass for a line of its own. An
    // empty text gives an empty line.
    std::int32_t WriteLogLine(const QString &AText, const QString &ALevelName, const QDateTime *ATime) override;
    QString GetFileName() const override { return FFileName; }
    const QString &FileName() const { return FFileName; }
    bool IsUtf8() const { return FUtf8; }

private:
    std::unique_lock<std::mutex> Lock();
    void Open();
    void Close();

    QString FFileName;
    int FFileHandle = -1;
    std::unique_ptr<std::mutex> FSyncObj;
    bool FUtf8 = false;
};
