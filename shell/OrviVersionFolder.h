#pragma once
// Side-by-side versions of the client: each lives in a folder named after
// its version beside the installed program, or beside the version folder the
// program itself runs from (a folder whose name holds "."). A version names
// a folder, so only dotted numbers ("2.1.0.9") are taken as versions; any
// other text has no folder.

#include <QtCore/QString>

// Digits in one or more parts separated by ".".
bool IsVersionText(const QString &AVersion);
// The folder that holds the version folders, ending with "/": the
// program's folder, or the one above it when that is a version folder.
QString VersionBaseFolder(const QString &AExePath);
// The version's folder, ending with "/" and created with its parents;
// empty for a text that is no version. AExePath: this program when empty.
QString GetVersionFolder(const QString &AVersion, const QString &AExePath = QString());
// The program file of that version in its folder, when it exists and
// reports that version; empty otherwise. Nothing is created.
QString GetVersionProgramFile(const QString &AVersion, const QString &AExePath = QString());
// The version a program file reports; empty for a file without one.
QString FileVersionText(const QString &AFileName);
