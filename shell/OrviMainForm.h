#pragma once
// The hidden main window of the main role, with the main application on it.
// It ends the process on 1224 and on the close request naming this
// program, carries out the newcomer's side of the single-instance
// hand-shake (1132: it waits while the running client lives, and ends with
// a failure when the address could not be handed over), and hands the
// shell's messages to the main application.

#include <Window.h>

#include <QtCore/QString>

#include <memory>

class TOrviChiefApp;
namespace OrviMainFormImpl {
class TNewcomerWait;
}

class TOrviMainForm
{
public:
    // ACmd: the command text a newcomer hands to the first instance.
    explicit TOrviMainForm(const QString &ACmd);
    ~TOrviMainForm();
    TOrviMainForm(const TOrviMainForm &) = delete;
    TOrviMainForm &operator=(const TOrviMainForm &) = delete;

    plat::HWND Handle() const { return FHandle; }
    TOrviChiefApp &MainApp() const { return *FMainApp; }

private:
    void FormCreate();
    void WndProc(plat::TMessage &AMessage);
    enum class TEndCode { Success, Failure };

    void HandOver(plat::HWND AFirst);
    void GiveUp(const QString &AReason);
    void Terminate(TEndCode ACode = TEndCode::Success);

    QString FCmd;
    plat::HWND FHandle = 0;
    std::unique_ptr<TOrviChiefApp> FMainApp;
    // A newcomer's wait for the running client's answer; none in the first instance.
    std::unique_ptr<OrviMainFormImpl::TNewcomerWait> FNewcomerWait;
    // An answer was taken or the wait given up: later answers change nothing.
    bool FHandOverEnded = false;
};

// Installs the main window as the main role's window; it lives until the
// application quits.
void InstallMainForm();
