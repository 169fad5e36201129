#pragma once
// Where the browser window reaches the member login views: the member login
// window (TOrviVipLoginView.Execute) and the member login page of
// "quillgrid://viplogin" addresses (TOrviVipErrorForm.VipLogin). The member
// login module installs them at start-up; until then a call is logged and
// shows nothing. Main thread of the main process.

#include <functional>

class QString;
class QWidget;

struct TOrviVipLoginHooks
{
    // Shows the member login window modally; true when the user logged in.
    std::function<bool()> Execute;
    // Builds the member login page for the address in the local page window
    // AForm and starts its login.
    std::function<void(QWidget &AForm, const QString &AUrl)> VipLogin;
};

TOrviVipLoginHooks &OrviVipLoginHooks();

// The installed views, or a log line.
bool ExecuteVipLoginView();
void ShowVipLoginPage(QWidget &AForm, const QString &AUrl);
