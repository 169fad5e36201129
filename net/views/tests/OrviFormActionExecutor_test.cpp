#include "OrviFormActionExecutor.h"

#include "BizViewTestBed.h"
#include "OrviBizViewUrl.h"
#include "OrviHttpException.h"
#include "OrviHttpFormInfo.h"
#include "OrviMultiPartParamList.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrlQuery>
#include <QtGui/QImage>

using namespace netviewstest;

// The parts' content types come from the system's MIME database, which the
// test's own data folders do not hold; it is read-only, so the tests may use it.
const quilltest::TRestoreBeforeEachTest useSystemMimeDatabase([] {
    const QByteArray dirs = qgetenv("XDG_DATA_DIRS");
    if (!dirs.endsWith(":/usr/share"))
        qputenv("XDG_DATA_DIRS", dirs + ":/usr/share");
});

namespace {

// What the server saw of one multipart part.
struct TPart
{
    QString Name;
    QString FileName;
    QString Type;
    QString Text;
    bool IsFile = false;
};

std::vector<TPart> PartsOf(const plat::JsonPtr &ARequest)
{
    std::vector<TPart> parts;
    const plat::JsonPtr list = ARequest ? ARequest->Get("parts") : plat::JsonPtr();
    if (!list)
        return parts;
    for (const plat::JsonPtr &part : list->Elements())
        parts.push_back({part->GetString("name"), part->GetString("filename"), part->GetString("type"),
                         part->GetString("text"), !part->Get("filename")->IsNull()});
    return parts;
}

QStringList NamesOf(const std::vector<TPart> &AParts)
{
    QStringList names;
    for (const TPart &part : AParts)
        names << part.Name;
    return names;
}

QUrlQuery QueryOf(const plat::JsonPtr &ARequest)
{
    return QUrlQuery(QUrl(ARequest->GetString("path")).query());
}

// A page of template 订单 whose view knows the customer and can give its
// style file.
class TOrviFormActionExecutorTest : public TBizViewTestBed
{
protected:
    void SetUp() override
    {
        TBizViewTestBed::SetUp();
        FView.Data = {{u"客户"_qs, u"华为"_qs}, {"amount", "12.5"}};
    }

    std::unique_ptr<TOrviFormActionInfo> Action(const QString &AMethod, const QString &AEnctype = QString())
    {
        auto action = TOrviFormActionInfo::CreateAsynAction(FServer.Url("/_test/status"), AMethod);
        action->FormEnctype = AEnctype;
        action->FieldList().AddItem("customer", u"客户"_qs);
        action->FieldList().AddItem("amount", "amount");
        return action;
    }

    // Runs the action and gives the request the server saw, none when it
    // raised (the exception's message then in FRaised).
    plat::JsonPtr Run(const TOrviFormActionInfo &AAction, IOrviBizView *AView)
    {
        FServer.Reset();
        FRaised.clear();
        try {
            TOrviFormActionExecutor::Execute(AView, AAction, FResponse);
        } catch (const Exception &E) {
            FRaised = E.Message();
            return nullptr;
        }
        return FServer.LastRequest();
    }

    TOrviStringResponse FResponse;
    QString FRaised;
};

} // namespace

TEST_F(TOrviFormActionExecutorTest, a_multipart_post_sends_text_fields_and_style_data_as_a_file)
{
    auto action = Action("post", "MULTIPART/FORM-DATA");
    action->FieldList().AddItem("style", "X-ORVI-FORM-STYLE");

    const plat::JsonPtr request = Run(*action, &FView);

    ASSERT_TRUE(request) << FRaised.toStdString();
    EXPECT_EQ(request->GetString("method"), "POST");
    const std::vector<TPart> parts = PartsOf(request);
    ASSERT_EQ(NamesOf(parts), (QStringList{"customer", "amount", "style"}));
    EXPECT_FALSE(parts[0].IsFile);
    EXPECT_EQ(parts[0].Text, u"华为"_qs);
    EXPECT_EQ(parts[1].Text, "12.5");
    EXPECT_TRUE(parts[2].IsFile);
    EXPECT_EQ(parts[2].FileName, "form.xlsx");
    EXPECT_EQ(parts[2].Type, FView.StyleContentType);
    EXPECT_EQ(parts[2].Text, "style-bytes");
    EXPECT_EQ(FView.StyleAsked, "X-ORVI-FORM-STYLE");
}

TEST_F(TOrviFormActionExecutorTest, a_post_without_enctype_sends_url_encoded_pairs_and_refuses_style_data)
{
    const plat::JsonPtr request = Run(*Action("POST"), &FView);
    auto styled = Action("POST");
    styled->FieldList().AddItem("style", "x-orvi-bpmn2.0");
    const plat::JsonPtr refused = Run(*styled, &FView);

    ASSERT_TRUE(request) << FRaised.toStdString();
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(request, "Content-Type")
                    .startsWith("application/x-www-form-urlencoded"));
    const QUrlQuery body(request->GetString("body"));
    EXPECT_EQ(body.queryItemValue("customer", QUrl::FullyDecoded), u"华为"_qs);
    EXPECT_EQ(body.queryItemValue("amount"), "12.5");
    EXPECT_FALSE(refused);
    EXPECT_EQ(FRaised, u"formEnctype属性如果要提交非文本数据，请设置为[multipart/form-data]"_qs);
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviFormActionExecutorTest, get_and_delete_send_the_fields_as_query_parameters)
{
    for (const QString method : {"GET", "delete"}) {
        SCOPED_TRACE(method.toStdString());

        const plat::JsonPtr request = Run(*Action(method), &FView);

        ASSERT_TRUE(request) << FRaised.toStdString();
        EXPECT_EQ(request->GetString("method"), method.toUpper());
        EXPECT_EQ(QueryOf(request).queryItemValue("customer", QUrl::FullyDecoded), u"华为"_qs);
        EXPECT_EQ(QueryOf(request).queryItemValue("amount"), "12.5");
        EXPECT_TRUE(request->GetString("body").isEmpty());
    }
}

TEST_F(TOrviFormActionExecutorTest, other_methods_and_a_missing_view_are_refused_before_sending)
{
    const plat::JsonPtr patch = Run(*Action("PATCH"), &FView);
    const QString patchText = FRaised;
    const plat::JsonPtr patchWithoutView = Run(*Action("PATCH"), nullptr);
    const QString patchWithoutViewText = FRaised;
    const plat::JsonPtr noView = Run(*Action("POST"), nullptr);

    EXPECT_FALSE(patch);
    EXPECT_EQ(patchText, u"不支持的Http方法[PATCH], 联系开发人员检查!"_qs);
    EXPECT_FALSE(patchWithoutView);
    EXPECT_EQ(patchWithoutViewText, u"不支持的Http方法[PATCH], 联系开发人员检查!"_qs);
    EXPECT_FALSE(noView);
    EXPECT_EQ(FRaised, u"提交表单时，业务视图对象为空，请联系开发人员检查！"_qs);
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviFormActionExecutorTest, redirects_are_followed_only_when_the_action_retries_data)
{
    const QString redirect = FServer.Url("/_test/redirect?to=%2F_test%2Fstatus%3Fbody%3Dfollowed");
    auto retry = TOrviFormActionInfo::CreateAsynPostAction(redirect, orsRetryData);
    auto page = TOrviFormActionInfo::CreateAsynPostAction(redirect, orsPage);

    FServer.Reset();
    TOrviFormActionExecutor::Execute(&FView, *retry, FResponse);
    const auto unfollowed =
        quilltest::Raised<EOrviRedirectException>([&] { TOrviFormActionExecutor::Execute(&FView, *page, FResponse); });

    EXPECT_EQ(FServer.Paths(), (QStringList{"POST /_test/redirect?to=/_test/status?body=followed",
                                            "GET /_test/status?body=followed",
                                            "POST /_test/redirect?to=/_test/status?body=followed"}));
    ASSERT_TRUE(unfollowed);
    EXPECT_EQ(unfollowed->RedirectUrl, "/_test/status?body=followed");
}

TEST_F(TOrviFormActionExecutorTest, a_synchronous_action_opens_its_address_at_its_target)
{
    auto action = TOrviFormActionInfo::CreateGetAction("/app/x");
    action->FieldList().AddItem("customer", u"客户"_qs);
    const QString url = FServer.Url("/app/x?customer=%E5%8D%8E%E4%B8%BA");

    action->Target = latDlg;
    TOrviFormActionExecutor::Execute(&FView, *action, FResponse);
    action->Target = latTop;
    TOrviFormActionExecutor::Execute(&FView, *action, FResponse);
    action->Target = latPage;
    TOrviFormActionExecutor::Execute(&FView, *action, FResponse);
    action->Target = latSelf;
    EXPECT_THROW(TOrviFormActionExecutor::Execute(&FView, *action, FResponse), EOrviIgnoreException);

    const std::vector<QStringList> activated = BrowserGot(1150, 3);
    const std::vector<QStringList> opened = BrowserGot(1148, 1);
    ASSERT_EQ(activated.size(), 3u);
    EXPECT_EQ(activated[0], (QStringList{url, "dialog", "", ""}));
    EXPECT_EQ(activated[1], (QStringList{url, "", "", ""}));
    EXPECT_EQ(activated[2], (QStringList{url, "_self", "", ""}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].value(0), url);
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviFormActionExecutorTest, save_form_posts_exactly_one_text_part)
{
    FServer.Reset();

    TOrviPostFormExecutor::SaveForm(*FService, FServer.Url("/_test/status?body=saved"), R"({"a":1})", FResponse);

    const std::vector<TPart> parts = PartsOf(FServer.LastRequest());
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].Name, "formJson");
    EXPECT_FALSE(parts[0].IsFile);
    EXPECT_EQ(parts[0].Text, R"({"a":1})");
    EXPECT_EQ(FResponse.GetContent(), "saved");
}

TEST_F(TOrviFormActionExecutorTest, form_options_go_to_the_option_rules_of_the_view)
{
    TOrviStringResponse batch;

    TOrviPostFormExecutor::SetFormOptions(FView, u"订单"_qs, "5001", R"({"locked":true})", FResponse);
    TOrviPostFormExecutor::BatchSetFormOptions(FView, u"订单"_qs, R"({"state":2})", batch);

    EXPECT_EQ(FServer.Paths(), (QStringList{u"POST /app/订单/5001/options"_qs, u"POST /app/订单/listState"_qs}));
    EXPECT_EQ(FResponse.GetContent(), uR"({"templateName": "订单", "formId": "5001", "options": {"locked": true}})"_qs);
    EXPECT_EQ(batch.GetContent(), uR"({"templateName": "订单", "options": {"state": 2}})"_qs);
    EXPECT_EQ(NamesOf(PartsOf(FServer.LastRequest())), QStringList{"optionsJson"});
}

TEST_F(TOrviFormActionExecutorTest, get_sends_extra_headers_and_delete_its_method)
{
    TOrviGetFormExecutor::Execute(*FService, FServer.Url("/_test/status"), "X-Extra: 1\r\nX-More: 2", FResponse);
    const plat::JsonPtr get = FServer.LastRequest();
    TOrviDelFormExecutor::Execute(*FService, FServer.Url(u"/app/订单/77"_qs));
    const plat::JsonPtr del = FServer.LastRequest();

    EXPECT_EQ(get->GetString("method"), "GET");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(get, "X-Extra"), "1");
    EXPECT_EQ(quilltest::TPlatformServer::HeaderOf(get, "X-More"), "2");
    EXPECT_EQ(del->GetString("method"), "DELETE");
    EXPECT_EQ(QUrl::fromPercentEncoding(del->GetString("path").toUtf8()), u"/app/订单/77"_qs);
}

TEST_F(TOrviFormActionExecutorTest, a_file_post_sends_the_file_then_the_template_name)
{
    const QString file = quilltest::MakeTempDir("upload") + "a.png";
    QImage(3, 2, QImage::Format_RGB32).save(file, "PNG");
    TOrviBizPageService record;
    record.Init(FService->FullUrl(), &FView.Rules, FService);
    TOrviPostFileResponse response;

    TOrviPostFileExecutor::PostFile(*FService, TOrviNetWorkObserver(),
                                    TOrviBizPageServiceUrl::GetPostFileUri(record, u"订单"_qs), file, QString(),
                                    u"订单"_qs, response);

    const plat::JsonPtr request = FServer.LastRequest();
    EXPECT_EQ(QUrl::fromPercentEncoding(request->GetString("path").toUtf8()), u"/app/订单/file"_qs);
    const std::vector<TPart> parts = PartsOf(request);
    ASSERT_EQ(NamesOf(parts), (QStringList{"file", "templateName"}));
    EXPECT_EQ(parts[0].FileName, "a.png");
    EXPECT_EQ(parts[0].Type, "image/png");
    EXPECT_EQ(parts[1].Text, u"订单"_qs);
    EXPECT_EQ(response.FileSize, QFileInfo(file).size());
    const plat::JsonPtr answer = plat::TJsonNode::Parse(response.GetContent());
    ASSERT_TRUE(answer);
    EXPECT_GT(answer->GetInteger("fileId"), 0);
    EXPECT_EQ(answer->GetString("fileName"), "a.png");
    EXPECT_EQ(answer->GetInteger("fileSize"), response.FileSize);
}

TEST_F(TOrviFormActionExecutorTest, a_stream_post_sends_the_bare_file_name_and_its_size)
{
    QBuffer stream;
    stream.setData("0123456789");
    stream.open(QIODevice::ReadOnly);
    stream.seek(4);
    TOrviPostFileResponse response;

    TOrviPostFileExecutor::PostFile(*FService, TOrviNetWorkObserver(), FServer.Url(u"/app/订单/file"_qs),
                                    "/x/y/b.txt", stream, u"订单"_qs, response);

    const std::vector<TPart> parts = PartsOf(FServer.LastRequest());
    ASSERT_EQ(NamesOf(parts), (QStringList{"file", "templateName"}));
    EXPECT_EQ(parts[0].FileName, "b.txt");
    EXPECT_EQ(parts[0].Text, "0123456789");
    EXPECT_EQ(response.FileSize, 10);
}

TEST_F(TOrviFormActionExecutorTest, a_missing_file_raises_before_anything_is_sent)
{
    TOrviPostFileResponse response;

    const auto error = quilltest::Raised<EOrviException>([&] {
        TOrviPostFileExecutor::PostFile(*FService, TOrviNetWorkObserver(), FServer.Url("/app/t/file"),
                                        quilltest::TempRoot() + "/missing.png", QString(), "t", response);
    });

    ASSERT_TRUE(error);
    EXPECT_TRUE(error->Message().contains("missing.png"));
    EXPECT_TRUE(FServer.Requests().isEmpty());
}

TEST_F(TOrviFormActionExecutorTest, an_uploaded_file_reads_back_by_the_record_and_file_rules)
{
    QBuffer stream;
    stream.setData("file-bytes");
    stream.open(QIODevice::ReadOnly);
    TOrviPostFileResponse upload;
    TOrviPostFileExecutor::PostFile(*FService, TOrviNetWorkObserver(), FServer.Url(u"/app/文件/file"_qs), "c.bin",
                                    stream, u"文件"_qs, upload);
    const QString id = QString::number(plat::TJsonNode::Parse(upload.GetContent())->GetInteger("fileId"));
    TOrviBizPageService record;
    record.Init(FService->FullUrl(), &FView.Rules, FService);
    const auto get = [&](const QString &AUrl, const QString &AAccept) {
        TOrviNetRequest request;
        request.Method = "GET";
        request.Accept = AAccept;
        TOrviStringResponse response;
        FService->QueryData(AUrl, request, response);
        return QString::fromUtf8(response.ContentBytes());
    };

    const QString json = get(TOrviBizPageServiceUrl::GetFileUri(record, u"文件"_qs, id), "application/x-orvi");
    const QString bytes = get(TOrviBizPageServiceUrl::GetFileUri(record, u"文件"_qs, id), "application/octet-stream");
    const QString download = get(TOrviBizPageServiceUrl::GetAttchmentUri(record, u"文件"_qs, id), "*/*");

    EXPECT_EQ(plat::TJsonNode::Parse(json)->GetString("fileName"), "c.bin");
    EXPECT_EQ(bytes, "file-bytes");
    EXPECT_EQ(download, "file-bytes");
}

TEST_F(TOrviFormActionExecutorTest, a_downloaded_file_is_asked_again_with_its_etag_and_served_from_the_cache)
{
    QBuffer stream;
    stream.setData("cached-bytes");
    stream.open(QIODevice::ReadOnly);
    TOrviPostFileResponse upload;
    TOrviPostFileExecutor::PostFile(*FService, TOrviNetWorkObserver(), FServer.Url("/app/t/file"), "d.bin", stream,
                                    "t", upload);
    const QString url = FServer.Url("/app/t/file/") + plat::TJsonNode::Parse(upload.GetContent())->GetString("fileId");
    const auto download = [&] {
        QBuffer content;
        content.open(QIODevice::ReadWrite);
        FService->GetFile(url, content, datF5, "application/octet-stream");
        return content.data();
    };

    const QByteArray first = download();
    FServer.Reset();
    const QByteArray second = download();

    EXPECT_EQ(first, "cached-bytes");
    EXPECT_EQ(second, "cached-bytes");
    EXPECT_TRUE(quilltest::TPlatformServer::HeaderOf(FServer.LastRequest(), "If-None-Match").startsWith(u'"'));
}

TEST_F(TOrviFormActionExecutorTest, a_barcode_address_keeps_its_query_and_answers_a_picture)
{
    TOrviBizPageService record;
    record.Init(FService->FullUrl(), &FView.Rules, FService);
    const QString fileId = "barcode/QR?msg=a b&height=10&dpi=96&moduleWidth=0.254000";
    const QString url = TOrviBizPageServiceUrl::GetAttchmentUri(record, "barcode", fileId);
    QBuffer picture;
    picture.open(QIODevice::ReadWrite);

    FService->GetFile(url, picture, datComm, "application/octet-stream");

    EXPECT_EQ(QUrl::fromPercentEncoding(FServer.LastRequest()->GetString("path").toUtf8()).replace(u'+', u' '),
              "/app/barcode/file/" + fileId);
    const QImage image = QImage::fromData(picture.data(), "PNG");
    EXPECT_FALSE(image.isNull());
}
