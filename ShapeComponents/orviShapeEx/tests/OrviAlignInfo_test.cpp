/*
 * Checks how text and JSON become typed sizes, margins and border lines, and how those values are
 * written back. JSON goes through Parse into a reader, the test looks at the resulting fields or
 * at the QWidget behind them, and several tests then save and compare the exact text. Defaults are
 * handed to the border readers with the JSON, so the chosen default numbers show which values were
 * read and which fell back. Border widths are compared in the order left, right, top, bottom,
 * which differs from the order in a four-element JSON array.
 */
#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"
#include "QuillTest.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviAlignInfoTest {

JsonPtr Parse(const char *AText)
{
    return TJsonNode::Parse(QString::fromUtf8(AText));
}

// Left, right, top, bottom.
std::array<int, 4> Widths(const TOrviBorderOption &AOption)
{
    return {AOption.Left().Width, AOption.Right().Width, AOption.Top().Width, AOption.Bottom().Width};
}

// Takes the same order as Widths, so a value set here and read there compares equal.
void SetWidths(TOrviBorderOption &AOption, std::array<int, 4> AWidths)
{
    AOption.Left().Width = AWidths[0];
    AOption.Right().Width = AWidths[1];
    AOption.Top().Width = AWidths[2];
    AOption.Bottom().Width = AWidths[3];
}

} // namespace OrviAlignInfoTest

using namespace OrviAlignInfoTest;

TEST(OrviSizeInfo, size_texts)
{
    // "AUTO" shows that case is ignored. Text without a readable number falls back by unit: "x%"
    // gives 100 percent, "abc" gives 800 pixels. A suffix such as pt is dropped without
    // conversion, so "12pt" is 12 pixels.
    const struct
    {
        const char *Text;
        TOrviAlignSizeUnit Unit;
        int Value;
    } cases[] = {
        {"AUTO", suAuto, 42}, {"", suAuto, 42},      {"50%", suPercent, 50}, {"x%", suPercent, 100},
        {"12", suPixels, 12}, {"12px", suPixels, 12}, {"12pt", suPixels, 12}, {"abc", suPixels, 800},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        // Starts at 42 pixels, so the auto rows prove that the unit changes while the old number
        // stays.
        TOrviSizeInfo info{suPixels, 42};
        StrToSizeInfo(info, QString::fromUtf8(c.Text));
        EXPECT_EQ(info.sUnit, c.Unit);
        EXPECT_EQ(info.Value, c.Value);
    }
    EXPECT_EQ(SizeInfoToStr({suPixels, 12}), QStringLiteral("12px"));
    EXPECT_EQ(SizeInfoToStr({suPercent, 50}), QStringLiteral("50%"));
    EXPECT_EQ(SizeInfoToStr({suAuto, 3}), QStringLiteral("auto"));
}

TEST(TOrviAlignInfo, without_a_width_every_size_stays_auto_and_the_padding_unchanged)
{
    QWidget widget;
    widget.setContentsMargins(1, 2, 3, 4);
    TOrviAlignInfo info(&widget);

    // With neither "width" nor "w" present, the reader takes nothing from the object, not even the
    // valid margins, height and padding given here.
    info.ReadFormJson(Parse(R"({"margins":["5px"],"height":{"min":"10px"},"padding":["9px","9px","9px","9px"]})"));

    for (const TOrviSizeInfo *size : {&info.MarginLeft, &info.MarginRight, &info.MarginTop, &info.MarginBottom,
                                      &info.WidthMin, &info.WidthMax, &info.HeightMin, &info.HeightMax})
        EXPECT_EQ(size->sUnit, suAuto);
    EXPECT_EQ(widget.contentsMargins(), QMargins(1, 2, 3, 4));
}

TEST(TOrviAlignInfo, reads_and_writes_sizes_margins_and_the_control_padding)
{
    QWidget widget;
    TOrviAlignInfo info(&widget);

    // Uses the short keys "w" and "h", and a bare number 2 among the margin strings. Three margins
    // are given, so the fourth stays auto.
    info.ReadFormJson(Parse(R"({"w":{"max":"50%"},"h":{"min":"10px","max":"auto"},"margins":["1px",2,"3px"],"padding":["4px","5px","6px","7px"]})"));

    EXPECT_EQ(info.WidthMin.sUnit, suAuto);
    EXPECT_EQ(SizeInfoToStr(info.WidthMax), QStringLiteral("50%"));
    EXPECT_EQ(SizeInfoToStr(info.HeightMin), QStringLiteral("10px"));
    // Padding is kept in the widget's contents margins, in the order left, top, right, bottom.
    EXPECT_EQ(widget.contentsMargins(), QMargins(4, 5, 6, 7));
    EXPECT_EQ(info.GetPadding(), QMargins(4, 5, 6, 7));
    const JsonPtr saved = TJsonNode::Object();
    info.SaveToJson(saved);
    // Saving uses the long keys and writes unset sizes as "auto". The comparison is on text, so
    // the order of the keys matters too.
    EXPECT_EQ(saved->AsJson(),
              QStringLiteral(R"({"width":{"min":"auto","max":"50%"},"height":{"min":"10px","max":"auto"},)"
                             R"("margins":["1px","2px","3px","auto"],"padding":["4px","5px","6px","7px"]})"));
}

TEST(TOrviBorderOption, element_counts_give_the_sides)
{
    // One element serves the four sides; two are left/right and top/bottom; three are left, right
    // and top/bottom; four are left, top, right, bottom. A fifth is ignored, so [1,2,3,4,5] gives
    // left 1, top 2, right 3, bottom 4.
    const struct
    {
        const char *Json;
        std::array<int, 4> LeftRightTopBottom;
    } cases[] = {
        {R"({"borderWidth":[1,2,3]})", {1, 2, 3, 3}},  {R"({"borderWidth":[1,2,3,4,5]})", {1, 3, 2, 4}},
        {R"({"borderWidth":[1,2]})", {1, 1, 2, 2}},    {R"({"borderWidth":[7]})", {7, 7, 7, 7}},
        {R"({"borderWidth":[]})", {9, 9, 9, 9}},       {R"({"borderWidth":3})", {9, 9, 9, 9}},
        {R"({})", {9, 9, 9, 9}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviBorderOption option;
        // The default width 9 shows up for an empty array, a plain number and a missing key.
        option.ReadFromJson(Parse(c.Json), 9, 0);
        EXPECT_EQ(Widths(option), c.LeftRightTopBottom);
    }
}

TEST(TOrviBorderOption, saves_the_shortest_form_that_reads_back)
{
    // Equal sides are folded where possible: 1, 1, 2, 3 has equal left and right but different top
    // and bottom, so it needs the four-element form [1,2,1,3].
    const struct
    {
        std::array<int, 4> LeftRightTopBottom;
        const char *Saved;
    } cases[] = {
        {{1, 1, 2, 2}, "[1,2]"}, {{1, 1, 2, 3}, "[1,2,1,3]"}, {{4, 4, 4, 4}, "[4]"}, {{1, 2, 3, 3}, "[1,2,3]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Saved);
        TOrviBorderOption option;
        SetWidths(option, c.LeftRightTopBottom);
        const JsonPtr json = TJsonNode::Object();

        option.SaveToJson(json);

        EXPECT_EQ(json->Get(QStringLiteral("borderWidth"))->AsJson(), QString::fromLatin1(c.Saved));
        TOrviBorderOption again;
        // Zero defaults make a width that was not restored stand out.
        again.ReadFromJson(json, 0, 0);
        EXPECT_EQ(Widths(again), c.LeftRightTopBottom);
    }
}

TEST(TOrviBorderOption, colours_fall_back_per_side_and_null_keeps_the_lines)
{
    TOrviBorderOption option;
    // The pair means left/right and top/bottom. "red" is not read as a colour, so top and bottom
    // take the default, which is 0x00BBGGRR: 0x00123456 is written "#563412".
    option.ReadFromJson(Parse(R"({"borderColor":["#FF0000","red"]})"), 1, 0x00123456);

    EXPECT_EQ(option.Left().Color, 0x000000FFu);
    EXPECT_EQ(option.Right().Color, 0x000000FFu);
    EXPECT_EQ(option.Top().Color, 0x00123456u);
    EXPECT_EQ(option.Bottom().GetColorText(), QStringLiteral("#563412"));

    // Null leaves the earlier lines alone, so the widths stay 1 instead of becoming 5.
    option.ReadFromJson(nullptr, 5, 0);
    EXPECT_EQ(Widths(option), (std::array<int, 4>{1, 1, 1, 1}));
    const JsonPtr json = TJsonNode::Object();
    option.SaveToJson(json);
    EXPECT_EQ(json->Get(QStringLiteral("borderColor"))->AsJson(), QStringLiteral(R"(["#FF0000","#563412"])"));
}

TEST(TOrviBorderLine, reads_width_under_either_key_and_defaults_for_null)
{
    TOrviBorderLine line;
    line.ReadFromJson(Parse(R"({"w":3,"color":"#00FF00"})"), 1, 0);
    EXPECT_EQ(line.SaveToJson()->AsJson(), QStringLiteral(R"({"width":3,"color":"#00FF00"})"));
    // A single line does take the defaults for null, unlike the four-sided option. 0x00FF0000 is
    // blue, hence "#0000FF".
    line.ReadFromJson(nullptr, 2, 0x00FF0000);
    EXPECT_EQ(line.Width, 2);
    EXPECT_EQ(line.GetColorText(), QStringLiteral("#0000FF"));
}

TEST(TOrviBorderOption, serves_as_the_dialog_layout_border)
{
    TOrviDlgLayoutConfig<TOrviBorderOption> config(TOrviDefDlgValue{30, 0, 2, 0x00FF0000});
    // The border reads its keys from the same object as the dialog; "width" 640 does not reach its
    // lines. No "borderColor" is given, so the last default, blue, fills the four sides and is
    // saved as one element.
    config.ReadFromJson(Parse(R"({"width":640,"borderWidth":[1,2]})"));

    EXPECT_EQ(Widths(config.Border()), (std::array<int, 4>{1, 1, 2, 2}));
    EXPECT_EQ(config.SaveToJson()->Get(QStringLiteral("borderColor"))->AsJson(), QStringLiteral(R"(["#0000FF"])"));
}
