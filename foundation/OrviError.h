#pragma once
// The process's error reporter: numbered error texts and the last error
// code, recorded through messages to a hidden window of its own so that any
// thread can post an error. Nothing is shown to the user; the codes are
// read back by whoever needs them. The shell's start-up routine registers
// the texts 0 to 6.

#include <Window.h>

#include <QtCore/QString>

#include <mutex>
#include <vector>

// "代理消息处理错误。": a window message handler raised.
inline constexpr int ProxyMessageError = 6;

// Messages of the reporter's window.
inline constexpr plat::UINT WM_ORVI_ERROR_REPORTER = 1124;
inline constexpr plat::UINT WM_ORVI_ERROR_CODE = 1125;
inline constexpr plat::UINT WM_ORVI_ERROR_TEXT = 1126;
inline constexpr plat::UINT WM_ORVI_ERROR_TERMINATE = 1127;

class TOrviError
{
public:
    // The window belongs to the calling thread.
    TOrviError();
    virtual ~TOrviError();
    TOrviError(const TOrviError &) = delete;
    TOrviError &operator=(const TOrviError &) = delete;

    plat::HWND Handle() const { return FError; }
    int LastError() const;

    // Registers the text for the code, or replaces the text of a registered code.
    void SetErrorText(int ACode, const QString &AText);
    // -1 when no code has that text.
    int GetErrorCode(const QString &AMsg) const;
    // Empty when the code has no text.
    QString GetMsgString(int ACode) const;

protected:
    virtual void SetLastError(int ACode);
    // Ends the event loop of the application.
    virtual void Terminate();

private:
    struct TEntry
    {
        QString Text;
        int Code;
    };

    void WndProc(plat::TMessage &AMessage);
    // 1126: a text of this process gets a code, which becomes the last error.
    void AddText(plat::WPARAM ACode, const QString &AText);
    int NewCode() const;
    const TEntry *FindText(const QString &AText) const;
    bool CodeTaken(int ACode) const;

    plat::HWND FError = 0;
    mutable std::recursive_mutex FLock;
    int FLastError = 0;
    std::vector<TEntry> FMsgs;
};

// The process's reporter, made on first use; message 1124 names another.
TOrviError &GetAppErrorReporter();
// Safe from any thread: posts the code to the reporter.
void PostAppError(int ACode);
void CheckAppError(bool ACondition, int ACode);
void SetAppErrorText(int ACode, const QString &AText);
int GetErrorCode(const QString &AMsg);
QString GetMsgString(int AErrorCode);
