/*
 * Reads and writes a statistics template as JSON and builds its table map from a style grid. One
 * sample text with nearly all settings changed from their defaults is read, saved, read again and
 * compared, which also shows how values are normalised. A template that has read nothing shows
 * which keys are written regardless. BuildTableMap ties fields to grid columns by position, and
 * its result is checked through the saved JSON.
 */
#include "OrviQueryStatTemplate.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviConditionRowStyle.h"
#include "OrviCustomMarkerConfig.h"
#include "OrviFormListConfig.h"
#include "OrviPivotTableConfig.h"
#include "OrviTemplatePrivilege.h"
#include "QuillTest.h"
#include "GxCustomDataGrid.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

// Three fields: 客户 (text), 数量 (integer, summed), 金额 (float, summed),
// keyed by 客户 for markers, with one pivot view and one row style.
const char *const SalesStatJson = R"({
  "type":"statics","templateName":"销售统计","caption":"销售统计","isDistinct":true,
  "barBtnIndex":3,"toolBar":"统计","lockCondition":"x>1","allowManualLock":false,
  "isSupportMultiDevice":true,"filter":"1=1","defaultView":"PIVOTTABLE",
  "paramList":[],"srcTableList":[],
  "fieldList":[{"name":"f1","caption":"客户","type":0},{"name":"f2","caption":"数量","type":1,"aggFunc":"sum"},
               {"name":"f3","caption":"金额","type":2,"aggFunc":"sum"}],"fieldNameSeed":3,
  "tableMapList":[{"tableName":"dataList","gridRange":"1,1,3,2","fieldMapList":[]}],
  "pageConfig":{"defaultPageSize":20,"incRowCount":100,"pageMode":"turnOver"},
  "rowStyleList":[{"rowFormula":"","fontColor":255,"bgColor":65535,"isApplyBgColor":true,"expression":"本表单.金额>500"}],
  "customMarkerConfig":{"enable":true,"tableMarkerConfig":{"table":"","keyFieldList":["客户","不存在"]}},
  "pivotTableConfig":{"viewList":[{"name":"p1","caption":"按客户"}]},
  "teamwork":{"designByTeamWork":true},
  "clientFormula":{"version":1,"codeBlockList":[],"eventList":[],"formConfig":{}}
})";

} // namespace

TEST(TOrviQueryStatTemplate, a_fresh_template_writes_its_defaults_and_no_optional_keys)
{
    TOrviQueryStatTemplate stat;

    const plat::JsonPtr saved = stat.SaveToJson();

    EXPECT_EQ(saved->GetString(QStringLiteral("type")), QStringLiteral("statics"));
    EXPECT_EQ(saved->GetInteger(QStringLiteral("barBtnIndex")), -1);
    EXPECT_TRUE(saved->GetBoolean(QStringLiteral("allowManualLock")));
    EXPECT_EQ(saved->GetString(QStringLiteral("formListViewClassId")), QStringLiteral("queryStatFormView"));
    EXPECT_EQ(saved->GetString(QStringLiteral("formViewClassId")), QString());
    EXPECT_EQ(saved->Get(QStringLiteral("tableMapList"))->AsJson(), QStringLiteral("[]"));
    EXPECT_EQ(saved->GetInteger(QStringLiteral("imageIndex")), 8);
    // These keys appear only once there is something to store, so a reader has to accept their
    // absence.
    for (const char *absent : {"pivotTableConfig", "rowStyleList", "defaultView", "name", "ownerId", "accessPrivilege"})
        EXPECT_FALSE(saved->Contains(QString::fromLatin1(absent))) << absent;
    // This configuration is written even when nothing was set, with a null table in place of an
    // empty one.
    EXPECT_EQ(saved->Get(QStringLiteral("customMarkerConfig"))->AsJson(),
              QStringLiteral(R"({"enable":false,"tableMarkerConfig":null})"));
}

TEST(TOrviQueryStatTemplate, reads_every_key_and_writes_them_back)
{
    TOrviQueryStatTemplate stat;

    stat.ReadFromJson(Json(SalesStatJson));

    EXPECT_EQ(stat.GetName(), QStringLiteral("销售统计"));
    // The sample spells it "PIVOTTABLE". Reading ignores the case, and saving below writes
    // "pivotTable".
    EXPECT_EQ(stat.DefaultView, qssPivotTable);
    EXPECT_EQ(stat.ShortcutIndex, 3);
    EXPECT_FALSE(stat.AllowManualLock);
    EXPECT_TRUE(stat.IsDistinct);
    EXPECT_EQ(stat.PageInfoConfig().PageMode, TOrviPageMode::pmTurnOver);
    EXPECT_EQ(stat.RowStyleSetManager().Count(), 1);
    // The sample names two key fields, 客户 and 不存在. No field has the second caption, so it is
    // dropped and one key remains.
    ASSERT_EQ(stat.CustomMarkerConfig().KeyFieldConfig().Count(), 1);
    EXPECT_EQ(stat.CustomMarkerConfig().KeyFieldConfig().First()->Caption(), QStringLiteral("客户"));
    ASSERT_EQ(stat.PivotTableConfigManager().Count(), 1);
    EXPECT_EQ(stat.PivotTableConfigManager().Items(0).Caption(), QStringLiteral("按客户"));

    const plat::JsonPtr saved = stat.SaveToJson();
    TOrviQueryStatTemplate again;
    again.ReadFromJson(saved);
    // Compared with the first saved text, not with the sample: saving has already changed the
    // spelling of some values and added defaults, and from then on the text must stay the same.
    EXPECT_EQ(again.SaveToJson()->AsJson(), saved->AsJson());
    EXPECT_EQ(saved->GetString(QStringLiteral("defaultView")), QStringLiteral("pivotTable"));
    EXPECT_EQ(saved->Get(QStringLiteral("tableMapList"))->Count(), 1);
}

TEST(TOrviQueryStatTemplate, a_malformed_client_formula_keeps_what_was_read_before_it)
{
    plat::JsonPtr json = Json(SalesStatJson);
    // A text stands where an object is expected. Reading must not throw, since the test calls it
    // without a handler.
    json->SetString(QStringLiteral("clientFormula"), QStringLiteral("not a formula"));
    TOrviQueryStatTemplate stat;

    stat.ReadFromJson(json);

    EXPECT_EQ(stat.GetName(), QStringLiteral("销售统计"));
    // The three fields and the pivot view below were read although the formula could not be used.
    EXPECT_EQ(stat.FieldList().Count(), 3);
    EXPECT_TRUE(stat.PrivilegeManager().Count() == 0);
    EXPECT_EQ(stat.PivotTableConfigManager().Count(), 1);
    // The unusable text is not taken over; the formula remains an object, so callers can go on
    // reading keys from it.
    EXPECT_TRUE(stat.ClientFormula()->IsKind(plat::TJsonKind::Object));
}

TEST(TOrviQueryStatTemplate, build_table_map_takes_visibility_and_format_from_the_style_grid)
{
    TOrviQueryStatTemplate stat;
    stat.ReadFromJson(Json(SalesStatJson));
    TVornDataGrid grid;
    // One fixed column and three more, one for each field in order. Hiding column 2 therefore
    // concerns 数量, and the format of column 3 concerns 金额.
    grid.SetColCount(4);
    grid.SetRowCount(3);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(1);
    grid.SetColVisible(2, false);
    grid.GetColumns(3).Style().SetFormatString(QStringLiteral("#,##0.00"));

    stat.BuildTableMap(grid);

    // The sample already has a table map with an empty field list. The first entry now holds the
    // built one, which covers columns 1 to 3 and rows 1 to 2 of the grid.
    const plat::JsonPtr table = stat.SaveToJson()->Get(QStringLiteral("tableMapList"))->At(0);
    EXPECT_EQ(table->GetString(QStringLiteral("gridRange")), QStringLiteral("1,1,3,2"));
    EXPECT_EQ(table->GetString(QStringLiteral("tableName")), QStringLiteral("dataList"));
    const plat::JsonPtr fields = table->Get(QStringLiteral("fieldMapList"));
    ASSERT_EQ(fields->Count(), 3);
    EXPECT_TRUE(fields->At(0)->GetBoolean(QStringLiteral("visible")));
    // Field entries count from 0 and grid columns from 1 after the fixed one, so entry 1 is the
    // hidden column 2.
    EXPECT_FALSE(fields->At(1)->GetBoolean(QStringLiteral("visible")));
    EXPECT_EQ(fields->At(2)->GetString(QStringLiteral("formatString")), QStringLiteral("#,##0.00"));
}

TEST(TOrviQueryStatTemplate, an_unnamed_template_captions_its_list_query_state)
{
    // Nothing is read into this template, so it has no name to lend to the table, and the caption
    // falls back to a fixed text.
    TOrviQueryStatTemplate stat;
    TVornDataGrid grid;
    grid.SetColCount(2);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(1);

    stat.BuildTableMap(grid);

    EXPECT_EQ(stat.SaveToJson()->Get(QStringLiteral("tableMapList"))->At(0)->GetString(QStringLiteral("tableCaption")),
              QStringLiteral("QueryState"));
}
