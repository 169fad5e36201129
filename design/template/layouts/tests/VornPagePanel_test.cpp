/*
 * Checks how the panel sizes, places, paints and scrolls a grid handed to it, and how its page
 * layout travels to and from JSON. The fixture puts a grid of 6 columns and 10 rows into a shown
 * panel; the tests on it resize the panel and read the result off the grid's geometry, grabbed
 * pixels or the panel's scroll bars. The layout tests need no grid and compare whole texts, so a
 * changed key order, key case or default value makes them fail.
 */
#include "VornPagePanel.h"

#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "QuillTest.h"

#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

class TVornPagePanelTest : public ::testing::Test
{
protected:
    // The panel becomes the grid's parent widget, so the fixture deletes nothing itself. The panel
    // is shown here because Qt holds back the resize event of a hidden widget until it is shown.
    void SetUp() override
    {
        Grid = new TVornDataGrid;
        Grid->SetColCount(6);
        Grid->SetRowCount(10);
        Panel.SetGrid(Grid);
        Panel.show();
    }

    int TotalWidth() const { return Grid->ColWidths().SummTo(0, Grid->ColCount()); }

    TVornPagePanel Panel;
    TVornDataGrid *Grid = nullptr;
};

} // namespace

TEST_F(TVornPagePanelTest, a_narrow_panel_clips_the_grid_to_the_room_between_its_margins)
{
    ASSERT_GT(TotalWidth(), 200);

    Panel.resize(200, 300);

    const QScrollBar &bar = *Panel.ScrollBar(false);
    ASSERT_FALSE(bar.isHidden());
    // The margins take 25 pixels on either side, which leaves 150 of 200. The height also gives up
    // the horizontal bar and two border pixels: with a bar 16 high it would be 300 - 16 - 50 - 2 =
    // 232.
    EXPECT_EQ(Grid->width(), 200 - 2 * (20 + 5));
    EXPECT_EQ(Grid->height(), 300 - bar.height() - 2 * (20 + 5) - 2 * 1);
    EXPECT_EQ(Grid->parentWidget(), &Panel);
    EXPECT_EQ(Grid->BorderStyle(), bsNone);
    EXPECT_TRUE(Grid->OptionsEx().Contains(goxHideVertScrollBar));
}

TEST_F(TVornPagePanelTest, a_wide_panel_shows_the_whole_grid_plus_one_pixel_centred)
{
    Panel.resize(1200, 400);

    EXPECT_EQ(Grid->width(), TotalWidth() + 1);
    EXPECT_EQ(Grid->x(), (1200 - Grid->width()) / 2);
    EXPECT_EQ(Grid->y(), (400 - Grid->height()) / 2);
}

TEST_F(TVornPagePanelTest, a_left_top_page_starts_after_the_margins_and_the_border)
{
    Panel.Layout().Content.Align = lcaLeftTop;

    Panel.resize(1200, 400);

    EXPECT_EQ(Grid->pos(), QPoint(20 + 5 + 1, 1 + 20 + 5));
}

TEST_F(TVornPagePanelTest, the_page_paints_its_colour_the_paper_border_and_the_shadow)
{
    Panel.Layout().Content.Align = lcaLeftTop;
    Panel.resize(1200, 400);
    // The grid grown by 21 on each side, 20 for the content margin and 1 for the border, so the
    // outermost pixels of this rectangle are the border line.
    const QRect paper = Grid->geometry().adjusted(-21, -21, 21, 21);

    const QImage image = Panel.grab().toImage();

    EXPECT_EQ(image.pixelColor(1, 1), plat::ToQColor(15518897));
    EXPECT_EQ(image.pixelColor(paper.left(), paper.center().y()), plat::ToQColor(0xAF8C68));
    // Colours are 0x00BBGGRR, so the red of 0xAF8C68 is 0x68. The shadow is each channel less 50,
    // and 2 pixels past the border is still inside its width of 3; 5 pixels past it the page
    // colour is back.
    EXPECT_EQ(image.pixelColor(paper.right() + 2, paper.center().y()),
              QColor(0x68 - 50, 0x8C - 50, 0xAF - 50));
    EXPECT_EQ(image.pixelColor(paper.right() + 5, paper.center().y()), plat::ToQColor(15518897));
}

TEST_F(TVornPagePanelTest, a_grid_that_goes_is_forgotten)
{
    delete Grid;

    EXPECT_EQ(Panel.Grid(), nullptr);
    // Laying out again without a grid must not touch the deleted one.
    Panel.resize(300, 300);
}

TEST_F(TVornPagePanelTest, the_panel_shows_the_grid_scroll_bar_and_scrolls_the_grid_with_it)
{
    Grid->SetRowCount(300);
    Panel.resize(1200, 400);
    QScrollBar &bar = *Panel.ScrollBar(true);
    // The bar gets its range with a delay, so the test waits; the maximum must exceed 10 or
    // setValue(10) would be cut down.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !bar.isHidden() && bar.maximum() > 10; }));

    bar.setValue(10);

    EXPECT_EQ(Grid->TopRow(), Grid->RowOfThumb(10));
    EXPECT_GT(Grid->TopRow(), Grid->FixedRowCount());
    EXPECT_FALSE(Grid->IsScrollBarVisible(true));
}

TEST(TOrviPageLayout, the_panel_defaults_survive_a_write_and_a_read)
{
    TVornPagePanel panel;
    const QString text = panel.Layout().SaveToJson()->AsJson();

    TOrviPageLayout back;
    back.ReadFromJson(plat::TJsonNode::Parse(text));

    // Storage writes colours as hexadecimal text, while the diagnostic text of the next test
    // writes the same values as decimal numbers: 0xECCCB1 is 15518897.
    EXPECT_EQ(text, R"({"backgroundColor":"0x00ECCCB1","horz":5,"vert":5,"content":{"horz":20,"vert":20,)"
                    R"("border":{"color":"0x00AF8C68","visible":true,"size":1},)"
                    R"("Shadow":{"color":"0x00AF8C68","visible":true,"size":3},"align":"centerCenter"}})");
    EXPECT_EQ(back.SaveToJson()->AsJson(), text);
    EXPECT_EQ(back.Content.Border.Color, 0xAF8C68u);
}

TEST(TOrviPageLayout, the_diagnostic_text_names_the_fields)
{
    TVornPagePanel panel;
    panel.Layout().IsUserCustom = true;

    const QString text = panel.Layout().ToJson();

    EXPECT_EQ(text, R"({"bgColor":15518897,"margins":{"horz":5,"vert":5},"isUserCustom":true,)"
                    R"("content":{"margins":{"horz":20,"vert":20},"border":{"color":11504744,"visible":true,"size":1},)"
                    R"("shadow":{"color":11504744,"visible":true,"size":3},"align":"lcaCenterCenter"}})");
    EXPECT_EQ(panel.Layout().Content.Border.ToJson(), R"({"color":11504744,"visible":true,"size":1})");
    EXPECT_EQ(panel.Layout().Content.ToJson(),
              plat::TJsonNode::Parse(text)->Get(QStringLiteral("content"))->AsJson());
}

TEST(TOrviPageLayout, only_left_top_in_any_case_reads_as_left_top_and_a_missing_colour_is_none)
{
    struct TCase
    {
        const char *Align;
        TOrviContentAlign Expected;
    };
    // The whole word is compared, regardless of case, so "left" alone falls back to centred.
    for (const TCase &item : {TCase{"LEFTTOP", lcaLeftTop}, TCase{"leftTop", lcaLeftTop},
                              TCase{"centerCenter", lcaCenterCenter}, TCase{"left", lcaCenterCenter}}) {
        SCOPED_TRACE(item.Align);
        TOrviPageLayout layout;

        layout.ReadFromJson(plat::TJsonNode::Parse(
            QStringLiteral(R"({"content": {"align": "%1", "border": {}}})").arg(QString::fromUtf8(item.Align))));

        EXPECT_EQ(layout.Content.Align, item.Expected);
        EXPECT_EQ(layout.BgColor, 0x1FFFFFFFu);
        EXPECT_EQ(layout.Content.Border.Color, 0x1FFFFFFFu);
    }
}

TEST(TOrviPageLayout, a_colour_text_that_is_no_number_is_a_clear_error)
{
    TOrviPageLayout layout;

    const QString message = quilltest::RaisedMessage<Exception>(
        [&] { layout.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"backgroundColor": "0xZZ"})"))); });

    EXPECT_NE(message, "(nothing raised)");
}
