#pragma once
// The main client's end of a link with a service process or a device
// proxy: a hidden window (reachable from other processes that were given its
// handle) that decodes the four WM_COPYDATA kinds of the link and hands
// each message to the handler of its kind, and the tasks that send to the
// other side (FProxy) with this window as the sender.
//
// Decoding: 1028 and 1030 are JSON {"code", "data"} (for 1030 the handler
// gets "data"'s JSON text); 1029 needs a "data" array, whose items become a
// list; 1031 is a 4-byte little-endian code and the stream's bytes.
// Anything short, empty, not JSON or of another kind answers 0 unhandled.
// Nothing a handler raises leaves the window procedure: it is logged and the
// answer is 0.

#include "OrviService.h"
#include "OrviThreadIntfs.h"

#include <Window.h>

#include <QtCore/QString>
#include <QtCore/QStringList>

class IDataObject;
class IStreamSupport;

// Decoded messages: the code, the sending window, the payload and the
// handler's answer (texts come as the base library's TOrviStrMessage).
struct TOrviProxyStringsMessage
{
    plat::UINT Msg = 0;
    plat::HWND From = 0;
    QStringList Strings;
    plat::LRESULT Result = 0;
};

// The stream is read-only and lives while the handler runs.
struct TOrviProxyStreamMessage
{
    plat::UINT Msg = 0;
    plat::HWND From = 0;
    IStreamSupport *Stream = nullptr;
    plat::LRESULT Result = 0;
};

class TOrviCustomProxy
{
public:
    // Call on the thread whose loop serves the window (the main thread).
    explicit TOrviCustomProxy(plat::HWND AProxy);
    // Frees the window and posts 1027 to FProxy when it is set.
    virtual ~TOrviCustomProxy();
    TOrviCustomProxy(const TOrviCustomProxy &) = delete;
    TOrviCustomProxy &operator=(const TOrviCustomProxy &) = delete;

    plat::HWND Handle() const { return FHandle; }
    plat::HWND Proxy() const { return FProxy; }

    // Pool tasks that send to FProxy with wParam FHandle: a text as kind
    // 1028, strings as 1029, an object as 1030, a stream as 1031. The
    // payload is taken now.
    TspRef<OrviThreadIntfs::IThreadTask> MakeTask(plat::UINT ACode, const QString &AText) const;
    TspRef<OrviThreadIntfs::IThreadTask> MakeTask(plat::UINT ACode, const QStringList &AStrings) const;
    TspRef<OrviThreadIntfs::IThreadTask> MakeTask(plat::UINT ACode, IDataObject *AObject) const;
    TspRef<OrviThreadIntfs::IThreadTask> MakeTask(plat::UINT ACode, IStreamSupport *AStream) const;

    // The same tasks between any two windows.
    static TspRef<OrviThreadIntfs::IThreadTask> StringTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode,
                                                           const QString &AText);
    static TspRef<OrviThreadIntfs::IThreadTask> StringsTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode,
                                                            const QStringList &AStrings);

protected:
    // The handlers by kind; each looks at the code. Unhandled, they answer 0.
    virtual void DoStrMessage(TOrviStrMessage &AMessage);
    virtual void DoStringsMessage(TOrviProxyStringsMessage &AMessage);
    virtual void DoStreamMessage(TOrviProxyStreamMessage &AMessage);
    // Every message but WM_COPYDATA; the default handler answers 0.
    virtual void WndMessage(plat::TMessage &AMessage);

    plat::HWND FHandle = 0;
    plat::HWND FProxy = 0;

private:
    void WndProc(plat::TMessage &AMessage);
    plat::LRESULT CopyData(const plat::TMessage &AMessage);
    plat::LRESULT JsonMessage(std::uintptr_t AKind, plat::HWND AFrom, const QString &AText);
    plat::LRESULT StreamMessage(plat::HWND AFrom, const char *ABytes, std::uint32_t ASize);
};
