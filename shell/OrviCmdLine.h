#pragma once
// The command-line routines of the process roles. Switches begin with "-"
// and may carry a value after ":" ("-InstallDir:/opt/q/"); comparisons
// ignore case.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// Reads the next token of ACmdText from APos on: characters with code 1 to
// 32 and pairs of adjacent double quotes before it are skipped; a double
// quote opens a stretch, up to the next one, that may hold blanks and
// gives its characters without the quotes. Empty at the end of the text.
QString NextCmdToken(const QString &ACmdText, qsizetype &APos);
// The tokens of a command text, as a started program receives them.
QStringList CmdTokens(const QString &ACmdText);
// The process's command line without the program path.
QString GetCmdLineTail();
// The token with that index (from 0), switches included.
QString GetCmdToken(const QString &ACmdText, int AIndex);
// The token with that index among those that are no switches.
QString GetCmdParam(const QString &ACmdText, int AIndex);
// ASwitch must begin with "-" and hold no ":"; the tokens of ACmdText (the
// command-line tail when none is given) that begin with "-" are compared
// with it after being cut before their first ":", a token's Linux form with
// "--" as the one with "-".
bool HasCmdSwitch(const QString &ASwitch, const QString &ACmdText = QString());
// A token of the line that is no switch equals AText; a text beginning with
// "-" is never found.
bool HasCmdParam(const QString &AText, const QString &ACmdText = QString());
// The program path with every "/", "\" and ":" replaced by "_": the name of
// the main role's single-instance lock.
QString GetInstanceMutexName(const QString &AExePath = QString());
// The program's arguments checked before anything is made: an exit code
// when they ask for help or hold a switch the process roles do not know.
std::optional<int> CheckQuillgridSwitches(int argc, char **argv);
