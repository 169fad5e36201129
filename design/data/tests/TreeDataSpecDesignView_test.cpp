/*
 * Drives the tree select designer without a user: a test opens a view on a JSON spec, edits its
 * controls directly, then looks at the controls, the shown messages or the saved JSON. Most specs
 * start as one group tree, and a test switches cbbMadeBy to reach the code and parent kinds. The
 * fixture supplies the template the views belong to and collects the messages a check shows.
 * Check() judges the controls as they stand, while Saved() first moves them into the spec and then
 * reads it. The last tests turn to the formula page, whose tab depends on an installed editor.
 */
#include "TreeDataSpecDesignView.h"

#include "../../../model/template/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "JsonNode.h"
#include "OrviDataSpecTableSource.h"
#include "OrviUserTemplate.h"
#include "TableSelectView.h"
#include "FormulaEditorInstalled.h"
#include "OrviTemplatePrivilege.h"

#include <QtCore/QScopeGuard>

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include "DataSpecDesignKit.h"

#include <gtest/gtest.h>

namespace treedesignviewtest {

// A tree select of the sales order template, opened as a page answer opens
// it; saving posts nothing.
class TOpenedTreeView : public TTreeDataSpecDesignView
{
public:
    // The view is handed the address of AOwner, so the template has to outlive it. The fixture's
    // Owner does, as the views are locals of the test bodies.
    TOpenedTreeView(TOrviUserTemplate &AOwner, const char *AJson)
    {
        SetOwnerTemplate(&AOwner);
        LoadForm(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
        UpdateFormView();
    }
    // Takes the column first, then the row. Row 0 is the header, so the levels start at row 1;
    // column 1 holds the grouping field, 2 the display field and 3 the sort direction.
    void SetCell(int ACol, int ARow, const QString &AText)
    {
        gridGroupTree->GetCells(ACol, ARow).SetAsString(AText);
    }
    QString Cell(int ACol, int ARow) { return gridGroupTree->GetCells(ACol, ARow).GetAsString(); }
    bool Check() { return CheckForm(); }
    // Not a plain read: the controls are written into the spec before it is turned into JSON, so
    // DataSpecDefine() holds the edited values afterwards.
    plat::JsonPtr Saved()
    {
        BeforeSave();
        SaveForm();
        return DataSpecDefine().SaveToJson();
    }
    // Runs a whole save on each call, then steps down to the options of the tree kinds.
    plat::JsonPtr Options() { return Saved()->Get(QStringLiteral("tableValueList"))->Get(QStringLiteral("treeOptions")); }
};

class TTreeDesignViewTest : public dataspecdesigntest::TShownMessagesTest
{
protected:
    void SetUp() override
    {
        TShownMessagesTest::SetUp();
        Owner.ReadFromJson(templatetest::LoadFixture("sales_order.template.json"));
    }

    TOrviUserTemplate Owner;
};

// One valid level, grouped by and showing "商品" with sortType 1, which the grid shows as "升序". The
// other tree kinds have no definition here, so their combos start unchosen.
constexpr const char *GroupSpec = R"j({"type":4,"name":"n1","caption":"商品树","valueFrom":1,
    "viewSize":{"width":400,"height":300},
    "tableValueList":{"tableName":"本模板.订单明细","isUseFilterExpression":true,"filterExpression":"数量>0",
    "treeOptions":{"treeMadeBy":"byGroup",
    "groupDefine":{"fieldList":[{"groupField":"商品","valueField":"商品","sortType":1}]}}}})j";

TColor ColorOf(TVornDataGrid &AGrid, int ARow)
{
    // Starts white, so a row whose colour the handler leaves alone comes back as 0xFFFFFF.
    TColor color = 0xFFFFFF;
    AGrid.OnCellGetColor(&AGrid, QPoint(1, ARow), color);
    return color;
}

// The kind's fields chosen by caption.
void Choose(std::initializer_list<std::pair<QComboBox *, const char *>> AChoices)
{
    // findText gives -1 for a caption the combo lacks, which clears the choice instead of failing;
    // a mistyped caption therefore shows up later as an unchosen field.
    for (const auto &[combo, caption] : AChoices)
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(caption)));
}

TEST_F(TTreeDesignViewTest, a_group_tree_loads_one_row_per_level_and_an_empty_row_last)
{
    TOpenedTreeView view(Owner, GroupSpec);

    EXPECT_EQ(view.TableSource().edtTable->text(), QStringLiteral("本模板.订单明细"));
    // Header, the one level of the spec and the empty row: 1 + 1 + 1 = 3.
    EXPECT_EQ(view.gridGroupTree->RowCount(), 3);
    EXPECT_EQ(view.Cell(1, 1), QStringLiteral("商品"));
    EXPECT_EQ(view.Cell(3, 1), QStringLiteral("升序"));
    // The parent combo is filled with fields although the spec describes a group tree, so the kind
    // can be switched without loading the table again.
    EXPECT_EQ(view.cbbParentValueField->currentIndex(), -1);
    EXPECT_EQ(view.cbbParentValueField->count(), 4) << "the table's fields";
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TTreeDesignViewTest, a_new_spec_without_table_asks_for_one_and_opens_the_picker)
{
    TOpenedTreeView view(Owner, R"j({"type":4,"caption":"x"})j");

    EXPECT_TRUE(view.chkOnlyLeaf->isChecked());
    EXPECT_FALSE(view.Check());

    EXPECT_EQ(Shown, QStringList{QStringLiteral("提示|请选择一个表!")});
    // The picker is still open once Check() has returned, so it is looked for among the
    // application's top level windows.
    bool pickerShown = false;
    for (QWidget *widget : QApplication::topLevelWidgets())
        pickerShown = pickerShown || (qobject_cast<TTableSelectView *>(widget) && widget->isVisible());
    EXPECT_TRUE(pickerShown);
}

TEST_F(TTreeDesignViewTest, the_tree_checks_name_their_fault)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TOpenedTreeView &)> Edit;
        QString Shown;
    };
    // Each edit leaves one fault for the check to find and fills in what would be reported before
    // it. The last case puts a display field into row 2, the empty row, without a grouping field
    // in column 1.
    const TCase cases[] = {
        {"both keys unchosen",
         [](TOpenedTreeView &AView) {
             // Two unchosen combos both stand at -1 and so count as the same field, which is why
             // the message speaks of equal keys and not of a missing one.
             AView.cbbMadeBy->setCurrentIndex(ltbParent);
             AView.cbbKeyField->setCurrentIndex(-1);
             AView.cbbParentField->setCurrentIndex(-1);
         },
         QStringLiteral("提示|父关键字不能与关键数据项相同")},
        {"a parent name unchosen",
         [](TOpenedTreeView &AView) {
             // Key and parent differ here, so the check gets past their comparison and reaches the
             // node name.
             AView.cbbMadeBy->setCurrentIndex(ltbParent);
             Choose({{AView.cbbKeyField, "商品"}, {AView.cbbParentField, "数量"}});
         },
         QStringLiteral("提示|请选择节点名称")},
        {"no level lengths",
         [](TOpenedTreeView &AView) {
             AView.cbbMadeBy->setCurrentIndex(ltbCode);
             Choose({{AView.cbbCodeField, "商品"}, {AView.cbbCodeValueField, "单价"}});
         },
         QStringLiteral("提示|各级位数不能为空")},
        {"a code display field unchosen",
         [](TOpenedTreeView &AView) {
             AView.cbbMadeBy->setCurrentIndex(ltbCode);
             AView.edtCodeSplitLen->setText(QStringLiteral("2,2"));
             Choose({{AView.cbbCodeField, "商品"}});
         },
         QStringLiteral("提示|请选择显示数据项")},
        {"a flagged level after the first without grouping field",
         [](TOpenedTreeView &AView) { AView.SetCell(2, 2, QStringLiteral("单价")); },
         QStringLiteral("提示|请选择并添加数据项")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        // The list belongs to the fixture and would otherwise still hold the message of the case
        // before.
        Shown.clear();
        TOpenedTreeView view(Owner, GroupSpec);
        // Brings the second page to the front first; otherwise finding page 0 in front at the end
        // would prove nothing.
        view.pgcTable->setCurrentIndex(1);
        test.Edit(view);

        EXPECT_FALSE(view.Check());

        // Comparing the whole list also shows that the check stops at its first fault and gives a
        // single message.
        EXPECT_EQ(Shown, QStringList{test.Shown});
        EXPECT_EQ(view.pgcTable->currentIndex(), 0) << "the tree page comes to front";
    }
}

TEST_F(TTreeDesignViewTest, level_lengths_of_spaces_pass_and_are_saved_as_typed)
{
    TOpenedTreeView view(Owner, GroupSpec);
    view.cbbMadeBy->setCurrentIndex(ltbCode);
    Choose({{view.cbbCodeField, "商品"}, {view.cbbCodeValueField, "单价"}});
    // Two blanks are not an empty text, so they pass the check that refuses a box with nothing in
    // it.
    view.edtCodeSplitLen->setText(QStringLiteral("  "));

    ASSERT_TRUE(view.Check());

    EXPECT_EQ(view.Options()->Get(QStringLiteral("codeDefine"))->GetString(QStringLiteral("codeSplitLen")),
              QStringLiteral("  "));
}

TEST_F(TTreeDesignViewTest, choosing_a_grouping_field_selects_it_for_display_unsorted_and_adds_a_row)
{
    TOpenedTreeView view(Owner, GroupSpec);

    // Row 2 is the empty row under the one level. Filling it makes it a level and a new empty row
    // follows, so the count goes from 3 to 4.
    view.SetCell(1, 2, QStringLiteral("单价"));

    EXPECT_EQ(view.Cell(2, 2), QStringLiteral("单价"));
    EXPECT_EQ(view.Cell(3, 2), QStringLiteral("不排序"));
    EXPECT_EQ(view.gridGroupTree->RowCount(), 4);
    EXPECT_TRUE(view.GetIsChanged());
    EXPECT_EQ(ColorOf(*view.gridGroupTree, 1), 16772846U) << "a level row, odd";
    EXPECT_EQ(ColorOf(*view.gridGroupTree, 2), 16768479U) << "a level row, even";
    EXPECT_EQ(ColorOf(*view.gridGroupTree, 3), 0xFFFFFFU) << "the empty row last";
}

TEST_F(TTreeDesignViewTest, view_sizes_are_raised_to_their_least)
{
    TOpenedTreeView view(Owner, GroupSpec);
    view.edtWidth->setText(QStringLiteral("150"));
    // setText does not emit editingFinished, so the signal is sent by hand to run what leaving the
    // box would run.
    Q_EMIT view.edtWidth->editingFinished();
    view.edtHeight->clear();
    Q_EMIT view.edtHeight->editingFinished();

    EXPECT_EQ(view.edtWidth->text(), QStringLiteral("200"));
    const plat::JsonPtr size = view.Saved()->Get(QStringLiteral("viewSize"));
    // The spec held 400 and 150 was typed; 200 shows that the typed width was raised, not dropped
    // for the old one.
    EXPECT_EQ(size->GetInteger(QStringLiteral("width")), 200);
    EXPECT_EQ(size->GetInteger(QStringLiteral("height")), 300) << "an empty box keeps the spec's height";
}

TEST_F(TTreeDesignViewTest, another_table_resets_the_levels_the_five_combos_and_the_filter)
{
    TOpenedTreeView view(Owner, GroupSpec);

    view.TableSource().LoadTable(QStringLiteral("本模板"));

    // Header and empty row are left, as the level named a field of the former table.
    EXPECT_EQ(view.gridGroupTree->RowCount(), 2);
    EXPECT_EQ(view.Cell(1, 1), QString());
    for (QComboBox *combo : {view.cbbCodeField, view.cbbCodeValueField, view.cbbKeyField, view.cbbParentField,
                             view.cbbParentValueField}) {
        EXPECT_EQ(combo->currentIndex(), -1);
        // Six fields of the main table have replaced the four of "本模板.订单明细", with none chosen.
        EXPECT_EQ(combo->count(), 6);
    }
    EXPECT_EQ(view.TableSource().mmoFilter->toPlainText(), QString());
}

TEST_F(TTreeDesignViewTest, sort_choices_save_the_field_they_name_and_the_direction)
{
    TOpenedTreeView codeView(Owner, GroupSpec);
    codeView.cbbMadeBy->setCurrentIndex(ltbCode);
    // The sort field goes before its direction, because the direction is disabled while there is
    // no sort field.
    Choose({{codeView.cbbCodeField, "商品"}, {codeView.cbbCodeValueField, "单价"}, {codeView.cbbCodeSort, "按编码字段"},
            {codeView.cbbCodeSortDir, "降序"}});
    TOpenedTreeView parentView(Owner, GroupSpec);
    parentView.cbbMadeBy->setCurrentIndex(ltbParent);
    Choose({{parentView.cbbKeyField, "商品"}, {parentView.cbbParentField, "数量"},
            {parentView.cbbParentValueField, "金额"}, {parentView.cbbParentSort, "按显示字段"}});

    const plat::JsonPtr code = codeView.Options()->Get(QStringLiteral("codeDefine"));
    const plat::JsonPtr parent = parentView.Options()->Get(QStringLiteral("parentDefine"));

    EXPECT_EQ(code->GetString(QStringLiteral("sortField")), QStringLiteral("商品"));
    EXPECT_EQ(code->GetInteger(QStringLiteral("sortType")), 2);
    EXPECT_EQ(parent->GetString(QStringLiteral("sortField")), QStringLiteral("金额"));
    EXPECT_EQ(parent->GetInteger(QStringLiteral("sortType")), 1) << "a sort field chosen starts ascending";
    // Refers into codeView's own spec, which the Options() call above has already saved as a code
    // tree.
    const TOrviTreeMadeByGroup &levels = codeView.DataSpecDefine().GetTreeTableValueDefine().GetGroupTreeInfo();
    ASSERT_EQ(levels.Count(), 1) << "the kinds not chosen keep what they held";
    EXPECT_EQ(levels.Items(0)->GroupField, QStringLiteral("商品"));
}

TEST_F(TTreeDesignViewTest, no_sort_disables_the_direction)
{
    TOpenedTreeView view(Owner, GroupSpec);
    // Entry 0 stands for no sorting; a later entry names a field to sort by.
    view.cbbCodeSort->setCurrentIndex(1);
    EXPECT_TRUE(view.cbbCodeSortDir->isEnabled());

    view.cbbCodeSort->setCurrentIndex(0);

    EXPECT_FALSE(view.cbbCodeSortDir->isEnabled());
    // The direction has no current entry, so the combo shows its placeholder instead.
    EXPECT_EQ(view.cbbCodeSortDir->currentText(), QString());
    EXPECT_EQ(view.cbbCodeSortDir->placeholderText(), QStringLiteral("不排序"));
}

TEST_F(TTreeDesignViewTest, a_spec_not_from_a_table_opens_on_the_empty_page_and_saves_as_a_table_spec)
{
    TOpenedTreeView view(Owner, R"j({"type":4,"name":"n2","caption":"x","valueFrom":0})j");

    EXPECT_EQ(view.pgcValue->currentIndex(), 0);
    // Fails because no table is chosen yet; the table and the first level set next are enough for
    // the same view to pass.
    EXPECT_FALSE(view.Check());
    view.TableSource().LoadTable(QStringLiteral("本模板"));
    view.SetCell(1, 1, QStringLiteral("客户"));

    ASSERT_TRUE(view.Check());
    const plat::JsonPtr saved = view.Saved();
    EXPECT_EQ(saved->GetInteger(QStringLiteral("valueFrom")), 1);
    EXPECT_EQ(saved->Get(QStringLiteral("tableValueList"))->GetString(QStringLiteral("tableName")),
              QStringLiteral("本模板"));
}

} // namespace treedesignviewtest

namespace treedesignviewtest {

TEST_F(TTreeDesignViewTest, the_formula_page_shows_only_with_the_editor_installed)
{
    TOpenedTreeView view(Owner, GroupSpec);
    // A QTabWidget keeps its pages in an inner stacked widget, so the tab widget is two parents up
    // from the page.
    auto *pages = qobject_cast<QTabWidget *>(view.tsFormula->parentWidget()->parentWidget());
    ASSERT_TRUE(pages);
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(view.tsFormula)));
}

TEST_F(TTreeDesignViewTest, the_formula_page_embeds_the_editor_whose_edits_the_check_writes_into_the_spec)
{
    // Stands before the view because the formula tab is hidden when no editor is installed; as the
    // earlier local it is also destroyed after the view.
    const TFormulaEditorInstalled installed;
    TOpenedTreeView view(Owner, GroupSpec);
    auto *pages = qobject_cast<QTabWidget *>(view.tsFormula->parentWidget()->parentWidget());
    ASSERT_TRUE(pages);
    ASSERT_TRUE(pages->isTabVisible(pages->indexOf(view.tsFormula)));

    pages->setCurrentWidget(view.tsFormula);
    auto *editor = view.tsFormula->findChild<TClientFormulaManageView *>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->PageControl().currentIndex(), 0) << "the owner is a form";
    // The click turns the box off, hence the false expected from the spec below.
    editor->AutoRowHeightBox().click();
    EXPECT_TRUE(view.GetIsChanged());

    // Called for its effect: it carries the editor's state into the spec. The answer itself is not
    // tested here.
    view.Check();
    EXPECT_FALSE(view.DataSpecDefine()
                     .ClientFormula()
                     ->Get(QStringLiteral("formConfig"))
                     ->Get(QStringLiteral("IsAutoRowHeightForDetailGrid"))
                     ->AsBoolean());
}

TEST_F(TTreeDesignViewTest, the_formula_editor_of_an_owned_spec_works_with_the_owners_privileges)
{
    const TOrviTemplatePrivilegeList *given = nullptr;
    // Stands in for the real editor: it notes the privilege list it is given and returns a bare
    // dialog.
    TOrviDataSpecFormulaView::Maker = [&](QWidget &AParent, const TOrviClientFormulaViewParam &AParam) {
        given = AParam.PrivilegeManager;
        return std::make_unique<TOrviBaseDlg>(&AParent);
    };
    // Maker is shared by the whole program and its lambda refers to a local of this test, so it is
    // reset even when an ASSERT leaves early. Being declared before the view, the guard runs after
    // the view is gone.
    const auto restore = qScopeGuard([] { TOrviDataSpecFormulaView::Maker = {}; });
    TOpenedTreeView view(Owner, GroupSpec);
    auto *pages = qobject_cast<QTabWidget *>(view.tsFormula->parentWidget()->parentWidget());
    ASSERT_TRUE(pages);

    // Bringing the page to the front is what makes the editor, and so calls Maker.
    pages->setCurrentWidget(view.tsFormula);

    // Compares addresses: the editor has to get the owner's own list, not an equal copy.
    EXPECT_EQ(given, &Owner.PrivilegeManager());
}

} // namespace treedesignviewtest
