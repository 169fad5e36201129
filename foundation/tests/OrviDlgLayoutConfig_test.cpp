#include "OrviDlgLayoutConfig.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// The smallest border option the configuration accepts: one width and one
// colour for every side, read from the first array elements.
struct TUniformBorder
{
    int Width = -1;
    plat::TColor Color = 0xDEAD;

    void ReadFromJson(const JsonPtr &AParent, int ADefWidth, plat::TColor ADefColor)
    {
        const JsonPtr widths = AParent->Get(QStringLiteral("borderWidth"));
        const JsonPtr colours = AParent->Get(QStringLiteral("borderColor"));
        Width = widths && widths->Count() > 0 ? int(widths->At(0)->AsInteger()) : ADefWidth;
        Color = colours && colours->Count() > 0 ? plat::TColor(colours->At(0)->AsInteger()) : ADefColor;
    }
    void SaveToJson(const JsonPtr &AParent) const
    {
        JsonPtr widths = TJsonNode::Array();
        widths->Append(TJsonNode::Integer(Width));
        AParent->Set(QStringLiteral("borderWidth"), widths);
    }
};

const TOrviDefDlgValue Defaults{29, 0x0000FF, 6, 0xFF8000};

JsonPtr Json(const char *AText)
{
    return TJsonNode::Parse(QString::fromUtf8(AText));
}

} // namespace

TEST(TOrviDlgLayoutConfig, creation_gives_the_defaults_and_no_size)
{
    const TOrviDlgLayoutConfig<TUniformBorder> config(Defaults);

    EXPECT_EQ(config.Title().Height(), 29);
    EXPECT_EQ(config.Title().Color(), 0x0000FFu);
    EXPECT_EQ(config.Border().Width, 6);
    EXPECT_EQ(config.Border().Color, 0xFF8000u);
    EXPECT_EQ(config.Width(), 0);
    EXPECT_EQ(config.Height(), 0);
}

TEST(TOrviDlgLayoutConfig, empty_object_gives_800_by_600_and_the_default_title_and_border)
{
    TOrviDlgLayoutConfig<TUniformBorder> config(Defaults);
    config.Title().SetHeight(1);
    config.Border().Width = 1;

    config.ReadFromJson(TJsonNode::Object());

    EXPECT_EQ(config.Width(), 800);
    EXPECT_EQ(config.Height(), 600);
    EXPECT_EQ(config.Title().Height(), 29);
    EXPECT_EQ(config.Title().Color(), 0x0000FFu);
    EXPECT_EQ(config.Border().Width, 6);
}

TEST(TOrviDlgLayoutConfig, no_object_changes_nothing)
{
    TOrviDlgLayoutConfig<TUniformBorder> config(Defaults);
    config.SetWidth(5);

    config.ReadFromJson(nullptr);

    EXPECT_EQ(config.Width(), 5);
    EXPECT_EQ(config.Height(), 0);
}

TEST(TOrviDlgLayoutConfig, saved_object_reads_back_in_key_order)
{
    TOrviDlgLayoutConfig<TUniformBorder> config(Defaults);
    config.ReadFromJson(Json(R"({"title":{"height":40,"color":"#0A0b0C"},"w":300,"height":200,"borderWidth":[2]})"));

    const JsonPtr saved = config.SaveToJson();

    EXPECT_EQ(saved->AsJson(),
              QStringLiteral(R"({"title":{"height":40,"color":"#0A0B0C"},"width":300,"height":200,"borderWidth":[2]})"));
    TOrviDlgLayoutConfig<TUniformBorder> again(Defaults);
    again.ReadFromJson(saved);
    EXPECT_EQ(again.SaveToJson()->AsJson(), saved->AsJson());
}

TEST(TOrviDlgTitle, colour_texts_of_other_shapes_give_the_default)
{
    struct TCase
    {
        const char *Color;
        plat::TColor Expected;
    } cases[] = {
        {"#102030", 0x302010},   {"#FF102030", 0xFF302010}, {"#10203", 0x123},   {"102030", 0x123},
        {"#10203G", 0x123},      {"#0x1020", 0x123},        {"#+10203", 0x123},  {"", 0x123},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Color);
        TOrviDlgTitle title(0, 0);
        const JsonPtr json = TJsonNode::Object();
        json->SetString(QStringLiteral("color"), QString::fromUtf8(c.Color));

        title.ReadFromJson(json, 7, 0x123);

        EXPECT_EQ(title.Color(), c.Expected);
        EXPECT_EQ(title.Height(), 7);
    }
}

TEST(TOrviDlgTitle, system_colours_are_written_as_their_current_value)
{
    const TOrviDlgTitle title(3, plat::SystemColor(plat::COLOR_WINDOW));
    const plat::TColor rgb = plat::ColorToRGB(title.Color());
    const QString expected = QStringLiteral("#%1%2%3")
                                 .arg(rgb & 0xFF, 2, 16, QChar(u'0'))
                                 .arg((rgb >> 8) & 0xFF, 2, 16, QChar(u'0'))
                                 .arg((rgb >> 16) & 0xFF, 2, 16, QChar(u'0'))
                                 .toUpper();

    EXPECT_EQ(title.SaveToJson()->GetString(QStringLiteral("color")), expected);
}
