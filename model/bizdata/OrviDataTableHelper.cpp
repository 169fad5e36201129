#include "OrviDataTableHelper.h"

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
