#include "ExpressView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviModalForm.h"
#include "ServiceViewTestKit.h"
#include "UserRegisterConfigView.h"
#include "UserResetPwdServiceView.h"
#include "VerifiCodeServiceConfigView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

using TVerifiView = TVerifiCodeServiceConfigView;

class TAccountServiceViewsTest : public admintest::TServiceViewTest
{
protected:
    // The verification view on a saved record of AConfig, filled in so that
    // it passes its checks.
    std::unique_ptr<TVerifiView> OpenVerifiCode(const QString &AConfig, const QString &AType = QString())
    {
        ServiceHook({{"service", "verificode"}, {"config", AConfig}, {"enable", "1"}, {"type", AType}});
        std::unique_ptr<TVerifiView> view = OpenService<TVerifiView>("verificode");
        ShowActive(*view);
        return view;
    }
    static void TypeParam(TVerifiView &AView, int ARow, int ACol, const QString &AText)
    {
        AView.gridParams->GetCells(ACol, ARow).SetText(AText);
    }
    static QStringList Entries(const QComboBox &ACombo)
    {
        QStringList entries;
        for (int i = 0; i < ACombo.count(); ++i)
            entries << ACombo.itemText(i);
        return entries;
    }
};

} // namespace

TEST_F(TAccountServiceViewsTest, a_null_verification_config_opens_with_15_minutes_and_one_resend)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null");

    EXPECT_EQ(view->edtTimeout->text(), "15");
    EXPECT_EQ(view->edtSendMaxCount->text(), "1");
    EXPECT_EQ(view->edtName->text(), "验证码服务");
    EXPECT_TRUE(view->chkEnabled->isChecked());
    EXPECT_FALSE(view->GetIsChanged());
}

TEST_F(TAccountServiceViewsTest, an_empty_verification_config_opens_with_0_and_0_and_is_refused_until_positive)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("{}");
    EXPECT_EQ(view->edtTimeout->text(), "0");
    EXPECT_EQ(view->edtSendMaxCount->text(), "0");
    view->cbbPassService->setEditText("短信");

    view->btnOK->click();

    EXPECT_EQ(Hints(), QStringList{"提示|请输入大于0的验证码失效时长!"});
    EXPECT_TRUE(view->edtTimeout->hasFocus());
    EXPECT_TRUE(Posts().isEmpty());
    view->edtTimeout->setText("abc");
    view->btnOK->click();
    EXPECT_EQ(Hints(), QStringList{"提示|请输入正确的验证码失效时长!"});
    view->edtTimeout->setText("5");
    view->btnOK->click();
    EXPECT_EQ(Hints(), QStringList{"提示|请输入大于0的最大发送次数!"});
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TAccountServiceViewsTest, the_verification_checks_run_in_their_order)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null");
    view->edtName->clear();
    view->edtTimeout->clear();
    view->edtSendMaxCount->setText("x");

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->cbbPassService, "提示|消息通道不能为空，请检查!",
                                    [&] { view->cbbPassService->setEditText("邮件"); }},
                                   {view->edtTimeout, "提示|验证码失效时长不能为空，请检查!",
                                    [&] { view->edtTimeout->setText(" 0 "); }},
                                   {view->edtTimeout, "提示|请输入大于0的验证码失效时长!",
                                    [&] { view->edtTimeout->setText(" 30 "); }},
                                   {view->edtSendMaxCount, "提示|请输入有效的最大发送次数(正整数)!",
                                    [&] { view->edtSendMaxCount->clear(); }},
                                   {view->edtSendMaxCount, "提示|最大发送次数不能为空，请检查!",
                                    [&] { view->edtSendMaxCount->setText("-1"); }},
                                   {view->edtSendMaxCount, "提示|请输入大于0的最大发送次数!",
                                    [&] { view->edtSendMaxCount->setText("2"); }},
                               });
}

TEST_F(TAccountServiceViewsTest, a_parameter_row_with_only_a_name_or_only_an_expression_blocks_the_save)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode(R"({"passServiceName":"短信","sendMaxCount":1,"timeout":5})");
    for (int i = 0; i < 3; ++i)
        view->btnAddParam->click();
    TypeParam(*view, 3, TVerifiView::pcName, "code");

    EXPECT_FALSE(view->CheckForm());

    EXPECT_EQ(Hints(), QStringList{"提示|参数名称，值表达式中有空项，请检查！"});
    EXPECT_EQ(view->gridParams->CurRow(), 1);
    TypeParam(*view, 3, TVerifiView::pcName, " ");
    TypeParam(*view, 3, TVerifiView::pcExpress, "验证码");
    EXPECT_FALSE(view->CheckForm());
    EXPECT_EQ(Hints(), QStringList{"提示|参数名称，值表达式中有空项，请检查！"});
    TypeParam(*view, 3, TVerifiView::pcName, "code");
    EXPECT_TRUE(view->CheckForm());
    EXPECT_EQ(view->VerifiCodeDefine().ParamBindManager().Items(2)->Value, "验证码");
}

TEST_F(TAccountServiceViewsTest, the_verification_config_is_written_in_its_order_without_the_empty_rows)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null");
    view->cbbPassService->setEditText("短信");
    view->edtSubject->setText("验证码");
    view->mmoTemplate->setPlainText("您的验证码是${code}");
    view->edtTimeout->setText(" 10 ");
    view->edtSendMaxCount->setText("3");
    for (int i = 0; i < 3; ++i)
        view->btnAddParam->click();
    TypeParam(*view, 2, TVerifiView::pcName, "code");
    TypeParam(*view, 2, TVerifiView::pcExpress, "验证码");
    EXPECT_EQ(view->gridParams->GetCells(TVerifiView::pcOperator, 2).GetText(), "=");

    view->btnOK->click();

    EXPECT_EQ(Hints(), QStringList{});
    EXPECT_EQ(StoredConfig("verificode"),
              Json(R"({"passServiceName":"短信","sendMaxCount":3,"msgSubject":"验证码","timeout":10,)"
                   R"("msgTemplate":"您的验证码是${code}","paramBindList":[{"param":"code","value":"验证码",)"
                   R"("mustFill":false}]})"));
    EXPECT_EQ(view->gridParams->RowCount(), 2);
    EXPECT_EQ(view->VerifiCodeDefine().ParamBindManager().Count(), 1);
}

TEST_F(TAccountServiceViewsTest, stored_bindings_show_as_bound_rows_that_move_and_delete_with_their_binding)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode(
        R"({"passServiceName":"短信","sendMaxCount":1,"timeout":5,"paramBindList":[)"
        R"({"param":"a","value":"1"},{"param":"b","value":"2"}]})");
    ASSERT_EQ(view->gridParams->RowCount(), 3);
    EXPECT_EQ(view->gridParams->GetCells(TVerifiView::pcName, 2).GetText(), "b");
    view->gridParams->SetCurRow(2);

    view->btnMoveUp->click();

    TOrviParamBindManager &binds = view->VerifiCodeDefine().ParamBindManager();
    EXPECT_EQ(binds.Items(0)->Param, "b");
    EXPECT_EQ(view->gridParams->GetCells(TVerifiView::pcName, 1).GetText(), "b");
    EXPECT_TRUE(view->GetIsChanged());
    view->gridParams->SetCurRow(1);
    FAnswers = {mrYes};
    view->btnDeleteParam->click();
    EXPECT_EQ(Hints(), QStringList{"询问|是否要删除选中项?"});
    ASSERT_EQ(binds.Count(), 1);
    EXPECT_EQ(binds.Items(0)->Param, "a");
    EXPECT_EQ(view->gridParams->RowCount(), 2);
}

TEST_F(TAccountServiceViewsTest, choosing_or_typing_a_channel_marks_the_view_changed)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null");

    view->cbbPassService->setEditText("邮件");

    EXPECT_TRUE(view->GetIsChanged());
    view->cbbPassService->showPopup();
    view->cbbPassService->hidePopup();
    view->SetIsChanged(false);
    Choose(*view->cbbPassService, 0);
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TAccountServiceViewsTest, the_channel_drop_down_loads_the_template_once_and_lists_its_drop_list)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null");
    view->cbbPassService->setEditText("自定义");
    view->SetIsChanged(false);

    view->cbbPassService->showPopup();
    view->cbbPassService->hidePopup();

    EXPECT_EQ(Entries(*view->cbbPassService), (QStringList{"短信", "邮件"}));
    EXPECT_EQ(view->cbbPassService->currentText(), "自定义");
    EXPECT_EQ(Paths(), (QStringList{"GET /app/验证码服务配置/template", "POST /app/query/t/3101/func_passservice"}));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(Hints().isEmpty());
    FServer.Reset();
    view->cbbPassService->showPopup();
    view->cbbPassService->hidePopup();
    EXPECT_EQ(Paths(), QStringList{"POST /app/query/t/3101/func_passservice"});
}

TEST_F(TAccountServiceViewsTest, a_template_without_the_channel_or_its_drop_list_says_so_and_keeps_the_entries)
{
    const std::pair<QString, QString> cases[] = {
        {"验证码服务配置无通道", "提示|未能找到消息通道数据项(Name:m_passServiceName)，请联系开发人员检查！"},
        {"验证码服务配置无规范", "提示|消息通道数据项未绑定下拉菜单填写规范，请联系开发人员检查！"},
    };
    for (const auto &[type, hint] : cases) {
        SCOPED_TRACE(type.toStdString());
        const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null", type);
        view->cbbPassService->addItems({"旧通道"});

        view->cbbPassService->showPopup();
        view->cbbPassService->hidePopup();

        EXPECT_EQ(Hints(), QStringList{hint});
        EXPECT_EQ(Entries(*view->cbbPassService), QStringList{"旧通道"});
    }
}

TEST_F(TAccountServiceViewsTest, a_template_that_failed_to_load_is_tried_again_at_the_next_opening)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode("null", "验证码模板甲");

    view->cbbPassService->showPopup();
    view->cbbPassService->hidePopup();

    const QStringList first = Hints();
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first[0].contains("加载模板[验证码模板甲]时出错!")) << first[0].toStdString();
    FServer.Get("/_test/datainterfaces?addTemplate=" + QUrl::toPercentEncoding("验证码模板甲"));
    view->cbbPassService->showPopup();
    view->cbbPassService->hidePopup();
    EXPECT_EQ(Hints(), QStringList{"提示|未能找到消息通道数据项(Name:m_passServiceName)，请联系开发人员检查！"});
}

TEST_F(TAccountServiceViewsTest, the_registration_needs_a_name_a_default_role_and_a_verification_service)
{
    const std::unique_ptr<TUserRegisterConfigView> view = OpenService<TUserRegisterConfigView>("userregister");
    view->edtName->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->edtDefaultRole, "提示|默认角色为空，请检查！"},
                                   {view->edtVerifiCodeService, "提示|校验服务不能为空，请检查!"},
                               });
}

TEST_F(TAccountServiceViewsTest, an_authorisation_bean_without_verification_service_writes_no_key_and_keeps_the_post)
{
    const std::pair<QString, QString> cases[] = {
        {R"({"defaultRole":"访客","dDefaultPostUrl":"/总部/前台"})", R"({"defaultRole":"经理","dDefaultPostUrl":"/总部/前台"})"},
        {R"({"defaultRole":"访客","dDefaultPostUrl":"","verifiCodeServiceName":"短信"})",
         R"({"defaultRole":"经理","dDefaultPostUrl":"","verifiCodeServiceName":"短信"})"},
    };
    for (const auto &[stored, saved] : cases) {
        SCOPED_TRACE(stored.toStdString());
        StoreService("autoauth", stored);
        const std::unique_ptr<TAutoAuthServiceView> view = OpenService<TAutoAuthServiceView>("autoauth");
        EXPECT_EQ(view->edtVerifiCodeService, nullptr);
        view->edtDefaultRole->setText("经理");

        ASSERT_TRUE(view->DoSave(false)) << Hints().join('\n').toStdString();

        EXPECT_EQ(StoredConfig("autoauth"), Json(saved));
    }
}

TEST_F(TAccountServiceViewsTest, the_authorisation_needs_a_name_and_a_default_role)
{
    const std::unique_ptr<TAutoAuthServiceView> view = OpenService<TAutoAuthServiceView>("autoauth");
    view->edtName->setText(" ");

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->edtDefaultRole, "提示|默认角色为空，请检查！"},
                               });
}

TEST_F(TAccountServiceViewsTest, the_password_reset_condition_comes_back_unchanged_after_a_save)
{
    const QString condition = R"({"or":[{"field":"m_mobile","op":"notEmpty","value":null},)"
                              R"({"field":"m_email","op":"like","value":"%@example.com"}],"limit":3.5,"strict":true})";
    StoreService("userresetpwd", R"({"condition":)" + condition + R"(,"verifiCodeServiceName":"短信"})");
    const std::unique_ptr<TUserResetPwdServiceView> view = OpenService<TUserResetPwdServiceView>("userresetpwd");
    EXPECT_EQ(view->edtVerifiCodeService->text(), "短信");
    view->edtVerifiCodeService->setText("邮件");

    ASSERT_TRUE(view->DoSave(false));

    const plat::JsonPtr stored = StoredService("userresetpwd").value("m_config");
    EXPECT_EQ(stored->Get("condition")->AsJson(), Json(condition));
    EXPECT_EQ(stored->GetString("verifiCodeServiceName"), "邮件");
}

TEST_F(TAccountServiceViewsTest, the_password_reset_needs_a_name_and_a_verification_service)
{
    const std::unique_ptr<TUserResetPwdServiceView> view = OpenService<TUserResetPwdServiceView>("userresetpwd");
    view->edtName->clear();

    ExpectChecksInOrder(*view, {
                                   {view->edtName, "提示|名称不能为空，请检查!"},
                                   {view->edtVerifiCodeService, "提示|校验服务不能为空，请检查!"},
                               });
}

TEST_F(TAccountServiceViewsTest, the_expression_button_edits_the_row_s_value_as_a_verification_code_expression)
{
    const std::unique_ptr<TVerifiView> view = OpenVerifiCode(
        R"({"passServiceName":"短信","sendMaxCount":1,"timeout":5,"paramBindList":[{"param":"code","value":"旧值"}]})");
    QStringList got;
    SetShowModalForm([&got](QDialog &AForm) {
        auto *express = dynamic_cast<TExpressView *>(&AForm);
        if (!express)
            return mrCancel;
        got << express->ExpressStr() << QString::number(int(express->ExpressionType()));
        express->mmoExpression->setPlainText("  验证码  ");
        return mrOk;
    });
    view->SetIsChanged(false);

    view->gridParams->OnCellButtonClick(view->gridParams, TVerifiView::pcExpress, 1);

    EXPECT_EQ(got, (QStringList{"旧值", QString::number(int(etServerVerifiCode))}));
    EXPECT_EQ(view->gridParams->GetCells(TVerifiView::pcExpress, 1).GetText(), "验证码");
    EXPECT_EQ(view->VerifiCodeDefine().ParamBindManager().Items(0)->Value, "验证码");
    EXPECT_TRUE(view->GetIsChanged());
}
