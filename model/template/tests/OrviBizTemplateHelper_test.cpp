#include "OrviBizClass.h"

#include "OrviPropDefine.h"
#include "TestBizTemplate.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::TTestBizTemplate;

TEST(TOrviBizTemplateHelper, finds_the_class_holding_a_field_one_level_down)
{
    TOrviField own;
    TOrviField inDetail;
    TOrviField nowhere;
    TTestBizTemplate master(QStringLiteral("主表"));
    TTestBizTemplate detail(QStringLiteral("明细"));
    master.AddField(own);
    detail.AddField(inDetail);
    master.AddChild(detail);
    IOrviBizClass *owner = &master;

    EXPECT_TRUE(TOrviBizTemplateHelper::GetBizClass(&own, owner));
    EXPECT_EQ(owner, &master);
    EXPECT_TRUE(TOrviBizTemplateHelper::GetBizClass(&inDetail, owner));
    EXPECT_EQ(owner, &detail);
    owner = &master;
    EXPECT_FALSE(TOrviBizTemplateHelper::GetBizClass(&nowhere, owner));
    EXPECT_EQ(owner, &master);
}

TEST(TOrviBizTemplateHelper, table_paths_are_rooted_at_the_local_name_only_for_the_local_template)
{
    TTestBizTemplate local(QStringLiteral("本"));
    TTestBizTemplate other(QStringLiteral("他"));
    TTestBizTemplate table(QStringLiteral("明细"));

    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(&local, &local, &table, QStringLiteral("本表单")),
              QStringLiteral("本表单.明细"));
    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(&other, &local, &table, QStringLiteral("本表单")),
              QStringLiteral("根.明细"));
    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(nullptr, &local, &table, QStringLiteral("x")), QString());
}

TEST(TOrviBizTemplateHelper, the_attachment_table_alone_is_no_form_fill_detail_table)
{
    TTestBizTemplate withAttachment(QStringLiteral("t"));
    TTestBizTemplate attachment(QStringLiteral("附件"));
    TTestBizTemplate detail(QStringLiteral("明细"));
    withAttachment.AddChild(attachment);

    EXPECT_TRUE(TOrviBizTemplateHelper::HasDetailTable(&withAttachment));
    EXPECT_FALSE(TOrviBizTemplateHelper::HasFormFillDetailTable(&withAttachment));
    withAttachment.AddChild(detail);
    EXPECT_TRUE(TOrviBizTemplateHelper::HasFormFillDetailTable(&withAttachment));
    EXPECT_FALSE(TOrviBizTemplateHelper::HasFormFillDetailTable(&detail));
}
