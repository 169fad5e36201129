#include "OrviSideBarConfig.h"

#include "../../bizdata/tests/OrviModelTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviSideBarConfig, bars_are_read_by_their_align_or_older_object_keys)
{
    const struct
    {
        const char *Read;
        const char *Written;
    } cases[] = {
        {R"([{"type":"formList","align":"middle","object":"T"}])", "[]"},
        {R"([{"type":"none","align":"left"}])", R"([{"type":"none","align":"left"}])"},
        {R"({"topBar":{"object":"T","align":"left"}})",
         R"([{"type":"newForm","align":"top","object":"T","width":"","height":"","params":""}])"},
        {R"({"leftBar":[{"type":"x","object":"L","width":"auto"}],"topBar":[]})",
         R"([{"type":"newForm","align":"left","object":"L","width":"auto","height":"","params":""}])"},
        {R"([{"type":"NewForm","align":"left","object":"L"},{"type":"formList","align":"top","object":"T",)"
         R"("splitter":{"color":"#FFFFFF"}}])",
         R"([{"type":"formList","align":"top","object":"T","width":"","height":"","params":"",)"
         R"("splitter":{"width":"","color":"#FFFFFF"}},)"
         R"({"type":"newForm","align":"left","object":"L","width":"","height":"","params":""}])"},
    };
    for (const auto &example : cases) {
        SCOPED_TRACE(example.Read);
        TOrviSideBarConfig config;

        config.ReadFromJson(Json(example.Read));

        EXPECT_EQ(config.SaveToJson()->AsJson(), QString::fromUtf8(example.Written));
    }
}

TEST(TOrviSideBarConfig, a_splitter_asked_for_takes_the_skin_defaults_and_is_written)
{
    TOrviSideBarConfig config;
    config.Left().SideBarObject = QStringLiteral("T");
    EXPECT_FALSE(config.Left().HasSplitter());

    const TOrviSideBarSplitter &splitter = config.Left().Splitter();

    EXPECT_EQ(splitter.Width, "5");
    EXPECT_EQ(splitter.Color, "#31A66B");
    EXPECT_EQ(config.SaveToJson()->At(0)->Get(QStringLiteral("splitter"))->AsJson(), R"({"width":"5","color":"#31A66B"})");
}

TEST(TOrviSideBarConfig, an_item_that_is_no_object_raises)
{
    TOrviSideBarConfig config;

    EXPECT_EQ(MessageOf([&] { config.ReadFromJson(Json(R"({"leftBar":5})")); }),
              "加载边栏配置出错: 不是正确的数组JSON格式串");
    EXPECT_EQ(MessageOf([] { TOrviSideBarTypeHelper::ToStr(TOrviSideBarType(9)); }),
              "在保存边栏打开方式时未处理9枚举变量，请联系开发人员检查");
}
