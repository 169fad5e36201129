/*
 * Exercises the designer views of row, cell merge, page break, tree node and batch image
 * procedures. Most tests set up a procedure in memory, turn it into JSON and open the view from
 * that text, so the view starts from stored data. They then work on the controls and check three
 * things: the messages the spy recorded, the table the procedure is bound to and the fields left
 * after SaveView. A test that needs other tables swaps the template before it opens the view.
 */
#include "DetailRowProcedureViews.h"
#include "TreeNodeProcedureViews.h"

#include "OrviImportProcedures.h"
#include "OrviRowColProcedures.h"
#include "OrviTreeNodeProcedures.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>

namespace detailrowprocedureviewstest {

using namespace logicdesigntest;

class TDetailRowViewTest : public TLogicDesignFixture
{
protected:
    // The JSON of a procedure set up by ASetUp, bound to the detail table ATable (none when empty).
    template <class TProcedure>
    QString JsonOf(const QString &ATable, const std::function<void(TProcedure &)> &ASetUp = {}) const
    {
        // The procedure lives only long enough to be written out; the view later works on the one
        // read back from the JSON, which the tests reach through Procedure.
        TProcedure procedure;
        procedure.Caption = QStringLiteral("行操作");
        // The branch is dropped at compile time for procedures that are not table bound, so JsonOf
        // also builds for those and then ignores ATable.
        if constexpr (std::is_base_of_v<TOrviBindTableProcedure, TProcedure>)
            if (!ATable.isEmpty())
                procedure.SetBizClass(Template->FindDetailTableByCaption(ATable));
        // Runs last, so a test can override the caption and table set above; the default empty
        // function is skipped.
        if (ASetUp)
            ASetUp(procedure);
        return procedure.SaveToJson()->AsJson();
    }
    // Which of the row choice's buttons is checked.
    int Checked() const
    {
        // The buttons are named rb0 to rb3. A view with fewer of them is fine, as a missing button
        // is passed over, and -1 means that none is checked.
        for (int i = 0; i < 4; ++i)
            if (const auto *button = Shown().findChild<QRadioButton *>(QStringLiteral("rb%1").arg(i));
                button && button->isChecked())
                return i;
        return -1;
    }
    // The tests compare this pointer with the template's own table, so a view that bound a copy
    // would fail even with the same caption. The cast throws for a procedure that is not table
    // bound.
    const IOrviBizClass *BoundTable() const { return dynamic_cast<TOrviBindTableProcedure &>(*Procedure).BizClass(); }
    static std::unique_ptr<TOrviUserTemplate> TemplateWithoutDetails()
    {
        const plat::JsonPtr json = TemplateJson();
        const plat::JsonPtr tables = json->Get(QStringLiteral("tableMapList"));
        // Removes at index 1 until one entry is left, as the list closes up after each removal:
        // three tables become two, then one. The entry at index 0 stays as the main table.
        while (tables->Count() > 1)
            tables->RemoveAt(1);
        auto result = std::make_unique<TOrviUserTemplate>();
        result->ReadFromJson(json);
        return result;
    }
};

TEST_F(TDetailRowViewTest, delete_rows_opens_on_the_stored_choice_with_the_condition_only_by_condition)
{
    // Pairs each delete type with whether the condition panel shows; it does for dtByCondition
    // alone.
    const std::pair<TOrviDeleteType, bool> cases[] = {
        {dtCurrentRow, false}, {dtAll, false}, {dtByCondition, true}, {dtEmptyRow, false}};
    for (const auto &[type, conditionShown] : cases) {
        SCOPED_TRACE(int(type));

        OpenAs<TDeleteRowProcedureView>(JsonOf<TOrviDeleteRowProcedure>(
            QStringLiteral("订单明细"), [type](TOrviDeleteRowProcedure &AProcedure) { AProcedure.DeleteType = type; }));

        // Ties the button numbers to the enum values, so reordering TOrviDeleteType without
        // renaming the buttons breaks this check.
        EXPECT_EQ(Checked(), int(type));
        EXPECT_EQ(Control<QWidget>("pnlCondition").isHidden(), !conditionShown);
        EXPECT_EQ(Shown().windowTitle(), "删除明细表行");
        EXPECT_TRUE(Control<QWidget>("pnlName").isHidden());
    }
}

TEST_F(TDetailRowViewTest, a_blank_condition_is_refused_for_deleting_rows_and_passes_for_row_heights)
{
    OpenAs<TDeleteRowProcedureView>(JsonOf<TOrviDeleteRowProcedure>(QString(), [](TOrviDeleteRowProcedure &AProcedure) {
        AProcedure.DeleteType = dtByCondition;
        // Three blanks are not an empty string, so the refusal depends on the view treating a
        // blank condition as missing.
        AProcedure.Condition = QStringLiteral("   ");
    }));

    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{"提示|删除条件不能为空，请检查!"});

    // Without this, the refusal from the first view would still be in the list and the isEmpty()
    // check for the second would fail.
    Spy.Shown.clear();
    OpenAs<TAutoRowHeightProcedureView>(
        JsonOf<TOrviAutoRowHeightProcedure>(QString(), [](TOrviAutoRowHeightProcedure &AProcedure) {
            AProcedure.TargetRow.MatchType = rmtByCondition;
            AProcedure.TargetRow.Condition = QStringLiteral("   ");
        }));

    EXPECT_TRUE(SaveView());
    EXPECT_TRUE(Spy.Shown.isEmpty());
    // The blank condition is let through and the choice by condition is still stored, not reset to
    // another match type.
    EXPECT_TRUE(SavedJson().contains("byCondition")) << SavedJson().toStdString();
}

TEST_F(TDetailRowViewTest, delete_rows_saves_the_choice_and_the_caption)
{
    OpenAs<TDeleteRowProcedureView>(JsonOf<TOrviDeleteRowProcedure>(QStringLiteral("订单明细")));

    // rb3 is the button for dtEmptyRow, the last of the four choices.
    Click("rb3");

    EXPECT_TRUE(Control<QWidget>("pnlCondition").isHidden());
    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviDeleteRowProcedure &>(*Procedure);
    EXPECT_EQ(saved.DeleteType, dtEmptyRow);
    EXPECT_EQ(saved.Caption, "行操作");
    EXPECT_EQ(BoundTable(), Template->FindDetailTableByCaption(QStringLiteral("订单明细")));
}

TEST_F(TDetailRowViewTest, a_new_table_bound_procedure_gets_the_first_detail_table_and_counts_as_changed)
{
    OpenAs<TMergeSameValueProcedureView>(JsonOf<TOrviMergeSameValueProcedure>(QString()));

    EXPECT_EQ(BoundTable(), Template->FindDetailTableByCaption(QStringLiteral("订单明细")));
    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").currentText(), "订单明细");
    // The view bound the table by itself, so it must report a change; otherwise the pick could be
    // lost on closing without a save.
    EXPECT_TRUE(View->Changed());
}

TEST_F(TDetailRowViewTest, the_filter_row_view_picks_no_table_by_itself)
{
    OpenAs<TShowFilterRowProcedureView>(JsonOf<TOrviShowFilterRowProcedure>(QString()));

    // Unlike the merge view above, this one leaves an unbound procedure alone: both tables are
    // offered, none is selected and nothing counts as changed.
    EXPECT_EQ(BoundTable(), nullptr);
    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").currentIndex(), -1);
    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").count(), 2);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TDetailRowViewTest, tables_offered_but_none_chosen_are_refused)
{
    OpenAs<TDeleteRowProcedureView>(JsonOf<TOrviDeleteRowProcedure>(QStringLiteral("收款计划")));

    // Clearing the selection unbinds the table at once, before any save. SaveView then refuses,
    // because there were tables to choose from.
    Control<QComboBox>("cbbDetailTable").setCurrentIndex(-1);

    EXPECT_EQ(BoundTable(), nullptr);
    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{"提示|明细表为空，请检查!"});
}

TEST_F(TDetailRowViewTest, without_detail_tables_the_box_is_empty_and_the_checks_pass)
{
    // The template has to be replaced before the view opens, since the table box is filled from
    // it.
    UseTemplate(TemplateWithoutDetails());
    OpenAs<THorzMergeCellsProcedureView>(JsonOf<TOrviHorzMergeCellsProcedure>(QString()));

    Click("chkIsTriggerValueChanged");

    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").count(), 0);
    // An unbound table is accepted here because the box has nothing to offer, in contrast to the
    // refusal when tables exist but none is chosen.
    EXPECT_TRUE(SaveView());
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TDetailRowViewTest, horizontal_merge_keeps_the_trimmed_column_expressions)
{
    OpenAs<THorzMergeCellsProcedureView>(JsonOf<TOrviHorzMergeCellsProcedure>(QStringLiteral("订单明细")));

    Control<QLineEdit>("btnEdtStartCol").setText(QStringLiteral("  2 "));
    // Set before the double click, because the expression editor takes its answer while the event
    // is being handled.
    ExpressAnswer = QStringLiteral(" 1+2  ");
    QWidget &span = Control<QWidget>("btnEdtMergeSpan");
    // Built by hand with matching local and global positions. sendEvent() delivers it before
    // returning, so an event on the stack is enough.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), span.mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&span, &doubleClick);
    Click("rb2");
    Control<QPlainTextEdit>("mmoCondition").setPlainText(QStringLiteral(" 数量>0 "));
    Click("chkIsTriggerValueChanged");

    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviHorzMergeCellsProcedure &>(*Procedure);
    EXPECT_EQ(saved.ColIndexExpression, "2");
    EXPECT_EQ(saved.ColMergeSpanExpression, "1+2");
    EXPECT_EQ(saved.TargetRow.MatchType, rmtByCondition);
    // Only the column expressions are trimmed: "  2 " becomes "2" and " 1+2  " becomes "1+2",
    // while the condition keeps its outer blanks.
    EXPECT_EQ(saved.TargetRow.Condition, " 数量>0 ");
    EXPECT_TRUE(saved.IsTriggerValueChanged);
}

TEST_F(TDetailRowViewTest, page_break_shows_the_row_number_only_for_a_given_row)
{
    OpenAs<TSetRowPagebreakProcedureView>(JsonOf<TOrviSetRowPagebreakProcedure>(QString()));

    // isVisibleTo() asks whether the box would show if the view did, so unlike isHidden() it also
    // notices a hidden parent between the two.
    EXPECT_FALSE(Control<QLineEdit>("btnEdtRowNo").isVisibleTo(&Shown()));
    Click("rb2");
    EXPECT_TRUE(Control<QLineEdit>("btnEdtRowNo").isVisibleTo(&Shown()));
    // The row number box has just appeared and is still empty, so choosing a given row without a
    // number must stop the save.
    EXPECT_FALSE(SaveView());
    EXPECT_EQ(Spy.Shown, QStringList{"提示|行号表达式不能为空，请检查!"});

    Click("rb1");
    EXPECT_FALSE(Control<QLineEdit>("btnEdtRowNo").isVisibleTo(&Shown()));
}

TEST_F(TDetailRowViewTest, removing_page_breaks_saves_the_break_flag_false)
{
    OpenAs<TSetRowPagebreakProcedureView>(JsonOf<TOrviSetRowPagebreakProcedure>(QString()));

    Choose("cbbPagebreak", QStringLiteral("删除分页符"));

    EXPECT_TRUE(SaveView());
    const auto &saved = dynamic_cast<TOrviSetRowPagebreakProcedure &>(*Procedure);
    EXPECT_FALSE(saved.PageBreak);
    // Only the break choice was touched, so the match type must still be the one the procedure
    // started with.
    EXPECT_EQ(saved.MatchType, mtCurrentRow);
    EXPECT_EQ(saved.Caption, "行操作");
}

TEST_F(TDetailRowViewTest, the_tree_node_list_holds_only_tree_structured_tables)
{
    OpenAs<TTreeNodeProcedureView>(JsonOf<TOrviUpMoveNodeProcedure>(QString()));

    // No detail table of the default template is a tree, so the list is empty although the other
    // views offer two tables.
    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").count(), 0);
    EXPECT_EQ(Shown().windowTitle(), "树节点操作");

    // The tree template replaces the default one before the second view opens; 物料清单 is then the
    // single entry.
    UseTemplate(MakeTemplate(tvTreeDetail));
    OpenAs<TTreeNodeProcedureView>(JsonOf<TOrviAddChildNodeProcedure>(QString()));
    Choose("cbbDetailTable", QStringLiteral("物料清单"));

    EXPECT_EQ(Control<QComboBox>("cbbDetailTable").count(), 1);
    EXPECT_TRUE(SaveView());
    EXPECT_EQ(BoundTable(), Template->FindDetailTableByCaption(QStringLiteral("物料清单")));
}

TEST_F(TDetailRowViewTest, a_stored_table_that_is_no_tree_is_dropped_and_the_view_is_changed)
{
    // 订单明细 exists in the template but is no tree, so the view unbinds it on opening and reports
    // that as a change.
    OpenAs<TTreeNodeProcedureView>(JsonOf<TOrviDownSelectNodeLevelProcedure>(QStringLiteral("订单明细")));

    EXPECT_EQ(BoundTable(), nullptr);
    EXPECT_TRUE(View->Changed());
}

TEST_F(TDetailRowViewTest, the_batch_image_view_saves_its_fields_and_reopens_on_them)
{
    OpenAs<TBatchUpdateImageProcedureView>(QStringLiteral(R"({"name": "batchUpdateImage", "caption": "上传图片"})"));

    // 状态 is left out of the match fields, so findText() returns -1.
    EXPECT_EQ(Control<QComboBox>("cbbMatchField").findText(QStringLiteral("状态")), -1);
    Choose("cbbMatchField", QStringLiteral("订单编号"));
    Choose("cbbImageField", QStringLiteral("联系人"));
    EXPECT_TRUE(SaveView());
    // Kept in a local, because the next open puts another procedure in place of the saved one.
    // Reopening from this text shows that both fields survive the round trip.
    const QString saved = SavedJson();
    OpenAs<TBatchUpdateImageProcedureView>(saved);

    // The image key is spelled imageFiled in the saved JSON, and this check has to match it letter
    // for letter.
    EXPECT_TRUE(saved.contains("matchField") && saved.contains("imageFiled")) << saved.toStdString();
    EXPECT_EQ(Control<QComboBox>("cbbMatchField").currentText(), "订单编号");
    EXPECT_EQ(Control<QComboBox>("cbbImageField").currentText(), "联系人");
    EXPECT_EQ(dynamic_cast<TOrviBatchUpdateImageProcedure &>(*Procedure).Caption, "上传图片");
}

} // namespace detailrowprocedureviewstest
