/*
 * Each reader first calls ParentKeyCell and forwards to the cell it returns, so nothing is cached
 * here and a node that moves in the tree needs no update. When that call gives null, the reader
 * answers a fallback chosen by the kind of value asked for, or by this field's own type. Each
 * setter goes through RefuseWrite, and those with an out flag then report the value as unchanged.
 */
#include "OrviTreeParentKeyCell.h"

#include "GxFormulaEnvironment.h"
#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFormatDateTime.h"
#include "OrviVertExBizTable.h"

#include "JsonNode.h"

// Both pointers are borrowed. The record goes to the base class too and is kept here in its
// tree-node type so that Parent() can be called on it; ParentKeyCell uses it unchecked, so it must
// not be null.
TOrviTreeParentKeyCell::TOrviTreeParentKeyCell(TOrviBizField *AField, TOrviBizField *AKeyBizField,
                                               TOrviVertExBizObject *ANodeBizObject)
    : TOrviBizKeyCell(AField, ANodeBizObject), FKeyBizField(AKeyBizField), FNodeBizObject(ANodeBizObject)
{
}

TOrviBizCell *TOrviTreeParentKeyCell::ParentKeyCell() const
{
    // The parent is looked up on each call, which is what lets the key follow the node.
    TOrviVertExBizObject *parent = FNodeBizObject->Parent();
    // A missing key field gives the same null as a top-level node, so callers cannot tell the two
    // apart.
    return parent && FKeyBizField ? parent->GetCellByField(FKeyBizField) : nullptr;
}

void TOrviTreeParentKeyCell::RefuseWrite() const
{
    // A load may write to this column like any other; the written data is dropped and reads still
    // come from the parent.
    if (IsLoading())
        return;
    throw EOrviException(
        QStringLiteral("树型父节点数据项【%1】不允许编辑, 请联系设计人员检查!").arg(FieldFriendlyName()));
}

bool TOrviTreeParentKeyCell::IsTextKind() const
{
    // The kinds for which an empty text counts as no value; the fallbacks of both IsSameValue
    // overloads rest on it.
    const TOrviFieldType type = GetFieldType();
    return type == lftString || type == lftMemo || type == lftImage || type == lftFile;
}

QString TOrviTreeParentKeyCell::AsString() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->AsString() : QString();
}

bool TOrviTreeParentKeyCell::AsBoolean() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell && cell->AsBoolean();
}

std::int64_t TOrviTreeParentKeyCell::AsInteger() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->AsInteger() : 0;
}

double TOrviTreeParentKeyCell::AsFloat() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->AsFloat() : 0;
}

double TOrviTreeParentKeyCell::AsDate() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    // Now() is passed on whole, as in AsDateTime. A date read therefore gives no sign that the
    // parent is missing; IsNull does.
    return cell ? cell->AsDate() : TGxFormulaEnvironment::Current().Now();
}

double TOrviTreeParentKeyCell::AsTime() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->AsTime() : TOrviFormatDateTime::GetNowTime();
}

double TOrviTreeParentKeyCell::AsDateTime() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->AsDateTime() : TGxFormulaEnvironment::Current().Now();
}

QString TOrviTreeParentKeyCell::Text() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->Text() : QString();
}

TGxFormulaValue TOrviTreeParentKeyCell::GetValue() const
{
    const TOrviBizCell *cell = ParentKeyCell();
    return cell ? cell->GetValue() : TGxFormulaValue();
}

void TOrviTreeParentKeyCell::SetAsString(const QString &AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsBoolean(bool AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsInteger(std::int64_t AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsFloat(double AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsDate(double AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsTime(double AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetAsDateTime(double AValue)
{
    (void)AValue;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue)
{
    (void)AValue;
    RefuseWrite();
    // Reached only while loading, since RefuseWrite raises otherwise. The caller then sees no
    // change and has nothing to report.
    AIsSameValue = true;
}

void TOrviTreeParentKeyCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue)
{
    (void)ADataRow;
    (void)ADataColumnIndex;
    RefuseWrite();
    AIsSameValue = true;
}

void TOrviTreeParentKeyCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex)
{
    (void)ADataRow;
    (void)ADataColumnIndex;
    RefuseWrite();
}

void TOrviTreeParentKeyCell::SetFormula(const QString &AFormula, bool &AIsSameValue)
{
    (void)AFormula;
    RefuseWrite();
    AIsSameValue = true;
}

void TOrviTreeParentKeyCell::SetNullValue(bool IsIngoreFormula, bool &AIsSameValue)
{
    (void)IsIngoreFormula;
    RefuseWrite();
    AIsSameValue = true;
}

void TOrviTreeParentKeyCell::AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const
{
    // Without a parent the branch is picked by this field's own type, not by the type of the key
    // field.
    if (const TOrviBizCell *cell = ParentKeyCell())
        cell->AssignTo(ADataRow, ADataColumnIndex);
    else if (GetFieldType() == lftDate || GetFieldType() == lftTime || GetFieldType() == lftTimestamp)
        ADataRow.SetAsString(ADataColumnIndex, QString());
    else
        ADataRow.SetNull(ADataColumnIndex);
}

bool TOrviTreeParentKeyCell::IsSameValue(const TGxFormulaValue &AValue) const
{
    if (const TOrviBizCell *cell = ParentKeyCell())
        return cell->IsSameValue(AValue);
    // At top level a string field equals both null and an empty text but not "A1", while an
    // integer field equals null only.
    return AValue.ValueType == fvNull || (IsTextKind() && AValue.ValueType == fvString && AValue.VString.isEmpty());
}

bool TOrviTreeParentKeyCell::IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const
{
    if (const TOrviBizCell *cell = ParentKeyCell())
        return cell->IsSameValue(ADataRow, ADataColIndex);
    // The same rule read from a data row: an empty column is enough for text kinds, the others
    // need a real null.
    return IsTextKind() ? ADataRow.IsEmpty(ADataColIndex) : ADataRow.IsNull(ADataColIndex);
}

bool TOrviTreeParentKeyCell::IsValueEmpty(bool IsIngoreFormula) const
{
    const TOrviBizCell *cell = ParentKeyCell();
    // The formula flag matters only when there is a parent cell to pass it to.
    return !cell || cell->IsValueEmpty(IsIngoreFormula);
}

void TOrviTreeParentKeyCell::SaveNameValueJo(const plat::JsonPtr &ASaveJo) const
{
    // The entry is written at top level too, as a null, so the caption is present in the saved
    // object either way.
    if (ParentKeyCell())
        TOrviBizKeyCell::SaveNameValueJo(ASaveJo);
    else
        ASaveJo->SetNull(static_cast<const TOrviBizField *>(Field())->FieldCaption());
}

bool TOrviTreeParentKeyCell::IsNull() const
{
    // True also when the parent exists but its own key is null, so this is no test for a top-level
    // record.
    const TOrviBizCell *cell = ParentKeyCell();
    return !cell || cell->IsNull();
}
