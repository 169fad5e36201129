#include "OrviCommand.h"

#include "OrviCmdLine.h"
#include "spString.h"

void TOrviCommand::SetCommandStr(const QString &AValue)
{
    const QString value = AValue.trimmed();
    if (value == FCommandStr)
        return;
    FCommandStr = value;
    Analyze(FCommandStr, true);
}

void TOrviCommand::Analyze(const QString &ACommandStr, bool ACheckParam)
{
    if (ACheckParam)
        Params.clear();
    for (const QString &token : CmdTokens(ACommandStr)) {
        const bool isSwitch = token.startsWith(u'-') || token.startsWith(u'/');
        if (!isSwitch && OnCommand)
            OnCommand(*this, token);
    }
}

QString TOrviCommand::AppFileName()
{
    return AppFileName(TspString::ProcessCmdLine());
}

QString TOrviCommand::AppCommandLine()
{
    return AppCommandLine(TspString::ProcessCmdLine());
}

QString TOrviCommand::AppFileName(const QString &ACmdLine)
{
    if (ACmdLine.startsWith(u'"')) {
        const qsizetype close = ACmdLine.indexOf(u'"', 1);
        return ACmdLine.mid(1, close < 0 ? -1 : close - 1);
    }
    return ACmdLine.section(u' ', 0, 0);
}

QString TOrviCommand::AppCommandLine(const QString &ACmdLine)
{
    if (ACmdLine.startsWith(u'"')) {
        const qsizetype close = ACmdLine.indexOf(u'"', 1);
        return close < 0 ? QString() : ACmdLine.mid(close + 1).trimmed();
    }
    const qsizetype blank = ACmdLine.indexOf(u' ');
    return blank < 0 ? QString() : ACmdLine.mid(blank + 1).trimmed();
}
