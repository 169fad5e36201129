#include "OrviDoFormActionProcedure.h"

#include "FormOpeningTestBed.h"

namespace OrviDoFormActionProcedure_test {

// A form action step: the action's keys AKeys at the procedure's top level.
QString Action(const QString &AKeys)
{
    return QStringLiteral(R"({"caption":"动作","name":"doFormAction",%1})").arg(AKeys);
}

class TDoFormAction : public formopeningtest::TFormOpeningFixture
{
protected:
    void SetUp() override
    {
        TFormOpeningFixture::SetUp();
        View.Data[QStringLiteral("模板")] = logictest::Text(QStringLiteral("销售订单"));
        View.Data[QStringLiteral("客户")] = logictest::Text(QStringLiteral("ACME"));
    }
};

TEST_F(TDoFormAction, the_action_keys_are_the_procedures_own)
{
    const QString stored = Action(R"("action":"/app/{模板}/5001","method":"GET","formEnctype":"","isAsynchronous":true,
        "setSavedFlag":true,"fieldList":[{"name":"c","value":"客户"}],"onRedirectType":"page","target":"dialog")");

    const plat::JsonPtr saved = Procedure(stored)->SaveToJson();

    EXPECT_EQ(saved->AsJson(), plat::TJsonNode::Parse(stored)->AsJson());
}

TEST_F(TDoFormAction, a_get_to_the_form_itself_goes_through_the_action_executor_with_the_fields)
{
    const QString error = StepError(Action(
        R"("action":"/app/{模板}/5001","method":"GET","target":"_self","fieldList":[{"name":"c","value":"客户"}])"));

    EXPECT_TRUE(error.contains(
        u"执行DoFormAction操作, 服务器返回内容类型[application/x-orvi-form+json]还未实现，请联系开发人员!"_qs))
        << error.toStdString();
    EXPECT_EQ(Requests(), QStringList{u"GET /app/销售订单/5001?c=ACME"_qs});
    EXPECT_TRUE(View.Navigations.isEmpty());
}

TEST_F(TDoFormAction, a_get_to_a_dialog_only_opens_the_dialog_with_the_fields_appended)
{
    EXPECT_TRUE(RunStep(Action(
        R"("action":"/app/{模板}/5001","method":"GET","target":"dialog","fieldList":[{"name":"c","value":"客户"}])")));

    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(View.Navigations, QStringList{u"dlg|/app/销售订单/5001?c=ACME|"_qs});
    EXPECT_EQ(Rest, QStringList{"rest"});
}

TEST_F(TDoFormAction, a_delta_answer_updates_the_open_form_and_sets_the_saved_flag)
{
    View.Data[QStringLiteral("commit")] = logictest::Text(QStringLiteral(R"({"formId":"5001","dataTableList":[]})"));

    EXPECT_TRUE(RunStep(Action(R"("action":"/app/销售订单/5001","method":"POST","formEnctype":"multipart/form-data",
        "fieldList":[{"name":"formJson","value":"commit"}],"setSavedFlag":true,"target":"_self")")));

    ASSERT_EQ(View.Records.size(), 2);
    EXPECT_TRUE(View.Records[0].startsWith(u"UpdateFormData application/x-orvi-form-delta+json {"_qs));
    EXPECT_TRUE(View.Records[0].contains(u"\"formId\":\"5001\""_qs));
    EXPECT_EQ(View.Records[1], "SetSavedFlag");
}

TEST_F(TDoFormAction, a_delta_answer_for_another_target_and_other_content_types_are_not_handled)
{
    View.Data[QStringLiteral("commit")] = logictest::Text(QStringLiteral(R"({"formId":"5001","dataTableList":[]})"));

    const QString delta = StepError(Action(R"("action":"/app/销售订单/5001","method":"POST",
        "formEnctype":"multipart/form-data","fieldList":[{"name":"formJson","value":"commit"}],"target":"page")"));
    const QString html =
        StepError(Action(R"("action":"/_test/status?code=200&type=text/html&body=x","method":"POST","target":"_self")"));

    EXPECT_TRUE(delta.contains(u"增量表单内容不支持在非本窗体显示, 请联系开发人员检查Target属性"_qs)) << delta.toStdString();
    EXPECT_TRUE(html.contains(u"执行DoFormAction操作, 服务器返回内容类型[text/html]还未实现，请联系开发人员!"_qs))
        << html.toStdString();
    EXPECT_TRUE(View.Records.isEmpty());
}

TEST_F(TDoFormAction, an_empty_answer_does_nothing_but_the_saved_flag)
{
    EXPECT_TRUE(RunStep(Action(
        R"("action":"/_test/status?code=200&type=text/plain&body=","method":"GET","target":"_top","setSavedFlag":true)")));

    EXPECT_EQ(View.Records, QStringList{"SetSavedFlag"});
}

TEST_F(TDoFormAction, a_redirect_left_to_the_page_is_shown_at_the_actions_target)
{
    const struct
    {
        const char *Target;
        const char *Navigation;
        bool GoesOn;
    } cases[] = {{"_self", "_self", false}, {"_top", "_top", false}, {"page", "_blank", true}, {"dialog", "dlg", true}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Target);
        View.Navigations.clear();
        View.Records.clear();

        const bool goesOn = RunStep(Action(QStringLiteral(R"("action":"/_test/redirect?code=302&to=/app/testview/next",
            "method":"POST","onRedirectType":"page","setSavedFlag":true,"target":"%1")")
                                               .arg(QString::fromUtf8(entry.Target))));

        EXPECT_EQ(goesOn, entry.GoesOn);
        EXPECT_EQ(View.Navigations, QStringList{QString::fromUtf8(entry.Navigation) + u"|/app/testview/next|"_qs});
        EXPECT_EQ(View.Records, QStringList{"SetSavedFlag"});
    }
}

TEST_F(TDoFormAction, a_redirect_that_the_request_should_have_followed_is_an_error)
{
    const QString error = StepError(
        Action(R"("action":"/_test/status?code=302&type=text/plain&body=","method":"POST","onRedirectType":"data")"));

    EXPECT_TRUE(error.contains(u"未处理再跳转["_qs)) << error.toStdString();
    EXPECT_TRUE(View.Navigations.isEmpty());
}

TEST_F(TDoFormAction, a_failing_request_names_the_address_and_a_server_error_reaches_the_user_as_it_is)
{
    const QString method = StepError(Action(R"("action":"/app/{模板}/1","method":"PATCH","target":"_self")"));
    const QString server = StepError(Action(R"("action":"/app/没有/1","method":"POST","target":"_self")"));

    EXPECT_TRUE(method.contains(u"访问/app/销售订单/1时出错\n不支持的Http方法[PATCH]"_qs)) << method.toStdString();
    EXPECT_TRUE(server.startsWith(u"formJson不正确"_qs)) << server.toStdString();
}

TEST_F(TDoFormAction, addresses_of_other_schemes_are_neither_sent_nor_opened)
{
    EXPECT_TRUE(RunStep(Action(R"("action":"file:///etc/passwd","method":"GET","target":"dialog")")));
    EXPECT_TRUE(RunStep(Action(R"x("action":"javascript:alert(1)","method":"POST","target":"_self")x")));

    EXPECT_TRUE(View.Navigations.isEmpty());
    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_EQ(Rest, (QStringList{"rest", "rest"}));
}

} // namespace OrviDoFormActionProcedure_test
