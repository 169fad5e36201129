/*
 * Pins the ready-made fields that TOrviSystemTemplate puts into templates and the sharing of its
 * two process-wide templates. Tables are compared as flat lists of text built by FieldsOf, so one
 * comparison covers captions, names, field types and order at once.
 */
#include "OrviSystemTemplate.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <gtest/gtest.h>

namespace {

QStringList FieldsOf(const TOrviTableMap &ATable)
{
    QStringList fields;
    for (int i = 0; i < ATable.Count(); ++i)
        fields << ATable.Items(i)->Caption() + u'/' + ATable.Items(i)->Name() + u'/' +
                      QString::number(ATable.Items(i)->FieldType());
    return fields;
}

} // namespace

TEST(TOrviSystemTemplate, the_login_fields_are_added_once)
{
    TOrviUserTemplate templ;
    TOrviTableMap &table = *templ.GetMasterTableMap();

    TOrviSystemTemplate::FixedLoginViewField(table);
    // The second call must recognise both fields and add nothing; a duplicate would lengthen the
    // list compared below.
    TOrviSystemTemplate::FixedLoginViewField(table);

    EXPECT_EQ(FieldsOf(table), (QStringList{"登录信息/m_login_info/0",
                                            "授权失败后跳转到Web会员网站登录/m_redirect_to_weblogin/3"}));
}

TEST(TOrviSystemTemplate, a_login_field_under_another_name_is_kept)
{
    TOrviUserTemplate templ;
    TOrviTableMap &table = *templ.GetMasterTableMap();
    TOrviSystemTemplate::AddDataTextField(&table, "info", "登录信息");

    // The existing field shares only its caption with the standard login field, so the match goes
    // by caption: info stays and just the redirect field is added.
    TOrviSystemTemplate::FixedLoginViewField(table);

    EXPECT_EQ(FieldsOf(table),
              (QStringList{"登录信息/info/0", "授权失败后跳转到Web会员网站登录/m_redirect_to_weblogin/3"}));
    EXPECT_EQ(TOrviSystemTemplate::AddDataTextField(nullptr, "x", "y"), nullptr);
}

TEST(TOrviSystemTemplate, the_process_wide_templates_are_made_once_and_the_tree_is_a_tree)
{
    TOrviTreeTemplate &tree = TOrviSystemTemplate::GetTreeFuncTemplate();
    TOrviUserTemplate &clipboard = TOrviSystemTemplate::GetClipboardTemplate();

    EXPECT_EQ(&TOrviSystemTemplate::GetTreeFuncTemplate(), &tree);
    EXPECT_EQ(&TOrviSystemTemplate::GetClipboardTemplate(), &clipboard);
    EXPECT_TRUE(tree.GetIsTreeStruct());
    // The template reports a tree while its master table does not, so the two answers are not
    // interchangeable.
    EXPECT_FALSE(tree.GetMasterTableMap()->IsTreeStruct());
    EXPECT_EQ(tree.GetTemplateType(), "tempateFunc");
    EXPECT_EQ(FieldsOf(*tree.GetMasterTableMap()), (QStringList{"节点索引/key/0", "节点标题/value/0"}));
    EXPECT_EQ(FieldsOf(*clipboard.GetMasterTableMap()), QStringList{"数据项请手工填写/数据项请手工填写/0"});
    // The temporary lives until the end of the statement, so its address can be compared.
    EXPECT_NE(TOrviSystemTemplate::CreateClipboardTemplate().get(), &clipboard);
}
