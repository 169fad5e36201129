#pragma once
// A message box for a caller that keeps serving its messages while the user
// answers (a page's question that another process asks): the box is put to
// the process's reporter from a thread of its own while the caller waits in
// WaitExec. The box type and the answer keep the message-box numbers: the
// buttons in the low four bits (0 OK, 1 OK and Cancel, 3 Yes, No and Cancel,
// 4 Yes and No, 5 Retry and Cancel), the icon in the next four (0x10 error,
// 0x30 warning); the answer is the button pressed.

#include <Window.h>

#include <QtCore/QString>

#include <cstdint>

class TOrviMessageBox
{
public:
    enum : int { IDOK = 1, IDCANCEL = 2, IDRETRY = 4, IDYES = 6, IDNO = 7 };

    TOrviMessageBox() = delete;

    // The caption names the asking page in the log only: the reporter's
    // boxes carry the program's title.
    static int Show(plat::HWND AOwner, std::uint32_t AType, const QString &ACaption, const QString &AText);
    // The same on the calling thread.
    static int Ask(std::uint32_t AType, const QString &AText);
};
