#include "WholeFile.h"

#include <QtCore/QSaveFile>

#include <cerrno>
#include <cstring>

namespace plat {

bool WriteWholeFile(const QString &AFileName, const QByteArray &ABytes, QString &AError)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        AError = file.errorString();
        return false;
    }
    errno = 0;
    if (file.write(ABytes) != ABytes.size()) {
        // A short write leaves the device without an error of its own.
        AError = errno ? QString::fromLocal8Bit(std::strerror(errno)) : file.errorString();
        return false;
    }
    if (!file.commit()) {
        AError = file.errorString();
        return false;
    }
    return true;
}

} // namespace plat
