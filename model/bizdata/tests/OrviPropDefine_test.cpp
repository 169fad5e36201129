#include "OrviPropDefine.h"

#include "OrviBizClass.h"
#include "OrviModelTest.h"
#include "OrviReporter.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

// Refuses one caption and makes captions unique by appending "1".
class TRefusingChecker : public IOrviCaptionUnique
{
public:
    bool IsUniqueCaption(const void *, const QString &ACaption) override { return ACaption != u"重"; }
    QString GetUniqueCaption(const void *AObject, const QString &ACaption) override
    {
        return IsUniqueCaption(AObject, ACaption) ? ACaption : ACaption + u'1';
    }
};

} // namespace

TEST(TOrviPropDefine, a_field_is_written_with_its_type_and_kind)
{
    TOrviField field;
    field.SetName(QStringLiteral("amount"));
    field.SetCaption(QStringLiteral("  金额 "));
    field.SetFieldType(lftFloat);

    const plat::JsonPtr json = field.SaveToJson();
    TOrviField read;
    read.ReadFromJson(json);

    EXPECT_EQ(json->AsJson(), QStringLiteral(R"({"caption":"金额","name":"amount","friendlyName":"",)"
                                             R"("type":2,"fieldKind":"dataField"})"));
    EXPECT_EQ(read.Name(), QStringLiteral("amount"));
    EXPECT_EQ(read.FieldType(), lftFloat);
    EXPECT_EQ(read.DisplayName(), QStringLiteral("金额"));
    read.ReadFromJson(plat::TJsonNode::Null());
    EXPECT_EQ(read.FieldType(), lftString);
    EXPECT_EQ(read.Caption(), QString());
    EXPECT_EQ(read.Name(), QString());
}

TEST(TOrviPropDefine, names_that_are_no_identifiers_are_refused_with_a_warning)
{
    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);
    TOrviObjectField table;
    table.SetName(QStringLiteral("old"));
    TOrviField field;

    table.ReadFromJson(Json(R"({"name":"1a","caption":"c"})"));
    field.ReadFromJson(Json(R"({"name":"1a"})"));

    EXPECT_EQ(table.Name(), QStringLiteral("old"));
    EXPECT_EQ(field.Name(), QStringLiteral("1a"));
    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(reporter.Messages()[0].Text, QStringLiteral("无效数据项名[1a],请联系开发人员检查!"));
}

TEST(TOrviPropDefine, captions_go_through_the_checker)
{
    TRefusingChecker checker;
    TOrviField field;
    field.InitCaptionUnique(&checker);

    EXPECT_EQ(MessageOf([&] { field.SetCaption(QStringLiteral(" 重 ")); }), QStringLiteral("属性重出现重名"));
    EXPECT_EQ(field.SafeSetCaption(QStringLiteral(" 重 ")), QStringLiteral("重1"));
    field.BareSetCaption(QStringLiteral(" 重 "));
    EXPECT_EQ(field.Caption(), QStringLiteral(" 重 "));
}

TEST(TOrviField, value_field_types_follow_the_json_kind)
{
    EXPECT_EQ(TOrviField::GetValueFieldType(QStringLiteral("a"), Json(R"("x")")), lftString);
    EXPECT_EQ(TOrviField::GetValueFieldType(QStringLiteral("a"), Json("1.5")), lftFloat);
    EXPECT_EQ(TOrviField::GetValueFieldType(QStringLiteral("a"), Json("2")), lftInteger);
    EXPECT_EQ(TOrviField::GetValueFieldType(QStringLiteral("a"), Json("false")), lftBoolean);
    EXPECT_EQ(MessageOf([] { TOrviField::GetValueFieldType(QStringLiteral("金额"), Json("{}")); }),
              QStringLiteral("转换金额的Json类型到数据项类型时出错: 不支持对象"));
    EXPECT_EQ(MessageOf([] { TOrviField::GetValueFieldType(QStringLiteral("a"), Json("[]")); }),
              QStringLiteral("转换a的Json类型到数据项类型时出错: 不支持数组"));
    EXPECT_EQ(MessageOf([] { TOrviField::GetValueFieldType(QStringLiteral("a"), {}); }),
              QStringLiteral("转换a的Json类型到数据项类型时出错: json值为空"));
    EXPECT_TRUE(TOrviField::IsStateField(QStringLiteral("STATEFIELD")));
}
