/*
 * Checks what TOrviMoveFieldToNewPositionCmd does when the model or the sheet list changes between
 * its creation and its execution. Each test builds the command first, alters what it refers to and
 * only then hands it to the helper.
 */
#include "OrviDragCmd.h"

#include "DesignerCmdKit.h"

#include "OrviAreaTableInfo.h"
#include "OrviDragTable.h"

#include <memory>

namespace {

using designercmdtest::TDesignerCmdTest;

class TOrviDragCmdTest : public TDesignerCmdTest
{
protected:
    // 订单编号 and 客户 from column 2 to column 7 on the given sheets.
    std::unique_ptr<TOrviMoveFieldToNewPositionCmd> MoveMasterFields(const TOrviSheetInfoList *ASheets)
    {
        // Ranges read left, top, right, bottom: source and target are both one column by two rows,
        // five columns apart.
        const TOrviAreaTableInfo info(Grid, *Template, {2, 1, 2, 2});
        const TOrviDragAreaTableFrame source(Grid, {2, 1, 2, 2});
        const TOrviDragAreaTableFrame dest(Grid, {7, 1, 7, 2});
        return std::make_unique<TOrviMoveFieldToNewPositionCmd>(ASheets, source, dest, info.Items(0));
    }
    QPoint Position(const QString &AField) const
    {
        // The field is looked up by its current caption and must exist; a renamed field has to be
        // asked for by its new name.
        const TOrviFieldMap *field = Field(QStringLiteral("销售订单"), AField);
        return QPoint(field->Col, field->Row);
    }
};

TEST_F(TOrviDragCmdTest, a_position_whose_field_caption_is_gone_is_skipped)
{
    std::unique_ptr<TOrviMoveFieldToNewPositionCmd> cmd = MoveMasterFields(&Layout.ContentSheetInfoList());
    // Renamed after the command was built, so the caption 客户 finds no field: this one stays at (2,
    // 2) while 订单编号 still moves to (7, 1).
    Field(QStringLiteral("销售订单"), QStringLiteral("客户"))->SetCaption(QStringLiteral("客户名称"));

    Helper.ExecuteCommand(std::move(cmd), QStringLiteral("移动数据项"));

    EXPECT_EQ(Position(QStringLiteral("订单编号")), QPoint(7, 1));
    EXPECT_EQ(Position(QStringLiteral("客户名称")), QPoint(2, 2));
}

TEST_F(TOrviDragCmdTest, a_command_whose_sheet_is_gone_changes_nothing)
{
    // A separate list, so the sheet can be deleted from it while the layout's own list stays as it
    // is.
    TOrviSheetInfoList sheets;
    auto &info = dynamic_cast<TOrviGridExInfo &>(*sheets.AddSheetExInfo(
        TOrviDataGridSheetInfo::GetSheetType(), QStringLiteral("sheet1"), QStringLiteral("sheet1")));
    info.SetGrid(Grid);
    std::unique_ptr<TOrviMoveFieldToNewPositionCmd> cmd = MoveMasterFields(&sheets);
    // Gives the source a text whose removal would show in the snapshot.
    Grid->GetCells(2, 1).SetText(QStringLiteral("SO-001"));
    sheets.DeleteByName(QStringLiteral("sheet1"));
    const auto before = Snapshot();

    Helper.ExecuteCommand(std::move(cmd), QStringLiteral("移动数据项"));

    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(Position(QStringLiteral("订单编号")), QPoint(2, 1));
}

} // namespace
