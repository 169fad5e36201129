#include "CCPAppClient.h"

#include "CodePage.h"
#include "Exception.h"
#include "Folders.h"

#include <QtCore/QFile>

#include <dlfcn.h>

namespace CCPAppClientModule {

constexpr const char *EntryNames[] = {
    "CCPinit",       "CCPsetLogLevel", "CCPloginXML",    "CCPlogout",     "CCPisOnline",
    "CCPunInit",     "CCPmakeCall",    "CCPacceptCall",  "CCPrejectCall", "CCPreleaseCall",
    "CCPpauseCall",  "CCPresumeCall",  "CCPtransferCall", "CCPsetSelfName", "CCPsendTextMessage",
};

using TCodeCall = std::int32_t();
using TTextCall = std::int32_t(const char *);
using TTextIntCall = std::int32_t(const char *, std::int32_t);

QString FromAnsi(const char *AText)
{
    return AText ? plat::FromAnsi(QByteArray(AText)) : QString();
}

} // namespace CCPAppClientModule

namespace ccp = CCPAppClientModule;

TCCPAppClient::~TCCPAppClient()
{
    if (FLibrary)
        dlclose(FLibrary);
}

TCCPAppClient &TCCPAppClient::Instance()
{
    static TCCPAppClient instance(plat::FolderPath(plat::TFolder::ProgramDir) + QStringLiteral("voip/libCCPAppClient.so"));
    return instance;
}

void *TCCPAppClient::Resolve(TEntry AEntry)
{
    const std::lock_guard guard(FLock);
    if (FEntries[AEntry])
        return FEntries[AEntry];
    if (!FLibrary) {
        FLibrary = dlopen(QFile::encodeName(FFileName).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!FLibrary)
            throw EPlainError(QStringLiteral("无法加载动态链接库文件 \"%1\".\r\n\r\n%2")
                                  .arg(FFileName, QString::fromLocal8Bit(dlerror())));
    }
    FEntries[AEntry] = dlsym(FLibrary, ccp::EntryNames[AEntry]);
    if (!FEntries[AEntry])
        throw EPlainError(QStringLiteral("无法加载函数 \"%1\".").arg(QString::fromLatin1(ccp::EntryNames[AEntry])));
    return FEntries[AEntry];
}

std::int32_t TCCPAppClient::CCPinit(const TCCPCallbackInterface *ACallbacks)
{
    return Entry<std::int32_t(const TCCPCallbackInterface *)>(eInit)(ACallbacks);
}

std::int32_t TCCPAppClient::CCPsetLogLevel(std::int32_t ALevel)
{
    return Entry<std::int32_t(std::int32_t)>(eSetLogLevel)(ALevel);
}

std::int32_t TCCPAppClient::CCPloginXML(const QString &AAgentId, const QString &AXml)
{
    return Entry<std::int32_t(const char *, const char *)>(eLoginXML)(plat::ToAnsi(AAgentId).constData(),
                                                                       plat::ToAnsi(AXml).constData());
}

std::int32_t TCCPAppClient::CCPlogout()
{
    return Entry<ccp::TCodeCall>(eLogout)();
}

std::int32_t TCCPAppClient::CCPisOnline()
{
    return Entry<ccp::TCodeCall>(eIsOnline)();
}

std::int32_t TCCPAppClient::CCPunInit()
{
    return Entry<ccp::TCodeCall>(eUnInit)();
}

QString TCCPAppClient::CCPmakeCall(std::int32_t ACallType, const QString &ANumber)
{
    return ccp::FromAnsi(
        Entry<const char *(std::int32_t, const char *)>(eMakeCall)(ACallType, plat::ToAnsi(ANumber).constData()));
}

std::int32_t TCCPAppClient::CCPacceptCall(const QString &ACallId, std::int32_t ACallType)
{
    return Entry<ccp::TTextIntCall>(eAcceptCall)(plat::ToAnsi(ACallId).constData(), ACallType);
}

std::int32_t TCCPAppClient::CCPrejectCall(const QString &ACallId, std::int32_t AReason)
{
    return Entry<ccp::TTextIntCall>(eRejectCall)(plat::ToAnsi(ACallId).constData(), AReason);
}

std::int32_t TCCPAppClient::CCPreleaseCall(const QString &ACallId, std::int32_t AReason)
{
    return Entry<ccp::TTextIntCall>(eReleaseCall)(plat::ToAnsi(ACallId).constData(), AReason);
}

std::int32_t TCCPAppClient::CCPpauseCall(const QString &ACallId)
{
    return Entry<ccp::TTextCall>(ePauseCall)(plat::ToAnsi(ACallId).constData());
}

std::int32_t TCCPAppClient::CCPresumeCall(const QString &ACallId)
{
    return Entry<ccp::TTextCall>(eResumeCall)(plat::ToAnsi(ACallId).constData());
}

std::int32_t TCCPAppClient::CCPtransferCall(const QString &ACallId, const QString &ADestination, std::int32_t AType)
{
    return Entry<std::int32_t(const char *, const char *, std::int32_t)>(eTransferCall)(
        plat::ToAnsi(ACallId).constData(), plat::ToAnsi(ADestination).constData(), AType);
}

std::int32_t TCCPAppClient::CCPsetSelfName(const QString &ANickName)
{
    return Entry<ccp::TTextCall>(eSetSelfName)(plat::ToAnsi(ANickName).constData());
}

QString TCCPAppClient::CCPsendTextMessage(const QString &AReceiver, const QString &AText, const QString &AUserData)
{
    return ccp::FromAnsi(Entry<const char *(const char *, const char *, const char *)>(eSendTextMessage)(
        plat::ToAnsi(AReceiver).constData(), plat::ToAnsi(AText).constData(), plat::ToAnsi(AUserData).constData()));
}
