/*
 * Tests the setting classes of a chart: pens, grid, axes, title, legend, marks and 3D view, each
 * read from and written to JSON, with colours as text. A null object resets a setting to its
 * defaults, while keys absent from a given object are reset, kept or refused depending on the
 * class. Reading applies values as it goes, so an error leaves the earlier ones in place. Build
 * carries an axis item over to the platform's axis.
 */
#include "ChartAxis.h"
#include "ChartTestSupport.h"
#include "OrviChartAxis.h"
#include "OrviChartLegend.h"
#include "OrviChartMarks.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using charttest::Json;
using charttest::MessageOf;

TEST(ChartColorText, colours_are_written_by_name_else_in_hexadecimal)
{
    // Plain colours hold red in the lowest byte, so 0x0000FF is "red" and 0x123456, having no
    // name, is written with eight hexadecimal digits. System colours carry 0xFF in the top byte
    // and are written by name.
    const struct
    {
        plat::TColor Color;
        const char *Text;
    } cases[] = {
        {0x0000FF, "red"},          {0x000000, "black"},        {0x123456, "0x00123456"},
        {0xFF000018, "infoBk"},     {0xFF00000F, "btnFace"},    {0xFF000015, "3DDkShadow"},
        {plat::clNone, "none"},     {plat::clDefault, "default"}, {0x02123456, "0x02123456"},
        {0xFF000019, "0x00000000"}, // a system colour without a name: its current value
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ColorToJsonText(c.Color), QString::fromUtf8(c.Text));
    }
}

TEST(ChartColorText, texts_read_as_hexadecimal_or_as_a_name_ignoring_case)
{
    // The prefix and the names are read without regard to case. One colour can have two texts:
    // "0xff000018" and "infobk" both give 0xFF000018, which is written back as "infoBk".
    const struct
    {
        const char *Text;
        plat::TColor Color;
    } cases[] = {
        {"0X00123456", 0x123456}, {"0x00123456", 0x123456}, {"0xff000018", 0xFF000018}, {"Red", 0x0000FF},
        {"RED", 0x0000FF},        {"3DDkShadow", 0xFF000015}, {"infobk", 0xFF000018},   {"none", plat::clNone},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(JsonTextToColor(QString::fromUtf8(c.Text)), c.Color);
    }
}

TEST(ChartColorText, texts_that_are_no_colour_raise)
{
    // Empty text is an error and not a default, which is why an object without its colour key
    // fails to load in the tests below.
    EXPECT_EQ(MessageOf([] { JsonTextToColor({}); }), "\"\" is not an ident of a color.");
    EXPECT_EQ(MessageOf([] { JsonTextToColor(QStringLiteral("reddish")); }), "\"reddish\" is not an ident of a color.");
    // With the 0x prefix the text is treated as a number and fails in conversion: once for bad
    // digits, once because nine digits do not fit 32 bits.
    EXPECT_TRUE(quilltest::Raised<EConvertError>([] { JsonTextToColor(QStringLiteral("0xzz")); }));
    EXPECT_TRUE(quilltest::Raised<EConvertError>([] { JsonTextToColor(QStringLiteral("0x123456789")); }));
}

TEST(TOrviChartPen, a_missing_colour_fails_and_keeps_the_keys_read_before_it)
{
    TOrviChartPen pen;
    pen.Width = 7;

    // Keys are read in a fixed order with the colour before the width. Visible is already false
    // when the empty colour raises, and the width of 3 is never reached, so 7 stays.
    const QString message = MessageOf([&] { pen.ReadFromJson(Json(R"({"visible":false,"width":3})")); });

    EXPECT_EQ(message, "\"\" is not an ident of a color.");
    EXPECT_FALSE(pen.Visible);
    EXPECT_EQ(pen.Width, 7);
}

TEST(TOrviChartPen, a_missing_object_resets_each_pen_to_its_own_defaults)
{
    TOrviChartAxisPen axis;
    TOrviChartDarkGrayPen ticks;
    axis.Width = 9;
    ticks.Visible = true;

    // A null object is not an empty one: it restores the defaults, whereas an object without a
    // colour raises.
    axis.ReadFromJson({});
    ticks.ReadFromJson({});

    // The defaults depend on the pen's class: axis lines are visible, black and 2 wide, and the
    // dark gray pen is hidden and 1 wide.
    EXPECT_EQ(axis.AsJson(), R"({"visible":true,"color":"black","smallDots":false,"width":2,"length":1})");
    EXPECT_EQ(ticks.AsJson(), R"({"visible":false,"color":"gray","smallDots":false,"width":1,"length":1})");
}

TEST(TOrviChartPen, assign_copies_all_but_the_length)
{
    TOrviChartPen source;
    source.Visible = false;
    source.Color = 0x123456;
    source.IsDash = true;
    source.Width = 4;
    source.Length = 9;
    TOrviChartPen pen;

    // The source has length 9, but the result keeps its own 1. IsDash appears in the JSON as
    // smallDots.
    pen.Assign(source);

    EXPECT_EQ(pen.AsJson(), R"({"visible":false,"color":"0x00123456","smallDots":true,"width":4,"length":1})");
}

TEST(TOrviChartGrid, a_grid_without_border_reads_its_own_pen_keys)
{
    TOrviChartGrid grid;

    // With no "border" key the grid object itself is read as the pen. Writing puts the same values
    // under "border".
    grid.ReadFromJson(Json(R"({"visible":false,"color":"red","smallDots":true,"width":3,"length":2})"));

    EXPECT_EQ(grid.AsJson(),
              R"({"border":{"visible":false,"color":"red","smallDots":true,"width":3,"length":2}})");
}

TEST(TOrviChartAxis, a_new_axis_written_and_read_back_is_the_same)
{
    TOrviChartAxis axis;
    // The maximum stays automatic, so the 7 is not written: the JSON holds value 0. Reading it
    // back therefore gives a default axis.
    axis.Left().Maximum = 7;
    const QString text = axis.AsJson();
    TOrviChartAxis read;
    // Set to differ from the defaults, so that reading has to overwrite both values.
    read.Left().Maximum = 3;
    read.Left().AutomaticMaximum = false;

    read.SetAsJson(text);

    EXPECT_EQ(read.AsJson(), TOrviChartAxis().AsJson());
    const plat::JsonPtr maximum = plat::TJsonNode::Parse(text)->Get("left")->Get("maximum");
    EXPECT_EQ(maximum->AsJson(), R"({"auto":true,"value":0,"round":false,"offset":20})");
}

TEST(TOrviChartAxis, defaults_of_the_two_items)
{
    const TOrviChartAxis axis;

    EXPECT_EQ(axis.Left().MaximumOffset, 20);
    EXPECT_EQ(axis.Bottom().MaximumOffset, 0);
    EXPECT_TRUE(axis.Bottom().Axis().Visible);
    EXPECT_EQ(axis.Bottom().Axis().Width, 1);
    EXPECT_TRUE(axis.Bottom().Axis().IsDash);
    EXPECT_EQ(axis.Left().Axis().Width, 2);
    EXPECT_FALSE(axis.Left().Axis().IsDash);
    EXPECT_EQ(axis.Left().Labels().Separation, 10);
    EXPECT_FALSE(axis.Left().Ticks().Visible);
}

TEST(TOrviChartAxisItem, missing_parts_reset_or_stay_as_the_reader_says)
{
    TOrviChartAxisItem item;
    item.Grid().Border().Color = 0x0000FF;
    item.Ticks().Width = 5;
    item.Labels().Angle = 90;
    item.Maximum = 8;
    item.AutomaticMaximum = false;
    item.MinimumOffset = 4;

    // The object has no grid, ticks, labels or maximum. Ticks and labels go back to their defaults
    // (width 5 to 1, angle 90 to 0), while the grid colour and the fixed maximum of 8 are kept.
    item.ReadFromJson(Json(R"({"visible":false,"minimum":{"auto":false,"value":-2,"round":true,"offset":1}})"));

    EXPECT_FALSE(item.Visible);
    EXPECT_EQ(item.Grid().Border().Color, 0x0000FFu);
    EXPECT_EQ(item.Ticks().Width, 1);
    EXPECT_EQ(item.Labels().Angle, 0);
    EXPECT_EQ(item.Maximum, 8);
    EXPECT_FALSE(item.AutomaticMaximum);
    EXPECT_FALSE(item.AutomaticMinimum);
    EXPECT_EQ(item.Minimum, -2);
    EXPECT_TRUE(item.MinimumRound);
    EXPECT_EQ(item.MinimumOffset, 1);
}

TEST(TOrviChartAxisItem, resetting_an_item_resets_its_grid_pens_and_label)
{
    TOrviChartAxisItem item;
    item.Grid().Border().Width = 6;
    item.Axis().Color = 0x0000FF;
    item.Labels().Size = 30;
    item.PositionPercent = -3;

    // A null item resets everything, including the grid, which an object lacking the "grid" key
    // would leave alone.
    item.ReadFromJson({});

    EXPECT_EQ(item.AsJson(), TOrviChartAxisItem().AsJson());
    EXPECT_EQ(item.PositionPercent, 0);
}

TEST(TOrviChartAxisItem, a_fixed_maximum_below_the_current_minimum_moves_the_minimum_first)
{
    TOrviChartAxisItem item;
    item.AutomaticMaximum = false;
    item.Maximum = 5;
    item.Labels().Size = 7;
    item.Labels().Separation = 3;
    plat::ChartAxis axis;
    axis.Minimum = 10;
    axis.Maximum = 20;

    // The axis runs from 10 to 20 and the new maximum is 5. Lowering the minimum to 5 first keeps
    // the minimum from ever exceeding the maximum.
    item.Build(axis);

    EXPECT_EQ(axis.Minimum, 5);
    EXPECT_EQ(axis.Maximum, 5);
    EXPECT_FALSE(axis.AutomaticMaximum);
    // The minimum was moved to make room, but it is still marked automatic.
    EXPECT_TRUE(axis.AutomaticMinimum);
    EXPECT_EQ(axis.LabelsSize, 7);
    EXPECT_EQ(axis.LabelsSeparation, 3);
    EXPECT_EQ(axis.LabelsAlign, plat::TAxisLabelAlign::Center);
}

TEST(TOrviChartAxisItem, a_fixed_minimum_above_the_current_maximum_moves_the_maximum_first)
{
    TOrviChartAxisItem item;
    item.AutomaticMinimum = false;
    item.Minimum = 50;
    plat::ChartAxis axis;
    axis.Maximum = 20;

    // The mirror case: the maximum goes from 20 to 50 before the minimum is set to 50.
    item.Build(axis);

    EXPECT_EQ(axis.Minimum, 50);
    EXPECT_EQ(axis.Maximum, 50);
}

TEST(TOrviChartAxisItem, build_sets_the_lines_and_labels_of_the_platform_axis)
{
    TOrviChartAxisItem item;
    item.Visible = false;
    item.MaximumOffset = 25;
    item.Grid().Border().IsDash = true;
    item.Grid().Border().Color = 0xD9D9D9;
    item.Axis().Visible = false;
    item.MinorTicks().Visible = true;
    item.Labels().IsOnAxis = false;
    item.Labels().Increment = 5;
    item.Labels().Angle = 90;
    item.Labels().TickOnLabelsOnly = false;
    plat::ChartAxis axis;
    // Starts switched off to show that Build turns the labels on itself.
    axis.Labels = false;

    item.Build(axis);

    EXPECT_FALSE(axis.Visible);
    EXPECT_EQ(axis.MaximumOffset, 25);
    EXPECT_EQ(axis.Grid.Color, 0xD9D9D9u);
    EXPECT_EQ(axis.Grid.Style, plat::TChartPenStyle::Dash);
    EXPECT_FALSE(axis.AxisLine.Visible);
    EXPECT_FALSE(axis.Ticks.Visible);
    EXPECT_TRUE(axis.MinorTicks.Visible);
    EXPECT_TRUE(axis.Labels);
    EXPECT_FALSE(axis.LabelsOnAxis);
    EXPECT_EQ(axis.Increment, 5.0);
    EXPECT_EQ(axis.LabelsAngle, 90);
    EXPECT_FALSE(axis.TickOnLabelsOnly);
}

TEST(TOrviChartTitle, an_older_caption_becomes_a_quoted_literal)
{
    // A caption that is a string wins over the text, even when empty, and is put in quotes unless
    // it is empty. A null caption counts as absent, so the text is used as it stands.
    const struct
    {
        const char *Json;
        const char *Text;
    } cases[] = {
        {R"({"caption":"Sales"})", "\"Sales\""},
        {R"({"caption":"","text":"x"})", ""},
        {R"({"text":"A&B"})", "A&B"},
        {R"({"caption":null,"text":"本表单.客户"})", "本表单.客户"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviChartTitle title;
        title.ReadFromJson(Json(c.Json));
        EXPECT_EQ(title.Text, QString::fromUtf8(c.Text));
    }
    TOrviChartTitle title;
    title.Text = QStringLiteral("\"销售\"");
    EXPECT_EQ(title.AsJson(), R"({"text":"\"\u9500\u552e\""})");
}

TEST(TOrviChartLegend, unknown_words_keep_the_alignments_and_give_the_plain_style)
{
    TOrviChartLegend legend;
    legend.Alignment = zaTop;
    legend.TitleAlignment = plat::TTextAlignment::Right;
    legend.TitleStyle = ltsPercent;

    // The same unknown word has two effects: both alignments keep their values, but the title
    // style falls back to plain.
    legend.ReadFromJson(Json(R"({"visible":true,"title":"T","align":"x","titleAlign":"x","titleStyle":"x"})"));

    EXPECT_EQ(legend.Alignment, zaTop);
    EXPECT_EQ(legend.TitleAlignment, plat::TTextAlignment::Right);
    EXPECT_EQ(legend.TitleStyle, ltsPlain);
    // Known words match without regard to case. The visible flag and the title are absent here and
    // go back to false and empty.
    legend.ReadFromJson(Json(R"({"align":"BOTTOM","titleAlign":"Left","titleStyle":"plainPercent"})"));
    EXPECT_EQ(legend.AsJson(),
              R"({"visible":false,"title":"","align":"bottom","titleAlign":"left","titleStyle":"plainPercent"})");
}

TEST(TOrviChartMarks, style_words_and_defaults)
{
    TOrviChartMarks marks;
    EXPECT_EQ(marks.AsJson(), R"({"visible":false,"transparent":false,"backColor":"infoBk","showArrow":true,)"
                              R"("arrowColor":"white","arrowLength":15,"multiLine":true,"isShowInSeries":true,)"
                              R"("style":"value"})");

    // This style has no word of its own and is written as "value", so a round trip turns it into
    // lmsValue.
    marks.Style = lmsLabelOrValue;
    const QString written = marks.AsJson();
    marks.SetAsJson(written);
    EXPECT_TRUE(written.contains(QLatin1String(R"("style":"value")")));
    EXPECT_EQ(marks.Style, lmsValue);

    // Starts from another style so that the fallback to lmsValue can be seen. Both colours are
    // given because reading raises without them.
    marks.Style = lmsLabel;
    marks.ReadFromJson(Json(R"({"backColor":"white","arrowColor":"red","style":"x"})"));
    EXPECT_EQ(marks.Style, lmsValue);
    marks.ReadFromJson(Json(R"({"backColor":"white","arrowColor":"red","style":"LabelPercentTotal"})"));
    EXPECT_EQ(marks.Style, lmsLabelPercentTotal);
}

TEST(TOrviChartMarks, a_bad_colour_stops_the_reading_where_it_stands)
{
    TOrviChartMarks marks;

    // The arrow colour is absent. The three keys given are read before it and stay applied, while
    // the arrow length, which comes after, keeps its default of 15.
    const QString message =
        MessageOf([&] { marks.ReadFromJson(Json(R"({"visible":true,"backColor":"white","showArrow":false})")); });

    EXPECT_EQ(message, "\"\" is not an ident of a color.");
    EXPECT_TRUE(marks.Visible);
    EXPECT_EQ(marks.BackColor, 0xFFFFFFu);
    EXPECT_FALSE(marks.ShowArrow);
    EXPECT_EQ(marks.ArrowLength, 15);
}

TEST(TOrviChartView3D, written_and_read)
{
    TOrviChartView3D view;
    view.Enabled = true;
    // A percent of 0 must survive writing and reading as a real value and not be taken for an
    // absent one.
    view.Percent = 0;

    const QString text = view.AsJson();
    TOrviChartView3D read;
    read.SetAsJson(text);

    EXPECT_EQ(text, R"({"enabled":true,"orthogonal":false,"orthoAngle":45,"percent":0,"view3dWalls":false})");
    EXPECT_EQ(read.AsJson(), text);
}
