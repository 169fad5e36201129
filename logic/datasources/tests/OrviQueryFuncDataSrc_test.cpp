#include "OrviQueryFuncDataSrc.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

std::unique_ptr<TOrviListQueryDataSrc> CustomerQuery(const QString &ATemplateID, const QString &ATemplateName)
{
    auto source = std::make_unique<TOrviListQueryDataSrc>();
    source->SetTemplateID(ATemplateID);
    source->TemplateName = ATemplateName;
    source->DataSpecName = QStringLiteral("kh");
    source->DataSpecCaption = QStringLiteral("客户");
    return source;
}

} // namespace

TEST(TOrviQueryFuncDataSrc, a_new_list_query_is_written_with_every_key)
{
    EXPECT_EQ(CustomerQuery(QStringLiteral("self"), QString())->SaveToJson()->AsJson(),
              QStringLiteral(R"({"type":"templateFunction","templateId":"self","templateName":"","functionName":"kh",)"
                             R"("functionCaption":"客户","functionType":3,"isMultiSelect":false,)"
                             R"("isComposeMultiRecAsOne":false,"isShowDialog":true,"isNotShowDlgWhenEmpty":false})"));
}

TEST(TOrviQueryFuncDataSrc, reading_fills_defaults_and_template_ids)
{
    TOrviListQueryDataSrc source;

    source.ReadFromJson(Json(R"({"type":"templateFunction","templateId":"","functionName":"kh",)"
                             R"("paramBindList":[{"param":"p","value":"1"}],"pageInfo":{"pageSize":"20"}})"));

    EXPECT_FALSE(source.IsShowDlg());
    EXPECT_EQ(source.DataSpecCaption, QStringLiteral("kh"));
    EXPECT_EQ(source.TemplateID(), QStringLiteral("0"));
    EXPECT_TRUE(source.IsBelongGlobleTemplate());
    EXPECT_FALSE(source.IsSame(QStringLiteral("0"), QStringLiteral("kh"), lrtListSelect));
    EXPECT_TRUE(source.IsSame(QString(), QStringLiteral("KH"), lrtListSelect));
    EXPECT_EQ(source.ParamBindManager().Count(), 1);
    EXPECT_EQ(source.DefPageInfo.PageSize, QStringLiteral("20"));
    EXPECT_TRUE(TOrviTemplateIDHelper::IsSelfTemplate(QStringLiteral("SELF")));
    source.SetTemplateID(QStringLiteral("SELF"));
    EXPECT_FALSE(source.IsBelongSelfTemplate());
}

TEST(TOrviQueryFuncDataSrc, captions_and_paths_name_the_owning_template)
{
    struct TCase
    {
        const char *TemplateID;
        const char *TemplateName;
        const char *FullCaption;
        const char *Path;
    };
    const TCase cases[] = {
        {"self", "", "本模板的列表选择类型接口[客户](Id:kh)", "本模板.客户"},
        {"0", "", "列表选择类型接口[客户](Id:kh)", "客户"},
        {"12", "销售订单", "模板[销售订单]的列表选择类型接口[客户](Id:kh)", "销售订单.客户"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Path);
        const auto source = CustomerQuery(QString::fromUtf8(c.TemplateID), QString::fromUtf8(c.TemplateName));

        EXPECT_EQ(source->GetFullCaption(), QString::fromUtf8(c.FullCaption));
        EXPECT_EQ(source->GetPath(), QString::fromUtf8(c.Path));
    }
    EXPECT_EQ(CustomerQuery(QStringLiteral("self"), QString())->GetErrorLoadMsg(), QStringLiteral("[Error load]本模板.客户"));
    EXPECT_EQ(TOrviQueryFuncDataSrc::ToTemplateNameByTemplateID(QStringLiteral("12"), QStringLiteral("kh")),
              QStringLiteral("t/12/kh"));
}

TEST(TOrviListSelectSpecSrc, input_modes_read_the_legacy_key_first)
{
    struct TCase
    {
        const char *Json;
        TOrviInputMode Mode;
        const char *Written;
    };
    const TCase cases[] = {
        {R"({"isAllowInput":false,"inputMode":["keyboard"]})", imDialogSelect, R"(["dialogSelect"])"},
        {R"({"isAllowInput":true})", imKeyboardAndDialogSelect, R"(["keyboard","dialogSelect"])"},
        {R"({"inputMode":["KEYBOARD","dialogSelect"]})", imKeyboardAndDialogSelect, R"(["keyboard","dialogSelect"])"},
        {R"({"inputMode":["keyboard"]})", imKeyboard, R"(["keyboard"])"},
        {R"({"inputMode":[]})", imDialogSelect, R"(["dialogSelect"])"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviListSelectSpecSrc binding;

        binding.ReadFromJson(Json(c.Json));

        EXPECT_EQ(binding.InputMode, c.Mode);
        EXPECT_EQ(binding.SaveToJson()->Get(QStringLiteral("inputMode"))->AsJson(), QString::fromUtf8(c.Written));
    }
    TOrviListSelectSpecSrc bad;
    bad.InputMode = TOrviInputMode(3);
    EXPECT_THROW(bad.SaveToJson(), EOrviNotHandleEnumException<TOrviInputMode>);
}

TEST(TOrviTreeQueryDataSrc, expand_level_is_kept_only_with_auto_expand)
{
    TOrviTreeQueryDataSrc tree;
    EXPECT_EQ(tree.Delimiter, QStringLiteral("."));
    tree.ExplandLevel = 3;

    const plat::JsonPtr json = tree.SaveToJson();
    TOrviTreeQueryDataSrc read;
    read.ReadFromJson(json);

    EXPECT_FALSE(json->Contains(QStringLiteral("explandLevel")));
    EXPECT_EQ(read.ExplandLevel, -1);

    TOrviDropListQueryDataSrc dropList;
    dropList.DataSpecName = QStringLiteral("d");
    dropList.IsAllowInput = true;
    tree.Assign(&dropList);
    EXPECT_EQ(tree.DataSpecName, QStringLiteral("d"));
    EXPECT_FALSE(tree.IsAllowInput);
}

TEST(TOrviQueryFuncDataSrc, clones_keep_class_and_json)
{
    const plat::JsonPtr common = Json(R"({"templateId":"5","templateName":"T","functionName":"f","functionSysName":"s",)"
                                      R"("functionCaption":"c","filter":"x","paramBindList":[{"param":"p","value":"v"}],)"
                                      R"("isMultiSelect":true,"isAllowInput":true,"isCreateOnSave":true,)"
                                      R"("isAutoExpland":true,"explandLevel":2,"pageInfo":{"pageIndex":"1"}})");
    for (int type = lrtSystemVariant; type <= lrtTreeSelect; ++type)
        for (bool forDataSpec : {false, true}) {
            SCOPED_TRACE(type * 2 + forDataSpec);
            const auto source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(type, forDataSpec);
            source->ReadFromJson(common);

            const std::unique_ptr<TOrviDataSrcDefine> clone = source->Clone();

            EXPECT_EQ(typeid(*clone), typeid(*source));
            EXPECT_EQ(clone->SaveToJson()->AsJson(), source->SaveToJson()->AsJson());
        }
}

TEST(TOrviDataSrcDefineCreator, creates_the_class_the_words_name)
{
    using Creator = TOrviDataSrcDefineCreator;

    EXPECT_EQ(Creator::CreateDataSrcDefine(Json(R"({"type":"TemplateFunction","functionType":"3"})")), nullptr);
    const auto query = Creator::CreateDataSrcDefine(Json(R"({"type":"templateFunction","functionType":3})"));
    EXPECT_NE(dynamic_cast<TOrviListQueryDataSrc *>(query.get()), nullptr);
    const auto binding = Creator::CreateQueryFuncDataSrc(Json(R"({"type":"templateFunction","functionType":3})"), true);
    EXPECT_NE(dynamic_cast<TOrviListSelectSpecSrc *>(binding.get()), nullptr);
    EXPECT_NE(dynamic_cast<TOrviClipboardData *>(Creator::CreateDataSrcDefine(Json(R"({"type":"CLIPBOARD"})")).get()),
              nullptr);
    EXPECT_EQ(Creator::CreateDataSrcDefine(Json(R"({"type":"foo"})")), nullptr);
    EXPECT_EQ(Creator::CreateDataSrcDefine(Json(R"({"type":"newForm"})")), nullptr);
    EXPECT_EQ(Creator::CreateDataSrcDefine(Json(R"({"type":"templateFunction","functionType":5})")), nullptr);
    EXPECT_EQ(Creator::CreateQueryFuncDataSrc(Json(R"({"type":"templateFunction","functionType":-1})"), true), nullptr);
    EXPECT_EQ(MessageOf([&] { Creator::CreateQueryFuncDataSrc(5, false); }),
              QStringLiteral("CreateQueryFuncDataSrc接口有未处理的类型，请检查!"));
    EXPECT_FALSE(Creator::RegisterKind(QStringLiteral("clipboard"), [] { return nullptr; }));
}

TEST(TOrviDataSrcDefineCreator, registered_kinds_are_created_by_their_word)
{
    ASSERT_TRUE(TOrviDataSrcDefineCreator::RegisterKind(QStringLiteral("newForm"),
                                                        [] { return std::make_unique<TOrviEventDataSrcDefine>(); }));

    const auto created = TOrviDataSrcDefineCreator::CreateDataSrcDefine(Json(R"({"type":"NEWFORM","filter":"f"})"));
    TOrviDataSrcDefineCreator::UnregisterKinds();

    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Filter(), QStringLiteral("f"));
    EXPECT_EQ(TOrviDataSrcDefineCreator::CreateDataSrcDefine(Json(R"({"type":"newForm"})")), nullptr);
}

TEST(TOrviDataSrcDefineCreator, old_bindings_and_their_conversion)
{
    const auto old = TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(QStringLiteral("kh"));
    TOrviMissTypeQueryFuncDataSrc missing;
    missing.DataSpecName = QStringLiteral("m");
    missing.ParamBindManager().AddParamBind(QStringLiteral("p"), QStringLiteral("v"), true);

    const auto converted = missing.Convert(lrtTreeSelect);
    const auto info = spNew<TOrviTemplateFuncInfo>(QStringLiteral("7"), QStringLiteral("T"), QStringLiteral("n"),
                                                   QStringLiteral("s"), QStringLiteral("c"), lrtDropList);
    const auto fromInfo = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(info.get(), true);

    EXPECT_NE(dynamic_cast<TOrviListSelectSpecSrc *>(old.get()), nullptr);
    EXPECT_EQ(old->DataSpecCaption, QStringLiteral("kh"));
    EXPECT_EQ(old->TemplateID(), QStringLiteral("0"));
    EXPECT_EQ(old->TemplateName, QStringLiteral("0"));
    ASSERT_NE(dynamic_cast<TOrviTreeQueryDataSrc *>(converted.get()), nullptr);
    EXPECT_EQ(converted->DataSpecName, QStringLiteral("m"));
    EXPECT_EQ(converted->ParamBindManager().Count(), 1);
    EXPECT_EQ(dynamic_cast<TOrviMissTypeQueryFuncDataSrc &>(*missing.Clone()).ParamBindManager().Count(), 0);
    EXPECT_NE(dynamic_cast<TOrviDropListQueryDataSrc *>(fromInfo.get()), nullptr);
    EXPECT_EQ(fromInfo->DataSpecSysName, QString());
    EXPECT_TRUE(fromInfo->IsSame(info.get()));
}
