#include "OrviBizViewUrl.h"

#include "BizViewTestBed.h"
#include "LogSecrets.h"
#include "OrviCookieStore.h"
#include "OrviFormActionExecutor.h"
#include "OrviNameValueItem.h"
#include "OrviParamValueList.h"

#include <QtCore/QUrlQuery>

using namespace netviewstest;

namespace {

// The rules of a page that has "form" and nothing else.
std::unique_ptr<TTestBizView> FormOnlyView()
{
    auto view = std::make_unique<TTestBizView>();
    view->Rules.ReadFromJson(plat::TJsonNode::Parse(R"([{"name": "form", "url": "/app/{templateName}/{formId}"}])"));
    return view;
}

// The query of the last request the server saw, decoded.
QUrlQuery LoggedQuery(const quilltest::TPlatformServer &AServer)
{
    return QUrlQuery(QUrl(AServer.LastRequest()->GetString("path")).query());
}

class TOrviCombinParamToUrlServer : public TBizViewTestBed
{
};

} // namespace

TEST(TOrviBizViewUrl, placeholders_are_filled_from_the_parameters_as_they_are)
{
    struct TCase
    {
        QString Template, Expected;
    } cases[] = {
        {"{templateName}/{id}", u"订单/12"_qs},
        {"{ templateName }/{formId}", u"订单/12"_qs},
        {"/app/{templateName}/file/{formId}?a=b&c", u"/app/订单/file/12?a=b&c"_qs},
        {"no placeholders", "no placeholders"},
        {"{formId}}", "12}"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Template.toStdString());

        const QString url = TOrviFormUrl::GetUri(c.Template, "templateName", u"订单"_qs, "formId", "12");

        EXPECT_EQ(url, c.Expected);
    }
}

TEST(TOrviBizViewUrl, unpaired_and_empty_braces_name_the_whole_template)
{
    const QString empty = u"表达式\"%1\"中{}中是空的，请联系开发人员检查!"_qs;
    struct TCase
    {
        QString Template, Message;
    } cases[] = {
        {"{ }", empty.arg("{ }")},
        {"x}{y}", empty.arg("x}{y}")},
        {"a{}b", empty.arg("a{}b")},
        {"a{b", u"表达式\"a{b\"中{}未成对出现，请联系开发人员检查!"_qs},
        {"{a}/{b", u"表达式\"{a}/{b\"中{}未成对出现，请联系开发人员检查!"_qs},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Template.toStdString());

        const QString text = quilltest::RaisedMessage<Exception>([&] { TOrviFormUrl::GetUri(c.Template, "a", "1"); });

        EXPECT_EQ(text, c.Message);
    }
}

TEST(TOrviBizViewUrl, the_callback_answers_first_then_the_view_then_the_trigger_object)
{
    TTestBizView view;
    view.Data = {{"a", "view-a"}, {"b", "view-b"}};
    TTriggerObject trigger;
    trigger.Props = {{"b", "object-b"}, {"c", "object-c"}};
    const TOrviGetUrlParamValue callback = [](const QString &AName, QString &AValue) {
        if (AName != "a")
            return false;
        AValue = "callback-a";
        return true;
    };

    const QString url = TOrviBizViewUrl::GetUri(&trigger, &view, "{a}/{b}/{c}", callback);
    const QString unknown = quilltest::RaisedMessage<Exception>([&] { TOrviBizViewUrl::GetUri(&trigger, &view, "{x}", callback); });
    const QString noCallback = TOrviBizViewUrl::GetUri(&trigger, &view, "{a}", TOrviGetUrlParamValue());

    EXPECT_EQ(url, "callback-a/view-b/object-c");
    EXPECT_EQ(unknown, u"属性[x]未找到!"_qs);
    EXPECT_EQ(noCallback, "view-a");
}

TEST(TOrviBizViewUrl, the_list_answers_id_as_form_id_ignoring_case_before_the_view)
{
    TTestBizView view;
    view.Data = {{"id", "view-id"}, {"templateName", "view-template"}, {"formId", "view-form"}};
    const TOrviUrlParamList list = TOrviUrlParamList::CreateList("FORMID", "7", "templateName", "");

    const QString url = TOrviBizViewUrl::GetUri(nullptr, &view, "{id}/{formId}/{templateName}", list);

    EXPECT_EQ(url, "7/7/view-template");
    EXPECT_EQ(list.Count(), 1);
}

TEST(TOrviBizViewUrl, without_a_view_a_placeholder_nobody_gives_is_empty)
{
    TTriggerObject trigger;
    trigger.Props = {{"formId", "object-form"}};

    const QString withoutView =
        TOrviBizViewUrl::GetUri(&trigger, nullptr, "{templateName}/{formId}", TOrviUrlParamList());
    const QString emptyId = TOrviFormUrl::GetUri("{templateName}/{formId}", "templateName", "t", "formId", "");

    EXPECT_EQ(withoutView, "/");
    EXPECT_EQ(emptyId, "t/");
}

TEST(TOrviBizViewUrl, the_form_rules_fill_template_name_and_form_id)
{
    TTestBizView view;
    view.Rules.ReadFromJson(plat::TJsonNode::Parse(R"([
        {"name": "form", "url": "/app/{templateName}/{formId}"},
        {"name": "formList", "url": "/app/{templateName}/list"},
        {"name": "blankForm", "url": "/app/{templateName}/new"},
        {"name": "template", "url": "/app/{templateName}/template"}])"));
    TTriggerObject trigger;
    trigger.Props = {{"formId", "9"}};

    EXPECT_EQ(TOrviFormUrl::GetFormUri(nullptr, view, u"订单"_qs, "12"), u"/app/订单/12"_qs);
    EXPECT_EQ(TOrviFormUrl::GetFormUri(&trigger, view, u"订单"_qs, ""), u"/app/订单/9"_qs);
    EXPECT_EQ(TOrviFormUrl::GetFormListUri(nullptr, view, "t"), "/app/t/list");
    EXPECT_EQ(TOrviFormUrl::GetNewFormUri(nullptr, view, "t"), "/app/t/new");
    EXPECT_EQ(TOrviFormUrl::GetTemplateUri(view, "t"), "/app/t/template");
}

TEST(TOrviBizViewUrl, a_rule_the_page_lacks_raises_but_file_posts_have_a_default)
{
    const std::unique_ptr<TTestBizView> view = FormOnlyView();
    TOrviBizPageService record;
    record.Init("http://h/app/p", &view->Rules, nullptr);

    const QString missing = quilltest::RaisedMessage<Exception>([&] { TOrviFormUrl::GetFormListUri(nullptr, *view, "t"); });
    const QString missingForm =
        quilltest::RaisedMessage<Exception>([&] { TOrviBizPageServiceUrl::GetFormUri(TOrviBizPageService(), "t", "1"); });

    EXPECT_EQ(missing, u"ResourceRule[formList]未能找到，请联系开发人员检查!"_qs);
    EXPECT_EQ(missingForm, u"ResourceRule[form]未能找到，请联系开发人员检查!"_qs);
    EXPECT_EQ(TOrviBizPageServiceUrl::GetPostFileUri(record, u"订单"_qs), u"订单/file"_qs);
}

TEST(TOrviBizPageServiceUrl, the_record_rules_fill_their_placeholders)
{
    TOrviResourceRule rules;
    rules.ReadFromJson(plat::TJsonNode::Parse(R"([
        {"name": "form", "url": "/app/{templateName}/{formId}"},
        {"name": "blankForm", "url": "/app/{templateName}/new"},
        {"name": "file", "url": "/app/{templateName}/file/{fileId}"},
        {"name": "fileList", "url": "/app/{templateName}/file"},
        {"name": "template", "url": "/app/{templateName}/template"},
        {"name": "query", "url": "/app/query/{x}"}])"));
    TOrviBizPageService record;
    record.Init("http://h/app/p", &rules, nullptr);

    EXPECT_EQ(TOrviBizPageServiceUrl::GetFormUri(record, "t", "5"), "/app/t/5");
    EXPECT_EQ(TOrviBizPageServiceUrl::GetNewFormUri(record, "t"), "/app/t/new");
    EXPECT_EQ(TOrviBizPageServiceUrl::GetFileUri(record, u"文件"_qs, "8"), u"/app/文件/8"_qs);
    EXPECT_EQ(TOrviBizPageServiceUrl::GetAttchmentUri(record, "barcode", "barcode/QR?msg=a b&height=10"),
              "/app/barcode/file/barcode/QR?msg=a b&height=10");
    EXPECT_EQ(TOrviBizPageServiceUrl::GetPostFileUri(record, "t"), "/app/t/file");
    EXPECT_EQ(TOrviBizPageServiceUrl::GetTemplateRuleUri(record), "/app/{templateName}/template");
    EXPECT_EQ(TOrviBizPageServiceUrl::GetQueryRuleUri(record), "/app/query/{x}");
}

TEST(TOrviBizViewUrl, a_bookmark_follows_a_hash_only_when_there_is_one)
{
    EXPECT_EQ(TOrviBizViewUrl::CombineUrl("u", ""), "u");
    EXPECT_EQ(TOrviBizViewUrl::CombineUrl("u", "b"), "u#b");
}

TEST(TOrviBizViewUrl, cacheable_addresses_carry_the_application_token_of_their_site)
{
    GetOrviCookieStore()->SetCookie("h", "/", "orviToken", "T");

    EXPECT_EQ(TOrviBizViewUrl::GetCacheUrl("http://h/a?x=1"), "http://h/a?x=1&t=T");
    EXPECT_EQ(TOrviBizViewUrl::GetCacheUrl("http://h/a"), "http://h/a?t=T");
    EXPECT_EQ(TOrviBizViewUrl::GetCacheUrl("http://other/a"), "http://other/a");
    EXPECT_EQ(RedactSecrets("GET " + TOrviBizViewUrl::GetCacheUrl("http://h/a")), "GET http://h/a?t=***");
}

TEST(TOrviBizViewUrl, addresses_are_of_the_same_application_when_their_tokens_are_equal)
{
    EXPECT_TRUE(TOrviBizViewUrl::IsSameAppUrl("http://s1/a", "http://s2/b"));

    GetOrviCookieStore()->SetCookie("s1", "/", "orviToken", "T");
    GetOrviCookieStore()->SetCookie("s2", "/", "orviToken", "T");
    GetOrviCookieStore()->SetCookie("s3", "/", "orviToken", "K");

    EXPECT_TRUE(TOrviBizViewUrl::IsSameAppUrl("http://s1/a", "http://s2/b"));
    EXPECT_FALSE(TOrviBizViewUrl::IsSameAppUrl("http://s1/a", "http://s3/b"));
    EXPECT_FALSE(TOrviBizViewUrl::IsSameAppUrl("http://s1/a", "http://s4/b"));
}

TEST(TOrviCombinParamToUrl, parameters_follow_a_question_mark_or_the_query_the_address_has)
{
    TOrviNameValueItemManager pairs;
    pairs.AddItem("a", "1");
    pairs.AddItem("b", "2");
    TOrviNameValueItemManager none;

    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", pairs), "u?a=1&b=2");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u?x=1", pairs), "u?x=1&a=1&b=2");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u?", pairs), "u?a=1&b=2");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", none), "u");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", QStringList{"a=1", "b", u"名=x y"_qs}), "u?a=1&b=&%E5%90%8D=x+y");
}

TEST(TOrviCombinParamToUrl, names_and_values_are_encoded_one_by_one)
{
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", QStringList{"a&b=c#d"}), "u?a%26b=c%23d");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", QStringList{"k=a&b=c"}), "u?k=a%26b%3Dc");
}

TEST(TOrviCombinParamToUrl, a_parameter_value_list_adds_its_own_suffix)
{
    TOrviParamValueList params;
    params.SetValue("p", QStringLiteral("1 2"));

    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", &params), "u?p=1+2");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u?x=1", &params), "u?x=1&p=1+2");
    EXPECT_EQ(TOrviCombinParamToUrl::Combin("u", nullptr), "u");
}

TEST(TOrviCombinParamToUrl, the_fields_take_their_values_from_the_view_and_refuse_style_data)
{
    TTestBizView view;
    view.Data = {{"客户", "华为"}, {"empty", ""}};
    TOrviNameValueItemManager fields;
    fields.AddItem("customer", u"客户"_qs);
    fields.AddItem("nothing", "empty");
    TOrviNameValueItemManager styled;
    styled.AddItem("file", "X-ORVI-FORM-STYLE");

    const QString url = TOrviCombinParamToUrl::Combin("u", view, fields);
    const QString style = quilltest::RaisedMessage<Exception>([&] { TOrviCombinParamToUrl::Combin("u", view, styled); });
    const QString unknown = quilltest::RaisedMessage<Exception>([&] {
        TOrviNameValueItemManager missing;
        missing.AddItem("a", "nope");
        TOrviCombinParamToUrl::Combin("u", view, missing);
    });

    EXPECT_EQ(url, "u?customer=%E5%8D%8E%E4%B8%BA");
    EXPECT_EQ(style, u"formEnctype属性如果要提交非文本数据，请设置为[multipart/form-data]"_qs);
    EXPECT_EQ(unknown, u"视图属性[nope]还不支持,请联系开发人员!"_qs);
}

TEST_F(TOrviCombinParamToUrlServer, a_value_holding_an_ampersand_and_an_equals_sign_arrives_as_one_value)
{
    TOrviStringResponse response;

    TOrviGetFormExecutor::Execute(*FService, FServer.Url("/_test/status?code=200"), QString(),
                                  QStringList{"k=a&b=c", u"名=值 1"_qs}, response);

    const QUrlQuery query = LoggedQuery(FServer);
    EXPECT_EQ(query.queryItemValue("k", QUrl::FullyDecoded), "a&b=c");
    EXPECT_EQ(query.queryItemValue(u"名"_qs, QUrl::FullyDecoded).replace(u'+', u' '), u"值 1"_qs);
    EXPECT_EQ(query.queryItems().size(), 3);
}
