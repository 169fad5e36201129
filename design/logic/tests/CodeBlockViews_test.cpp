/*
 * Tests the pages that edit one code block: which page a block gets, how it shows steps and
 * conditions, and what saving does to the formula. A test looks up a block, opens its page with
 * OpenPage, changes controls found by object name, and calls SavePage, which returns the block the
 * event is to hold. Own blocks are edited in place, while a built-in one is replaced by a new
 * block. Formula, Host and the page belong to the fixture, and the page must go before the formula
 * it edits is read again.
 */
#include "ConditionCodeBlockView.h"
#include "GraphCodeBlockView.h"
#include "SingleProcedureCodeBlockView.h"

#include "OrviClientCodeBlock.h"
#include "OrviClientEventHandler.h"
#include "OrviDataSrcConfigViewManager.h"
#include "OrviException.h"
#include "OrviExecute.h"
#include "OrviGraphCodeBlock.h"
#include "OrviImageComboBox.h"
#include "OrviSystemCodeBlockList.h"
#include "OrviExceptionMessage.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace codeblockviewtest {

using namespace logicdesigntest;

// The fixture block "审核明细": rows of 订单明细, then two steps, each with its condition.
const char *const ReviewBlock = R"({"codeTemplateType":"graphcBlock","caption":"审核明细","preCondition":"",
    "executeList":[
      {"condition":"","name":"dataSrc1","procedure":{"caption":"数据源1","name":"dataSrc_SelfForm","varName":"",
        "srcObject":{"type":"selfForm","className":"tableDefine1","path":"销售订单.订单明细","isShowDialog":true,
                     "isMultiSelect":true}}},
      {"condition":"数据源1.数量 > 10","name":"execute1","procedure":{"caption":"提示大单","name":"promptView",
        "msg":"\"大单\"","viewCaption":"\"提示\"","isContinue":true,"promptType":"info","isVibrateDevice":false}},
      {"condition":"数据源1.数量 <= 10","name":"execute2","procedure":{"caption":"刷新","name":"refresh"}}],
    "start":"dataSrc1",
    "linkList":[{"source":"dataSrc1","target":"execute1","seq":1},{"source":"dataSrc1","target":"execute2","seq":2}]})";

// A condition block "检查数量" whose one step prompts under a condition.
const char *const CheckBlock = R"({"codeTemplateType":"conditionBlock","caption":"检查数量","preCondition":"",
    "executeList":[{"condition":"数量 > 0","name":"e1","procedure":{"caption":"提示","name":"promptView",
        "msg":"\"好\"","viewCaption":"\"提示\"","promptType":"info"}}]})";

// Holds a formula with a graph block, a condition block and a single procedure block, plus the
// page under test. CodeBlockPage is a member here and Formula one of the base class, so the page
// is destroyed first.
class TCodeBlockViewTest : public TLogicDesignFixture
{
protected:
    // FormulaText is initialised in the class and therefore ready when the constructor body runs.
    TCodeBlockViewTest() { ReadFormulaAgain(); }

    void ReadFormulaAgain()
    {
        // The page works on a block of the formula, so it is closed before reading replaces the
        // blocks.
        CodeBlockPage.reset();
        Formula->ReadFromJson(Json(FormulaText));
    }
    // Finds by caption and returns the formula's own object, so changes through the reference
    // alter the formula. A missing caption throws, which ends the test instead of handing out a
    // null reference.
    TOrviClientCodeBlock &Block(const QString &ACaption) const
    {
        for (TOrviClientCodeBlock *block : Formula->CodeBlockList())
            if (block->Caption == ACaption)
                return *block;
        throw std::runtime_error("no block");
    }
    // Looks up by code name, such as saveForm, in the system list rather than in Formula. That
    // block's caption is 保存表单.
    static TOrviClientCodeBlock &BuiltIn(const QString &ACodeName)
    {
        return *TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(ACodeName);
    }
    TOrviClientEventHandler &Event(const QString &AName) const { return *Formula->FindEventByName(AName); }
    // Gives the captions in the event's order and keeps repeats, so a block used twice shows up
    // twice. Built-in blocks appear with their caption even though the JSON names them by code
    // name.
    QStringList EventBlocks(const QString &AName) const
    {
        QStringList result;
        const TOrviClientEventHandler &event = Event(AName);
        for (int i = 0; i < event.GetCount(); ++i)
            result << event.GetCodeBlock(i)->Caption;
        return result;
    }
    QString FormulaJson() const { return Formula->SaveToJson()->AsJson(); }

    // The block's page for the event, with the host's context, shown.
    template <class TPage = TOrviClientCodeBlockView>
    TPage &OpenPage(TOrviClientCodeBlock &ABlock, const QString &AEvent = QStringLiteral("onOpenForm"))
    {
        // The old page is destroyed before the next one is created, so two pages are not open
        // together.
        CodeBlockPage.reset();
        CodeBlockPage = CreateCodeBlockView(ABlock, nullptr);
        // TPage lets a test demand a certain page class; any other one throws before the page is
        // initialised.
        auto *page = dynamic_cast<TPage *>(CodeBlockPage.get());
        if (!page)
            throw std::runtime_error("another page");
        // The host gets its event first, because the page takes its context from the host on the
        // next line.
        Host.InitEvent(&Event(AEvent), false);
        page->InitParamByView(Host);
        // The counter restarts for each page, whereas Saved keeps growing over all the pages of a
        // test.
        PageChanges = 0;
        // The handlers are in place before ShowView, so a change reported while the page fills
        // would be counted as well.
        page->OnNotifyChanged = [this](QObject *) { ++PageChanges; };
        page->OnCodeBlockSaved = [this](TOrviClientCodeBlock &ASaved) { Saved.push_back(&ASaved); };
        page->ShowView();
        return *page;
    }
    // As the editor saves a page: the block the event holds, or none when the check refused.
    TOrviClientCodeBlock *SavePage()
    {
        // The check runs only for a changed page. An unchanged one goes straight to SaveCodeBlock,
        // which then returns the block it was opened with.
        if (CodeBlockPage->Changed() && !CodeBlockPage->CheckSave())
            return nullptr;
        return &CodeBlockPage->SaveCodeBlock();
    }
    // Finds a control by type and object name. A wrong name or type throws with the name in the
    // message, so no test works on a null pointer.
    template <class T>
    T &PageControl(const char *AName) const
    {
        T *found = CodeBlockPage->findChild<T *>(QString::fromLatin1(AName));
        if (!found)
            throw std::runtime_error(std::string("no control ") + AName);
        return *found;
    }
    QString Memo(const char *AName) const { return PageControl<QPlainTextEdit>(AName).toPlainText(); }
    // Lists only the top level of the expression editor's table tree; fields below the tables are
    // left out.
    static QStringList TopTables(const TExpressView &AView)
    {
        QStringList result;
        for (int i = 0; i < AView.tvTableList->topLevelItemCount(); ++i)
            result << AView.tvTableList->topLevelItem(i)->text(0);
        return result;
    }

    // The two placeholders take the block texts above, and X is the third block. The events name
    // own blocks by caption and the built-in one by its code name. onNewForm holds saveForm twice,
    // so a test can see whether each occurrence is replaced.
    const QString FormulaText = QStringLiteral(R"({"version":1,"codeBlockList":[%1,%2,
        {"codeTemplateType":"singleProcedureBlock","caption":"X","procedure":{"caption":"刷新","name":"refresh"}}],
        "eventList":[
          {"triggerEvent":"onOpenForm","triggerObjList":null,"codeBlockList":["审核明细","saveForm","检查数量"]},
          {"triggerEvent":"onNewForm","triggerObjList":null,"codeBlockList":["saveForm","X","saveForm"]}]})")
                                    .arg(QString::fromUtf8(ReviewBlock), QString::fromUtf8(CheckBlock));
    std::unique_ptr<TOrviClientCodeBlockView> CodeBlockPage;
    std::vector<TOrviClientCodeBlock *> Saved;
    int PageChanges = 0;
};

// The page follows from the kind of the block, not from its caption. The last case builds a block
// outside the formula to show that the assignValue type also gets the single procedure page.
TEST_F(TCodeBlockViewTest, each_kind_gets_its_page)
{
    const auto pageOf = [this](const QString &ACaption) { return CreateCodeBlockView(Block(ACaption), nullptr); };

    EXPECT_TRUE(dynamic_cast<TGraphCodeBlockView *>(pageOf(QStringLiteral("审核明细")).get()));
    EXPECT_TRUE(dynamic_cast<TConditionCodeBlockView *>(pageOf(QStringLiteral("检查数量")).get()));
    EXPECT_TRUE(dynamic_cast<TSingleProcedureCodeBlockView *>(pageOf(QStringLiteral("X")).get()));
    std::unique_ptr<TOrviClientCodeBlock> assign;
    ASSERT_TRUE(TOrviClientFormula::BuildCodeBlock(
        QStringLiteral(R"({"codeTemplateType":"assignValue","caption":"赋值1"})"), Template.get(), assign));
    EXPECT_TRUE(dynamic_cast<TSingleProcedureCodeBlockView *>(CreateCodeBlockView(*assign, nullptr).get()));
}

TEST_F(TCodeBlockViewTest, a_graph_page_has_a_tab_per_step_after_the_source)
{
    OpenPage<TGraphCodeBlockView>(Block(QStringLiteral("审核明细")));
    QTabWidget &tabs = PageControl<QTabWidget>("pgcExecute");

    // The block has three steps, but dataSrc1 is the source and has its own area, so two tabs
    // remain.
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "提示大单");
    EXPECT_EQ(tabs.tabText(1), "刷新");
    EXPECT_EQ(Memo("mmoExecuteConidtion"), "数据源1.数量 > 10");
    tabs.setCurrentIndex(1);
    EXPECT_EQ(Memo("mmoExecuteConidtion"), "数据源1.数量 <= 10");
    // One condition panel serves all steps and moves into the current tab; hence the memo's text
    // has to change with the tab, in both directions.
    EXPECT_TRUE(tabs.widget(1)->isAncestorOf(&PageControl<QWidget>("pnlExecuteCondition")));
    tabs.setCurrentIndex(0);
    EXPECT_EQ(Memo("mmoExecuteConidtion"), "数据源1.数量 > 10");
    EXPECT_EQ(PageControl<TOrviImageComboBox>("cbbDataSrc").currentText(), "订单明细");
    EXPECT_TRUE(PageControl<QLabel>("lblSystemPreset").isHidden());
    // Opening the page and switching tabs must not count as an edit, or each visit would end in a
    // save.
    EXPECT_FALSE(CodeBlockPage->Changed());
}

TEST_F(TCodeBlockViewTest, saving_an_unedited_graph_page_changes_nothing)
{
    TOrviClientCodeBlock &block = Block(QStringLiteral("审核明细"));
    OpenPage(block);
    // Changing the tab swaps the shown condition, which is the likeliest way for an unedited page
    // to write something by accident.
    PageControl<QTabWidget>("pgcExecute").setCurrentIndex(1);
    const QString before = FormulaJson();

    TOrviClientCodeBlock *held = SavePage();

    EXPECT_EQ(held, &block);
    EXPECT_EQ(FormulaJson(), before);
    // OnCodeBlockSaved is reserved for real changes and stays silent here.
    EXPECT_TRUE(Saved.empty());
}

TEST_F(TCodeBlockViewTest, the_step_condition_editor_knows_the_source_as_data_source_1)
{
    TOrviClientCodeBlock &block = Block(QStringLiteral("审核明细"));
    OpenPage(block);
    QStringList tables;
    // Reads the tables while the expression editor is open; they are checked after the click.
    OnExpressView = [&tables](TExpressView &AView) { tables = TopTables(AView); };
    // The blanks around the answer are there on purpose: the memo and the saved condition must
    // both hold the trimmed text.
    ExpressAnswer = QStringLiteral("  数据源1.数量 > 20 ");

    PageControl<QToolButton>("btnEditExecuteCondition").click();
    TOrviClientCodeBlock *held = SavePage();

    EXPECT_TRUE(tables.contains(QStringLiteral("数据源1"))) << tables.join(u',').toStdString();
    EXPECT_EQ(Memo("mmoExecuteConidtion"), "数据源1.数量 > 20");
    EXPECT_EQ(held, &block);
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(Saved[0], &block);
    auto &graph = dynamic_cast<TOrviGraphCodeBlock &>(block);
    EXPECT_EQ(graph.ExecuteList().Find(QStringLiteral("execute1"))->Condition, "数据源1.数量 > 20");
    // Only the step of the current tab, execute1, takes the new condition; execute2 keeps its own.
    EXPECT_EQ(graph.ExecuteList().Find(QStringLiteral("execute2"))->Condition, "数据源1.数量 <= 10");
}

TEST_F(TCodeBlockViewTest, the_name_must_be_new_and_not_a_built_in_blocks)
{
    // Covers a blank name, one used by another block, one of a built-in block, the block's own
    // unchanged name, and a free one. The own name must pass, so the search for duplicates has to
    // leave out the block being edited.
    const struct
    {
        const char *Caption;
        QStringList Shown;
    } cases[] = {
        {"  ", {"提示|处理名称不能为空!"}},
        {"X", {"提示|操作名称[X]已存在,请检查!"}},
        {"保存表单", {"提示|操作名称[保存表单]为系统操作,请检查!"}},
        {"审核明细", {}},
        {"审核明细2", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption);
        OpenPage(Block(QStringLiteral("审核明细")));
        // Cleared after opening, so that only messages from the check are compared.
        Spy.Shown.clear();
        PageControl<QLineEdit>("edtCaption").setText(QString::fromUtf8(c.Caption));

        // Called directly because SavePage would skip the check on an unchanged page, as with the
        // block's own name.
        const bool passed = CodeBlockPage->CheckSave();

        EXPECT_EQ(passed, c.Shown.isEmpty());
        EXPECT_EQ(Spy.Shown, c.Shown);
    }
}

// A built-in block is shared and must not be altered. Saving an edit creates an own block in the
// formula and puts it in place of the built-in one in all events, not only in the event the page
// was opened for.
TEST_F(TCodeBlockViewTest, an_edited_built_in_block_becomes_a_new_block_in_every_event)
{
    TOrviClientCodeBlock &preset = BuiltIn(QStringLiteral("saveForm"));
    // Taken before the page opens, to compare at the end that the preset itself is as it was.
    const QString presetJson = preset.SaveToJson()->AsJson();
    OpenPage<TGraphCodeBlockView>(preset);
    EXPECT_FALSE(PageControl<QLabel>("lblSystemPreset").isHidden());
    ExpressAnswer = QStringLiteral("金额合计 > 0");

    PageControl<QToolButton>("btnEditExecuteCondition").click();
    TOrviClientCodeBlock *held = SavePage();

    ASSERT_TRUE(held);
    // The built-in name is barred for own blocks, so the new one gets a number: 保存表单 becomes
    // 保存表单1.
    EXPECT_EQ(held->Caption, "保存表单1");
    EXPECT_EQ(&Block(QStringLiteral("保存表单1")), held);
    EXPECT_EQ(EventBlocks(QStringLiteral("onOpenForm")), (QStringList{"审核明细", "保存表单1", "检查数量"}));
    // Both occurrences are replaced, and X keeps its place between them.
    EXPECT_EQ(EventBlocks(QStringLiteral("onNewForm")), (QStringList{"保存表单1", "X", "保存表单1"}));
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(Saved[0], held);
    EXPECT_EQ(preset.SaveToJson()->AsJson(), presetJson);
    // Item 0 is the source step, so the edited condition of the first real step is at 1.
    EXPECT_EQ(dynamic_cast<TOrviGraphCodeBlock &>(*held).ExecuteList().Items(1)->Condition, "金额合计 > 0");
}

TEST_F(TCodeBlockViewTest, a_built_in_blocks_new_name_is_made_unique)
{
    // Occupies the name that the new block would get, which forces a second attempt.
    Block(QStringLiteral("X")).Caption = QStringLiteral("保存表单1");
    OpenPage(BuiltIn(QStringLiteral("saveForm")));
    ExpressAnswer = QStringLiteral("1 = 1");

    PageControl<QToolButton>("btnEditBlockCondition").click();
    TOrviClientCodeBlock *held = SavePage();

    ASSERT_TRUE(held);
    // The further 1 is appended to the name already tried: 保存表单1 is taken, so the result is 保存表单11
    // and not 保存表单2.
    EXPECT_EQ(held->Caption, "保存表单11");
    EXPECT_EQ(dynamic_cast<TOrviConditionCodeBlock &>(*held).PreConidition, "1 = 1");
}

TEST_F(TCodeBlockViewTest, the_chosen_source_becomes_the_start_steps_procedure)
{
    // Kind is the name of the procedure expected in the start step afterwards. An empty one means
    // that the step ends up without a procedure, as for 新建表单 and 无.
    const struct
    {
        const char *Entry;
        const char *Kind;
    } cases[] = {{"询问对话框", "messageDlg"}, {"新建表单", ""}, {"无", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Entry);
        // The previous round saved into the same block, so each case starts from a freshly read
        // formula. The block is looked up afterwards, since reading replaces it.
        ReadFormulaAgain();
        TOrviClientCodeBlock &block = Block(QStringLiteral("审核明细"));
        OpenPage(block);
        TOrviImageComboBox &box = PageControl<TOrviImageComboBox>("cbbDataSrc");

        box.setCurrentIndex(box.findText(QString::fromUtf8(c.Entry)));
        ASSERT_TRUE(SavePage());

        EXPECT_GT(PageChanges, 0);
        const TOrviExecute &start =
            *dynamic_cast<TOrviGraphCodeBlock &>(block).ExecuteList().Find(QStringLiteral("dataSrc1"));
        EXPECT_EQ(start.GetExcuteProcedureName(), QString::fromUtf8(c.Kind));
        // A new source procedure takes the caption 数据源1, so conditions that refer to the source by
        // this name still match. Without a procedure the expected caption is empty.
        EXPECT_EQ(start.ExecuteProcedure() ? start.ExecuteProcedure()->Caption : QString(), *c.Kind ? "数据源1" : "");
        EXPECT_EQ(EventBlocks(QStringLiteral("onOpenForm")).first(), "审核明细");
    }
}

TEST_F(TCodeBlockViewTest, the_collapse_button_works_only_with_a_source)
{
    OpenPage(Block(QStringLiteral("审核明细")));
    QToolButton &collapse = PageControl<QToolButton>("btnCollapse");
    QWidget &area = PageControl<QWidget>("pnlDataSrcView");

    // Each click switches the state and the tool tip, which names what the next click will do.
    collapse.click();
    EXPECT_TRUE(area.isHidden());
    EXPECT_EQ(collapse.toolTip(), "展开");
    collapse.click();
    EXPECT_FALSE(area.isHidden());
    EXPECT_EQ(collapse.toolTip(), "收拢");

    // saveForm has no data source: the box shows 无, and with nothing to fold the button is
    // disabled.
    OpenPage(BuiltIn(QStringLiteral("saveForm")));
    EXPECT_FALSE(PageControl<QToolButton>("btnCollapse").isEnabled());
    EXPECT_EQ(PageControl<TOrviImageComboBox>("cbbDataSrc").currentText(), "无");
}

TEST_F(TCodeBlockViewTest, the_timer_sizes_the_steps_to_what_their_views_need)
{
    OpenPage<TGraphCodeBlockView>(Block(QStringLiteral("审核明细")));
    QTimer &timer = PageControl<QTimer>("tmrShow");
    EXPECT_TRUE(timer.isSingleShot());
    EXPECT_EQ(timer.interval(), 200);
    // Opening the page starts the timer, so the sizing happens shortly after the views are shown.
    EXPECT_TRUE(timer.isActive());

    // The tick is called directly, so the test need not wait 200 ms or run an event loop.
    static_cast<TGraphCodeBlockView &>(*CodeBlockPage).ShowTimerTick();

    EXPECT_GE(PageControl<QTabWidget>("pgcExecute").minimumHeight(), 200);
}

// The three texts break different rules: a step named dataSrc1 must exist, the block must name a
// start, and that start must be dataSrc1. Each broken rule has its own message, and trying to open
// the page must not change the block.
TEST_F(TCodeBlockViewTest, a_damaged_graph_block_gets_no_page_and_stays_as_it_was)
{
    const struct
    {
        const char *Name;
        const char *Json;
        const char *Message;
    } cases[] = {
        {"no source step",
         R"({"codeTemplateType":"graphcBlock","caption":"坏1","executeList":[{"condition":"","name":"execute1"}]})",
         "没有找到数据源操作！"},
        {"no start",
         R"({"codeTemplateType":"graphcBlock","caption":"坏2","executeList":[{"condition":"","name":"dataSrc1"}]})",
         "公式中没有操作，请重新创建公式!"},
        {"another start", R"({"codeTemplateType":"graphcBlock","caption":"坏3","start":"execute1",
            "executeList":[{"condition":"","name":"dataSrc1"},{"condition":"","name":"execute1"}]})",
         "数据源不是公式中的起始操作，请重新创建公式!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TOrviClientCodeBlock> block;
        // The formula reader accepts these blocks; it is the page that refuses them.
        ASSERT_TRUE(TOrviClientFormula::BuildCodeBlock(QString::fromUtf8(c.Json), Template.get(), block));
        const QString before = block->SaveToJson()->AsJson();

        // Stays empty if OpenPage does not throw, and then the comparison below fails.
        QString message;
        try {
            OpenPage(*block);
        } catch (const std::exception &E) {
            message = ExceptionMessage(E);
        }

        EXPECT_EQ(message, QString::fromUtf8(c.Message));
        EXPECT_EQ(block->SaveToJson()->AsJson(), before);
        // The block belongs to this round of the loop, so a page that may still refer to it is
        // dropped before the block is destroyed.
        CodeBlockPage.reset();
    }
}

TEST_F(TCodeBlockViewTest, a_condition_page_edits_its_last_step)
{
    TOrviClientCodeBlock &block = Block(QStringLiteral("检查数量"));
    OpenPage<TConditionCodeBlockView>(block);
    // The text in brackets names the kind, promptView, and not the step's own caption, which is
    // 提示.
    EXPECT_EQ(PageControl<QLabel>("lblProcedureName").text(), "(提示框)");
    EXPECT_EQ(Memo("mmoCondigion"), "数量 > 0");
    ExpressAnswer = QStringLiteral("数量 > 5");

    PageControl<QToolButton>("btnEditCondition").click();
    TOrviClientCodeBlock *held = SavePage();

    EXPECT_EQ(held, &block);
    // The page edits the last step of the list; here it is also the only one.
    EXPECT_EQ(dynamic_cast<TOrviConditionCodeBlock &>(block).ExecuteList().Last()->Condition, "数量 > 5");
    ASSERT_EQ(Saved.size(), 1u);
}

// An empty step list still gets a page, with a warning in place of the procedure. Renaming must
// work there, and the precondition has to survive the save although there is no step to write.
TEST_F(TCodeBlockViewTest, a_condition_block_that_lost_its_step_saves_only_its_name)
{
    std::unique_ptr<TOrviClientCodeBlock> lost;
    ASSERT_TRUE(TOrviClientFormula::BuildCodeBlock(
        QStringLiteral(
            R"({"codeTemplateType":"conditionBlock","caption":"丢失","preCondition":"1 = 1","executeList":[]})"),
        Template.get(), lost));
    OpenPage(*lost);
    EXPECT_EQ(PageControl<QLabel>("lblProcedureLost").text(), "警告: 处理莫名丢失了，请删除并重新定义!");
    EXPECT_EQ(PageControl<QLabel>("lblProcedureName").text(), "");

    PageControl<QLineEdit>("edtCaption").setText(QStringLiteral("找回"));
    TOrviClientCodeBlock *held = SavePage();

    EXPECT_EQ(held, lost.get());
    EXPECT_EQ(lost->Caption, "找回");
    EXPECT_EQ(dynamic_cast<TOrviConditionCodeBlock &>(*lost).PreConidition, "1 = 1");
}

TEST_F(TCodeBlockViewTest, a_single_page_edits_the_block_itself)
{
    TOrviClientCodeBlock &block = Block(QStringLiteral("X"));
    OpenPage<TSingleProcedureCodeBlockView>(block);
    EXPECT_EQ(PageControl<QLabel>("lblProcedureName").text(), "(刷新)");
    EXPECT_FALSE(CodeBlockPage->Changed());

    // One setText gives one change notice, and the blanks around the name are trimmed on saving.
    PageControl<QLineEdit>("edtCaption").setText(QStringLiteral(" 刷新表单 "));
    TOrviClientCodeBlock *held = SavePage();

    EXPECT_EQ(PageChanges, 1);
    EXPECT_EQ(held, &block);
    EXPECT_EQ(block.Caption, "刷新表单");
    ASSERT_EQ(Saved.size(), 1u);
    // The event holds the block itself, so the new name shows there without the event being
    // edited. The built-in neighbours stay as they were.
    EXPECT_EQ(EventBlocks(QStringLiteral("onNewForm")), (QStringList{"保存表单", "刷新表单", "保存表单"}));
}

} // namespace codeblockviewtest
