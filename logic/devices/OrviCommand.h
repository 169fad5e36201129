#pragma once
// A program's own command line, split into commands and switches: every
// token that is no switch goes to OnCommand; a switch ("-name[:value]" or
// "/name[:value]") names one of the parameters. Tokens are split as a
// started program receives them (NextCmdToken of shell/OrviCmdLine.h).

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TOrviCommand;

using TOrviValueEvent = std::function<void(TOrviCommand &ASender, const QString &AValue)>;

struct TOrviCmdParam
{
    QString ParamName;
    TOrviValueEvent OnGetValue;
};

using TOrviCmdParams = std::vector<TOrviCmdParam>;

class TOrviCommand
{
public:
    TOrviCmdParams Params;
    TOrviValueEvent OnCommand;

    const QString &CommandStr() const { return FCommandStr; }
    // Trimmed; a changed text is analysed at once, checking parameters.
    void SetCommandStr(const QString &AValue);
    // Hands the tokens that are no switches to OnCommand, in order. With
    // ACheckParam the parameters are emptied first (switches then find none).
    void Analyze(const QString &ACommandStr, bool ACheckParam);

    // The program of the process's command line: the text between the first
    // two double quotes when it begins with one, else up to the first blank.
    static QString AppFileName();
    // The rest of the process's command line, trimmed.
    static QString AppCommandLine();
    // The same of a given command line.
    static QString AppFileName(const QString &ACmdLine);
    static QString AppCommandLine(const QString &ACmdLine);

private:
    QString FCommandStr;
};
