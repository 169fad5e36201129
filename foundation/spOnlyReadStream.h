#pragma once
// A read-only stream over an existing file that others may go on reading
// and writing. It owns its file handle.

#include "Exception.h"

#include <QtCore/QString>

#include <memory>

class QFile;

// A file that could not be opened.
class EFOpenError : public Exception
{
public:
    using Exception::Exception;
};

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TspOnlyReadStream
{
public:
    // Raises EFOpenError "Cannot open file "<full name>". <system reason>".
    explicit TspOnlyReadStream(const QString &AFileName);
    ~TspOnlyReadStream();
    TspOnlyReadStream(const TspOnlyReadStream &) = delete;
    TspOnlyReadStream &operator=(const TspOnlyReadStream &) = delete;

    const QString &FileName() const { return FFileName; }
    // The bytes read, 0 at the end.
    qint64 Read(void *ABuffer, qint64 ACount);
    // The new position.
    qint64 Seek(qint64 AOffset, TSeekOrigin AOrigin);
    qint64 Position() const;
    qint64 Size() const;

private:
    QString FFileName;
    std::unique_ptr<QFile> FFile;
};
