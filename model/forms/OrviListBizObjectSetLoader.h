#pragma once
// Loading list data (form lists, file lists, tree lists, list-select
// popups) into a vertically extended detail table, and updating records
// after a batch operation: new values, versions, or a failure marked on the
// record.
//
// A long load lets the window process its pending messages every 500 rows
// (user input excluded). Work that must not meet a half-loaded set (a
// clear, reload or close) goes through RunWhenLoaded, which defers it to
// the end of the set's list load. Main thread only.

#include "OrviBizObjectSetLoader.h"
#include "OrviSheetFormIOLoad.h"

#include <cstdint>
#include <functional>

class QString;
class TGxTreeNode;
class TOrviTreeDataTable;
class TOrviVertExBizTable;

namespace OrviSheetFormIOLoad {

// Told after a row was loaded into a record.
using TOrviBizObjectRowLoadedObserver =
    std::function<void(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow)>;

class TOrviListBizObjectSetLoader : public TOrviBizObjectSetLoader
{
public:
    static constexpr int PauseRowCount = 500;

    explicit TOrviListBizObjectSetLoader(TOrviBizObjectRowLoadedObserver AObserver = {});

    // The record from the row, then the observer; nothing is bound.
    void LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow, const TOrviBizIndexMap &AMap,
                       bool IsBindDataRowToObj) override;
    // The set cleared, one record per row, calculated.
    void Load(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);

    static void ExecuteLoad(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                            const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // New records after the existing ones; nothing for a table without rows.
    static void ExecuteAppend(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                              const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // The set cleared, queueing no removed ids, and built as a tree: one
    // record per row, linked by the columns of its tree key and parent-key
    // fields; either column missing raises before anything changes.
    static void ExecuteBuildTreeByParent(TOrviVertExBizTable &ABizObjectSet, TOrviDataTable &ADataTable,
                                         const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // The set cleared, queueing no removed ids, and built as the tree data
    // table's tree, one record per node that carries a row.
    static void ExecuteBuildTreeByTree(TOrviVertExBizTable &ABizObjectSet, TOrviTreeDataTable &ATreeDataTable,
                                       const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // The node's children reloaded from the tree data table's top-level
    // nodes (no node: the whole tree); the records replaced queue no removed
    // ids. A column "supposeHasChildren" tells each new node whether it may
    // have children still to load.
    static void ExecuteBuildSubNodesByTree(TGxTreeNode *AParentNode, TOrviVertExBizTable &ABizObjectSet,
                                           TOrviTreeDataTable &ATreeDataTable,
                                           const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // Each row into the record of its object id; rows of unknown ids are
    // skipped. Nothing without rows or without the object-id column.
    static void UpdateBizObjects(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                 const TOrviBizObjectRowLoadedObserver &AObserver = {});
    // The table's first row into the record, by column names.
    static void UpdateBizObject(TOrviBizObject &ABizObject, TOrviDataTable &ADataTable);
    // From a form's JSON (a commit answer with IsFormJosnAfterCommit); then
    // the version into the field AVersionFieldIndex unless it is -1.
    static void UpdateBizObject(TOrviBizObject &ABizObject, int AVersionFieldIndex, const QString &AFormJson,
                                bool IsFormJosnAfterCommit);
    // Each row's record turns yellow and its leftmost visible field notes
    // "<m_error_code>, 错误信息:<m_error_msg>". A table without those columns
    // raises the missing-column error before anything changes.
    static void UpdateErrorInfo(TOrviVertExBizTable &ABizObjectSet, TOrviDataTable &ADataTable);

    // AProc now, or after the list load of the set under way.
    static void RunWhenLoaded(TOrviBizObjectSet &ABizObjectSet, std::function<void()> AProc);
    static bool IsListLoading(const TOrviBizObjectSet &ABizObjectSet);

private:
    void LoadRows(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable);
    void BuildSubNodesByTree(TGxTreeNode *AParentNode, TOrviVertExBizTable &ABizObjectSet,
                             TOrviTreeDataTable &ATreeDataTable);

    TOrviBizObjectRowLoadedObserver FBizRowLoadedObserver;
};

} // namespace OrviSheetFormIOLoad
