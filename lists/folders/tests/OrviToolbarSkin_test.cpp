/*
 * Loads toolbar skins from JSON text and checks the values read, their defaults, and the way back
 * through saving. Empty text and an empty object take different defaults for the font. Colours are
 * written as #RRGGBB but held with blue in the highest byte, so the expected numbers look
 * reversed. The background is not independent: it follows the colour of the normal button, in
 * loading as well as in saving.
 */
#include "OrviToolbarSkin.h"

#include <gtest/gtest.h>

using plat::TJsonNode;

namespace {

// Loads into a new skin, so no value from an earlier load can stand in for a default.
TOrviToolbarSkin ToolbarOf(const QString &AJson)
{
    TOrviToolbarSkin skin;
    skin.LoadFromJson(AJson);
    return skin;
}

} // namespace

TEST(TOrviToolbarSkin, loading_nothing_gives_the_default_toolbar)
{
    const TOrviToolbarSkin skin = ToolbarOf(QString());

    EXPECT_EQ(skin.Height(), 40);
    EXPECT_EQ(TOrviToolbarSkin::GetDefToolbarHeight(), 40);
    EXPECT_EQ(skin.Font().Name, QStringLiteral("微软雅黑"));
    EXPECT_EQ(skin.Font().Size, 9);
    EXPECT_EQ(skin.Font().Color, 0u);
    EXPECT_EQ(skin.BottomBorder().Color, 0xC9C9C8u);
    EXPECT_EQ(skin.BottomBorder().Width, 1);
    EXPECT_EQ(skin.BgColor(), 0xEBF1E2u);
    EXPECT_EQ(skin.Btn().NotActive().Color(), 0xEBF1E2u);
    EXPECT_EQ(skin.Btn().Hover().Color(), 0xDFE0DDu);
    EXPECT_EQ(skin.Btn().Pushed().Color(), 0xFFE0DDu);
}

TEST(TOrviToolbarSkin, an_object_without_values_reads_each_default_and_an_unnamed_font_of_size_8)
{
    // The object counts as a given skin, so its missing font values are not those of the default
    // toolbar: the name is empty and the size 8, where empty text gives 微软雅黑 and 9.
    const TOrviToolbarSkin skin = ToolbarOf(QStringLiteral("{}"));

    EXPECT_EQ(skin.Height(), 40);
    EXPECT_EQ(skin.Font().Name, QString());
    EXPECT_EQ(skin.Font().Size, 8);
    EXPECT_EQ(skin.BottomBorder().Color, 0xC9C9C8u);
    EXPECT_EQ(skin.BottomBorder().Width, 1);
}

TEST(TOrviToolbarSkin, the_background_always_takes_the_normal_button_colour)
{
    struct TCase
    {
        const char *Json;
        plat::TColor Background;
    };
    // A body background is ignored, even next to a button colour. #405060 is held as 0x605040; of
    // eight digits the first pair is skipped, so #AABBCCDD counts as #BBCCDD and gives 0xDDCCBB. A
    // colour name is not understood and leaves the default 0xEBF1E2.
    const TCase cases[] = {
        {R"({"body": {"background-color": "#102030"}})", 0xEBF1E2},
        {R"({"body": {"background-color": "#102030"}, "notActive": {"background-color": "#405060"}})", 0x605040},
        {R"({"notActive": {"background-color": "#AABBCCDD"}})", 0xDDCCBB},
        {R"({"notActive": {"background-color": "red"}})", 0xEBF1E2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);

        const TOrviToolbarSkin skin = ToolbarOf(QString::fromUtf8(c.Json));

        EXPECT_EQ(skin.BgColor(), c.Background);
        EXPECT_EQ(skin.Btn().NotActive().Color(), c.Background);
    }
}

TEST(TOrviToolbarSkin, an_alpha_pair_is_skipped_and_a_colour_name_gives_the_default)
{
    const TOrviToolbarSkin skin = ToolbarOf(QStringLiteral(
        R"({"hover": {"background-color": "#AABBCCDD"}, "border": {"bottom": {"background-color": "red"}}})"));

    // Written back as text, the colour has its pairs in the usual order again, without the skipped
    // AA.
    EXPECT_EQ(SkinColorText(skin.Btn().Hover().Color()), QStringLiteral("#BBCCDD"));
    EXPECT_EQ(skin.BottomBorder().Color, 0xC9C9C8u);
}

TEST(TOrviToolbarSkin, saving_writes_every_key_and_reads_back_equal)
{
    const TOrviToolbarSkin skin = ToolbarOf(QStringLiteral(
        R"({"height": 36, "body": {"color": "#112233", "font-family": "宋体", "font-size": 11},
            "notActive": {"background-color": "#010203"}, "hover": {"background-color": "#040506"},
            "pushed": {"background-color": "#070809"},
            "border": {"bottom": {"background-color": "#0A0B0C", "width": 3}}})"));

    const plat::JsonPtr saved = skin.SaveToJson();

    // Compared as text, so the order of the keys is checked too. The body's background appears
    // although the input has none: it is the normal button's #010203.
    EXPECT_EQ(saved->AsJson(),
              QStringLiteral(R"({"height":36,"body":{"background-color":"#010203","color":"#112233",)"
                             R"("font-family":"宋体","font-size":11},"notActive":{"background-color":"#010203"},)"
                             R"("hover":{"background-color":"#040506"},"pushed":{"background-color":"#070809"},)"
                             R"("border":{"bottom":{"background-color":"#0A0B0C","width":3}}})"));
    TOrviToolbarSkin again;
    // Reading the saved node into a second skin shows that no value is lost on the way.
    again.LoadFromJson(saved);
    EXPECT_TRUE(again.IsSameValue(&skin));
}

TEST(TOrviToolbarSkin, the_default_skin_saves_as_its_default_json)
{
    EXPECT_EQ(ToolbarOf(QString()).SaveToJson()->AsJson(), TOrviToolbarSkin::GetDefToolbarSkinJo()->AsJson());
}

TEST(TOrviToolbarSkin, comparing_takes_the_font_name_without_case_and_every_other_value_exactly)
{
    const TOrviToolbarSkin base = ToolbarOf(QStringLiteral(R"({"body": {"font-family": "Arial"}})"));
    // Each entry differs from the base in a single value. The base leaves the rest to the defaults
    // of an object, so height 41 stands against 40, font size 9 against 8 and border width 2
    // against 1.
    const char *const differing[] = {
        R"({"height": 41, "body": {"font-family": "Arial"}})",
        R"({"body": {"font-family": "Arial", "font-size": 9}})",
        R"({"body": {"font-family": "Arial", "color": "#000001"}})",
        R"({"body": {"font-family": "Arial"}, "pushed": {"background-color": "#000001"}})",
        R"({"body": {"font-family": "Arial"}, "border": {"bottom": {"width": 2}}})",
        R"({"body": {"font-family": "Tahoma"}})",
    };

    EXPECT_TRUE(ToolbarOf(QStringLiteral(R"({"body": {"font-family": "ARIAL"}})")).IsSameValue(&base));
    // A missing skin compares as different and is not an error.
    EXPECT_FALSE(base.IsSameValue(nullptr));
    for (const char *json : differing) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(ToolbarOf(QString::fromUtf8(json)).IsSameValue(&base));
    }
}

TEST(TOrviToolbarSkin, a_clone_holds_the_same_values_and_assigning_nothing_changes_nothing)
{
    TOrviToolbarSkin skin = ToolbarOf(QStringLiteral(R"({"height": 50, "body": {"font-family": "宋体"}})"));

    const std::unique_ptr<TOrviSkinItem> clone = skin.Clone();
    // Done after cloning, so the comparison with the clone below also shows that assigning null
    // left every compared value as it was.
    skin.Assign(nullptr);

    // The clone comes back as a pointer to the base type; the cast proves that the object behind
    // it is a toolbar skin.
    ASSERT_TRUE(dynamic_cast<TOrviToolbarSkin *>(clone.get()));
    EXPECT_TRUE(clone->IsSameValue(&skin));
    EXPECT_EQ(skin.Height(), 50);
}
