#include "OrviFormNavigateProcedures.h"

#include "FormOpeningTestBed.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviBizObject.h"
#include "ProcessLog.h"

namespace OrviFormNavigateProcedures_test {

// A record of a form list: its form id.
class TListRecord : public TOrviBizObject
{
public:
    explicit TListRecord(const QString &AFormId) : TOrviBizObject(nullptr), FFormId(AFormId) {}

    QString GetObjectID() const override { return FFormId; }
    TOrviBizObjectSet *OwnerSet() const override { return nullptr; }
    QString GetPath() const override { return QString(); }

protected:
    std::unique_ptr<TOrviBizCell> CreateCtrlBizCell(TOrviBizField *) override { return nullptr; }

private:
    QString FFormId;
};

// A form list view whose cursor is on Current (none when null).
class TListView : public formopeningtest::TOpeningView, public IOrviFormListRowFunc
{
public:
    using TOpeningView::TOpeningView;

    TOrviBizObject *Current = nullptr;

    TOrviBizObject *GetCurBizObject() override { return Current; }
    QString GetLockedFieldName() override { return QString(); }
    void ToggleMultiCheck() override {}
};

class TNavigateProcedures : public formopeningtest::TFormOpeningFixture
{
protected:
    // The log holds the lines of earlier tests too.
    static qsizetype LinesLogged(const QString &AText) { return quilltest::TProcessLog::Text().count(AText); }
    static qsizetype RefusalsLogged() { return LinesLogged(QStringLiteral("拒绝打开地址[")); }
};

TEST_F(TNavigateProcedures, open_url_stored_as_plain_text_opens_it_and_saves_back_quoted_with_version_1)
{
    const QString address = FServer.Url(QStringLiteral("/app/testview/说明?a=1"));
    const std::unique_ptr<TOrviClientProcedure> procedure =
        Procedure(QStringLiteral(R"({"name":"openUrl","caption":"网页","url":"%1"})").arg(address));

    EXPECT_TRUE(RunStep(*procedure));

    const plat::JsonPtr saved = procedure->SaveToJson();
    EXPECT_EQ(saved->GetString("url"), u'"' + address + u'"');
    EXPECT_EQ(saved->GetInteger("version"), 1);
    const std::vector<QStringList> pages = ActivatedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(QUrl::fromPercentEncoding(pages[0].value(0).toUtf8()), address);
    EXPECT_EQ(pages[0].value(1), QString());
    EXPECT_EQ(Rest, QStringList{"rest"});
}

TEST_F(TNavigateProcedures, open_url_resolves_an_evaluated_address_against_the_view_and_skips_an_empty_one)
{
    EXPECT_TRUE(RunStep(R"({"name":"openUrl","url":"\"\"","version":1})"));
    EXPECT_TRUE(RunStep(R"({"name":"openUrl","url":"\"/app/testview/\"&\"帮助\"","version":1})"));

    const std::vector<QStringList> pages = ActivatedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(QUrl::fromPercentEncoding(pages[0].value(0).toUtf8()), FServer.Url(u"/app/testview/帮助"_qs));
}

TEST_F(TNavigateProcedures, addresses_of_other_schemes_are_refused_with_a_warning_and_the_block_goes_on)
{
    const quilltest::TProcessLog log(4);
    const qsizetype before = RefusalsLogged();

    EXPECT_TRUE(RunStep(R"({"name":"openUrl","url":"file:///etc/passwd"})"));
    EXPECT_TRUE(RunStep(R"({"name":"openUrl","url":"\" JavaScript:alert(1)\"","version":1})"));
    EXPECT_TRUE(RunStep(R"({"name":"openUrl","url":"data:text/html,<b>x</b>"})"));

    EXPECT_TRUE(ActivatedPages().empty());
    EXPECT_EQ(Rest, QStringList(3, QStringLiteral("rest")));
    EXPECT_EQ(RefusalsLogged() - before, 3);
    EXPECT_TRUE(quilltest::TProcessLog::Text().contains(QStringLiteral("拒绝打开地址[file:///etc/passwd]")));
}

TEST_F(TNavigateProcedures, design_template_opens_the_form_rule_of_the_views_template_properties_in_a_new_page)
{
    View.Data[QStringLiteral("prop_tempFormId")] = logictest::Text(QStringLiteral("1001"));
    View.Data[QStringLiteral("prop_tempTempName")] = logictest::Text(QStringLiteral("客户档案"));

    EXPECT_TRUE(RunWith(std::make_unique<TOrviNoParamPerformer>(), R"({"name":"designTemplate","caption":"设计"})"));

    EXPECT_EQ(View.Navigations, QStringList{u"_blank|/app/客户档案/1001|"_qs});
}

TEST_F(TNavigateProcedures, open_catalog_opens_the_folder_list_at_the_catalogue)
{
    EXPECT_TRUE(RunStep(R"({"name":"openCatalog","catalogCaption":"合同","catalogId":"c12"})"));

    EXPECT_EQ(View.Navigations, QStringList{u"|/app/文件夹/list#c12|"_qs});
}

TEST_F(TNavigateProcedures, open_form_list_form_needs_a_current_record_and_opens_its_form_by_target)
{
    TListView list{QStringLiteral("销售订单")};
    list.InitPageService(FService);
    TOrviStringResponse page;
    TOrviGetFormExecutor::Execute(*FService, FServer.Url(PagePath), QString(), page);
    list.InitView(page, QString());
    const TListRecord record(QStringLiteral("5001"));
    const std::unique_ptr<TOrviClientProcedure> procedure =
        Procedure(R"({"name":"openFormlistForm","caption":"打开","formStyle":1})");
    const auto run = [&] {
        const TspRef<IOrviCodeBlockContext> context = list.CreateExceuteContext(nullptr);
        return TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviOpenFormListFormPerformer>(), *procedure,
                                                   {}, *context);
    };

    EXPECT_FALSE(run());
    list.Current = const_cast<TListRecord *>(&record);
    EXPECT_TRUE(run());

    EXPECT_EQ(list.Navigations, QStringList{u"|/app/销售订单/5001|"_qs});
    EXPECT_EQ(procedure->SaveToJson()->GetString("target"), "page");
}

TEST_F(TNavigateProcedures, commit_new_form_posts_one_new_master_record_of_text_columns)
{
    const QString commit = QStringLiteral(R"({"name":"commitNewForm","caption":"提交","templateName":"销售订单",
        "initValueList":[{"param":"f2","value":"\"ACME\""},{"param":"f3","value":"\"张三\""}]})");

    EXPECT_TRUE(RunStep(commit));

    const QList<plat::JsonPtr> requests = FServer.Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0]->GetString("method"), "POST");
    EXPECT_EQ(QUrl::fromPercentEncoding(requests[0]->GetString("path").toUtf8()), u"/app/销售订单/new"_qs);
    const plat::JsonPtr parts = requests[0]->Get("parts");
    ASSERT_EQ(parts->Count(), 1);
    EXPECT_EQ(parts->At(0)->GetString("name"), "formJson");
    const plat::JsonPtr table = plat::TJsonNode::Parse(parts->At(0)->GetString("text"))->Get("dataTableList")->At(0);
    EXPECT_EQ(table->GetString("tableCaption"), u"销售订单"_qs) << table->AsJson().toStdString();
    EXPECT_EQ(table->Get("insertRecList")->Count(), 1) << table->AsJson().toStdString();
    EXPECT_TRUE(table->AsJson().contains(u"ACME"_qs));
    EXPECT_TRUE(table->AsJson().contains(u"张三"_qs));
    EXPECT_EQ(Rest, QStringList{"rest"});
}

TEST_F(TNavigateProcedures, an_asynchronous_commit_goes_on_at_once_and_a_failing_one_shows_nothing)
{
    const quilltest::TProcessLog log(4);
    const qsizetype before = LinesLogged(QStringLiteral("后台提交新表单"));
    FServer.Get(QStringLiteral("/_test/bizforms?failSave=1&postDelayMs=300"));

    EXPECT_TRUE(RunStep(R"({"name":"commitNewForm","templateName":"销售订单","isAsyncPost":true,
        "initValueList":[{"param":"f2","value":"\"ACME\""}]})"));

    EXPECT_EQ(Rest, QStringList{"rest"});
    EXPECT_TRUE(quilltest::WaitFor([&] { return LinesLogged(QStringLiteral("后台提交新表单")) > before; }));
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_TRUE(Requests().contains(u"POST /app/销售订单/new"_qs));
}

} // namespace OrviFormNavigateProcedures_test
