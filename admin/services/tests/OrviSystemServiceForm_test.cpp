#include "OrviSystemServiceForm.h"

#include "OrviDataRow.h"
#include "OrviMailInfo.h"
#include "OrviRangeForm.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// A record as the server answers it: one table of the given columns and
// rows, and the form keys of AFormId.
QString RecordText(const QString &AFormId, const QString &AFields, const QString &ARows,
                   const QString &AExtra = QString())
{
    return QStringLiteral(R"({"formId":"%1","orviVersion":3,"classTemplateName":"系统服务","url":"/admin/service/mail",)"
                          R"("templateUrl":"","dataTableList":[{"tableCaption":"系统服务","fieldList":%2,"valueList":%3}]%4})")
        .arg(AFormId, AFields, ARows, AExtra);
}

const QString Fields = QStringLiteral(R"(["m_name","m_enable","m_config","m_type","orviId","m_note"])");
const QString StoredRow =
    QStringLiteral(R"([["邮件服务",true,{"host":"smtp.qq.com","password":"pw"},"mailConfig","1","kept"]])");

struct TRecord
{
    TOrviSystemServiceForm Form{std::make_unique<TOrviStmpConfig>()};

    TOrviStmpConfig &Config() { return static_cast<TOrviStmpConfig &>(Form.ServiceDefine()); }
    void Read(const QString &AText) { Form.ReadFromJson(plat::TJsonNode::Parse(AText)); }
    // The table of the commit that SaveToJson writes.
    plat::JsonPtr CommitTable() { return Form.SaveToJson()->Get("dataTableList")->At(0); }
};

QString RaisedMessage(const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const std::exception &E) {
        return QString::fromUtf8(E.what());
    }
    return QStringLiteral("(nothing raised)");
}

} // namespace

TEST(TOrviSystemServiceForm, a_stored_record_shows_its_row_and_saves_it_as_modified_with_the_config_as_an_object)
{
    TRecord record;
    record.Read(RecordText("1", Fields, StoredRow));

    EXPECT_TRUE(record.Form.ServiceEnable());
    EXPECT_EQ(record.Form.Name(), u"邮件服务");
    EXPECT_EQ(record.Config().Host, u"smtp.qq.com");
    EXPECT_EQ(record.Form.ServiceDefine().GetName(), u"邮件服务");
    EXPECT_EQ(record.Form.ServiceDefine().ConfigTemplateName(), u"mailConfig");
    record.Config().Host = QStringLiteral("smtp.163.com");
    record.Form.SetServiceEnable(false);
    record.Form.ServiceDefine().SetName(QStringLiteral("通知邮件"));

    const plat::JsonPtr table = record.CommitTable();

    EXPECT_EQ(table->Get("insertRecList")->Count(), 0);
    ASSERT_EQ(table->Get("updatedRecList")->Count(), 1);
    const plat::JsonPtr row = table->Get("updatedRecList")->At(0);
    EXPECT_EQ(row->At(0)->AsString(), u"通知邮件");
    EXPECT_FALSE(row->At(1)->AsBoolean());
    ASSERT_TRUE(row->At(2)->IsKind(plat::TJsonKind::Object));
    EXPECT_EQ(row->At(2)->GetString("host"), u"smtp.163.com");
    EXPECT_EQ(row->At(5)->AsString(), u"kept");
    EXPECT_EQ(table->Get("fieldList")->AsJson(), Fields);
}

TEST(TOrviSystemServiceForm, a_new_record_starts_from_a_new_row_of_its_initial_values_and_disabled)
{
    TRecord record;
    record.Read(RecordText("0", Fields, StoredRow,
                           QStringLiteral(R"(,"initValueList":{"m_name":"新邮件","m_enable":true,"m_type":"mailConfig"})")));

    EXPECT_FALSE(record.Form.ServiceEnable());
    EXPECT_EQ(record.Form.Name(), u"新邮件");
    EXPECT_EQ(record.Config().Host, u"");
    EXPECT_EQ(record.Form.UpdateRow()->State(), ldsNew);
    EXPECT_EQ(record.Form.UpdateRow()->GetAsString(5), u"");
    const plat::JsonPtr table = record.CommitTable();
    EXPECT_EQ(table->Get("updatedRecList")->Count(), 0);
    ASSERT_EQ(table->Get("insertRecList")->Count(), 1);
    EXPECT_EQ(table->Get("insertRecList")->At(0)->At(2)->AsJson(), record.Config().SaveToJson()->AsJson());
}

TEST(TOrviSystemServiceForm, a_table_without_rows_is_saved_as_an_inserted_row)
{
    TRecord record;
    record.Read(RecordText("1", Fields, "[]"));

    EXPECT_EQ(record.Form.DataTableList().GetItem(0)->GetDataRowCount(), 1);
    EXPECT_FALSE(record.Form.ServiceEnable());
    EXPECT_EQ(record.CommitTable()->Get("insertRecList")->Count(), 1);
}

TEST(TOrviSystemServiceForm, a_null_config_leaves_the_bean_as_it_was)
{
    TRecord record;
    record.Config().Host = QStringLiteral("default.host");

    record.Read(RecordText("1", Fields, R"([["邮件服务",true,null,"mailConfig","1",null]])"));

    EXPECT_EQ(record.Config().Host, u"default.host");
    EXPECT_TRUE(record.Form.ServiceEnable());
}

TEST(TOrviSystemServiceForm, a_record_without_tables_or_service_columns_is_refused)
{
    struct TCase
    {
        const char *Name;
        QString Text;
        QString Message;
    };
    const TCase cases[] = {
        {"no tables", QStringLiteral(R"({"formId":"1","dataTableList":[]})"),
         QStringLiteral("系统服务数据中没有找到数据表, 请联系开发人员检查！")},
        {"no dataTableList", QStringLiteral(R"({"formId":"1"})"),
         QStringLiteral("系统服务数据中没有找到数据表, 请联系开发人员检查！")},
        {"no m_config", RecordText("1", R"(["m_name","m_enable","m_type"])", R"([["a",true,"t"]])"),
         QStringLiteral("未能找到表格的列[m_config]")},
        {"no m_enable", RecordText("1", R"(["m_name","m_config","m_type"])", R"([["a",{},"t"]])"),
         QStringLiteral("未能找到表格的列[m_enable]")},
        {"no m_name", RecordText("1", R"(["m_enable","m_config"])", R"([[true,{}]])"),
         QStringLiteral("未能找到表格的列[m_name]")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecord record;

        EXPECT_EQ(RaisedMessage([&] { record.Read(c.Text); }), c.Message);
    }
}

TEST(TOrviSystemServiceForm, the_config_template_name_needs_the_type_column)
{
    TRecord record;
    record.Read(RecordText("1", R"(["m_name","m_enable","m_config"])", R"([["a",true,{}]])"));

    EXPECT_EQ(RaisedMessage([&] { record.Form.ServiceDefine().ConfigTemplateName(); }),
              QStringLiteral("未能找到表格的列[m_type]"));
}

TEST(TOrviSystemServiceForm, the_save_answer_gives_only_the_form_keys)
{
    TRecord record;
    record.Read(RecordText("0", Fields, "[]"));
    record.Config().Host = QStringLiteral("smtp.qq.com");

    record.Form.UpdateJsonAfterSave(
        plat::TJsonNode::Parse(R"({"formId":"7","orviVersion":4,"url":"/admin/service/mail","dataTableList":[]})"),
        QStringLiteral("application/json"));

    EXPECT_EQ(record.Form.FormID(), u"7");
    EXPECT_EQ(record.Form.Version(), 4);
    EXPECT_EQ(record.Form.Url(), u"/admin/service/mail");
    EXPECT_EQ(record.Config().Host, u"smtp.qq.com");
    EXPECT_EQ(record.Form.DataTableList().Count(), 1);
    EXPECT_EQ(record.Form.UpdateRow()->State(), ldsNew);
}

TEST(TOrviSystemServiceForm, the_commit_carries_the_form_keys)
{
    TRecord record;
    record.Read(RecordText("1", Fields, StoredRow));

    const plat::JsonPtr commit = record.Form.SaveToJson();

    EXPECT_EQ(commit->GetString("formId"), u"1");
    EXPECT_EQ(commit->GetInteger("orviVersion"), 3);
    EXPECT_EQ(commit->GetString("classTemplateName"), u"系统服务");
    EXPECT_EQ(commit->GetString("url"), u"/admin/service/mail");
}
