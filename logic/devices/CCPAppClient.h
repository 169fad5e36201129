#pragma once
// The binding of the softphone library, "libCCPAppClient.so" in the folder
// "voip/" of the program's folder (the vendor's CCPAppClient.dll). Nothing is
// loaded before the first call of an entry point; the library is loaded then
// and each entry point is looked up by its name on its own first call and
// kept. A library that cannot be loaded raises "无法加载动态链接库文件
// "<path>".\r\n\r\n<loader text>", a missing entry point "无法加载函数
// "<name>".", both EPlainError. Texts cross in GBK. The library is freed
// when the binding goes (the process's binding at program end).
//
// The library calls back on threads of its own through the record handed
// to CCPinit: 33 pointer-sized slots, null except those named here, each
// called with the C calling convention.
//
// Thread-safe: loading and lookups are locked; the calls themselves are not.

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <mutex>

// The error record of the connect-error and make-call-failed callbacks.
struct TCCPErrorInfo
{
    std::int32_t Code;
    const char *Text;
};

struct TCCPCallbackInterface
{
    void *Slot0;
    void (*OnConnected)();
    void (*OnConnectError)(const TCCPErrorInfo *AError);
    void (*OnIncomingCallReceived)(int ACallType, const char *ACallId, const char *ACaller, const char *ANickName);
    void (*OnCallProceeding)(const char *ACallId);
    void (*OnCallAlerting)(const char *ACallId);
    void (*OnCallAnswered)(const char *ACallId);
    void (*OnMakeCallFailed)(const char *ACallId, const TCCPErrorInfo *AError);
    void (*OnCallPaused)(const char *ACallId);
    void (*OnCallPausedByRemote)(const char *ACallId);
    void (*OnCallReleased)(const char *ACallId);
    void *Slot11;
    void (*OnDtmfReceived)(const char *ACallId, char ADtmf);
    void (*OnTextMessageReceived)(const char *ASender, const char *AReceiver, const char *ASendTime,
                                  const char *AMsgId, const char *AMessage, const char *AUserData);
    void (*OnMessageSendReport)(const char *AMsgId, const char *ATime, int AStatus);
    void (*OnLogInfo)(const char *AText);
    void (*OnResumed)(const char *ACallId);
    void *Slots17To24[8];
    void (*OnLogOut)();
    void *Slots26To32[7];
};
static_assert(sizeof(TCCPCallbackInterface) == 33 * sizeof(void *));

class TCCPAppClient
{
public:
    // The library file; nothing is loaded yet.
    explicit TCCPAppClient(const QString &AFileName) : FFileName(AFileName) {}
    ~TCCPAppClient();
    TCCPAppClient(const TCCPAppClient &) = delete;
    TCCPAppClient &operator=(const TCCPAppClient &) = delete;

    // The process's binding of "<program folder>/voip/libCCPAppClient.so".
    static TCCPAppClient &Instance();

    // Codes: 0 is success.
    std::int32_t CCPinit(const TCCPCallbackInterface *ACallbacks);
    std::int32_t CCPsetLogLevel(std::int32_t ALevel);
    std::int32_t CCPloginXML(const QString &AAgentId, const QString &AXml);
    std::int32_t CCPlogout();
    std::int32_t CCPisOnline();
    std::int32_t CCPunInit();
    // The call id; empty when the call could not start.
    QString CCPmakeCall(std::int32_t ACallType, const QString &ANumber);
    std::int32_t CCPacceptCall(const QString &ACallId, std::int32_t ACallType);
    std::int32_t CCPrejectCall(const QString &ACallId, std::int32_t AReason);
    std::int32_t CCPreleaseCall(const QString &ACallId, std::int32_t AReason);
    std::int32_t CCPpauseCall(const QString &ACallId);
    std::int32_t CCPresumeCall(const QString &ACallId);
    std::int32_t CCPtransferCall(const QString &ACallId, const QString &ADestination, std::int32_t AType);
    std::int32_t CCPsetSelfName(const QString &ANickName);
    // The message id.
    QString CCPsendTextMessage(const QString &AReceiver, const QString &AText, const QString &AUserData);

private:
    enum TEntry : std::uint8_t {
        eInit, eSetLogLevel, eLoginXML, eLogout, eIsOnline, eUnInit, eMakeCall, eAcceptCall, eRejectCall,
        eReleaseCall, ePauseCall, eResumeCall, eTransferCall, eSetSelfName, eSendTextMessage, eEntryCount
    };

    template <class TFunction>
    TFunction *Entry(TEntry AEntry)
    {
        return reinterpret_cast<TFunction *>(Resolve(AEntry));
    }
    void *Resolve(TEntry AEntry);

    QString FFileName;
    std::mutex FLock;
    void *FLibrary = nullptr;
    std::array<void *, eEntryCount> FEntries{};
};
