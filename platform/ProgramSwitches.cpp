#include "ProgramSwitches.h"

#include <cstdio>
#include <utility>

namespace plat {

namespace {

const QString HelpName = QStringLiteral("help");

} // namespace

TProgramSwitches::TProgramSwitches(QString AProgram, QStringList ASwitches, TSlashSwitches ASlash, QString AParameter)
    : FProgram(std::move(AProgram)), FSwitches(std::move(ASwitches)), FSlash(ASlash), FParameter(std::move(AParameter))
{
}

std::optional<QString> TProgramSwitches::NameOf(const QString &AArgument) const
{
    qsizetype start = 0;
    if (AArgument.startsWith(u"--"))
        start = 2;
    else if (AArgument.startsWith(u'-') || (FSlash == TSlashSwitches::Yes && AArgument.startsWith(u'/')))
        start = 1;
    else
        return std::nullopt;
    return AArgument.mid(start).section(u':', 0, 0);
}

bool TProgramSwitches::Takes(const QString &AArgument) const
{
    const std::optional<QString> name = NameOf(AArgument);
    if (!name)
        return !FParameter.isEmpty();
    for (const QString &known : FSwitches)
        if (!name->isEmpty() && known.section(u':', 0, 0).compare(*name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TProgramSwitches::Unknown(const QStringList &AArguments) const
{
    for (const QString &argument : AArguments)
        if (!Takes(argument))
            return argument;
    return QString();
}

QString TProgramSwitches::Usage() const
{
    QString line = QStringLiteral("usage: ") + FProgram;
    if (!FParameter.isEmpty())
        line += QStringLiteral(" [%1]").arg(FParameter);
    for (const QString &known : FSwitches)
        line += QStringLiteral(" [-%1]").arg(known);
    if (FSwitches.isEmpty() && FParameter.isEmpty())
        return line + QStringLiteral(" (no arguments)");
    if (FSwitches.isEmpty())
        return line;
    return line + (FSlash == TSlashSwitches::Yes ? QStringLiteral("; a switch may also be written --name or /name")
                                                  : QStringLiteral("; a switch may also be written --name"));
}

std::optional<int> TProgramSwitches::Check(int argc, char **argv) const
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    for (const QString &argument : arguments)
        if (NameOf(argument).value_or(QString()).compare(HelpName, Qt::CaseInsensitive) == 0) {
            std::fprintf(stdout, "%s\n", Usage().toLocal8Bit().constData());
            return 0;
        }
    const QString unknown = Unknown(arguments);
    if (unknown.isEmpty())
        return std::nullopt;
    std::fprintf(stderr, "%s: unknown argument \"%s\"; %s\n", FProgram.toLocal8Bit().constData(),
                 unknown.toLocal8Bit().constData(), Usage().toLocal8Bit().constData());
    return 2;
}

} // namespace plat
