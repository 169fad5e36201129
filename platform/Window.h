#pragma once
// Window handles and window messages on the Qt event loop.
//
// A window is a handle plus a window procedure that lives on the thread that
// created it (that thread must run a Qt event loop, or call ProcessMessages()).
// Handles are 64-bit: the process id in the high half and a per-process serial
// that is never reused in the low half (a link window's is random). PostMessage queues the message on the
// owner's loop; SendMessage calls the procedure directly on the owning thread
// and, from any other thread, blocks until the owner ran it. Messages to
// unknown or destroyed handles are dropped, also those already queued. An
// exception thrown by a window procedure goes to the window's exception hook
// and never leaves the loop. When a thread ends, its windows go with it.
//
// Between processes (XProcess.cpp): every process that has windows serves a
// local socket in a folder under $XDG_RUNTIME_DIR that only the user can
// open, and accepts only peers of the same user. A message to a handle of
// another process travels there; WM_COPYDATA carries its kind and bytes.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include <QtCore/qtconfigmacros.h>

#include <sys/types.h>

QT_BEGIN_NAMESPACE
class QString;
QT_END_NAMESPACE

namespace plat {

using HWND = std::uint64_t;
using UINT = std::uint32_t;
using WPARAM = std::uint64_t;
using LPARAM = std::int64_t;
using LRESULT = std::int64_t;

struct TMessage
{
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_QUERYENDSESSION = 0x0011;
inline constexpr UINT WM_ENDSESSION = 0x0016;
inline constexpr UINT WM_TIMECHANGE = 0x001E;
inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr UINT WM_TIMER = 0x0113;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;

// The scroll codes of WM_HSCROLL and WM_VSCROLL (low word of wParam); the
// position of SB_THUMBPOSITION is the high word.
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;

// Sends and posts to this handle reach every enumerable window of every
// process of the user.
inline constexpr HWND HWND_BROADCAST = 0xFFFF;

// The lParam of WM_COPYDATA: a kind word and a block of bytes, valid while
// the message is handled.
struct COPYDATASTRUCT
{
    std::uintptr_t dwData = 0;
    std::uint32_t cbData = 0;
    const void *lpData = nullptr;
};

using WindowProc = std::function<void(TMessage &)>;
using ExceptionHook = std::function<void(HWND, std::exception_ptr)>;

// What other processes may do with a window. Only windows made to receive
// from them accept their messages: a message-only window answers 0 to any
// message from another process (its handle is easily guessed, and handlers
// may read pointers from the parameters).
enum class TWindowKind {
    MessageOnly, // this process alone; not enumerable
    Enumerable,  // listed and reached by any process of the user
    Link,        // not listed; reached by processes that were given its handle
};

// Creates a window owned by the calling thread. The procedure receives every
// message; it sets Result for SendMessage callers. Returns 0 only when the
// process has used up its 2^32 handles.
HWND AllocateHWnd(WindowProc proc, TWindowKind kind = TWindowKind::MessageOnly);

// Destroys the window, from any thread: queued messages for it are dropped,
// its timers stop, and senders still waiting for it get 0. Unknown handles
// are ignored.
void DeallocateHWnd(HWND wnd);

// True for a live window of this process, or of another process that
// answers that it has it (a message-only window of another process is not
// seen; see WindowWidget.h).
bool IsWindow(HWND wnd);

// The process's enumerable windows in creation order; message-only windows
// are not listed.
std::vector<HWND> EnumWindows();

// Called with the exception when the window's procedure throws. Without a hook
// the exception is written to the Qt log and dropped.
void SetWindowExceptionHook(HWND wnd, ExceptionHook hook);

// The process that owns the window (the high half of its handle).
pid_t WindowProcess(HWND wnd);

// The enumerable windows of another process, asked of that process; empty
// when it does not answer.
std::vector<HWND> EnumProcessWindows(pid_t pid);

// The process whose message the calling thread's window procedure is
// handling now, as the socket vouched for it; this process outside handlers.
pid_t MessageSenderProcess();

// A message number in 0xC000..0xFFFF derived from the name alone (case does
// not matter), so every process finds the same number without asking.
UINT RegisterWindowMessage(const QString &name);

// Returns false when the window is unknown or destroyed, or when a
// WM_COPYDATA is posted to another process (its bytes need a send).
bool PostMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// Returns the procedure's Result, or 0 when the window is unknown, was
// destroyed before the message ran, or the procedure threw. While waiting for
// another thread, the caller runs the messages sent to its own windows, so two
// threads sending to each other do not deadlock.
// A send to another process gives up after 30 seconds; meanwhile the caller
// also serves the messages sent to its own windows.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

// As SendMessage, but a send to another process gives up after timeoutMs;
// none when the process did not answer in time.
std::optional<LRESULT> SendMessageTimeout(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                          int timeoutMs);

// Delivers the messages queued for the calling thread's windows (for threads
// that run no event loop of their own).
void ProcessMessages();

// While it lives, every posted message and timer tick for the calling
// thread's windows passes it before delivery, the innermost filter first; a
// message that a filter keeps back (AKeepBack answers true) is dropped, and
// the filter's owner posts it again when it wants it. Filters must end in the
// reverse order of their making, on the thread that made them.
class TPostedMessageFilter
{
public:
    using TKeepBack = std::function<bool(HWND, const TMessage &)>;

    explicit TPostedMessageFilter(TKeepBack AKeepBack);
    ~TPostedMessageFilter();
    TPostedMessageFilter(const TPostedMessageFilter &) = delete;
    TPostedMessageFilter &operator=(const TPostedMessageFilter &) = delete;

    // Whether a filter of the calling thread keeps the message back.
    static bool KeepsBack(HWND AWnd, const TMessage &AMessage);

private:
    TKeepBack FKeepBack;
    TPostedMessageFilter *FOuter;
};

// Window timers: WM_TIMER with wParam = id every elapse milliseconds until
// killed. The elapse is clamped to 10 .. 2147483647 ms, as the original's
// timers are. Setting an existing id restarts it. Any thread may set or kill a
// timer; it runs on the window's thread, which must run a Qt event loop.
bool SetTimer(HWND wnd, std::uintptr_t id, UINT elapseMs);
bool KillTimer(HWND wnd, std::uintptr_t id);
// The interval of a running timer, for tests.
std::optional<UINT> TimerInterval(HWND wnd, std::uintptr_t id);

// Windows registered here receive WM_TIMECHANGE when the system clock is set.
void RegisterTimeChangeNotice(HWND wnd);
void UnregisterTimeChangeNotice(HWND wnd);

} // namespace plat
