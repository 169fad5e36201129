#include "OrviFormBizTableManager.h"

#include "BizObjectFixture.h"
#include "OrviBizObject.h"
#include "OrviTemplate.h"

#include <gtest/gtest.h>

using bizobjecttest::RaisedText;

// Named after the file: fixtures bear the names of the classes they test.
namespace OrviFormBizTableManager_test {

const QString DeltaType = QStringLiteral("application/json; charset=utf-8");

class TOrviFormBizTableManager : public bizobjecttest::TSalesOrderForm
{
protected:
    // The answer tables of a delta answer's "dataTableList".
    void Answer(const char *ADataTableList, const QString &AContentType = DeltaType)
    {
        TOrviFormDataTableList answer;
        answer.UpdateDataTableList(plat::TJsonNode::Parse(QString::fromUtf8(ADataTableList)));
        Manager.UpdateAfterSave(answer, AContentType);
    }
    QString DetailIds() const
    {
        QStringList ids;
        for (int i = 0; i < Detail().GetObjectCount(); ++i)
            ids << Detail().GetBizObject(i)->GetObjectID();
        return ids.join(u',');
    }
    void Build(const char *AExtraTableMap)
    {
        plat::JsonPtr document = templatetest::LoadFixture("sales_order.template.json");
        document->Get(QStringLiteral("tableMapList"))->Append(plat::TJsonNode::Parse(QString::fromUtf8(AExtraTableMap)));
        Template.ReadFromJson(document);
        Manager.Build(Template, true);
    }
};

TEST_F(TOrviFormBizTableManager, builds_one_set_per_table_with_the_system_fields)
{
    ASSERT_EQ(Manager.GetCount(), 3);
    EXPECT_EQ(Manager.GetMainBizObjectSet(), &Master());
    EXPECT_EQ(Manager.MainBizObject(), Master().GetBizObject(0));
    EXPECT_TRUE(Detail().AllowEdit());
    EXPECT_EQ(Detail().GetBizField(4)->FieldName(), "recOrder");
    EXPECT_EQ(Detail().GetBizField(5)->FieldName(), "orviId");
    EXPECT_TRUE(Detail().GetBizField(5)->IsSysKeyField());
}

TEST_F(TOrviFormBizTableManager, attachment_table_gets_no_set_and_a_cross_table_is_refused)
{
    Build(R"({"name":"tableDefine3","tableCaption":"附件","fillDirection":1,"fieldMapList":[]})");
    EXPECT_EQ(Manager.GetCount(), 3);

    const QString message = RaisedText(
        [&] { Build(R"({"name":"tableDefine4","tableCaption":"交叉","fillDirection":3,"fieldMapList":[]})"); });

    EXPECT_EQ(message, "暂时只支持基础数据,明细表");
}

TEST_F(TOrviFormBizTableManager, unedited_form_sends_its_master_as_updated)
{
    LoadForm();

    const QStringList saved = Save();

    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[0].toStdString(), R"({"tableCaption":"销售订单","fieldList":["f1","f2","f3","f4","f5","f6","recOrder","orviId"],)"
                        R"("deletedRecList":[],"insertRecList":[],)"
                        R"("updatedRecList":[["SO0001","华为","张三","2024-05-01",1200.5,null,1,"5001"]]})");
    EXPECT_EQ(saved[1].toStdString(), R"({"tableCaption":"订单明细","fieldList":["f1","f2","f3","f4","recOrder","orviId","orviClientId"],)"
                        R"("deletedRecList":[],"insertRecList":[],"updatedRecList":[]})");
    EXPECT_EQ(saved[2].toStdString(), R"({"tableCaption":"","fieldList":["orviId"],"deletedRecList":[],"insertRecList":[],"updatedRecList":[]})");
}

TEST_F(TOrviFormBizTableManager, new_form_inserts_its_master_without_the_number_made_on_save)
{
    plat::JsonPtr document = templatetest::LoadFixture("sales_order.template.json");
    const plat::JsonPtr masterMap = document->Get(QStringLiteral("tableMapList"))->At(0);
    masterMap->Get(QStringLiteral("fieldMapList"))->At(0)->Get(QStringLiteral("dataSpec"))->SetBoolean(QStringLiteral("isCreateOnSave"), true);
    Template.ReadFromJson(document);
    Manager.Build(Template, true);
    TOrviBizObject &master = *Master().GetBizObject(0);
    master.SetValue(QStringLiteral("订单编号"), TextValue(QStringLiteral("SO9")));
    master.SetValue(QStringLiteral("客户"), TextValue(QStringLiteral("华为")));

    const QStringList saved = Save();

    EXPECT_TRUE(saved[0].contains(R"("insertRecList":[[null,"华为",null,null,null,null,null,null]])")) << saved[0].toStdString();
}

// A workflow task sets the state bound to the form's "stateField": the
// server learns it from the state field's column.
TEST_F(TOrviFormBizTableManager, a_state_fields_value_goes_with_its_record)
{
    LoadForm();
    Master().GetBizObject(0)->SetValue(QStringLiteral("状态"), TextValue(QStringLiteral("已审核")));

    const QStringList saved = Save();

    EXPECT_TRUE(saved[0].contains(R"("fieldList":["f1","f2","f3","f4","f5","f6","recOrder","orviId"])"))
        << saved[0].toStdString();
    EXPECT_TRUE(saved[0].contains(R"("updatedRecList":[["SO0001","华为","张三","2024-05-01",1200.5,"已审核",1,"5001"]])"))
        << saved[0].toStdString();
}

TEST_F(TOrviFormBizTableManager, deletions_and_insertions_are_sent_and_answered)
{
    LoadForm();
    Detail().DelObject(1);
    Detail().AddBizObject()->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("显示器")));

    const QStringList saved = Save();
    Detail().InsertObjects(0, true, 1);
    Answer(R"([{"tableCaption":"订单明细","fieldList":["orviClientId","orviId"],"insertRecList":[[2,"9004"]]}])");

    EXPECT_TRUE(saved[1].contains(R"("deletedRecList":["9002"],"insertRecList":[["显示器",null,null,null,4,null,2]])"))
        << saved[1].toStdString();
    EXPECT_EQ(DetailIds(), ",9001,9003,9004");
    EXPECT_EQ(Detail().GetBizObject(3)->State(), ldsNone);
    EXPECT_FALSE(Detail().Changed());
    EXPECT_TRUE(Save()[1].contains(R"("deletedRecList":[])"));
}

TEST_F(TOrviFormBizTableManager, answer_row_of_a_record_deleted_meanwhile_is_skipped)
{
    LoadForm();
    Detail().AddBizObject()->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("显示器")));
    Save();
    Detail().DelObject(3);

    const QString message = RaisedText(
        [&] { Answer(R"([{"tableCaption":"订单明细","fieldList":["orviClientId","orviId"],"insertRecList":[[3,"9004"]]}])"); });

    EXPECT_EQ(message, "<no exception>");
    EXPECT_EQ(DetailIds(), "9001,9002,9003");
}

TEST_F(TOrviFormBizTableManager, emptied_saved_record_is_deleted_by_the_same_save)
{
    LoadForm();
    Detail().GetBizObject(0)->ClearValue();

    const QStringList saved = Save();

    EXPECT_TRUE(saved[1].contains(R"("deletedRecList":["9001"],"insertRecList":[],"updatedRecList":[])"))
        << saved[1].toStdString();
    EXPECT_TRUE(Detail().GetBizObject(0)->IsNew());
}

TEST_F(TOrviFormBizTableManager, removed_ids_are_resent_until_an_answer_carries_the_set)
{
    LoadForm();
    Detail().DelObject(0);

    Save();
    Answer(R"([{"tableCaption":"销售订单","fieldList":["orviId"],"updatedRecList":[["5001"]]}])");

    EXPECT_TRUE(Save()[1].contains(R"("deletedRecList":["9001"])"));
}

TEST_F(TOrviFormBizTableManager, answer_without_ids_for_new_records_is_refused)
{
    LoadForm();
    Detail().AddBizObject()->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("显示器")));
    Save();

    const QString message =
        RaisedText([&] { Answer(R"([{"tableCaption":"销售订单","fieldList":["orviId"],"updatedRecList":[["5001"]]}])"); });

    EXPECT_EQ(message, "数据表[订单明细]的保存结果缺少记录标识，请联系开发人员检查!");
    EXPECT_FALSE(Master().Changed());
    EXPECT_EQ(RaisedText([&] { Answer("[]"); }), "<no exception>");
}

TEST_F(TOrviFormBizTableManager, whole_form_answer_reloads_every_set)
{
    LoadForm();
    Detail().GetBizObject(0)->SetValue(QStringLiteral("商品"), TextValue(QStringLiteral("平板")));

    Answer(R"([{"tableCaption":"订单明细","fieldList":["f1","orviId"],"insertRecList":[["手机","9001"]]},
               {"tableCaption":"销售订单","fieldList":["f2","orviId"],"insertRecList":[["小米","5001"]]}])",
           QStringLiteral("application/x-orvi-form+json"));

    EXPECT_EQ(Detail().GetBizObject(0)->GetStrValue(QStringLiteral("商品")), "手机");
    EXPECT_EQ(Master().GetBizObject(0)->GetStrValue(QStringLiteral("客户")), "小米");
    Answer("[]", QStringLiteral("text/plain"));
}

} // namespace OrviFormBizTableManager_test
