#pragma once
// The message centre's settings: section [OrviCenter] of the all-users
// Service.ini (PushHost, VendorSite, AppName, AppKey, StorePassword). No host
// is compiled in.

#include <QtCore/QString>

class TOrviCenterSettings
{
public:
    TOrviCenterSettings() = delete;

    // ADefault when the setting or the file is missing.
    static QString Value(const QString &AName, const QString &ADefault = {});
};
