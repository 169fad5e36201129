#include "OrviFormIOSave.h"

#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviFormObjectSet.h"
#include "OrviRangeForm.h"

#include <unordered_set>

namespace OrviFormIOSave {

namespace {

const QString ClientIdColumnName = QStringLiteral("orviClientId");

void SkipStateAndButtonField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip)
{
    (void)ADataTable;
    AIsSkip = AField.IsStateField() || AField.IsButton();
}

bool IsDateKind(TOrviFieldType AType)
{
    return AType == lftDate || AType == lftTime || AType == lftTimestamp;
}

void WriteCell(TOrviBizCell &ACell, TOrviDataRow &ARow, int AColumn)
{
    if (!ACell.IsNull() && IsDateKind(ACell.GetFieldType()))
        ARow.SetAsString(AColumn, ACell.Text());
    else
        ACell.AssignTo(ARow, AColumn);
}

} // namespace

void TOrviUserFormObjDataSaver::SaveChanged(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable)
{
    SaveChangedObjects(ABizObjectSet, ADataTable);
    ABizObjectSet.GetRemovedObject(ADataTable.DeleRecList);
}

void TOrviUserFormObjDataSaver::SaveChangedObjects(TOrviFormObjectSet &ABizObjectSet,
                                                   TOrviFormDeltDataTable &ADataTable)
{
    (void)ABizObjectSet;
    (void)ADataTable;
}

void TOrviMultiBizObjectDataSaver::WriteColumns(TOrviFormObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable)
{
    ADataTable.SetTableCaption(ABizObjectSet.GetBizClassCaption());
    ADataTable.ClearColumn();
    ABizObjectSet.ForAllField(true, [&](TOrviBizField *AField) {
        if (!AField->IsStateField() && !AField->IsButton())
            ADataTable.AddColumn(AField->FieldName(), AField->FieldCaption(), AField->FieldType());
    });
    if (ABizObjectSet.GetFillDirection() != lfdNone && ADataTable.FindDataColumnIndex(ClientIdColumnName) == -1)
        ADataTable.AddColumn(ClientIdColumnName, lftBigInt);
}

void TOrviMultiBizObjectDataSaver::SaveChangedObjects(TOrviFormObjectSet &ABizObjectSet,
                                                      TOrviFormDeltDataTable &ADataTable)
{
    ABizObjectSet.SentObjects().Begin();
    QStringList removed;
    ABizObjectSet.GetRemovedObject(removed);
    if (ABizObjectSet.GetObjectCount() == 0 && removed.isEmpty())
        return;
    WriteColumns(ABizObjectSet, ADataTable);
    if (ABizObjectSet.GetObjectCount() == 0)
        return;
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(true, ABizObjectSet, ADataTable, map, &SkipStateAndButtonField);
    const int clientIdColumn = ADataTable.FindDataColumnIndex(ClientIdColumnName);
    std::unordered_set<int> autoCodeFields;
    ABizObjectSet.ForAllField(true, [&](TOrviBizField *AField) {
        if (ABizObjectSet.IsAutoCodeAndCreateOnSaveField(*AField))
            autoCodeFields.insert(AField->FieldIndex());
    });
    for (int i = 0; i < ABizObjectSet.GetObjectCount(); ++i) {
        TOrviBizObject &bizObject = *ABizObjectSet.GetBizObject(i);
        if (bizObject.IsEmpty(true)) {
            if (!bizObject.IsNew())
                bizObject.Recreate();
            continue;
        }
        if (bizObject.State() == ldsNone)
            continue;
        TOrviDataRow &row = *ADataTable.AddDataRow();
        row.SetState(bizObject.State());
        if (clientIdColumn >= 0)
            row.SetAsInt64(clientIdColumn, i);
        ABizObjectSet.SentObjects().Add(i, &bizObject);
        const bool isNew = bizObject.IsNew();
        for (const auto &[column, fieldIndex] : map)
            if (!isNew || !autoCodeFields.count(fieldIndex))
                WriteCell(*bizObject.GetCell(fieldIndex), row, column);
        row.AutoLength();
    }
}

} // namespace OrviFormIOSave
