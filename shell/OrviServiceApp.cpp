#include "OrviServiceApp.h"

#include "FileLog.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviCopyLines.h"
#include "OrviThreadPool.h"

#include <JsonNode.h>

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <dlfcn.h>
#include <sys/stat.h>

namespace orviServiceMsg {

enum : plat::UINT {
    MainAppFound = 1132,
    ActiveBrowser = 1139,
    ServiceRequest = 1140,
    ServiceReset = 1142,
    SetCache = 1144,
    TrayMenu = 1145,
    ActivatePage = 1150,
    Calamity = 1183,
    Navigate = 1205,
    SetCookie = 1213,
    SetCookies = 1214,
    VIPRelogin = 1253,
    VIPGetStatus = 1254,
};

} // namespace orviServiceMsg

namespace OrviServiceAppHelpers {

QString FromU16(const std::u16string &AText)
{
    return QString::fromStdU16String(AText);
}

QString ProgramFolder()
{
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
    FPlugin.reset();
    if (FPool)
        FPool->Terminate();
    FPool = nullptr;
}

void TOrviServiceApp::Initialize()
{
    FMainApp = qEnvironmentVariable(OrviMainWindowVariable).toULongLong();
    LoadPlugin();
}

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
    FPluginLib.reset(dlopen(path.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL));
    const auto factory = FPluginLib ? reinterpret_cast<OrviServicePlugin::TOrviClassFactory>(
                                          dlsym(FPluginLib.get(), "OrviClassFactory"))
                                    : nullptr;
    if (!factory) {
        WriteLog(QStringLiteral("LoadPlugin [OrviClassFactory] invalid"), TLogLevel::Info);
        FPluginLib.reset();
        return;
    }
    FPool = spNew<TOrviThreadPool>(GetProcessorCount() + 2);
    try {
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
    case plat::WM_COPYDATA:
        FCopyDataResult.reset();
        TOrviMsgReceiver::Dispatch(AMessage);
        AMessage.Result = FCopyDataResult.value_or(AMessage.Result);
        return;
    case orviServiceMsg::MainAppFound:
        WriteLog(QStringLiteral("Message ResponseApp"), TLogLevel::Info);
        FMainApp = plat::HWND(AMessage.LParam);
        return;
    case orviServiceMsg::Calamity:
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
    case orviServiceMsg::SetCache:
        if (lines.size() >= 2 && !lines[0].isEmpty())
            FCaches.insert(lines[0], lines[1]);
        return;
    case orviServiceMsg::SetCookie:
        if (lines.size() >= 4)
            TOrviCookies::SetCookie(lines[0], lines[1], lines[2], lines[3]);
        return;
    case orviServiceMsg::SetCookies: SetCookieLines(lines); return;
    default: TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
    }
}

void TOrviServiceApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    switch (ACode) {
    case orviServiceMsg::ServiceRequest:
        WriteLog(QStringLiteral("Message Service: ") + AText, TLogLevel::Info);
        Answer(AWParam, FPlugin ? FromU16(FPlugin->Request(AText.toStdU16String())) : QString());
        return;
    case orviServiceMsg::TrayMenu:
        WriteLog(QStringLiteral("Message Tray: ") + AText, TLogLevel::Info);
        if (FPlugin && FPool)
            FPool->PushTask(MakeSendTask([this, AText] { FPlugin->TrayClick(AText.toStdU16String()); }), 0);
        return;
    case orviServiceMsg::Navigate:
        WriteLog(QStringLiteral("Message Navigate"), TLogLevel::Info);
        FCopyDataResult = FPlugin ? plat::LRESULT(FPlugin->Navigate(AText.toStdU16String(), FMainApp, AWParam)) : 0;
        return;
    default: return;
    }
}

void TOrviServiceApp::Answer(plat::HWND ASender, const QString &AAnswer)
{
    const plat::HWND own = Handle();
    const auto send = [=] { SendCopyDataString(ASender, orviServiceMsg::ServiceRequest, own, AAnswer); };
    if (FPool)
        FPool->PushTask(MakeSendTask(send), 0);
    else
        send();
}

void TOrviServiceApp::Send(plat::UINT ACode, const QStringList &ALines)
{
    if (FMainApp == 0)
        return;
    const plat::HWND main = FMainApp;
    const plat::HWND own = Handle();
    const auto send = [=] {
        if (ALines.size() == 1)
            SendCopyDataString(main, ACode, own, ALines[0]);
        else
            SendCopyDataLines(main, ACode, own, ALines);
    };
    if (FPool)
        FPool->PushTask(MakeSendTask(send), 0);
    else
        send();
}

std::u16string TOrviServiceApp::GetServiceName()
{
    return qEnvironmentVariable(OrviServiceVariable).toStdU16String();
}

std::u16string TOrviServiceApp::GetCache(const std::u16string &AName)
{
    return FCaches.value(FromU16(AName)).toStdU16String();
}

void TOrviServiceApp::SetCache(const std::u16string &AName, const std::u16string &AValue)
{
    FCaches.insert(FromU16(AName), FromU16(AValue));
    Send(orviServiceMsg::SetCache, {FromU16(AName), FromU16(AValue)});
}

void TOrviServiceApp::VIPRelogin()
{
    if (FMainApp != 0)
        plat::PostMessage(FMainApp, orviServiceMsg::VIPRelogin);
}

std::int64_t TOrviServiceApp::VIPGetStatus()
{
    return FMainApp != 0 ? plat::SendMessage(FMainApp, orviServiceMsg::VIPGetStatus) : 0;
}

void TOrviServiceApp::Navigate(const std::u16string &AUrl, const std::u16string &ATarget,
                               const std::u16string &ABookmark, const std::u16string &AHeaders)
{
    if (FMainApp == 0 || !FPool)
        return;
    const plat::HWND main = FMainApp;
    const plat::HWND own = Handle();
    const QStringList page{FromU16(AUrl), FromU16(ATarget), FromU16(ABookmark), FromU16(AHeaders)};
    FPool->PushTask(MakeSendTask([=] {
                        const plat::HWND browser = plat::HWND(plat::SendMessage(main, orviServiceMsg::ActiveBrowser));
                        if (browser != 0)
                            SendCopyDataLines(browser, orviServiceMsg::ActivatePage, own, page);
                    }),
                    0);
}

void TOrviServiceApp::Log(const std::u16string &AText)
{
    WriteLog(FromU16(AText), TLogLevel::Info);
}

void TOrviServiceApp::Reset()
{
    if (FMainApp != 0)
        plat::SendMessage(FMainApp, orviServiceMsg::ServiceReset, 1, plat::LPARAM(Handle()));
}

void TOrviServiceApp::AddTrayMenu(const std::u16string &ACaption)
{
    Send(orviServiceMsg::TrayMenu, {FromU16(ACaption)});
}
