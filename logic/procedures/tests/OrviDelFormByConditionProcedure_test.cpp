#include "OrviDelFormByConditionProcedure.h"

#include "FormOpeningTestBed.h"
#include "ProcessLog.h"

namespace OrviDelFormByConditionProcedure_test {

QString DeleteForm(const QString &ATemplate, const QString &ABindings)
{
    return QStringLiteral(R"({"caption":"删除","name":"deleteForm","templateName":"%1","paramBindList":%2})")
        .arg(ATemplate, ABindings);
}

// Template 员工 with one form per value of its field f1 (工号).
class TDelFormByCondition : public formopeningtest::TFormOpeningFixture
{
protected:
    void SetUp() override
    {
        TFormOpeningFixture::SetUp();
        const plat::JsonPtr seeded =
            FServer.Get(QStringLiteral("/_test/bizforms?seedForms=%E5%91%98%E5%B7%A5&values=A,B,C,B"));
        for (const plat::JsonPtr &id : seeded->Get(QStringLiteral("formIds"))->Elements())
            Ids << id->AsString();
        FServer.Reset();
    }

    QStringList Ids;
};

TEST_F(TDelFormByCondition, the_bindings_are_always_written_and_a_missing_list_reads_as_none)
{
    const std::unique_ptr<TOrviClientProcedure> empty = Procedure(R"({"name":"deleteForm","templateName":"员工"})");
    const QString stored = DeleteForm("员工", R"([{"param":"f1","value":"\"B\"","mustFill":true}])");

    EXPECT_EQ(empty->SaveToJson()->AsJson(),
              u"{\"caption\":\"\",\"name\":\"deleteForm\",\"templateName\":\"员工\",\"paramBindList\":[]}"_qs);
    EXPECT_EQ(Procedure(stored)->SaveToJson()->AsJson(), plat::TJsonNode::Parse(stored)->AsJson());
}

TEST_F(TDelFormByCondition, without_bindings_nothing_is_asked_and_the_block_goes_on_without_the_steps_below)
{
    EXPECT_TRUE(RunStep(DeleteForm("员工", "[]")));

    EXPECT_TRUE(Requests().isEmpty());
    EXPECT_TRUE(Rest.isEmpty());
}

TEST_F(TDelFormByCondition, every_form_the_query_returns_is_deleted_in_its_order)
{
    const quilltest::TProcessLog log(2);

    EXPECT_TRUE(RunStep(DeleteForm("员工", R"([{"param":"f1","value":"\"B\""}])")));

    EXPECT_EQ(Requests(), (QStringList{u"POST /app/query/员工"_qs, u"DELETE /app/员工/"_qs + Ids[1],
                                       u"DELETE /app/员工/"_qs + Ids[3]}));
    EXPECT_EQ(Rest, QStringList{"rest"});
    const QString text = quilltest::TProcessLog::Text();
    EXPECT_TRUE(text.contains(u"按条件删除表单[员工]的表单["_qs + Ids[3] + u']')) << text.toStdString();
    FServer.Reset();
    RunStep(DeleteForm("员工", R"([{"param":"f1","value":"\"B\""}])"));
    EXPECT_EQ(Requests(), QStringList{u"POST /app/query/员工"_qs});
}

TEST_F(TDelFormByCondition, an_empty_value_that_need_not_be_filled_is_queried_as_it_is)
{
    EXPECT_TRUE(RunStep(DeleteForm("员工", R"([{"param":"f1","value":"\"\""}])")));

    EXPECT_EQ(Requests(), QStringList{u"POST /app/query/员工"_qs});
}

TEST_F(TDelFormByCondition, a_missing_template_name_is_reported_before_any_request)
{
    const QString error = StepError(DeleteForm("", R"([{"param":"f1","value":"\"B\""}])"));

    EXPECT_TRUE(error.contains(u"删除表单操作未指定表单模板"_qs)) << error.toStdString();
    EXPECT_TRUE(Requests().isEmpty());
}

TEST_F(TDelFormByCondition, a_failing_query_deletes_nothing)
{
    const QString error = StepError(DeleteForm("员工", R"([{"param":"没有","value":"\"B\""}])"));

    EXPECT_TRUE(error.contains(u"未知字段"_qs)) << error.toStdString();
    EXPECT_EQ(Requests(), QStringList{u"POST /app/query/员工"_qs});
}

} // namespace OrviDelFormByConditionProcedure_test
