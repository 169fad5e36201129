#include "OrviFieldControlConfig.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "ModelRegistration.h"
#include "OrviFieldParam.h"
#include "OrviInputConfig.h"
#include "OrviPropDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

std::unique_ptr<TOrviInputConfig> LoadInput(const char *AJson)
{
    RegisterModelClasses();
    return TOrviInputConfigRegist::Load(Json(AJson));
}

} // namespace

TEST(TOrviInputConfigRegist, every_kind_reads_and_writes_its_keys)
{
    struct TCase
    {
        const char *Json;
    };
    const TCase cases[] = {
        {R"({"type":"text","value":"v"})"},
        {R"({"type":"password","value":"v"})"},
        {R"({"type":"ellipsisBtn","value":"v"})"},
        {R"({"type":"button","value":"v"})"},
        {R"({"type":"checkBox","value":"v"})"},
        {R"({"type":"select","value":"","optionList":[{"value":"a","selected":true},{"value":"b"}],"allowKey":true})"},
        {R"({"type":"radio","value":"","optionList":[]})"},
        {R"({"type":"multiCheckBox","value":"x","optionList":[{"value":"a"}]})"},
        {R"({"type":"memo","value":"x","optionList":[],"autoExplandHeight":true,"maxHeight":80})"},
        {R"({"type":"image","filter":"*.png","limit":{"width":10,"height":20,"restrictType":"error"}})"},
        {R"({"type":"file","filter":"*.doc","fileSystemName":"fs","folderPath":"a"})"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);

        const auto input = LoadInput(c.Json);

        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->SaveToJson()->AsJson(), QString::fromUtf8(c.Json));
        EXPECT_EQ(input->Clone()->InputType(), input->InputType());
    }
    EXPECT_EQ(LoadInput(R"({"type":"TEXT"})"), nullptr);
    EXPECT_EQ(LoadInput(R"({"value":"x"})"), nullptr);
    EXPECT_THROW(TOrviInputConfigRegist::RegistInput<TOrviTextBoxInputConfig>(), EPlainError);
}

TEST(TOrviInputConfigRegist, defaults_and_malformed_settings)
{
    const auto memo = LoadInput(R"({"type":"memo","value":"x","optionList":[{"value":"a","selected":true}],)"
                                R"("autoExplandHeight":false,"maxHeight":5})");
    const auto &memoConfig = dynamic_cast<const TOrviMemoInputConfig &>(*memo);
    EXPECT_EQ(memoConfig.Value, QStringLiteral("x"));
    EXPECT_TRUE(memoConfig.Items().First()->Selected);
    EXPECT_EQ(memoConfig.MaxHeight, -1);
    EXPECT_EQ(memo->SaveToJson()->AsJson(),
              QStringLiteral(R"({"type":"memo","value":"x","optionList":[{"value":"a","selected":true}],)"
                             R"("autoExplandHeight":false})"));

    for (const char *limit : {R"("10")", "[1]"}) {
        SCOPED_TRACE(limit);
        const auto image = LoadInput((std::string(R"({"type":"image","limit":)") + limit + "}").c_str());
        const auto &imageConfig = dynamic_cast<const TOrviImageInputConfig &>(*image);
        EXPECT_TRUE(imageConfig.IsUseOriginal);
        EXPECT_EQ(imageConfig.UploadLimit, nullptr);
    }

    const auto file = LoadInput(R"({"type":"file"})");
    EXPECT_EQ(dynamic_cast<const TOrviFileInputConfig &>(*file).FileSystemName, QStringLiteral("\"fileBox\""));
    EXPECT_EQ(dynamic_cast<const TOrviFileInputConfig &>(*file).FileSystemName.size(), 9);
    TOrviFileInputConfig folder;
    folder.SetFolderPath(QStringLiteral("/p"));
    folder.SetFolderDataSrc(std::make_unique<TOrviListQueryDataSrc>());
    EXPECT_TRUE(folder.FolderPath().isEmpty());
    EXPECT_TRUE(folder.UseFolderDataSrc());
}

TEST(TOrviFieldControlConfig, switches_rules_and_input_in_the_stored_object)
{
    RegisterModelClasses();
    TOrviField field;
    field.SetFieldType(lftInteger);
    TOrviFieldControlConfig config(&field);
    EXPECT_TRUE(config.IsEmpty());
    EXPECT_EQ(config.SaveToJson()->AsJson(), QStringLiteral(R"({"nextByReturn":"default"})"));

    config.ReadFromJson(Json(R"({"nextByReturn":"IMMOVABLE","isLocked":true,"selection-box":"hide",)"
                             R"("validateDefine":{"validateDefineList":[{"type":"fieldType","value1":"3","operator":4}]},)"
                             R"("input":{"type":"text","value":""}})"));

    EXPECT_EQ(config.NextByReturn, cmdImmovable);
    EXPECT_EQ(config.InputType(), QStringLiteral("text"));
    EXPECT_EQ(config.SaveToJson()->AsJson(),
              QStringLiteral(R"({"nextByReturn":"immovable","isLocked":true,"selection-box":"hide",)"
                             R"("validateDefine":{"validateDefineList":[{"type":"fieldType","fieldType":1,"value1":"3",)"
                             R"("operator":4}]},"input":{"type":"text","value":""}})"));
    TOrviFieldControlConfig copy(&field);
    copy.Assign(config);
    EXPECT_EQ(copy.SaveToJson()->AsJson(), config.SaveToJson()->AsJson());

    config.ReadFromJson(Json(R"({"selection-box":"show"})"));
    EXPECT_FALSE(config.HideSelectionBox);
    EXPECT_TRUE(config.IsEmpty());
}

TEST(TOrviFieldControlConfig, a_boolean_field_keeps_rules_out_both_ways)
{
    TOrviField field;
    field.SetFieldType(lftBoolean);
    TOrviFieldControlConfig config(&field);
    config.InputValidateSet().GetRegExValidsateItem()->Pattern = QStringLiteral("x");

    config.ReadFromJson(Json(R"({"validateDefine":{"validateDefineList":[{"type":"regularExpression"}]}})"));

    EXPECT_EQ(config.InputValidateSet().FindRegExValidsateItem()->Pattern, QStringLiteral("x"));
    EXPECT_FALSE(config.SaveToJson()->Contains(QStringLiteral("validateDefine")));
}

TEST(TOrviFieldParamManager, parameters_suffixes_and_older_bindings)
{
    struct TCase
    {
        std::vector<const char *> Names;
        const char *Suffix;
    };
    const TCase cases[] = {{{"a", "b"}, "(a,b)"}, {{"a"}, "(a)"}, {{}, ""}, {{"a", "", "b"}, "(a,,b)"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Suffix);
        TOrviFieldParamManager params;
        for (const char *name : c.Names)
            params.Add(std::make_unique<TOrviFieldParam>())->SetName(QString::fromUtf8(name));

        EXPECT_EQ(params.ToParamSuffix(), QString::fromUtf8(c.Suffix));
    }

    TOrviFieldParamManager params;
    params.ReadFromJson(Json(R"([{"name":"p","caption":"  ","type":1,"dataSpec":"kh"},{"name":"q","dataSpec":{}}])"));

    ASSERT_EQ(params.Count(), 2);
    EXPECT_EQ(params.First()->DisplayName(), QStringLiteral("p"));
    EXPECT_FALSE(params.First()->MustFill);
    EXPECT_EQ(params.First()->DataSpecMap().DataSpecName(), QStringLiteral("kh"));
    EXPECT_TRUE(params.Last()->DataSpecMap().IsEmpty());
    const plat::JsonPtr written = params.SaveToJson();
    EXPECT_EQ(written->At(0)->GetBoolean(QStringLiteral("mustFill")), false);
    EXPECT_TRUE(written->At(0)->Get(QStringLiteral("dataSpec"))->IsKind(plat::TJsonKind::Object));
    EXPECT_EQ(written->At(0)->Get(QStringLiteral("dataSpec"))->GetString(QStringLiteral("functionName")),
              QStringLiteral("kh"));
    EXPECT_FALSE(written->At(1)->Contains(QStringLiteral("dataSpec")));
    EXPECT_TRUE(params.ContainsCaption(QStringLiteral("  ")));
}
