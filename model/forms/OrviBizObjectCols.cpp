/*
 * Turns a caption used in a script into an object value: the field's grid area from the set, or a
 * column array over the set's records. The column array copies no cell values; it asks the set on
 * each call, so its length and contents follow later changes to the records.
 */
#include "OrviBizObjectCols.h"

#include "GxFormulaValue.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviException.h"
#include "OrviUserFormBizObjectSet.h"

namespace {

void SetColsObjectValue(TGxFormulaValue &AResult, TGxComObject *AObject)
{
    AResult.ValueType = fvObject;
    AResult.VObject = AObject;
}

} // namespace

void TOrviGridArea::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    TOrviBizField *field = FOwner.FindFieldByCaption(APropCaption);
    if (!field)
        throw EOrviException(QStringLiteral("获取区域时出错，无法找到[%1]数据区域").arg(APropCaption));
    SetColsObjectValue(AResult, FOwner.GetGridArea(field));
}

std::int32_t TOrviBizObjectColInfo::GetCount() const
{
    return FBizObjectSet.GetObjectCount();
}

QString TOrviBizObjectColInfo::GetItemStr(std::int32_t AIndex)
{
    // AIndex goes to the set unchanged, so it is the set's own record index, from 0 to GetCount()
    // - 1.
    return FBizObjectSet.GetBizObject(AIndex)->GetCellByField(&FField)->AsString();
}

TGxFormulaValue TOrviBizObjectColInfo::GetItemValue(std::int32_t AIndex)
{
    return FBizObjectSet.GetBizObject(AIndex)->GetCellByField(&FField)->GetValue();
}

TOrviBizObjectCols::TOrviBizObjectCols(TOrviUserFormBizObjectSet &AOwner) : FOwner(AOwner) {}

TOrviBizObjectCols::~TOrviBizObjectCols() = default;

void TOrviBizObjectCols::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    TOrviBizField *field = FOwner.FindFieldByCaption(APropCaption);
    if (!field)
        throw EOrviException(QStringLiteral("获取数据项时出错，无法找到数据项[%1]").arg(APropCaption));
    // A first request inserts an empty slot that the reference then fills; a second request for
    // the field finds the same object.
    std::unique_ptr<TOrviBizObjectColInfo> &info = FColList[field];
    if (!info)
        info = std::make_unique<TOrviBizObjectColInfo>(FOwner, *field);
    // FColList still owns the column object.
    SetColsObjectValue(AResult, info.get());
}
