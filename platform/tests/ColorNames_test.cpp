/*
 * Looks colours up by name and names by colour. Names ignore case but must match whole, so a
 * trailing space or a missing prefix finds nothing; both directions answer nullopt when there is
 * no match.
 */
#include "ColorNames.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(ColorNames, names_and_values_answer_each_other)
{
    // Red is the lowest byte, so 0x0000FF is red and 0xFF0000 blue. System colours carry FF in the
    // top byte and their index in the lowest.
    const struct
    {
        TColor Value;
        const char *Ident;
    } cases[] = {
        {0x000000, "clBlack"},      {0x0000FF, "clRed"},        {0xFF0000, "clBlue"},
        {0xA4A0A0, "clMedGray"},    {0xF0CAA6, "clSkyBlue"},    {0xFF000018, "clInfoBk"},
        {0xFF000015, "cl3DDkShadow"}, {0xFF00000F, "clBtnFace"}, {0xFF000000, "clScrollBar"},
        {0xFF00001E, "clMenuBar"},  {0x1FFFFFFF, "clNone"},     {0x20000000, "clDefault"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ident);
        EXPECT_EQ(ColorToIdent(c.Value), QString::fromLatin1(c.Ident));
        EXPECT_EQ(IdentToColor(QString::fromLatin1(c.Ident)), c.Value);
        EXPECT_EQ(IdentToColor(QString::fromLatin1(c.Ident).toUpper()), c.Value);
    }
}

TEST(ColorNames, colours_without_a_name_and_texts_that_name_none)
{
    EXPECT_EQ(ColorToIdent(0x123456), std::nullopt);
    EXPECT_EQ(ColorToIdent(SystemColor(TSysColorIndex(25))), std::nullopt);
    // The lower three bytes equal black's, but the whole value is compared, so this has no name.
    EXPECT_EQ(ColorToIdent(0x02000000), std::nullopt);

    for (const char *text : {"", "cl", "Red", "clRed ", "clLtGray", "clMenuHilight"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(IdentToColor(QString::fromLatin1(text)), std::nullopt);
    }
}
