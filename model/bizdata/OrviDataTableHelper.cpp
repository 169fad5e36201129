#include "OrviDataTableHelper.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"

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

int TOrviDataTableHelper::GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                                      TOrviMissingColumn AMissing, const QString &AColumnName)
{
    const int index = ADataTable.FindDataColumnIndex(AColumnName);
    if (index < 0 && AMissing == TOrviMissingColumn::Raise)
        RaiseOrviErrorFmt(QStringLiteral("数据表%1中字段%2值未找到，请联系开人员检查!"), ATableMap.Caption(),
                          AColumnName);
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
