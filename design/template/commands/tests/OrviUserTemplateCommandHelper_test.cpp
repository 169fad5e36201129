/*
 * Runs the designer's template edits as undoable commands against a sales order template. A
 * typical test makes an edit through Helper, which records it in History, then steps History back
 * and forth and compares JSON, table ranges or field positions with the earlier state. The
 * fixture's callbacks stand in for the design view, so its changed flag and refreshes can be
 * checked too. Tables are looked up anew by caption after an undo or redo, as the template may
 * then hold different objects.
 */
#include "OrviChangeTableCmd.h"
#include "OrviTemplateCmd.h"
#include "OrviUserTemplateCommandHelper.h"

#include <gtest/gtest.h>

#include "SalesOrderKit.h"

#include "GxCommandManager.h"
#include "OrviDataGrid.h"
#include "OrviFormGridManager.h"
#include "OrviBizFormula.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserTemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <stdexcept>

namespace {

// A command that fails while it runs.
class TRaisingCmd : public TOrviGridCmd
{
protected:
    void Exec() override { throw std::runtime_error("raised"); }
    void Undo() override {}
};

// The design view's side: its changed flag and how often it was refreshed.
class TOrviUserTemplateCommandHelperTest : public designpickertest::TSalesOrderTest
{
protected:
    void SetUp() override
    {
        History.SetMaxCount(10);
        Helper.Init(&History, Template.get(), nullptr);
        Helper.OnGetIsChanged = [this] { return IsChanged; };
        Helper.OnSetIsChanged = [this](bool AValue) { IsChanged = AValue; };
        Helper.OnUpdateView = [this](void *) { ++UpdateCount; };
    }

    QStringList UndoList() const
    {
        QStringList list;
        History.GetUndoList(list);
        return list;
    }
    TOrviTableMap *Table(const QString &ACaption) const { return Template->FindTableMapByCaption(ACaption); }
    QString Json(const plat::JsonPtr &AJo) const { return AJo->AsJson(); }

    // Declared ahead of Helper and so destroyed after it: the helper keeps working with the
    // address it got in SetUp.
    TVornGridCommandHistory History;
    TOrviUserTemplateCommandHelper Helper;
    bool IsChanged = false;
    int UpdateCount = 0;
};

TEST_F(TOrviUserTemplateCommandHelperTest, undoing_a_business_formula_restores_it_and_the_earlier_changed_flag)
{
    const QString oldFormula = Json(Template->BizFormula().SaveToJson());
    // The edit is made on a clone, so that the live template changes through the command alone and
    // undo has an earlier state to restore.
    std::unique_ptr<TOrviUserTemplate> changed = Template->Clone();
    changed->BizFormula().ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"([{"triggerEvent":"onSave"}])")));
    const QString newFormula = Json(changed->BizFormula().SaveToJson());
    // Guards the comparisons below: with equal texts they would hold even if the save and the undo
    // did nothing.
    ASSERT_NE(oldFormula, newFormula);

    Helper.SaveBizformula(changed->BizFormula());

    EXPECT_EQ(Json(Template->BizFormula().SaveToJson()), newFormula);
    EXPECT_TRUE(IsChanged);
    EXPECT_EQ(UpdateCount, 1);

    History.Undo();

    EXPECT_EQ(Json(Template->BizFormula().SaveToJson()), oldFormula);
    // Undo puts back the flag the save found, false here, instead of leaving the template marked
    // as changed.
    EXPECT_FALSE(IsChanged);
    EXPECT_EQ(UpdateCount, 2);

    History.Redo();

    EXPECT_EQ(Json(Template->BizFormula().SaveToJson()), newFormula);
    EXPECT_TRUE(IsChanged);
}

TEST_F(TOrviUserTemplateCommandHelperTest, the_undo_list_names_the_steps_newest_first)
{
    Helper.ExecuteCommand(std::make_unique<TOrviTableRangeCmd>(Template.get(), Table("订单明细"), plat::TRect{1, 5, 5, 9}),
                          QStringLiteral("添加数据表[订单明细]"));
    // Saving the formula the template already has still records a step.
    Helper.SaveBizformula(Template->BizFormula());

    EXPECT_EQ(UndoList(), QStringList({QStringLiteral("保存业务公式"), QStringLiteral("添加数据表[订单明细]")}));
}

// The first command is to widen the detail table from column 4 to 6, the second one throws. The
// exception reaches the caller, yet the compound is closed again, so later commands do not end up
// inside it, and the step stays listed under its caption.
TEST_F(TOrviUserTemplateCommandHelperTest, a_raising_command_leaves_the_nesting_balanced)
{
    EXPECT_THROW(Helper.ExecuteCompoundCommand(std::make_unique<TOrviTableRangeCmd>(Template.get(), Table("订单明细"),
                                                                                     plat::TRect{1, 5, 6, 9}),
                                               std::make_unique<TRaisingCmd>(), QStringLiteral("调整")),
                 std::runtime_error);

    EXPECT_FALSE(History.IsCompound());
    EXPECT_EQ(UndoList(), QStringList{QStringLiteral("调整")});
    // Undoing the half-run step leaves the right edge at column 4; the raising command's own Undo
    // does nothing.
    History.Undo();
    EXPECT_EQ(Table("订单明细")->GridRange, (plat::TRect{1, 5, 4, 9}));
}

// Reading the template back rebuilds its tables and fields, so the pointers the commands were made
// with no longer serve. Undo and redo have to find both again: undo takes the right edge from 7 to
// 6 and the field from column 3 to 2, redo reverses that.
TEST_F(TOrviUserTemplateCommandHelperTest, commands_find_their_table_again_after_the_template_was_read_back)
{
    TOrviTableMap *plan = Table("收款计划");
    Helper.ExecuteCompoundCommand(
        std::make_unique<TOrviTableRangeCmd>(Template.get(), plan, plat::TRect{2, 11, 7, 12}),
        std::make_unique<TOrviFieldMoveGridPositionCmd>(Template.get(), plan, plan->FindFieldMapByCaption("期数"), 3, 11),
        QStringLiteral("移动"));
    Template->ReadFromJson(Template->SaveToJson());

    History.Undo();

    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 6, 12}));
    EXPECT_EQ(Table("收款计划")->FindFieldMapByCaption("期数")->Col, 2);

    History.Redo();

    EXPECT_EQ(Table("收款计划")->GridRange, (plat::TRect{2, 11, 7, 12}));
    EXPECT_EQ(Table("收款计划")->FindFieldMapByCaption("期数")->Col, 3);
}

TEST_F(TOrviUserTemplateCommandHelperTest, a_command_whose_table_is_gone_does_nothing)
{
    TOrviFieldMoveGridPositionCmd move(Template.get(), Table("收款计划"), Table("收款计划")->FindFieldMapByCaption("期数"), 9, 9);
    // The command was made while the caption was 收款计划. Renaming the table makes its lookup fail,
    // so the field stays in column 2 and does not go to column 9.
    Table("收款计划")->SetCaption(QStringLiteral("计划"));

    move.DoExec();
    move.DoUndo();

    EXPECT_EQ(Table("计划")->FindFieldMapByCaption("期数")->Col, 2);
}

TEST_F(TOrviUserTemplateCommandHelperTest, privileges_and_the_client_formula_are_undone_and_redone)
{
    const QString oldPrivileges = Json(Template->PrivilegeManager().SaveToJson());
    const QString oldFormula = Json(Template->ClientFormulaJo());
    std::unique_ptr<TOrviUserTemplate> changed = Template->Clone();
    changed->PrivilegeManager().AddCustomPrivilege();
    const QString newPrivileges = Json(changed->PrivilegeManager().SaveToJson());
    const plat::JsonPtr newFormula = plat::TJsonNode::Parse(QStringLiteral(R"({"version":2,"codeBlockList":[]})"));

    Helper.SavePrivilege(changed->PrivilegeManager());
    Helper.SaveClientformula(newFormula, {});

    EXPECT_EQ(Json(Template->PrivilegeManager().SaveToJson()), newPrivileges);
    EXPECT_EQ(Json(Template->ClientFormulaJo()), Json(newFormula));
    EXPECT_EQ(UndoList(), QStringList({QStringLiteral("保存填表公式"), QStringLiteral("保存权限设置")}));
    // Unlike saving the business formula, neither of these saves refreshes the view.
    EXPECT_EQ(UpdateCount, 0);

    // With -1 one call goes back through both recorded steps; RedoStep(-1) does the same forwards.
    History.UndoStep(-1);

    EXPECT_EQ(Json(Template->PrivilegeManager().SaveToJson()), oldPrivileges);
    EXPECT_EQ(Json(Template->ClientFormulaJo()), oldFormula);

    History.RedoStep(-1);

    EXPECT_EQ(Json(Template->PrivilegeManager().SaveToJson()), newPrivileges);
    EXPECT_EQ(Json(Template->ClientFormulaJo()), Json(newFormula));
}

TEST_F(TOrviUserTemplateCommandHelperTest, undoing_a_table_deletion_brings_it_back_at_its_index_as_it_was)
{
    // The name seed stays where the deletion's re-insertion left it.
    const auto extent = [this] {
        // Gathers the table and the document sections its deletion can touch, in place of the
        // whole document. Call it only while the table exists, because the lookup is dereferenced.
        const plat::JsonPtr document = Template->SaveToJson();
        return Json(Table("订单明细")->SaveToJson(true, true, true)) + Json(document->Get("formListConfig")) +
               Json(document->Get("bizFormula")) + Json(document->Get("clientFormula")) +
               Json(document->Get("privilegeList"));
    };
    const QString before = extent();
    const int index = Template->TableMaps().IndexOf(Table("订单明细"));

    Helper.ExecuteCommand(std::make_unique<TOrviDelTableCmd>(Template.get(), Table("订单明细"), nullptr, nullptr),
                          QStringLiteral("删除列"));
    ASSERT_EQ(Table("订单明细"), nullptr);
    History.Undo();

    EXPECT_EQ(Template->TableMaps().IndexOf(Table("订单明细")), index);
    EXPECT_EQ(extent(), before);

    History.Redo();

    EXPECT_EQ(Table("订单明细"), nullptr);
}

// An assign-value procedure open in a designer view fills the detail table;
// deleting the table takes it away, undoing the deletion gives it back with
// its items. One the user gave another table meanwhile keeps that one.
TEST_F(TOrviUserTemplateCommandHelperTest, undoing_a_table_deletion_gives_open_fill_configurations_their_table_back)
{
    // Three managers start on the detail table: `held` stays cleared until the undo, `moved` is
    // given another table in between, and `gone` is destroyed before the undo.
    TOrviCustomFillManager held;
    TOrviCustomFillManager moved;
    for (TOrviCustomFillManager *fill : {&held, &moved}) {
        fill->SetFillTable(&Table("订单明细")->BizClassPropDefine());
        fill->AddCustomFillItem("数据源.数量", Table("订单明细")->FindFieldMapByCaption("数量"), latValue, true, false);
    }
    auto gone = std::make_unique<TOrviCustomFillManager>();
    gone->SetFillTable(&Table("订单明细")->BizClassPropDefine());
    Helper.ExecuteCommand(std::make_unique<TOrviDelTableCmd>(Template.get(), Table("订单明细"), nullptr, nullptr),
                          QStringLiteral("删除列"));
    ASSERT_EQ(held.FillTable(), nullptr);
    ASSERT_EQ(held.Count(), 0);
    moved.SetFillTable(&Template->GetMasterTableMap()->BizClassPropDefine());
    // The deletion ran while this manager was alive, so its undo has to cope with a manager that
    // has been destroyed since.
    gone.reset();

    History.Undo();

    const TOrviTableMap *detail = Table("订单明细");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(held.FillTable(), &detail->BizClassPropDefine());
    ASSERT_EQ(held.Count(), 1);
    EXPECT_EQ(held.Items(0)->DestField, detail->FindFieldMapByCaption("数量"));
    EXPECT_EQ(held.Items(0)->SrcExpression, "数据源.数量");
    EXPECT_TRUE(held.Items(0)->DestLocked);
    EXPECT_EQ(moved.FillTable(), &Template->GetMasterTableMap()->BizClassPropDefine());

    // A second round must detach and restore again without piling up items: the count stays 1, not
    // 2.
    History.Redo();
    History.Undo();

    EXPECT_EQ(held.FillTable(), &Table("订单明细")->BizClassPropDefine());
    EXPECT_EQ(held.Count(), 1);
}

TEST_F(TOrviUserTemplateCommandHelperTest, undoing_a_field_deletion_restores_its_tree_key_role)
{
    TOrviTableMap *detail = Table("订单明细");
    detail->TreeKeyField = detail->FindFieldMapByCaption("单价");
    detail->TreeParentKeyField = detail->FindFieldMapByCaption("数量");
    const QString before = Json(Template->SaveToJson());

    Helper.ExecuteCommand(std::make_unique<TOrviDelFieldCmd>(Template.get(), detail, detail->FindFieldMapByCaption("单价"),
                                                             nullptr, nullptr),
                          QStringLiteral("删除列"));
    ASSERT_EQ(Table("订单明细")->FindFieldMapByCaption("单价"), nullptr);
    // The role has to be cleared together with the field, or it would point at a field the table
    // no longer has.
    ASSERT_EQ(Table("订单明细")->TreeKeyField, nullptr);
    History.Undo();

    EXPECT_EQ(Table("订单明细")->TreeKeyField, Table("订单明细")->FindFieldMapByCaption("单价"));
    // The field returns to its old place in the table, not to the end of the list.
    EXPECT_EQ(Table("订单明细")->IndexOf(Table("订单明细")->FindFieldMapByCaption("单价")), 2);
    EXPECT_EQ(Json(Template->SaveToJson()), before);
}

// Gives the grid's content as bytes, the form in which the import command takes its before and
// after states. The returned array does not depend on the local buffer.
QByteArray SavedGrid(TGxCustomGrid &AGrid)
{
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    AGrid.SaveToStream(stream, true);
    return stream.data();
}

TEST_F(TOrviUserTemplateCommandHelperTest, an_imported_content_is_undone_and_redone_as_one_step)
{
    QWidget parent;
    TOrviFormGridManager grids(&parent);
    TOrviDataGrid *grid = grids.AddDataSheet();
    grid->GetCells(2, 2).SetText("old");
    const QByteArray before = SavedGrid(*grid);
    grid->GetCells(2, 2).SetText("new");
    grid->GetCells(3, 4).SetText("added");
    const QByteArray after = SavedGrid(*grid);

    // The grid already shows the imported content at this point; the command gets both states and
    // switches between them.
    Helper.ExecuteCommand(std::make_unique<TOrviImportFileCmd>(grid, before, after), QStringLiteral("导入文件"));
    History.Undo();

    EXPECT_EQ(grid->GetCells(2, 2).GetText(), QStringLiteral("old"));
    // This cell was empty before the import, so undo has to replace the content, not lay the old
    // cells over the new ones.
    EXPECT_TRUE(grid->GetCells(3, 4).GetText().isEmpty());

    History.Redo();

    EXPECT_EQ(grid->GetCells(2, 2).GetText(), QStringLiteral("new"));
    EXPECT_EQ(grid->GetCells(3, 4).GetText(), QStringLiteral("added"));
}

} // namespace
