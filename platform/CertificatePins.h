#pragma once
// Server certificates a deployment accepts although their chain does not
// verify to a trusted root (CertificatePins of the all-users Service.ini).
// One rule for every TLS connection that honours them: when the check of the
// server's own certificate fails and that certificate is pinned, it passes;
// a host name that does not match, a fault further up the chain and every
// other failure still fail. Without pins nothing changes.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

#include <openssl/types.h>

namespace plat {

// A server certificate accepted although its chain does not verify: its
// digest under Algorithm ("sha256", "sha384" or "sha512") is Fingerprint
// (hexadecimal byte pairs with ":", any case) and its common name is Domain.
struct TCertificatePin
{
    QString Domain;
    QByteArray Algorithm;
    QByteArray Fingerprint;
};

using TCertificatePins = QList<TCertificatePin>;

// Makes AContext verify the server, accepting a pinned certificate as above;
// the context keeps its own copy of APins. Nothing changes for no pins.
void VerifyWithPins(SSL_CTX *AContext, const TCertificatePins &APins);

// The pins of the connections that carry no settings of their own (the base
// library's HTTP requests and TLS links): what the source a program installs
// at start answers, asked afresh for each connection; none without a source.
// Any thread may call both.
void SetCertificatePinSource(std::function<TCertificatePins()> ASource);
TCertificatePins ProcessCertificatePins();

} // namespace plat
