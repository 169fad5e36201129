/*
 * Checks argument lists against the switches a program declares: Unknown gives back the first
 * argument the program does not take, Usage builds the help line, and Check gives an exit code, or
 * nothing when the program may go on. The three sample programs differ in whether they accept
 * slashes and a plain parameter.
 */
#include "ProgramSwitches.h"

#include <gtest/gtest.h>

using plat::TProgramSwitches;
using plat::TSlashSwitches;

namespace {

const TProgramSwitches Client(QStringLiteral("client"), {QStringLiteral("page"), QStringLiteral("MultiInstance")},
                              TSlashSwitches::No, QStringLiteral("address"));
// After the colon stands the word that the usage line shows for the value; it is not part of the
// switch's name.
const TProgramSwitches Installer(QStringLiteral("installer"), {QStringLiteral("quiet"), QStringLiteral("InstallDir:folder")},
                                 TSlashSwitches::Yes, QStringLiteral("address"));
const TProgramSwitches Service(QStringLiteral("service"), {}, TSlashSwitches::No);

} // namespace

TEST(TProgramSwitches, takes_its_switches_in_every_form_and_names_the_first_it_does_not)
{
    struct TCase
    {
        const TProgramSwitches &Program;
        QStringList Arguments;
        QString Unknown;
    };
    // With slashes off, /tmp/a.html is a plain argument; with them on, /bogus is a switch and so
    // is refused. The second case has two unknown switches and expects the first.
    const TCase cases[] = {
        {Client, {"-page", "--PAGE", "-multiinstance:x", "quillgrid://home", "/tmp/a.html"}, ""},
        {Client, {"http://h/", "--bogus", "-x"}, "--bogus"},
        {Client, {"-"}, "-"},
        {Installer, {"/quiet", "--quiet", "-InstallDir:/opt/q", "--installdir:/opt/q", "a"}, ""},
        {Installer, {"/bogus"}, "/bogus"},
        {Service, {}, ""},
        {Service, {"anything"}, "anything"},
        {Service, {"--bogus"}, "--bogus"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Arguments.join(u' ').toStdString());
        EXPECT_EQ(test.Program.Unknown(test.Arguments), test.Unknown);
    }
}

TEST(TProgramSwitches, the_usage_line_names_the_parameter_the_switches_and_their_other_forms)
{
    EXPECT_EQ(Client.Usage(), "usage: client [address] [-page] [-MultiInstance]; a switch may also be written --name");
    EXPECT_EQ(Installer.Usage(), "usage: installer [address] [-quiet] [-InstallDir:folder]; a switch may also be "
                                 "written --name or /name");
    EXPECT_EQ(Service.Usage(), "usage: service (no arguments)");
}

TEST(TProgramSwitches, help_ends_the_program_well_and_an_unknown_argument_with_an_error)
{
    // argv is an array of pointers to writable char, which string literals cannot fill.
    char program[] = "client";
    char help[] = "--help";
    char bogus[] = "--bogus";
    char page[] = "-page";
    char *asksHelp[] = {program, bogus, help};
    char *wrong[] = {program, page, bogus};
    char *right[] = {program, page};

    // Help wins although an unknown switch stands before it.
    EXPECT_EQ(Client.Check(3, asksHelp), 0);
    EXPECT_EQ(Client.Check(3, wrong), 2);
    EXPECT_EQ(Client.Check(2, right), std::nullopt);
}
