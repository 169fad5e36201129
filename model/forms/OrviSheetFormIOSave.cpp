#include "OrviSheetFormIOSave.h"

#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviGridBizObjectSet.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviUserFormBizObjectSet.h"

#include <unordered_set>

namespace OrviSheetFormIOSave {

namespace {

const QString SheetFormClientIdColumn = QStringLiteral("orviClientId");

void SheetFormSkipStateAndButtonField(TOrviDataTable &ADataTable, TOrviBizField &AField, bool &AIsSkip)
{
    (void)ADataTable;
    AIsSkip = AField.IsStateField() || AField.IsButton();
}

} // namespace

void TOrviUserFormObjDataSaver::SaveChanged(TOrviUserFormBizObjectSet &ABizObjectSet,
                                            TOrviFormDeltDataTable &ADataTable)
{
    SaveChangedObjects(ABizObjectSet, ADataTable);
    if (const auto *multiSet = dynamic_cast<const TOrviMultiBizObjectSet *>(&ABizObjectSet))
        multiSet->GetRemovedObject(ADataTable.DeleRecList);
}

void TOrviUserFormObjDataSaver::SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                   TOrviFormDeltDataTable &ADataTable)
{
    (void)ABizObjectSet;
    (void)ADataTable;
}

void TOrviMultiBizObjectDataSaver::BuildSaveChangedDataTableMetaInfo(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                                     TOrviDataTable &ADataTable)
{
    ADataTable.SetTableCaption(ABizObjectSet.GetBizClassCaption());
    ADataTable.ClearColumn();
    ABizObjectSet.ForAllField(true, [&](TOrviBizField *AField) {
        if (!AField->IsStateField() && !AField->IsButton())
            ADataTable.AddColumn(AField->FieldName(), AField->FieldCaption(), AField->FieldType());
    });
    if (ABizObjectSet.GetFillDirection() != lfdNone && ADataTable.FindDataColumnIndex(SheetFormClientIdColumn) == -1)
        ADataTable.AddColumn(SheetFormClientIdColumn, lftBigInt);
}

void TOrviMultiBizObjectDataSaver::SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                      TOrviFormDeltDataTable &ADataTable)
{
    ABizObjectSet.SentObjects().Begin();
    BuildSaveChangedDataTableMetaInfo(ABizObjectSet, ADataTable);
    if (ABizObjectSet.GetObjectCount() == 0)
        return;
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::Build(true, ABizObjectSet, ADataTable, map, &SheetFormSkipStateAndButtonField);
    const int clientIdColumn = ADataTable.FindDataColumnIndex(SheetFormClientIdColumn);
    std::unordered_set<int> autoCodeFields;
    ABizObjectSet.ForAllField(true, [&](TOrviBizField *AField) {
        if (ABizObjectSet.IsAutoCodeAndCreateOnSaveField(AField))
            autoCodeFields.insert(AField->FieldIndex());
    });
    for (int i = 0; i < ABizObjectSet.GetObjectCount(); ++i) {
        TOrviBizObject &bizObject = *ABizObjectSet.GetBizObject(i);
        if (bizObject.State() == ldsNone || (bizObject.State() == ldsNew && bizObject.IsEmpty(true)))
            continue;
        TOrviDataRow &row = *ADataTable.AddDataRow();
        row.SetState(bizObject.State());
        if (clientIdColumn >= 0)
            row.SetAsInt64(clientIdColumn, i);
        ABizObjectSet.SentObjects().Add(i, &bizObject);
        const bool isNew = bizObject.IsNew();
        for (const auto &[column, fieldIndex] : map)
            if (!isNew || !autoCodeFields.count(fieldIndex))
                bizObject.GetCell(fieldIndex)->AssignTo(row, column);
        row.AutoLength();
    }
}

std::unique_ptr<TOrviDataTable> TOrviUserFormObjectDataBuilder::BuildDataTable(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                                               bool IsIncludeHideRow)
{
    return TOrviBizObjectDataBuilder::BuildDataTable(ABizObjectSet, [IsIncludeHideRow](TOrviBizObject &ABizObject) {
        const auto *gridObject = dynamic_cast<const TOrviGridBizObject *>(&ABizObject);
        return IsIncludeHideRow || !gridObject || gridObject->Visible();
    });
}

} // namespace OrviSheetFormIOSave
