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
    // The text the white list keeps for one consent: the program (a file's
    // canonical path, an address as given) and, after a NUL that no path
    // holds, the exact command line. A consent never covers another command
    // line of the same program, since one line of a shell or an interpreter
    // may do anything.
    static QString WhiteListName(const QString &AProgram, const QString &ACommandLine);
    // Whether the user lets AProgram start with ACommandLine: at once when
    // that pair is white-listed, else after the question naming the program,
    // the command line and the template asking for it was answered Yes
    // ("不再提醒" white-lists the pair).
    static bool MayStart(IOrviSessionInfo &ASession, const QString &AProgram, const QString &ACommandLine,
                         const QString &ATemplateName);
    // MayStart, then Start without waiting; true when the program started.
    static bool StartWithConsent(IOrviSessionInfo &ASession, const QString &AProgram, const QString &ACommandLine,
                                 const QString &ATemplateName, QWidget *APage);
    // False, with one WARN log line, when nothing was started. With Wait a
    // started program is waited for in a local event loop with APage
    // (when given) disabled.
    static bool Start(const QString &AProgram, const QString &ACommandLine, TOrviProgramWait AWait,
                      QWidget *APage);
};
