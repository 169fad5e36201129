/*
 * Checks how a form action is read from JSON, written back, cloned and built by its factories, and
 * how form content types are recognised. Two helpers carry much of the work: one parses text into
 * a new action, the other writes an action to text, so a round trip shows both the defaults filled
 * in and the values kept. Reading works on an existing object, so the result can depend on what it
 * held before.
 */
#include "OrviHttpFormInfo.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TOrviFormActionInfo> Read(const QString &AJson)
{
    auto info = std::make_unique<TOrviFormActionInfo>();
    info->ReadJosn(plat::TJsonNode::Parse(AJson));
    return info;
}

// Gives the exact text, so comparisons also fix member order, empty members and escaping.
QString Written(const TOrviFormActionInfo &AInfo)
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    AInfo.SaveToJson(json);
    return json->AsJson();
}

} // namespace

TEST(TOrviFormActionInfo, a_bare_action_reads_as_an_asynchronous_action_at_self_retrying_data)
{
    const auto info = Read(R"({"action": "/a"})");

    EXPECT_EQ(info->Action, "/a");
    EXPECT_EQ(info->Target, latSelf);
    EXPECT_EQ(info->OnRedirectStyle(), orsRetryData);
    EXPECT_TRUE(info->IsAsynchronous);
    EXPECT_FALSE(info->SetSavedFlag);
    EXPECT_FALSE(info->HasField());
    // Members absent from the input are still written out with their defaults, and the slash in
    // the address is escaped.
    EXPECT_EQ(Written(*info), R"({"action":"\/a","method":"","formEnctype":"","isAsynchronous":true,)"
                             R"("setSavedFlag":false,"fieldList":[],"onRedirectType":"data","target":"_self"})");
}

TEST(TOrviFormActionInfo, redirect_styles_and_targets_read_by_their_texts)
{
    // The texts match by exact case: "Page" falls back to orsRetryData, as a missing type does.
    // The unknown target "_blank" becomes latSelf and is therefore written back as "_self".
    struct TCase
    {
        QString Json;
        TOrviOnRedirectStyle Redirect;
        TOrviActionTarget Target;
        QString WrittenTarget;
    } cases[] = {
        {R"({"onRedirectType": "page", "target": "dialog"})", orsPage, latDlg, "dialog"},
        {R"({"onRedirectType": "data", "target": "page"})", orsRetryData, latPage, "page"},
        {R"({"onRedirectType": "Page", "target": "_top"})", orsRetryData, latTop, "_top"},
        {R"({"target": "_blank"})", orsRetryData, latSelf, "_self"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json.toStdString());

        const auto info = Read(c.Json);

        EXPECT_EQ(info->OnRedirectStyle(), c.Redirect);
        EXPECT_EQ(info->Target, c.Target);
        EXPECT_EQ(plat::TJsonNode::Parse(Written(*info))->GetString("target"), c.WrittenTarget);
    }
}

TEST(TOrviFormActionInfo, a_missing_asynchronous_flag_keeps_the_value)
{
    TOrviFormActionInfo info;
    info.IsAsynchronous = false;
    info.SetSavedFlag = true;

    // The two flags treat absence differently: a missing isAsynchronous leaves the false set
    // above, while a missing setSavedFlag turns true into false.
    info.ReadJosn(plat::TJsonNode::Parse(R"({"action": "/a"})"));

    EXPECT_FALSE(info.IsAsynchronous);
    EXPECT_FALSE(info.SetSavedFlag);
    info.ReadJosn(plat::TJsonNode::Parse(R"({"isAsynchronous": true, "setSavedFlag": true})"));
    EXPECT_TRUE(info.IsAsynchronous);
    EXPECT_TRUE(info.SetSavedFlag);
}

TEST(TOrviFormActionInfo, a_clone_writes_the_same_json)
{
    // The optional members all differ from what a bare action gets, so one left out by Clone would
    // show in the text.
    const auto info = Read(R"({"action": "/a", "method": "POST", "formEnctype": "multipart/form-data",
        "isAsynchronous": false, "setSavedFlag": true, "fieldList": [{"name": "p", "value": "客户"}],
        "onRedirectType": "page", "target": "dialog"})");

    const std::unique_ptr<TOrviFormActionInfo> clone = info->Clone();

    EXPECT_EQ(Written(*clone), Written(*info));
    EXPECT_TRUE(clone->HasField());
    EXPECT_EQ(clone->FieldList().Items(0).Value, u"客户"_qs);
}

TEST(TOrviFormActionInfo, the_factories_make_the_actions_they_name)
{
    // No redirect style is given here, which yields orsRetryData. CreateGetAction differs from
    // CreateAsynGetAction in being synchronous.
    const auto asyn = TOrviFormActionInfo::CreateAsynAction("/a", "DELETE");
    const auto get = TOrviFormActionInfo::CreateAsynGetAction("/g");
    const auto post = TOrviFormActionInfo::CreateAsynPostAction("/p", orsPage);
    const auto open = TOrviFormActionInfo::CreateGetAction("/o");

    EXPECT_EQ(asyn->Method, "DELETE");
    EXPECT_TRUE(asyn->IsAsynchronous);
    EXPECT_EQ(asyn->OnRedirectStyle(), orsRetryData);
    EXPECT_EQ(get->Method, "GET");
    EXPECT_EQ(post->Method, "POST");
    EXPECT_EQ(post->OnRedirectStyle(), orsPage);
    EXPECT_EQ(open->Method, "GET");
    EXPECT_FALSE(open->IsAsynchronous);
    EXPECT_EQ(open->Action, "/o");
}

TEST(TOrviFormDataHelper, enctypes_and_style_data_compare_ignoring_case)
{
    EXPECT_TRUE(TOrviFormDataHelper::IsMultipartEnctype("MULTIPART/FORM-DATA"));
    // The whole text is compared, so a content type with a boundary parameter does not count as
    // multipart.
    EXPECT_FALSE(TOrviFormDataHelper::IsMultipartEnctype("multipart/form-data; boundary=x"));
    EXPECT_FALSE(TOrviFormDataHelper::IsMultipartEnctype(""));
    EXPECT_TRUE(TOrviFormDataHelper::IsStyleData("X-Orvi-Form-Style"));
    EXPECT_TRUE(TOrviFormDataHelper::IsStyleData("x-orvi-BPMN2.0"));
    EXPECT_FALSE(TOrviFormDataHelper::IsStyleData("x-orvi-form-data"));
}
