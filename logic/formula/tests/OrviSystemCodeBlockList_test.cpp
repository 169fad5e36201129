/*
 * Pins down the catalogue of built-in code blocks and the list of built-in button names. One
 * expected table drives the first test, which walks the live list by position and compares each
 * block's names, scopes and linked steps. The second test reaches single steps through StepOf,
 * which goes through BuiltIn, to check settings that the table does not hold. The remaining tests
 * cover exact lookup, telling system blocks from user blocks, and the button names. The block
 * tests share the one list returned by SystemCodeBlockList() and only read from it.
 */
#include "OrviSystemCodeBlockList.h"

#include "LogicRegistration.h"
#include "OrviFlowProcedures.h"
#include "OrviFormStateProcedures.h"
#include "OrviGraphCodeBlock.h"
#include "OrviNewFormProcedure.h"
#include "OrviProcedureRegister.h"
#include "OrviSystemBtnList.h"

#include <gtest/gtest.h>

namespace OrviSystemCodeBlockList_test {

// The expected shape of one block. Steps leaves out the root item, so a row with two steps
// describes a block of three items.
struct TBuiltInRow
{
    const char16_t *CodeName;
    const char16_t *Caption;
    TOrviScopes Scopes; // bit n for scope n: 1 form, 2 form list, 6 with statistics, 7 those three, 0 every page
    const char16_t *Steps; // "<kind id>:<caption>" joined by "|"
};

// Row order is part of the expectation, because row i is compared with Items(i). A step's kind id
// need not equal the block's code name: delRow runs deleteSelectRow, and preForm runs the nextForm
// kind.
const TBuiltInRow BuiltInTable[] = {
    {u"newFormInForm", u"当前视图新建表单(本模板)", 1, u"saveForm:保存表单|newForm:当前视图新建表单(本模板)"},
    {u"newForm", u"新建表单(本模板)", 2, u"saveForm:保存表单|newForm:新建表单(本模板)"},
    {u"newChildForm", u"新建子表单(本模板)", 2, u"saveForm:保存表单|newForm:新建子表单(本模板)"},
    {u"openFormlistForm", u"打开总表的表单", 2, u"openFormlistForm:打开总表的表单"},
    {u"delFormlistForm", u"删除总表的表单", 2, u"deleteSelectRow:删除总表的表单"},
    {u"delRow", u"删除选中行", 1, u"deleteSelectRow:删除选中行"},
    {u"delCol", u"删除选中列", 1, u"deleteSelectCol:删除选中列"},
    {u"lockFormlistForm", u"锁定总表的表单", 2, u"lockFormlistForm:锁定总表的表单"},
    {u"refresh", u"刷新", 0, u"refresh:刷新"},
    {u"quickEdit", u"快捷编辑", 2, u"quickEdit:快捷编辑"},
    {u"uploadFileForm", u"上传", 2, u"uploadFileForm:上传"},
    {u"batchImport", u"批量导入", 2, u"batchImport:批量导入"},
    {u"toggleCheckFlagColVisible", u"开启(关闭)多选", 2, u"toggleFormListMultiCheck:开启(关闭)多选"},
    {u"exportToExcel", u"导出Excel", 0, u"exportToExcel:导出Excel"},
    {u"designTemplate", u"设计模板", 0, u"designTemplate:设计模板"},
    {u"pivotTableView", u"数据透视表", 6, u"pivotTableView:数据透视表"},
    {u"showCustomFilter", u"显示高级查询", 6, u"showCustomFilter:显示高级查询"},
    {u"openDudedododQuery", u"打开Dudedodod问答", 6, u"openDudedododSearchPage:打开Dudedodod问答"},
    {u"saveForm", u"保存表单", 1, u"saveForm:保存表单"},
    {u"preForm", u"上一张表单", 1, u"nextForm:上一张表单"},
    {u"nextForm", u"下一张表单", 1, u"nextForm:下一张表单"},
    {u"lockForm", u"锁定表单", 1, u"lockForm:锁定表单"},
    {u"print", u"打印", 0, u"print:打印"},
    {u"preview", u"打印预览", 0, u"preview:打印预览"},
    {u"exit", u"退出(关闭表单)", 7, u"exit:退出(关闭表单)"},
    {u"insertUpRow", u"向上插入行", 1, u"insertRow:向上插入行"},
    {u"insertDownRow", u"向下插入行", 1, u"insertRow:向下插入行"},
    {u"insertLeftCol", u"向左插入列", 1, u"insertCol:向左插入列"},
    {u"insertRightCol", u"向右插入列", 1, u"insertCol:向右插入列"},
    {u"addAccessory", u"添加附件", 1, u"addAttachment:添加附件"},
};

// Throws instead of returning null, so a wrong code name fails the calling test with that name in
// the message.
TOrviGraphCodeBlock &BuiltIn(const char *ACodeName)
{
    // The cast gives null both when no block is found and when the block found is not a graph
    // block, so the one check below covers both.
    auto *block = dynamic_cast<TOrviGraphCodeBlock *>(
        TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(QString::fromUtf8(ACodeName)));
    if (!block)
        throw std::runtime_error(std::string("no built-in block ") + ACodeName);
    return *block;
}

// The procedure of the block's AIndex-th linked step.
template <class T>
T &StepOf(const char *ACodeName, int AIndex = 0)
{
    // Steps are counted from the root's links, starting at 0: for newForm, index 0 is the saveForm
    // step and index 1 the newForm step. An index past the end throws from at(), and a step of
    // another class throws from the reference cast, so a wrong expectation cannot pass unnoticed.
    TOrviGraphCodeBlock &block = BuiltIn(ACodeName);
    std::vector<TOrviGraphItemLink *> links;
    block.LinkList().GetTargetRefLink(block.RootExecute, links);
    return dynamic_cast<T &>(*links.at(std::size_t(AIndex))->TargetRef->ExecuteProcedure());
}

} // namespace OrviSystemCodeBlockList_test

using namespace OrviSystemCodeBlockList_test;

TEST(TOrviSystemCodeBlockList, holds_the_built_in_graph_blocks_in_order_each_starting_at_dataSrc1)
{
    const TOrviSystemCodeBlockList &list = TOrviSystemCodeBlockList::SystemCodeBlockList();

    // Must be an assertion that stops the test: the loop runs to list.Count() and uses the same
    // index in BuiltInTable, so a longer list would read past the table.
    ASSERT_EQ(list.Count(), int(std::size(BuiltInTable)));
    for (int i = 0; i < list.Count(); ++i) {
        const TBuiltInRow &row = BuiltInTable[i];
        SCOPED_TRACE(QString::fromUtf16(row.CodeName).toStdString());
        auto *block = dynamic_cast<TOrviGraphCodeBlock *>(list.Items(i));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->CodeName(), QString::fromUtf16(row.CodeName));
        EXPECT_EQ(block->Caption, QString::fromUtf16(row.Caption));
        EXPECT_EQ(block->Scopes, row.Scopes);
        ASSERT_NE(block->RootExecute, nullptr);
        EXPECT_EQ(block->RootExecute->Name, "dataSrc1");
        // The root only marks where the block starts. It has no procedure, which is why the steps
        // are gathered from its links and not from the root itself.
        EXPECT_EQ(block->RootExecute->ExecuteProcedure(), nullptr);
        std::vector<TOrviGraphItemLink *> links;
        block->LinkList().GetTargetRefLink(block->RootExecute, links);
        // Rebuilds the table's notation from the live links. For newForm this gives
        // "saveForm:保存表单|newForm:新建表单(本模板)", so a changed order, kind or caption shows up in one
        // string comparison.
        QStringList steps;
        for (const TOrviGraphItemLink *link : links) {
            const TOrviClientProcedure &step = *link->TargetRef->ExecuteProcedure();
            steps << step.GetName() + u':' + step.Caption;
        }
        EXPECT_EQ(steps.join(u'|'), QString::fromUtf16(row.Steps));
        // The extra one is the root. newForm has 2 links and so 3 items; an item not linked
        // directly from the root would break this count even though the joined steps still
        // matched.
        EXPECT_EQ(block->ExecuteList().Count(), int(links.size()) + 1);
        EXPECT_TRUE(TOrviSystemCodeBlockList::IsSystem(block));
    }
}

TEST(TOrviSystemCodeBlockList, the_steps_carry_their_settings)
{
    // Index 1, since saving the current form is step 0 of the blocks that create a form.
    const auto &newForm = StepOf<TOrviNewFormProcedure>("newFormInForm", 1);
    EXPECT_EQ(newForm.TemplateName(), "本模板");
    EXPECT_EQ(newForm.Target(), "_self");
    EXPECT_EQ(newForm.GetSysParamBindId(), "siblingForm");
    EXPECT_EQ(StepOf<TOrviNewFormProcedure>("newForm", 1).Target(), "auto");
    EXPECT_EQ(StepOf<TOrviNewFormProcedure>("newChildForm", 1).GetSysParamBindId(), "childForm");
    // Both blocks use the same procedure class, so this flag is what tells going back from going
    // forward.
    EXPECT_TRUE(StepOf<TOrviNextFormProcedure>("preForm").IsPreForm);
    EXPECT_FALSE(StepOf<TOrviNextFormProcedure>("nextForm").IsPreForm);
    EXPECT_EQ(StepOf<TOrviExitProcedure>("exit").ModalResult, lmrOk);
    // For these three the block's code name is also the kind id in the register, so one string
    // serves both lookups. The step is taken as the base class, and its real class is compared by
    // name with the one registered.
    for (const char *kind : {"uploadFileForm", "batchImport", "exportToExcel"}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(StepOf<TOrviClientProcedure>(kind).ClassName(),
                  TOrviProcedureRegister::Instance().Find(QString::fromUtf8(kind))->ProcedureClass.ClassName);
    }
}

TEST(TOrviSystemCodeBlockList, blocks_are_found_by_exact_code_name_and_caption_only)
{
    const TOrviSystemCodeBlockList &list = TOrviSystemCodeBlockList::SystemCodeBlockList();

    EXPECT_EQ(list.FindBlock("saveForm")->Caption, "保存表单");
    // Differs from the name above in the case of one letter, which is enough for the lookup to
    // return null.
    EXPECT_EQ(list.FindBlock("SaveForm"), nullptr);
    EXPECT_EQ(list.FindBlock(""), nullptr);
    EXPECT_EQ(list.FindByCaption("刷新")->CodeName(), "refresh");
    EXPECT_EQ(list.FindByCaption(""), nullptr);
    // A block made here is not in the list, so IsSystem has to answer false for it.
    TOrviConditionCodeBlock userBlock;
    EXPECT_FALSE(TOrviSystemCodeBlockList::IsSystem(&userBlock));
}

TEST(TOrviSystemBtnList, names_the_built_in_buttons_in_order_compared_exactly)
{
    RegisterLogic();

    const QStringList &names = TOrviSystemBtnList::Names();

    // Compares the whole list, so a missing, added or moved name fails.
    EXPECT_EQ(names, (QStringList{"s_new", "s_newChild", "s_open", "s_edit", "s_delete", "s_lock", "s_refresh",
                                  "s_batchImport", "s_exportExcel", "s_upload", "s_quickEdit", "s_designTemplate",
                                  "s_pivotTable", "s_openDudedododQueryPage", "s_save", "s_preForm", "s_nextForm",
                                  "s_print", "s_preview", "s_importData", "s_insertRowDown", "s_insertRowAbove",
                                  "s_deleteRow", "s_insertColLeft", "s_insertColRight", "s_deleteCol",
                                  "s_addAccessory", "s_exit"}));
    EXPECT_TRUE(TOrviSystemBtnList::IsSysBtn("s_save"));
    EXPECT_FALSE(TOrviSystemBtnList::IsSysBtn("S_save"));
    // The multi-select toggle is a built-in code block, but its name with the s_ prefix is not a
    // button name.
    EXPECT_FALSE(TOrviSystemBtnList::IsSysBtn("s_toggleFormListMultiCheck"));
}
