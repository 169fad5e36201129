#pragma once
// The switches a program's command line accepts, checked before the program
// makes its application object or any window. A switch is written with "-",
// with the Linux "--", or with "/" where the program takes that form; its
// name, the part before any ":" and value, is compared ignoring case. Other
// arguments are parameters, which a program takes or refuses. "help" in any
// of the switch forms asks for the accepted switches.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace plat {

enum class TSlashSwitches { No, Yes };

class TProgramSwitches
{
public:
    // ASwitches: the names as the usage line shows them, without the leading
    // "-", a value after ":" ("InstallDir:folder"). AParameter: what a
    // parameter stands for in the usage line ("address"); none is taken when
    // it is empty.
    TProgramSwitches(QString AProgram, QStringList ASwitches, TSlashSwitches ASlash, QString AParameter = {});

    // The first argument that the program does not take; empty when it takes
    // them all.
    QString Unknown(const QStringList &AArguments) const;
    // The one line naming what the program takes.
    QString Usage() const;
    // Checks the arguments after the program's own: nothing when the program
    // goes on; otherwise the usage line was written, to stdout with 0 for
    // help, to stderr with 2 for an argument it does not take.
    std::optional<int> Check(int argc, char **argv) const;

private:
    // The name of a switch; none for a parameter.
    std::optional<QString> NameOf(const QString &AArgument) const;
    bool Takes(const QString &AArgument) const;

    QString FProgram;
    QStringList FSwitches;
    TSlashSwitches FSlash;
    QString FParameter;
};

} // namespace plat
