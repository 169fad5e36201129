/*
 * Checks how forms, templates and style files are read, saved and deleted, by comparing the
 * requests a local server recorded as well as the objects filled from its answers. The calls go
 * through a view or its page service, whose rules turn template names and ids into addresses. Last
 * and Paths read the server's record, so the record is cleared after preparations and a request of
 * interest is kept before the next one replaces it. Style cases first store a style through the
 * designer page and then load it into a stream or a grid.
 */
#include "OrviFormPersister.h"

#include "BizViewFixture.h"
#include "GxCustomDataGrid.h"
#include "OrviForm.h"
#include "OrviHttpException.h"
#include "OrviRangeForm.h"
#include "OrviTemporaryResourseDB.h"
#include "OrviUserTemplate.h"

#include <QtCore/QFile>
#include <QtCore/QUuid>

using namespace modelformstest;

namespace {

const QString SalesOrder = QStringLiteral("销售订单");
// The UTF-8 bytes of 销售订单, three for each of its four characters, as they stand in a raw request
// path.
const QString EncodedSalesOrder = QStringLiteral("%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95");

struct TPart
{
    QString Name;
    QString FileName;
    QString Type;
    QString Text;
    // Taken from whether the part has a filename at all, so a file part with an empty name still
    // counts as a file.
    bool IsFile = false;
};

std::vector<TPart> PartsOf(const plat::JsonPtr &ARequest)
{
    std::vector<TPart> parts;
    for (const plat::JsonPtr &part : ARequest->Get("parts")->Elements())
        parts.push_back({part->GetString("name"), part->GetString("filename"), part->GetString("type"),
                         part->GetString("text"), !part->Get("filename")->IsNull()});
    return parts;
}

// Marks file parts, so comparing one list checks names, order and kind together: a form with a
// file gives formJson, file(file).
QStringList NamesOf(const std::vector<TPart> &AParts)
{
    QStringList names;
    for (const TPart &part : AParts)
        names << part.Name + (part.IsFile ? QStringLiteral("(file)") : QString());
    return names;
}

// The result owns the template. Used as *TemplateOf(...) inside a call, the temporary lives until
// that call has ended, so passing the reference on is valid.
std::unique_ptr<TOrviBaseTemplate> TemplateOf(const QString &AJson)
{
    auto templ = std::make_unique<TOrviBaseTemplate>();
    templ->ReadFromJsonStr(AJson);
    return templ;
}

// A view of the server's application whose address is the form 5001 of
// 销售订单, with the application's resource rules.
class TFormPersisterTest : public TBizViewFixture
{
protected:
    void SetUp() override
    {
        TBizViewFixture::SetUp();
        LoadView();
        FView->SetUrl(FServer.Url(PagePath));
        // Comes last, so the requests made while the view was loading do not count in a case.
        FServer.Reset();
    }

    plat::JsonPtr Last() const { return FServer.LastRequest(); }
    QString LastPath() const { return Last()->GetString("path"); }

    void LoadSalesOrder(TOrviRangeForm &AForm) { TOrviFormReader::LoadForm(*FView, SalesOrder, "5001", AForm); }

    // Saves the template 销售订单 with AStyle as its style file s1 through the designer page.
    void SaveStyle(const QByteArray &AStyle)
    {
        QString json;
        TOrviFormReader::LoadTemplate(*FView, SalesOrder, json);
        // SaveTemplate has no parameters for its input: it takes the JSON from the view's data,
        // the file from the view's Style and the target from the view's address, so these are set
        // beforehand.
        FView->Data["x-orvi-form-data"] = Text(json);
        FView->Style = AStyle;
        FView->SetUrl(FServer.Url("/app/销售订单/design"));
        TOrviUserTemplate saved;
        TOrviFormSaver::SaveTemplate(*FView, saved);
        // Puts the form's address back and forgets the requests made here, so a case that calls
        // this helper sees just its own.
        FView->SetUrl(FServer.Url(PagePath));
        FServer.Reset();
    }
};

} // namespace

TEST_F(TFormPersisterTest, a_form_is_read_from_its_rule_address_with_the_template_name_encoded)
{
    TOrviRangeForm form;

    LoadSalesOrder(form);

    EXPECT_EQ(Last()->GetString("method"), "GET");
    EXPECT_EQ(LastPath(), "/app/" + EncodedSalesOrder + "/5001");
    EXPECT_EQ(form.FormID(), "5001");
    ASSERT_TRUE(form.Template());
    EXPECT_EQ(form.Template()->GetName(), SalesOrder);
}

TEST_F(TFormPersisterTest, names_and_ids_fill_the_rules_as_one_path_segment_each)
{
    struct TCase
    {
        QString TemplateName;
        QString FormId;
        QString Path;
    };
    // A slash inside a name becomes %2F and so cannot start a new segment. The name .. is written
    // %2E%2E, since a plain one would be taken as a step up. The percent sign is encoded too: %41
    // goes out as %2541 and is not read as the letter A.
    const TCase cases[] = {
        {"a/../b", "1", "/app/a%2F..%2Fb/1"},
        {"..", "x", "/app/%2E%2E/x"},
        {u"订单"_qs, "5/../6", "/app/%E8%AE%A2%E5%8D%95/5%2F..%2F6"},
        {"a?b#c", "%41", "/app/a%3Fb%23c/%2541"},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.TemplateName.toStdString());
        TOrviRangeForm form;

        // The server may well refuse these names, so whatever is raised is ignored and the
        // requested path alone is compared.
        quilltest::RaisedMessage<Exception>([&] { TOrviFormReader::LoadForm(*FView, item.TemplateName, item.FormId, form); });

        EXPECT_EQ(LastPath(), item.Path);
    }
}

TEST_F(TFormPersisterTest, a_template_comes_from_the_form_template_address_else_its_class_template_name)
{
    struct TCase
    {
        QString Form;
        QString Path;
    };
    // In the first case the relative address template is resolved against the form's page,
    // /app/销售订单/5001, and the class template name 其他 is not used. In the second the address is
    // empty, so the class template name fills the rule.
    const TCase cases[] = {
        {R"({"templateUrl": "template", "classTemplateName": "其他"})", "/app/" + EncodedSalesOrder + "/template"},
        {R"({"templateUrl": "", "classTemplateName": "销售订单"})", "/app/" + EncodedSalesOrder + "/template"},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Form.toStdString());
        TOrviUserTemplate templ;

        TOrviFormReader::LoadTemplate(*FView, *TemplateOf(item.Form), templ);

        // Both sides are decoded, so the comparison does not depend on how the characters were
        // spelled in the request.
        EXPECT_EQ(QUrl::fromPercentEncoding(LastPath().toUtf8()), QUrl::fromPercentEncoding(item.Path.toUtf8()));
        EXPECT_EQ(templ.GetName(), SalesOrder);
        EXPECT_EQ(templ.Version(), 3);
    }
}

TEST_F(TFormPersisterTest, a_form_without_template_address_and_class_template_name_asks_for_nothing)
{
    TOrviUserTemplate templ;

    const QString raised = quilltest::RaisedMessage<Exception>([&] { TOrviFormReader::LoadTemplate(*FView, *TemplateOf("{}"), templ); });

    EXPECT_EQ(raised, u"表单的TemplateUrl属性为空，请联系开发人员检查!"_qs);
    // The check comes before the request, so nothing may have reached the server.
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TFormPersisterTest, saving_a_form_posts_one_text_part_and_applies_the_answer)
{
    TOrviRangeForm form;
    LoadSalesOrder(form);
    // Taken before the save, because applying the answer changes the form and its JSON would no
    // longer be what was sent.
    const QString sent = form.SaveToJsonStr();
    QString contentType;

    TOrviFormSaver::SaveForm(*FView, FServer.Url(PagePath), form, contentType);

    EXPECT_EQ(Last()->GetString("method"), "POST");
    ASSERT_EQ(NamesOf(PartsOf(Last())), QStringList{"formJson"});
    EXPECT_EQ(PartsOf(Last())[0].Text, sent);
    EXPECT_EQ(contentType, "application/x-orvi-form-delta+json");
    // The form was loaded with version 7 and takes the next number from the answer.
    EXPECT_EQ(form.Version(), 8);
}

TEST_F(TFormPersisterTest, the_form_applies_a_save_answer_by_its_content_type)
{
    struct TCase
    {
        QString SaveType;
        QString ContentType;
        QString Raised;
    };
    // An answer with a full form or with plain JSON is applied; another content type raises an
    // error that names it.
    const TCase cases[] = {
        {"form", "application/x-orvi-form+json", "(nothing raised)"},
        {"application/json", "application/json", "(nothing raised)"},
        {"text/plain", "text/plain",
         u"更新表单时出错，无法处理为text/plain的数据, 请联系开发人员处理！"_qs},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.SaveType.toStdString());
        // Tells the server which content type to use for its answer to the save that follows.
        FServer.Get("/_test/bizforms?saveType=" + QUrl::toPercentEncoding(item.SaveType));
        TOrviRangeForm form;
        LoadSalesOrder(form);
        // Read instead of fixed at a number, as the saves of earlier rounds may already have
        // raised the server's version.
        const std::int32_t before = form.Version();
        QString contentType;

        const QString raised =
            quilltest::RaisedMessage<Exception>([&] { TOrviFormSaver::SaveForm(*FView, FServer.Url(PagePath), form, contentType); });

        EXPECT_EQ(raised, item.Raised);
        EXPECT_EQ(contentType, item.ContentType);
        // Refusing the answer must leave the form as it was: the version goes up by one when
        // nothing is raised and stays otherwise.
        EXPECT_EQ(form.Version(), item.Raised == "(nothing raised)" ? before + 1 : before);
    }
}

TEST_F(TFormPersisterTest, a_file_form_posts_its_commit_and_the_file_and_applies_the_answer_as_a_delta_when_asked)
{
    const QString file = quilltest::MakeTempDir("file-form") + "报价.txt";
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("quote");
    out.close();
    TOrviRangeForm applied;
    LoadSalesOrder(applied);
    TOrviRangeForm kept;
    LoadSalesOrder(kept);
    // Kept from before the save, since applying the answer changes what the form would commit.
    const QString commit = applied.ToCommitJsonStr();

    TOrviFormSaver::SaveFileForm(*FView, FServer.Url(PagePath), applied, file, true);
    // Read before the second save, after which Last would return that request.
    const std::vector<TPart> parts = PartsOf(Last());
    TOrviFormSaver::SaveFileForm(*FView, FServer.Url(PagePath), kept, file, false);

    ASSERT_EQ(NamesOf(parts), (QStringList{"formJson", "file(file)"}));
    EXPECT_EQ(parts[0].Text, commit);
    EXPECT_EQ(parts[1].FileName, u"报价.txt"_qs);
    EXPECT_EQ(parts[1].Text, "quote");
    // The two forms start at version 7 and differ in the last argument: true applies the answer as
    // a delta and gives 8, false leaves the form at 7.
    EXPECT_EQ(applied.Version(), 8);
    EXPECT_EQ(kept.Version(), 7);
}

TEST_F(TFormPersisterTest, deleting_sends_delete_and_an_unknown_form_is_no_error)
{
    TOrviFormSaver::DelForm(*FView, SalesOrder, "5001");
    // The reread below becomes the last request, so the deletion is kept here.
    const plat::JsonPtr deleted = Last();
    TOrviRangeForm form;
    // Loading the form again has to fail, which shows that the record is gone on the server and
    // not just that a request was sent.
    const QString reread = quilltest::RaisedMessage<Exception>([&] { LoadSalesOrder(form); });

    // Called without a guard: if the unknown id 777 raised an error, the case would fail at this
    // point.
    TOrviFormSaver::DelForm(*FView, SalesOrder, "777");

    EXPECT_EQ(deleted->GetString("method"), "DELETE");
    EXPECT_EQ(deleted->GetString("path"), "/app/" + EncodedSalesOrder + "/5001");
    EXPECT_NE(reread, "(nothing raised)");
    EXPECT_EQ(Last()->GetString("method"), "DELETE");
}

TEST_F(TFormPersisterTest, form_options_post_their_json_and_answer_the_state_properties)
{
    QString state;
    QString listState;

    TOrviFormSaver::SetFormOptions(*FView, SalesOrder, "5001", R"({"locked":true})", state);
    // Kept because the batch call below replaces it as the last request.
    const plat::JsonPtr single = Last();
    TOrviFormSaver::BatchSetFormOptions(*FView, SalesOrder, R"({"locked":false})", listState);

    EXPECT_EQ(single->GetString("path"), "/app/" + EncodedSalesOrder + "/5001/options");
    EXPECT_EQ(NamesOf(PartsOf(single)), QStringList{"optionsJson"});
    EXPECT_TRUE(plat::TJsonNode::Parse(state)->Get("options")->GetBoolean("locked"));
    // The batch call takes no form id, so its address belongs to the template's list instead of
    // one form.
    EXPECT_EQ(LastPath(), "/app/" + EncodedSalesOrder + "/listState");
    EXPECT_FALSE(plat::TJsonNode::Parse(listState)->Get("options")->GetBoolean("locked"));
}

TEST_F(TFormPersisterTest, a_template_save_posts_the_template_and_the_view_style_to_the_view_address)
{
    QString json;
    TOrviFormReader::LoadTemplate(*FView, SalesOrder, json);
    FView->Data["x-orvi-form-data"] = Text(json);
    FView->Style = "vorn-bytes";
    FView->SetUrl(FServer.Url("/app/销售订单/design"));
    TOrviUserTemplate templ;
    // Loading the template above was a request too; clearing the record leaves the save alone in
    // it.
    FServer.Reset();

    TOrviFormSaver::SaveTemplate(*FView, templ);

    const plat::JsonPtr saved = Last();
    const std::vector<TPart> parts = PartsOf(saved);
    ASSERT_EQ(NamesOf(parts), (QStringList{"formJson", "file(file)"}));
    EXPECT_EQ(saved->GetString("method"), "POST");
    EXPECT_EQ(QUrl::fromPercentEncoding(saved->GetString("path").toUtf8()), u"/app/销售订单/design"_qs);
    EXPECT_EQ(parts[0].Text, json);
    // The file is named after the template and not after a file on disk, as the style comes from
    // the view as bytes.
    EXPECT_EQ(parts[1].FileName, u"销售订单.vorn"_qs);
    EXPECT_EQ(parts[1].Type, "application/x-orvi-style-vorn");
    EXPECT_EQ(parts[1].Text, "vorn-bytes");
    EXPECT_EQ(templ.GetName(), SalesOrder);
    // The template was loaded with version 3, so 4 shows that templ was filled from the save's
    // answer.
    EXPECT_EQ(templ.Version(), 4);
}

TEST_F(TFormPersisterTest, readers_and_queries_go_to_their_rule_addresses)
{
    TOrviRangeForm blank;
    QString list;
    QString answer;
    TOrviRangeForm byRecord;

    TOrviFormReader::LoadNewForm(*FView, SalesOrder, blank);
    TOrviFormReader::LoadFormList(*FService, "/app/{templateName}/list", SalesOrder, list);
    TOrviQueryer::QueryData(*FService, "/app/query", R"({"templateName":"销售订单"})", answer, TOrviConsole::No);
    // Read at once, because the next load replaces the query as the last request.
    const std::vector<TPart> queryParts = PartsOf(Last());
    // Loads the same form through a page service created from the view instead of the view itself;
    // the address must be the same.
    TOrviFormReader::LoadForm(FView->CreateBizPageService(), SalesOrder, "5001", byRecord);

    // Paths lists the method with the decoded path, whereas LastPath keeps the percent-encoding.
    const QStringList expected{"GET /app/销售订单/new", "GET /app/销售订单/list", "POST /app/query",
                               "GET /app/销售订单/5001"};
    EXPECT_EQ(FServer.Paths(), expected);
    EXPECT_TRUE(blank.IsNew());
    EXPECT_EQ(plat::TJsonNode::Parse(list)->Get("dataTableList")->Count(), 1);
    EXPECT_EQ(NamesOf(queryParts), QStringList{"queryParams"});
    EXPECT_EQ(plat::TJsonNode::Parse(answer)->Get("queryParams")->GetString("templateName"), SalesOrder);
    EXPECT_EQ(byRecord.FormID(), "5001");
}

TEST_F(TFormPersisterTest, a_template_without_style_address_or_id_loads_no_style)
{
    // The id 0, an empty id and a missing one mean the same: there is no style, so the stream
    // stays empty and no request is made.
    const QString cases[] = {R"({"styleFileId": "0"})", R"({"styleFileId": ""})", "{}"};

    for (const QString &item : cases) {
        SCOPED_TRACE(item.toStdString());
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);

        TOrviFileLoader::LoadStyleFile(*FView, *TemplateOf(item), stream, datComm);

        EXPECT_TRUE(stream.data().isEmpty());
        EXPECT_TRUE(FServer.Requests().isEmpty());
    }
}

TEST_F(TFormPersisterTest, a_style_address_answered_404_is_tried_once_more_by_the_style_id)
{
    SaveStyle("saved-style");
    QBuffer stream;
    stream.open(QIODevice::ReadWrite);
    const auto templ =
        TemplateOf(R"({"templateName": "销售订单", "styleFileUrl": "/styles/gone.xlsx", "styleFileId": "s1"})");

    // The style address is tried first and answers 404; the second request is built from the
    // template name and the id s1.
    TOrviFileLoader::LoadStyleFile(*FView, *templ, stream, datComm);

    // The stream must hold the style alone, with nothing left of the 404 answer.
    EXPECT_EQ(stream.data(), "saved-style");
    EXPECT_EQ(FServer.Paths(), (QStringList{"GET /styles/gone.xlsx", u"GET /app/销售订单/style/s1"_qs}));
}

TEST_F(TFormPersisterTest, a_style_id_answered_404_passes_the_error_on)
{
    // In the second case the style address is the very one the id leads to, so a second try would
    // repeat the same request. One request is expected both times.
    const QString cases[] = {
        R"({"templateName": "销售订单", "styleFileId": "s9"})",
        R"({"templateName": "销售订单", "styleFileUrl": "/app/销售订单/style/s9", "styleFileId": "s9"})",
    };

    for (const QString &item : cases) {
        SCOPED_TRACE(item.toStdString());
        FServer.Reset();
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);

        const auto error = quilltest::Raised<EOrviServerInnerException>(
            [&] { TOrviFileLoader::LoadStyleFile(*FView, *TemplateOf(item), stream, datComm); });

        // Stops the case here if nothing was raised, since error is dereferenced on the next line.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->ErrorCode, 404);
        EXPECT_EQ(FServer.Paths(), QStringList{u"GET /app/销售订单/style/s9"_qs});
    }
}

TEST_F(TFormPersisterTest, a_stream_failure_becomes_a_style_error)
{
    // A device that fails as the style is asked for again.
    class TFailingStream : public QBuffer
    {
    public:
        // The stream is moved back before the second request, so this failure occurs after the
        // first address has answered 404.
        bool seek(qint64) override { throw EPlainError(u"流定位出错"_qs); }
    };
    TFailingStream stream;
    stream.open(QIODevice::ReadWrite);
    const auto templ =
        TemplateOf(R"({"templateName": "销售订单", "styleFileUrl": "/styles/gone.xlsx", "styleFileId": "s1"})");

    const QString raised = quilltest::RaisedMessage<Exception>([&] { TOrviFileLoader::LoadStyleFile(*FView, *templ, stream, datComm); });

    // A failure that is not a server answer is wrapped: the prefix names the style file and the
    // original message follows it.
    EXPECT_EQ(raised, u"加载样式文件出错:流定位出错"_qs);
}

TEST_F(TFormPersisterTest, a_grid_reads_a_workbook_style_as_its_own)
{
    TVornDataGrid source;
    source.SetColCount(4);
    source.SetRowCount(4);
    source.GetCells(2, 2).SetAsString(u"客户"_qs);
    QBuffer workbook;
    workbook.open(QIODevice::WriteOnly);
    source.SaveToStream(workbook, true);
    // The helper posts these workbook bytes like any other style; how they are read later is
    // decided by the styleFileType of the template, here xlsx.
    SaveStyle(workbook.data());
    const auto templ = TemplateOf(R"({"templateName": "销售订单", "styleFileId": "s1", "styleFileType": "xlsx"})");
    TVornDataGrid grid;

    TOrviFileLoader::LoadStyleFile(*FView, *templ, grid, datF5);

    // The cell text has passed through the workbook, the server and the loader, so it has to equal
    // what source was given.
    EXPECT_EQ(grid.GetCells(2, 2).GetAsString(), u"客户"_qs);
}

TEST_F(TFormPersisterTest, an_xml_style_goes_to_the_installed_reader)
{
    SaveStyle("<form/>");
    const auto templ = TemplateOf(R"({"templateName": "销售订单", "styleFileId": "s1", "styleFileType": "xml"})");
    TVornDataGrid grid;
    // Run before a reader is installed, to get the error that an xml style raises without one.
    const QString withoutReader = quilltest::RaisedMessage<Exception>([&] { TOrviFileLoader::LoadStyleFile(*FView, *templ, grid, datF5); });
    QByteArray read;
    TOrviFileLoader::SetXmlStyleReader([&](TOrviBaseTemplate &ATemplate, TGxCustomDataGrid &AGrid, QIODevice &AStream) {
        EXPECT_EQ(&ATemplate, templ.get());
        EXPECT_EQ(&AGrid, &grid);
        // The content is copied inside the callback, while the stream is certain to exist.
        read = AStream.readAll();
    });

    TOrviFileLoader::LoadStyleFile(*FView, *templ, grid, datF5);
    // The reader is static and refers to locals of this case, so it has to be removed before they
    // go out of scope.
    TOrviFileLoader::SetXmlStyleReader({});

    EXPECT_EQ(withoutReader, u"TOrviFileLoader的方法LoadFromXml未实现，请联系开发人员检查!"_qs);
    EXPECT_EQ(read, "<form/>");
}

TEST_F(TFormPersisterTest, the_template_loader_serves_a_cached_version_and_fetches_a_missing_one)
{
    // A new id for each run, as a template stored under a fixed id by an earlier run could be
    // served from the cache and make the first count 0.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString first, cached, other, anonymous;

    TOrviTemplateLoader::Load(*FView, id, SalesOrder, "3", first);
    const int afterFirst = int(FServer.Requests().size());
    TOrviTemplateLoader::Load(*FView, id, SalesOrder, "3", cached);
    const int afterCached = int(FServer.Requests().size());
    // The id is known but version 4 is not stored, so this one is fetched.
    TOrviTemplateLoader::Load(*FView, id, SalesOrder, "4", other);
    TOrviTemplateLoader::Load(*FView, QString(), SalesOrder, "3", anonymous);
    // With an empty id nothing is cached, so the same load asks the server twice. The total is 1
    // for the first load, 0 for the cached one, 1 for version 4 and 2 for these, which makes 4.
    TOrviTemplateLoader::Load(*FView, QString(), SalesOrder, "3", anonymous);

    EXPECT_EQ(afterFirst, 1);
    EXPECT_EQ(afterCached, 1);
    EXPECT_EQ(FServer.Paths().size(), 4);
    EXPECT_EQ(cached, first);
    EXPECT_EQ(TOrviBaseTemplate::GetTemplateName(first), SalesOrder);
    QString stored;
    // Looks into the store itself: a template kept under an empty id could be handed out for a
    // different template.
    EXPECT_FALSE(TOrviTemporaryResourseDBInstance::Instance().GetBizTemplate(QString(), "3", stored));
}
