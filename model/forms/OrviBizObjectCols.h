#pragma once
// The two script objects of a sheet-form set: "sys表格区域" answers a field's
// grid area by caption, "sys数据项" a field's column of values (one per
// record, made on first request and kept). Both borrow the set.

#include "OrviScriptObject.h"

#include <map>
#include <memory>

class TOrviBizField;
class TOrviUserFormBizObjectSet;

class TOrviGridArea : public TOrviScriptObject
{
public:
    explicit TOrviGridArea(TOrviUserFormBizObjectSet &AOwner) : FOwner(AOwner) {}
    // Raises "获取区域时出错，无法找到[<caption>]数据区域".
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

private:
    TOrviUserFormBizObjectSet &FOwner;
};

class TOrviBizObjectColInfo : public TOrviScriptArray
{
public:
    TOrviBizObjectColInfo(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviBizField &AField)
        : FBizObjectSet(ABizObjectSet), FField(AField)
    {
    }
    std::int32_t GetCount() const override;
    QString GetItemStr(std::int32_t AIndex) override;
    TGxFormulaValue GetItemValue(std::int32_t AIndex) override;

private:
    TOrviUserFormBizObjectSet &FBizObjectSet;
    TOrviBizField &FField;
};

class TOrviBizObjectCols : public TOrviScriptObject
{
public:
    explicit TOrviBizObjectCols(TOrviUserFormBizObjectSet &AOwner);
    ~TOrviBizObjectCols() override;
    // Raises "获取数据项时出错，无法找到数据项[<caption>]".
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

private:
    TOrviUserFormBizObjectSet &FOwner;
    std::map<const TOrviBizField *, std::unique_ptr<TOrviBizObjectColInfo>> FColList;
};
