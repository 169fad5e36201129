#pragma once
// The CertificatePins setting of a deployment ([Platform] of the all-users
// Service.ini): "domain,hash,fingerprint" records separated by ";", read by
// both programs.

#include <CertificatePins.h>

#include <QtCore/QString>

#include <vector>

struct TOrviCertificatePin
{
    QString Domain;
    QString Hash;
    QString Fingerprint;
};

// The records as written; records with fewer than three fields are skipped.
std::vector<TOrviCertificatePin> ParseOrviCertificatePins(const QString &AText);
// The records TLS connections check: SHA-2 digests only ("sha256", "sha384",
// "sha512", also with the prefix "ssl"); the others are logged and ignored.
plat::TCertificatePins TrustedCertificatePins(const std::vector<TOrviCertificatePin> &APins);
