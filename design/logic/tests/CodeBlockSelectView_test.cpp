/*
 * Tests the dialog in which a user picks the kind of a new code block: what it offers for each
 * scope, and which block it builds from the choice. Picker fills a dialog without running it, for
 * tests that only read its lists. Pick goes through Execute and uses the spy's OnView callback to
 * choose a row and press OK while the dialog runs, so the new block lands in the fixture's
 * Formula. Blocks from several picks in one test add up there and affect later captions.
 */
#include "CodeBlockSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAssignValueProcedure.h"
#include "OrviExecute.h"
#include "OrviGraphCodeBlock.h"
#include "OrviNewFormProcedure.h"
#include "OrviVornGridNaviTreeView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QPushButton>

namespace codeblockpickertest {

using namespace logicdesigntest;

// The notes (group keys, kind ids) or captions of a list's rows.
QStringList RowTexts(const TOrviVornGridNaviTreeView &AList, bool ANotes)
{
    QStringList result;
    const TGxTree &tree = AList.Tree();
    for (int i = 0; i < tree.Count(); ++i)
        result << (ANotes ? tree.Items(i)->Note() : tree.Items(i)->Caption());
    return result;
}

// Finds the row by note rather than caption, because notes hold the stable keys such as newForm.
// It returns void since ASSERT_GE needs that; a missing note ends this helper with a failure but
// not its caller.
void GoToRow(TOrviVornGridNaviTreeView &AList, const QString &ANote)
{
    const int index = RowTexts(AList, true).indexOf(ANote);
    ASSERT_GE(index, 0) << ANote.toStdString();
    // The index counts nodes from 0, while grid rows start at TreeRow, so node 2 is in row TreeRow
    // + 2.
    AList.SetCurRow(AList.TreeRow() + index);
}

// Picker and Pick differ in their effect: the first leaves Formula without a new block, the second
// adds one when the choice is confirmed.
class TCodeBlockSelectViewTest : public TLogicDesignFixture
{
protected:
    // The picker for the scope, filled as Execute fills it.
    std::unique_ptr<TCodeBlockSelectView> Picker(TOrviScope AScope)
    {
        auto result = std::make_unique<TCodeBlockSelectView>();
        result->InitParam(*Formula, AScope);
        return result;
    }
    // Runs the picker, choosing the kind AKind and confirming.
    TOrviClientCodeBlock *Pick(TOrviScope AScope, const QString &AKind)
    {
        // Set before Execute, which calls it with the dialog. The reference cast throws if some
        // other view turns up.
        Spy.OnView = [&](TApiView &AView) {
            auto &picker = dynamic_cast<TCodeBlockSelectView &>(AView);
            GoToRow(picker.ProcedureListGrid(), AKind);
            picker.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        };
        TOrviClientCodeBlock *block = nullptr;
        EXPECT_TRUE(TCodeBlockSelectView::Execute(*Formula, AScope, block));
        return block;
    }
    static const TOrviExecute &Step(const TOrviClientCodeBlock &ABlock, int AIndex)
    {
        // Works for graph blocks too, as they can be cast to the condition block. In a graph block
        // index 0 is the data source and the chosen kind sits at 1; in a plain condition block it
        // is at 0.
        return *dynamic_cast<const TOrviConditionCodeBlock &>(ABlock).ExecuteList().Items(AIndex);
    }
};

// The scope filters groups and kinds alike: 表单编辑 disappears from the group list of a form list,
// and checkForm from its kinds. The group with the key _all is current at first, so both kind
// lists are read unfiltered.
TEST_F(TCodeBlockSelectViewTest, form_editing_is_offered_to_form_blocks_only)
{
    const std::unique_ptr<TCodeBlockSelectView> forForm = Picker(lsForm);
    const std::unique_ptr<TCodeBlockSelectView> forList = Picker(lsFormList);

    EXPECT_EQ(RowTexts(forForm->GroupView(), false), (QStringList{"全部", "打开表单", "表单编辑", "VoIP", "其他"}));
    EXPECT_EQ(RowTexts(forList->GroupView(), false), (QStringList{"全部", "打开表单", "VoIP", "其他"}));
    EXPECT_EQ(forList->GroupView().CurNode()->Note(), "_all");
    const QStringList formKinds = RowTexts(forForm->ProcedureListGrid(), true);
    const QStringList listKinds = RowTexts(forList->ProcedureListGrid(), true);
    EXPECT_TRUE(formKinds.contains("checkForm"));
    EXPECT_FALSE(listKinds.contains("checkForm"));
    EXPECT_FALSE(listKinds.contains("sendCommandToDevice"));
    for (const char *everywhere : {"refresh", "print", "promptView", "openForm"})
        EXPECT_TRUE(listKinds.contains(everywhere) && formKinds.contains(everywhere)) << everywhere;
    EXPECT_FALSE(listKinds.contains("insertRow")) << "a kind without caption";
    // The first kind is preselected, so pressing OK right away has a choice to work with.
    EXPECT_EQ(forForm->ProcedureListGrid().CurRow(), forForm->ProcedureListGrid().TreeRow());
}

// A kind may belong to several groups, and within a group the order of the register counts, not an
// alphabetical one.
TEST_F(TCodeBlockSelectViewTest, a_group_lists_the_kinds_whose_groups_name_it_in_register_order)
{
    const std::unique_ptr<TCodeBlockSelectView> picker = Picker(lsForm);

    picker->RefreshProcedureList(QStringLiteral("openForm"));
    EXPECT_EQ(RowTexts(picker->ProcedureListGrid(), true),
              (QStringList{"newForm", "openForm", "openFormList", "openCatalog", "deleteForm", "refresh"}));
    EXPECT_EQ(RowTexts(picker->ProcedureListGrid(), false).first(), "新建表单");

    // Moving the current row in the group list must refresh the kinds by itself; the call to
    // RefreshProcedureList above covered the direct way.
    GoToRow(picker->GroupView(), QStringLiteral("voip"));
    EXPECT_EQ(RowTexts(picker->ProcedureListGrid(), true), (QStringList{"acceptCall", "releaseCall", "makeCall"}));
}

TEST_F(TCodeBlockSelectViewTest, a_new_form_block_of_a_form_opens_a_dialog_after_its_data_source)
{
    TOrviClientCodeBlock *block = Pick(lsForm, QStringLiteral("newForm"));

    ASSERT_TRUE(block);
    EXPECT_EQ(Formula->CodeBlockList().IndexOf(block), 0);
    const auto *graph = dynamic_cast<const TOrviGraphCodeBlock *>(block);
    ASSERT_TRUE(graph);
    // The source step is created along with the block but has no procedure yet.
    EXPECT_EQ(graph->RootExecute->Name, "dataSrc1");
    EXPECT_EQ(graph->RootExecute->ExecuteProcedure(), nullptr);
    const auto *procedure = dynamic_cast<const TOrviNewFormProcedure *>(Step(*block, 1).ExecuteProcedure());
    ASSERT_TRUE(procedure);
    EXPECT_EQ(procedure->Target(), "dlg");
    EXPECT_EQ(procedure->BizTemplate(), Template.get());
    EXPECT_EQ(block->Scopes, ScopesOf({lsForm}));
    EXPECT_EQ(block->Caption, "新建表单");
    // The first block already uses 新建表单, so the second gets a 1 appended.
    EXPECT_EQ(Pick(lsForm, QStringLiteral("newForm"))->Caption, "新建表单1");
}

TEST_F(TCodeBlockSelectViewTest, targets_stay_where_a_dialog_does_not_belong)
{
    // The register's own default is read instead of being written out here, so the list cases keep
    // comparing against whatever a fresh procedure carries.
    const QString newFormTarget =
        dynamic_cast<TOrviNewFormProcedure &>(*TOrviProcedureRegister::Instance().CreateProcedure(u"newForm"_qs))
            .Target();
    // If the default were dlg, an untouched target could not be told from one that was set, and
    // the list cases would prove nothing.
    ASSERT_NE(newFormTarget, "dlg");
    // In a form openFormList goes to page, and a template function gets dlg for openForm. Both
    // list scopes keep the default target.
    const struct
    {
        TOrviScope Scope;
        const char *Kind;
        QString Target;
    } cases[] = {
        {lsForm, "openFormList", "page"},
        {lsTempateFunc, "openForm", "dlg"},
        {lsFormList, "newForm", newFormTarget},
        {lsStatList, "openForm", newFormTarget},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kind);

        TOrviClientCodeBlock *block = Pick(c.Scope, QString::fromLatin1(c.Kind));

        ASSERT_TRUE(block);
        const auto *procedure = dynamic_cast<const TOrviNewFormProcedure *>(Step(*block, 1).ExecuteProcedure());
        ASSERT_TRUE(procedure);
        EXPECT_EQ(procedure->Target(), c.Target);
        EXPECT_EQ(block->Scopes, ScopesOf({c.Scope}));
    }
}

TEST_F(TCodeBlockSelectViewTest, an_assignment_goes_into_a_condition_block)
{
    TOrviClientCodeBlock *block = Pick(lsForm, QStringLiteral("assignValue"));

    ASSERT_TRUE(block);
    // An assignment needs no data source, so it becomes a condition block with a single step and
    // not a graph.
    EXPECT_FALSE(dynamic_cast<const TOrviGraphCodeBlock *>(block));
    ASSERT_EQ(dynamic_cast<const TOrviConditionCodeBlock &>(*block).ExecuteList().Count(), 1);
    EXPECT_TRUE(dynamic_cast<const TOrviAssignValueProcedure *>(Step(*block, 0).ExecuteProcedure()));
    EXPECT_EQ(block->Caption, "赋值");
}

TEST_F(TCodeBlockSelectViewTest, confirming_without_a_kind_warns_and_stays_open_and_cancel_adds_nothing)
{
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TCodeBlockSelectView &>(AView);
        // An unknown group key empties the kind list, so OK finds no current kind.
        picker.RefreshProcedureList(QStringLiteral("no such group"));
        picker.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        // A modal result of 0 means the dialog has not been closed by OK. Cancel then ends it, and
        // Execute returns false with the block pointer still null.
        EXPECT_EQ(picker.GetModalResult(), 0);
        picker.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    };
    TOrviClientCodeBlock *block = nullptr;

    EXPECT_FALSE(TCodeBlockSelectView::Execute(*Formula, lsForm, block));

    EXPECT_EQ(Spy.Shown, QStringList{"警告|请选择一个操作"});
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(Formula->CodeBlockList().Count(), 0);
}

} // namespace codeblockpickertest
