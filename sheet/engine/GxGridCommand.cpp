/*
 * Runs a command's steps in a fixed order between its hooks and derives its default name from its
 * runtime type.
 */
#include "GxGridCommand.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

TGxGridCommand::TGxGridCommand() = default;

TGxGridCommand::~TGxGridCommand() = default;

QString TGxGridCommand::GetCommandName() const
{
    const char *mangled = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, so the buffer is released with free.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    const QString name = QString::fromLatin1(status == 0 ? demangled.get() : mangled);
    // Only the class's own name, as a menu or a log shows it.
    const qsizetype separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

QString TGxGridCommand::GetDescription() const
{
    return GetCommandName();
}

void TGxGridCommand::DoExec()
{
    BeforeExec();
    Exec();
    FinishExec();
}

void TGxGridCommand::FinishExec()
{
    AfterExec();
    // Cleared last, so AfterExec still sees the first run; an exception before this leaves it
    // true.
    FIsFirstExec = false;
}

void TGxGridCommand::DoUndo()
{
    BeforeUndo();
    Undo();
    AfterUndo();
}
