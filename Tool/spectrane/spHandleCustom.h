#pragma once
// Objects that own a hidden message-only window through which the event
// loop calls back into them. The window lives exactly as long as the base
// part of the object: it exists before a descendant's constructor runs and
// after its destructor. Messages run WndProc on the thread that created the
// object; an exception raised there goes to HandleException and never
// reaches the event loop.

#include "spLockCustom.h"

#include <Window.h>

#include <functional>

// The window itself: created on construction, destroyed on destruction.
class TspHiddenWindow
{
public:
    // AProc runs for every message; what it raises is handed to AOwner's HandleException.
    TspHiddenWindow(TspCustomObject &AOwner, std::function<void(plat::TMessage &)> AProc);
    ~TspHiddenWindow();
    TspHiddenWindow(const TspHiddenWindow &) = delete;
    TspHiddenWindow &operator=(const TspHiddenWindow &) = delete;

    plat::HWND Handle() const { return FHandle; }

private:
    plat::HWND FHandle = 0;
};

class TspHandleCustom : public TspCustomObject
{
public:
    plat::HWND Handle() const { return FHandle.Handle(); }
    // The window procedure: runs the object's handler for the message.
    virtual void WndProc(plat::TMessage &AMessage);

protected:
    TspHandleCustom();

private:
    TspHiddenWindow FHandle;
};

class TspHandleLockCustom : public TspLockCustom
{
public:
    plat::HWND Handle() const { return FHandle.Handle(); }
    virtual void WndProc(plat::TMessage &AMessage);

protected:
    TspHandleLockCustom();

private:
    // Declared after the lock of the base, so it is destroyed before it.
    TspHiddenWindow FHandle;
};
