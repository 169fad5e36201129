/*
 * Checks that a cell style definition changes just the parts of a style it was told about, and
 * that its JSON form survives saving, reading back and cloning. The JSON goes through Read into a
 * definition, and Apply then writes that definition onto the cell which StyledCell prepared in the
 * fixture's 3 by 3 grid. A key that is missing from the JSON leaves its part of the cell as it
 * was, and this is what separates "false" from "not given" in these cases.
 */
#include "OrviCellStyleDefine.h"

#include "../../files/tests/FormsTestKit.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFont.h"
#include "GxGridStyle.h"

#include <gtest/gtest.h>

namespace {

class TOrviCellStyleDefineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(3);
        Grid.SetRowCount(3);
    }

    // Hands out cell (1, 1) on each call, so a second call restyles the same cell.
    TGxCell &StyledCell(TFontStyles AFontStyle, TColor AFontColor = clBlack)
    {
        TGxCell &cell = Grid.GetCells(1, 1);
        cell.GetStyle().SetFontStyle(AFontStyle);
        cell.GetStyle().SetFontColor(AFontColor);
        return cell;
    }

    // Being static, it can be called from a lambda that captures nothing, as the conversion error
    // test does.
    static TOrviCellStyleDefine Read(const char *AJson)
    {
        TOrviCellStyleDefine define;
        define.ReadFromJsonStr(QString::fromUtf8(AJson));
        return define;
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TOrviCellStyleDefineTest, a_font_with_bold_false_removes_bold_and_italic)
{
    TGxCell &cell = StyledCell({fsBold, fsItalic, fsUnderline});

    // Bold and italic are applied as a pair: naming one turns both on for applying, and the one
    // not named counts as false. So {bold, italic, underline} ends as {underline}, while underline
    // has a switch of its own.
    Read(R"({"font": {"bold": false}})").Apply(cell);

    EXPECT_EQ(cell.GetStyle().FontStyle(), TFontStyles{fsUnderline});
}

TEST_F(TOrviCellStyleDefineTest, a_background_alone_leaves_bold_and_the_red_font)
{
    TGxCell &cell = StyledCell({fsBold}, clRed);

    Read(R"({"bgColor": "0x000000ff"})").Apply(cell);

    EXPECT_EQ(cell.GetStyle().BgColor(), 0x000000FFu);
    EXPECT_EQ(cell.GetStyle().FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(cell.GetStyle().FontColor(), clRed);
}

TEST_F(TOrviCellStyleDefineTest, strike_out_underline_colour_and_lock_apply_by_their_values)
{
    TGxCell &cell = StyledCell({fsBold, fsStrikeOut});

    // The keys are spelled "strickOut" and "underLine" in the JSON. Bold stays because neither
    // bold nor italic is named.
    Read(R"({"locked": true, "font": {"color": "0x00ff0000", "strickOut": false, "underLine": true}})").Apply(cell);

    EXPECT_EQ(cell.GetStyle().FontStyle(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(cell.GetStyle().FontColor(), 0x00FF0000u);
    EXPECT_TRUE(cell.GetStyle().Locked());
}

TEST_F(TOrviCellStyleDefineTest, bold_and_italic_applied_with_neither_set_save_both_false)
{
    TOrviCellStyleDefine define;
    define.SetIsApplyFontCommStyle(true);

    const plat::JsonPtr json = define.SaveToJson();

    EXPECT_EQ(json->AsJson(), R"({"type":"cellStyle","font":{"bold":false,"italic":false}})");
}

TEST_F(TOrviCellStyleDefineTest, saved_json_reads_back_to_the_same_definition)
{
    const TOrviCellStyleDefine define =
        Read(R"({"bgColor": "0xff000005", "locked": false, "font": {"color": "0x000000ff", "italic": true}})");

    // The saved texts are compared rather than the input, because saving adds "bold":false, which
    // the input left out.
    const TOrviCellStyleDefine again = Read(define.SaveToJsonStr().toUtf8().constData());

    EXPECT_EQ(define.BgColor(), 0xFF000005u);
    EXPECT_EQ(again.SaveToJsonStr(), define.SaveToJsonStr());
    EXPECT_EQ(again.SaveToJsonStr(),
              R"({"type":"cellStyle","bgColor":"0xff000005","locked":false,"font":{"color":"0x000000ff","bold":false,"italic":true}})");
}

TEST_F(TOrviCellStyleDefineTest, reading_resets_what_an_earlier_read_set)
{
    TOrviCellStyleDefine define = Read(R"({"bgColor": "0x00000001", "font": {"bold": true}})");

    // An empty colour still counts as given: it is applied as clNone. The missing font key must
    // also undo the bold of the first read.
    define.ReadFromJsonStr(QStringLiteral(R"({"bgColor": ""})"));

    EXPECT_TRUE(define.IsApplyBgColor());
    EXPECT_EQ(define.BgColor(), clNone);
    EXPECT_FALSE(define.IsApplyFontCommStyle());
    EXPECT_TRUE(define.FontCommStyles().Empty());
}

TEST_F(TOrviCellStyleDefineTest, a_colour_that_is_no_number_raises_the_conversion_error)
{
    const QString message = formstest::RaisedMessage([] { Read(R"({"bgColor": "red"})"); });

    EXPECT_EQ(message, "'red' is not a valid integer value");
}

TEST_F(TOrviCellStyleDefineTest, apply_font_clears_bold_and_italic_first)
{
    TGxGridStyle style;
    style.SetFontStyle({fsBold, fsItalic, fsUnderline});
    TOrviCellStyleDefine define;
    define.SetIsApplyFontColor(true);
    define.SetFontColor(clRed);
    TGxCell &cell = StyledCell({fsBold, fsItalic});

    // ApplyFont clears bold and italic on a bare font even though the definition does not apply
    // them, whereas Apply on a cell leaves them alone.
    define.ApplyFont(style.Font());
    define.Apply(cell);

    EXPECT_EQ(style.FontStyle(), TFontStyles{fsUnderline});
    EXPECT_EQ(style.FontColor(), clRed);
    EXPECT_EQ(cell.GetStyle().FontStyle(), (TFontStyles{fsBold, fsItalic}));
}

TEST_F(TOrviCellStyleDefineTest, clone_copies_every_field)
{
    const TOrviCellStyleDefine define =
        Read(R"({"bgColor": "0x00000010", "locked": true, "font": {"strickOut": true, "bold": true}})");

    const std::unique_ptr<TOrviCellStyleDefine> clone = define.Clone();
    TOrviCellStyleDefine assigned;
    // Assigning null is accepted and leaves a definition that applies nothing, saved with an empty
    // font object.
    assigned.Assign(nullptr);

    EXPECT_EQ(clone->SaveToJsonStr(), define.SaveToJsonStr());
    EXPECT_EQ(assigned.SaveToJsonStr(), R"({"type":"cellStyle","font":{}})");
}
