/*
 * Hangs a list of pins on an OpenSSL context and a callback that consults it during the handshake.
 * PinnedVerify gets from the store context to the connection, from there to its SSL_CTX, and so to
 * the list that VerifyWithPins stored. The process-wide source is separate state under its own
 * mutex; its pins reach a context only when a caller passes them to VerifyWithPins.
 */
#include "CertificatePins.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <mutex>

namespace plat {

namespace {

std::mutex PinSourceLock;
std::function<TCertificatePins()> PinSource;

void FreePins(void *, void *APins, CRYPTO_EX_DATA *, int, long, void *)
{
    delete static_cast<TCertificatePins *>(APins);
}

// The slot of a context's pins; the context frees them with itself.
int PinIndex()
{
    // Reserved once per process; storing and reading must use the same index, or the callback
    // would find no pins.
    static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, FreePins);
    return index;
}

QString CommonName(X509 *ACertificate)
{
    X509_NAME *subject = X509_get_subject_name(ACertificate);
    // Starting at -1 finds the first common name. A certificate without one gives an empty string.
    const int at = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    ASN1_STRING *text = at < 0 ? nullptr : X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, at));
    unsigned char *utf8 = nullptr;
    const int length = text ? ASN1_STRING_to_UTF8(&utf8, text) : -1;
    if (length < 0)
        return QString();
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(utf8), length);
    OPENSSL_free(utf8);
    return name;
}

bool MatchesPin(X509 *ACertificate, const TCertificatePin &APin)
{
    const QByteArray algorithm = APin.Algorithm.toLower();
    const EVP_MD *digest = EVP_get_digestbyname(algorithm.constData());
    // The explicit list also refuses digests that OpenSSL knows, such as "md5".
    if (!digest || (algorithm != "sha256" && algorithm != "sha384" && algorithm != "sha512"))
        return false;
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(ACertificate, digest, bytes, &length) != 1)
        return false;
    // The digest covers the whole certificate, so a renewed one needs a new pin even if its key is
    // unchanged.
    const QByteArray fingerprint = QByteArray(reinterpret_cast<const char *>(bytes), int(length)).toHex(':');
    return fingerprint.compare(APin.Fingerprint.trimmed(), Qt::CaseInsensitive) == 0
           && CommonName(ACertificate).compare(APin.Domain, Qt::CaseInsensitive) == 0;
}

// OpenSSL reports these at depth 0 too, so the depth test in PinnedVerify would not keep them out.
bool IsNameMismatch(int AError)
{
    return AError == X509_V_ERR_HOSTNAME_MISMATCH || AError == X509_V_ERR_IP_ADDRESS_MISMATCH
           || AError == X509_V_ERR_EMAIL_MISMATCH;
}

// A failed check of the server's own certificate turns into success when the
// certificate is pinned; every other result stands.
int PinnedVerify(int APreverified, X509_STORE_CTX *AStore)
{
    // Depth 0 is the server's own certificate; its issuers have depth 1 and up.
    if (APreverified == 1 || X509_STORE_CTX_get_error_depth(AStore) != 0
        || IsNameMismatch(X509_STORE_CTX_get_error(AStore)))
        return APreverified;
    auto *ssl = static_cast<SSL *>(X509_STORE_CTX_get_ex_data(AStore, SSL_get_ex_data_X509_STORE_CTX_idx()));
    const auto *pins =
        ssl ? static_cast<const TCertificatePins *>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), PinIndex())) : nullptr;
    X509 *certificate = X509_STORE_CTX_get_current_cert(AStore);
    if (!pins || !certificate)
        return 0;
    for (const TCertificatePin &pin : *pins) {
        if (MatchesPin(certificate, pin)) {
            // Returning 1 only lets the handshake go on; clearing the error also makes the
            // connection's final verify result a success.
            X509_STORE_CTX_set_error(AStore, X509_V_OK);
            return 1;
        }
    }
    return 0;
}

} // namespace

void VerifyWithPins(SSL_CTX *AContext, const TCertificatePins &APins)
{
    if (APins.isEmpty())
        return;
    // Setting the slot does not free its old value, so a repeated call must. Call this before
    // connections use the context: PinnedVerify reads the list without a lock.
    delete static_cast<TCertificatePins *>(SSL_CTX_get_ex_data(AContext, PinIndex()));
    SSL_CTX_set_ex_data(AContext, PinIndex(), new TCertificatePins(APins));
    SSL_CTX_set_verify(AContext, SSL_VERIFY_PEER, PinnedVerify);
}

void SetCertificatePinSource(std::function<TCertificatePins()> ASource)
{
    const std::lock_guard locked(PinSourceLock);
    PinSource = std::move(ASource);
}

TCertificatePins ProcessCertificatePins()
{
    // Copied under the lock but called outside it, so a slow source blocks nobody and a source may
    // itself install another without deadlock.
    const std::function<TCertificatePins()> source = [] {
        const std::lock_guard locked(PinSourceLock);
        return PinSource;
    }();
    return source ? source() : TCertificatePins();
}

} // namespace plat
