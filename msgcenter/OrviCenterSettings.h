#pragma once
// The message centre's settings: section [OrviCenter] of the all-users
// Service.ini (PushHost, VendorSite, AppName, AppKey, StorePassword), and
// the deployment's pinned server certificates of its [Platform] section. No
// host is compiled in.

#include <CertificatePins.h>

#include <QtCore/QString>

class TOrviCenterSettings
{
public:
    TOrviCenterSettings() = delete;

    // ADefault when the setting or the file is missing.
    static QString Value(const QString &AName, const QString &ADefault = {});
    // [Platform] CertificatePins, read afresh: the push link's TLS and the
    // HTTP requests accept these servers (installed at start as the
    // process's pin source).
    static plat::TCertificatePins CertificatePins();
};
