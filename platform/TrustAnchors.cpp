#include "TrustAnchors.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

namespace plat {

namespace {

struct TStoreFree
{
    void operator()(X509_STORE *AStore) const { X509_STORE_free(AStore); }
};
using TStorePtr = std::unique_ptr<X509_STORE, TStoreFree>;

std::mutex AnchorLock;
QByteArray AnchorFile;
// The system's roots with the extra anchors; made by the first connection
// after a change of the file, kept only when the file loaded.
TStorePtr SharedStore;

// The system's roots, then the file's anchors; AExtraLoaded tells whether
// there was no file or it loaded.
TStorePtr MakeStore(const QByteArray &AExtraFile, bool &AExtraLoaded)
{
    TStorePtr store(X509_STORE_new());
    if (!store)
        return nullptr;
    X509_STORE_set_default_paths(store.get());
    AExtraLoaded = AExtraFile.isEmpty() || X509_STORE_load_file(store.get(), AExtraFile.constData()) == 1;
    return store;
}

} // namespace

void SetExtraTrustAnchorFile(const QString &AFile)
{
    const std::lock_guard locked(AnchorLock);
    AnchorFile = QFile::encodeName(AFile);
    SharedStore.reset();
}

bool UseTrustAnchors(SSL_CTX *AContext)
{
    // Held while the first connection parses, so that the bundle is parsed once.
    const std::lock_guard locked(AnchorLock);
    if (SharedStore) {
        SSL_CTX_set1_cert_store(AContext, SharedStore.get());
        return true;
    }
    bool extraLoaded = false;
    TStorePtr store = MakeStore(AnchorFile, extraLoaded);
    if (!store)
        return false;
    SSL_CTX_set1_cert_store(AContext, store.get());
    if (extraLoaded)
        SharedStore = std::move(store);
    return extraLoaded;
}

} // namespace plat
