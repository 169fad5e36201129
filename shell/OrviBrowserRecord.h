#pragma once
// What the main application needs of a browser window it holds: the window,
// the windows of its pages that run in page processes (the receivers of
// broadcasts), and the repair of a page whose process died.

#include <Window.h>

#include <sys/types.h>

#include <vector>

class TOrviBrowserRecord
{
public:
    virtual ~TOrviBrowserRecord() = default;

    virtual plat::HWND Handle() const = 0;
    // Its window is the foreground window.
    virtual bool IsForeground() const = 0;
    // Its bar and tab pages that run in a process.
    virtual std::vector<plat::HWND> ProcessPageWindows() const = 0;
    // Its page (bar, tab or hidden) whose process was AProcessId gets a new
    // page process and reloads its address; false when no page of it ran
    // there.
    virtual bool RepairPage(pid_t AProcessId) = 0;
};
