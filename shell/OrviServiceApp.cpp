/*
 * Runs one plug-in inside a service process and carries calls between it and the main application.
 * Initialize reads the main window from the environment, then loads the plug-in and hands it this
 * object as its host. Incoming window messages arrive in Dispatch, DoCopyDataString and
 * DoStringMessage, which update the cache and cookies or call the plug-in. In the other direction
 * the host methods send to FMainApp, where 0 means there is no main window; copy-data messages
 * leave through thread pool tasks.
 */
#include "OrviServiceApp.h"

#include "FileLog.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviLoginNotifys.h"
#include "OrviMessages.h"
#include "OrviThreadPool.h"

#include <JsonNode.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <dlfcn.h>
#include <sys/stat.h>

namespace OrviServiceAppHelpers {

QString FromU16(const std::u16string &AText)
{
    return QString::fromStdU16String(AText);
}

QString ProgramFolder()
{
    // The link is resolved to the running executable, so the current directory plays no part.
    // canonicalPath() gives no final slash, which FPluginFolder needs.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + QLatin1Char('/');
}

} // namespace OrviServiceAppHelpers

using namespace OrviServiceAppHelpers;

void TOrviServiceApp::TLibraryCloser::operator()(void *ALibrary) const
{
    dlclose(ALibrary);
}

TOrviServiceApp::TOrviServiceApp(plat::HWND AWindow, const QString &APluginFolder)
    : TOrviMsgReceiver(AWindow), FPluginFolder(APluginFolder.isEmpty() ? ProgramFolder() : APluginFolder)
{
}

TOrviServiceApp::~TOrviServiceApp()
{
    // Releasing the plug-in runs code in its library, which FPluginLib unloads only after this
    // body, when the members are destroyed.
    FPlugin.reset();
    if (ThreadPool())
        ThreadPool()->Terminate();
    InitThreadPool({});
}

void TOrviServiceApp::Initialize()
{
    // Set before the plug-in loads, since its factory may already call the host. A missing or
    // non-numeric variable gives 0.
    FMainApp = qEnvironmentVariable(OrviMainWindowVariable).toULongLong();
    LoadPlugin();
}

// The name pattern admits neither "/" nor ".", so the path cannot leave the folder, and an empty
// name fails. lstat does not follow links, so a symbolic link is refused even if it leads to a
// regular file. Mode 0644 passes, 0664 fails for its group write bit.
bool TOrviServiceApp::IsTrustedPlugin(const QString &AFolder, const QString &AName, const QString &ASuffix)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!name.match(AName).hasMatch())
        return false;
    struct stat info {};
    const QByteArray path = (AFolder + AName + ASuffix).toLocal8Bit();
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString ServiceRequestText(const QString &AService, const QString &APath, const QString &ARequest)
{
    const plat::JsonPtr request = plat::TJsonNode::Object();
    request->SetString(QStringLiteral("service"), AService);
    request->SetString(QStringLiteral("path"), APath);
    // A request of {"a":1} is nested as an object, not as quoted text; when Parse gives no node,
    // the text itself becomes a string.
    if (const plat::JsonPtr data = plat::TJsonNode::Parse(ARequest))
        request->Set(QStringLiteral("data"), data);
    else
        request->SetString(QStringLiteral("data"), ARequest);
    return request->AsJson();
}

void TOrviServiceApp::LoadPlugin()
{
    const QString name = qEnvironmentVariable(OrviServiceVariable);
    const QString path = FPluginFolder + name + QStringLiteral(".so");
    WriteLog(QStringLiteral("LoadPlugin->") + path, TLogLevel::Info);
    if (!IsTrustedPlugin(FPluginFolder, name)) {
        WriteLog(QStringLiteral("LoadPlugin [OrviClassFactory] invalid"), TLogLevel::Info);
        return;
    }
    // RTLD_NOW makes a library with unresolved symbols fail here and not at a later call;
    // RTLD_LOCAL keeps its symbols out of the lookup for libraries loaded later.
    FPluginLib.reset(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL));
    const auto factory = FPluginLib ? reinterpret_cast<OrviServicePlugin::TOrviClassFactory>(
                                          dlsym(FPluginLib.get(), "OrviClassFactory"))
                                    : nullptr;
    if (!factory) {
        WriteLog(QStringLiteral("LoadPlugin [OrviClassFactory] invalid"), TLogLevel::Info);
        FPluginLib.reset();
        return;
    }
    // The pool must exist before the factory runs, because host methods it may call, such as
    // SetCache, queue tasks.
    InitThreadPool(spNew<TOrviThreadPool>(GetProcessorCount() + 2));
    try {
        // Stays null if the factory sets nothing; FPlugin is then empty, and the message handlers
        // do without it.
        OrviServicePlugin::IOrviService *service = nullptr;
        factory(&service, this);
        FPlugin.reset(service);
    } catch (...) {
        WriteLog(QStringLiteral("LoadPlugin [OrviClassFactory] Error"), TLogLevel::Info);
        FPluginLib.reset();
    }
}

void TOrviServiceApp::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case orviMsg::MainAppFound:
        WriteLog(QStringLiteral("Message ResponseApp"), TLogLevel::Info);
        // Replaces the window taken from the environment; later sends go to the new one.
        FMainApp = plat::HWND(AMessage.LParam);
        return;
    case orviMsg::ProcessExited:
        WriteLog(QStringLiteral("Message Calamity"), TLogLevel::Info);
        if (FPlugin)
            FPlugin->ProcessExit();
        return;
    default: TOrviMsgReceiver::Dispatch(AMessage);
    }
}

void TOrviServiceApp::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    const QStringList lines = DecodeCopyDataLines(AText);
    switch (ACode) {
    case orviMsg::KeptValue:
        // Stored without Send, unlike in SetCache, so a received value is not sent back. Lists
        // that are too short are ignored.
        if (lines.size() >= 2 && !lines[0].isEmpty())
            FCaches.insert(lines[0], lines[1]);
        return;
    case orviMsg::SetCookie:
        if (lines.size() >= 4)
            TOrviCookies::SetCookie(lines[0], lines[1], lines[2], lines[3]);
        return;
    case orviMsg::SetCookies: SetCookieLines(lines); return;
    default: TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
    }
}

void TOrviServiceApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    switch (ACode) {
    case orviMsg::ServiceRequest:
        WriteLog(QStringLiteral("Message Service: ") + AText, TLogLevel::Info);
        // The plug-in works out the answer on this thread; only the sending is queued. AWParam is
        // the window that gets the answer, and without a plug-in it gets an empty one.
        Answer(AWParam, FPlugin ? FromU16(FPlugin->Request(AText.toStdU16String())) : QString());
        return;
    case orviMsg::TrayMenuItem:
        WriteLog(QStringLiteral("Message Tray: ") + AText, TLogLevel::Info);
        // TrayClick runs on a pool thread, so the plug-in must expect it alongside its other
        // calls.
        if (FPlugin && ThreadPool())
            ExecuteTask(MakeSendTask([this, AText] { FPlugin->TrayClick(AText.toStdU16String()); }), 0);
        return;
    case orviMsg::NavigateNow:
        WriteLog(QStringLiteral("Message Navigate"), TLogLevel::Info);
        // Unlike a service request, this is answered at once, through the result of the message
        // itself.
        SetCopyDataResult(FPlugin ? plat::LRESULT(FPlugin->Navigate(AText.toStdU16String(), FMainApp, AWParam)) : 0);
        return;
    default: return;
    }
}

void TOrviServiceApp::Answer(plat::HWND ASender, const QString &AAnswer)
{
    // The handle is read here and captured by value, so the task touches no member of this object.
    const plat::HWND own = Handle();
    ExecuteTask(MakeSendTask([=] { SendCopyDataString(ASender, orviMsg::ServiceRequest, own, AAnswer); }), 0);
}

void TOrviServiceApp::Send(plat::UINT ACode, const QStringList &ALines)
{
    if (FMainApp == 0)
        return;
    const plat::HWND main = FMainApp;
    const plat::HWND own = Handle();
    const auto send = [=] {
        // A single line goes out as plain text, several in the encoded form that
        // DecodeCopyDataLines reads; the receiver must know which form a code uses.
        if (ALines.size() == 1)
            SendCopyDataString(main, ACode, own, ALines[0]);
        else
            SendCopyDataLines(main, ACode, own, ALines);
    };
    ExecuteTask(MakeSendTask(send), 0);
}

std::u16string TOrviServiceApp::GetServiceName()
{
    return qEnvironmentVariable(OrviServiceVariable).toStdU16String();
}

// An unknown name gives an empty text, the same as a stored empty value.
std::u16string TOrviServiceApp::GetCache(const std::u16string &AName)
{
    return FCaches.value(FromU16(AName)).toStdU16String();
}

void TOrviServiceApp::SetCache(const std::u16string &AName, const std::u16string &AValue)
{
    // Stored first, so GetCache returns the new value without waiting for the main application.
    FCaches.insert(FromU16(AName), FromU16(AValue));
    Send(orviMsg::KeptValue, {FromU16(AName), FromU16(AValue)});
}

void TOrviServiceApp::VIPRelogin()
{
    // Posted, so the plug-in does not wait; VIPGetStatus sends instead, because it needs the
    // reply.
    if (FMainApp != 0)
        plat::PostMessage(FMainApp, WM_ORVI_VIP_RELOGIN);
}

std::int64_t TOrviServiceApp::VIPGetStatus()
{
    return FMainApp != 0 ? plat::SendMessage(FMainApp, WM_ORVI_VIP_STATE) : 0;
}

void TOrviServiceApp::Navigate(const std::u16string &AUrl, const std::u16string &ATarget,
                               const std::u16string &ABookmark, const std::u16string &AHeaders)
{
    if (FMainApp == 0 || !ThreadPool())
        return;
    const plat::HWND main = FMainApp;
    const plat::HWND own = Handle();
    const QStringList page{FromU16(AUrl), FromU16(ATarget), FromU16(ABookmark), FromU16(AHeaders)};
    // Asking for the active browser waits for the main window, so it is done in the task and not
    // on the plug-in's thread. If there is no browser, the page is dropped.
    ExecuteTask(MakeSendTask([=] {
                    const plat::HWND browser = plat::HWND(plat::SendMessage(main, orviMsg::ActiveBrowser));
                    if (browser != 0)
                        SendCopyDataLines(browser, orviMsg::ActivatePage, own, page);
                }),
                0);
}

void TOrviServiceApp::Log(const std::u16string &AText)
{
    WriteLog(FromU16(AText), TLogLevel::Info);
}

void TOrviServiceApp::Reset()
{
    // Passes this service's window along and waits until the main window has handled the message.
    if (FMainApp != 0)
        plat::SendMessage(FMainApp, orviMsg::ServiceReset, 1, plat::LPARAM(Handle()));
}

void TOrviServiceApp::AddTrayMenu(const std::u16string &ACaption)
{
    // DoStringMessage takes the same message code in the other direction and passes its text to
    // TrayClick.
    Send(orviMsg::TrayMenuItem, {FromU16(ACaption)});
}
