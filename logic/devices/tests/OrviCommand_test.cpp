#include "OrviCommand.h"

#include "spString.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

TEST(TOrviCommand, hands_the_commands_to_the_handler_and_skips_the_switches)
{
    TOrviCommand command;
    QStringList heard;
    command.OnCommand = [&](TOrviCommand &, const QString &AValue) { heard << AValue; };
    command.Params.push_back({QStringLiteral("s"), {}});

    command.Analyze(QStringLiteral("x \"b c\" -s:v /t \"\"y"), false);

    EXPECT_EQ(heard, (QStringList{"x", "b c", "y"}));
    EXPECT_EQ(command.Params.size(), 1u);
}

TEST(TOrviCommand, a_changed_command_text_is_trimmed_and_analysed_with_its_parameters_emptied)
{
    TOrviCommand command;
    QStringList heard;
    command.OnCommand = [&](TOrviCommand &, const QString &AValue) { heard << AValue; };
    command.Params.push_back({QStringLiteral("s"), {}});

    command.SetCommandStr(QStringLiteral("  open -s:v "));
    command.SetCommandStr(QStringLiteral("open -s:v"));

    EXPECT_EQ(command.CommandStr(), "open -s:v");
    EXPECT_EQ(heard, QStringList{"open"});
    EXPECT_TRUE(command.Params.empty());
}

TEST(TOrviCommand, the_program_and_the_rest_of_a_command_line)
{
    const struct
    {
        const char *Line, *File, *Rest;
    } cases[] = {
        {R"("/opt/q g/quillgrid" -page)", "/opt/q g/quillgrid", "-page"},
        {"/opt/quillgrid  -page  x ", "/opt/quillgrid", "-page  x"},
        {"/opt/quillgrid", "/opt/quillgrid", ""},
        {R"("/opt/q g/quillgrid")", "/opt/q g/quillgrid", ""},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Line);
        EXPECT_EQ(TOrviCommand::AppFileName(QString::fromUtf8(test.Line)), QString::fromUtf8(test.File));
        EXPECT_EQ(TOrviCommand::AppCommandLine(QString::fromUtf8(test.Line)), QString::fromUtf8(test.Rest));
    }
}

TEST(TOrviCommand, reads_the_process_s_own_command_line)
{
    const QString line = TspString::ProcessCmdLine();

    EXPECT_EQ(TOrviCommand::AppFileName(), TOrviCommand::AppFileName(line));
    EXPECT_FALSE(TOrviCommand::AppFileName().isEmpty());
    EXPECT_EQ(TOrviCommand::AppCommandLine(), TOrviCommand::AppCommandLine(line));
}
