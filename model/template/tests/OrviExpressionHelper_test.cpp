#include "OrviExpressionHelper.h"

#include "OrviDataSpecType.h"
#include "OrviReporter.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviExpressionHelper, replaces_only_whole_names_at_the_start_of_a_path)
{
    struct TCase
    {
        const char *Expression;
        const char *Old;
        const char *New;
        const char *Expected;
    };
    const TCase cases[] = {
        {"A+AB+.A+A_1+A.x", "A", "B", "B+AB+.A+A_1+B.x"},
        {"本表单.明细.金额", "明细", "明细表", "本表单.明细.金额"},
        {"明细+1", "明细", "明细表", "明细表+1"},
        {"sum(detail.Price)+Detail2", "DETAIL", "Items", "sum(Items.Price)+Detail2"},
        {"1a+ a", "a", "b", "1b+ b"},
        {"x", "", "b", "x"},
        {"x", "x", "", "x"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Expression);

        const QString result = TOrviExpressionHelper::ReplaceObjName(
            QString::fromUtf8(c.Expression), QString::fromUtf8(c.Old), QString::fromUtf8(c.New));

        EXPECT_EQ(result, QString::fromUtf8(c.Expected));
    }
}

TEST(TOrviSystemTemplateNameList, knows_the_platforms_own_names_in_any_case)
{
    EXPECT_TRUE(TOrviSystemTemplateNameList::IsSystem(QStringLiteral("附件")));
    EXPECT_TRUE(TOrviSystemTemplateNameList::IsSystem(QStringLiteral("edi设置")));
    EXPECT_FALSE(TOrviSystemTemplateNameList::IsSystem(QStringLiteral("附件1")));
}

TEST(TOrviDataSpecType, captions_and_the_missing_spec_warning)
{
    TOrviRecordingReporter reporter;
    TOrviReporterScope scope(reporter);

    ShowDataSpecNotFoundWarning(QStringLiteral("保存"), QStringLiteral("f1"));

    ASSERT_EQ(reporter.Messages().size(), 1u);
    EXPECT_EQ(reporter.Messages()[0].Kind, TOrviMsgKind::Warning);
    EXPECT_EQ(reporter.Messages()[0].Text, QStringLiteral("执行保存时出错,因为数据接口(f1)没有找到,请检查!"));
    QStringList captions;
    for (const auto &entry : OrviDataSpecTypeNames)
        captions << GetDataSpecTypeCaption(entry.Value);
    EXPECT_EQ(captions, QStringList({"系统变量", "自动编号", "下拉列表", "列表选择", "树形列表"}));
}
