/*
 * Pins how a command line is cut into tokens, how switches and parameters are found in it, and how
 * a program path becomes an instance name. The text is passed in, so the arguments of the test
 * process play no part.
 */
#include "OrviCmdLine.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(OrviCmdLine, tokens_skip_blanks_and_empty_quotes_and_keep_quoted_blanks)
{
    const QString text = R"("" "a b" c)";
    qsizetype pos = 0;

    // pos moves on with each call, and an empty answer marks the end of the text.
    EXPECT_EQ(NextCmdToken(text, pos), "a b");
    EXPECT_EQ(NextCmdToken(text, pos), "c");
    EXPECT_EQ(NextCmdToken(text, pos), "");
    EXPECT_EQ(GetCmdToken(R"(-x a "b c")", 2), "b c");
    // Parameters are counted from 0 without the switches: a is 0 and "b c" is 1, although it is
    // token 2.
    EXPECT_EQ(GetCmdParam(R"(-x a "b c")", 1), "b c");
    EXPECT_EQ(GetCmdParam(R"(-x a "b c")", 2), "");
    // A zero character ends the text, so the b behind it is not found.
    EXPECT_EQ(GetCmdToken(QString("a") + QChar(0) + " b", 1), "");
}

TEST(OrviCmdLine, switches_match_by_name_before_their_value)
{
    struct TCase
    {
        QString Switch;
        QString Text;
        bool Expected;
    };
    // Case is ignored, and one or two dashes in the text match, but not three. The switch must
    // carry its own dash, and its name must end where the text's name ends or a colon begins the
    // value.
    const TCase cases[] = {
        {"-InstallDir", R"(-InstallDir:"/opt/q d/")", true},
        {"-installdir", R"(x -InstallDir:"/opt/q d/")", true},
        {"-InstallDir", "InstallDir:x", false},
        {"InstallDir", "-InstallDir", false},
        {"-InstallDir:", "-InstallDir:x", false},
        {"-page", "-pages", false},
        {"-page", "--page", true},
        {"-MultiInstance", "x --multiinstance:1", true},
        {"-page", "---page", false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Switch + " in " + c.Text).toStdString());
        EXPECT_EQ(HasCmdSwitch(c.Switch, c.Text), c.Expected);
    }
    EXPECT_TRUE(HasCmdParam("URL", "-x url"));
    EXPECT_FALSE(HasCmdParam("-x", "-x url"));
}

TEST(OrviCmdLine, the_instance_name_is_the_program_path_without_separators)
{
    EXPECT_EQ(GetInstanceMutexName("/opt/q d/quillgrid"), "_opt_q d_quillgrid");
    EXPECT_EQ(GetInstanceMutexName("C:\\q\\quillgrid.exe"), "C__q_quillgrid.exe");
}
