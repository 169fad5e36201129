#include "CodePage.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "GxResourceManager.h"

#include <gtest/gtest.h>

#include <QtGui/QFont>

#include <functional>
#include <memory>

namespace {

TGxStyleUsedAttribs Marked(const TGxGridStyle &AStyle) { return AStyle.UseAttributes(); }

} // namespace

TEST(TGxGridStyle, same_attributes_in_any_order_share_one_record)
{
    TGxGridStyle first, second;

    first.SetBgColor(clRed);
    first.SetHorzAlign(haCenter);
    first.SetFontSize(12);
    second.SetFontSize(12);
    second.SetBgColor(clRed);
    second.SetHorzAlign(haCenter);

    EXPECT_TRUE(first.Equal(second));
    EXPECT_EQ(first.ResHandle()->RefCount, 2);
    EXPECT_EQ(Marked(first), (TGxStyleUsedAttribs{uaBackground, uaAlignment, uaFont}));
}

TEST(TGxGridStyle, a_new_style_holds_the_default_record)
{
    TGxGridStyle style;

    EXPECT_TRUE(style.IsDefault());
    EXPECT_EQ(style.BgColor(), clWindow);
    EXPECT_EQ(style.VertAlign(), vaCenter);
    EXPECT_EQ(style.FontName(), "MS Sans Serif");
    EXPECT_EQ(style.FontSize(), 9);
    EXPECT_EQ(style.FontColor(), clWindowText);
    EXPECT_EQ(style.FontCharset(), 1);
    EXPECT_EQ(style.GetBorderColor(gbDiagonalUp2), clNone);
    EXPECT_EQ(style.GetBorderStyle(gbLeft), gbsNone);
    EXPECT_TRUE(Marked(style).Empty());
}

TEST(TGxGridStyle, setters_mark_their_attribute_groups)
{
    struct Case
    {
        const char *name;
        std::function<void(TGxGridStyle &)> change;
        TGxStyleUsedAttribs expected;
    };
    const Case cases[] = {
        {"background none keeps the default", [](TGxGridStyle &s) { s.SetBgColor(clNone); }, {}},
        {"background colour", [](TGxGridStyle &s) { s.SetBgColor(clGreen); }, {uaBackground}},
        {"border styles alone", [](TGxGridStyle &s) { s.SetBorder({gbTop, gbBottom}, gbsThin); }, {}},
        {"border colour", [](TGxGridStyle &s) { s.SetBorder({gbTop}, clRed); }, {uaBorder}},
        {"one border side", [](TGxGridStyle &s) { s.SetBorder(gbLeft, gbsThick, clBlue); }, {uaBorder}},
        {"border style of a side", [](TGxGridStyle &s) { s.SetBorderStyle(gbLeft, gbsHair); }, {uaBorder}},
        {"options with edit box", [](TGxGridStyle &s) { s.SetOptions({gcoDisableEditBox}); }, {uaProtection, uaOptions}},
        {"include edit box set", [](TGxGridStyle &s) { s.IncludeOptions(TGxCellOptions{gcoDisableEditBox}); }, {uaOptions}},
        {"include edit box", [](TGxGridStyle &s) { s.IncludeOptions(gcoDisableEditBox); }, {uaProtection, uaOptions}},
        {"options wrap", [](TGxGridStyle &s) { s.SetOptions({gcoShrinkToFit}); }, {uaAlignment, uaOptions}},
        {"exclude a missing lock", [](TGxGridStyle &s) { s.ExcludeOptions(gcoLocked); }, {uaProtection}},
        {"exclude a set", [](TGxGridStyle &s) { s.ExcludeOptions(TGxCellOptions{gcoLocked, gcoWrapText}); }, {}},
        {"wrap text", [](TGxGridStyle &s) { s.SetWrapText(false); }, {uaAlignment}},
        {"pattern", [](TGxGridStyle &s) { s.SetPattern(3); }, {}},
        {"image align", [](TGxGridStyle &s) { s.SetImageAlign(iaTile); }, {uaBackground}},
        {"edge width", [](TGxGridStyle &s) { s.SetEdgeWidth(2); }, {uaBackground}},
        {"indent", [](TGxGridStyle &s) { s.SetIndent(2); }, {uaAlignment}},
        {"format", [](TGxGridStyle &s) { s.SetFormatString("0.00"); }, {uaFormat}},
        {"same format index", [](TGxGridStyle &s) { s.SetFormatIndex(0); }, {}},
        {"font style", [](TGxGridStyle &s) { s.SetFontStyle({fsBold}); }, {uaFont}},
        {"use attributes", [](TGxGridStyle &s) { s.SetUseAttributes({uaFormat, uaFont}); }, {uaFormat, uaFont}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TGxGridStyle style;

        c.change(style);

        EXPECT_EQ(Marked(style).Bits(), c.expected.Bits());
    }
}

TEST(TGxGridStyle, background_none_stores_the_default_background)
{
    TGxGridStyle style;
    style.SetBgColor(clRed);

    style.SetBgColor(clNone);

    EXPECT_EQ(style.BgColor(), clWindow);
    EXPECT_EQ(Marked(style), TGxStyleUsedAttribs{uaBackground});
}

TEST(TGxGridStyle, options_follow_include_and_exclude)
{
    TGxGridStyle style;

    style.SetLocked(true);
    style.SetWrapText(true);
    style.IncludeOptions(TGxCellOptions{gcoHidden, gcoNotPrint});
    style.SetNotPrint(false);

    EXPECT_EQ(style.Options(), (TGxCellOptions{gcoLocked, gcoWrapText, gcoHidden}));
    EXPECT_TRUE(style.Locked());
    EXPECT_TRUE(style.WrapText());
    EXPECT_FALSE(style.NotPrint());
}

TEST(TGxGridStyle, an_unchanged_record_keeps_the_record_and_stays_silent)
{
    TGxGridStyle style;
    style.SetHorzAlign(haRight);
    const PResource before = style.ResHandle();
    int changes = 0;
    style.SetOnChange([&](TGxGridResObject *) { ++changes; });

    style.SetHorzAlign(haRight);
    style.SetFormatIndex(0);

    EXPECT_EQ(style.ResHandle(), before);
    EXPECT_EQ(before->RefCount, 1);
    EXPECT_EQ(changes, 0);
    style.SetHorzAlign(haLeft);
    EXPECT_EQ(changes, 1);
}

TEST(TGxGridStyle, changing_a_clone_leaves_the_original_alone)
{
    TGxGridStyle original;
    original.SetFontColor(clRed);
    TGxGridStyle clone(original);
    EXPECT_TRUE(clone.Equal(original));
    EXPECT_EQ(original.ResHandle()->RefCount, 2);

    clone.SetFontColor(clBlue);

    EXPECT_EQ(original.FontColor(), clRed);
    EXPECT_EQ(clone.FontColor(), clBlue);
    EXPECT_EQ(original.ResHandle()->RefCount, 1);
}

TEST(TGxGridStyle, assign_shares_the_record_and_clear_returns_to_the_default)
{
    TGxGridStyle source, target;
    source.SetFontName("Arial");
    int changes = 0;
    target.SetOnChange([&](TGxGridResObject *) { ++changes; });

    target.Assign(source);
    target.Assign(source);

    EXPECT_TRUE(target.Equal(source));
    EXPECT_EQ(target.VclFont().family(), "Arial");
    EXPECT_EQ(changes, 1);
    target.Clear();
    EXPECT_TRUE(target.IsDefault());
    EXPECT_EQ(changes, 2);
}

TEST(TGxGridStyle, a_default_style_starts_its_first_change_from_the_supplied_style)
{
    TGxGridStyle row;
    row.SetBgColor(clGreen);
    row.SetHorzAlign(haRight);
    TGxGridStyle cell;
    cell.SetOnGetDefaultStyle([&](TGxGridStyle *&ADefault) { ADefault = &row; });

    cell.SetFontColor(clRed);

    EXPECT_EQ(cell.BgColor(), clGreen);
    EXPECT_EQ(cell.HorzAlign(), haRight);
    EXPECT_EQ(cell.FontColor(), clRed);
    EXPECT_EQ(row.FontColor(), clWindowText);
}

TEST(TGxGridStyle, default_styles_naming_each_other_do_not_loop)
{
    TGxGridStyle a, b;
    a.SetOnGetDefaultStyle([&](TGxGridStyle *&ADefault) { ADefault = &b; });
    b.SetOnGetDefaultStyle([&](TGxGridStyle *&ADefault) { ADefault = &a; });

    a.SetIndent(1);

    EXPECT_EQ(a.Indent(), 1);
    EXPECT_TRUE(b.IsDefault());
}

TEST(TGxGridStyle, the_last_style_frees_its_record_and_the_default_record_survives)
{
    const PResource defaultRecord = DefaultGridStyle().ResHandle();
    const int defaultCount = defaultRecord->RefCount;
    const int before = GridResourceManager().Count();
    auto style = std::make_unique<TGxGridStyle>();
    style->SetPattern(42);
    EXPECT_EQ(GridResourceManager().Count(), before + 1);

    style.reset();

    EXPECT_EQ(GridResourceManager().Count(), before);
    EXPECT_EQ(DefaultGridStyle().ResHandle(), defaultRecord);
    EXPECT_EQ(defaultRecord->RefCount, defaultCount);
}

TEST(TGxGridStyle, font_names_are_stored_in_gbk_cut_to_31_bytes)
{
    struct Case
    {
        QString name;
        QString stored;
    };
    const Case cases[] = {
        {"宋体", "宋体"},
        {"Microsoft YaHei UI", "Microsoft YaHei UI"},
        {QString(40, u'x'), QString(31, u'x')},
        // 16 two-byte characters are 32 bytes: the last whole character that fits ends the name.
        {QString(16, u'黑'), QString(15, u'黑')},
        {"A" + QString(16, u'黑'), "A" + QString(15, u'黑')},
        {QString(100000, u'字'), QString(15, u'字')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TGxGridStyle style;

        style.SetFontName(c.name);

        EXPECT_EQ(style.FontName(), c.stored);
        EXPECT_LE(plat::ToAnsi(style.FontName()).size(), 31);
        EXPECT_EQ(style.VclFont().family(), c.stored);
    }
}

TEST(TGxFont, properties_read_and_write_the_style)
{
    TGxGridStyle style;
    int notified = 0;
    style.Font().SetNotify([&] { ++notified; });
    TGxFont &font = style.Font();

    font.SetName("Arial");
    font.SetStyle({fsBold, fsUnderline});
    font.SetColor(clRed);
    font.SetPixelsPerInch(96);
    font.SetHeight(-16);

    EXPECT_EQ(style.FontName(), "Arial");
    EXPECT_EQ(style.FontSize(), 12);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(style.FontColor(), clRed);
    EXPECT_TRUE(style.VclFont().bold());
    EXPECT_TRUE(style.VclFont().underline());
    EXPECT_FALSE(style.VclFont().italic());
    EXPECT_EQ(style.VclFont().pointSize(), 12);
    EXPECT_EQ(notified, 4);
    EXPECT_EQ(Marked(style), TGxStyleUsedAttribs{uaFont});
}

TEST(TGxFont, height_follows_the_pixel_density)
{
    struct Case
    {
        int size, ppi, height;
    };
    const Case cases[] = {{9, 96, -12}, {9, 120, -15}, {10, 96, -13}, {11, 144, -22}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ppi);
        TGxGridStyle style;
        style.Font().SetPixelsPerInch(c.ppi);

        style.Font().SetSize(c.size);

        EXPECT_EQ(style.Font().Height(), c.height);
    }
}

TEST(TGxFont, assign_copies_one_style_font_to_another)
{
    TGxGridStyle source, target;
    source.SetFontName("Courier New");
    source.SetFontSize(14);
    source.SetFontStyle({fsItalic});
    source.SetFontColor(clBlue);
    source.SetFontCharset(134);

    target.SetFont(source.Font());

    EXPECT_EQ(target.FontName(), "Courier New");
    EXPECT_EQ(target.FontSize(), 14);
    EXPECT_EQ(target.FontStyle(), TFontStyles{fsItalic});
    EXPECT_EQ(target.FontColor(), clBlue);
    EXPECT_EQ(target.FontCharset(), 134);
    EXPECT_TRUE(target.Equal(source));
}

TEST(TGxFont, a_drawing_font_gives_its_name_size_and_style)
{
    TGxGridStyle style;
    QFont font("DejaVu Sans", 11);
    font.setItalic(true);
    font.setStrikeOut(true);

    style.SetFont(font);

    EXPECT_EQ(style.FontName(), "DejaVu Sans");
    EXPECT_EQ(style.FontSize(), 11);
    EXPECT_EQ(style.FontStyle(), (TFontStyles{fsItalic, fsStrikeOut}));
    QFont back;
    style.Font().AssignTo(back);
    EXPECT_EQ(back.family(), "DejaVu Sans");
    EXPECT_TRUE(back.strikeOut());
}
