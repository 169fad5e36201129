#include "FormViewsTestBed.h"

#include "BizCodeBlockView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizEventViewController.h"
#include "OrviTemplateBuffer.h"
#include "OrviVornGridNaviTreeView.h"
#include "ScreenInfo.h"
#include "StringBoxView.h"

#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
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
        plat::ScreenInfo::Pin(plat::ScreenInfo{1920, 1080, 1});
        FPicker.InitBizPageService(FBizPageService);
        FBuffer = std::make_unique<TOrviUserTemplateBuffer>(FBizPageService);
        FPicker.InitPopupView({}, FBuffer.get(), false);
    }
    void TearDown() override
    {
        plat::ScreenInfo::Pin(std::nullopt);
        TFormViewsFixture::TearDown();
    }
    bool Run(TOrviBizCodeBlock &ABlock, const std::function<void(TBizCodeBlockView &)> &AAct,
             bool IsSelfFormDeltaData = true, TOrviSelfDataSrcActions ALimit = {})
    {
        // The bed's answers (pickers, error views) for everything else.
        Spy.OnView = [this, AAct, others = Spy.OnView](TApiView &AView) {
            auto *editor = dynamic_cast<TBizCodeBlockView *>(&AView);
            if (!editor)
                return OnInnerView ? OnInnerView(AView) : others(AView);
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
    static QStringList Captions(TBizCodeBlockView &AEditor)
    {
        QStringList result;
        TGxTreeNode *root = AEditor.DestObjTree().Tree().RootItems(0);
        result << root->Caption();
        for (int i = 0; i < root->ChildCount(); ++i)
            result << root->FindItem(i)->Caption();
        return result;
    }
    QString LastShown() const { return Spy.Shown.isEmpty() ? QString() : Spy.Shown.back(); }

    // Answers the views the editor opens, in place of the bed's answers.
    std::function<void(TApiView &)> OnInnerView;
    TTableSelectView FPicker;
    std::unique_ptr<TOrviUserTemplateBuffer> FBuffer;
};

TEST_F(TBizCodeBlockViewTest, the_size_follows_the_screen)
{
    const struct
    {
        int ScreenWidth, ScreenHeight, Width, Height;
    } cases[] = {{1024, 768, 1004, 610}, {1920, 1080, 1210, 668}, {1280, 800, 1210, 650}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ScreenWidth);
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
        EXPECT_EQ(AEditor.CodeBlock().ObjectProcess().Count(), tree.size() - 1);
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
    EXPECT_EQ(block.ObjectProcess().SrcObject, "本表单");
}

TEST_F(TBizCodeBlockViewTest, a_stored_block_keeps_its_matching_sub_processes_and_drops_the_others)
{
    TOrviBizEditCodeBlock block;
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
    ASSERT_EQ(block.ObjectProcess().Count(), 1);
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
}

TEST_F(TBizCodeBlockViewTest, a_vanished_destination_is_replaced_renaming_whole_names_only)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
        R"({"caption": "改订单", "objectProcess": {"destObject": "订单", "srcObject": "本表单", "subObjectProcessList": [)"
        R"({"destObject": "订单.订单明细", "srcObject": "本表单.订单明细"}]}})")));
    Spy.Answers.push_back(mrYes);
    Pick(QStringLiteral("销售订单"));
    QString question;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        question = Spy.Shown.join('\n');
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(question.contains("询问|模板[订单]无法找到,请问是否选择一个模板替代!")) << question.toStdString();
    EXPECT_EQ(block.ObjectProcess().DestObject, "销售订单");
    ASSERT_EQ(block.ObjectProcess().Count(), 1);
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
}

TEST_F(TBizCodeBlockViewTest, a_stopped_server_asks_nothing_and_keeps_the_block)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改客户", "objectProcess": {"destObject": "客户档案", "srcObject": "本表单"}})")));
    FServer.Stop();

    const bool confirmed = Run(block, [](TBizCodeBlockView &AEditor) {
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    EXPECT_FALSE(confirmed);
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'\n').toStdString();
    for (const QString &shown : Spy.Shown)
        EXPECT_FALSE(shown.startsWith("询问")) << shown.toStdString();
    EXPECT_EQ(block.ObjectProcess().DestObject, "客户档案");
}

TEST_F(TBizCodeBlockViewTest, a_shown_process_takes_its_source_and_a_table_without_one_gets_a_new_sub_process)
{
    TOrviBizEditCodeBlock block;
    block.ReadFromJson(logicdesigntest::Json(
        QStringLiteral(R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单"}})")));
    QStringList sources;

    const bool confirmed = Run(block, [&](TBizCodeBlockView &AEditor) {
        auto &box = *AEditor.findChild<QComboBox *>(QStringLiteral("cbbSrcObj"));
        for (int i = 0; i < box.count(); ++i)
            sources << box.itemText(i);
        TGxTreeNode *root = AEditor.DestObjTree().Tree().RootItems(0);
        ASSERT_EQ(root->ChildCount(), 2);
        TGxTreeNode *detail = root->FindItem(0)->Caption() == QStringLiteral("订单明细") ? root->FindItem(0)
                                                                                       : root->FindItem(1);
        EXPECT_FALSE(AEditor.NodeProcess(detail));
        AEditor.ActivateNode(*detail);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(sources, (QStringList{"本表单", "本表单.订单明细", "本表单.收款计划"}));
    EXPECT_EQ(block.ObjectProcess().SrcObject, "本表单");
    ASSERT_EQ(block.ObjectProcess().Count(), 1) << block.SaveToJson()->AsJson().toStdString();
    EXPECT_EQ(block.ObjectProcess().Items(0)->DestObject, "销售订单.订单明细");
    EXPECT_EQ(block.ObjectProcess().Items(0)->SrcObject, "本表单");
}

TEST_F(TBizCodeBlockViewTest, the_action_tabs_follow_the_source_and_the_delta_data_settings)
{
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
        TOrviBizEditCodeBlock block;
        block.ReadFromJson(logicdesigntest::Json(QStringLiteral(
            R"({"caption": "改订单", "objectProcess": {"destObject": "销售订单", "srcObject": "%1"}})").arg(c.Source)));
        QStringList tabs;
        QString action;

        Run(
            block,
            [&](TBizCodeBlockView &AEditor) {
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
        cases.moveTab(1, 2);
        for (int i = 0; i < cases.count(); ++i)
            refused << cases.tabText(i);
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
        const auto entries = [&AEditor] {
            QMenu menu;
            AEditor.BuildCaseMenu(menu);
            QStringList result;
            for (QAction *action : menu.actions())
                if (action->isVisible())
                    result << action->text();
            return result;
        };
        alone = entries();
        OnInnerView = [&shown](TApiView &AView) {
            auto &box = dynamic_cast<TStringBoxView &>(AView);
            shown << AView.windowTitle() + u'|' + box.lblPrompt->text() + u'|' + box.edtValue->text();
            box.edtValue->setText(QStringLiteral("  首单  "));
            box.btnOK->click();
        };
        AEditor.RenameCurCase();
        QTabBar &cases = AEditor.CaseTabs();
        cases.setCurrentIndex(cases.count() - 1);
        EXPECT_EQ(entries(), (QStringList{"复制", "粘贴", "新建并粘帖", "重命名Case", "删除"}));
        AEditor.DeleteCurCase();
        for (int i = 0; i < cases.count(); ++i)
            after << cases.tabText(i);
        AEditor.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    });

    ASSERT_TRUE(confirmed);
    EXPECT_EQ(alone, (QStringList{"复制", "粘贴", "新建并粘帖", "重命名Case"}));
    EXPECT_EQ(shown, QStringList{"情况重命名|请输入新的情况名称|情况1"});
    EXPECT_EQ(after, (QStringList{"首单", "*"}));
    ASSERT_EQ(block.ObjectProcess().CodeActionCreate()->Count(), 1);
    EXPECT_EQ(block.ObjectProcess().CodeActionCreate()->Items(0)->Caption, "首单");
}

} // namespace bizcodeblocktest
