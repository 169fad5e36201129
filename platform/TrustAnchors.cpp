#include "TrustAnchors.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <openssl/x509.h>

#include <mutex>

namespace plat {

namespace {

std::mutex AnchorLock;
QByteArray AnchorFile;

} // namespace

void SetExtraTrustAnchorFile(const QString &AFile)
{
    const std::lock_guard locked(AnchorLock);
    AnchorFile = QFile::encodeName(AFile);
}

bool AddExtraTrustAnchors(X509_STORE *AStore)
{
    const QByteArray file = [] {
        const std::lock_guard locked(AnchorLock);
        return AnchorFile;
    }();
    return file.isEmpty() || X509_STORE_load_file(AStore, file.constData()) == 1;
}

} // namespace plat
