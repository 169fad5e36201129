#include "OrviDataTableHelper.h"

#include "GxCell.h"
#include "GxFormulaValue.h"
#include "OrviCellValue.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormatDateTime.h"
#include "OrviModelExceptions.h"
#include "OrviPropValueConvert.h"
#include "OrviTableMap.h"

#include <cmath>

namespace OrviDataTableHelperP {

void AddMissingColumn(TOrviDataTable &ADataTable, const QString &AName, TOrviFieldType AType)
{
    if (ADataTable.FindDataColumnIndex(AName) < 0)
        ADataTable.AddColumn(AName, AType);
}

void ComposeIntegerColumn(const TOrviDataTable &ADataTable, int AColumn, TOrviDataRow &ADataRow)
{
    std::int64_t sum = 0;
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
        if (!ADataTable.DataRows(i)->IsNull(AColumn))
            sum += ADataTable.DataRows(i)->GetAsInt64(AColumn);
    ADataRow.SetAsInt64(AColumn, sum);
}

void ComposeFloatColumn(const TOrviDataTable &ADataTable, int AColumn, TOrviDataRow &ADataRow)
{
    double sum = 0;
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
        if (!ADataTable.DataRows(i)->IsNull(AColumn))
            sum += ADataTable.DataRows(i)->GetAsFloat(AColumn);
    ADataRow.SetAsFloat(AColumn, sum);
}

void ComposeTextColumn(const TOrviDataTable &ADataTable, int AColumn, const QString &ADelimiter,
                       TOrviDataRow &ADataRow)
{
    QString text;
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i)
        text += ADataTable.DataRows(i)->GetAsString(AColumn) + ADelimiter;
    if (ADelimiter.size() == 1 && text.endsWith(ADelimiter))
        text.chop(1);
    ADataRow.SetAsString(AColumn, text);
}

bool IsSameToNull(const TGxCell &ACell, TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftImage:
    case lftFile:
        return ACell.Note().isEmpty();
    case lftBoolean:
        return ACell.IsEmpty() || !ACell.GetAsBoolean();
    default:
        return ACell.IsEmpty();
    }
}

// Field types whose empty cell is compared like a filled one.
bool ComparesEmptyCell(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftString:
    case lftMemo:
    case lftBoolean:
    case lftImage:
    case lftFile:
        return true;
    default:
        return false;
    }
}

bool IsSameInt64(const TGxCell &ACell, std::int64_t AValue)
{
    return ACell.IsNumberValue() && TOrviCellValue::AsInt64(ACell) == AValue;
}

bool IsSameFloat(const TGxCell &ACell, double AValue, double ATolerance)
{
    return ACell.IsNumberValue() && std::fabs(double(ACell.GetAsFloat()) - AValue) < ATolerance;
}

bool IsSameMoment(const TGxCell &ACell, double AValue)
{
    double moment = 0;
    return TOrviCellValue::TryAsDateTime(ACell, moment) && TOrviFormatDateTime::SameDateTimeValue(moment, AValue);
}

bool IsSameFilledValue(const TGxCell &ACell, TOrviFieldType AFieldType, const TGxFormulaValue &AValue)
{
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt:
        return IsSameInt64(ACell, TOrviPropValueConvert::ToInt(AValue));
    case lftFloat:
    case lftDouble:
        return IsSameFloat(ACell, TOrviPropValueConvert::ToDouble(AValue), 1e-9);
    case lftBoolean:
        return ACell.GetAsBoolean() == TOrviPropValueConvert::ToBoolean(AValue);
    case lftDate:
        return IsSameMoment(ACell, TOrviPropValueConvert::ToDate(AValue));
    case lftTime:
        return IsSameMoment(ACell, TOrviPropValueConvert::ToTime(AValue));
    case lftTimestamp:
        return IsSameMoment(ACell, TOrviPropValueConvert::ToDateTime(AValue));
    case lftImage:
    case lftFile:
        return ACell.Note().compare(TOrviPropValueConvert::ToStr(AValue), Qt::CaseInsensitive) == 0;
    default:
        return ACell.GetText().compare(TOrviPropValueConvert::ToStr(AValue), Qt::CaseInsensitive) == 0;
    }
}

bool IsEmptyCellSameAsRow(TOrviFieldType AFieldType, const TOrviDataRow &ADataRow, int ACol)
{
    switch (AFieldType) {
    case lftString:
    case lftMemo:
        return ADataRow.IsEmpty(ACol);
    case lftBoolean:
        return ADataRow.IsNull(ACol) || !ADataRow.GetAsBoolean(ACol);
    default:
        return ADataRow.IsNull(ACol);
    }
}

bool IsSameRowMoment(const TGxCell &ACell, TOrviFieldType AFieldType, const TOrviDataRow &ADataRow, int ACol)
{
    double moment = 0;
    if (!TOrviCellValue::TryAsDateTime(ACell, moment))
        return false;
    if (AFieldType == lftDate)
        return ADataRow.IsSameDate(ACol, moment);
    return AFieldType == lftTime ? ADataRow.IsSameTime(ACol, moment) : ADataRow.IsSameDateTime(ACol, moment);
}

} // namespace OrviDataTableHelperP

void TOrviDataTableHelper::GetTableBaseInfo(TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                                            TOrviClientIdColumn AClientId)
{
    using OrviDataTableHelperP::AddMissingColumn;
    ADataTable.SetTableCaption(ATableMap.Caption());
    ADataTable.ClearColumn();
    for (const auto &field : ATableMap)
        if (field->GetFieldKind() != lfkState)
            ADataTable.AddColumn(field->Name(), field->Caption(), field->FieldType());
    AddMissingColumn(ADataTable, ATableMap.ObjIdFieldName, lftString);
    AddMissingColumn(ADataTable, ATableMap.RecOrderFieldName, lftFloat);
    if (AClientId == TOrviClientIdColumn::Add)
        AddMissingColumn(ADataTable, QStringLiteral("orviClientId"), lftBigInt);
}

void TOrviDataTableHelper::GetCrossTableBaseInfo(TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap)
{
    GetTableBaseInfo(ADataTable, ATableMap, TOrviClientIdColumn::Add);
    ADataTable.AddColumn(QStringLiteral("orviClientId2"), lftInteger);
}

int TOrviDataTableHelper::GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                                      TOrviMissingColumn AMissing, const QString &AColumnName)
{
    const int index = ADataTable.FindDataColumnIndex(AColumnName);
    if (index < 0 && AMissing == TOrviMissingColumn::Raise)
        RaiseOrviErrorFmt(QStringLiteral("数据表%1中字段%2值未找到，请联系开人员检查!"), ATableMap.Caption(),
                          AColumnName);
    return index;
}

int TOrviDataTableHelper::GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                                      TOrviMissingColumn AMissing, const QString &AOptFieldName,
                                      const QString &ASecFieldName)
{
    int index = ADataTable.FindDataColumnIndex(AOptFieldName);
    if (index < 0)
        index = ADataTable.FindDataColumnIndex(ASecFieldName);
    return index >= 0 ? index : GetColIndex(ADataTable, ATableMap, AMissing, AOptFieldName);
}

int TOrviDataTableHelper::GetColIndex(const TOrviDataTable &ADataTable, const QString &AFieldName,
                                      const QString &AErrorHint)
{
    const int index = ADataTable.FindDataColumnIndex(AFieldName);
    if (index < 0)
        RaiseOrviErrorFmt(QStringLiteral("%1, %2值未找到，请联系开人员检查!"), AErrorHint, AFieldName);
    return index;
}

bool TOrviDataTableHelper::ComposeDataTableAsOneRow(const TOrviDataTable &ADataTable,
                                                    std::unique_ptr<TOrviDataRow> &ADataRow,
                                                    const QString &AStrValueDelimeter)
{
    using namespace OrviDataTableHelperP;
    if (ADataTable.GetDataRowCount() == 0)
        return false;
    auto row = std::make_unique<TOrviDataRow>();
    for (int col = 0; col < ADataTable.GetDataColumnCount(); ++col) {
        switch (ADataTable.DataColumns(col)->FieldType()) {
        case lftInteger:
        case lftBigInt:
            ComposeIntegerColumn(ADataTable, col, *row);
            break;
        case lftFloat:
        case lftDouble:
            ComposeFloatColumn(ADataTable, col, *row);
            break;
        default:
            ComposeTextColumn(ADataTable, col, AStrValueDelimeter, *row);
        }
    }
    ADataRow = std::move(row);
    return true;
}

TOrviFieldType TOrviDataTableHelper::ConvertFieldType(const QString &AFiledCaption, const plat::JsonPtr &AValueJo)
{
    try {
        return TOrviField::GetValueFieldType(AFiledCaption, AValueJo);
    } catch (const EOrviException &E) {
        throw EOrviFiledTypeConvertException(E.Message());
    }
}

bool TOrviDataTableHelper::IsSameValue(const TGxCell &ACell, TOrviFieldType AFieldType, const TGxFormulaValue &AValue)
{
    using namespace OrviDataTableHelperP;
    if (AValue.ValueType == fvNull)
        return IsSameToNull(ACell, AFieldType);
    if (ACell.IsEmpty() && !ComparesEmptyCell(AFieldType))
        return AValue.ValueType == fvString && AValue.VString.isEmpty();
    return IsSameFilledValue(ACell, AFieldType, AValue);
}

bool TOrviDataTableHelper::IsSameValue(const TGxCell &ACell, TOrviFieldType AFieldType, const TOrviDataRow &ADataRow,
                                       int ADataColIndex)
{
    using namespace OrviDataTableHelperP;
    if (ACell.IsEmpty())
        return IsEmptyCellSameAsRow(AFieldType, ADataRow, ADataColIndex);
    switch (AFieldType) {
    case lftInteger:
    case lftBigInt:
        return IsSameInt64(ACell, ADataRow.GetAsInt64(ADataColIndex));
    case lftFloat:
    case lftDouble:
        return IsSameFloat(ACell, ADataRow.GetAsFloat(ADataColIndex), 1e-8);
    case lftBoolean:
        return ACell.GetAsBoolean() == ADataRow.GetAsBoolean(ADataColIndex);
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return IsSameRowMoment(ACell, AFieldType, ADataRow, ADataColIndex);
    case lftImage:
    case lftFile:
        return ACell.Note() == ADataRow.GetAsString(ADataColIndex);
    default:
        return ACell.GetText().compare(ADataRow.GetAsString(ADataColIndex), Qt::CaseInsensitive) == 0;
    }
}
