#pragma once
// Values of desktop entries (the launchers and URL handlers the desktop
// reads from .desktop files).

#include <QtCore/QString>

// One argument of an Exec line: quoted, with the characters the quoting
// reserves escaped, then escaped again as a desktop entry value, so that
// the desktop hands the program exactly AArgument.
QString DesktopExecArgument(const QString &AArgument);
