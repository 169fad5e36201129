#pragma once
// Starting a program of the user's computer from client logic. Nothing
// goes through a shell: the program is an existing executable regular file
// (or an http, https or mailto address, handed to the desktop), its command
// line is split into arguments as a started program receives them and
// passed on unexpanded, and it runs in its own folder. Main thread only.

#include <QtCore/QString>

class IOrviSessionInfo;
class QWidget;

enum class TOrviProgramWait { NoWait, Wait };

class TOrviOutsideProgram
{
public:
    TOrviOutsideProgram() = delete;

    // An http, https or mailto address, or an existing executable regular file.
    static bool IsStartable(const QString &AProgram);
    // The text the white list keeps: a file's canonical path, an address as given.
    static QString WhiteListName(const QString &AProgram);
    // Whether the user lets AProgram start: a white-listed program at once,
    // else after "确定要访问外部程序[<program>]吗?" was answered Yes ("不再提醒"
    // white-lists it).
    static bool MayStart(IOrviSessionInfo &ASession, const QString &AProgram);
    // False, with one WARN log line, when nothing was started. With Wait a
    // started program is waited for in a local event loop with APage
    // (when given) disabled.
    static bool Start(const QString &AProgram, const QString &ACommandLine, TOrviProgramWait AWait,
                      QWidget *APage);
};
