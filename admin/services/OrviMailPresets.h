#pragma once
// The entries of the mail server drop-downs: four public mail services with
// their published hosts, then "自定义" (a server of the user's own, its host
// left to type), and the words of the mail accounts' authentication kinds.

#include <QtCore/QString>

#include <array>
#include <cstdint>

enum class TOrviMailProtocol : std::uint8_t { Smtp, Pop3, Imap };

// The stored credential types; "Anoymous" is spelt as the server stores it.
inline constexpr const char16_t *OrviCredentialTypes[] = {u"Anoymous", u"BaseIdentity", u"Windows"};
enum TOrviCredentialKind : std::uint8_t { lckAnoymous, lckBaseIdentity, lckWindows };

struct TOrviMailPreset
{
    const char16_t *Caption;
    // By TOrviMailProtocol.
    std::array<const char16_t *, 3> Hosts;
    std::array<const char16_t *, 3> Ports;
    bool IsEncryption;
    TOrviCredentialKind Credential;
};

inline constexpr TOrviMailPreset OrviMailPresets[] = {
    {u"QQ邮箱", {u"smtp.qq.com", u"pop.qq.com", u"imap.qq.com"}, {u"25", u"110", u"143"}, false, lckBaseIdentity},
    {u"网易163邮箱", {u"smtp.163.com", u"pop.163.com", u"imap.163.com"}, {u"25", u"110", u"143"}, false,
     lckBaseIdentity},
    {u"网易126邮箱", {u"smtp.126.com", u"pop.126.com", u"imap.126.com"}, {u"25", u"110", u"143"}, false,
     lckBaseIdentity},
    {u"Gmail", {u"smtp.gmail.com", u"pop.gmail.com", u"imap.gmail.com"}, {u"465", u"995", u"993"}, true,
     lckBaseIdentity},
    {u"自定义", {u"", u"", u""}, {u"25", u"110", u"143"}, false, lckAnoymous},
};
inline constexpr int OrviCustomMailPreset = 4;

inline QString OrviMailPresetHost(int APreset, TOrviMailProtocol AProtocol)
{
    return QString::fromUtf16(OrviMailPresets[APreset].Hosts[std::size_t(AProtocol)]);
}

// The public service whose host of that protocol equals AHost exactly; -1
// for any other host ("自定义" has none).
inline int OrviFindMailPreset(const QString &AHost, TOrviMailProtocol AProtocol)
{
    for (int preset = 0; preset < OrviCustomMailPreset; ++preset)
        if (OrviMailPresetHost(preset, AProtocol) == AHost)
            return preset;
    return -1;
}
