// The design helper's caption and fill fix-ups on the "销售订单" fixture: a
// master table (订单编号, 客户, 联系人, 下单日期, 金额合计, 状态), the
// vertical table 订单明细 and the horizontal table 收款计划.

#include "OrviUserTemplateDesignHelper.h"

#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

class TTemplateFixupTest : public ::testing::Test
{
protected:
    TTemplateFixupTest()
    {
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"))));
    }

    TOrviTableMap &Table(const QString &ACaption) { return *Template.FindTableMapByCaption(ACaption); }

    TOrviUserTemplate Template;
};

} // namespace

TEST_F(TTemplateFixupTest, a_table_caption_clashes_with_nothing)
{
    TOrviTableMap &filled = *Template.AddNewTableMap(QStringLiteral("新表"));
    filled.FillDirection = lfdVect;
    TOrviTableMap &single = *Template.AddNewTableMap(QStringLiteral("单值"));
    const struct
    {
        const char *Name;
        TOrviTableMap *Table;
        QString Proposed;
        QString Expected;
    } cases[] = {
        {"the attachment caption", &single, "附件", "附件1"},
        {"a single table may take a master field's caption", &single, "金额合计", "金额合计"},
        {"a master field's caption", &filled, "金额合计", "金额合计1"},
        {"another table's caption", &filled, "订单明细", "订单明细1"},
        {"another table's caption in other case", &filled, "Abc", "Abc1"},
        {"its own caption", &Table("订单明细"), "订单明细", "订单明细"},
        {"cleaned into an identifier", &filled, " 明细 表", "明细表"},
    };
    Template.AddNewTableMap(QStringLiteral("ABC"))->FillDirection = lfdVect;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(TOrviUserTemplateDesignHelper::FixedTableMapCaption(Template, *c.Table, c.Proposed), c.Expected);
    }
}

TEST_F(TTemplateFixupTest, a_caption_is_checked_again_after_each_append)
{
    TOrviTableMap &filled = *Template.AddNewTableMap(QStringLiteral("新表"));
    filled.FillDirection = lfdVect;
    Template.AddNewTableMap(QStringLiteral("金额合计1"));

    EXPECT_EQ(TOrviUserTemplateDesignHelper::FixedTableMapCaption(Template, filled, QStringLiteral("金额合计")),
              QStringLiteral("金额合计11"));
}

TEST_F(TTemplateFixupTest, a_list_select_fill_inserts_only_when_it_fills_a_filled_table_record_by_record)
{
    struct
    {
        const char *Name;
        QString DestTable;
        bool MultiSelect;
        bool Compose;
        TOrviDestTableFuncType Expected;
        bool ClearsFirst;
    } const cases[] = {
        {"multi-select into a filled table", "订单明细", true, false, ldtInsert, true},
        {"a master destination", "销售订单", true, false, ldtUpdate, false},
        {"a single select", "订单明细", false, false, ldtUpdate, false},
        {"composing into one record", "订单明细", true, true, ldtUpdate, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TOrviListSelectSpecSrc listSelect;
        listSelect.IsMultiSelect = c.MultiSelect;
        listSelect.SetIsComposeMultiRecAsOne(c.Compose);
        TOrviObjectField destTable;
        TOrviTableMap *table = c.DestTable == u"销售订单" ? Template.GetMasterTableMap() : &Table(c.DestTable);
        destTable.SetBizClass(table);
        TOrviCustomFillManager fill;
        fill.SetFillTable(&destTable);
        fill.SetDestTableFuncType(c.Expected == ldtInsert ? ldtUpdate : ldtInsert);

        TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(listSelect, fill);

        EXPECT_EQ(fill.DestTableFuncType(), c.Expected);
        EXPECT_EQ(fill.IsClearDataBeforeInsert, c.ClearsFirst);
    }
}

TEST_F(TTemplateFixupTest, a_fill_without_destination_table_updates)
{
    TOrviListSelectSpecSrc listSelect;
    listSelect.IsMultiSelect = true;
    TOrviCustomFillManager fill;

    TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(listSelect, fill);

    EXPECT_EQ(fill.DestTableFuncType(), ldtUpdate);
}
