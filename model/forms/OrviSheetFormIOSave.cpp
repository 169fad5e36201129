#include "OrviSheetFormIOSave.h"

#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviDataRow.h"
#include "OrviDeltaTableWriter.h"
#include "OrviGridBizObjectSet.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviUserFormBizObjectSet.h"

namespace OrviSheetFormIOSave {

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

void TOrviMultiBizObjectDataSaver::SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                      TOrviFormDeltDataTable &ADataTable)
{
    ABizObjectSet.SentObjects().Begin();
    TOrviDeltaTableWriter::WriteColumns(ABizObjectSet, ADataTable);
    TOrviDeltaTableWriter::TRowRules rules;
    rules.IsSent = [](TOrviBizObject &ABizObject) {
        return ABizObject.State() != ldsNone && !(ABizObject.State() == ldsNew && ABizObject.IsEmpty(true));
    };
    rules.IsAutoCodeOnSave = [&](const TOrviBizField &AField) {
        return ABizObjectSet.IsAutoCodeAndCreateOnSaveField(&AField);
    };
    rules.WriteCell = [](TOrviBizCell &ACell, TOrviDataRow &ARow, int AColumn) { ACell.AssignTo(ARow, AColumn); };
    TOrviDeltaTableWriter::WriteRows(ABizObjectSet, ADataTable, ABizObjectSet.SentObjects(), rules);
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
