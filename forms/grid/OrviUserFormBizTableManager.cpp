/*
 * Turns a form template's tables into a list of object sets and keeps them wired to the form's
 * grids. Init drops the old sets, stores the borrowed inputs, refreshes the shared map query and
 * registers the sheets' grids, and only then builds, because set-up draws on all of these.
 * Building creates and initialises a set, hands it to the base list, hooks its activation
 * callback, and loads saved column habits once every table is done. Later calls reach the sets by
 * index through the base list, while the grid walks go by the sheet list instead. The main and
 * active set pointers only borrow from that list, so Clear resets them together with it.
 */
#include "OrviUserFormBizTableManager.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "OrviBizObject.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviNameHelper.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviStyleGridBuffer.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormGridMapQuery.h"
#include "OrviUserFormListHabit.h"
#include "OrviUserTemplate.h"

namespace {

// Each enum value is a bit position, so it is shifted into a mask. InitBizObjectSet ORs the mask
// into the options a set already has, so none of those are lost.
constexpr TOrviUserFormBizObjectSetOptionSet UserFormSetOptions =
    (1u << uboCopyStyle) | (1u << uboAtLeastOneObj) | (1u << uboAutoImgDBClick) | (1u << uboFilerRow);

// The set kind of a table; false for a fill direction beyond the four.
bool SetKindOf(const TOrviTableMap &ATableMap, TOrviUserFormBizObjectSetKind &AKind)
{
    // No default branch: another value falls out of the switch and leaves AKind unwritten, so a
    // caller may read it only after true.
    switch (ATableMap.FillDirection) {
    case lfdNone:
        AKind = uskSingle;
        return true;
    case lfdVect:
        // TableType matters for this direction only; a file-list table filled another way gets the
        // kind of that direction.
        AKind = ATableMap.TableType == lttFileList ? uskFileList : uskVertEx;
        return true;
    case lfdHorz:
        AKind = uskHorzEx;
        return true;
    case lfdCross:
        AKind = uskCross;
        return true;
    }
    return false;
}

// A grid name seen while walking the form: the first one, or that there are
// several.
struct TGridNameWalk
{
    // Empty doubles as "nothing seen yet", which is why See must skip empty names.
    QString First;
    bool IsSeveral = false;

    void See(const QString &AName)
    {
        // For the names "", "A", "A", "B" the first is skipped, "A" is kept, the repeat changes
        // nothing and "B" sets IsSeveral.
        if (AName.isEmpty())
            return;
        if (First.isEmpty())
            First = AName;
        else if (AName != First)
            IsSeveral = true;
    }
};

// The column-habit file's name from server texts, refused when it could
// leave the habit folder.
bool ColumnHabitName(const QString &ATemplateName, const QString &ATableCaption, QString &AName)
{
    const QString name = ATemplateName + u'_' + ATableCaption;
    // The raw joined text is tested before FixedFileName gets it. QChar() is the null character.
    // Two dots in a row are refused anywhere, so "a..b" fails as well.
    if (name.contains(QStringLiteral("..")) || name.contains(u'/') || name.contains(u'\\') || name.contains(QChar()))
        return false;
    // The joined name holds at least the underscore, so an empty result can only come from
    // FixedFileName.
    AName = TOrviNameHelper::FixedFileName(name);
    return !AName.isEmpty();
}

} // namespace

TOrviUserFormBizTableManager::TOrviUserFormBizTableManager(QWidget *AGridParent)
    : FStyleGridBuffer(std::make_unique<TOrviStyleGridBuffer>(AGridParent))
{
}

// Members are destroyed before the base class part that holds the list. Without this call the sets
// would outlive the buffer and the query they point to.
TOrviUserFormBizTableManager::~TOrviUserFormBizTableManager()
{
    // The sets may hold style grid copies and the query until they go.
    Clear();
}

void TOrviUserFormBizTableManager::Init(const TOrviBizPageService &ABizPageService,
                                        TOrviFormCustomTemplateStruct *ATemplateStuct,
                                        TOrviFormImageCellHelper *AImageCellHelper,
                                        const TOrviSheetInfoList *AGridList)
{
    // Must come first: the old sets still refer to the previous template, sheets and query
    // contents.
    Clear();
    FSheetInfoList = AGridList;
    InitBizPageService(ABizPageService);
    // The query object is made once and then updated in place; sets receive it as a raw pointer,
    // so it has to outlive them.
    if (!FUserFormGridMapQuery)
        FUserFormGridMapQuery = std::make_unique<TOrviUserFormGridMapQuery>();
    FUserFormGridMapQuery->Update(ATemplateStuct ? ATemplateStuct->Template() : nullptr, AGridList);
    FTemplateStruct = ATemplateStuct;
    FImageCellHelper = AImageCellHelper;
    if (AGridList)
        GridEvents().InitGrid(*AGridList);
    BuildBizObjectSets();
}

// The type check is what the static_casts in GetFormObjectSet, FindFormObjectSet and
// ScriptObjectOf rest on. A null pointer passes the check and is left to the base class.
void TOrviUserFormBizTableManager::Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet)
{
    if (ABizObjSet && !dynamic_cast<TOrviUserFormBizObjectSet *>(ABizObjSet.get()))
        throw EOrviErrorInvokeMethodException(QStringLiteral("TOrviUserFormBizTableManager"), QStringLiteral("Add"));
    TOrviGridMapedBizObjectSetList::Add(std::move(ABizObjSet));
}

// Sets go before the style grids they may hold. The flags are reset because building only ever ORs
// into them. The sheet list, template and query stay, so grid walks still work afterwards.
void TOrviUserFormBizTableManager::Clear()
{
    TOrviGridMapedBizObjectSetList::Clear();
    FStyleGridBuffer->Clear();
    FMainBizObjectSet = nullptr;
    FActiveBizObjectSet = nullptr;
    FHasVertTable = false;
    FHasHorzTable = false;
}

void TOrviUserFormBizTableManager::BuildBizObjectSets()
{
    if (!FTemplateStruct || !FTemplateStruct->GetTableMaps())
        return;
    for (TOrviTableMap *table : *FTemplateStruct->GetTableMaps()) {
        if (FTemplateStruct->IsSysTable(table))
            continue;
        std::unique_ptr<TOrviUserFormBizObjectSet> set = CreateBizObjectSet(*table);
        // Taken before the move: ownership passes to the list, but the object stays at its
        // address, so the reference can still set the callback.
        TOrviUserFormBizObjectSet &added = *set;
        Add(std::move(set));
        added.SetOnActive([this](TOrviUserFormBizObjectSet *ASet) { SetActiveBizObjectSet(ASet); });
    }
    // Waits for the loop because it walks the finished list; an exception from a table skips it.
    LoadColumnHabits();
}

std::unique_ptr<TOrviUserFormBizObjectSet> TOrviUserFormBizTableManager::CreateBizObjectSet(TOrviTableMap &ATableMap)
{
    TOrviUserFormBizObjectSetKind kind;
    if (!SetKindOf(ATableMap, kind))
        throw EOrviException(QStringLiteral("暂时只支持基础数据, 向下明细表，交叉表"));
    std::unique_ptr<TOrviUserFormBizObjectSet> set = TOrviUserFormBizObjectSetClasses::Create(kind);
    try {
        InitBizObjectSet(*set, ATableMap);
    } catch (...) {
        // The set dies here, not in the list: the events must forget it.
        GridEvents().UnRegist(set.get());
        throw;
    }
    // Reached only after set-up succeeded, so a set that failed never becomes the main one. With
    // several such tables the last one wins.
    if (kind == uskSingle)
        FMainBizObjectSet = set.get();
    // The flags add up over all tables, and a cross table raises both: one vertical and one cross
    // table give true and true.
    FHasVertTable = FHasVertTable || kind == uskVertEx || kind == uskFileList || kind == uskCross;
    FHasHorzTable = FHasHorzTable || kind == uskHorzEx || kind == uskCross;
    return set;
}

void TOrviUserFormBizTableManager::InitBizObjectSet(TOrviUserFormBizObjectSet &ASet, TOrviTableMap &ATableMap)
{
    ASet.InitGridEventManager(GridEvents());
    ASet.InitSheetInfoList(FSheetInfoList);
    ASet.SetOptions(ASet.GetOptions() | UserFormSetOptions);
    // All sets draw style grids from the manager's one buffer through this callback, which
    // captures the manager and so must not outlive it.
    ASet.Init(FBizPageService, FTemplateStruct, &ATableMap,
              [this](TGxCustomDataGrid &AGrid) -> TGxCustomDataGrid & {
                  return FStyleGridBuffer->GetStyleGrid(AGrid);
              },
              FUserFormGridMapQuery.get());
    ASet.AddSysKeyField(ATableMap.RecOrderFieldName, lftDouble);
    ASet.AddSysKeyField(ATableMap.ObjIdFieldName, lftString);
    ASet.SetAllowEdit(true);
    ASet.InitObjects();
    ASet.InitImageCellHelper(FImageCellHelper);
    // Tables without a fill direction are single records and get no pivot parameters.
    if (ATableMap.FillDirection != lfdNone)
        ASet.InitPivotParams(true, false, true, false);
}

void TOrviUserFormBizTableManager::SetActiveBizObjectSet(TOrviUserFormBizObjectSet *ASet)
{
    // Without this return, a set reporting itself active again would be deselected below.
    if (ASet == FActiveBizObjectSet)
        return;
    // Only the previous set is told; the new one is not selected from here. During this call
    // ActiveBizObjectSet still returns the old set. A null ASet leaves none active.
    if (FActiveBizObjectSet)
        FActiveBizObjectSet->SetSelected(false);
    FActiveBizObjectSet = ASet;
}

void TOrviUserFormBizTableManager::LoadColumnHabits() const
{
    // One session serves the whole walk; without one, no habits are loaded.
    const TspRef<IOrviSessionInfo> login = FBizPageService.CreateSessionInfo();
    if (!login)
        return;
    for (int i = 0; i < GetCount(); ++i) {
        TOrviUserFormBizObjectSet *set = GetFormObjectSet(i);
        // The same condition as in GetColumnHabitFile; keep the two alike, or habits would be
        // loaded for one group of sets and offered for another.
        if (set->TableMap()->FillDirection != lfdVect || !set->IsOnlyMapedOneTable())
            continue;
        const QString file = ColumnHabitFile(*login, *set);
        if (!file.isEmpty())
            set->LoadColUserHabitFromFile(file);
    }
}

QString TOrviUserFormBizTableManager::ColumnHabitFile(IOrviSessionInfo &ALogin,
                                                      const TOrviUserFormBizObjectSet &ASet) const
{
    QString templateName;
    FTemplateStruct->GetName(templateName);
    QString name;
    if (!ColumnHabitName(templateName, ASet.TableMap()->Caption(), name)) {
        WriteLog(QStringLiteral("Column habit refused: ") + templateName + u'_' + ASet.TableMap()->Caption(),
                 TLogLevel::Warn);
        // Both callers take an empty name as "no habit file".
        return {};
    }
    return TOrviUserFormListHabit::GetFormListHabitFile(ALogin, name, fhtForm);
}

bool TOrviUserFormBizTableManager::GetColumnHabitFile(const TOrviUserFormBizObjectSet &ASet, QString &AFileName) const
{
    // These early returns leave AFileName untouched, whereas a refused name empties it.
    if (ASet.TableMap()->FillDirection != lfdVect || !ASet.IsOnlyMapedOneTable())
        return false;
    const TspRef<IOrviSessionInfo> login = FBizPageService.CreateSessionInfo();
    if (!login)
        return false;
    AFileName = ColumnHabitFile(*login, ASet);
    return !AFileName.isEmpty();
}

TOrviUserFormBizObjectSet *TOrviUserFormBizTableManager::GetFormObjectSet(int AIndex) const
{
    return static_cast<TOrviUserFormBizObjectSet *>(GetBizObjectSet(AIndex));
}

TOrviUserFormBizObjectSet *TOrviUserFormBizTableManager::GetFormObjectSet(const QString &ABizClassName) const
{
    return static_cast<TOrviUserFormBizObjectSet *>(Get(ABizClassName));
}

TOrviUserFormBizObjectSet *TOrviUserFormBizTableManager::FindFormObjectSet(const QString &ABizClassName) const
{
    return static_cast<TOrviUserFormBizObjectSet *>(Find(ABizClassName));
}

TOrviUserFormBizObjectSet *TOrviUserFormBizTableManager::FindBizObjectSetByAreaName(const QString &aAreaName) const
{
    // Backwards, so a later table wins where areas share a name: if sets 0 and 2 both match, set 2
    // is returned.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (GetFormObjectSet(i)->IsInArea(aAreaName))
            return GetFormObjectSet(i);
    }
    return nullptr;
}

TOrviBizObjectSet *TOrviUserFormBizTableManager::GetMainBizObjectSet() const
{
    return FMainBizObjectSet;
}

TOrviBizObject *TOrviUserFormBizTableManager::GetMainBizObject() const
{
    return FMainBizObjectSet && FMainBizObjectSet->GetObjectCount() > 0 ? FMainBizObjectSet->GetBizObject(0)
                                                                          : nullptr;
}

TGxCustomDataGrid *TOrviUserFormBizTableManager::GetActiveGrid() const
{
    return FActiveBizObjectSet ? FActiveBizObjectSet->GetActiveGrid() : nullptr;
}

void TOrviUserFormBizTableManager::ForAll(void *Sender, const TSetProc &ABizObjectSetProc) const
{
    // Calling an empty std::function would throw, so a missing callback makes the walk do nothing.
    if (!ABizObjectSetProc)
        return;
    for (int i = 0; i < GetCount(); ++i)
        ABizObjectSetProc(Sender, GetFormObjectSet(i));
}

void TOrviUserFormBizTableManager::ForAllGrid(const TGridProc &AGridProc) const
{
    TOrviGridSheetHelper::ForAllGrid(FSheetInfoList, AGridProc);
}

void TOrviUserFormBizTableManager::GetGridCaptions(TOrviGridCaptions &ACaptions) const
{
    TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, ACaptions);
}

void TOrviUserFormBizTableManager::FinishEdit() const
{
    ForAll(nullptr, [](void *, TOrviUserFormBizObjectSet *ASet) { ASet->FinishEdit(); });
}

void TOrviUserFormBizTableManager::Resize() const
{
    ForAll(nullptr, [](void *, TOrviUserFormBizObjectSet *ASet) { ASet->Resize(); });
}

void TOrviUserFormBizTableManager::ActivateView(bool IsAcitve) const
{
    ForAll(nullptr, [IsAcitve](void *, TOrviUserFormBizObjectSet *ASet) { ASet->ActivateView(IsAcitve); });
}

void TOrviUserFormBizTableManager::AutoSelect() const
{
    // A pass of its own: hiding inside the loop below could undo a selection that an earlier set
    // had just made.
    ForAllGrid([](TGxCustomDataGrid &AGrid) { AGrid.Selection().SetVisible(false); });
    // With three sets the order is 2, 1, 0, so the first table's choice is applied last.
    for (int i = GetCount() - 1; i >= 0; --i)
        GetFormObjectSet(i)->AutoSelect();
}

TGxComObject *TOrviUserFormBizTableManager::ScriptObjectOf(TOrviBizObjectSet &ASet) const
{
    return static_cast<TOrviUserFormBizObjectSet &>(ASet).GetScriptObject();
}

bool TOrviUserFormBizTableManager::IsOtherTable(const TOrviTableMap *ATableMap) const
{
    // The master table is left out because IsInOneGrid checks it field by field.
    return ATableMap != FTemplateStruct->Template()->GetMasterTableMap() && !FTemplateStruct->IsSysTable(ATableMap);
}

bool TOrviUserFormBizTableManager::IsInOneGrid(TGxCustomDataGrid *&AGrid) const
{
    AGrid = nullptr;
    // Without a template nothing can disagree, so the answer is true with a null grid.
    if (!FTemplateStruct || !FTemplateStruct->Template())
        return true;
    TGridNameWalk walk;
    // Master fields each name their own grid, while a detail table names one for all. Fields in
    // "G1" with a detail in "G1" give true; another detail in "G2" gives false and AGrid stays
    // null.
    if (const TOrviTableMap *master = FTemplateStruct->Template()->GetMasterTableMap()) {
        for (const auto &field : *master)
            walk.See(field->GridName());
    }
    for (const TOrviTableMap *table : *FTemplateStruct->GetTableMaps()) {
        // IsSeveral never goes back to false, so further tables cannot change the result.
        if (walk.IsSeveral)
            break;
        if (IsOtherTable(table))
            walk.See(table->GridName);
    }
    if (walk.IsSeveral)
        return false;
    AGrid = TOrviGridSheetHelper::FindGrid(FSheetInfoList, walk.First);
    return true;
}

bool TOrviUserFormBizTableManager::IsInOneGrid() const
{
    TGxCustomDataGrid *grid = nullptr;
    return IsInOneGrid(grid);
}
