#include "CMCServiceConfigView.h"
#include "ExpressView.h"
#include "OrviModalForm.h"
#include "ServiceViewTestKit.h"
#include "TableSelectView.h"

#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

class TCMCServiceConfigViewTest : public admintest::TServiceViewTest
{
protected:
    // A record in the current layout with these cases ("caption" or
    // "caption:template").
    std::unique_ptr<TCMCServiceConfigView> OpenCases(const QStringList &ACases, bool AEnable, bool AIVR = true)
    {
        plat::JsonPtr cases = plat::TJsonNode::Array();
        for (const QString &item : ACases) {
            plat::JsonPtr entry = plat::TJsonNode::Object();
            entry->SetString("caption", item.section(u':', 0, 0));
            entry->SetString("condition", "用户按键=\"1\"");
            entry->SetString("templateName", item.section(u':', 1));
            entry->SetString("templateId", item.contains(u':') ? "1001" : "");
            cases->Append(entry);
        }
        StoreService("ivr",
                     QStringLiteral(R"({"ivr":{"startProcess":{"caseList":%1},"enabled":%2},"version":1})")
                         .arg(cases->AsJson(), AIVR ? "true" : "false"),
                     AEnable);
        std::unique_ptr<TCMCServiceConfigView> view = OpenService<TCMCServiceConfigView>("ivr");
        ShowActive(*view);
        return view;
    }
    static QStringList Tabs(const TCMCServiceConfigView &AView)
    {
        QStringList tabs;
        for (int i = 0; i < AView.tabCases->count(); ++i)
            tabs << AView.tabCases->tabText(i);
        return tabs;
    }
    static QStringList Captions(TCMCServiceConfigView &AView)
    {
        QStringList captions;
        for (const TOrviProcessBindCase *item : AView.CaseList())
            captions << item->Caption;
        return captions;
    }
    // The text box answers with AText.
    void AnswerTextBox(const QString &AText)
    {
        SetShowModalForm([this, AText](QDialog &AForm) {
            FShown << AForm.windowTitle();
            AForm.findChild<QLineEdit *>()->setText(AText);
            return mrOk;
        });
    }
};

} // namespace

TEST_F(TCMCServiceConfigViewTest, an_empty_case_list_opens_with_one_case_and_the_new_case_tab)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({}, true);

    EXPECT_EQ(Tabs(*view), (QStringList{"情况1", "*"}));
    EXPECT_EQ(Captions(*view), QStringList{"情况1"});
    EXPECT_EQ(view->tabCases->currentIndex(), 0);
    EXPECT_TRUE(view->chkNetPhone->isChecked());
    EXPECT_TRUE(view->chkIVR->isChecked());
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TCMCServiceConfigViewTest, the_older_layout_opens_with_the_ivr_on_exactly_when_the_record_is_and_saves_the_new)
{
    for (const bool enable : {true, false}) {
        SCOPED_TRACE(enable);
        StoreService("ivr", R"({"enabled":false,"startProcess":{"caseList":[{"caption":"销售","condition":"",)"
                            R"("templateName":"销售订单","templateId":"1001"}]}})",
                     enable);
        const std::unique_ptr<TCMCServiceConfigView> view = OpenService<TCMCServiceConfigView>("ivr");
        EXPECT_EQ(Tabs(*view), (QStringList{"销售", "*"}));
        EXPECT_EQ(view->chkIVR->isChecked(), enable);
        EXPECT_EQ(view->edtTemplate->text(), "销售订单");

        ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();

        EXPECT_EQ(StoredConfig("ivr"),
                  QStringLiteral(R"({"ivr":{"startProcess":{"caseList":[{"caption":"销售","condition":"",)"
                                 R"("templateName":"销售订单","templateId":"1001"}]},"enabled":%1},"version":1})")
                      .arg(enable ? "true" : "false"));
    }
}

TEST_F(TCMCServiceConfigViewTest, with_network_telephony_a_case_without_template_is_shown_and_refused)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲:销售订单", "乙", "丙"}, true);

    view->btnOK->click();

    EXPECT_EQ(Hints(), QStringList{"提示|乙的流程模板为空，请检查!"});
    EXPECT_EQ(view->tabCases->currentIndex(), 1);
    EXPECT_EQ(view->edtTemplate->text(), "");
    EXPECT_TRUE(view->edtTemplate->hasFocus());
    EXPECT_TRUE(Posts().isEmpty());
    view->chkNetPhone->click();
    EXPECT_FALSE(view->chkIVR->isChecked());
    EXPECT_TRUE(view->CheckForm());
}

TEST_F(TCMCServiceConfigViewTest, the_two_boxes_keep_the_ivr_inside_network_telephony)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲:销售订单"}, false);
    EXPECT_FALSE(view->chkNetPhone->isChecked());
    EXPECT_FALSE(view->chkIVR->isChecked());

    view->chkIVR->click();

    EXPECT_TRUE(view->chkNetPhone->isChecked());
    EXPECT_TRUE(view->GetIsChanged());
    view->chkNetPhone->click();
    EXPECT_FALSE(view->chkIVR->isChecked());
    view->chkNetPhone->click();
    EXPECT_FALSE(view->chkIVR->isChecked());
    ASSERT_TRUE(view->DoSave(false));
    EXPECT_TRUE(StoredService("ivr").value("m_enable")->AsBoolean());
    EXPECT_FALSE(StoredService("ivr").value("m_config")->Get("ivr")->GetBoolean("enabled"));
}

TEST_F(TCMCServiceConfigViewTest, the_new_case_tab_and_the_menu_add_cases_with_generated_captions)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"情况1", "情况3"}, false);

    view->tabCases->setCurrentIndex(2);

    EXPECT_EQ(Tabs(*view), (QStringList{"情况1", "情况3", "情况4", "*"}));
    EXPECT_EQ(view->tabCases->currentIndex(), 2);
    EXPECT_EQ(view->mmoCondition->toPlainText(), "");
    view->actNewCase->trigger();
    EXPECT_EQ(Tabs(*view), (QStringList{"情况1", "情况3", "情况4", "情况5", "*"}));
    EXPECT_EQ(Captions(*view), (QStringList{"情况1", "情况3", "情况4", "情况5"}));
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TCMCServiceConfigViewTest, a_click_on_the_new_case_tab_adds_a_case_and_never_drags_it)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"情况2", "情况5"}, false);
    const QPoint star = view->tabCases->tabRect(2).center();

    QTest::mousePress(view->tabCases, Qt::LeftButton, {}, star);
    QTest::mouseMove(view->tabCases, star - QPoint(view->tabCases->tabRect(2).width() * 2, 0));
    QTest::mouseRelease(view->tabCases, Qt::LeftButton, {}, star - QPoint(view->tabCases->tabRect(2).width() * 2, 0));

    EXPECT_EQ(Tabs(*view), (QStringList{"情况2", "情况5", "情况3", "*"}));
}

TEST_F(TCMCServiceConfigViewTest, moving_a_case_tab_reorders_the_cases_and_the_new_case_tab_stays_last)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲", "乙", "丙"}, false);

    view->tabCases->moveTab(0, 2);

    EXPECT_EQ(Captions(*view), (QStringList{"乙", "丙", "甲"}));
    EXPECT_TRUE(view->GetIsChanged());
    view->tabCases->moveTab(1, 3);
    EXPECT_EQ(Tabs(*view), (QStringList{"乙", "甲", "丙", "*"}));
    EXPECT_EQ(Captions(*view), (QStringList{"乙", "甲", "丙"}));
    view->tabCases->setCurrentIndex(1);
    EXPECT_EQ(view->CurrentCase()->Caption, "甲");
}

TEST_F(TCMCServiceConfigViewTest, deleting_the_only_case_empties_it_and_keeps_its_caption)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"唯一:销售订单"}, true);
    EXPECT_EQ(view->mmoCondition->toPlainText(), "用户按键=\"1\"");

    view->actDeleteCase->trigger();

    EXPECT_EQ(Tabs(*view), (QStringList{"唯一", "*"}));
    EXPECT_EQ(view->mmoCondition->toPlainText(), "");
    EXPECT_EQ(view->edtTemplate->text(), "");
    EXPECT_EQ(view->CaseList().Items(0)->TemplateID, "");
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TCMCServiceConfigViewTest, deleting_a_case_removes_its_tab_and_shows_the_first)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲:销售订单", "乙:收款单"}, true);
    view->tabCases->setCurrentIndex(1);

    view->actDeleteCase->trigger();

    EXPECT_EQ(Tabs(*view), (QStringList{"甲", "*"}));
    EXPECT_EQ(Captions(*view), QStringList{"甲"});
    EXPECT_EQ(view->tabCases->currentIndex(), 0);
    EXPECT_EQ(view->edtTemplate->text(), "销售订单");
}

TEST_F(TCMCServiceConfigViewTest, renaming_takes_a_trimmed_answer_and_keeps_the_caption_for_blanks)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲"}, false);

    AnswerTextBox("   ");
    view->actRenameCase->trigger();

    EXPECT_EQ(Tabs(*view), (QStringList{"甲", "*"}));
    EXPECT_EQ(Hints(), QStringList{"情况重命名"});
    AnswerTextBox(" 售后 ");
    view->actRenameCase->trigger();
    EXPECT_EQ(Tabs(*view), (QStringList{"售后", "*"}));
    EXPECT_EQ(Captions(*view), QStringList{"售后"});
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TCMCServiceConfigViewTest, the_condition_is_a_server_script_over_the_ivr_variables)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲:销售订单"}, true);
    QStringList fields;
    TOrviExpressionType type = etClientValue;
    SetShowModalForm([&](QDialog &AForm) {
        auto *express = dynamic_cast<TExpressView *>(&AForm);
        if (!express)
            return mrCancel;
        type = express->ExpressionType();
        const QList<QTreeWidgetItem *> tables = express->tvTableList->findItems("ivr变量", Qt::MatchExactly);
        for (int i = 0; !tables.isEmpty() && i < tables[0]->childCount(); ++i)
            fields << tables[0]->child(i)->text(0);
        express->mmoExpression->setPlainText("主叫号码=\"110\"");
        return mrOk;
    });

    view->btnCondition->click();

    EXPECT_EQ(type, etServerScript);
    EXPECT_EQ(fields, (QStringList{"主叫号码", "被叫号码", "CallID", "用户按键", "来电归属地", "呼叫方向"}));
    EXPECT_EQ(view->mmoCondition->toPlainText(), "主叫号码=\"110\"");
    EXPECT_EQ(view->CaseList().Items(0)->Condition, "主叫号码=\"110\"");
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TCMCServiceConfigViewTest, the_case_s_workflow_template_is_picked_by_button_or_double_click)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲"}, true);
    QStringList shown;
    SetShowModalForm([&](QDialog &AForm) {
        auto &picker = dynamic_cast<TTableSelectView &>(AForm);
        shown << AForm.windowTitle();
        picker.LocateTemplateNode("销售订单");
        picker.SetModalResult(shown.size() == 1 ? mrOk : mrCancel);
        return picker.GetModalResult();
    });

    view->btnTemplate->click();

    EXPECT_EQ(shown, QStringList{"请选择流程模板"});
    EXPECT_EQ(view->edtTemplate->text(), "销售订单");
    EXPECT_EQ(view->CaseList().Items(0)->TemplateID, "1001");
    EXPECT_TRUE(view->GetIsChanged());
    QTest::mouseDClick(view->edtTemplate, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(view->CaseList().Items(0)->TemplateName, "销售订单");
    EXPECT_TRUE(view->CheckForm());
}

TEST_F(TCMCServiceConfigViewTest, the_right_button_released_over_a_tab_opens_the_case_menu)
{
    const std::unique_ptr<TCMCServiceConfigView> view = OpenCases({"甲", "乙"}, false);
    const QPoint tab = view->tabCases->tabRect(1).center();

    QTest::mousePress(view->tabCases, Qt::RightButton, {}, tab);
    QTest::mouseRelease(view->tabCases, Qt::RightButton, {}, tab);

    EXPECT_TRUE(view->mnuCases->isVisible());
    view->mnuCases->hide();
}
