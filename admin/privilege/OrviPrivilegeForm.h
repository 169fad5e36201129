#pragma once
// A module's privilege record: the template keys and the module's
// privileges, whose policy fields are written as expressions over the
// form's own tables ("本表单.<field>" for the master table,
// "本表单.<table>.<field>" for the others). Its template type is "form".

#include "OrviBizClassLoader.h"
#include "OrviTemplate.h"

#include <memory>

class TOrviTemplatePrivilegeList;

class TOrviPrivilegeForm : public TOrviTemplate, public IOrviFieldMapExpression
{
public:
    TOrviPrivilegeForm();
    ~TOrviPrivilegeForm() override;

    TOrviTemplatePrivilegeList &PrivilegeList() const { return *FPrivilegeList; }

    // The template keys, then "privilegeList".
    void ReadFromJson(const plat::JsonPtr &AFormJson) override;
    // The base form keys, "moduleName" and "privilegeList".
    plat::JsonPtr SaveToJson() const override;

    // Empty when no table of the form holds the field.
    QString GetFiledMapExpress(const TOrviField *AField) const override;
    // The field named by the last part within the table named by the part
    // before it ("本表单": the master table); null when either is missing.
    TOrviField *FindFieldByExpress(const QString &AFieldExpress) const override;

private:
    std::unique_ptr<TOrviTemplatePrivilegeList> FPrivilegeList;
};
