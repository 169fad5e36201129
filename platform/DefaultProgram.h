#pragma once
// Opening a file with the desktop's program for its type: xdg-open, found
// on PATH, gets the file's absolute path as its one argument (no shell, so
// nothing in the name is read as a command). The call does not wait for
// the program.

#include <QtCore/QString>

namespace plat {

// False when the file does not exist or xdg-open could not be started.
bool OpenWithDefaultProgram(const QString &AFileName);

} // namespace plat
