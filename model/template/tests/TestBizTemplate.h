#pragma once
// A business class that is also its own template, for tests of code that
// sees tables and templates only through the business-class interfaces.
// Fields are borrowed; child classes are listed through property definitions.

#include "OrviBizClass.h"
#include "OrviPropDefine.h"

#include <memory>
#include <vector>

namespace modeltest {

class TTestBizTemplate : public IOrviBizTemplate
{
public:
    explicit TTestBizTemplate(const QString &AName, const QString &APath = QString()) : FName(AName), FPath(APath) {}

    void AddField(TOrviField &AField) { FFields.push_back(&AField); }
    void AddChild(TTestBizTemplate &AChild)
    {
        auto definition = std::make_unique<TOrviObjectField>();
        definition->BareSetCaption(AChild.FName);
        definition->SetBizClass(&AChild);
        FChildren.push_back(std::move(definition));
    }
    // The class a template answers for its master table.
    IOrviBizClass *Master = nullptr;

    const void *GetBizObject() const override { return this; }
    TOrviObjectField *GetObjPropDefine(int AIndex) const override { return FChildren[std::size_t(AIndex)].get(); }
    TOrviField *GetBasePropDefine(int AIndex) const override { return FFields[std::size_t(AIndex)]; }
    int IndexOfBasePropDefine(const TOrviField *) const override { return -1; }
    TOrviField *FindBasePropDefineByCaption(const QString &) const override { return nullptr; }
    TOrviField *FindBasePropDefineByName(const QString &AName) const override
    {
        for (TOrviField *field : FFields)
            if (field->Name().compare(AName, Qt::CaseInsensitive) == 0)
                return field;
        return nullptr;
    }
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
    // The path given at construction for an empty alias, else "<alias>.<name>".
    QString GetPath(const QString &ARootAlias) const override
    {
        if (ARootAlias.isEmpty())
            return FPath.isEmpty() ? QStringLiteral("根.") + FName : FPath;
        return ARootAlias + u'.' + FName;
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
    IOrviBizClass *GetMasterBizClass() const override { return Master; }
    bool IsSame(const IOrviBizTemplate *ATemplate) const override { return ATemplate == this; }
    QString GetTemplateType() const override { return {}; }

private:
    QString FName;
    QString FPath;
    std::vector<TOrviField *> FFields;
    std::vector<std::unique_ptr<TOrviObjectField>> FChildren;
};

} // namespace modeltest
