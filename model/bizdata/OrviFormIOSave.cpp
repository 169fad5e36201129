/*
 * Writes a set's changes into a delta table, rows first and removed ids after them. The shared
 * writer does the row work, steered by rules supplied here that pick the records, spot auto-code
 * fields and write the cells.
 */
#include "OrviFormIOSave.h"

#include "OrviBizField.h"
#include "OrviDeltaTableWriter.h"
#include "OrviDataRow.h"
#include "OrviFormObjectSet.h"
#include "OrviRangeForm.h"

namespace OrviFormIOSave {

namespace {

bool IsDateKind(TOrviFieldType AType)
{
    return AType == lftDate || AType == lftTime || AType == lftTimestamp;
}

void WriteCell(TOrviBizCell &ACell, TOrviDataRow &ARow, int AColumn)
{
    // Null dates take the other branch, so only a date with a value is written as text.
    if (!ACell.IsNull() && IsDateKind(ACell.GetFieldType()))
        ARow.SetAsString(AColumn, ACell.Text());
    else
        ACell.AssignTo(ARow, AColumn);
}

} // namespace

} // namespace OrviFormIOSave

template <>
void TOrviObjDataSaver<TOrviFormObjectSet>::SaveChanged(TOrviFormObjectSet &ABizObjectSet,
                                                        TOrviFormDeltDataTable &ADataTable)
{
    SaveChangedObjects(ABizObjectSet, ADataTable);
    ABizObjectSet.GetRemovedObject(ADataTable.DeleRecList);
}

namespace OrviFormIOSave {

void TOrviMultiBizObjectDataSaver::SaveChangedObjects(TOrviFormObjectSet &ABizObjectSet,
                                                      TOrviFormDeltDataTable &ADataTable)
{
    // Restarted before the early return, so a save with nothing to send does not keep the previous
    // save's objects.
    ABizObjectSet.SentObjects().Begin();
    QStringList removed;
    ABizObjectSet.GetRemovedObject(removed);
    // Removals alone are enough to go on: with no objects and one removed id the columns are still
    // written.
    if (ABizObjectSet.GetObjectCount() == 0 && removed.isEmpty())
        return;
    TOrviDeltaTableWriter::WriteColumns(ABizObjectSet, ADataTable);
    TOrviDeltaTableWriter::TRowRules rules;
    rules.IsSent = [](TOrviBizObject &ABizObject) {
        if (!ABizObject.IsEmpty(true))
            return ABizObject.State() != ldsNone;
        if (!ABizObject.IsNew())
            ABizObject.Recreate();
        return false;
    };
    rules.IsAutoCodeOnSave = [&](const TOrviBizField &AField) {
        return ABizObjectSet.IsAutoCodeAndCreateOnSaveField(AField);
    };
    rules.WriteCell = &WriteCell;
    TOrviDeltaTableWriter::WriteRows(ABizObjectSet, ADataTable, ABizObjectSet.SentObjects(), rules);
}

} // namespace OrviFormIOSave
