#pragma once
// The main windows of the page and service roles. Each is an enumerable
// window that answers the main process's window search (1196) and hands the
// messages of the shell's range to its role's application. The page role's
// window is the page window (OrviPageForm.h); the service role's stays
// hidden.

#include <Window.h>

#include <memory>

class TOrviServiceApp;

// The range of the shell's own messages between its processes.
inline constexpr plat::UINT OrviShellMessageFirst = 1128;
inline constexpr plat::UINT OrviShellMessageLast = 1261;
// Every role window answers it with -1, so the main process finds it.
inline constexpr plat::UINT OrviFindRoleWindow = 1196;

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
