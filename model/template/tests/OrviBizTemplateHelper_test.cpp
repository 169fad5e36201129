#include "OrviBizClass.h"

#include "OrviPropDefine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// A business class with fields and child classes; as a template it answers
// for itself. Only what the helper asks is answered.
class THelperBizClass : public IOrviBizTemplate
{
public:
    explicit THelperBizClass(const QString &AName) : FName(AName) {}

    void AddField(TOrviField &AField) { FFields.push_back(&AField); }
    void AddChild(THelperBizClass &AChild)
    {
        auto definition = std::make_unique<TOrviObjectField>();
        definition->BareSetCaption(AChild.FName);
        definition->SetBizClass(&AChild);
        FChildren.push_back(std::move(definition));
    }

    const void *GetBizObject() const override { return this; }
    TOrviObjectField *GetObjPropDefine(int AIndex) const override { return FChildren[std::size_t(AIndex)].get(); }
    TOrviField *GetBasePropDefine(int AIndex) const override { return FFields[std::size_t(AIndex)]; }
    int IndexOfBasePropDefine(const TOrviField *) const override { return -1; }
    TOrviField *FindBasePropDefineByCaption(const QString &) const override { return nullptr; }
    TOrviField *FindBasePropDefineByName(const QString &) const override { return nullptr; }
    int GetBasePropDefineCount() const override { return int(FFields.size()); }
    int GetObjPropDefineCount() const override { return int(FChildren.size()); }
    QString GetName() const override { return FName; }
    TOrviObjectField *GetBizClassPropDefine() const override { return nullptr; }
    TOrviField *GetTreeKeyField() const override { return nullptr; }
    TOrviField *GetTreeParentKeyField() const override { return nullptr; }
    bool GetIsTreeStruct() const override { return false; }
    TOrviFillDirection GetFillDirection() const override { return lfdNone; }
    bool IsStatePropDefine(const TOrviField *) const override { return false; }
    QString GetCaption() const override { return FName; }
    QString GetPath(const QString &ARootAlias) const override
    {
        return (ARootAlias.isEmpty() ? QStringLiteral("根") : ARootAlias) + u'.' + FName;
    }
    bool IsSame(const IOrviBizClass *ABizClass) const override { return ABizClass == this; }
    IOrviBizClass *GetParent() const override { return nullptr; }
    IOrviBizClass *FindBizClassByName(const QString &) const override { return nullptr; }
    IOrviBizClass *FindDetailTableByCaption(const QString &) const override { return nullptr; }
    IOrviBizClass *FindBizClassByCaption(const QString &ACaption) const override
    {
        for (const auto &child : FChildren)
            if (child->Caption() == ACaption)
                return child->BizClass();
        return nullptr;
    }
    IOrviBizClass *FindBizClassOfField(const TOrviField *) const override { return nullptr; }
    QString GetBasePropPath(const TOrviField *) const override { return {}; }
    bool FindBasePropDefineByPath(const QString &, TOrviField *&) const override { return false; }
    bool FindBasePropDefineByPath(const QString &, IOrviBizClass *&, TOrviField *&) const override { return false; }
    IOrviBizClass *GetMasterBizClass() const override { return nullptr; }
    bool IsSame(const IOrviBizTemplate *ATemplate) const override { return ATemplate == this; }
    QString GetTemplateType() const override { return {}; }

private:
    QString FName;
    std::vector<TOrviField *> FFields;
    std::vector<std::unique_ptr<TOrviObjectField>> FChildren;
};

} // namespace

TEST(TOrviBizTemplateHelper, finds_the_class_holding_a_field_one_level_down)
{
    TOrviField own;
    TOrviField inDetail;
    TOrviField nowhere;
    THelperBizClass master(QStringLiteral("主表"));
    THelperBizClass detail(QStringLiteral("明细"));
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
    THelperBizClass local(QStringLiteral("本"));
    THelperBizClass other(QStringLiteral("他"));
    THelperBizClass table(QStringLiteral("明细"));

    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(&local, &local, &table, QStringLiteral("本表单")),
              QStringLiteral("本表单.明细"));
    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(&other, &local, &table, QStringLiteral("本表单")),
              QStringLiteral("根.明细"));
    EXPECT_EQ(TOrviBizTemplateHelper::BuildTablePath(nullptr, &local, &table, QStringLiteral("x")), QString());
}

TEST(TOrviBizTemplateHelper, the_attachment_table_alone_is_no_form_fill_detail_table)
{
    THelperBizClass withAttachment(QStringLiteral("t"));
    THelperBizClass attachment(QStringLiteral("附件"));
    THelperBizClass detail(QStringLiteral("明细"));
    withAttachment.AddChild(attachment);

    EXPECT_TRUE(TOrviBizTemplateHelper::HasDetailTable(&withAttachment));
    EXPECT_FALSE(TOrviBizTemplateHelper::HasFormFillDetailTable(&withAttachment));
    withAttachment.AddChild(detail);
    EXPECT_TRUE(TOrviBizTemplateHelper::HasFormFillDetailTable(&withAttachment));
    EXPECT_FALSE(TOrviBizTemplateHelper::HasFormFillDetailTable(&detail));
}
