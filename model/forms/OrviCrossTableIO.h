#pragma once
// A cross table travels as a flat table, one row per crossing holding the
// row heading's, the column heading's and the crossing's values. Loading
// turns such a table into the matrix (headings from the table's distinct
// heading values, in first-occurrence order); saving turns the matrix back
// into rows, with placeholder rows that keep a heading alive on the server
// while none of its crossings holds a value. Main thread only.

#include "OrviSheetFormIOLoad.h"
#include "OrviSheetFormIOSave.h"

#include <QtCore/QHash>

#include <vector>

class TOrviBizObject;
class TOrviCrossBizTable;
class TOrviDataRow;
class TOrviFormDeltDataTable;
class TOrviDetailBizObject;

namespace OrviSheetFormIOLoad {

class TOrviCrossTableLoader : public TOrviUserFormObjectSetLoader
{
public:
    // Rows that hold nothing outside the system columns are dropped, their
    // ids deleted by the next save; then the row headings, the column
    // headings and the crossings. A heading field without a column raises
    // "无法在数据表中找到数据项:<caption>".
    void Init(TOrviBizObjectSet &ADataObjectSet, TOrviDataTable &ADataTable, bool IsAutoSize) override;
    // The crossings by the "orviClientId" they were sent with, then both
    // heading parts merged.
    void UpdateAfterSave(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable) override;

private:
    static void DropEmptyRows(TOrviCrossBizTable &ACrossTable, TOrviDataTable &ADataTable);
    static void LoadPart(TOrviMultiBizObjectSet &APart, TOrviDataTable &ADataTable);
    void LoadCrossings(TOrviCrossBizTable &ACrossTable, TOrviDataTable &ADataTable);
    static void NumberNewCrossings(TOrviCrossBizTable &ACrossTable);
};

} // namespace OrviSheetFormIOLoad

namespace OrviSheetFormIOSave {

class TOrviCrossTableDataSaver : public TOrviUserFormObjDataSaver
{
protected:
    // Failures raise "保存交叉表[<caption>]时出错".
    void SaveChangedObjects(TOrviUserFormBizObjectSet &ABizObjectSet, TOrviFormDeltDataTable &ADataTable) override;

private:
    struct TSentRow
    {
        TOrviDataRow *DataRow;
        int ClientID;
        TOrviBizObject *BizObject;
    };
    struct TOrviPartObjMapDataRow
    {
        TOrviDetailBizObject *PartObj;
        TOrviDataRow *DataRow;
    };

    void WriteRows(const std::vector<TOrviDetailBizObject *> &AVertObjs,
                   const std::vector<TOrviDetailBizObject *> &AHorzObjs);
    TOrviDataRow *WriteRow(TOrviDetailBizObject &AVertObj, TOrviDetailBizObject &AHorzObj);
    // The crossing becomes new; a saved one's id is deleted.
    void ResetDataObject(TOrviDetailBizObject *AHorzObj, TOrviDetailBizObject *AVertObj);
    // Left placeholders of rows that have written more than one row.
    void WithdrawLeftPlaceholders();

    TOrviBizIndexMap FVertIndexMap;
    TOrviBizIndexMap FHorzIndexMap;
    TOrviBizIndexMap FDataIndexMap;
    TOrviFormDeltDataTable *FDataTable = nullptr;
    TOrviCrossBizTable *FCrossBizTable = nullptr;
    int FClientIdFieldIndex = -1;
    TOrviDetailBizObject *FTopVertObj = nullptr;
    TOrviDetailBizObject *FLeftHorzObj = nullptr;
    QHash<TOrviDetailBizObject *, int> FRowRecCountList;
    QHash<TOrviDetailBizObject *, TOrviDataRow *> FTopSideEmptyRecList;
    std::vector<TOrviPartObjMapDataRow> FLeftSideEmptyRecList;
    std::vector<TSentRow> FSentRows;
};

} // namespace OrviSheetFormIOSave
