#pragma once
// What the sheet form's table manager asks of an object set: the options,
// the set-up steps it runs on every new set, the activation handshake and
// the walks it hands down (finish editing, realign, activate the view,
// column habits). The set kinds themselves, one per fill direction and one
// for file lists, register their makers in TOrviUserFormBizObjectSetClasses.
// Main thread only.

#include "OrviBizObjectSet.h"
#include "OrviFormGridEvents.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class IOrviGridMapQuery;
class TGxComObject;
class TGxCustomDataGrid;
class TOrviFormCustomTemplateStruct;
class TOrviFormImageCellHelper;
class TOrviUserFormBizObjectSet;
struct TOrviBizPageService;

enum TOrviUserFormBizObjectSetOption : std::uint8_t {
    uboCopyStyle,
    uboAtLeastOneObj,
    uboAutoImgDBClick,
    uboAutoSize,
    uboFilerRow,
    uboRowSelect
};
// A set of 1 << TOrviUserFormBizObjectSetOption, bits 0 to 5.
using TOrviUserFormBizObjectSetOptionSet = std::uint8_t;

// The pristine copy of a form grid, which restores the template's styles.
using TOrviGetStyleGridProc = std::function<TGxCustomDataGrid &(TGxCustomDataGrid &AGrid)>;
using TOrviUserFormBizObjectSetEvent = std::function<void(TOrviUserFormBizObjectSet *ASet)>;

class TOrviUserFormBizObjectSet : public TOrviBizObjectSet, public IOrviGridEventsObserver
{
public:
    // Stores the events (borrowed) and registers the set as their observer;
    // whoever frees the set has the events forget it first.
    void InitGridEventManager(TOrviFormGridEvents &AEventManager);

    virtual TOrviUserFormBizObjectSetOptionSet GetOptions() const { return FOptions; }
    virtual void SetOptions(TOrviUserFormBizObjectSetOptionSet AValue) { FOptions = AValue; }
    bool HasOption(TOrviUserFormBizObjectSetOption AOption) const { return GetOptions() & (1u << AOption); }

    // Binds the set to its table map and grids; the page record is copied,
    // the rest borrowed.
    virtual void Init(const TOrviBizPageService &ABizService, TOrviFormCustomTemplateStruct *ATemplateStruct,
                      TOrviTableMap *ATableMap, TOrviGetStyleGridProc AStyleGridLoader,
                      IOrviGridMapQuery *AGridMapQuery) = 0;
    // Makes the records from the table's grid range.
    virtual void InitObjects() = 0;
    virtual void InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper) = 0;
    // The render settings of multi-record sets; one-record sets have none.
    virtual void InitPivotParams(bool IsFloatingCfgView, bool IsCompactRowTitle, bool IsRowSubtotal,
                                 bool IsMergeRowTitleCell);

    virtual bool GetSelected() const { return FSelected; }
    virtual void SetSelected(bool AValue) { FSelected = AValue; }
    // When not yet selected: selected, and OnActive fires.
    void Activate();
    TOrviUserFormBizObjectSetEvent OnActive;

    // The grid that holds the named print area; none when absent.
    virtual TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName) = 0;
    bool IsInArea(const QString &AAreaName) { return GetAreaGrid(AAreaName) != nullptr; }
    virtual TGxCustomDataGrid *GetActiveGrid() = 0;
    // What scripts reach the set by; none for a set without one.
    virtual TGxComObject *GetScriptObject() { return nullptr; }

    virtual void FinishEdit() = 0;
    virtual void Resize() = 0;
    virtual void ActivateView(bool IsAcitve) { (void)IsAcitve; }

    // Column habits, which only vertical tables keep.
    virtual bool IsOnlyMapedOneTable() const { return false; }
    virtual void LoadColUserHabitFromFile(const QString &AFileName) { (void)AFileName; }

protected:
    TOrviFormGridEvents *GridEventManager() const { return FGridEventManager; }

private:
    TOrviFormGridEvents *FGridEventManager = nullptr;
    TOrviUserFormBizObjectSetOptionSet FOptions = 0;
    bool FSelected = false;
};

// The set kinds the manager makes, by fill direction, and the file list.
enum TOrviUserFormBizObjectSetKind : std::uint8_t { uskSingle, uskVertEx, uskHorzEx, uskCross, uskFileList };

class TOrviUserFormBizObjectSetClasses
{
public:
    using TFactory = std::function<std::unique_ptr<TOrviUserFormBizObjectSet>()>;

    TOrviUserFormBizObjectSetClasses() = delete;

    // An empty factory removes the kind.
    static void Register(TOrviUserFormBizObjectSetKind AKind, TFactory AFactory);
    // A new set of the kind; a kind nobody registered raises
    // EOrviDevMethodNoImpException.
    static std::unique_ptr<TOrviUserFormBizObjectSet> Create(TOrviUserFormBizObjectSetKind AKind);
};
