// The stand-in for the vendor's softphone library: the fifteen C entry
// points and the 33-slot callback record, talking to the local softswitch
// peer (testing/servers/softswitch.py) whose address the login XML names
// (<login><softswitch host="127.0.0.1" port="N"/></login>).
//
// The wire is one line per message, fields separated by tabs, texts in GBK
// as the caller gives them (tabs and line feeds inside a text become
// blanks). The library sends LOGIN, LOGOUT, MAKECALL, ACCEPT, REJECT,
// RELEASE, PAUSE, RESUME, TRANSFER, NAME and TEXT; the peer's lines become
// callbacks, always on the library's reader thread and never under a lock of
// the library, so a callback may call back into it.
//
// CCPSIM_NO_PAUSE leaves "CCPpauseCall" out; CCPSIM_INIT_FAILS makes
// "CCPinit" answer -1005.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#define CCP_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct TErrorInfo
{
    std::int32_t Code;
    const char *Text;
};

// The record the client hands to CCPinit: 33 pointer-sized slots, of which
// these are ours.
struct TCallbacks
{
    void *Slot0;
    void (*Connected)();
    void (*ConnectError)(const TErrorInfo *);
    void (*IncomingCall)(int, const char *, const char *, const char *);
    void (*CallProceeding)(const char *);
    void (*CallAlerting)(const char *);
    void (*CallAnswered)(const char *);
    void (*MakeCallFailed)(const char *, const TErrorInfo *);
    void (*CallPaused)(const char *);
    void (*CallPausedByRemote)(const char *);
    void (*CallReleased)(const char *);
    void *Slot11;
    void (*DtmfReceived)(const char *, char);
    void (*TextMessageReceived)(const char *, const char *, const char *, const char *, const char *, const char *);
    void (*MessageSendReport)(const char *, const char *, int);
    void (*LogInfo)(const char *);
    void (*CallResumed)(const char *);
    void *Slots17To24[8];
    void (*LoggedOut)();
    void *Slots26To32[7];
};
static_assert(sizeof(TCallbacks) == 33 * sizeof(void *));

// Codes of the vendor's table.
constexpr int NotInitialised = 330000;
constexpr int AlreadyInitialised = -1000;
constexpr int BadCallbacks = -1005;
constexpr int BadParameter = -1007;
constexpr int NoLoginInfo = -1008;
constexpr int NotRegistered = 170000;
constexpr int BadConnectionState = 170010;
constexpr int NoResponse = 1;

class TSim
{
public:
    int Init(const TCallbacks *ACallbacks)
    {
        std::lock_guard guard(FLock);
        if (FCallbacks)
            return AlreadyInitialised;
        FCallbacks = ACallbacks;
        return 0;
    }

    // Also when the program ends without shutting the library down.
    ~TSim() { UnInit(); }

    int UnInit()
    {
        std::thread reader;
        bool initialised = false;
        {
            std::lock_guard guard(FLock);
            initialised = FCallbacks != nullptr;
            Disconnect();
            reader = std::move(FReader);
            FCallbacks = nullptr;
        }
        if (reader.joinable())
            reader.join();
        return initialised ? 0 : NotInitialised;
    }

    int Login(const std::string &AAgent, const std::string &AXml)
    {
        std::string host, port;
        if (!Attribute(AXml, "host", host) || !Attribute(AXml, "port", port))
            return NoLoginInfo;
        std::lock_guard guard(FLock);
        if (!FCallbacks)
            return NotInitialised;
        if (FActive)
            return BadConnectionState;
        // The reader of an earlier session has passed its last lock.
        if (FReader.joinable())
            FReader.join();
        FActive = true;
        FAgent = AAgent;
        FReader = std::thread([this, host, port, AXml] { Run(host, std::atoi(port.c_str()), AXml); });
        return 0;
    }

    int IsOnline()
    {
        std::lock_guard guard(FLock);
        return FRegistered ? 1 : 0;
    }

    // Sends the fields as one line; NotRegistered while not online.
    int Send(const std::vector<std::string> &AFields)
    {
        std::lock_guard guard(FLock);
        if (!FCallbacks)
            return NotInitialised;
        if (FSocket < 0)
            return NotRegistered;
        std::string line;
        for (const std::string &field : AFields)
            line += (line.empty() ? "" : "\t") + Clean(field);
        line += '\n';
        return ::send(FSocket, line.data(), line.size(), MSG_NOSIGNAL) == ssize_t(line.size()) ? 0
                                                                                             : BadConnectionState;
    }

    // A new id with APrefix; empty while not online.
    std::string NextId(const char *APrefix)
    {
        std::lock_guard guard(FLock);
        return FRegistered ? APrefix + std::to_string(++FNextId) : std::string();
    }

private:
    static bool Attribute(const std::string &AXml, const std::string &AName, std::string &AValue)
    {
        const std::string key = AName + "=\"";
        const std::size_t at = AXml.find(key);
        if (at == std::string::npos)
            return false;
        const std::size_t end = AXml.find('"', at + key.size());
        AValue = AXml.substr(at + key.size(), end - at - key.size());
        return end != std::string::npos && !AValue.empty();
    }

    static std::string Clean(std::string AText)
    {
        for (char &c : AText)
            if (c == '\t' || c == '\n' || c == '\r')
                c = ' ';
        return AText;
    }

    static std::vector<std::string> Split(const std::string &ALine)
    {
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = ALine.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(ALine.substr(from, tab - from));
        fields.push_back(ALine.substr(from));
        return fields;
    }

    void Disconnect()
    {
        if (FSocket >= 0)
            ::shutdown(FSocket, SHUT_RDWR);
        FRegistered = false;
    }

    void SetRegistered(bool AValue)
    {
        std::lock_guard guard(FLock);
        FRegistered = AValue;
    }

    const TCallbacks *Callbacks()
    {
        std::lock_guard guard(FLock);
        return FCallbacks;
    }

    // The reader thread: connects, logs in and turns the peer's lines into
    // callbacks until the connection ends or the library is shut down.
    void Run(const std::string &AHost, int APort, const std::string &AXml)
    {
        const int socket = Connect(AHost, APort);
        if (socket < 0) {
            const TErrorInfo error{NoResponse, "\xb7\xfe\xce\xf1\xc6\xf7\xce\xde\xcf\xec\xd3\xa6"};
            if (const TCallbacks *callbacks = Callbacks())
                callbacks->ConnectError(&error);
        } else if (Attach(socket)) {
            Send({"LOGIN", FAgent, AXml});
            Read(socket);
        }
        std::lock_guard guard(FLock);
        if (socket >= 0)
            ::close(socket);
        FSocket = -1;
        FRegistered = false;
        FActive = false;
    }

    // False when the library was shut down while the reader connected.
    bool Attach(int ASocket)
    {
        std::lock_guard guard(FLock);
        if (!FCallbacks)
            return false;
        FSocket = ASocket;
        return true;
    }

    void Read(int ASocket)
    {
        std::string pending;
        char buffer[4096];
        for (ssize_t got; (got = ::recv(ASocket, buffer, sizeof buffer, 0)) > 0;) {
            pending.append(buffer, std::size_t(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                Dispatch(Split(pending.substr(0, end)));
        }
    }

    static int Connect(const std::string &AHost, int APort)
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(std::uint16_t(APort));
        if (::inet_pton(AF_INET, AHost.c_str(), &address.sin_addr) != 1)
            return -1;
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return socket;
        if (socket >= 0)
            ::close(socket);
        return -1;
    }

    void Dispatch(const std::vector<std::string> &AFields)
    {
        const TCallbacks *cb = Callbacks();
        if (!cb)
            return;
        const std::string &kind = AFields[0];
        const auto at = [&AFields](std::size_t AIndex) { return AIndex < AFields.size() ? AFields[AIndex].c_str() : ""; };
        if (kind == "CONNECTED") {
            SetRegistered(true);
            cb->Connected();
        } else if (kind == "CONNECTERROR") {
            SetRegistered(false);
            const TErrorInfo error{std::atoi(at(1)), at(2)};
            cb->ConnectError(&error);
        } else if (kind == "INCOMING") {
            cb->IncomingCall(std::atoi(at(1)), at(2), at(3), at(4));
        } else if (kind == "FAILED") {
            const TErrorInfo error{std::atoi(at(2)), at(3)};
            cb->MakeCallFailed(at(1), &error);
        } else if (kind == "DTMF") {
            cb->DtmfReceived(at(1), at(2)[0]);
        } else if (kind == "TEXT") {
            cb->TextMessageReceived(at(1), at(2), at(3), at(4), at(5), at(6));
        } else if (kind == "REPORT") {
            cb->MessageSendReport(at(1), at(2), std::atoi(at(3)));
        } else if (kind == "LOGGEDOUT") {
            SetRegistered(false);
            cb->LoggedOut();
        } else {
            DispatchCallEvent(*cb, kind, at(1));
        }
    }

    static void DispatchCallEvent(const TCallbacks &ACallbacks, const std::string &AKind, const char *AText)
    {
        const std::pair<const char *, void (*const TCallbacks::*)(const char *)> events[] = {
            {"PROCEEDING", &TCallbacks::CallProceeding}, {"ALERTING", &TCallbacks::CallAlerting},
            {"ANSWERED", &TCallbacks::CallAnswered},     {"PAUSED", &TCallbacks::CallPaused},
            {"REMOTEPAUSED", &TCallbacks::CallPausedByRemote}, {"RELEASED", &TCallbacks::CallReleased},
            {"RESUMED", &TCallbacks::CallResumed},       {"LOG", &TCallbacks::LogInfo},
        };
        for (const auto &[name, slot] : events)
            if (AKind == name)
                (ACallbacks.*slot)(AText);
    }

    std::mutex FLock;
    const TCallbacks *FCallbacks = nullptr;
    std::thread FReader;
    int FSocket = -1;
    // A reader runs for a session; registered between CONNECTED and the
    // session's end.
    bool FActive = false;
    bool FRegistered = false;
    std::string FAgent;
    int FNextId = 0;
};

TSim &Sim()
{
    static TSim sim;
    return sim;
}

std::string Text(const char *AText)
{
    return AText ? AText : "";
}

// The texts handed back stay valid until the calling thread's next call.
const char *Answer(std::string AText)
{
    static thread_local std::string answer;
    answer = std::move(AText);
    return answer.c_str();
}

int SendCall(const char *AKind, const char *ACallId, const std::string &AExtra = {})
{
    std::vector<std::string> fields{AKind, Text(ACallId)};
    if (!AExtra.empty())
        fields.push_back(AExtra);
    return Sim().Send(fields);
}

} // namespace

CCP_EXPORT int CCPinit(const TCallbacks *ACallbacks)
{
#ifdef CCPSIM_INIT_FAILS
    (void)ACallbacks;
    return BadCallbacks;
#else
    return ACallbacks ? Sim().Init(ACallbacks) : BadCallbacks;
#endif
}

CCP_EXPORT int CCPsetLogLevel(int ALevel)
{
    return ALevel >= 0 ? 0 : BadParameter;
}

CCP_EXPORT int CCPloginXML(const char *AAgentId, const char *AXml)
{
    return Sim().Login(Text(AAgentId), Text(AXml));
}

CCP_EXPORT int CCPlogout()
{
    return Sim().Send({"LOGOUT"});
}

CCP_EXPORT int CCPisOnline()
{
    return Sim().IsOnline();
}

CCP_EXPORT int CCPunInit()
{
    return Sim().UnInit();
}

CCP_EXPORT const char *CCPmakeCall(int ACallType, const char *ANumber)
{
    std::string id = Sim().NextId("call");
    if (!id.empty() && Sim().Send({"MAKECALL", id, std::to_string(ACallType), Text(ANumber)}) != 0)
        id.clear();
    return Answer(std::move(id));
}

CCP_EXPORT int CCPacceptCall(const char *ACallId, int ACallType)
{
    return SendCall("ACCEPT", ACallId, std::to_string(ACallType));
}

CCP_EXPORT int CCPrejectCall(const char *ACallId, int AReason)
{
    return SendCall("REJECT", ACallId, std::to_string(AReason));
}

CCP_EXPORT int CCPreleaseCall(const char *ACallId, int AReason)
{
    return SendCall("RELEASE", ACallId, std::to_string(AReason));
}

#ifndef CCPSIM_NO_PAUSE
CCP_EXPORT int CCPpauseCall(const char *ACallId)
{
    return SendCall("PAUSE", ACallId);
}
#endif

CCP_EXPORT int CCPresumeCall(const char *ACallId)
{
    return SendCall("RESUME", ACallId);
}

CCP_EXPORT int CCPtransferCall(const char *ACallId, const char *ADestination, int AType)
{
    return Sim().Send({"TRANSFER", Text(ACallId), Text(ADestination), std::to_string(AType)});
}

CCP_EXPORT int CCPsetSelfName(const char *ANickName)
{
    return Sim().Send({"NAME", Text(ANickName)});
}

CCP_EXPORT const char *CCPsendTextMessage(const char *AReceiver, const char *AText, const char *AUserData)
{
    std::string id = Sim().NextId("msg");
    if (!id.empty() && Sim().Send({"TEXT", id, Text(AReceiver), Text(AText), Text(AUserData)}) != 0)
        id.clear();
    return Answer(std::move(id));
}
