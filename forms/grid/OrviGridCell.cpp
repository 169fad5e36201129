#include "OrviGridCell.h"

#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomGrid.h"
#include "GxFormulaValue.h"
#include "GxGridStyle.h"
#include "JsonNode.h"
#include "OrviBizField.h"
#include "OrviCellStyleDefine.h"
#include "OrviCellValue.h"
#include "OrviDataRowCellConverter.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFillInValidateChecker.h"
#include "OrviGridHelper.h"

#include <QtWidgets/QWidget>

TOrviGridCell::TOrviGridCell(TOrviBizField *AField) : TOrviBizCell(AField), FFieldMap(AField->FieldMap()) {}

TGxCell *TOrviGridCell::FoundCell() const
{
    TGxCell *cell = nullptr;
    return TryGetCell(cell) ? cell : nullptr;
}

bool TOrviGridCell::IsButtonCell(const TGxCell &ACell) const
{
    return ACell.GetCellType() == cellButton;
}

QString TOrviGridCell::AsString() const
{
    const TGxCell *cell = FoundCell();
    return cell ? cell->GetAsString() : QString();
}

bool TOrviGridCell::AsBoolean() const
{
    const TGxCell *cell = FoundCell();
    return cell && cell->GetAsBoolean();
}

std::int64_t TOrviGridCell::AsInteger() const
{
    const TGxCell *cell = FoundCell();
    return cell ? TOrviCellValue::AsInt64(*cell) : 0;
}

double TOrviGridCell::AsFloat() const
{
    const TGxCell *cell = FoundCell();
    return cell ? double(cell->GetAsFloat()) : 0;
}

QString TOrviGridCell::AsDisplayText() const
{
    const TGxCell *cell = FoundCell();
    return cell ? cell->GetText() : QString();
}

double TOrviGridCell::AsDate() const
{
    return AsDateTime();
}

double TOrviGridCell::AsTime() const
{
    return AsDateTime();
}

double TOrviGridCell::AsDateTime() const
{
    const TGxCell *cell = FoundCell();
    return cell ? cell->GetAsDateTime() : 0;
}

template <class TWrite>
void TOrviGridCell::WriteCell(TWrite AWrite)
{
    BeforeSetValue();
    if (TGxCell *cell = FoundCell()) {
        AWrite(*cell);
        AfterSetValue(*cell);
    }
}

void TOrviGridCell::StoreNull()
{
    WriteCell([](TGxCell &ACell) { ACell.Clear(false, false); });
}

void TOrviGridCell::StoreString(const QString &AValue)
{
    WriteCell([&](TGxCell &ACell) { ACell.SetAsString(AValue); });
}

void TOrviGridCell::StoreBoolean(bool AValue)
{
    WriteCell([&](TGxCell &ACell) { ACell.SetAsBoolean(AValue); });
}

void TOrviGridCell::StoreInteger(std::int64_t AValue)
{
    WriteCell([&](TGxCell &ACell) { TOrviCellValue::SetAsInt64(ACell, AValue); });
}

void TOrviGridCell::StoreFloat(double AValue)
{
    WriteCell([&](TGxCell &ACell) { ACell.SetAsFloat(AValue); });
}

void TOrviGridCell::StoreTime(double AValue)
{
    StoreDateTime(AValue);
}

void TOrviGridCell::StoreDate(double AValue)
{
    StoreDateTime(AValue);
}

void TOrviGridCell::StoreDateTime(double AValue)
{
    WriteCell([&](TGxCell &ACell) { ACell.SetAsDateTime(AValue); });
}

void TOrviGridCell::SetAsDisplayText(const QString &AValue)
{
    if (TGxCell *cell = FoundCell())
        cell->SetText(AValue);
}

void TOrviGridCell::SetAsString(const QString &AValue)
{
    StoreString(AValue);
}

void TOrviGridCell::SetAsBoolean(bool AValue)
{
    StoreBoolean(AValue);
}

void TOrviGridCell::SetAsInteger(std::int64_t AValue)
{
    StoreInteger(AValue);
}

void TOrviGridCell::SetAsFloat(double AValue)
{
    StoreFloat(AValue);
}

void TOrviGridCell::SetAsDate(double AValue)
{
    StoreDate(AValue);
}

void TOrviGridCell::SetAsTime(double AValue)
{
    StoreTime(AValue);
}

void TOrviGridCell::SetAsDateTime(double AValue)
{
    StoreDateTime(AValue);
}

void TOrviGridCell::SetFormatString(const QString &AFormatString)
{
    BeforeSetValue();
    if (TGxCell *cell = FoundCell())
        cell->GetStyle().SetFormatString(AFormatString);
}

void TOrviGridCell::SetValue(const TGxFormulaValue &AValue, bool &AIsSameValue)
{
    BeforeSetValue();
    AIsSameValue = true;
    if (TGxCell *cell = FoundCell()) {
        TOrviDataRowCellConverter::SetValueToCell(*cell, AValue, GetFieldType(), AIsSameValue);
        if (!AIsSameValue)
            AfterSetValue(*cell);
    }
    DoNotifyValueChanged();
}

void TOrviGridCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex, bool &AIsSameValue)
{
    BeforeSetValue();
    AIsSameValue = true;
    if (TGxCell *cell = FoundCell()) {
        TOrviDataRowCellConverter::SetRecValueToCell(*cell, ADataRow, ADataColumnIndex, GetFieldType(), AIsSameValue);
        if (!AIsSameValue)
            AfterSetValue(*cell);
    }
    DoNotifyValueChanged();
}

void TOrviGridCell::SetValue(const TOrviDataRow &ADataRow, int ADataColumnIndex)
{
    WriteCell([&](TGxCell &ACell) {
        TOrviDataRowCellConverter::SetRecValueToCell(ACell, ADataRow, ADataColumnIndex, GetFieldType());
    });
    DoNotifyValueChanged();
}

void TOrviGridCell::AssignTo(TOrviDataRow &ADataRow, int ADataColumnIndex) const
{
    const TGxCell *cell = FoundCell();
    if (cell && !IsButtonCell(*cell))
        TOrviDataRowCellConverter::SetCellValueToRec(*cell, ADataRow, ADataColumnIndex, GetFieldType(),
                                                     TOrviEmptyCell::Ignore);
}

void TOrviGridCell::SetFormula(const QString &AFormula, bool &AIsSameValue)
{
    BeforeSetValue();
    AIsSameValue = true;
    if (TGxCell *cell = FoundCell()) {
        AIsSameValue = cell->GetFormula().compare(AFormula, Qt::CaseInsensitive) == 0;
        if (!AIsSameValue)
            cell->SetFormula(AFormula);
    }
    DoNotifyValueChanged();
}

// True when something was cleared.
bool TOrviGridCell::ClearForNull(TGxCell &ACell, bool IsIngoreFormula)
{
    if (ACell.IsFormula()) {
        if (IsIngoreFormula || ACell.GetFormula().isEmpty())
            return false;
        ACell.Clear(false, false);
        return true;
    }
    const bool hasNote = !ACell.Note().isEmpty();
    switch (GetFieldType()) {
    case lftImage:
        if (!hasNote)
            return false;
        ACell.SetNote(QString());
        ACell.Clear(false, false);
        ACell.SetImageIndex(-1);
        return true;
    case lftFile: {
        // The converter's null also ends an attachment cell's shown file.
        bool same = true;
        TOrviDataRowCellConverter::SetValueToCell(ACell, TGxFormulaValue(), lftFile, same);
        ACell.Clear(false, false);
        return hasNote;
    }
    default:
        if (ACell.IsEmpty())
            return false;
        ACell.Clear(false, false);
        return true;
    }
}

void TOrviGridCell::SetNullValue(bool IsIngoreFormula, bool &AIsSameValue)
{
    BeforeSetValue();
    AIsSameValue = true;
    TGxCell *cell = FoundCell();
    if (!cell || IsButtonCell(*cell))
        return;
    AIsSameValue = !ClearForNull(*cell, IsIngoreFormula);
    if (!AIsSameValue)
        DoNotifyValueChanged();
}

bool TOrviGridCell::IsSameValue(const TGxFormulaValue &AValue) const
{
    const TGxCell *cell = FoundCell();
    return cell ? TOrviDataTableHelper::IsSameValue(*cell, GetFieldType(), AValue) : AValue.ValueType == fvNull;
}

bool TOrviGridCell::IsSameValue(const TOrviDataRow &ADataRow, int ADataColIndex) const
{
    const TGxCell *cell = FoundCell();
    if (!cell)
        return false;
    return IsButtonCell(*cell) || TOrviDataTableHelper::IsSameValue(*cell, GetFieldType(), ADataRow, ADataColIndex);
}

bool TOrviGridCell::IsValueEmpty(bool IsIngoreFormula) const
{
    const TGxCell *cell = FoundCell();
    if (!cell)
        return true;
    if (GetFieldType() == lftImage || GetFieldType() == lftFile)
        return cell->Note().isEmpty();
    return (cell->IsFormula() && IsIngoreFormula) || cell->IsEmpty();
}

TGxFormulaValue TOrviGridCell::GetValue() const
{
    const TGxCell *cell = FoundCell();
    if (!cell || cell->IsEmpty())
        return {};
    switch (GetFieldType()) {
    case lftInteger:
    case lftBigInt:
        return NumberValue(fvNumber, static_cast<long double>(TOrviCellValue::AsInt64(*cell)));
    case lftFloat:
    case lftDouble:
        return NumberValue(fvNumber, cell->GetAsFloat());
    case lftBoolean: {
        TGxFormulaValue value;
        SetFormulaBoolean(value, cell->GetAsBoolean());
        return value;
    }
    case lftDate:
        return NumberValue(fvDate, cell->GetAsDateTime());
    case lftTime:
    case lftTimestamp:
        return NumberValue(fvDateTime, cell->GetAsDateTime());
    case lftImage:
    case lftFile:
        return TextValue(cell->Note());
    case lftString:
    case lftMemo:
        return TextValue(cell->GetText());
    }
    RaiseOrviErrorFmt(QStringLiteral("数据项类型[%1]在[%2]还不支持，请联系开发人员检查!"), OrviFieldTypeName(GetFieldType()),
                      QStringLiteral("CellField.GetValue"));
}

void TOrviGridCell::SaveNameValueJo(const plat::JsonPtr &ASaveJo) const
{
    const QString name = FFieldMap->Caption();
    const TGxCell *cell = FoundCell();
    const bool empty = !cell || cell->IsEmpty();
    switch (GetFieldType()) {
    case lftInteger:
    case lftBigInt:
        return empty ? ASaveJo->SetNull(name) : ASaveJo->SetInteger(name, TOrviCellValue::AsInt64(*cell));
    case lftFloat:
    case lftDouble:
        return empty ? ASaveJo->SetNull(name) : ASaveJo->SetDouble(name, double(cell->GetAsFloat()));
    case lftBoolean:
        return ASaveJo->SetBoolean(name, !empty && cell->GetAsBoolean());
    case lftImage:
    case lftFile:
        return ASaveJo->SetString(name, cell ? cell->Note() : QString());
    default:
        return ASaveJo->SetString(name, cell ? cell->GetText() : QString());
    }
}

bool TOrviGridCell::IsNull() const
{
    const TGxCell *cell = FoundCell();
    return !cell || cell->IsEmpty();
}

void TOrviGridCell::ApplyStyle(const TOrviCellStyleDefine *AStyle)
{
    if (TGxCell *cell = FoundCell(); cell && AStyle)
        AStyle->Apply(*cell);
}

QRect TOrviGridCell::GetScreenRect() const
{
    const TGxCell *cell = FoundCell();
    if (!cell)
        return {};
    const QRect view = cell->GetViewRect();
    return QRect(cell->Grid().viewport()->mapToGlobal(view.topLeft()), view.size());
}

void TOrviGridCell::ShowPostil(const QString &AMsg)
{
    if (TGxCell *cell = FoundCell())
        cell->SetPostil(AMsg);
}

void TOrviGridCell::ShowHint(const QString &AHint)
{
    if (TGxCell *cell = FoundCell())
        cell->SetHint(AHint);
}

bool TOrviGridCell::ShowCheck(bool AFaulty, const QString &AMsg)
{
    ShowPostil(AFaulty ? AMsg : QString());
    return !AFaulty;
}

bool TOrviGridCell::CheckWhenFilling()
{
    const TGxCell *cell = FoundCell();
    if (!cell || TOrviGridHelper::IsCellEmpty(*cell))
        return ShowCheck(false, QString());
    QString message;
    return ShowCheck(TOrviFillInValidateChecker::CheckFillingCell(*FFieldMap, *cell, message), message);
}

bool TOrviGridCell::CheckFill(QString &AMsg)
{
    const TGxCell *cell = FoundCell();
    if (!cell)
        return true;
    const bool faulty = TOrviFillInValidateChecker::CheckFilledCell(*FFieldMap, *cell, AMsg);
    return ShowCheck(faulty, AMsg);
}

void TOrviGridCell::AutoSize()
{
    if (TGxCell *cell = FoundCell())
        TOrviGridHelper::AdjustRowHeight(cell->Grid(), cell->GetRow(), 19, false);
}

bool TOrviGridCell::IsCanMerge() const
{
    return IsControl() && !IsButton();
}
