#pragma once
// Class-level registry helpers of the client: values and keys, URL-scheme
// and file-type registration, the administrator test and the system
// version. Failures come back as false, an empty text or 0; nothing raises.
// An empty value name means the key's default value.

#include "spFiles.h"

#include <cstdint>

namespace plat {
class TRegistry;
enum HKEY : std::uint32_t;
} // namespace plat

enum TOSVersion {
    osvUnknown, osvWin3_1, osvWinNT3_51, osvWinNT4, osvWin95, osvWin95_R2, osvWin98, osvWin98SE, osvWinMe,
    osvWin2000, osvWinServer2000, osvWinXP, osvWinXP_SP2, osvWinXP64, osvWinServer2003, osvWinServer2003_R2,
    osvVista, osvWinServer2008, osvWin7, osvWinServer2008_R2, osvWin8, osvWinServer2012, osvWin8_1,
    osvWin10_Preview, osvWinServer2012_R2, osvWin10, osvWinServer2016, osvHigher,
};

enum TOSType { ostUnknown, ostServer, ostWorkStation, ostDomainController };

class TspRegistry : public TspFiles
{
public:
    TspRegistry() = delete;

    // Creates the key.
    static void RegValue(plat::HKEY ARoot, const QString &ASubKey);
    // Writes AValue as RegSetValue does; an empty AValue deletes the value.
    static void RegValue(plat::HKEY ARoot, const QString &ASubKey, const QString &AName, const QString &AValue);
    // Opens the key in AReg with all access, creating it when missing.
    static bool RegGetKey(plat::HKEY ARoot, const QString &ASubKey, plat::TRegistry &AReg);
    // The same with read access; the key is still created when missing.
    static bool RegGetKeyReadOnly(plat::HKEY ARoot, const QString &ASubKey, plat::TRegistry &AReg);

    // An empty text deletes the value; a text holding null characters is a
    // multi-string (items separated, and ended, by null characters).
    static bool RegSetValue(plat::TRegistry &AReg, const QString &AName, const QString &AValue);
    static bool RegSetValue(plat::TRegistry &AReg, const QString &AName, bool AValue);
    static bool RegSetValue(plat::TRegistry &AReg, const QString &AName, std::uint32_t AValue);
    // A text literal would otherwise be taken for a Boolean.
    static bool RegSetValue(plat::TRegistry &AReg, const QString &AName, const char *AValue) = delete;

    // Texts up to their first null character (a multi-string's first item);
    // empty for a missing key or value or another type. Never creates keys.
    static QString RegGetValueAsStr(plat::HKEY ARoot, const QString &ASubKey, const QString &AName);
    static QString RegGetValueAsStr(const plat::TRegistry &AReg, const QString &AName);
    // True for a non-zero DWORD of either byte order.
    static bool RegGetValueAsBool(plat::HKEY ARoot, const QString &ASubKey, const QString &AName);
    static bool RegGetValueAsBool(const plat::TRegistry &AReg, const QString &AName);
    // A DWORD of either byte order as a number; 0 for anything else.
    static std::uint32_t RegGetValueAsDWord(plat::HKEY ARoot, const QString &ASubKey, const QString &AName);
    static std::uint32_t RegGetValueAsDWord(const plat::TRegistry &AReg, const QString &AName);
    // Deletes the key with all its sub-keys.
    static bool RegDelKey(plat::HKEY AReg, const QString &ASubKey);

    // Registers the URL scheme AProtocol for the program AFileName under
    // HKEY_CLASSES_ROOT; writes nothing when the scheme already runs it.
    static bool RegisterProtocol(const QString &AProtocol, const QString &AFileName, const QString &AIcon);
    static bool UnregisterProtocol(const QString &AProtocol);
    static bool RegisterMIMEType(const QString &AExt, const QString &AMIME, const QString &AFileName,
                                 const QString &ADescription, const QString &AIcon, const QString &AContentType);
    static bool UnregisterMIMEType(const QString &AExt, const QString &AMIME);
    static void ClearAppInfoCache(const QString &AFileName);

    // Effective user 0, or a member of the group "sudo" or "wheel".
    static bool IsAdministrators();
    // The newest system the client knows: a Windows 10 workstation.
    static TOSVersion SystemVersion();
    static TOSType SystemType();
};
