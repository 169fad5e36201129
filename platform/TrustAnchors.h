#pragma once
// The trust anchors of the process's TLS connections: the system's roots
// (OpenSSL's default file and folder) and, beyond them, the anchors of a file
// that only a test hands in through SetExtraTrustAnchorFile, so that nothing
// outside the process (an environment variable, a file) can make a program
// trust another certificate authority. The system's bundle is parsed once per
// process, by its first TLS connection, into one store that every later
// connection shares (OpenSSL's stores are safe to share between threads);
// a program that never speaks TLS never parses it. Any thread may call both
// operations.

#include <openssl/types.h>

class QString;

namespace plat {

// The PEM file whose certificates TLS connections also trust; empty for none.
// The next connection makes the store anew.
void SetExtraTrustAnchorFile(const QString &AFile);
// Makes AContext verify against the shared store. False when an extra file
// was set but cannot be loaded: AContext then trusts the system's roots
// alone, and the next connection tries the file again.
bool UseTrustAnchors(SSL_CTX *AContext);

} // namespace plat
