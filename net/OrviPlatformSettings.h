#pragma once
// The identity of this installation towards the platform: section "Platform"
// of the all-users Service.ini, which the installer writes and the client
// only reads (the per-user settings never hold it). The values are secrets
// or addresses that a deployment chooses; none of them is ever logged.
//
//   UserCipherKey      key of the user-password scrambling (default "7E1F4A39")
//   AppName, AppKey    the open-API application's name and key (no default)
//   ConsoleSite, MemberSite, StatisticsSite
//                      "scheme://host[:port]" of the member console, the
//                      member account pages and the statistics service
//   CertificatePins    "domain,hash,fingerprint" records separated by ";"
//   LegacyPasswordKey  DES key of saved logins written by older clients
//                      (default empty: such passwords read as empty)
//   SearchURL          endpoint of the web search of words typed in the
//                      address box (default empty: no search)
//   VipTokenKey        key (8 hexadecimal digits) of the fixed member token;
//                      drawn at random and stored by the first process that
//                      needs it, so that every process reads the same

#include "OrviCertificatePins.h"

#include <QtCore/QString>

#include <vector>

class TOrviPlatformSettings
{
public:
    // Reads the file now; a missing or unreadable file gives the defaults.
    explicit TOrviPlatformSettings(const QString &AFileName);
    // The settings of the all-users Service.ini, read afresh.
    static TOrviPlatformSettings Current();
    // VipTokenKey of the file (the all-users Service.ini when none is
    // given); a missing key is drawn and written under the file's lock.
    static QString VipTokenKey(const QString &AFileName = QString());

    const QString &UserCipherKey() const { return FUserCipherKey; }
    const QString &AppName() const { return FAppName; }
    const QString &AppKey() const { return FAppKey; }
    const QString &ConsoleSite() const { return FConsoleSite; }
    const QString &MemberSite() const { return FMemberSite; }
    const QString &StatisticsSite() const { return FStatisticsSite; }
    // Records with fewer than three fields are skipped.
    const std::vector<TOrviCertificatePin> &CertificatePins() const { return FCertificatePins; }
    // The records TLS connections check (TrustedCertificatePins).
    plat::TCertificatePins TlsPins() const { return TrustedCertificatePins(FCertificatePins); }
    const QString &LegacyPasswordKey() const { return FLegacyPasswordKey; }
    const QString &SearchURL() const { return FSearchURL; }

private:
    QString FUserCipherKey;
    QString FAppName;
    QString FAppKey;
    QString FConsoleSite;
    QString FMemberSite;
    QString FStatisticsSite;
    std::vector<TOrviCertificatePin> FCertificatePins;
    QString FLegacyPasswordKey;
    QString FSearchURL;
};
