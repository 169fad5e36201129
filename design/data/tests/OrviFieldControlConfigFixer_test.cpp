#include "OrviFieldControlConfigFixer.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxGridStyle.h"
#include "GxMultiColumnCell.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviInputConfig.h"
#include "OrviTableMap.h"
#include "OrviUserTemplateDesignHelper.h"

#include <JsonNode.h>

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// 销售订单 on one sheet: the master's fields at their cells, 订单明细 from
// row 5 and 收款计划 from column 2.
class TFieldControlConfigFixerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid = Manager.AddDataSheet();
        Grid->setObjectName(QStringLiteral("sheet1"));
        Grid->SetColCount(12);
        Grid->SetRowCount(14);
        for (TOrviTableMap *table : Template->TableMaps()) {
            table->GridName = table->IsSingleData() ? QString() : QStringLiteral("sheet1");
            for (const auto &field : *table)
                field->SetGridName(table->IsSingleData() ? QStringLiteral("sheet1") : QString());
        }
    }

    TOrviFieldMap &Field(const QString &ATable, const QString &ACaption) const
    {
        const TOrviTableMap *table = ATable.isEmpty() ? Template->GetMasterTableMap()
                                                      : dynamic_cast<TOrviTableMap *>(Template->FindDetailTableByCaption(ATable));
        return *table->FindFieldMapByCaption(ACaption);
    }
    // The field's input configuration as JSON, "" for none.
    static QString InputOf(const TOrviFieldMap &AField)
    {
        const TOrviInputConfig *config = AField.ControlConfig().InputConfig();
        return config ? config->SaveToJson()->AsJson() : QString();
    }
    void FixUp() { TOrviFieldControlConfigFixer::FixedUp(*Template, &Manager); }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviDataGrid *Grid = nullptr;
};

} // namespace

TEST_F(TFieldControlConfigFixerTest, check_boxes_give_a_configuration_only_when_checked)
{
    Grid->SetCellTypes(2, 1, cellCheckBox);
    Grid->SetCellTypes(4, 2, cellCheckBox);
    Grid->GetCheckBoxCells(4, 2).SetChecked(true);
    Field(QString(), QStringLiteral("订单编号")).ControlConfig().SetInputConfig(std::make_unique<TOrviTextBoxInputConfig>());

    FixUp();

    EXPECT_EQ(InputOf(Field(QString(), QStringLiteral("订单编号"))), QString());
    EXPECT_EQ(InputOf(Field(QString(), QStringLiteral("联系人"))), QStringLiteral(R"({"type":"checkBox","value":"True"})"));
}

TEST_F(TFieldControlConfigFixerTest, item_cells_give_their_options_and_value)
{
    Grid->SetCellTypes(2, 2, cellMultiCheckBox);
    TGxCell &multi = Grid->GetCells(2, 2);
    for (const char *item : {"A", "B", "C"})
        multi.AddItem(QString::fromLatin1(item));
    multi.SetAsString(QStringLiteral("A,C"));
    Grid->SetCellTypes(1, 5, cellComboBox);
    TGxComboBoxCell &combo = Grid->GetComboBoxCells(1, 5);
    for (const char *item : {"甲", "乙", "丙"})
        combo.AddItem(QString::fromUtf8(item));
    combo.SetItemIndex(5);
    combo.SetAsString(QStringLiteral("自填"));
    Grid->SetCellTypes(2, 5, cellRadioBox);
    TGxCell &radio = Grid->GetCells(2, 5);
    radio.AddItem(QStringLiteral("一"));
    radio.SetAsInteger(4);

    FixUp();

    EXPECT_EQ(InputOf(Field(QString(), QStringLiteral("客户"))),
              QStringLiteral(R"({"type":"multiCheckBox","value":"A,C","optionList":[{"value":"A","selected":true},)"
                             R"({"value":"B"},{"value":"C","selected":true}]})"));
    const QString select = InputOf(Field(QStringLiteral("订单明细"), QStringLiteral("商品")));
    EXPECT_TRUE(select.contains(QStringLiteral(R"("value":"自填")"))) << select.toStdString();
    EXPECT_TRUE(select.contains(QStringLiteral(R"("type":"select")"))) << select.toStdString();
    const QString radioConfig = InputOf(Field(QStringLiteral("订单明细"), QStringLiteral("数量")));
    EXPECT_TRUE(radioConfig.contains(QStringLiteral(R"("type":"radio")"))) << radioConfig.toStdString();
    EXPECT_FALSE(radioConfig.contains(QStringLiteral(R"("selected":true)"))) << radioConfig.toStdString();
}

TEST_F(TFieldControlConfigFixerTest, a_password_box_keeps_its_text_out_of_the_template)
{
    Grid->SetCellTypes(4, 1, cellPasswordBox);
    Grid->GetCells(4, 1).SetAsString(QStringLiteral("secret"));

    FixUp();

    EXPECT_EQ(InputOf(Field(QString(), QStringLiteral("下单日期"))), QStringLiteral(R"({"type":"password","value":""})"));
    EXPECT_FALSE(Template->SaveToJson()->AsJson().contains(QStringLiteral("secret")));
}

TEST_F(TFieldControlConfigFixerTest, plain_cells_give_a_text_configuration_unless_empty)
{
    TOrviFieldMap &empty = Field(QString(), QStringLiteral("金额合计"));
    empty.ControlConfig().SetInputConfig(std::make_unique<TOrviTextBoxInputConfig>());
    Grid->GetCells(2, 11).SetAsString(QStringLiteral("第一期"));

    FixUp();

    EXPECT_EQ(InputOf(empty), QString());
    EXPECT_EQ(InputOf(Field(QStringLiteral("收款计划"), QStringLiteral("期数"))),
              QStringLiteral(R"({"type":"text","value":"第一期"})"));
}

TEST_F(TFieldControlConfigFixerTest, image_fields_keep_their_configuration_and_locks_follow_the_cells)
{
    TOrviFieldMap &image = Field(QStringLiteral("订单明细"), QStringLiteral("单价"));
    image.SetFieldType(lftImage);
    auto config = std::make_unique<TOrviImageInputConfig>();
    config->Filter = QStringLiteral("*.png");
    image.ControlConfig().SetInputConfig(std::move(config));
    Grid->GetCells(4, 5).GetStyle().SetLocked(true);

    FixUp();

    EXPECT_EQ(InputOf(image), QStringLiteral(R"({"type":"image","filter":"*.png"})"));
    const plat::JsonPtr locked = Field(QStringLiteral("订单明细"), QStringLiteral("金额")).ControlConfig().SaveToJson();
    EXPECT_TRUE(locked->GetBoolean(QStringLiteral("isLocked")));
    EXPECT_FALSE(image.ControlConfig().IsLocked);
}

TEST_F(TFieldControlConfigFixerTest, the_attachment_table_is_not_touched)
{
    TOrviUserTemplateDesignHelper::AddAttachmentTable(*Template);
    TOrviTableMap *attachment = Template->TableMaps().Items(Template->TableMaps().Count() - 1);
    attachment->GridName = QStringLiteral("sheet1");
    attachment->GridRange = {1, 5, 4, 9};
    const QString before = attachment->SaveToJson(true, true, true)->AsJson();
    Grid->GetCells(1, 5).GetStyle().SetLocked(true);

    FixUp();

    EXPECT_EQ(attachment->SaveToJson(true, true, true)->AsJson(), before);
}
