#include "OrviDataTableHelper.h"

#include "../../template/tests/TemplateFixture.h"
#include "OrviDataTable.h"
#include "OrviModelTest.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

TEST(TOrviDataTableHelper, a_table_takes_the_data_fields_and_the_system_columns_it_lacks)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    TOrviDataTable plain;
    TOrviDataTable withClientId;
    withClientId.AddColumn(QStringLiteral("old"), lftString);

    TOrviDataTableHelper::GetTableBaseInfo(plain, *templ.GetMasterTableMap(), TOrviClientIdColumn::Omit);
    TOrviDataTableHelper::GetTableBaseInfo(withClientId, *templ.TableMaps().Items(1), TOrviClientIdColumn::Add);

    EXPECT_EQ(plain.GetTableCaption(), "销售订单");
    EXPECT_EQ(plain.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","f5","orviId","recOrder"])");
    EXPECT_EQ(plain.GetFieldListJo()->At(6)->GetInteger(QStringLiteral("fieldType")), lftFloat);
    EXPECT_EQ(withClientId.GetFieldNameListJo()->AsJson(), R"(["f1","f2","f3","f4","orviId","recOrder","orviClientId"])");
    EXPECT_EQ(TOrviDataTableHelper::GetColIndex(plain, *templ.GetMasterTableMap(), TOrviMissingColumn::Answer,
                                                QStringLiteral("x")),
              -1);
    EXPECT_EQ(modeltest::MessageOf([&] {
                  TOrviDataTableHelper::GetColIndex(plain, *templ.GetMasterTableMap(), TOrviMissingColumn::Raise,
                                                    QStringLiteral("x"));
              }),
              "数据表销售订单中字段x值未找到，请联系开人员检查!");
}
