/*
 * Loads plug-in libraries on demand, asks their exports for windows and tracks those windows until
 * they are released. CreatePlugin goes through LoadLib, which checks and opens the file and calls
 * the overridden BindEntries; the new window then goes to TakePlugin. FPlugins rules the module's
 * life, since FreePlugin unloads the library once that list is empty. Entry pointers may be called
 * only after LoadLib has succeeded, so creation has to begin there.
 */
#include "OrviHostClasses.h"

#include "OrviHostApi.h"
#include "OrviPluginFolder.h"
#include "OrviPluginSysUtils.h"

#include <FileLog.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <array>

using plat::HWND;
using plat::LPARAM;
using plat::UINT;
using plat::WM_USER;
using plat::WPARAM;

namespace OrviHostClassesImpl {

constexpr std::uint32_t kIdentityBufferUnits = 1024;
constexpr int kIdentityLength = 10;

// The stored form of an item list: framed by ";" at both ends.
QString FramedList(QString AValue)
{
    // "a;b" becomes ";a;b;". An empty value becomes a single ";", which then serves as both ends,
    // and UnframedList turns it back into an empty text.
    if (!AValue.startsWith(u';'))
        AValue.prepend(u';');
    if (!AValue.endsWith(u';'))
        AValue.append(u';');
    return AValue;
}

QString UnframedList(const QString &AStored)
{
    return AStored.size() < 2 ? QString() : AStored.mid(1, AStored.size() - 2);
}

// The frame makes whole items match: "htm" is searched as ";htm;" and is not found in ";html;".
bool ListHas(const QString &AStored, const QString &AItem)
{
    return AStored.contains(u';' + AItem.toLower() + u';');
}

// The pointer borrows the text's own buffer, so AText must stay alive and unchanged while it is
// used.
const char16_t *Utf16(const QString &AText)
{
    return reinterpret_cast<const char16_t *>(AText.utf16());
}

} // namespace OrviHostClassesImpl

// --- TOrviCustomPluginLib

TOrviCustomPluginLib::TOrviCustomPluginLib(TOrviPluginLibs *ACollection) : FCollection(ACollection) {}

TOrviCustomPluginLib::~TOrviCustomPluginLib()
{
    ClearPlugin();
}

void TOrviCustomPluginLib::ClearPlugin()
{
    // Each pass removes the last window, so the loop ends. This relies on TakePlugin never storing
    // 0, which FreePlugin would refuse without removing it. The UnloadLib below covers a library
    // loaded without windows.
    while (!FPlugins.empty())
        FreePlugin(FPlugins.back(), TPluginCallback::Yes);
    UnloadLib();
}

bool TOrviCustomPluginLib::FreePlugin(HWND APlugin, TPluginCallback ACallback)
{
    const auto found = std::find(FPlugins.begin(), FPlugins.end(), APlugin);
    if (APlugin == 0 || found == FPlugins.end())
        return false;
    // The window leaves the list first, so a nested release of it finds nothing and answers false.
    // Unloading comes last because the window still runs the library's code while it handles
    // WM_USER+3.
    FPlugins.erase(found);
    if (FCollection && FCollection->Owner())
        FCollection->Owner()->PluginFreed(APlugin);
    if (ACallback == TPluginCallback::Yes)
        plat::SendMessage(APlugin, WM_USER + 3);
    if (FPlugins.empty())
        UnloadLib();
    return true;
}

void TOrviCustomPluginLib::BroadcastMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    // A handler may release windows and so change FPlugins, hence the walk over a copy.
    const std::vector<HWND> plugins = FPlugins;
    for (auto it = plugins.rbegin(); it != plugins.rend(); ++it)
        plat::SendMessage(*it, AMsg, AWParam, ALParam);
}

void TOrviCustomPluginLib::Assign(const TOrviCustomPluginLib &ASource)
{
    ClearPlugin();
    FFileName = ASource.FFileName;
    FPluginName = ASource.FPluginName;
}

bool TOrviCustomPluginLib::LoadLib()
{
    if (FModule)
        return true;
    if (!QFileInfo::exists(FFileName)) {
        ReportError(ORVI_ERR_FILE_NOT_FOUND);
        return false;
    }
    QString reason;
    // This has to come before dlopen, which already runs the library's initializers. The log gets
    // the reason, while OnError only gets the general load code.
    if (!IsTrustedPluginFile(FFileName, reason)) {
        WriteLog(QStringLiteral("Plug-in %1 refused: %2").arg(FFileName, reason), TLogLevel::Warn);
        ReportError(ORVI_ERR_LOAD);
        return false;
    }
    void *module = ::dlopen(QFile::encodeName(QFileInfo(FFileName).canonicalFilePath()).constData(),
                            RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        WriteLog(QStringLiteral("Plug-in %1 does not load: %2").arg(FFileName, QString::fromLocal8Bit(::dlerror())),
                 TLogLevel::Warn);
        ReportError(ORVI_ERR_LOAD);
        return false;
    }
    if (!BindEntries(module)) {
        ::dlclose(module);
        ReportError(ORVI_ERR_BIND);
        return false;
    }
    // Set only after binding, so a loaded module implies that the entries CreatePlugin calls are
    // not null.
    FModule = module;
    return true;
}

void TOrviCustomPluginLib::UnloadLib()
{
    if (!FModule)
        return;
    // Windows the library made and still has would call into unloaded code.
    for (const char *entry : {"OrviCreateView", "OrviCreateService", "OrviLitterae"}) {
        // Any export leads to the module's base address, the key CreateWindow recorded, so the
        // first one found is enough. The windows must go before dlclose, while their procedures
        // still exist.
        Dl_info info{};
        if (void *address = ::dlsym(FModule, entry); address && ::dladdr(address, &info)) {
            DestroyPluginWindowsOf(info.dli_fbase);
            break;
        }
    }
    ::dlclose(FModule);
    FModule = nullptr;
    FLitterae = nullptr;
}

bool TOrviCustomPluginLib::BindEntries(void *AModule)
{
    if (!FVerification)
        return true;
    FLitterae = reinterpret_cast<TOrviLitterae>(Symbol(AModule, "OrviLitterae"));
    return FLitterae && EchoesIdentity(FLitterae);
}

bool TOrviCustomPluginLib::EchoesIdentity(TOrviLitterae ALitterae) const
{
    const QString text = RandomPrintableText(OrviHostClassesImpl::kIdentityLength);
    std::array<char16_t, OrviHostClassesImpl::kIdentityBufferUnits> buffer{};
    // Sizes count UTF-16 units, not bytes, and the answer must leave out a terminator: for a text
    // of 10 units, an answer of 11 fails on length alone.
    const std::uint32_t written = ALitterae(OrviHostClassesImpl::Utf16(text), buffer.data(), buffer.size());
    // An answer beyond the buffer is a lie, and reading it would leave the buffer.
    if (written > buffer.size())
        return false;
    return QStringView(buffer.data(), qsizetype(written)) == text;
}

HWND TOrviCustomPluginLib::TakePlugin(HWND APlugin)
{
    // The create call may have loaded the library just for this attempt, so a failure unloads it
    // again unless other windows still need it.
    if (APlugin == 0) {
        if (FPlugins.empty())
            UnloadLib();
        return 0;
    }
    // A window answered twice is stored once, so that a single release is enough to drop it.
    if (std::find(FPlugins.begin(), FPlugins.end(), APlugin) == FPlugins.end())
        FPlugins.push_back(APlugin);
    return APlugin;
}

void *TOrviCustomPluginLib::Symbol(void *AModule, const char *AName) const
{
    return ::dlsym(AModule, AName);
}

void TOrviCustomPluginLib::ReportError(std::int32_t ACode)
{
    TOrviCustomPluginMgr *manager = FCollection ? FCollection->Owner() : nullptr;
    if (manager && manager->OnError)
        manager->OnError(this, ACode);
}

// --- TOrviViewLib

QString TOrviViewLib::MIMETypes() const
{
    return OrviHostClassesImpl::UnframedList(FMIMETypes);
}

void TOrviViewLib::SetMIMETypes(const QString &AValue)
{
    FMIMETypes = OrviHostClassesImpl::FramedList(AValue);
}

QString TOrviViewLib::FileExts() const
{
    return OrviHostClassesImpl::UnframedList(FFileExts);
}

void TOrviViewLib::SetFileExts(const QString &AValue)
{
    FFileExts = OrviHostClassesImpl::FramedList(AValue);
}

HWND TOrviViewLib::CreatePlugin(const QString &AMIMEType, const QString &AFileExt)
{
    if (!LoadLib())
        return 0;
    return TakePlugin(FCreateView(OrviHostClassesImpl::Utf16(AMIMEType), OrviHostClassesImpl::Utf16(AFileExt)));
}

bool TOrviViewLib::IsSupport(const QString &AMIMEType, const QString &AFileExt) const
{
    using OrviHostClassesImpl::ListHas;
    if (!AFileExt.isEmpty() && ListHas(FFileExts, AFileExt))
        return true;
    const QString type = AMIMEType.isEmpty() ? GetMIMETypeOfExt(AFileExt) : AMIMEType;
    if (!type.isEmpty() && ListHas(FMIMETypes, type))
        return true;
    return FMIMETypes.contains(QStringLiteral(";*/*;"));
}

void TOrviViewLib::Assign(const TOrviCustomPluginLib &ASource)
{
    TOrviCustomPluginLib::Assign(ASource);
    // A source of another library kind passes on only the base fields, and the lists here stay as
    // they were.
    if (const auto *source = dynamic_cast<const TOrviViewLib *>(&ASource)) {
        FMIMETypes = source->FMIMETypes;
        FFileExts = source->FFileExts;
    }
}

bool TOrviViewLib::BindEntries(void *AModule)
{
    if (!TOrviCustomPluginLib::BindEntries(AModule))
        return false;
    FCreateView = reinterpret_cast<TOrviCreateView>(Symbol(AModule, "OrviCreateView"));
    return FCreateView != nullptr;
}

// --- TOrviServiceLib

QString TOrviServiceLib::Services() const
{
    return OrviHostClassesImpl::UnframedList(FServices);
}

void TOrviServiceLib::SetServices(const QString &AValue)
{
    FServices = OrviHostClassesImpl::FramedList(AValue);
}

HWND TOrviServiceLib::CreatePlugin(const QString &AServiceName)
{
    if (!LoadLib())
        return 0;
    return TakePlugin(FCreateService(OrviHostClassesImpl::Utf16(AServiceName)));
}

bool TOrviServiceLib::IsSupport(const QString &AServiceName) const
{
    // An empty name is searched as ";;", which the default ";" does not contain.
    return OrviHostClassesImpl::ListHas(FServices, AServiceName);
}

void TOrviServiceLib::Assign(const TOrviCustomPluginLib &ASource)
{
    TOrviCustomPluginLib::Assign(ASource);
    if (const auto *source = dynamic_cast<const TOrviServiceLib *>(&ASource))
        FServices = source->FServices;
}

bool TOrviServiceLib::BindEntries(void *AModule)
{
    // The base check runs first, so a library that fails verification is turned down before its
    // create export is looked up.
    if (!TOrviCustomPluginLib::BindEntries(AModule))
        return false;
    FCreateService = reinterpret_cast<TOrviCreateService>(Symbol(AModule, "OrviCreateService"));
    return FCreateService != nullptr;
}
