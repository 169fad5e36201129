#pragma once
// Trust anchors beyond the system's roots, for the tests' own CA only.

#include <openssl/types.h>

namespace plat {

// In builds made for tests (the QUILL_TEST_TRUST option) adds the CA file
// named by QUILL_EXTRA_CA_FILE to AStore; elsewhere does nothing, so that
// whoever sets a launch's environment cannot add a trust anchor. False when
// the named file cannot be loaded.
bool AddTestTrustAnchors(X509_STORE *AStore);

} // namespace plat
