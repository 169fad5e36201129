#include "OrviFormLayoutConfig.h"

#include "OrviSheetInfo.h"

#include <gtest/gtest.h>

namespace {

class TOrviFormLayoutConfigTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetInfoKinds(); }

    TOrviFormLayoutConfig Config;
};

} // namespace

TEST_F(TOrviFormLayoutConfigTest, a_new_layout_is_written_with_its_frame_and_the_file_marks)
{
    const QString text = Config.SaveToJson()->AsJson();

    EXPECT_EQ(text, R"({"content":{"layoutType":"","layout":null,"sheetList":{"nameSeed":1,"itemList":[]}},)"
                    R"("dialogBox":{"title":{"height":29,"color":"#6DADF7"},"width":800,"height":600,)"
                    R"("borderWidth":[6,1,6,6],"borderColor":["#6DADF7"]},"version":1,"fileType":"qgs"})");
}

TEST_F(TOrviFormLayoutConfigTest, a_written_layout_reads_back_with_its_data_unchanged)
{
    Config.Content().SetLayoutType(QStringLiteral("treeSpace"));
    Config.Content().SetLayoutData(plat::TJsonNode::Parse(QStringLiteral(R"({"unknown":[1,{"x":"中"}]})")));
    Config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid"))->SetDockerName(QStringLiteral("d"));
    Config.DlgConfig().SetWidth(1024);
    const QString text = Config.SaveToJson()->AsJson();

    TOrviFormLayoutConfig back;
    ASSERT_TRUE(back.ReadFromJson(text));

    EXPECT_EQ(back.Content().LayoutType(), "treeSpace");
    EXPECT_EQ(back.Content().LayoutData()->AsJson(), R"({"unknown":[1,{"x":"中"}]})");
    ASSERT_EQ(back.GetContentSheetInfoList().Count(), 1);
    EXPECT_EQ(back.GetContentSheetInfoList().First()->Name(), "sheet1");
    EXPECT_EQ(back.DlgConfig().Width(), 1024);
    EXPECT_EQ(back.DlgConfig().Border().Top().Width, 1);
    EXPECT_EQ(back.SaveToJson()->AsJson(), text);
}

TEST_F(TOrviFormLayoutConfigTest, a_layout_without_content_reads_as_empty_content_and_keeps_the_dialog)
{
    Config.Content().SetLayoutType(QStringLiteral("page"));
    Config.Content().SetLayoutData(plat::TJsonNode::Object());
    Config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid"));
    Config.DlgConfig().SetWidth(1024);

    ASSERT_TRUE(Config.ReadFromJson(QStringLiteral(R"({"version": 7})")));

    EXPECT_TRUE(Config.Content().LayoutType().isEmpty());
    EXPECT_FALSE(Config.Content().LayoutData());
    EXPECT_EQ(Config.GetContentSheetInfoList().Count(), 0);
    EXPECT_EQ(Config.DlgConfig().Width(), 1024);
}

TEST_F(TOrviFormLayoutConfigTest, a_text_that_is_no_json_object_changes_nothing)
{
    Config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid"));

    for (const char *text : {"", "{", "[1]", "\"text\""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Config.ReadFromJson(QString::fromUtf8(text)));
        EXPECT_EQ(Config.GetContentSheetInfoList().Count(), 1);
    }
}

TEST_F(TOrviFormLayoutConfigTest, clear_empties_the_sheets_and_drops_the_data_but_keeps_the_type)
{
    Config.Content().SetLayoutType(QStringLiteral("page"));
    Config.Content().SetLayoutData(plat::TJsonNode::Object());
    Config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid"));

    Config.Clear();

    EXPECT_EQ(Config.Content().LayoutType(), "page");
    EXPECT_FALSE(Config.Content().LayoutData());
    EXPECT_EQ(Config.GetContentSheetInfoList().Count(), 0);
}

TEST_F(TOrviFormLayoutConfigTest, a_fresh_frame_reads_back_to_the_same_four_border_lines)
{
    const plat::JsonPtr fresh = Config.SaveToJson();
    TOrviFormLayoutConfig back;
    back.DlgConfig().Border().Top().Width = 9;
    back.DlgConfig().Border().Left().Width = 2;

    back.ReadFromJson(fresh);

    const TOrviBorderOption &border = back.DlgConfig().Border();
    EXPECT_EQ(border.Left().Width, 6);
    EXPECT_EQ(border.Top().Width, 1);
    EXPECT_EQ(border.Right().Width, 6);
    EXPECT_EQ(border.Bottom().Width, 6);
    for (const TOrviBorderLine *line : {&border.Left(), &border.Top(), &border.Right(), &border.Bottom()})
        EXPECT_EQ(line->Color, 0xF7AD6Du);
    EXPECT_EQ(back.SaveToJson()->AsJson(), fresh->AsJson());
}

TEST_F(TOrviFormLayoutConfigTest, layout_data_of_any_kind_survives_a_read_and_a_write)
{
    for (const char *data : {R"("free text")", "42", R"([{"a":null},true])", R"({"x":{"y":[]}})"}) {
        SCOPED_TRACE(data);
        const QString text = QStringLiteral(R"({"content":{"layoutType":"mine","layout":%1,"sheetList":)"
                                            R"({"nameSeed":1,"itemList":[]}}})")
                                 .arg(QString::fromUtf8(data));

        ASSERT_TRUE(Config.ReadFromJson(text));

        EXPECT_EQ(Config.Content().LayoutType(), "mine");
        EXPECT_EQ(Config.SaveToJson()->Get(QStringLiteral("content"))->Get(QStringLiteral("layout"))->AsJson(),
                  QString::fromUtf8(data));
    }
}

TEST_F(TOrviFormLayoutConfigTest, the_diagnostic_text_names_the_fields)
{
    Config.Content().SetLayoutType(QStringLiteral("page"));
    Config.Content().SetLayoutData(plat::TJsonNode::Parse(QStringLiteral(R"({"a":1})")));

    const QString text = Config.ToJson();

    EXPECT_EQ(text, R"({"content":{"layoutType":"page","layoutData":{"a":1},)"
                    R"("sheetInfoList":{"nameSeed":1,"itemList":[]}},)"
                    R"("dlgConfig":{"title":{"height":29,"color":"#6DADF7"},"width":800,"height":600,)"
                    R"("borderWidth":[6,1,6,6],"borderColor":["#6DADF7"]}})");
    EXPECT_EQ(Config.Content().ToJson(), plat::TJsonNode::Parse(text)->Get(QStringLiteral("content"))->AsJson());
}
