#include "spOnlyReadStream.h"

#include "Folders.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>

#include <cerrno>
#include <cstring>

TspOnlyReadStream::TspOnlyReadStream(const QString &AFileName)
    : FFileName(AFileName), FFile(std::make_unique<QFile>())
{
    const QString fileName = plat::ToFilePath(AFileName);
    const int handle = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0 || !FFile->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(QFileInfo(fileName).absoluteFilePath(), reason));
    }
}

TspOnlyReadStream::~TspOnlyReadStream() = default;

qint64 TspOnlyReadStream::Read(void *ABuffer, qint64 ACount)
{
    return std::max<qint64>(FFile->read(static_cast<char *>(ABuffer), ACount), 0);
}

qint64 TspOnlyReadStream::Seek(qint64 AOffset, TSeekOrigin AOrigin)
{
    const qint64 base = AOrigin == soBeginning ? 0 : AOrigin == soCurrent ? FFile->pos() : FFile->size();
    FFile->seek(std::max<qint64>(base + AOffset, 0));
    return FFile->pos();
}

qint64 TspOnlyReadStream::Position() const
{
    return FFile->pos();
}

qint64 TspOnlyReadStream::Size() const
{
    return FFile->size();
}
