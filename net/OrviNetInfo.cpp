#include "OrviNetInfo.h"

#include "OrviDevHabit.h"
#include "spFiles.h"

#include <Folders.h>
#include <Registry.h>

#include <openssl/crypto.h>
#include <openssl/ssl.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

const QString kIEKey = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer");
const QString kEmulationKey =
    QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\MAIN\\FeatureControl\\FEATURE_BROWSER_EMULATION");

QString InternetExplorerAgent(std::int32_t AVersion)
{
    switch (AVersion) {
    case 7000:
        return QStringLiteral("Mozilla/4.0 (Windows NT 6.1; MSIE 7.0; WOW64; rv:23.0)");
    case 8000:
        return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; MSIE 8.0; WOW64; rv:23.0)");
    case 9000:
        return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; MSIE 9.0; WOW64; rv:23.0)");
    case 10000:
    case 11000:
        return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; MSIE 10.0; WOW64; rv:23.0)");
    default:
        return QStringLiteral("Mozilla/4.0 (Windows NT 6.1; MSIE 6.0; WOW64; rv:23.0)");
    }
}

QString AgentBase(std::int32_t AKind)
{
    switch (AKind) {
    case 0:
        return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101");
    case 2:
        return QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64) WebKit/537.36 (KHTML, like Gecko) "
                              "Chrome/43.0.2357.130");
    default:
        return InternetExplorerAgent(GetIEVersion());
    }
}

QString ProgramVersion()
{
    return TspFiles::VersionToStr(TspFiles::GetFileVersion(plat::ProgramFileName()));
}

std::int32_t VersionFromMajor(const QString &AVersionText)
{
    bool ok = false;
    const int major = AVersionText.section(u'.', 0, 0).toInt(&ok);
    if (!ok)
        return -1;
    if (major < 7)
        return 0;
    return major >= 11 ? 11000 : major * 1000;
}

std::atomic<std::int32_t> GSSLLoadState{slsLoading};

void LoadSSLLibrary()
{
    GSSLLoadState.exchange(slsLoading);
    const bool loaded = OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) == 1;
    GSSLLoadState.exchange(loaded ? slsLoaded : slsFailed);
}

} // namespace

QString BuildUserAgent(std::int32_t AKind, TOrviAgentVersion AVersion)
{
    QString agent = AgentBase(AKind) + QStringLiteral(" Quillgrid/");
    if (AVersion == TOrviAgentVersion::With && TOrviDevHabit::GetAllowUpdate())
        agent += ProgramVersion();
    return agent;
}

QString GetUserAgent(std::int32_t AKind, TOrviAgentVersion AVersion)
{
    return BuildUserAgent(AKind, AVersion);
}

std::int32_t GetIEVersion()
{
    plat::TRegistry registry(plat::KEY_READ | plat::KEY_WOW64_32KEY);
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    if (!registry.OpenKeyReadOnly(kIEKey))
        return 0;
    const auto text = [&registry](const char *AName) {
        const auto value = registry.ReadValue(QString::fromLatin1(AName));
        return value && (value->DataType() == plat::REG_SZ || value->DataType() == plat::REG_EXPAND_SZ) ? value->Text()
                                                                                                        : QString();
    };
    for (const char *name : {"Version", "svcUpdateVersion", "svcVersion", "W2kVersion"}) {
        if (const QString version = text(name); !version.isEmpty())
            return VersionFromMajor(version);
    }
    return VersionFromMajor(QStringLiteral("unknown"));
}

void SetBrowserEmulation(const QString &AProgramFileName, std::int32_t AMode)
{
    if (GetIEVersion() == 0)
        return;
    const QString name = AProgramFileName.section(u'/', -1);
    for (const plat::HKEY root : {plat::HKEY_CURRENT_USER, plat::HKEY_LOCAL_MACHINE}) {
        plat::TRegistry registry(plat::KEY_ALL_ACCESS | plat::KEY_WOW64_32KEY);
        registry.SetRootKey(root);
        if (!registry.OpenKey(kEmulationKey, plat::TRegOpen::CanCreate))
            continue;
        if (AMode == -1)
            registry.DeleteValue(name);
        else
            registry.WriteValue(name, plat::TRegValue::DWord(std::uint32_t(AMode)));
    }
}

// An update process loads nothing; any other starts the loader once, also
// when an earlier call came while the process was updating.
void StartSSLLibraryLoad()
{
    if (qEnvironmentVariableIsSet("C5A44E2924414CFB96EAB7D61506E7F5Update"))
        return;
    static std::once_flag started;
    std::call_once(started, [] { std::thread(LoadSSLLibrary).detach(); });
}

std::int32_t SSL_LibraryLoadState()
{
    return GSSLLoadState.load();
}
