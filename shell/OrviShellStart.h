#pragma once
// The shell's start-up registration, run once by each program and each test
// executable that needs it, after the libraries below have registered
// theirs: the error texts of the process reporter and the window messages
// registered by name, the rule that sends a page to the login address
// while it navigates, the push-command executor and the message centre's
// start after a member login.

#include <Window.h>

// Numbers of the messages registered by name; the same in every process.
struct TOrviShellMessages
{
    // A second instance announces itself to the first.
    plat::UINT SecondInstance = 0;
    // Close request addressed by program path (wParam: an atom holding it).
    plat::UINT CloseByExeName = 0;
    // A float start looks for a browser that can show its page.
    plat::UINT FloatPage = 0;
};

void RegisterShell();
// Filled by RegisterShell.
const TOrviShellMessages &ShellMessages();
