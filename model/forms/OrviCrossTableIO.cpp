/*
 * Turns flat data rows into a cross table's headings and crossings, and turns the changed
 * crossings back into delta rows. Loading discards rows with no shown content, builds both heading
 * parts from the distinct value combinations left, and then finds each row's two headings to reach
 * the record where they cross. Saving walks the non-empty headings row by row and writes one delta
 * row per crossing, repeating both headings' values in it. Some empty crossings are written as
 * placeholders, because a heading reaches the delta table solely through the rows of its
 * crossings. After a save, the removed ids are cleared and both heading parts go through the
 * merger.
 */
#include "OrviCrossTableIO.h"

#include "FileLog.h"
#include "OrviBizField.h"
#include "OrviCrossBizTable.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviDataTableProxy.h"
#include "OrviDeltaTableWriter.h"
#include "OrviException.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"

#include <algorithm>
#include <map>

namespace OrviCrossTableIOP {

// Delta column that takes a data record's index on saving. It is also excluded when a loaded row
// is tested for content.
const QString CrossClientIdColumn = QStringLiteral("orviClientId");

// Columns a cross-table row carries for the system, not as content.
bool IsCrossSystemColumn(const TOrviTableMap &ATableMap, const QString &AName)
{
    // Without this exclusion a row holding nothing but its id and order number would count as
    // having content.
    return AName == ATableMap.RecOrderFieldName || AName == ATableMap.ObjIdFieldName || AName == CrossClientIdColumn;
}

// Field index to data column, for matching rows to heading records.
std::map<int, int> CrossMatchMap(const TOrviBizIndexMap &AMap)
{
    // The index map runs from column to field, so it is turned round here: an entry of column 4
    // and field 0 becomes 0 to 4. If a field occurs twice, emplace keeps the column met first.
    std::map<int, int> result;
    for (const auto &[column, field] : AMap)
        result.emplace(field, column);
    return result;
}

void CrossSkipFormula(TOrviDataTable &, TOrviBizField &AField, bool &AIsSkip)
{
    // Formula fields stay out of the index maps, so they neither take part in matching a row to
    // its headings nor get filled from the row.
    AIsSkip = AField.IsFormula();
}

// The parts' fields as the delta's columns have them.
void CrossSkipUnsaved(TOrviDataTable &, TOrviBizField &AField, bool &AIsSkip)
{
    AIsSkip = !TOrviDeltaTableWriter::IsSavedField(AField);
}

void CrossWriteCells(TOrviBizObject &ABizObject, const TOrviBizIndexMap &AMap, TOrviDataRow &ARow)
{
    for (const auto &[column, field] : AMap)
        ABizObject.GetCell(field)->AssignTo(ARow, column);
}

// Returns the non-empty headings in part order and hands each empty one to the callback. Nothing
// leaves the part here, and the pointers returned still belong to it.
std::vector<TOrviDetailBizObject *> CrossKeptHeadings(TOrviMultiBizObjectSet &APart,
                                                      const std::function<void(TOrviBizObject *)> &AOnEmpty)
{
    std::vector<TOrviDetailBizObject *> kept;
    for (int i = 0; i < APart.GetObjectCount(); ++i) {
        TOrviDetailBizObject *heading = APart.GetDetailBizObject(i);
        if (heading->IsEmpty(true))
            AOnEmpty(heading);
        else
            kept.push_back(heading);
    }
    return kept;
}

// Finds the heading record a row belongs to: the first record whose values
// equal the row's in every matched field. Text headings (compared without
// regard to letter case) are looked up by their case-folded texts, the
// candidates of a key kept in record order, so the first candidate that
// matches is the first match; other headings, and rows the index misses,
// are searched record by record.
class TCrossHeadingIndex
{
public:
    // Holds references to the part and the match map, so both must outlive the index. It stores
    // record positions, so headings must not be inserted, deleted or moved while it is in use.
    TCrossHeadingIndex(TOrviMultiBizObjectSet &APart, const std::map<int, int> &AMatchMap)
        : FPart(APart), FMatchMap(AMatchMap)
    {
        // A single matched field that is not text turns the index off for the whole part, and each
        // lookup then searches the records.
        FIsIndexed = std::ranges::all_of(
            AMatchMap, [&](const auto &APair) { return APart.GetBizField(APair.first)->FieldType() == lftString; });
        for (int i = 0; FIsIndexed && i < APart.GetObjectCount(); ++i)
            FRecords[RecordKey(*APart.GetDetailBizObject(i))].push_back(i);
    }

    // Returns null when no heading matches. AFound is scratch space for the record search, passed
    // in so that one list serves all rows.
    TOrviDetailBizObject *Find(const TOrviDataRow &ARow, TOrviBizObjectList &AFound) const
    {
        if (FIsIndexed)
            for (int index : FRecords.value(RowKey(ARow))) {
                TOrviDetailBizObject *record = FPart.GetDetailBizObject(index);
                // An equal key only makes a candidate; the field comparison decides.
                if (IsMatch(*record, ARow))
                    return record;
            }
        return FPart.FindBizObject1(FMatchMap, ARow, AFound) ? static_cast<TOrviDetailBizObject *>(AFound.front())
                                                             : nullptr;
    }

private:
    QString RecordKey(TOrviDetailBizObject &ARecord) const
    {
        // The separator after each value keeps neighbouring values apart: "AB" and "c" give a
        // different key from "A" and "bc". RowKey must fold, separate and order the values in
        // exactly the same way, or lookups would miss.
        QString key;
        for (const auto &[field, column] : FMatchMap)
            key += ARecord.GetCell(field)->AsString().toCaseFolded() + QChar(0x1F);
        return key;
    }
    QString RowKey(const TOrviDataRow &ARow) const
    {
        QString key;
        for (const auto &[field, column] : FMatchMap)
            key += ARow.GetAsString(column).toCaseFolded() + QChar(0x1F);
        return key;
    }
    bool IsMatch(TOrviDetailBizObject &ARecord, const TOrviDataRow &ARow) const
    {
        return std::ranges::all_of(
            FMatchMap, [&](const auto &APair) { return ARecord.IsSameFieldValue(APair.first, ARow, APair.second); });
    }

    TOrviMultiBizObjectSet &FPart;
    const std::map<int, int> &FMatchMap;
    bool FIsIndexed = false;
    // Case-folded key to the positions of the records that have it, in ascending order.
    QHash<QString, std::vector<int>> FRecords;
};

} // namespace OrviCrossTableIOP

namespace OrviSheetFormIOLoad {

void TOrviCrossTableLoader::Init(TOrviBizObjectSet &ADataObjectSet, TOrviDataTable &ADataTable, bool)
{
    // The order matters: empty rows go first so that they create no blank headings, and both
    // heading parts must be filled before rows can be placed at their crossings.
    auto &cross = dynamic_cast<TOrviCrossBizTable &>(ADataObjectSet);
    DropEmptyRows(cross, ADataTable);
    LoadPart(cross.GetVertPart(), ADataTable);
    LoadPart(cross.GetHorzPart(), ADataTable);
    LoadCrossings(cross, ADataTable);
}

void TOrviCrossTableLoader::DropEmptyRows(TOrviCrossBizTable &ACrossTable, TOrviDataTable &ADataTable)
{
    const TOrviTableMap &tableMap = *ACrossTable.TableMap();
    const int idColumn = ADataTable.GetDataColumnIndex(tableMap.ObjIdFieldName);
    std::vector<int> mappedColumns;
    // Fields without a column in the data table are passed over here, whereas LoadPart raises an
    // error for a missing heading column.
    ACrossTable.ForAllField(false, [&](TOrviBizField *AField) {
        if (const int column = ADataTable.FindDataColumnIndex(AField->FieldName()); column != -1)
            mappedColumns.push_back(column);
    });
    std::vector<int> contentColumns;
    for (int i = 0; i < ADataTable.GetDataColumnCount(); ++i)
        if (!OrviCrossTableIOP::IsCrossSystemColumn(tableMap, ADataTable.DataColumns(i)->FieldName()))
            contentColumns.push_back(i);
    // Runs backwards so that deleting a row does not shift the ones still to be visited.
    for (int r = ADataTable.GetDataRowCount() - 1; r >= 0; --r) {
        const TOrviDataRow &row = *ADataTable.DataRows(r);
        const auto isEmptyIn = [&](const std::vector<int> &AColumns) {
            return std::ranges::none_of(AColumns, [&](int AColumn) { return !row.IsEmpty(AColumn); });
        };
        if (!isEmptyIn(mappedColumns))
            continue;
        // A row holding data in a column the template does not show is left
        // out of the matrix but not deleted: the server keeps its data.
        const QString id = row.GetAsString(idColumn);
        if (isEmptyIn(contentColumns) && !id.isEmpty()) {
            WriteLog(QStringLiteral("Cross table [%1]: empty row %2 queued for deletion").arg(tableMap.Caption(), id),
                     TLogLevel::Info);
            ACrossTable.GetDataPart().AddRemoveBizObjectID(id);
        }
        ADataTable.Delete(r);
    }
}

// Fills one heading part with a record per distinct combination of its columns. Rows (North, Jan),
// (North, Feb) and (South, Jan) give the row headings North and South and the column headings Jan
// and Feb.
void TOrviCrossTableLoader::LoadPart(TOrviMultiBizObjectSet &APart, TOrviDataTable &ADataTable)
{
    std::vector<int> columns;
    APart.ForAllField(false, [&](TOrviBizField *AField) {
        const int column = ADataTable.FindDataColumnIndex(AField->FieldName());
        if (column == -1)
            RaiseOrviErrorFmt(QStringLiteral("无法在数据表中找到数据项:%1"), AField->Caption());
        columns.push_back(column);
    });
    TOrviUniqueDataRows unique(&ADataTable);
    unique.ExecuteUnique(columns);
    TOrviBizObjectSetLoader::ExecuteInit<TOrviMultiBizObjectSetLoader>(APart, unique, true);
    TOrviMultiBizObjectSetLoader::FixedupFormulaValue(APart, unique);
}

void TOrviCrossTableLoader::LoadCrossings(TOrviCrossBizTable &ACrossTable, TOrviDataTable &ADataTable)
{
    TOrviDataPartBizTable &data = ACrossTable.GetDataPart();
    // Lives until the method returns, so it covers the numbering at the end as well as the row
    // loop.
    const TOrviBizObjectSetLoadScope loading(data);
    TOrviBizIndexMap vertMap;
    TOrviBizIndexMap horzMap;
    TOrviBizIndexMap dataMap;
    TOrviBizIndexMapBuilder::Build(false, ACrossTable.GetVertPart(), ADataTable, vertMap,
                                   &OrviCrossTableIOP::CrossSkipFormula);
    TOrviBizIndexMapBuilder::Build(false, ACrossTable.GetHorzPart(), ADataTable, horzMap,
                                   &OrviCrossTableIOP::CrossSkipFormula);
    TOrviBizIndexMapBuilder::Build(true, data, ADataTable, dataMap, &OrviCrossTableIOP::CrossSkipFormula);
    const std::map<int, int> vertMatch = OrviCrossTableIOP::CrossMatchMap(vertMap);
    const std::map<int, int> horzMatch = OrviCrossTableIOP::CrossMatchMap(horzMap);
    const int idColumn = ADataTable.FindDataColumnIndex(data.GetObjIdFieldName());
    // Index 0 is the vertical part and index 1 the horizontal one, here and in the two arrays that
    // follow.
    TOrviMultiBizObjectSet *parts[2] = {&ACrossTable.GetVertPart(), &ACrossTable.GetHorzPart()};
    const OrviCrossTableIOP::TCrossHeadingIndex indexes[2] = {{*parts[0], vertMatch}, {*parts[1], horzMatch}};
    TOrviBizObjectList found;
    for (int r = 0; r < ADataTable.GetDataRowCount(); ++r) {
        TOrviDataRow &row = *ADataTable.DataRows(r);
        TOrviDetailBizObject *heading[2] = {};
        for (int p = 0; p < 2; ++p) {
            heading[p] = indexes[p].Find(row, found);
            // The headings were built from these same rows, so a miss means that building and
            // matching disagree; loading stops rather than dropping the row's data.
            if (!heading[p])
                RaiseOrviErrorFmt(QStringLiteral("未能获取%1的匹配数据对象，匹配值为%2，无法定位到数据值区域, "
                                                 "请联系开发人员检查！"),
                                  parts[p]->DirectionCaption(), QString());
        }
        // The column heading is passed first. A row whose headings have no record at their
        // crossing is not shown, and its id, if the table has that column, is listed for removal.
        if (TOrviCrossDataBizObject *record = data.Find(heading[1], heading[0]))
            LoadBizObject(*record, row, dataMap, false);
        else if (idColumn >= 0)
            data.AddRemoveBizObjectID(row.GetAsString(idColumn));
    }
    // Must follow the loop, since the states left by loading show which crossings are still new.
    NumberNewCrossings(ACrossTable);
}

// Gives order numbers to crossings that are still new. The matrix is read row by row as one
// sequence, and each unbroken run of new records, which may span several rows, is fitted between
// the records before and after it.
void TOrviCrossTableLoader::NumberNewCrossings(TOrviCrossBizTable &ACrossTable)
{
    TOrviDataPartBizTable &data = ACrossTable.GetDataPart();
    if (!data.HasRecOrderField())
        return;
    const int rows = ACrossTable.GetVertPart().GetObjectCount();
    const int columns = ACrossTable.GetHorzPart().GetObjectCount();
    std::vector<TOrviCrossDataBizObject *> run;
    int runStart = 0;
    // AEnd is the position just past the run. With 3 columns, position 7 is row 2, column 1. An
    // empty matrix never reaches the divisions by the column count, because the run is then empty.
    const auto flush = [&](int AEnd) {
        if (run.empty())
            return;
        const int lastPos = AEnd - 1;
        double start = 0;
        double step = 1;
        TOrviCrossDataRecOrderBetween::GetAtHorz(data.FindPre(runStart / columns, runStart % columns),
                                                 data.FindNext(lastPos / columns, lastPos % columns), int(run.size()),
                                                 start, step);
        // Counting starts at 1, so start itself is not handed out: with start 3 and step 0.25, a
        // run of three gets 3.25, 3.5 and 3.75.
        for (std::size_t k = 0; k < run.size(); ++k)
            run[k]->SetRecOrder(start + double(k + 1) * step);
        run.clear();
    };
    for (int pos = 0; pos < rows * columns; ++pos) {
        // This lookup takes column then row, while FindPre and FindNext above take row then
        // column.
        TOrviCrossDataBizObject *record = data.Find(pos % columns, pos / columns);
        if (record && record->State() == ldsNew) {
            if (run.empty())
                runStart = pos;
            run.push_back(record);
        } else {
            // A missing record ends the run just as an existing one that is not new does.
            flush(pos);
        }
    }
    // A run that reaches the last crossing has nothing after it to close it.
    flush(rows * columns);
}

void TOrviCrossTableLoader::UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    auto &cross = dynamic_cast<TOrviCrossBizTable &>(ABizObjectSet);
    TOrviUserFormObjectSetLoader::UpdateAfterSave(cross, ADataTable);
    // Cleared only after the base update has returned, so an exception there leaves the removed
    // ids listed.
    cross.ClearRemovedObject();
    for (TOrviMultiBizObjectSet *part : {static_cast<TOrviMultiBizObjectSet *>(&cross.GetVertPart()),
                                         static_cast<TOrviMultiBizObjectSet *>(&cross.GetHorzPart())}) {
        const TOrviBizObjectSetLoadScope loading(*part);
        TOrviBizObjectSetMerger::Execute(*part);
    }
}

} // namespace OrviSheetFormIOLoad

namespace OrviSheetFormIOSave {

void TOrviCrossTableDataSaver::SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet,
                                                  TOrviFormDeltDataTable &ADataTable)
{
    FCrossBizTable = &dynamic_cast<TOrviCrossBizTable &>(ABizObjectSet);
    FDataTable = &ADataTable;
    TOrviCrossBizTable &cross = *FCrossBizTable;
    cross.SentObjects().Begin();
    try {
        // The columns must exist first, because the index maps and the client id position below
        // are looked up in them.
        TOrviDeltaTableWriter::WriteColumns(cross, ADataTable);
        TOrviBizIndexMapBuilder::Build(true, cross.GetVertPart(), ADataTable, FVertIndexMap,
                                       &OrviCrossTableIOP::CrossSkipUnsaved);
        TOrviBizIndexMapBuilder::Build(true, cross.GetHorzPart(), ADataTable, FHorzIndexMap,
                                       &OrviCrossTableIOP::CrossSkipUnsaved);
        TOrviBizIndexMapBuilder::Build(true, cross.GetDataPart(), ADataTable, FDataIndexMap,
                                       &OrviCrossTableIOP::CrossSkipUnsaved);
        FClientIdFieldIndex = ADataTable.FindDataColumnIndex(OrviCrossTableIOP::CrossClientIdColumn);
        auto &vert = cross.GetVertPart();
        auto &horz = cross.GetHorzPart();
        // The crossings of empty headings are listed for removal here, even if the method then
        // returns without writing a row.
        std::vector<TOrviDetailBizObject *> vertObjs = OrviCrossTableIOP::CrossKeptHeadings(
            vert, [&](TOrviBizObject *AObj) { cross.RemoveBizObjectIDAtVert(&vert, AObj); });
        const std::vector<TOrviDetailBizObject *> horzObjs = OrviCrossTableIOP::CrossKeptHeadings(
            horz, [&](TOrviBizObject *AObj) { cross.RemoveBizObjectIDAtHorz(&horz, AObj); });
        // With every row heading empty, the first one is kept after all, so that the column
        // headings still have a row of crossings to be written through.
        if (vertObjs.empty() && !horzObjs.empty() && vert.GetObjectCount() > 0)
            vertObjs.push_back(vert.GetDetailBizObject(0));
        // A delta row needs a heading from both sides, so nothing is written when either side has
        // none.
        if (vert.GetObjectCount() == 0 || vertObjs.empty() || horzObjs.empty())
            return;
        FTopVertObj = vert.GetDetailBizObject(0);
        FLeftHorzObj = horz.GetDetailBizObject(0);
        WriteRows(vertObjs, horzObjs);
        // Only the rows that stayed were sent.
        for (const TSentRow &sent : FSentRows)
            cross.SentObjects().Add(sent.ClientID, sent.BizObject);
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("保存交叉表[%1]时出错"), E, TOrviAppend::NoAppend,
                              cross.GetBizClassCaption());
    }
}

// A filled crossing is written if its state is not ldsNone. An empty one is written as a
// placeholder, whatever its state, in the first column or the top row, and is reset elsewhere.
// With two rows and two columns and only the last crossing filled, the other three become
// placeholders.
void TOrviCrossTableDataSaver::WriteRows(const std::vector<TOrviDetailBizObject *> &AVertObjs,
                                         const std::vector<TOrviDetailBizObject *> &AHorzObjs)
{
    TOrviDataPartBizTable &data = FCrossBizTable->GetDataPart();
    for (TOrviDetailBizObject *v : AVertObjs) {
        FRowRecCountList[v] = 0;
        for (TOrviDetailBizObject *h : AHorzObjs) {
            TOrviCrossDataBizObject *d = data.Find(h, v);
            if (!d)
                continue;
            if (d->IsEmpty(true)) {
                if (h == FLeftHorzObj) {
                    TOrviDataRow *row = WriteRow(*v, *h);
                    // The top row's placeholder in the first column is not listed, so it is never
                    // withdrawn.
                    if (v != FTopVertObj)
                        FLeftSideEmptyRecList.push_back({v, row});
                } else if (v == FTopVertObj) {
                    FTopSideEmptyRecList[h] = WriteRow(*v, *h);
                } else {
                    ResetDataObject(h, v);
                }
                continue;
            }
            // A filled crossing in the first column carries that column's heading, so earlier
            // placeholders there may now be superfluous.
            if (h == FLeftHorzObj)
                WithdrawLeftPlaceholders();
            if (d->State() != ldsNone)
                WriteRow(*v, *h);
        }
    }
}

// The crossing must exist, as the lookup is dereferenced unchecked; WriteRows tests for it
// beforehand.
TOrviDataRow *TOrviCrossTableDataSaver::WriteRow(TOrviDetailBizObject &AVertObj, TOrviDetailBizObject &AHorzObj)
{
    TOrviDataPartBizTable &data = FCrossBizTable->GetDataPart();
    TOrviCrossDataBizObject &d = *data.Find(&AHorzObj, &AVertObj);
    TOrviDataRow &row = *FDataTable->AddDataRow();
    // WithdrawLeftPlaceholders relies on this count to tell whether a row heading has other rows
    // in the delta table.
    ++FRowRecCountList[&AVertObj];
    OrviCrossTableIOP::CrossWriteCells(AVertObj, FVertIndexMap, row);
    OrviCrossTableIOP::CrossWriteCells(AHorzObj, FHorzIndexMap, row);
    OrviCrossTableIOP::CrossWriteCells(d, FDataIndexMap, row);
    const int index = data.FindObjectIndex(&d);
    row.SetAsInt64(FClientIdFieldIndex, index);
    row.SetState(d.State());
    row.AutoLength();
    // Kept aside instead of going straight to SentObjects, because a placeholder may still be
    // withdrawn.
    FSentRows.push_back({&row, index, &d});
    return &row;
}

void TOrviCrossTableDataSaver::ResetDataObject(TOrviDetailBizObject *AHorzObj, TOrviDetailBizObject *AVertObj)
{
    TOrviCrossDataBizObject *d = FCrossBizTable->GetDataPart().Find(AHorzObj, AVertObj);
    if (!d)
        return;
    // The id has to be listed before it is blanked. The record itself stays in the matrix as a new
    // one without an id.
    FCrossBizTable->GetDataPart().AddRemoveBizObjectID(d->GetObjectID());
    d->SetObjectID(QString());
    d->SetState(ldsNew);
}

// Takes back first-column placeholders whose row heading is also carried by another written row.
// Where the placeholder is the heading's sole row (count 1), it stays, or the heading would drop
// out of the delta table.
void TOrviCrossTableDataSaver::WithdrawLeftPlaceholders()
{
    for (auto it = FLeftSideEmptyRecList.rbegin(); it != FLeftSideEmptyRecList.rend();) {
        if (FRowRecCountList.value(it->PartObj) <= 1) {
            ++it;
            continue;
        }
        // The sent entry is found by its row pointer, so it goes before the row is removed.
        std::erase_if(FSentRows, [&](const TSentRow &ASent) { return ASent.DataRow == it->DataRow; });
        FDataTable->Remove(it->DataRow);
        --FRowRecCountList[it->PartObj];
        ResetDataObject(FLeftHorzObj, it->PartObj);
        // Erasing through a reverse iterator needs the forward position of the same element. In A,
        // B, C with B current, erase returns C's position, and reversing that continues at A.
        it = std::make_reverse_iterator(FLeftSideEmptyRecList.erase(std::next(it).base()));
    }
}

} // namespace OrviSheetFormIOSave
