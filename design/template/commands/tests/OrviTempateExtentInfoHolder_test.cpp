#include "OrviTempateExtentInfoHolder.h"

#include <gtest/gtest.h>

#include "SalesOrderKit.h"

#include "OrviBizFormula.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"

namespace {

class TOrviExtentInfoHolderTest : public designpickertest::TSalesOrderTest
{
protected:
    TOrviTableMap &Detail() const { return *Template->FindTableMapByCaption(QStringLiteral("订单明细")); }

    // Deletes the field and puts it back from its JSON, as a deletion and
    // its undo do: the table drops every link to the field on the way.
    void DeleteAndReinsert(const QString &ACaption) const
    {
        TOrviFieldMap *field = Detail().FindFieldMapByCaption(ACaption);
        const int index = Detail().IndexOf(field);
        const plat::JsonPtr fieldJo = field->SaveToJson(true, true, true);
        Detail().Delete(index);
        Detail().InsertByJson(index, fieldJo);
    }
};

TEST_F(TOrviExtentInfoHolderTest, a_reinserted_field_gets_back_its_roles_and_sort_items)
{
    TOrviFieldMap *goods = Detail().FindFieldMapByCaption(QStringLiteral("商品"));
    Detail().TreeKeyField = goods;
    Detail().TreeColumnField = goods;
    Detail().TreeParentKeyField = Detail().FindFieldMapByCaption(QStringLiteral("数量"));
    Detail().FieldSortManager().ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"([{"caption":"商品"}])")), &Detail());
    ASSERT_TRUE(Detail().FieldSortManager().HasFieldMap(goods));
    TOrviTableExtentInfoHolder holder;
    holder.ReadTableExtentInfo(Detail(), *goods);

    DeleteAndReinsert(QStringLiteral("商品"));
    ASSERT_EQ(Detail().TreeKeyField, nullptr);
    holder.WriteTableExtentInfo(Detail());

    TOrviFieldMap *back = Detail().FindFieldMapByCaption(QStringLiteral("商品"));
    EXPECT_EQ(Detail().TreeKeyField, back);
    EXPECT_EQ(Detail().TreeColumnField, back);
    EXPECT_EQ(Detail().TreeParentKeyField, Detail().FindFieldMapByCaption(QStringLiteral("数量")));
    EXPECT_TRUE(Detail().FieldSortManager().HasFieldMap(back));
}

TEST_F(TOrviExtentInfoHolderTest, the_template_info_is_written_back_as_it_was_read)
{
    const plat::JsonPtr before = Template->SaveToJson();
    TOrviTempateExtentInfoHolder holder;
    holder.ReadTemplateInfo(*Template);
    Template->BizFormula().Clear();
    Template->PrivilegeManager().AddCustomPrivilege();
    Template->SetClientFormulaJo({});

    holder.WriteTemplateInfo(*Template);

    EXPECT_EQ(Template->SaveToJson()->AsJson(), before->AsJson());
}

} // namespace
