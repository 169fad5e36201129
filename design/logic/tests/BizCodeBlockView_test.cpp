/*
 * Drives the block editor from its opening to OK or Cancel and compares what it shows and stores.
 * Apart from the size test, a test builds a block, often from JSON, queues the answers to the
 * questions it expects, and passes Run a callback that acts on the open editor. The callback runs
 * inside Run, so locals captured by reference are filled when Run returns and are checked after
 * it. Picks, queued answers and the record of shown messages live in the fixture's base class and
 * must be set up before the editor asks for them.
 */
#include "FormViewsTestBed.h"

#include "BizCodeBlockView.h"
#include "ExpressView.h"
#include "GxCustomDataGrid.h"
#include "GxTree.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "ModelRegistration.h"
#include "OrviBizCaseDataSrcConfigControl.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizEventViewController.h"
#include "OrviBizViewClipboard.h"
#include "OrviCaseOperationArea.h"
#include "OrviCodeFunction.h"
#include "OrviCollapsePanel.h"
#include "OrviSrcObjectFinder.h"
#include "OrviTemplateBuffer.h"
#include "OrviVornGridNaviTreeView.h"
#include "ScreenInfo.h"
#include "StringBoxView.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabBar>

namespace bizcodeblocktest {

// The editor over a block of 销售订单, its pickers answered from the local
// platform server; Run shows it as the manager does and acts on it once
// its start has run.
class TBizCodeBlockViewTest : public formviewstest::TFormViewsFixture
{
protected:
    void SetUp() override
    {
        TFormViewsFixture::SetUp();
        // The stored functions are read by name, as the client registers them.
        RegisterModelClasses();
        // A pinned screen makes the editor's size independent of the machine that runs the tests.
        plat::ScreenInfo::Pin(plat::ScreenInfo{1920, 1080, 1});
        FPicker.InitBizPageService(FBizPageService);
        // The picker and the buffer share one page service, so the templates they find come from
        // the same server.
        FBuffer = std::make_unique<TOrviUserTemplateBuffer>(FBizPageService);
        FPicker.InitPopupView({}, FBuffer.get(), false);
    }
    void TearDown() override
    {
        // The pin is static and would outlive the fixture, so later tests would still see this
        // screen.
        plat::ScreenInfo::Pin(std::nullopt);
        TFormViewsFixture::TearDown();
    }
    // Opens the editor on ABlock, runs AAct on it and returns what Execute returned, which the
    // tests read as confirmed or not. The view handler in force is copied into the new one before
    // it is replaced, so repeated calls in one test form a chain. The newest handler takes the
    // editor itself, and other views fall through to the bed's answers.
    bool Run(TOrviBizCodeBlock &ABlock, const std::function<void(TBizCodeBlockView &)> &AAct,
             bool IsSelfFormDeltaData = true, TOrviSelfDataSrcActions ALimit = {})
    {
        // The bed's answers (pickers, error views) for everything else.
        Spy.OnView = [this, AAct, others = Spy.OnView](TApiView &AView) {
            auto *editor = dynamic_cast<TBizCodeBlockView *>(&AView);
            // Views opened by the editor, such as pickers and prompts, also arrive here.
            // OnInnerView takes them all once a test has set it, so the bed's answers no longer
            // apply.
            if (!editor)
                return OnInnerView ? OnInnerView(AView) : others(AView);
            // Fires the start timer by hand instead of waiting for the event loop. The direct
            // connection runs the slots before invokeMethod returns, so AAct finds the start
            // finished. The signal goes through invokeMethod because QTimer keeps it from being
            // emitted outside the class.
            QMetaObject::invokeMethod(&editor->StartTimer(), "timeout", Qt::DirectConnection);
            AAct(*editor);
        };
        TOrviBizCodeBlockEditArgs args;
        args.BizPageService = FBizPageService;
        args.SelfTemplate = Template.get();
        args.TableSelectView = &FPicker;
        args.CodeBlock = &ABlock;
        args.IsSelfFormDeltaData = IsSelfFormDeltaData;
        args.SelfFormDeltaDataLimitActions = ALimit;
        return TBizCodeBlockView::Execute(args);
    }
    // The root's caption comes first, then those of its direct children; deeper levels are left
    // out. The size is therefore one more than the number of tables under the root.
    static QStringList Captions(TBizCodeBlockView &AEditor)
    {
        QStringList result;
        TGxTreeNode *root = AEditor.DestObjTree().Tree().RootItems(0);
        result << root->Caption();
        for (int i = 0; i < root->ChildCount(); ++i)
            result << root->FindItem(i)->Caption();
        return result;
    }
    // A shown message is recorded as its title, a bar and its text, as in 提示|公式名称为空，请检查!. With
    // nothing shown the result is an empty string.
    QString LastShown() const { return Spy.Shown.isEmpty() ? QString() : Spy.Shown.back(); }
    // AButton must be the object name of an existing button, because the pointer found is used
    // unchecked.
    static void Click(TBizCodeBlockView &AEditor, const char *AButton)
    {
        AEditor.findChild<QAbstractButton *>(QString::fromLatin1(AButton))->click();
    }
    // The operation is chosen by its visible text. An unknown text gives index -1, which leaves
    // the box without a choice instead of reporting an error.
    static void ChooseOperation(TBizCodeBlockView &AEditor, const QString &AOperation)
    {
        auto &box = *AEditor.findChild<QComboBox *>(QStringLiteral("cbbOperation"));
        box.setCurrentIndex(box.findText(AOperation));
    }
    static QString Memo(TBizCodeBlockView &AEditor, const char *AName)
    {
        return AEditor.findChild<QPlainTextEdit *>(QString::fromLatin1(AName))->toPlainText();
    }
    // The editor opened next takes AText and confirms it with its own OK.
    void ConfirmInEditor(const QString &AText)
    {
        ExpressAnswer = AText;
        // The handler stays in place after an editor closes, so a test calls this again before the
        // next editor when it needs another text.
        OnExpressView = [this, AText](TExpressView &AView) {
            // The titles are collected so that a test can tell which editors opened and in what
            // order.
            EditorCaptions << AView.windowTitle();
            AView.SetExpressStr(AText);
            AView.btnOK->click();
        };
    }
    // The star that adds a case is a tab too, so it appears in the result.
    static QStringList TabTexts(const QTabBar &ATabs)
    {
        QStringList result;
        for (int i = 0; i < ATabs.count(); ++i)
            result << ATabs.tabText(i);
        return result;
    }
    QStringList EditorCaptions;

    // Answers the views the editor opens, in place of the bed's answers.
    std::function<void(TApiView &)> OnInnerView;
    TTableSelectView FPicker;
    std::unique_ptr<TOrviUserTemplateBuffer> FBuffer;
};

TEST_F(TBizCodeBlockViewTest, the_size_follows_the_screen)
{
    const struct
    {
        // The narrow screen leaves 20 pixels free, as 1024 gives 1004, while both wider ones give
        // a width of 1210. The height still differs between those two: 1080 gives 668 and 800
        // gives 650.
        int ScreenWidth, ScreenHeight, Width, Height;
    } cases[] = {{1024, 768, 1004, 610}, {1920, 1080, 1210, 668}, {1280, 800, 1210, 650}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ScreenWidth);
        // The pin must come before the view is built, as the size is read straight after
        // construction without showing the view.
        plat::ScreenInfo::Pin(plat::ScreenInfo{c.ScreenWidth, c.ScreenHeight, 1});

        TBizCodeBlockView view;

        EXPECT_EQ(view.size(), QSize(c.Width, c.Height));
    }
}

TEST_F(TBizCodeBlockViewTest, a_new_block_asks_for_its_destination_at_once_and_cancelled_ok_changes_nothing)
{
    TOrviBizEditCodeBlock block;
    Pick(QString());
    QString caption;

    const bool confirmed = Run(block, [&caption](TBizCodeBlockView &AEditor) {
        caption = AEditor.windowTitle();
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    EXPECT_FALSE(confirmed);
    // One pick in all: the editor asked while starting, and pressing OK without a destination did
    // not ask again.
    EXPECT_EQ(Picked, 1);
    EXPECT_EQ(caption, "新建业务数据处理公式");
    EXPECT_TRUE(block.ObjectProcess().DestObject.isEmpty());
}

TEST_F(TBizCodeBlockViewTest, a_chosen_destination_gets_a_tree_of_its_tables_and_ok_needs_a_name)
{
    TOrviBizEditCodeBlock block;
    Pick(QStringLiteral("客户档案"));
    QStringList tree;
    QString emptyName;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        tree = Captions(AEditor);
        // Each table below the root has a sub-process of its own, hence one less than the
        // captions, which include the root.
        EXPECT_EQ(AEditor.CodeBlock().ObjectProcess().Count(), tree.size() - 1);
        // This first OK is refused for the missing name, and the editor stays usable. The message
        // is read at once, before the second OK could add another.
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
        emptyName = LastShown();
        AEditor.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("更新客户"));
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(tree.value(0), "客户档案");
    EXPECT_EQ(emptyName, "提示|公式名称为空，请检查!");
    EXPECT_EQ(block.Caption, "更新客户");
    EXPECT_EQ(block.ObjectProcess().DestObject, "客户档案");
    // The test chose no source; the editor filled in this form by itself.
    EXPECT_EQ(block.ObjectProcess().SrcObject, "本表单");
}

TEST_F(TBizCodeBlockViewTest, the_destination_tree_writes_its_nodes_in_red)
{
    TOrviBizEditCodeBlock block;
    Pick(QStringLiteral("客户档案"));
    int redPixels = 0;
    int nodes = 0;

    Run(block, [&](TBizCodeBlockView &AEditor) {
        TOrviVornGridNaviTreeView &tree = AEditor.DestObjTree();
        // A size is set explicitly because the editor is not shown here, and the grab needs an
        // area in which the nodes can be painted.
        tree.resize(140, 200);
        nodes = int(Captions(AEditor).size());
        const QImage view = tree.viewport()->grab().toImage();
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x) {
                const QColor pixel = view.pixelColor(x, y);
                // Smoothed text blends with its background, so red is judged by limits and not by
                // one exact colour: 200, 60, 60 counts, while 255, 128, 128 does not. The bool
                // adds 1 or 0.
                redPixels += pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90;
            }
    });

    // With only the root in the tree, red pixels would say nothing about the table nodes.
    ASSERT_GT(nodes, 1);
    EXPECT_GT(redPixels, 0);
}

TEST_F(TBizCodeBlockViewTest, a_stored_block_keeps_its_matching_sub_processes_and_drops_the_others)
{
    TOrviBizEditCodeBlock block;
    // 销售订单 has a table 订单明细 but none called 旧表, so one of the two stored sub-processes has to go.
    block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
        R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单", "subObjectProcessList": [)"
        R"({"destObject": "销售订单.订单明细", "srcObject": "本表单.订单明细"}, {"destObject": "销售订单.旧表", "srcObject": "本表单"}]}})")));
    QString caption;
    QStringList tree;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        caption = AEditor.windowTitle();
        tree = Captions(AEditor);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(caption, "编辑业务数据处理公式");
    EXPECT_TRUE(tree.contains("订单明细")) << tree.join(',').toStdString();
    // The count is asserted before the item is read, so a wrong count ends the test instead of
    // reaching for an item that is not there.
    ASSERT_EQ(block.ObjectProcess().Count(), 1);
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
}

TEST_F(TBizCodeBlockViewTest, a_vanished_destination_is_replaced_renaming_whole_names_only)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
        R"({"caption": "改订单", "objectProcess": {"destObject": "订单", "srcObject": "本表单", "subObjectProcessList": [)"
        R"({"destObject": "订单.订单明细", "srcObject": "本表单.订单明细"}]}})")));
    // The answer is queued before Run because the question comes while the editor starts, ahead of
    // the callback.
    Spy.Answers.push_back(mrYes);
    Pick(QStringLiteral("销售订单"));
    QString question;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        // The messages are read before OK is pressed, so the text holds only what the start has
        // shown.
        question = Spy.Shown.join('\n');
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(question.contains("询问|模板[订单]无法找到,请问是否选择一个模板替代!")) << question.toStdString();
    EXPECT_EQ(block.ObjectProcess().DestObject, "销售订单");
    ASSERT_EQ(block.ObjectProcess().Count(), 1);
    // The old name 订单 also begins the table name 订单明细. Replacing the bare text everywhere would
    // give 销售订单.销售订单明细; only the whole name before the dot may change.
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
}

TEST_F(TBizCodeBlockViewTest, a_stopped_server_asks_nothing_and_keeps_the_block)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改客户", "objectProcess": {"destObject": "客户档案", "srcObject": "本表单"}})")));
    // The server is stopped after the fixture has started it, so the editor's own requests are
    // what fails.
    FServer.Stop();

    const bool confirmed = Run(block, [](TBizCodeBlockView &AEditor) {
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    EXPECT_FALSE(confirmed);
    // An unreachable server is not a missing template: the failure is reported once, and the loop
    // below makes sure that no question, such as the one about a replacement, was asked.
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'\n').toStdString();
    for (const QString &shown : Spy.Shown)
        EXPECT_FALSE(shown.startsWith("询问")) << shown.toStdString();
    EXPECT_EQ(block.ObjectProcess().DestObject, "客户档案");
}

TEST_F(TBizCodeBlockViewTest, a_shown_process_takes_its_source_and_a_table_without_one_gets_a_new_sub_process)
{
    TOrviBizEditCodeBlock block;
    // The stored process has a destination but no source, so the source found later is the
    // editor's doing.
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单"}})")));
    QStringList sources;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        auto &box = *AEditor.findChild<QComboBox *>(QStringLiteral("cbbSrcObj"));
        for (int i = 0; i < box.count(); ++i)
            sources << box.itemText(i);
        TGxTreeNode *root = AEditor.DestObjTree().Tree().RootItems(0);
        // Inside the callback a failed ASSERT leaves only the callback; the test itself goes on
        // after Run.
        ASSERT_EQ(root->ChildCount(), 2);
        // The detail node is found by its caption, so the test does not depend on the order of the
        // two tables.
        TGxTreeNode *detail = root->FindItem(0)->Caption() == QStringLiteral("订单明细") ? root->FindItem(0)
                                                                                       : root->FindItem(1);
        // The table has no sub-process until its node is activated; activating it creates one.
        EXPECT_FALSE(AEditor.NodeProcess(detail));
        AEditor.ActivateNode(*detail);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(sources, (QStringList{"本表单", "本表单.订单明细", "本表单.收款计划"}));
    EXPECT_EQ(block.ObjectProcess().SrcObject, "本表单");
    // Only the visited table gained a sub-process. The second table, 收款计划, was not activated and
    // adds nothing to the block.
    ASSERT_EQ(block.ObjectProcess().Count(), 1) << block.SaveToJson()->AsJson().toStdString();
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
    // The new sub-process starts with the whole form as its source, although the form has a table
    // of the same name, 本表单.订单明细.
    EXPECT_EQ(block.ObjectProcess().Items(0)->SrcObject, "本表单");
}

TEST_F(TBizCodeBlockViewTest, the_action_tabs_follow_the_source_and_the_delta_data_settings)
{
    // Limit lists the actions that are taken away. The source decides the wording, as 本表单 gives
    // 新建时 and its table 订单明细 gives 新增的记录. When onCreate is excluded, or there is no delta data,
    // the editor starts on onUpdate.
    const struct
    {
        const char *Name;
        bool IsDelta;
        TOrviSelfDataSrcActions Limit;
        QString Source;
        QStringList Tabs;
        QString Action;
    } cases[] = {
        {"master", true, {}, "本表单", {"新建时", "更新时", "删除时"}, "onCreate"},
        {"detail", true, {}, "本表单.订单明细", {"新增的记录", "更新的记录", "删除的记录"}, "onCreate"},
        {"no delete", true, {sdaDelete}, "本表单", {"新建时", "更新时"}, "onCreate"},
        {"no delete on a detail", true, {sdaDelete}, "本表单.订单明细", {"新增的记录", "更新的记录"}, "onCreate"},
        {"no new", true, {sdaNew}, "本表单", {"更新时", "删除时"}, "onUpdate"},
        {"no delta data", false, {}, "本表单", {}, "onUpdate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a block of its own, so nothing carries over from the one before.
        TOrviBizEditCodeBlock block;
        block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
            R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "%1"}})").arg(c.Source)));
        QStringList tabs;
        QString action;

        Run(
            block,
            [&](TBizCodeBlockView &AEditor) {
                // isVisibleTo tells whether the tabs would show together with the editor, which is
                // not on screen here. When the bar is hidden the loop does not start and the list
                // stays empty, as the last case expects.
                for (int i = 0; AEditor.ActionTabs().isVisibleTo(&AEditor) && i < AEditor.ActionTabs().count(); ++i)
                    if (AEditor.ActionTabs().isTabVisible(i))
                        tabs << AEditor.ActionTabs().tabText(i);
                action = AEditor.CurAction()->ActionType();
                AEditor.findChild<QAbstractButton *>(QStringLiteral("btnCancel"))->click();
            },
            c.IsDelta, c.Limit);

        EXPECT_EQ(tabs, c.Tabs);
        EXPECT_EQ(action, c.Action);
    }
}

TEST_F(TBizCodeBlockViewTest, an_empty_action_shows_its_first_case_and_the_star_adds_the_next_before_it)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单"}})")));
    QStringList first, second;
    int current = -1;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        QTabBar &cases = AEditor.CaseTabs();
        for (int i = 0; i < cases.count(); ++i)
            first << cases.tabText(i);
        // Selecting the star adds a case. With 情况1 and the star, index 1 is selected; the new 情况2
        // takes index 1, stays current and pushes the star to index 2.
        cases.setCurrentIndex(cases.count() - 1);
        for (int i = 0; i < cases.count(); ++i)
            second << cases.tabText(i);
        current = cases.currentIndex();
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(first, (QStringList{"情况1", "*"}));
    EXPECT_EQ(second, (QStringList{"情况1", "情况2", "*"}));
    EXPECT_EQ(current, 1);
    const TOrviCodeAction *created = block.ObjectProcess().CodeActionCreate();
    // Both cases reach the block, even though nothing was entered in either of them.
    ASSERT_EQ(created->Count(), 2);
    EXPECT_EQ(created->Items(1)->Caption, "情况2");
}

TEST_F(TBizCodeBlockViewTest, dragging_a_case_reorders_the_cases_and_a_drag_past_the_star_is_refused)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
        R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单", "actionList": [)"
        R"({"actionType": "onCreate", "caseList": [{"caption": "甲"}, {"caption": "乙"}]}]}})")));
    QStringList refused;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        QTabBar &cases = AEditor.CaseTabs();
        // This drags 乙 behind the star, which must stay last. The editor moves it back, and the
        // tabs are read before the next drag so that the refusal is seen alone.
        cases.moveTab(1, 2);
        for (int i = 0; i < cases.count(); ++i)
            refused << cases.tabText(i);
        // An allowed drag: 甲 moves from the first to the second place, and the stored order must
        // follow.
        cases.moveTab(0, 1);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(refused, (QStringList{"甲", "乙", "*"}));
    const TOrviCodeAction *created = block.ObjectProcess().CodeActionCreate();
    ASSERT_EQ(created->Count(), 2);
    EXPECT_EQ(created->Items(0)->Caption, "乙");
    EXPECT_EQ(created->Items(1)->Caption, "甲");
}

TEST_F(TBizCodeBlockViewTest, the_case_menu_renames_trimmed_and_offers_deletion_beside_another_case_only)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单"}})")));
    QStringList alone, shown, after;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        // A fresh menu is built at each call, so the entries match the cases of that moment.
        // Hidden entries are skipped, because 删除 may be present but invisible.
        const auto entries = [&AEditor] {
            QMenu menu;
            AEditor.BuildCaseMenu(menu);
            QStringList result;
            for (QAction *action : menu.actions())
                if (action->isVisible())
                    result << action->text();
            return result;
        };
        // Read while the action has a single case, when deletion must not be offered.
        alone = entries();
        OnInnerView = [&shown](TApiView &AView) {
            // The cast to a reference raises std::bad_cast if the view opened is not the prompt,
            // so an unexpected view cannot pass unnoticed.
            auto &box = dynamic_cast<TStringBoxView &>(AView);
            shown << AView.windowTitle() + u'|' + box.lblPrompt->text() + u'|' + box.edtValue->text();
            // The spaces on both sides must be gone from the tab and from the stored caption.
            box.edtValue->setText(QStringLiteral("  首单  "));
            box.btnOK->click();
        };
        AEditor.RenameCurCase();
        QTabBar &cases = AEditor.CaseTabs();
        // Selecting the star adds 情况2 and makes it current, so deletion is now offered and removes
        // that case.
        cases.setCurrentIndex(cases.count() - 1);
        EXPECT_EQ(entries(), (QStringList{"复制", "粘贴", "新建并粘帖", "重命名Case", "删除"}));
        AEditor.DeleteCurCase();
        for (int i = 0; i < cases.count(); ++i)
            after << cases.tabText(i);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(alone, (QStringList{"复制", "粘贴", "新建并粘帖", "重命名Case"}));
    // A single prompt, made of its title, its question and the old name, shows that the deletion
    // opened no such prompt.
    EXPECT_EQ(shown, QStringList{"情况重命名|请输入新的情况名称|情况1"});
    EXPECT_EQ(after, (QStringList{"首单", "*"}));
    ASSERT_EQ(block.ObjectProcess().CodeActionCreate()->Count(), 1);
    EXPECT_EQ(block.ObjectProcess().CodeActionCreate()->Items(0)->Caption, "首单");
}

// A case of 销售订单's "onCreate" action: its source 客户 of 客户档案, both
// conditions, an update with a match and one assignment, the break flag.
const QString StoredCaseBlock = QStringLiteral(
    R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单", "actionList": [)"
    R"({"actionType": "onCreate", "caseList": [{"caption": "甲", "preCondition": "本表单.金额合计 > 0",)"
    R"("condition": "客户.客户名称 = '甲'", "break": true, "srcObjectList": [{"type": "table", "varName": "客户",)"
    R"("isChildSource": false, "srcObject": "客户档案", "filter": "1=1"}], "executeList": [{"functionName": "doUpdate",)"
    R"("functionParam": {"destMatch": "客户.客户名称 = 销售订单.客户", "isInsertWhenNotExist": false, "setValue": [)"
    R"({"destProp": "销售订单.客户", "onlyExecuteWhenInsert": false, "expressionList": [{"condition": "true",)"
    R"("expression": "客户.客户名称"}]}], "version": 2}}]}, {"caption": "乙"}]}]}})");

TEST_F(TBizCodeBlockViewTest, a_stored_case_is_shown_in_its_panels_and_confirmed_unchanged_keeps_its_json)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(StoredCaseBlock));
    // The block's own saved form serves as the reference, not the literal above, so spacing and
    // key order in the literal do not matter.
    const QString before = block.SaveToJson()->AsJson();
    QStringList shown;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        shown << Memo(AEditor, "mmoPreCondition") << Memo(AEditor, "mmoCondition")
              << AEditor.findChild<QComboBox *>(QStringLiteral("cbbOperation"))->currentText()
              << Memo(AEditor, "mmoMatch")
              << AEditor.DataSrcControl().Grid().GetCells(TOrviBizCaseDataSrcConfigControl::dcVarName,
                                                          AEditor.DataSrcControl().Grid().TreeRow()).GetText()
              << QString::number(AEditor.findChild<QCheckBox *>(QStringLiteral("chkBreak"))->isChecked());
        // Filling the panels must not count as an edit, or merely looking at a case would mark it
        // changed.
        EXPECT_FALSE(AEditor.IsCaseChanged());
        Click(AEditor, "btnOk");
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(shown, (QStringList{"本表单.金额合计 > 0", "客户.客户名称 = '甲'", "更新表单", "客户.客户名称 = 销售订单.客户",
                                  "客户", "1"}));
    // Reading the case into the panels and writing it back on OK loses and adds nothing.
    EXPECT_EQ(block.SaveToJson()->AsJson(), before);
}

TEST_F(TBizCodeBlockViewTest, a_new_block_updating_a_customer_stores_its_conditions_and_assignment_on_ok)
{
    TOrviBizEditCodeBlock block;
    Pick(QStringLiteral("客户档案"));

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        // The blanks around the text are there to be trimmed; the stored condition is compared
        // without them.
        ConfirmInEditor(QStringLiteral("  本表单.金额合计 > 100  "));
        AEditor.EditPreCondition();
        // The second editor needs another text, so the answer is replaced between the two calls.
        ConfirmInEditor(QStringLiteral("本表单.客户 <> ''"));
        AEditor.EditCondition();
        ChooseOperation(AEditor, QStringLiteral("更新表单"));
        ConfirmInEditor(QStringLiteral("本表单.客户"));
        Click(AEditor, "btnEditSetValue");
        AEditor.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("更新客户"));
        EXPECT_TRUE(AEditor.IsCaseChanged());
        Click(AEditor, "btnOk");
    });

    ASSERT_TRUE(confirmed);
    // Only the first two titles are compared; the assignment's editor comes after them and its
    // title is left open.
    EXPECT_EQ(EditorCaptions.mid(0, 2), (QStringList{"情况表达式", "条件表达式"}));
    const TOrviCodeAction *created = block.ObjectProcess().CodeActionCreate();
    ASSERT_EQ(created->Count(), 1);
    const TOrviCodeCase &stored = *created->Items(0);
    EXPECT_EQ(stored.PreCondtion, "本表单.金额合计 > 100");
    EXPECT_EQ(stored.Condtion, "本表单.客户 <> ''");
    auto *update = dynamic_cast<TOrviModifyObjFunc *>(stored.ExecuteFunc());
    // The cast is checked first, as it gives null when the stored operation is not an update, and
    // the lines below go through the pointer.
    ASSERT_TRUE(update);
    ASSERT_EQ(update->ModifyPropManager().Count(), 1);
    EXPECT_EQ(update->ModifyPropManager().First()->Expression(), "本表单.客户");
    // The test does not say which field takes the expression, so only the table in front of the
    // dot is checked.
    EXPECT_TRUE(update->ModifyPropManager().First()->DestProp.startsWith("客户档案.")) 
        << update->ModifyPropManager().First()->DestProp.toStdString();
}

TEST_F(TBizCodeBlockViewTest, a_report_without_its_message_asks_and_no_keeps_the_case_tab_action_tab_and_tree_row)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(StoredCaseBlock));
    QStringList questions;
    int caseTab = -1, actionTab = -1, treeRow = -1, startRow = -1;
    QString afterYes;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        // The condition is edited so that the case has a pending change when the test tries to
        // leave it.
        ConfirmInEditor(QStringLiteral("1 = 1"));
        AEditor.EditCondition();
        ChooseOperation(AEditor, QStringLiteral("报错"));
        // One refusal is queued for each attempt to leave: by the case tab, by the action tab and
        // by the tree.
        Spy.Answers = {mrNo, mrNo, mrNo};
        // Messages shown so far are dropped, so the list compared later holds just the three
        // questions.
        Spy.Shown.clear();
        AEditor.CaseTabs().setCurrentIndex(1);
        // The index is read back after the refused change, since the editor has to return the tab
        // to where it was.
        caseTab = AEditor.CaseTabs().currentIndex();
        AEditor.ActionTabs().setCurrentIndex(1);
        actionTab = AEditor.ActionTabs().currentIndex();
        TOrviVornGridNaviTreeView &tree = AEditor.DestObjTree();
        startRow = tree.CurRow();
        // Moves one row down in the same column, which would select another table if the editor
        // allowed it.
        tree.ChangeCurrent(QPoint(tree.TreeColumn(), startRow + 1), true, false);
        treeRow = tree.CurRow();
        questions = Spy.Shown;
        // With a yes the same tab change goes through. It lands on 乙, whose stored JSON has no
        // condition, so the memo is empty.
        Spy.Answers = {mrYes};
        AEditor.CaseTabs().setCurrentIndex(1);
        afterYes = Memo(AEditor, "mmoCondition");
        Click(AEditor, "btnCancel");
    });

    EXPECT_FALSE(confirmed);
    const QString question = QStringLiteral("询问|报错信息为空，请检查! 是否继续操作?");
    EXPECT_EQ(questions, (QStringList{question, question, question}));
    EXPECT_EQ(caseTab, 0);
    EXPECT_EQ(actionTab, 0);
    EXPECT_EQ(treeRow, startRow);
    EXPECT_EQ(afterYes, "");
}

TEST_F(TBizCodeBlockViewTest, a_pasted_case_asks_keeps_the_caption_and_a_new_paste_is_appended_before_the_star)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单"}})")));
    TOrviCodeCase copied;
    // This caption must not arrive in the block: a paste over 情况1 takes the content and keeps the
    // name of the case.
    copied.Caption = QStringLiteral("源");
    copied.Condtion = QStringLiteral("本表单.金额合计 > 1");
    // The case is put on the clipboard before the editor opens, as if it had been copied in
    // another one.
    TOrviBizViewClipboard::SaveBizCase(copied);
    Spy.Answers = {mrYes};
    QStringList tabs;
    QString condition;
    bool changed = false;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        AEditor.PasteCurCase();
        condition = Memo(AEditor, "mmoCondition");
        // A paste over the current case counts as an unsaved change, just like an edit by hand.
        changed = AEditor.IsCaseChanged();
        AEditor.NewPasteCase();
        tabs = TabTexts(AEditor.CaseTabs());
        Click(AEditor, "btnOk");
    });

    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(Spy.Shown.contains("询问|是否覆盖到当前情况1")) << Spy.Shown.join('\n').toStdString();
    EXPECT_EQ(condition, "本表单.金额合计 > 1");
    EXPECT_TRUE(changed);
    EXPECT_EQ(tabs, (QStringList{"情况1", "情况2", "*"}));
    const TOrviCodeAction &created = *block.ObjectProcess().CodeActionCreate();
    ASSERT_EQ(created.Count(), 2);
    EXPECT_EQ(created.Items(0)->Caption, "情况1");
    EXPECT_EQ(created.Items(0)->Condtion, "本表单.金额合计 > 1");
    // The second case also holds the clipboard's condition, so pasting once does not use up what
    // was copied.
    EXPECT_EQ(created.Items(1)->Condtion, "本表单.金额合计 > 1");
}

TEST_F(TBizCodeBlockViewTest, a_pasted_action_names_both_types_when_they_differ_and_replaces_the_cases_on_yes)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "本表单"}})")));
    // The copied action is a delete while the editor stands on onCreate, so the question has to
    // name both types.
    TOrviCodeAction copied(QStringLiteral("onDelete"));
    copied.AddCase()->Caption = QStringLiteral("删甲");
    TOrviBizViewClipboard::SaveBizAction(copied);
    Spy.Answers = {mrYes};
    QStringList tabs, menu;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        QMenu entries;
        AEditor.BuildActionMenu(entries);
        for (QAction *action : entries.actions())
            menu << action->text();
        AEditor.PasteCurAction();
        tabs = TabTexts(AEditor.CaseTabs());
        // Now the clipboard holds the current action itself. The types agree, so the second paste
        // asks the shorter question, and the no leaves the cases alone.
        AEditor.CopyCurAction();
        Spy.Answers = {mrNo};
        AEditor.PasteCurAction();
        Click(AEditor, "btnOk");
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(menu, (QStringList{"复制", "粘贴"}));
    EXPECT_EQ(tabs, (QStringList{"删甲", "*"}));
    EXPECT_TRUE(Spy.Shown.contains("询问|注意，粘贴数据来源类型是[删除], 与当前[新建]不一致，是否继续覆盖"))
        << Spy.Shown.join('\n').toStdString();
    EXPECT_TRUE(Spy.Shown.contains("询问|是否要覆盖当前的[新建]数据")) << Spy.Shown.join('\n').toStdString();
    // The single case 删甲 replaced the former one; it was not added to it.
    ASSERT_EQ(block.ObjectProcess().CodeActionCreate()->Count(), 1);
    EXPECT_EQ(block.ObjectProcess().CodeActionCreate()->Items(0)->Caption, "删甲");
}

TEST_F(TBizCodeBlockViewTest, a_renamed_source_variable_is_rewritten_in_the_condition_and_the_operation)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(StoredCaseBlock));
    QString condition, match;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        TVornTreeGrid &grid = AEditor.DataSrcControl().Grid();
        // The new name is written into the grid cell of the source's row, the way a user would
        // type it.
        grid.GetCells(TOrviBizCaseDataSrcConfigControl::dcVarName, grid.TreeRow()).SetText(QStringLiteral("买方"));
        condition = Memo(AEditor, "mmoCondition");
        match = Memo(AEditor, "mmoMatch");
        Click(AEditor, "btnOk");
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(condition, "买方.客户名称 = '甲'");
    // Only the variable changes. The name 客户 also occurs as a field in 销售订单.客户 and at the start of
    // 客户名称, and both have to stay as they are.
    EXPECT_EQ(match, "买方.客户名称 = 销售订单.客户");
    const TOrviCodeCase &stored = *block.ObjectProcess().CodeActionCreate()->Items(0);
    EXPECT_EQ(stored.Condtion, "买方.客户名称 = '甲'");
    auto *update = dynamic_cast<TOrviModifyObjFunc *>(stored.ExecuteFunc());
    // The operation must still be the update from the stored case before its match and assignment
    // can be compared.
    ASSERT_TRUE(update);
    EXPECT_EQ(update->DestMatch, "买方.客户名称 = 销售订单.客户");
    EXPECT_EQ(update->ModifyPropManager().First()->Expression(), "买方.客户名称");
    EXPECT_TRUE(stored.DataSrcManager().SaveToJson()->AsJson().contains("买方"));
}

TEST_F(TBizCodeBlockViewTest, the_case_panels_stack_below_the_pinned_execution_condition)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(StoredCaseBlock));
    QStringList collapsed;
    int pinnedBottom = -1, boxTop = -1, dataSrcBottom = -1, operationTop = -1;
    std::vector<TGxGridPasteMode> pasteModes;

    Run(block, [&](TBizCodeBlockView &AEditor) {
        // The editor is shown so that its layouts run and the positions read below are real.
        AEditor.show();
        auto &pinned = *AEditor.findChild<TOrviCollapsePanel *>(QStringLiteral("pnlPreCondition"));
        auto &dataSrc = *AEditor.findChild<TOrviCollapsePanel *>(QStringLiteral("pnlDataSrc"));
        QWidget &operation = AEditor.OperationArea().OperationPanel();
        for (TOrviCollapsePanel *panel : {&pinned, &dataSrc})
            collapsed << QString::number(panel->IsExpanded()) + u'/' + QString::number(panel->height());
        const QWidget &box = *AEditor.findChild<QWidget *>(QStringLiteral("scrollBox"));
        // The pinned panel and the scroll box are both measured in the editor's coordinates, as
        // their own positions may refer to different parents.
        pinnedBottom = pinned.mapTo(&AEditor, QPoint(0, pinned.height())).y();
        boxTop = box.mapTo(&AEditor, QPoint(0, 0)).y();
        // For whole pixels QRect's bottom is the last row inside, so a panel at 0 with height 26
        // has bottom 25; adding 1 gives the edge below it.
        dataSrcBottom = dataSrc.geometry().bottom() + 1;
        operationTop = operation.geometry().top();
        for (const char *grid : {"gridSetValue", "gridCE", "treeGridSrcObj"})
            pasteModes.push_back(AEditor.findChild<TGxCustomDataGrid *>(QString::fromLatin1(grid))->DefaultPasteMode());
        Click(AEditor, "btnCancel");
    });

    // Each entry is the expanded flag and the height: both panels start collapsed, 26 pixels high.
    EXPECT_EQ(collapsed, (QStringList{"0/26", "0/26"}));
    EXPECT_LE(pinnedBottom, boxTop);
    EXPECT_EQ(operationTop, dataSrcBottom + 10);
    // The three grids share one paste mode, so pasting behaves alike in assignments, expressions
    // and sources.
    EXPECT_EQ(pasteModes, std::vector<TGxGridPasteMode>(3, pmPasteValue));
}

} // namespace bizcodeblocktest
