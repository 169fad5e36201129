#pragma once
// The hidden main windows of the page and service roles. Each is an
// enumerable window that answers the main process's window search (1196)
// and hands the messages of the shell's range to its role's application.
// The page window stays this plain one until the page window with its views
// takes its place.

#include "OrviResponseCheck.h"

#include <Window.h>

#include <memory>

class TOrviPageApp;
class TOrviServiceApp;

// The range of the shell's own messages between its processes.
inline constexpr plat::UINT OrviShellMessageFirst = 1128;
inline constexpr plat::UINT OrviShellMessageLast = 1261;
// Every role window answers it with -1, so the main process finds it.
inline constexpr plat::UINT OrviFindRoleWindow = 1196;

class TOrviPageForm
{
public:
    TOrviPageForm();
    ~TOrviPageForm();
    TOrviPageForm(const TOrviPageForm &) = delete;
    TOrviPageForm &operator=(const TOrviPageForm &) = delete;

    plat::HWND Handle() const { return FHandle; }
    TOrviPageApp &PageApp() const { return *FPageApp; }

private:
    void WndProc(plat::TMessage &AMessage);

    plat::HWND FHandle = 0;
    std::unique_ptr<TOrviPageApp> FPageApp;
    // The update request the page process replaced by its own.
    decltype(TOrviResponseHooks::UpdateRequest) FFormerUpdateRequest;
};

class TOrviServicForm
{
public:
    TOrviServicForm();
    ~TOrviServicForm();
    TOrviServicForm(const TOrviServicForm &) = delete;
    TOrviServicForm &operator=(const TOrviServicForm &) = delete;

    plat::HWND Handle() const { return FHandle; }
    TOrviServiceApp &ServiceApp() const { return *FServiceApp; }

private:
    void WndProc(plat::TMessage &AMessage);
    bool IsCloseRequest(const plat::TMessage &AMessage) const;

    plat::HWND FHandle = 0;
    std::unique_ptr<TOrviServiceApp> FServiceApp;
};

// Installs the page and service windows as the roles' windows; they live
// until the application quits.
void InstallRoleForms();
