#pragma once
// The base of the client's window-message receivers: an object that answers
// for a window handle. Messages reach it through WndProc, which runs the
// object's handler for the message number (Dispatch) and catches whatever a
// handler raises, so that nothing crosses the event loop. A message without
// a handler gets the result 0, as there is no system default procedure here.

#include "spCustomObject.h"

#include <Window.h>

#include <memory>
#include <utility>

class TOrviProxy : public TspCustomObject
{
public:
    // Makes the object and then runs its Initialize, which a constructor
    // cannot reach in a descendant. Receivers are made this way.
    template <class T, class... TArgs>
    static std::unique_ptr<T> Create(TArgs &&...AArgs)
    {
        auto result = std::make_unique<T>(std::forward<TArgs>(AArgs)...);
        static_cast<TOrviProxy &>(*result).Initialize();
        return result;
    }

    plat::HWND Handle() const { return FHandle; }

    virtual void WndProc(plat::TMessage &AMessage);
    // Writes what a handler raised to the log at ERROR and posts error 6 to
    // the process's error reporter.
    void HandleException(std::exception_ptr E) override;

protected:
    explicit TOrviProxy(plat::HWND AHandle) : FHandle(AHandle) {}

    // The set-up hook that Create runs once the object is complete.
    virtual void Initialize() {}

private:
    plat::HWND FHandle = 0;
};
