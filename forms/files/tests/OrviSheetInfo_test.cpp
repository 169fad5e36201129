/*
 * Tests the sheet items of a form: how kinds are registered, how the list names its items, how
 * items go to and from JSON, and how options pass between an item and a grid. A test reads an item
 * from JSON text, adds one to the list or builds one directly, then checks getters, saved JSON or
 * a live grid. An item bound with SetGrid saves options taken from that grid; without one it saves
 * the values it holds itself. Colours are integers with red in the low byte, while their texts put
 * red first, so expected numbers look reversed.
 */
#include "OrviSheetInfo.h"

#include "FormsTestKit.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using formstest::RaisedMessage;

class TOrviSheetInfoTest : public ::testing::Test
{
protected:
    // The register is static and outlives each test, while this runs before every one of them, so
    // registering has to be repeatable.
    void SetUp() override { RegisterSheetInfoKinds(); }

    static plat::JsonPtr Json(const char *AText) { return plat::TJsonNode::Parse(QString::fromUtf8(AText)); }

    // An item of the kind read from one JSON object.
    static std::unique_ptr<TOrviSheetInfo> ReadItem(const char *AText)
    {
        // The object's own "sheetType" picks the class, whose Create makes the item that
        // ReadFromJson then fills. An unregistered kind raises during the lookup, before an item
        // exists.
        const plat::JsonPtr json = Json(AText);
        auto item = TOrviSheetInfoRegister::FindSheetInfoClass(json->GetString(QStringLiteral("sheetType"))).Create();
        item->ReadFromJson(json);
        return item;
    }

    // SaveToJson writes into an object it is given, so each call starts with an empty one. That
    // lets a test use Contains to see that an option was left out.
    static plat::JsonPtr SaveItem(TOrviSheetInfo &AItem)
    {
        plat::JsonPtr json = plat::TJsonNode::Object();
        AItem.SaveToJson(json);
        return json;
    }

    // gtest builds a new fixture for every test, so items and name seed do not carry over from one
    // test to the next.
    TOrviSheetInfoList List;
};

} // namespace

TEST_F(TOrviSheetInfoTest, the_four_kinds_are_registered_once_in_order)
{
    // Repeats the call already made in SetUp; if registering simply appended, Count would go past
    // 4.
    RegisterSheetInfoKinds();

    ASSERT_EQ(TOrviSheetInfoRegister::Count(), 4);
    const char *kinds[][2] = {{"dataGrid", "表格"}, {"fileList", "文件列表"}, {"browser", "浏览器"}, {"treeView", "树窗体"}};
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind[0]);
        const TOrviSheetInfoClass &found = TOrviSheetInfoRegister::FindSheetInfoClass(QString::fromUtf8(kind[0]));
        EXPECT_EQ(found.SheetTypeCaption, QString::fromUtf8(kind[1]));
        EXPECT_EQ(found.Create()->SheetType(), QString::fromUtf8(kind[0]));
    }
    // Kind texts are matched with letter case: "DataGrid" is not "dataGrid". The message quotes
    // the text as it was asked for.
    EXPECT_EQ(RaisedMessage([] { TOrviSheetInfoRegister::FindSheetInfoClass(QStringLiteral("DataGrid")); }),
              "没有找到SheetType:DataGrid的处理类,请联系开发人员检查!");
}

TEST_F(TOrviSheetInfoTest, new_sheets_are_numbered_from_the_seed_and_captioned_from_one)
{
    // With only a kind given, the list makes up the name from its seed, which starts at 1, and the
    // caption from the kind's caption plus a number.
    for (int i = 0; i < 3; ++i)
        List.AddSheetExInfo(QStringLiteral("dataGrid"));

    ASSERT_EQ(List.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(List.Items(i)->Name(), QStringLiteral("sheet%1").arg(i + 1));
        EXPECT_EQ(List.Items(i)->Caption(), QStringLiteral("表格%1").arg(i + 1));
        EXPECT_TRUE(List.Items(i)->DockerName().isEmpty());
    }
    // The names used up 1 to 3, and the saved seed is the next number to hand out.
    EXPECT_EQ(List.SaveToJson()->GetInteger(QStringLiteral("nameSeed")), 4);

    // After a delete the two numberings part. The name goes on from the seed, giving sheet4
    // although sheet1 is free again, while the caption takes the freed number, because only 表格2
    // and 表格3 are still in use.
    List.DeleteByName(QStringLiteral("sheet1"));
    const TOrviSheetInfo *next = List.AddSheetExInfo(QStringLiteral("dataGrid"));

    EXPECT_EQ(next->Name(), "sheet4");
    EXPECT_EQ(next->Caption(), "表格1");
}

TEST_F(TOrviSheetInfoTest, a_taken_name_in_any_case_moves_the_counter_on)
{
    // Seed 2 would give "sheet2", which clashes with "Sheet2" once case is ignored, so the counter
    // steps to 3 and then stands at 4. Find, in contrast, does compare letter case.
    List.ReadFromJson(Json(R"({"nameSeed": 2, "itemList": [{"name": "Sheet2", "sheetType": "dataGrid"}]})"));

    EXPECT_EQ(List.AddSheetExInfo(QStringLiteral("fileList"))->Name(), "sheet3");
    EXPECT_EQ(List.NameSeed(), 4);
}

TEST_F(TOrviSheetInfoTest, the_stored_seed_names_the_next_sheet_and_counts_past_32_bits)
{
    // A document without a seed counts from 0, not from the 1 of a new list, so its first sheet is
    // sheet0. The second case starts at the largest signed 32-bit value and must save one more,
    // hence the 64-bit SavedSeed.
    const struct
    {
        const char *Json;
        const char *NextName;
        std::int64_t SavedSeed;
    } cases[] = {
        {R"({"itemList": []})", "sheet0", 1},
        {R"({"nameSeed": 2147483647, "itemList": []})", "sheet2147483647", 2147483648LL},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Json);
        // The list still carries the seed left by the case before, so reading has to replace it.
        List.ReadFromJson(Json(test.Json));

        EXPECT_EQ(List.AddSheetExInfo(QStringLiteral("dataGrid"))->Name(), QString::fromUtf8(test.NextName));
        EXPECT_EQ(List.SaveToJson()->GetInteger(QStringLiteral("nameSeed")), test.SavedSeed);
    }
}

TEST_F(TOrviSheetInfoTest, an_unknown_kind_raises_and_keeps_the_items_read_before_it)
{
    // Items are read in order and a kind is looked up when its item comes, so "a" is already in
    // the list when "foo" raises. A caller that catches the error is left with a partly read list.
    const auto read = [this] {
        List.ReadFromJson(Json(R"({"nameSeed": 5, "itemList": [{"name": "a", "sheetType": "browser"},
                                                                {"name": "b", "sheetType": "foo"}]})"));
    };

    EXPECT_EQ(RaisedMessage(read), "没有找到SheetType:foo的处理类,请联系开发人员检查!");
    ASSERT_EQ(List.Count(), 1);
    EXPECT_EQ(List.First()->Name(), "a");
    // Adding an unknown kind raises too and leaves nothing behind in the list.
    EXPECT_EQ(RaisedMessage([this] { List.AddSheetExInfo(QStringLiteral("foo")); }),
              "没有找到SheetType:foo的处理类,请联系开发人员检查!");
    EXPECT_EQ(List.Count(), 1);
}

TEST_F(TOrviSheetInfoTest, lookups_compare_with_letter_case_and_clear_restarts_the_seed)
{
    List.AddSheetExInfo(QStringLiteral("dataGrid"), QStringLiteral("Grid"), QStringLiteral("c"))
        ->SetDockerName(QStringLiteral("Dock"));
    List.AddSheetExInfo(QStringLiteral("dataGrid"));

    EXPECT_EQ(List.Find(QStringLiteral("Grid")), List.First());
    EXPECT_EQ(List.Find(QStringLiteral("grid")), nullptr);
    // An empty name matches no item, so the delete by empty name further down removes nothing.
    EXPECT_EQ(List.Find(QString()), nullptr);
    EXPECT_EQ(List.FindByDocker(QStringLiteral("Dock")), List.First());
    EXPECT_EQ(List.FindByDocker(QStringLiteral("dock")), nullptr);
    List.DeleteByName(QString());
    EXPECT_EQ(List.Count(), 2);

    List.Clear();

    EXPECT_EQ(List.Count(), 0);
    // The second sheet took its name from the seed and moved it on, so 1 here shows that Clear
    // sets it back.
    EXPECT_EQ(List.NameSeed(), 1);
}

TEST_F(TOrviSheetInfoTest, a_missing_docker_name_and_title_bar_take_their_defaults)
{
    // A missing and an empty docker name both fall back to the item's name. The title bars differ:
    // without a titleBar object the item keeps its initial 0x808080, but an empty object is read,
    // and its missing colour becomes 0xFF00000F.
    const auto bare = ReadItem(R"({"name": "s", "sheetType": "browser"})");
    const auto titled = ReadItem(R"({"name": "s", "dockerName": "", "sheetType": "browser", "titleBar": {}})");

    EXPECT_EQ(bare->DockerName(), "s");
    EXPECT_EQ(bare->TitleBarColor(), 0x808080u);
    EXPECT_EQ(bare->TitleBarHeight(), 24);
    EXPECT_EQ(bare->TitleHorzAlign(), thaCenter);
    EXPECT_EQ(titled->DockerName(), "s");
    EXPECT_EQ(titled->TitleBarColor(), 0xFF00000Fu);
    EXPECT_EQ(titled->TitleBarHeight(), 24);
    EXPECT_FALSE(titled->TitleBarVisible());
}

TEST_F(TOrviSheetInfoTest, a_title_bar_reads_back_what_it_wrote_and_a_font_object_becomes_its_text)
{
    // The font arrives as an object but is kept and saved as its JSON text. The second read
    // therefore meets a string where the first met an object, and both must give the same
    // TitleFontData.
    auto item = ReadItem(R"({"sheetType": "browser", "titleBar": {"visible": true, "height": 30, "color": "#102030",
                             "horzAlign": "right", "font": {"name": "宋体"}}})");
    EXPECT_EQ(item->TitleFontData(), R"({"name":"宋体"})");

    const plat::JsonPtr saved = SaveItem(*item);
    const auto back = ReadItem(saved->AsJson().toUtf8().constData());

    EXPECT_TRUE(back->TitleBarVisible());
    EXPECT_EQ(back->TitleBarHeight(), 30);
    // "#102030" has red 0x10, green 0x20 and blue 0x30; with red in the low byte that is 0x302010.
    EXPECT_EQ(back->TitleBarColor(), 0x302010u);
    EXPECT_EQ(back->TitleHorzAlign(), thaRight);
    EXPECT_EQ(back->TitleFontData(), R"({"name":"宋体"})");
    EXPECT_EQ(saved->Get(QStringLiteral("titleBar"))->GetString(QStringLiteral("font")), R"({"name":"宋体"})");
}

TEST_F(TOrviSheetInfoTest, only_the_exact_input_method_texts_are_read)
{
    // Matching is exact, and a text that does not match reads as imDontCare, so "Chinese" ends up
    // the same as "dontCare". That mode is saved by leaving the key out.
    const struct
    {
        const char *Text;
        TImeMode Mode;
    } cases[] = {{"close", imClose}, {"chinese", imChinese}, {"Chinese", imDontCare}, {"dontCare", imDontCare}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Text);
        const QString json = QStringLiteral(R"({"sheetType": "dataGrid", "imeMode": "%1"})").arg(test.Text);
        auto item = ReadItem(json.toUtf8().constData());

        // The cast is unchecked and holds only because the "dataGrid" kind creates a class derived
        // from TOrviGridExInfo.
        EXPECT_EQ(static_cast<TOrviGridExInfo &>(*item).ImeMode(), test.Mode);
        EXPECT_EQ(SaveItem(*item)->Contains(QStringLiteral("imeMode")), test.Mode != imDontCare);
    }
}

TEST_F(TOrviSheetInfoTest, selection_modes_are_written_from_the_grid_and_read_back_as_named)
{
    TVornDataGrid grid;
    // The item itself is never given a selection mode, so "row" in the saved list can only come
    // from the grid's options. goRangeSelect is written as "block".
    grid.SetOptions(TGridOptions{goRowSelect, goRangeSelect});
    TOrviDataGridSheetInfo info;
    info.SetGrid(&grid);

    const plat::JsonPtr saved = SaveItem(info);
    TOrviDataGridSheetInfo back;
    back.ReadFromJson(saved);

    EXPECT_EQ(saved->Get(QStringLiteral("selectionMode"))->AsJson(), R"(["row","block"])");
    EXPECT_TRUE(back.SupportRectSelect());
    EXPECT_TRUE(back.SupportRowSelect());
    EXPECT_FALSE(back.SupportColSelect());
}

TEST_F(TOrviSheetInfoTest, without_a_grid_the_stored_selection_modes_are_written)
{
    // A missing key and an empty list are different: the first takes the default of block only,
    // the second means no mode at all and stays empty when saved.
    const struct
    {
        const char *Json;
        const char *Written;
    } cases[] = {
        {R"({"sheetType": "dataGrid"})", R"(["block"])"},
        {R"({"sheetType": "dataGrid", "selectionMode": ["column"]})", R"(["column"])"},
        {R"({"sheetType": "dataGrid", "selectionMode": []})", "[]"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Json);
        auto item = ReadItem(test.Json);

        EXPECT_EQ(SaveItem(*item)->Get(QStringLiteral("selectionMode"))->AsJson(), test.Written);
    }
}

TEST_F(TOrviSheetInfoTest, a_grid_item_reads_back_its_display_options)
{
    // Some keys differ from the getters checked below: "autoHideSelection" feeds
    // HideSelectionWhenDeactive, and "selection-box" holds the text "hide" instead of a boolean.
    // The fit types are read in any letter case but saved in one spelling, so "STRECHLASTCOL"
    // comes back as "strechLastCol".
    auto item = ReadItem(R"({"sheetType": "treeView", "bgColor": "#0000FF", "hideGridBorder": true,
        "zebraRowColor": "#00FF00", "showZebraRowColor": true, "hideGridLineAtRunTime": true,
        "hideTreeLineAtRunTime": true, "autoHideSelection": true, "selection-box": "hide",
        "horzFitType": "STRECHLASTCOL", "vertFitType": "strechLastRow"})");

    const plat::JsonPtr saved = SaveItem(*item);
    TOrviTreeViewSheetInfo back;
    back.ReadFromJson(saved);

    EXPECT_EQ(back.BgColor(), 0xFF0000u);
    EXPECT_TRUE(back.HideGridBorder());
    EXPECT_EQ(back.ZebraRowColor(), 0x00FF00u);
    EXPECT_TRUE(back.ShowZebraRowColor());
    EXPECT_TRUE(back.HideGridLineAtRunTime());
    EXPECT_TRUE(back.HideTreeLineAtRunTime());
    EXPECT_TRUE(back.HideSelectionWhenDeactive());
    EXPECT_TRUE(back.HideSelectionBoxAtRunTime());
    EXPECT_EQ(back.HorzFitType(), hftStrechLastCol);
    EXPECT_EQ(back.VertFitType(), vftStrechLastRow);
    EXPECT_EQ(saved->GetString(QStringLiteral("horzFitType")), "strechLastCol");
}

TEST_F(TOrviSheetInfoTest, missing_or_bad_colours_read_as_the_window_and_the_zebra_defaults)
{
    // "red" is not a hex colour, so the zebra colour falls back to its own default, as the absent
    // background does to its own.
    auto item = ReadItem(R"({"sheetType": "dataGrid", "zebraRowColor": "red"})");
    const auto &grid = static_cast<TOrviGridExInfo &>(*item);

    EXPECT_EQ(grid.BgColor(), 0xFF000005u);
    EXPECT_EQ(grid.ZebraRowColor(), 0xFFEEEEu);
    EXPECT_FALSE(SaveItem(*item)->Contains(QStringLiteral("selection-box")));
}

TEST_F(TOrviSheetInfoTest, the_options_go_to_the_grid_and_come_back_from_it)
{
    TVornTreeGrid grid;
    TOrviTreeViewSheetInfo info;
    info.SetGrid(&grid);
    info.SetZebraRowColor(0x112233);
    info.SetShowZebraRowColor(true);
    info.SetBgColor(0x445566);
    info.SetHorzFitType(hftStrechLastCol);
    info.SetHideGridBorder(true);
    info.SetImeMode(imClose);

    info.UpdateExInfoToGrid();

    // The same name means two things: on the item ZebraRowColor is the colour, on the grid it is
    // the on/off switch, and the colour goes to EvenRowColor.
    EXPECT_EQ(grid.EvenRowColor(), 0x112233u);
    EXPECT_TRUE(grid.ZebraRowColor());
    EXPECT_EQ(grid.Color(), 0x445566u);
    // Stretching the last column turns on the horizontal full-size option alone; the vertical one
    // depends on its own fit type.
    EXPECT_TRUE(grid.OptionsEx().Contains(goxHorzFullSize));
    EXPECT_FALSE(grid.OptionsEx().Contains(goxVertFullSize));
    EXPECT_EQ(grid.BorderStyle(), bsNone);
    EXPECT_EQ(grid.ImeMode(), imClose);
    // imClose must also turn off Qt's input method handling, both as the widget attribute and in
    // the answer to the query.
    EXPECT_FALSE(grid.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(grid.inputMethodQuery(Qt::ImEnabled).toBool());

    // Changes made on the grid itself win when the item is saved: 0x778899 is written as
    // "#998877", and the border is no longer hidden although the item was told to hide it.
    grid.SetColor(0x778899);
    grid.SetBorderStyle(bsSingle);
    const plat::JsonPtr saved = SaveItem(info);

    EXPECT_EQ(saved->GetString(QStringLiteral("bgColor")), "#998877");
    EXPECT_FALSE(saved->GetBoolean(QStringLiteral("hideGridBorder")));
    EXPECT_EQ(saved->GetString(QStringLiteral("imeMode")), "close");
}

TEST_F(TOrviSheetInfoTest, run_time_options_hide_grid_lines_tree_lines_and_the_selection)
{
    TVornTreeGrid grid;
    grid.SetShowTreeLine(true);
    // A distinctive background, so that the line colour matching it below cannot be a coincidence
    // of defaults.
    grid.Style().SetBgColor(0x00ABCDEF);
    TOrviTreeViewSheetInfo info;
    info.SetGrid(&grid);
    info.SetHideGridLineAtRunTime(true);
    info.SetHideTreeLineAtRunTime(true);
    info.SetHideSelectionBoxAtRunTime(true);

    info.UpdateRunTimeExInfoToGrid();

    // Grid lines stay switched on and are hidden by painting them in the background colour. Code
    // that asks ShowGridLine at run time therefore still gets true.
    EXPECT_TRUE(grid.ShowGridLine());
    EXPECT_EQ(grid.Color(), 0x00ABCDEFu);
    EXPECT_EQ(grid.GridLineColor(), 0x00ABCDEFu);
    EXPECT_FALSE(grid.ShowTreeLine());
    EXPECT_FALSE(grid.Selection().Visible());
}

TEST_F(TOrviSheetInfoTest, visibility_is_set_on_the_bound_grid_and_an_unbound_item_raises)
{
    TOrviDataGridSheetInfo info;
    info.SetCaption(QStringLiteral("明细"));

    EXPECT_EQ(RaisedMessage([&info] { info.SetProp(QStringLiteral("可视"), BooleanValue(true)); }),
              "表格控件明细未创建");

    TVornDataGrid grid;
    // A widget that was never shown is not visible anyway, so without this the check for hiding
    // would prove nothing.
    grid.show();
    info.SetGrid(&grid);
    info.SetProp(QStringLiteral("可视"), BooleanValue(false));
    EXPECT_FALSE(grid.isVisible());
    // A property name the item does not know is ignored without an error; the true value does not
    // show the grid again.
    info.SetProp(QStringLiteral("颜色"), BooleanValue(true));
    EXPECT_FALSE(grid.isVisible());
}

TEST_F(TOrviSheetInfoTest, an_item_forgets_a_grid_that_is_destroyed)
{
    TOrviDataGridSheetInfo info;
    auto grid = std::make_unique<TVornDataGrid>();
    info.SetGrid(grid.get());

    // The item does not own its grid, so it must drop the pointer when the grid dies. Updating is
    // then harmless, and saving works from the item's own values.
    grid.reset();

    EXPECT_EQ(info.Grid(), nullptr);
    info.UpdateExInfoToGrid();
    EXPECT_FALSE(SaveItem(info)->Contains(QStringLiteral("imeMode")));
}

TEST_F(TOrviSheetInfoTest, the_helper_walks_only_grid_items_with_grids)
{
    // These grids are destroyed before List, which belongs to the fixture; that works because
    // items forget destroyed grids.
    TVornDataGrid first, second;
    List.AddSheetExInfo(QStringLiteral("browser"), QStringLiteral("web"), QStringLiteral("网页"));
    List.AddSheetExInfo(QStringLiteral("dataGrid"), QStringLiteral("empty"), QStringLiteral("空"));
    static_cast<TOrviGridExInfo *>(List.AddSheetExInfo(QStringLiteral("dataGrid"), QStringLiteral("a"),
                                                       QStringLiteral("甲")))->SetGrid(&first);
    static_cast<TOrviGridExInfo *>(List.AddSheetExInfo(QStringLiteral("fileList"), QStringLiteral("b"),
                                                       QStringLiteral("乙")))->SetGrid(&second);
    int items = 0;
    // ForAllGrid visits grid items even when no grid is bound, so "empty" counts and only the
    // browser is left out, giving 3. The grid count below takes bound grids only, giving 2.
    TOrviGridSheetHelper::ForAllGrid(&List, [&items](TOrviGridExInfo &) { ++items; });
    // Captions are appended to what the caller passes in, so "old" stays at index 0 and the two
    // bound grids follow at 1 and 2.
    TOrviGridCaptions captions{{QStringLiteral("old"), nullptr}};
    TOrviGridSheetHelper::GetGridCaptions(&List, captions);
    int count = 0;

    EXPECT_EQ(items, 3);
    EXPECT_EQ(TOrviGridSheetHelper::GetTopGridAndCount(&List, count), &first);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(TOrviGridSheetHelper::FindGrid(&List, QStringLiteral("b")), &second);
    EXPECT_EQ(TOrviGridSheetHelper::FindGrid(&List, QStringLiteral("web")), nullptr);
    EXPECT_EQ(TOrviGridSheetHelper::FindGrid(&List, QStringLiteral("B")), nullptr);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[1].Caption, "甲");
    EXPECT_EQ(TOrviGridSheetHelper::GetGrid(captions, 2), &second);
    EXPECT_EQ(TOrviGridSheetHelper::GetGrid(captions, -1), nullptr);
    EXPECT_EQ(TOrviGridSheetHelper::GetGridIndex(captions, &second), 2);
    // A null grid is searched for like any other and finds the "old" entry, whose grid is null.
    EXPECT_EQ(TOrviGridSheetHelper::GetGridIndex(captions, nullptr), 0);
    EXPECT_EQ(TOrviGridSheetHelper::GetTopGrid(nullptr), nullptr);
}
