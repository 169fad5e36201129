/*
 * Exercises reading, saving and cloning of a form list configuration through its JSON form. Read
 * feeds a JSON text to the configuration and Member picks one key out of a fresh save, so a test
 * can state its input and expected output as short texts. Several cases feed older keys or unknown
 * words and show which current form or default comes out. Settings that name fields by caption or
 * name need a field finder, which must outlive the configuration.
 */
#include "OrviFormListConfig.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviQueryFuncDataSrc.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::TTestFieldFinder;

namespace {

// Without a finder no caption can be resolved to a field, so tests that use field references pass
// their own.
void Read(TOrviFormListConfig &AConfig, const char *AText, const IOrviFindFieldByNameCaption *AFields = nullptr)
{
    AConfig.ReadFromJson(Json(AText), AFields, nullptr, false);
}

// The marker for a missing key keeps it distinct from a key saved with an empty value, such as
// "[]" for the filter.
QString Member(const TOrviFormListConfig &AConfig, const char *AKey)
{
    const plat::JsonPtr value = AConfig.SaveToJson()->Get(QString::fromUtf8(AKey));
    return value ? value->AsJson() : QStringLiteral("<absent>");
}

} // namespace

TEST(TOrviFormListConfig, an_empty_object_reads_the_defaults)
{
    TOrviFormListConfig config;

    // Even an object without keys sets up every nested part, so callers can use the paging, row
    // height and style settings without checking for them.
    Read(config, "{}");

    EXPECT_EQ(config.Caption, "");
    EXPECT_EQ(config.AppViewStyle, avsAuto);
    EXPECT_EQ(config.AppViewItemRowCount, 3);
    EXPECT_EQ(config.AppViewItemColCount, 2);
    EXPECT_EQ(config.PageInfoConfig().PageMode, TOrviPageMode::pmAddMore);
    EXPECT_EQ(config.PageInfoConfig().DefPageSize, 50);
    EXPECT_EQ(config.PageInfoConfig().IncRowCount, 200);
    EXPECT_EQ(config.RowHeightConfig().DefHeight, 22);
    EXPECT_EQ(config.RowHeightConfig().MaxHeight, 100);
    EXPECT_FALSE(config.RowHeightConfig().IsAutoAdjust);
    EXPECT_EQ(config.SortTreeDefine().Count(), 0);
    EXPECT_EQ(config.SortTreeDefine().Width, 210);
    EXPECT_EQ(config.FilterDefine().Count(), 0);
    EXPECT_TRUE(config.SideBarConfig().IsEmpty());
    EXPECT_EQ(config.LinkedFormConfig().Count(), 0);
    EXPECT_EQ(config.ThumbnailConfig().Count(), 0);
}

TEST(TOrviFormListConfig, an_untouched_configuration_writes_only_the_fixed_keys)
{
    TOrviFormListConfig config;

    const plat::JsonPtr saved = config.SaveToJson();

    // Joining the keys checks their order as well as their presence. It also proves that empty
    // optional parts, such as sortTreeDefine and thumbnailConfig, are left out.
    QStringList keys;
    for (const plat::TJsonMember &member : saved->Members())
        keys << member.Key;
    EXPECT_EQ(keys.join(u','), "isShowDetail,isDontShowZero,caption,pageConfig,style,rowHeight,filter");
    // The filter is written even when it has no items, unlike the linked forms and thumbnails.
    EXPECT_EQ(Member(config, "filter"), "[]");
    EXPECT_EQ(Member(config, "style"), R"({"default":{"fontSize":9,"fontFamily":"","fontColor":"#000000"}})");
}

TEST(TOrviFormListConfig, paging_reads_current_and_older_keys)
{
    // A page size of -1 means no paging, and the row increment of 10 is then not written. Without
    // pageMode, the older isUseRowIndex chooses the mode: false gives turnOver and true gives
    // addMore. The older isRowCount of 7 is saved as incRowCount. When pageMode is present it wins
    // over isUseRowIndex, but its words are case-sensitive, so "TurnOver" falls back to addMore.
    const struct
    {
        const char *Read;
        TOrviPageMode Mode;
        const char *Written;
    } cases[] = {
        {R"({"defaultPageSize":-1,"incRowCount":10})", TOrviPageMode::pmNone, R"({"defaultPageSize":-1})"},
        {R"({"isUseRowIndex":false})", TOrviPageMode::pmTurnOver, R"({"defaultPageSize":50,"pageMode":"turnOver"})"},
        {R"({"defaultPageSize":30,"isRowCount":7,"isUseRowIndex":true})", TOrviPageMode::pmAddMore,
         R"({"defaultPageSize":30,"incRowCount":7,"pageMode":"addMore"})"},
        {R"({"pageMode":"TurnOver","isUseRowIndex":false})", TOrviPageMode::pmAddMore,
         R"({"defaultPageSize":50,"incRowCount":200,"pageMode":"addMore"})"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Read);
        // A new object for each case keeps one row's page size or mode from leaking into the next.
        TOrviPageInfoConfig paging;

        paging.ReadFromJson(Json(example.Read));

        EXPECT_EQ(paging.PageMode, example.Mode);
        // The saved text holds only the keys that matter for the mode: turnOver omits incRowCount,
        // and no paging omits pageMode too.
        EXPECT_EQ(paging.SaveToJson()->AsJson(), QString::fromUtf8(example.Written));
    }
}

TEST(TOrviFormListConfig, app_view_settings_depend_on_the_style)
{
    // The style decides which other keys count. With report, the group flag and the row count of 5
    // are both ignored and stay at false and 3. "Report" is not recognised because of its capital,
    // so the style is avsAuto and the group flag is read. With content, a row count of 5 is taken,
    // while -2 is refused and leaves the default of 3.
    const struct
    {
        const char *Read;
        TOrviAppListViewStyle Style;
        bool GroupBy;
        int RowCount;
    } cases[] = {
        {R"({"appViewStyle":"report","appViewAutoGroupBy":true,"appViewItemRowCount":5})", avsReport, false, 3},
        {R"({"appViewStyle":"Report","appViewAutoGroupBy":true})", avsAuto, true, 3},
        {R"({"appViewStyle":"content","appViewItemRowCount":5})", avsContent, false, 5},
        {R"({"appViewStyle":"content","appViewItemRowCount":-2})", avsContent, false, 3},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Read);
        TOrviFormListConfig config;

        Read(config, example.Read);

        EXPECT_EQ(config.AppViewStyle, example.Style);
        EXPECT_EQ(config.AppViewAutoGroupBy, example.GroupBy);
        EXPECT_EQ(config.AppViewItemRowCount, example.RowCount);
    }
}

TEST(TOrviFormListConfig, font_colours_and_styles_are_read_from_their_words)
{
    TOrviFormListConfig config;

    // The leading FF of the colour is dropped. The rest is red 10, green 20, blue 30, held with
    // blue in the highest byte as 0x302010 and written back as #102030. "Italic" is skipped since
    // the style words are case-sensitive.
    Read(config, R"({"style":{"default":{"fontColor":"#FF102030","fontStyle":["bold","Italic"],"fontSize":12}}})");
    const TOrviFormListDefStyleConfig &font = config.StyleConfig().Def();

    EXPECT_EQ(font.FontColor(), 0x302010u);
    EXPECT_EQ(font.FontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(font.FontSize(), 12);
    EXPECT_EQ(Member(config, "style"),
              R"({"default":{"fontSize":12,"fontFamily":"","fontColor":"#102030","fontStyle":["bold"]}})");
    // A colour that cannot be read becomes 0, which is black, and the value from the previous read
    // does not remain.
    Read(config, R"({"style":{"default":{"fontColor":"red"}}})");
    EXPECT_EQ(config.StyleConfig().Def().FontColor(), 0u);
}

TEST(TOrviFormListConfig, older_row_styles_at_list_level_are_saved_under_the_style)
{
    TOrviFormListConfig config;

    // The older layout has the row styles beside the style and starts its keys with capitals.
    // Saving moves them to "row" inside the style, with current key names, and fills in the
    // members the input lacked.
    Read(config, R"({"RowStyleList":[{"RowFormula":"A1>0","FontColor":255}]})");

    EXPECT_EQ(Member(config, "style"),
              R"({"default":{"fontSize":9,"fontFamily":"","fontColor":"#000000"},"row":[)"
              R"({"rowFormula":"A1>0","expression":"","fontColor":255,"bgColor":0,"isApplyBgColor":true}]})");
    EXPECT_EQ(Member(config, "RowStyleList"), "<absent>");
}

TEST(TOrviFormListConfig, thumbnails_are_fields_by_caption_and_leave_when_freed)
{
    // Declared before the configuration, so the fields are destroyed after the object that refers
    // to them.
    TTestFieldFinder fields;
    fields.AddField(QStringLiteral("f1"), QStringLiteral("图片"));
    TOrviField *second = fields.AddField(QStringLiteral("f2"), QStringLiteral("照片"));
    TOrviFormListConfig config;
    // The captions resolve in the order given, and the one that matches no field is skipped
    // without an error.
    Read(config, R"({"thumbnailConfig":["照片","无","图片"]})", &fields);

    // The configuration has to drop its reference when the field goes, or the save below would
    // read a freed field.
    fields.FreeField(second);

    EXPECT_EQ(Member(config, "thumbnailConfig"), R"(["图片"])");
}

TEST(TOrviFormListConfig, clone_copies_the_parts_deeply)
{
    TTestFieldFinder fields;
    fields.AddField(QStringLiteral("f1"), QStringLiteral("日期"));
    TOrviFormListConfig config;
    // Every nested part gets some content here, so a part that Clone forgot would show up as a
    // difference in the text below.
    Read(config,
         R"({"caption":"总表","isDontShowZero":true,"appViewStyle":"waterfall","rowHeight":{"default":30},)"
         R"("filter":[{"type":"calendar","filterField":"f1"},{"type":"filterRow","disabled":true}],)"
         R"("sortTreeDefine":{"version":1,"width":300,"itemList":[{"caption":"树","treeDataSpecId":"t"}]},)"
         R"("linkedFormList":[{"templateName":"T","joinOnList":[{"selfField":"日期","linkedField":"d"}]}],)"
         R"("thumbnailConfig":["日期"],"sharedGlobalPanel":[{"type":"formList","align":"top","object":"T"}]})",
         &fields);

    const std::unique_ptr<TOrviFormListConfig> copy = config.Clone();
    // Clearing the source before the copy is saved shows that the two share no parts.
    config.Clear();

    // The expected text takes the srcObject from the copy itself, so the content of that data
    // source is not compared here. The other members are spelled out, including defaults that the
    // input did not give.
    EXPECT_EQ(copy->SaveToJson()->AsJson(),
              QStringLiteral(R"({"isShowDetail":false,"isDontShowZero":true,"appViewStyle":"waterfall","caption":"总表",)"
                             R"("pageConfig":{"defaultPageSize":50,"incRowCount":200,"pageMode":"addMore"},)"
                             R"("style":{"default":{"fontSize":9,"fontFamily":"","fontColor":"#000000"}},)"
                             R"("rowHeight":{"autoAdjust":false,"default":30,"max":100},)"
                             R"("sortTreeDefine":{"version":1,"width":300,"itemList":[{"caption":"树",)"
                             R"("size":{"value":1,"unit":"scale"},"isCascadeQuery":true,"isMultiSelect":false,)"
                             R"("explandLevel":-1,"srcObject":%1,"isMultiFieldFilter":false,)"
                             R"("hideRootAllNode":false,"filterDefineList":[]}]},)"
                             R"("filter":[{"type":"calendar","filterField":"f1"},{"type":"filterRow","disabled":true}],)"
                             R"("linkedFormList":[{"templateName":"T","caption":"","joinOnList":[{"linkedField":"d","selfField":"日期"}]}],)"
                             R"("thumbnailConfig":["日期"],"sharedGlobalPanel":[{"type":"formList","align":"top",)"
                             R"("object":"T","width":"","height":"","params":""}]})")
                  .arg(copy->SortTreeDefine().First()->DataSrc()->SaveToJson()->AsJson()));
    EXPECT_EQ(config.SaveToJson()->Get(QStringLiteral("caption"))->AsString(), "");
    EXPECT_EQ(config.FilterDefine().Count(), 0);
    // Clear empties the caption and the filters but leaves the view style, so a cleared
    // configuration is not equal to a new one.
    EXPECT_EQ(config.AppViewStyle, avsWaterfall);
}
