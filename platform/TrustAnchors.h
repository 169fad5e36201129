#pragma once
// Trust anchors beyond the system's roots. The programs never set any: only a
// test hands in the CA it generated, through SetExtraTrustAnchorFile, so that
// nothing outside the process (an environment variable, a file) can make a
// program trust another certificate authority. Every TLS connection of the
// process adds them when it starts; any thread may call both operations.

#include <openssl/types.h>

class QString;

namespace plat {

// The PEM file whose certificates TLS connections also trust; empty for none.
void SetExtraTrustAnchorFile(const QString &AFile);
// Adds the extra anchors to AStore. False when a file was set but cannot be loaded.
bool AddExtraTrustAnchors(X509_STORE *AStore);

} // namespace plat
