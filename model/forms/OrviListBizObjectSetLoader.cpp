/*
 * Fills record sets from data tables: full loads, appends, trees, and updates matched by object
 * id. Rows reach their records through LoadBizObject, which copies the mapped columns and then
 * calls the observer. Methods that fill or update the set hold a load scope while they work, and
 * those that rebuild it calculate on the failing path too. A registry keyed by the set's address
 * counts nested Load calls and keeps the work RunWhenLoaded postpones until the outermost Load has
 * ended.
 */
#include "OrviListBizObjectSetLoader.h"

#include "GxCell.h"
#include "GxTreeNode.h"
#include "OrviBizField.h"
#include "OrviBizTreeBuilder.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviMaseterDataTable.h"
#include "OrviTreeDataTable.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

#include <unordered_map>
#include <vector>

namespace OrviSheetFormIOLoad {

namespace {

// The sets in a list load, with the work deferred to its end.
struct TListLoadState
{
    // Load calls begun on the set and not yet ended. The entry is erased when this falls to 0, so
    // the presence of an entry alone means a load is running.
    int Depth = 0;
    std::vector<std::function<void()>> Deferred;
};

// One registry shared by all loader instances, created at first use and held without a lock. The
// set's address serves as key and is not dereferenced here.
std::unordered_map<const TOrviBizObjectSet *, TListLoadState> &ListLoads()
{
    static std::unordered_map<const TOrviBizObjectSet *, TListLoadState> loads;
    return loads;
}

void BeginListLoad(const TOrviBizObjectSet &ASet)
{
    // operator[] makes a missing entry with Depth 0, so the outermost load counts 1 and one nested
    // in it 2.
    ++ListLoads()[&ASet].Depth;
}

// Leaving the outermost list load runs the work deferred meanwhile, in
// order; the set may be gone afterwards.
void EndListLoad(const TOrviBizObjectSet &ASet)
{
    // Needs a matching BeginListLoad before it: the iterator is used without a test.
    auto found = ListLoads().find(&ASet);
    if (--found->second.Depth > 0)
        return;
    // The work is moved out and the entry erased before the first proc runs. A proc that calls
    // RunWhenLoaded on the same set therefore runs its work at once, and one that starts a new
    // Load gets a fresh entry.
    const std::vector<std::function<void()>> deferred = std::move(found->second.Deferred);
    ListLoads().erase(found);
    for (const auto &proc : deferred)
        proc();
}

// The records by object id; inserted from the last, so that of equal ids
// the first stays, as FindBizObject finds it.
QHash<QString, TOrviBizObject *> ListObjectsByID(const TOrviBizObjectSet &ASet)
{
    QHash<QString, TOrviBizObject *> index;
    index.reserve(ASet.GetObjectCount());
    // QHash::insert replaces the value of an equal key: with id "A" at records 0 and 3, record 3
    // goes in first and record 0 then takes its place.
    for (int i = ASet.GetObjectCount() - 1; i >= 0; --i)
        index.insert(ASet.GetBizObject(i)->GetObjectID(), ASet.GetBizObject(i));
    return index;
}

void BuildListIndexMap(const TOrviBizObjectSet &ASet, TOrviDataTable &ATable, TOrviBizIndexMap &AMap)
{
    TOrviBizIndexMapBuilder::Build(
        true, ASet, ATable, AMap,
        [](TOrviDataTable &, TOrviBizField &AField, bool &AIsSkip) { AIsSkip = AField.IsButton(); });
}

} // namespace

TOrviListBizObjectSetLoader::TOrviListBizObjectSetLoader(TOrviBizObjectRowLoadedObserver AObserver)
    : FBizRowLoadedObserver(std::move(AObserver))
{}

void TOrviListBizObjectSetLoader::LoadBizObject(TOrviBizObject &ABizObject, TOrviDataRow &ADataRow,
                                                const TOrviBizIndexMap &AMap, bool IsBindDataRowToObj)
{
    (void)IsBindDataRowToObj;
    TOrviUserFormGridBizObjectIniter::InitBizObjectData(ABizObject, ADataRow, AMap);
    // The observer comes after the row's values are in the record, so it can read them. The test
    // is needed because calling an empty std::function throws.
    if (FBizRowLoadedObserver)
        FBizRowLoadedObserver(ABizObject.OwnerSet(), &ABizObject, &ADataRow);
}

void TOrviListBizObjectSetLoader::Load(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    BeginListLoad(ABizObjectSet);
    try {
        // LoadRows closes its load scope and calculates before EndListLoad runs, so deferred work
        // meets a finished set. On an exception EndListLoad still runs; otherwise the set would
        // count as loading for good and its deferred work would be stuck.
        LoadRows(ABizObjectSet, ADataTable);
    } catch (...) {
        EndListLoad(ABizObjectSet);
        throw;
    }
    EndListLoad(ABizObjectSet);
}

void TOrviListBizObjectSetLoader::LoadRows(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable)
{
    // Declared outside the try block, so the scope still covers Calculate on both paths.
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    try {
        ABizObjectSet.Clear();
        const int rows = ADataTable.GetDataRowCount();
        // One insertion for all rows into the emptied set, after which record i belongs to row i.
        // A table without rows leaves the set empty.
        if (rows > 0)
            ABizObjectSet.InsertObjects(0, true, rows);
        TOrviBizIndexMap map;
        BuildListIndexMap(ABizObjectSet, ADataTable, map);
        for (int i = 0; i < rows; ++i) {
            LoadBizObject(*ABizObjectSet.GetBizObject(i), *ADataTable.DataRows(i), map, false);
            // With 1200 rows, events are processed after rows 500 and 1000. Timers and repaints
            // may run here, and the loop goes on by index afterwards, so code they call must not
            // remove records directly.
            if ((i + 1) % PauseRowCount == 0)
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (...) {
        ABizObjectSet.Calculate();
        throw;
    }
    ABizObjectSet.Calculate();
}

void TOrviListBizObjectSetLoader::ExecuteLoad(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                              const TOrviBizObjectRowLoadedObserver &AObserver)
{
    TOrviListBizObjectSetLoader(AObserver).Load(ABizObjectSet, ADataTable);
}

void TOrviListBizObjectSetLoader::ExecuteAppend(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                                const TOrviBizObjectRowLoadedObserver &AObserver)
{
    if (ADataTable.GetDataRowCount() == 0)
        return;
    FixedupDataTableRecOrder(true, ABizObjectSet, ADataTable);
    TOrviListBizObjectSetLoader(AObserver).Append(ABizObjectSet, ADataTable, false);
}

void TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(TOrviVertExBizTable &ABizObjectSet,
                                                           TOrviDataTable &ADataTable,
                                                           const TOrviBizObjectRowLoadedObserver &AObserver)
{
    // GetDataColumnIndex raises on a missing name, while FindDataColumnIndex answers -1. Hence
    // both lookups stand before Clear.
    const int keyColumn = ADataTable.GetDataColumnIndex(ABizObjectSet.TreeKeyFieldName());
    const int parentColumn = ADataTable.GetDataColumnIndex(ABizObjectSet.TreeParentKeyFieldName());
    TOrviListBizObjectSetLoader loader(AObserver);
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    try {
        ABizObjectSet.Clear();
        // Empties the whole queue of removed ids, including those left from deletions before this
        // call.
        ABizObjectSet.ClearRemovedObject();
        TOrviBizIndexMap map;
        BuildListIndexMap(ABizObjectSet, ADataTable, map);
        // The callback holds loader and map by reference. Both are declared before the builder and
        // so outlive it.
        auto builder = ABizObjectSet.CreateTreeByParentBuilder(
            [&loader, &map](TGxTreeNode *, TOrviBizObjectSet *, TOrviBizObject *ARecord, void *AParam) {
                loader.LoadBizObject(*ARecord, *static_cast<TOrviDataRow *>(AParam), map, false);
            });
        for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
            TOrviDataRow &row = *ADataTable.DataRows(i);
            // The row's address travels as an untyped parameter; the callback above casts it back
            // to TOrviDataRow, so nothing else may be passed here.
            builder->Add(row.GetAsString(keyColumn), row.GetAsString(parentColumn), &row);
        }
        builder->BuildTree();
    } catch (...) {
        ABizObjectSet.Calculate();
        throw;
    }
    ABizObjectSet.Calculate();
}

void TOrviListBizObjectSetLoader::ExecuteBuildTreeByTree(TOrviVertExBizTable &ABizObjectSet,
                                                         TOrviTreeDataTable &ATreeDataTable,
                                                         const TOrviBizObjectRowLoadedObserver &AObserver)
{
    ExecuteBuildSubNodesByTree(nullptr, ABizObjectSet, ATreeDataTable, AObserver);
}

void TOrviListBizObjectSetLoader::ExecuteBuildSubNodesByTree(TGxTreeNode *AParentNode,
                                                             TOrviVertExBizTable &ABizObjectSet,
                                                             TOrviTreeDataTable &ATreeDataTable,
                                                             const TOrviBizObjectRowLoadedObserver &AObserver)
{
    TOrviListBizObjectSetLoader(AObserver).BuildSubNodesByTree(AParentNode, ABizObjectSet, ATreeDataTable);
}

void TOrviListBizObjectSetLoader::BuildSubNodesByTree(TGxTreeNode *AParentNode, TOrviVertExBizTable &ABizObjectSet,
                                                      TOrviTreeDataTable &ATreeDataTable)
{
    const int supposeColumn = ATreeDataTable.FindDataColumnIndex(QStringLiteral("supposeHasChildren"));
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    try {
        TOrviBizIndexMap map;
        BuildListIndexMap(ABizObjectSet, ATreeDataTable, map);
        auto builder = ABizObjectSet.CreateTreeByTreeBuilder(
            [this, &map, supposeColumn](TGxTreeNode *ANode, TOrviBizObjectSet *, TOrviBizObject *ARecord, void *AParam) {
                TOrviDataRow &row = *static_cast<TOrviDataRow *>(AParam);
                LoadBizObject(*ARecord, row, map, false);
                // Without the optional column the index is -1 and the node's flag stays untouched.
                if (supposeColumn != -1)
                    ANode->SetSupposeHasChildren(row.GetAsBoolean(supposeColumn));
            });
        builder->BuildSubNodes(AParentNode, ATreeDataTable);
    } catch (...) {
        ABizObjectSet.Calculate();
        throw;
    }
    ABizObjectSet.Calculate();
}

void TOrviListBizObjectSetLoader::UpdateBizObjects(TOrviBizObjectSet &ABizObjectSet, TOrviDataTable &ADataTable,
                                                   const TOrviBizObjectRowLoadedObserver &AObserver)
{
    const int idColumn = ADataTable.FindDataColumnIndex(ABizObjectSet.ObjectIDFieldName());
    if (ADataTable.GetDataRowCount() == 0 || idColumn == -1)
        return;
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    TOrviListBizObjectSetLoader loader(AObserver);
    TOrviBizIndexMap map;
    BuildListIndexMap(ABizObjectSet, ADataTable, map);
    // Built once, so a row costs one hash lookup instead of a scan. The index holds plain
    // pointers, so no record may be removed while the loop runs. Two rows with the same id both
    // load into the same record, and the later one wins.
    const QHash<QString, TOrviBizObject *> objects = ListObjectsByID(ABizObjectSet);
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
        TOrviDataRow &row = *ADataTable.DataRows(i);
        if (TOrviBizObject *bizObject = objects.value(row.GetAsString(idColumn)))
            loader.LoadBizObject(*bizObject, row, map, false);
    }
}

void TOrviListBizObjectSetLoader::UpdateBizObject(TOrviBizObject &ABizObject, TOrviDataTable &ADataTable)
{
    if (ADataTable.GetDataRowCount() == 0)
        return;
    TOrviBizObjectSet &set = *ABizObject.OwnerSet();
    TOrviBizIndexMap map;
    TOrviBizIndexMapBuilder::BuildFromDataTable(set, ADataTable, map);
    const TOrviBizObjectSetLoadScope loading(set);
    // Rows after the first are ignored, and this temporary loader has no observer to tell.
    TOrviListBizObjectSetLoader().LoadBizObject(ABizObject, *ADataTable.DataRows(0), map, false);
}

void TOrviListBizObjectSetLoader::UpdateBizObject(TOrviBizObject &ABizObject, int AVersionFieldIndex,
                                                  const QString &AFormJson, bool IsFormJosnAfterCommit)
{
    if (AFormJson.isEmpty())
        return;
    TOrviMaseterDataTable table;
    if (IsFormJosnAfterCommit)
        table.InitCommitedDataTable(AFormJson);
    else
        table.ReadFromJson(AFormJson);
    UpdateBizObject(ABizObject, table);
    // Written after the row's values and after the load scope of the call above has closed.
    if (AVersionFieldIndex != -1)
        ABizObject.GetCell(AVersionFieldIndex)->SetAsInteger(table.Version());
}

void TOrviListBizObjectSetLoader::UpdateErrorInfo(TOrviVertExBizTable &ABizObjectSet, TOrviDataTable &ADataTable)
{
    const int idColumn = ADataTable.FindDataColumnIndex(ABizObjectSet.ObjectIDFieldName());
    if (ADataTable.GetDataRowCount() == 0 || idColumn == -1)
        return;
    const int messageColumn = ADataTable.GetDataColumnIndex(QStringLiteral("m_error_msg"));
    const int codeColumn = ADataTable.GetDataColumnIndex(QStringLiteral("m_error_code"));
    TOrviBizField *noteField = ABizObjectSet.GetLeftPosVisibleBizField();
    const TOrviBizObjectSetLoadScope loading(ABizObjectSet);
    const QHash<QString, TOrviBizObject *> objects = ListObjectsByID(ABizObjectSet);
    for (int i = 0; i < ADataTable.GetDataRowCount(); ++i) {
        const TOrviDataRow &row = *ADataTable.DataRows(i);
        // An unknown id yields a null pointer, and dynamic_cast of null is null, so one test
        // covers unknown ids and records of another type.
        auto *bizObject = dynamic_cast<TOrviVertExBizObject *>(objects.value(row.GetAsString(idColumn)));
        if (!bizObject)
            continue;
        // Yellow here, with red in the lowest byte and green in the next.
        bizObject->SetBgColor(0x00FFFF);
        if (noteField)
            bizObject->GetGridSrcCell(noteField).SetPostil(
                QStringLiteral("%1, 错误信息:%2").arg(row.GetAsString(codeColumn), row.GetAsString(messageColumn)));
    }
}

void TOrviListBizObjectSetLoader::RunWhenLoaded(TOrviBizObjectSet &ABizObjectSet, std::function<void()> AProc)
{
    // Only Load enters a set in the registry. During an append, a tree build or an update outside
    // a Load, the work runs immediately.
    const auto found = ListLoads().find(&ABizObjectSet);
    if (found == ListLoads().end())
        AProc();
    else
        found->second.Deferred.push_back(std::move(AProc));
}

bool TOrviListBizObjectSetLoader::IsListLoading(const TOrviBizObjectSet &ABizObjectSet)
{
    return ListLoads().count(&ABizObjectSet) > 0;
}

} // namespace OrviSheetFormIOLoad
