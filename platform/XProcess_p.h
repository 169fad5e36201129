#pragma once
// Window messages between processes of the same user.
//
// Each process with windows listens on "<pid>.sock" in a folder under
// $XDG_RUNTIME_DIR that only the user can open (SocketFolder()). A message
// travels as one request frame on a connection of its own and gets one reply
// frame back: a frame is a little-endian 32-bit body length and the body.
// Request bodies: magic, operation, target handle, message, wParam, lParam
// and, for WM_COPYDATA, the kind word and the bytes in place of the lParam;
// a widget call has its encoded call (WindowWidget.cpp) after the handle.
// Replies: the result (send), a delivered flag (post), the handles (enum) or
// the encoded answer (widget; empty for no such window).
// Both ends check the peer's user id on the socket (SO_PEERCRED).

#include "Window.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace plat::detail {

enum class TXOperation : std::uint8_t { Send = 1, Post = 2, Enum = 3, Widget = 4 };

struct TXRequest
{
    TXOperation Operation = TXOperation::Send;
    HWND Target = 0;
    TMessage Message;
    // WM_COPYDATA with a block: the lParam is not sent, these are.
    bool HasCopyData = false;
    std::uint64_t CopyKind = 0;
    QByteArray CopyBytes;
    // A widget call: only the target and this travel.
    QByteArray WidgetCall;
};

// The largest frame body either end accepts.
inline constexpr qsizetype kMaxFrameBody = 64 * 1024 * 1024;

// Builds the request for a message; for WM_COPYDATA reads the block that the
// lParam points to. None when the block is too large to send.
std::optional<TXRequest> MakeRequest(TXOperation operation, HWND target, const TMessage &message);
QByteArray EncodeRequest(const TXRequest &request);
// None for a body that is not a whole, well-formed request.
std::optional<TXRequest> DecodeRequest(const QByteArray &body);

QByteArray EncodeResult(LRESULT result);
std::optional<LRESULT> DecodeResult(const QByteArray &body);
QByteArray EncodeHandles(const std::vector<HWND> &handles);
std::vector<HWND> DecodeHandles(const QByteArray &body);

// The private socket folder ending with "/", made on first use; empty when
// it cannot be made private to this user.
QString SocketFolder();
QString SocketPath(pid_t pid);
// The processes with a socket in the folder, this one excluded.
std::vector<pid_t> PeerProcesses();

// True when the peer of the connected socket runs as this process's user;
// its process id goes to *pid.
bool PeerIsSameUser(int fd, pid_t *pid);

// Whole-frame I/O on a blocking socket; reads give up at the deadline.
bool WriteFrame(int fd, const QByteArray &body);
std::optional<QByteArray> ReadFrame(int fd, std::chrono::steady_clock::time_point deadline);

// The listening end: started by the first window of the process, stopped at exit.
class TXProcessServer
{
public:
    static void Start();
};

// The sending end. A send waits at most timeoutMs and serves the messages
// sent to the calling thread's windows meanwhile; none when unanswered.
// HWND_BROADCAST goes to every other process in the folder.
std::optional<LRESULT> SendRemote(HWND wnd, const TMessage &message, int timeoutMs);
bool PostRemote(HWND wnd, const TMessage &message);
std::vector<HWND> EnumRemote(pid_t pid);
// A widget call on a window of another process, serving the calling thread's
// windows meanwhile; none when the process did not answer in time.
std::optional<QByteArray> WidgetRemote(HWND wnd, const QByteArray &call);

} // namespace plat::detail
