/*
 * Checks what the editor refuses before a save and what a save writes. CheckValidate runs on the
 * working copy, and a refusal leaves one message in Shown and moves the user to the place at
 * fault. SaveTableMapDefine writes the copy back into the template. With an OnSaveChange handler
 * set, the cell locks and the renaming inside data specs are handed over as a command, which the
 * owner runs with DoExec and takes back with DoUndo. Without a handler the locks are applied
 * during the save itself.
 */
#include "TableMapViewKit.h"

#include "GxGridStyle.h"
#include "OrviInputValidate.h"
#include "OrviTableMapSaveCmd.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplateDesignHelper.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QTabWidget>

using namespace tablemapviewtest;

namespace {

class TTableMapViewSaveTest : public TTableMapViewTest
{
protected:
    // Whether every cell of the column from ATop to ABottom on sheet1 is locked (false: none is).
    bool ColumnLocked(int ACol, int ATop, int ABottom, bool ALocked) const
    {
        // Both end rows are included. The style read is the resolved one, so the answer is what
        // holds for the cell in the end.
        for (int row = ATop; row <= ABottom; ++row)
            if (Sheet(0).GetCells(ACol, row).GetRealStyle(uaProtection).Locked() != ALocked)
                return false;
        return true;
    }
    void LockColumn(int ACol, int ATop, int ABottom) const
    {
        // Writes the cell's own style past the editor, to give a starting state as if an earlier
        // save had locked the column.
        for (int row = ATop; row <= ABottom; ++row)
            Sheet(0).GetCells(ACol, row).GetStyle().SetLocked(true);
    }
    // AItems is the inside of a JSON list: objects separated by commas, without the brackets.
    void SetSpecs(const QString &AItems) const
    {
        Template->Functions().ReadFromJson(
            plat::TJsonNode::Parse(QStringLiteral(R"({"nameSeed":9,"itemList":[%1]})").arg(AItems)));
    }
    // The whole list as text, so that a single comparison shows whether anything in any spec has
    // changed.
    QString Specs() const { return Template->Functions().SaveToJson()->AsJson(); }
    // Commits, keeping the change the view hands its owner.
    std::unique_ptr<TOrviTableMapSaveCmd> CommitForOwner()
    {
        // Stays null when the view has no change to hand over, which the test of the case-only
        // rename relies on.
        std::unique_ptr<TOrviTableMapSaveCmd> change;
        View->OnSaveChange = [&change](std::unique_ptr<TOrviTableMapSaveCmd> AChange) { change = std::move(AChange); };
        View->SaveTableMapDefine();
        return change;
    }
};

// Three specs for the renaming test. The list names 订单明细 both through 本模板 and through the
// template's caption, and the first value list takes its values from the same table. The last one
// uses a field that is also called 数量 but belongs to 收款计划, so it must not follow a rename in 订单明细.
const QString DetailSpecs = QStringLiteral(
    R"({"type":3,"name":"func_list5","caption":"明细列表","filter":"本模板.订单明细.数量>0 and 销售订单.订单明细.数量<9",)"
    R"("fieldList":[{"name":"f1","caption":"件","exprCaption":"本模板.订单明细.数量"}],"srcTableList":{"version":3,)"
    R"("tableList":[{"table":"本模板.订单明细"}]}},)"
    R"({"type":2,"name":"func_singlelist6","caption":"数量表","valueFrom":1,"tableValueList":{"tableName":"本模板.订单明细",)"
    R"("valueField":"数量","sortField":""}},)"
    R"({"type":2,"name":"func_singlelist7","caption":"期数表","valueFrom":1,"tableValueList":{"tableName":"本模板.收款计划",)"
    R"("valueField":"数量","sortField":""}})");

} // namespace

TEST_F(TTableMapViewSaveTest, the_table_name_check_names_the_first_clash)
{
    // Stored in small letters while the case below enters "ABC", so the clash is found only if
    // letter case is ignored.
    Template->GetMasterTableMap()->Items(2)->BareSetCaption(QStringLiteral("abc"));
    const struct
    {
        QString Caption;
        QString Hint;
    } cases[] = {
        {"", "提示|表名称不能为空!"},
        {"附件", "提示|[附件]为系统表名，请重新输入表名称!"},
        {"ABC", "提示|明细表的名称[ABC]与基础信息中的数据项重名了, 请修改!"},
        {"销售订单", "提示|数据表名不能与模板名称相同,请检查!"},
        {"收款计划", "提示|数据表名[收款计划]已经存在,请检查!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        Show(QStringLiteral("订单明细"));
        EditTableCaption(c.Caption);
        // Cleared after the edit, so that Shown holds just what the check reports.
        Shown.clear();

        EXPECT_FALSE(View->CheckValidate());

        EXPECT_EQ(Shown, QStringList{c.Hint});
        // The faulty name sits on the property tab, so a refusal must bring that tab to the front.
        EXPECT_EQ(Control<QTabWidget>("pgcTable").currentWidget()->objectName(), QStringLiteral("tsTableProp"));
    }
}

TEST_F(TTableMapViewSaveTest, a_table_name_that_is_no_identifier_is_refused_with_the_reason)
{
    Show(QStringLiteral("订单明细"));
    EditTableCaption(QStringLiteral("明细-1"));

    EXPECT_FALSE(View->CheckValidate());

    ASSERT_EQ(Shown.size(), 1);
    // Just the start is compared; the reason that follows it is left open.
    EXPECT_TRUE(Shown[0].startsWith(QStringLiteral("提示|表名不合法: "))) << Shown[0].toStdString();
}

TEST_F(TTableMapViewSaveTest, a_repeated_caption_selects_both_rows_whatever_its_letter_case)
{
    const struct
    {
        QString First;
        QString Second;
        int SecondRow;
        QString Hint;
    } cases[] = {
        {"金额", "金额", 3, "提示|数据项名称:金额，在第1行与3行存在重复!"},
        {"Qty", "qty", 2, "提示|数据项名称:qty，在第1行与2行存在重复!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Hint.toStdString());
        Show(QStringLiteral("订单明细"));
        Type("FieldCaption", 1, c.First);
        Type("FieldCaption", c.SecondRow, c.Second);
        Shown.clear();

        EXPECT_FALSE(View->CheckValidate());

        // The message quotes the later of the two captions: for "Qty" and "qty" it names "qty".
        EXPECT_EQ(Shown, QStringList{c.Hint});
        const int col = Col("FieldCaption");
        // The selection is one block in the caption column, from row 1 down to the repeated
        // caption. In the first case it spans rows 1 to 3, with the harmless row 2 inside it.
        EXPECT_EQ(Grid().Selection().Bounds(), QRect(QPoint(col, 1), QPoint(col, c.SecondRow)));
    }
}

TEST_F(TTableMapViewSaveTest, a_stored_caption_of_digits_fails_at_its_cell)
{
    // The caption is put straight into the template, so the digits reach the check as stored data
    // without passing through a cell edit.
    Table(QStringLiteral("订单明细")).Items(0)->BareSetCaption(QStringLiteral("123"));
    Show(QStringLiteral("订单明细"));
    // Starts on another row and column, so the position found at the end must come from the check.
    Grid().ChangeCurrent(QPoint(Col("Width"), 3), true, true);

    EXPECT_FALSE(View->CheckValidate());

    EXPECT_EQ(Shown, QStringList{"提示|第1行数据项的名称不能为纯数字, 请检查!"});
    EXPECT_EQ(Grid().CurColRow(), QPoint(Col("FieldCaption"), 1));
}

TEST_F(TTableMapViewSaveTest, a_master_field_named_like_a_detail_table_or_a_state_field_fails)
{
    const struct
    {
        QString Caption;
        QString Hint;
    } cases[] = {
        {"订单明细", "提示|数据项名称[订单明细]与明细表重名，请检查！"},
        {"状态", "提示|数据项名称:状态，在状态数据项中已经存在!"},
        {"附件", "提示|第2行数据项的名称[附件]为系统表名, 请修改!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        Show(QStringLiteral("销售订单"));
        Type("FieldCaption", 2, c.Caption);
        Shown.clear();

        EXPECT_FALSE(View->CheckValidate());

        EXPECT_EQ(Shown, QStringList{c.Hint});
    }
}

TEST_F(TTableMapViewSaveTest, a_master_field_clashes_with_a_detail_table_only_in_the_same_letter_case)
{
    Table(QStringLiteral("订单明细")).SetCaption(QStringLiteral("Lines"));
    Show(QStringLiteral("销售订单"));

    // Captions that differ from the table "Lines" in letter case alone are accepted. This
    // comparison is stricter about case than the one between two fields of a table, where "Qty"
    // and "qty" clash.
    for (const QString &caption : {QStringLiteral("lines"), QStringLiteral("LINES")}) {
        SCOPED_TRACE(caption.toStdString());
        Type("FieldCaption", 2, caption);
        Shown.clear();

        EXPECT_TRUE(View->CheckValidate());

        EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u';').toStdString();
    }
    Type("FieldCaption", 2, QStringLiteral("Lines"));
    Shown.clear();

    EXPECT_FALSE(View->CheckValidate());

    EXPECT_EQ(Shown, QStringList{"提示|数据项名称[Lines]与明细表重名，请检查！"});
}

TEST_F(TTableMapViewSaveTest, single_record_positions_repeat_only_on_one_grid)
{
    Show(QStringLiteral("销售订单"));
    Type("Position", 5, QStringLiteral("E9"));
    Type("Position", 1, QStringLiteral("B3"));
    Type("grid", 2, QStringLiteral("表格2"));
    // Rows 1 and 2 now share the position B3, but on different grids, so the check passes.
    Type("Position", 2, QStringLiteral("b3"));

    EXPECT_TRUE(View->CheckValidate());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u';').toStdString();

    // Moving row 2 to the first grid makes the clash real. "B3" and "b3" count as the same cell,
    // and the check stops on the later row.
    Type("grid", 2, QStringLiteral("表格1"));

    EXPECT_FALSE(View->CheckValidate());
    EXPECT_EQ(Shown, QStringList{"提示|位置:b3，在第1行与2行存在重复!"});
    EXPECT_EQ(Grid().CurColRow(), QPoint(Col("Position"), 2));
}

TEST_F(TTableMapViewSaveTest, the_attachment_table_keeps_its_name_and_skips_the_name_check)
{
    // 附件 is refused when typed as the name of another table; the table created here carries it
    // rightfully, so its name box is locked and the check lets it pass.
    TOrviUserTemplateDesignHelper::AddAttachmentTable(*Template);

    Show(QStringLiteral("附件"));

    EXPECT_FALSE(Control<QLineEdit>("edtTableCaption").isEnabled());
    EXPECT_TRUE(View->CheckValidate());
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u';').toStdString();
}

TEST_F(TTableMapViewSaveTest, committing_writes_the_copy_back_into_the_same_field_objects)
{
    TOrviTableMap &detail = Table(QStringLiteral("订单明细"));
    detail.Items(0)->ReadOnly = true;
    LockColumn(1, 5, 9);
    // The addresses are kept to show after the save that the fields were updated in place, so that
    // other holders of these pointers still see the same objects.
    const std::vector<TOrviFieldMap *> fields{detail.Items(0), detail.Items(1), detail.Items(2), detail.Items(3)};
    Show(QStringLiteral("订单明细"));
    Check("ReadOnly", 1, false);
    Check("ReadOnly", 2, true);
    // Row 3 changes its type and then gets a value for its type rule, yet the save leaves its rule
    // set empty.
    Type("Type", 3, QStringLiteral("是否型"));
    CopyField(3).InputValidateSet().GetFieldTypeValidateItem()->Value1 = QStringLiteral("1");
    CopyField(4).InputValidateSet().GetFieldTypeValidateItem()->Value1 = QStringLiteral("0");
    // Called for its effect: row 4 now has a pattern rule with nothing filled in beside its type
    // rule, and one rule is left after the save.
    CopyField(4).InputValidateSet().GetRegExValidsateItem();
    Leave("cbbStartRow", QStringLiteral("3"));
    Leave("cbbEndRow", QStringLiteral("10"));
    // Text that is no row number is refused. The box gets its old text back after the events have
    // been processed, so the check of "3" comes after processEvents.
    Leave("cbbStartRow", QStringLiteral("x"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<QComboBox>("cbbStartRow").currentText(), QStringLiteral("3"));

    View->SaveTableMapDefine();

    EXPECT_EQ(detail.GridRange.Top, 3);
    EXPECT_EQ(detail.GridRange.Bottom, 10);
    EXPECT_EQ(detail.Items(1)->Row, 3);
    // The lock follows the new range, rows 3 to 10, for the field that became read-only. The field
    // that lost the flag is unlocked over the old range, rows 5 to 9, where its lock had been set.
    EXPECT_TRUE(ColumnLocked(2, 3, 10, true));
    EXPECT_TRUE(ColumnLocked(1, 5, 9, false));
    EXPECT_TRUE(detail.Items(2)->InputValidateSet().IsEmpty());
    EXPECT_EQ(detail.Items(3)->InputValidateSet().Count(), 1);
    EXPECT_EQ(std::vector<TOrviFieldMap *>({detail.Items(0), detail.Items(1), detail.Items(2), detail.Items(3)}), fields);
    EXPECT_TRUE(detail.Items(1)->ReadOnly);
}

TEST_F(TTableMapViewSaveTest, an_owner_applies_the_locks_in_its_own_step_and_undoes_them)
{
    TOrviTableMap &detail = Table(QStringLiteral("订单明细"));
    detail.Items(0)->ReadOnly = true;
    LockColumn(1, 5, 9);
    Show(QStringLiteral("订单明细"));
    Check("ReadOnly", 1, false);
    Check("ReadOnly", 2, true);

    std::unique_ptr<TOrviTableMapSaveCmd> change = CommitForOwner();

    ASSERT_NE(change, nullptr);
    // The save alone has not touched the sheet: column 1 is still locked and column 2 is not.
    // DoExec swaps the two and DoUndo brings back the state from before.
    EXPECT_TRUE(ColumnLocked(1, 5, 9, true));
    EXPECT_TRUE(ColumnLocked(2, 5, 9, false));
    change->DoExec();
    EXPECT_TRUE(ColumnLocked(1, 5, 9, false));
    EXPECT_TRUE(ColumnLocked(2, 5, 9, true));
    change->DoUndo();
    EXPECT_TRUE(ColumnLocked(1, 5, 9, true));
    EXPECT_TRUE(ColumnLocked(2, 5, 9, false));
}

TEST_F(TTableMapViewSaveTest, data_specs_follow_new_captions_inside_the_owners_step)
{
    SetSpecs(DetailSpecs);
    const QString before = Specs();
    Show(QStringLiteral("订单明细"));
    EditTableCaption(QStringLiteral("明细表"));
    Type("FieldCaption", 2, QStringLiteral("件数"));

    std::unique_ptr<TOrviTableMapSaveCmd> change = CommitForOwner();

    ASSERT_NE(change, nullptr);
    // The specs keep their old names until the owner runs the command, although the table has
    // already been saved.
    EXPECT_EQ(Specs(), before);
    change->DoExec();
    const TOrviTemplateFunctions &specs = Template->Functions();
    // Both spellings of the path follow the new table and field names, while the comparisons with
    // 0 and 9 stay as they were.
    EXPECT_EQ(specs.Items(0)->SaveToJson()->GetString(QStringLiteral("filter")),
              QStringLiteral("本模板.明细表.件数>0 and 销售订单.明细表.件数<9"));
    const plat::JsonPtr dropList = specs.Items(1)->SaveToJson()->Get(QStringLiteral("tableValueList"));
    EXPECT_EQ(dropList->GetString(QStringLiteral("tableName")), QStringLiteral("本模板.明细表"));
    EXPECT_EQ(dropList->GetString(QStringLiteral("valueField")), QStringLiteral("件数"));
    const plat::JsonPtr other = specs.Items(2)->SaveToJson()->Get(QStringLiteral("tableValueList"));
    // The field of 收款计划 keeps its name although it was called the same as the renamed one, so
    // names are replaced per table.
    EXPECT_EQ(other->GetString(QStringLiteral("valueField")), QStringLiteral("数量"));
    const QString after = Specs();
    change->DoUndo();
    EXPECT_EQ(Specs(), before);
    // Running the command again after an undo must give the same text as the first run.
    change->DoExec();
    EXPECT_EQ(Specs(), after);
}

TEST_F(TTableMapViewSaveTest, a_case_only_rename_synchronises_nothing)
{
    Table(QStringLiteral("订单明细")).SetCaption(QStringLiteral("Items"));
    // The table was renamed in the line above, so it has to be looked up as "Items" from here on.
    Table(QStringLiteral("Items")).Items(1)->BareSetCaption(QStringLiteral("Qty"));
    // Works on a copy, because replace changes the string it is called on and DetailSpecs is
    // shared.
    SetSpecs(QString(DetailSpecs).replace(QStringLiteral("订单明细"), QStringLiteral("Items")).replace(QStringLiteral("数量"), QStringLiteral("Qty")));
    const QString before = Specs();
    Show(QStringLiteral("Items"));
    EditTableCaption(QStringLiteral("ITEMS"));
    Type("FieldCaption", 2, QStringLiteral("QTY"));

    const std::unique_ptr<TOrviTableMapSaveCmd> change = CommitForOwner();

    // Nothing is handed over for a change of letter case, so the specs keep "Items" and "Qty". The
    // table and its field still take the new spelling, as the last check shows.
    EXPECT_EQ(change, nullptr);
    EXPECT_EQ(Specs(), before);
    EXPECT_EQ(Table(QStringLiteral("ITEMS")).Items(1)->Caption(), QStringLiteral("QTY"));
}
