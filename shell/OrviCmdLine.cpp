/*
 * Splits command texts into tokens and answers questions about their switches and parameters.
 * NextCmdToken does the reading and moves a position, CmdTokens repeats it to the end, and the
 * lookups work on that list. HasCmdSwitch and HasCmdParam fall back to the process's own command
 * line, from which GetCmdLineTail removes the program path.
 */
#include "OrviCmdLine.h"

#include "spString.h"

#include <Folders.h>
#include <ProgramSwitches.h>

#include <QtCore/QFileInfo>

#include <algorithm>

namespace OrviCmdLine {

bool IsBlank(QChar AChar)
{
    // NUL is left out, so NextCmdToken does not skip it as a leading blank and stops there.
    return AChar.unicode() >= 1 && AChar.unicode() <= 32;
}

QString TextOrTail(const QString &ACmdText)
{
    return ACmdText.isEmpty() ? GetCmdLineTail() : ACmdText;
}

// The first token of a command line and where the rest begins; none when
// the token has no closing quote or no blank after it.
bool SplitProgram(const QString &ALine, QString &AProgram, qsizetype &ARest)
{
    if (ALine.startsWith(u'"')) {
        const qsizetype close = ALine.indexOf(u'"', 1);
        if (close < 0)
            return false;
        // For the line "/opt/q/app" -page the closing quote is at 11, so AProgram is /opt/q/app
        // and ARest is 12, the blank before -page.
        AProgram = ALine.mid(1, close - 1);
        ARest = close + 1;
        return true;
    }
    const qsizetype blank = ALine.indexOf(u' ');
    if (blank < 0)
        return false;
    AProgram = ALine.left(blank);
    ARest = blank + 1;
    return true;
}

bool IsProgramPath(const QString &AToken)
{
    const QString exe = plat::ProgramFileName();
    const QFileInfo info(exe);
    const QString withoutSuffix = info.path() + u'/' + info.completeBaseName();
    // The token may be the full path, a path that resolves to it from the current folder, or the
    // full path without its last suffix.
    return AToken.compare(exe, Qt::CaseInsensitive) == 0
           || QFileInfo(AToken).absoluteFilePath().compare(exe, Qt::CaseInsensitive) == 0
           || AToken.compare(withoutSuffix, Qt::CaseInsensitive) == 0;
}

} // namespace OrviCmdLine

QString NextCmdToken(const QString &ACmdText, qsizetype &APos)
{
    const qsizetype size = ACmdText.size();
    while (APos < size) {
        if (OrviCmdLine::IsBlank(ACmdText[APos]))
            ++APos;
        else if (ACmdText[APos] == u'"' && APos + 1 < size && ACmdText[APos + 1] == u'"')
            APos += 2;
        else
            break;
    }
    QString token;
    bool quoted = false;
    for (; APos < size; ++APos) {
        const QChar c = ACmdText[APos];
        // Quotes toggle the state and are dropped, so text on both sides joins: "a b"c d gives the
        // token a bc, with APos left on the blank before d. An unclosed quote runs to the end of
        // the text.
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c.unicode() <= 32)
            break;
        else
            token.append(c);
    }
    return token;
}

QString GetCmdLineTail()
{
    const QString line = TspString::ProcessCmdLine();
    QString program;
    qsizetype rest = 0;
    // When the first token is not this program's path the line is kept whole, so that no real
    // argument is lost.
    if (!OrviCmdLine::SplitProgram(line, program, rest) || !OrviCmdLine::IsProgramPath(program))
        return line.trimmed();
    return line.mid(rest).trimmed();
}

QStringList CmdTokens(const QString &ACmdText)
{
    QStringList tokens;
    qsizetype pos = 0;
    while (pos < ACmdText.size()) {
        // Compared after the read: at a NUL the position does not move, and without that test the
        // loop would never end.
        const qsizetype before = pos;
        const QString token = NextCmdToken(ACmdText, pos);
        // A NUL ends the text; nothing after it is read.
        if (pos == before || (token.isEmpty() && pos >= ACmdText.size()))
            break;
        tokens.append(token);
    }
    return tokens;
}

QString GetCmdToken(const QString &ACmdText, int AIndex)
{
    return CmdTokens(ACmdText).value(AIndex);
}

QString GetCmdParam(const QString &ACmdText, int AIndex)
{
    QStringList params = CmdTokens(ACmdText);
    // Switches go before the index is applied: in "-page x -float y" index 1 is y.
    params.removeIf([](const QString &AToken) { return AToken.startsWith(u'-'); });
    return params.value(AIndex);
}

bool HasCmdSwitch(const QString &ASwitch, const QString &ACmdText)
{
    if (!ASwitch.startsWith(u'-') || ASwitch.contains(u':'))
        return false;
    const QStringList tokens = CmdTokens(OrviCmdLine::TextOrTail(ACmdText));
    return std::any_of(tokens.begin(), tokens.end(), [&](const QString &AToken) {
        const QString token = AToken.startsWith(u"--") ? AToken.mid(1) : AToken;
        // A token "--InstallDir:/opt/q/" is compared as "-InstallDir". Since tokens are cut at the
        // colon, a switch holding one could never match.
        return token.startsWith(u'-') && token.section(u':', 0, 0).compare(ASwitch, Qt::CaseInsensitive) == 0;
    });
}

bool HasCmdParam(const QString &AText, const QString &ACmdText)
{
    if (AText.startsWith(u'-'))
        return false;
    const QStringList tokens = CmdTokens(OrviCmdLine::TextOrTail(ACmdText));
    return std::any_of(tokens.begin(), tokens.end(), [&](const QString &AToken) {
        return !AToken.startsWith(u'-') && AToken.compare(AText, Qt::CaseInsensitive) == 0;
    });
}

QString GetInstanceMutexName(const QString &AExePath)
{
    QString name = AExePath.isEmpty() ? plat::ProgramFileName() : AExePath;
    // "/opt/q/app" becomes "_opt_q_app".
    for (const QChar c : {u'/', u'\\', u':'})
        name.replace(c, u'_');
    return name;
}

std::optional<int> CheckQuillgridSwitches(int argc, char **argv)
{
    static const plat::TProgramSwitches switches(
        QStringLiteral("quillgrid"),
        {QStringLiteral("page"), QStringLiteral("service"), QStringLiteral("MainInstance"),
         QStringLiteral("MultiInstance"), QStringLiteral("float")},
        plat::TSlashSwitches::No, QStringLiteral("address"));
    return switches.Check(argc, argv);
}
