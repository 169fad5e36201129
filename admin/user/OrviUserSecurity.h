#pragma once
// The login restrictions of a user, kept as keys of the user object itself.
// Address and machine-code lists are "|"-separated texts stored as typed.

#include "JsonNode.h"
#include "OrviEnumNames.h"

#include <QtCore/QString>

#include <cstdint>

enum TOrvi2ndVerification : std::uint8_t { svNone, svDynPwyKey };
inline constexpr TOrviEnumName<TOrvi2ndVerification> Orvi2ndVerificationNames[] = {
    {svNone, u"svNone"}, {svDynPwyKey, u"svDynPwyKey"}};

enum TOrviAccessRestriction : std::uint8_t { atrNone, atrOpenAPI, atrAPIGateway };
inline constexpr TOrviEnumName<TOrviAccessRestriction> OrviAccessRestrictionNames[] = {
    {atrNone, u"atrNone"}, {atrOpenAPI, u"atrOpenAPI"}, {atrAPIGateway, u"atrAPIGateway"}};

class TOrvi2ndVerificationHelper
{
public:
    TOrvi2ndVerificationHelper() = delete;
    // Exactly "dynPasswordKey" (case counts) gives svDynPwyKey.
    static TOrvi2ndVerification TextToValue(const QString &AText, TOrvi2ndVerification ADefault = svNone);
    // Raises for a value outside the enumeration.
    static QString ValueToText(TOrvi2ndVerification AValue);
};

class TOrviAccessRestrictionHelper
{
public:
    TOrviAccessRestrictionHelper() = delete;
    // Compared ignoring case; an unknown text gives ADefault.
    static TOrviAccessRestriction TextToValue(const QString &AText, TOrviAccessRestriction ADefault = atrNone);
    // Raises for a value outside the enumeration.
    static QString ValueToText(TOrviAccessRestriction AValue);
};

class TOrviUserSecurity
{
public:
    // No object clears every setting.
    void ReadJosn(const plat::JsonPtr &ASecurityJson);
    void SaveJosn(const plat::JsonPtr &ASecurityJson) const;

    QString FAllowIP;
    QString FDenyIP;
    QString FAllowDevice;
    bool FDenyUserModifyPassword = false;
    QString FTimePwdKey;
    TOrvi2ndVerification FSecondaryVerification = svNone;
    TOrviAccessRestriction FAccessRestriction = atrNone;
};
