/*
 * Turns a set's records into table rows, either as a delta for saving or as a full table. The
 * delta path writes columns, then the changed rows, then the removed ids, and notes the sent
 * records in the set's SentObjects for the answer that follows. The full path has its own builder
 * for cross tables, whose rows are put together from three records; other sets go to the common
 * builder with a visibility filter.
 */
#include "OrviSheetFormIOSave.h"

#include "Exception.h"
#include "OrviBizField.h"
#include "OrviBizObjectSetLoader.h"
#include "OrviCrossBizTable.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDeltaTableWriter.h"
#include "OrviException.h"
#include "OrviGridBizObjectSet.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviRangeForm.h"
#include "OrviUserFormBizObjectSet.h"

template <>
void TOrviObjDataSaver<TOrviUserFormBizObjectSet>::SaveChanged(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                               TOrviFormDeltDataTable &ADataTable)
{
    SaveChangedObjects(ABizObjectSet, ADataTable);
    // Rows are written first and removed ids added after. A set of neither class leaves
    // DeleRecList as it was.
    if (const auto *multiSet = dynamic_cast<const TOrviMultiBizObjectSet *>(&ABizObjectSet))
        multiSet->GetRemovedObject(ADataTable.DeleRecList);
    else if (const auto *crossSet = dynamic_cast<const TOrviCrossBizTable *>(&ABizObjectSet))
        crossSet->GetRemovedObject(ADataTable.DeleRecList);
}

namespace OrviSheetFormIOSave {

void TOrviMultiBizObjectDataSaver::SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                      TOrviFormDeltDataTable &ADataTable)
{
    // Comes before WriteRows, which is handed the same SentObjects to note the records it writes.
    ABizObjectSet.SentObjects().Begin();
    TOrviDeltaTableWriter::WriteColumns(ABizObjectSet, ADataTable);
    TOrviDeltaTableWriter::TRowRules rules;
    rules.IsSent = [](TOrviBizObject &ABizObject) {
        // A modified record is sent even when emptied, because its stored row still has the old
        // values. A new empty one has no stored row and is dropped; the master record reports
        // itself as not empty, so a new master goes out.
        return ABizObject.State() != ldsNone && !(ABizObject.State() == ldsNew && ABizObject.IsEmpty(true));
    };
    // The lambda holds the set by reference, which is enough because the rules are used up within
    // this call.
    rules.IsAutoCodeOnSave = [&](const TOrviBizField &AField) {
        return ABizObjectSet.IsAutoCodeAndCreateOnSaveField(&AField);
    };
    rules.WriteCell = [](TOrviBizCell &ACell, TOrviDataRow &ARow, int AColumn) { ACell.AssignTo(ARow, AColumn); };
    TOrviDeltaTableWriter::WriteRows(ABizObjectSet, ADataTable, ABizObjectSet.SentObjects(), rules);
}

namespace {

// One row per crossing that is not wholly empty, with its headings' values.
void SheetFormBuildCrossDataTable(TOrviCrossBizTable &ACross, bool IsIncludeHideRow, TOrviDataTable &ADataTable)
{
    ADataTable.SetTableCaption(ACross.GetBizClassCaption());
    ADataTable.ClearColumn();
    ACross.ForAllField(false, [&](TOrviBizField *AField) {
        ADataTable.AddColumn(AField->FieldName(), AField->FieldCaption(), AField->FieldType());
    });
    // A row draws on three records: the crossing, its vertical heading and its horizontal heading.
    // Each map pairs the shared table's columns with field indexes of its own part, so a map must
    // be used only with records of that part.
    TOrviBizIndexMap dataMap;
    TOrviBizIndexMap vertMap;
    TOrviBizIndexMap horzMap;
    TOrviBizIndexMapBuilder::Build(false, ACross.GetDataPart(), ADataTable, dataMap);
    TOrviBizIndexMapBuilder::Build(false, ACross.GetVertPart(), ADataTable, vertMap);
    TOrviBizIndexMapBuilder::Build(false, ACross.GetHorzPart(), ADataTable, horzMap);
    const auto write = [](TOrviBizObject &ABizObject, const TOrviBizIndexMap &AMap, TOrviDataRow &ARow) {
        for (const auto &[column, fieldIndex] : AMap)
            ABizObject.GetCell(fieldIndex)->AssignTo(ARow, column);
    };
    ACross.GetDataPart().ForAll([&](TOrviCrossDataBizObject *ARecord) {
        // A crossing counts as shown only when both its headings are visible; hiding either one
        // hides it.
        const bool isShown = ARecord->BizVertPartRow()->Visible() && ARecord->BizHorzPartRow()->Visible();
        if ((!IsIncludeHideRow && !isShown) || ARecord->IsWholeEmpty(false))
            return;
        // Added after the checks, so that a skipped crossing leaves no blank row behind.
        TOrviDataRow &row = *ADataTable.AddDataRow();
        write(*ARecord, dataMap, row);
        write(*ARecord->BizVertPartRow(), vertMap, row);
        write(*ARecord->BizHorzPartRow(), horzMap, row);
    });
}

} // namespace

std::unique_ptr<TOrviDataTable> TOrviUserFormObjectDataBuilder::BuildDataTable(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                                               bool IsIncludeHideRow)
{
    if (auto *cross = dynamic_cast<TOrviCrossBizTable *>(&ABizObjectSet)) {
        auto table = std::make_unique<TOrviDataTable>();
        try {
            SheetFormBuildCrossDataTable(*cross, IsIncludeHideRow, *table);
        } catch (const Exception &E) {
            // An Exception is raised again with the table's caption in front of its message;
            // exceptions of other types pass unchanged. Either way the unique_ptr frees the
            // half-built table.
            RaiseOrviErrorFmt(QStringLiteral("构建数据表[%1]时出错，错误原因:%2"), cross->GetBizClassCaption(),
                              E.Message());
        }
        return table;
    }
    return TOrviBizObjectDataBuilder::BuildDataTable(ABizObjectSet, [IsIncludeHideRow](TOrviBizObject &ABizObject) {
        const auto *gridObject = dynamic_cast<const TOrviGridBizObject *>(&ABizObject);
        // A record that is not a grid record has no visibility to ask for, so it is kept.
        return IsIncludeHideRow || !gridObject || gridObject->Visible();
    });
}

} // namespace OrviSheetFormIOSave
