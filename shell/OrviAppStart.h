#pragma once
// From program start to the role's main window: the role tests in their
// fixed order (update, page, service, main) and what each role starts.
// The windows of the roles come from later parts of the shell, which
// install them here from the start-up routine; by default no role makes a
// window and the process ends after its start.

#include <QtCore/QString>

#include <functional>

struct TOrviRoleHooks
{
    // Each makes the role's windows and says whether a main window exists.
    std::function<bool()> CreatePageWindow;
    std::function<bool()> CreateServiceWindow;
    // With the command text that the main application opens.
    std::function<bool(const QString &ACmd)> CreateMainWindow;
};

TOrviRoleHooks &OrviRoleHooks();

// The update role: true when this process is an updater and is to end.
// Another updater of this program ends this one at once; the target path
// must name an existing folder. Otherwise the whole update runs here: the
// update window puts the package's installer beside the target, and the
// installer is started once this updater's lock is gone.
bool IsUpdateApp();
// Runs the first role that holds; true when it made a main window, so the
// event loop is to run.
bool StartAppByRole();
