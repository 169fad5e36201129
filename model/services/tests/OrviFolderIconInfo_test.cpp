/*
 * Checks how a folder's icon record is read from and written to JSON text, and which colour stands
 * in when the text gives none.
 */
#include "OrviFolderIconInfo.h"

#include "OrviFolderSkin.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

TEST(TOrviFolderIconInfo, reads_the_not_active_tile_of_the_record_text)
{
    // Text that is no JSON object falls back to the skin's colour, whereas an object without a
    // usable tile gives clNone. A colour is stored with red in the lowest byte, so #FF3366 becomes
    // 0x6633FF. With eight digits the leading alpha pair is dropped: #80112233 gives 0x332211. A
    // colour name such as red is not understood and gives 0.
    const struct
    {
        const char *Text;
        plat::TColor Color;
        bool UseParent;
    } cases[] = {
        {"", TOrviFolderDefSkin::GetDefFolderItemColor(), true},
        {"不是JSON", TOrviFolderDefSkin::GetDefFolderItemColor(), true},
        {"[1]", TOrviFolderDefSkin::GetDefFolderItemColor(), true},
        {"{}", plat::clNone, true},
        {R"({"notActive": 3})", plat::clNone, true},
        {R"({"notActive": {"background-color": "#FF3366"}})", 0x6633FF, false},
        {R"({"notActive": {"background-color": "#80112233", "useParentColor": true}})", 0x332211, true},
        {R"({"notActive": {"background-color": "red", "useParentColor": false}})", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        TOrviFolderIconInfo info;

        info.ReadFromJson(QString::fromUtf8(c.Text));

        EXPECT_EQ(info.NotActive().BgColor(), c.Color);
        EXPECT_EQ(info.NotActive().UseParentBgColor(), c.UseParent);
    }
}

TEST(TOrviFolderIconInfo, a_new_item_uses_the_skins_colour_and_writes_opaque_colours)
{
    TOrviFolderIconInfo info;
    const bool usesParent = info.NotActive().UseParentBgColor();
    info.NotActive().SetBgColor(0x332211);
    info.NotActive().SetUseParentBgColor(false);

    const QString text = info.SaveToJson();

    EXPECT_TRUE(usesParent);
    // Writing puts the bytes back in RGB order and adds FF as alpha, so 0x332211 is saved as
    // #FF112233.
    EXPECT_EQ(text, R"({"notActive":{"background-color":"#FF112233","useParentColor":false}})");
    TOrviFolderIconInfo again;
    again.ReadFromJson(text);
    EXPECT_EQ(again.NotActive().BgColor(), plat::TColor(0x332211));
    EXPECT_FALSE(again.NotActive().UseParentBgColor());
}
