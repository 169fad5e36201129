#include "OrviDesktopEntry.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(OrviDesktopEntry, exec_argument_survives_both_unescapings)
{
    struct Case {
        const char *argument, *expected;
    };
    const Case cases[] = {
        {"/opt/Orvisoft/Quillgrid/quillgrid", "\"/opt/Orvisoft/Quillgrid/quillgrid\""},
        {"/home/a b/quillgrid", "\"/home/a b/quillgrid\""},
        {"/x/100%", "\"/x/100%%\""},
        {"/x/$HOME", "\"/x/\\\\$HOME\""},
        {"/x/\"q\"", "\"/x/\\\\\"q\\\\\"\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
        {"/x/line\nbreak", "\"/x/line\\nbreak\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);

        EXPECT_EQ(DesktopExecArgument(QString::fromUtf8(c.argument)), QString::fromUtf8(c.expected));
    }
}
