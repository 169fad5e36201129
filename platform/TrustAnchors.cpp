#include "TrustAnchors.h"

#include <QtCore/QByteArray>

#include <openssl/x509.h>

namespace plat {

bool AddTestTrustAnchors([[maybe_unused]] X509_STORE *AStore)
{
#ifdef QUILL_TEST_TRUST
    const QByteArray file = qgetenv("QUILL_EXTRA_CA_FILE");
    return file.isEmpty() || X509_STORE_load_file(AStore, file.constData()) == 1;
#else
    return true;
#endif
}

} // namespace plat
