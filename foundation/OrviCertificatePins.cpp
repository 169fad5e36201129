#include "OrviCertificatePins.h"

#include "FileLog.h"

#include <QtCore/QStringList>

std::vector<TOrviCertificatePin> ParseOrviCertificatePins(const QString &AText)
{
    std::vector<TOrviCertificatePin> pins;
    for (const QString &record : AText.split(u';', Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(u',');
        if (fields.size() >= 3)
            pins.push_back({fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed()});
    }
    return pins;
}

plat::TCertificatePins TrustedCertificatePins(const std::vector<TOrviCertificatePin> &APins)
{
    plat::TCertificatePins pins;
    for (const TOrviCertificatePin &pin : APins) {
        QByteArray algorithm = pin.Hash.toLower().toLatin1();
        if (algorithm.startsWith("ssl"))
            algorithm.remove(0, 3);
        if (algorithm == "sha256" || algorithm == "sha384" || algorithm == "sha512")
            pins.append({pin.Domain, algorithm, pin.Fingerprint.toLatin1()});
        else
            WriteLog(QStringLiteral("CertificatePins: %1 of %2 is no SHA-2 digest, ignored").arg(pin.Hash, pin.Domain),
                     TLogLevel::Warn);
    }
    return pins;
}
