#pragma once
// Batches the assignments that client formulas make to object sets: brackets
// nest, and only the end of the outermost one hands the changed sets, in
// the order they were first touched, to one final-update event. A bracket
// in which nothing changed gives no event. Main thread only.

#include "OrviUpdateController.h"

#include <functional>
#include <memory>
#include <vector>

class TOrviBizObject;
class TOrviBizObjectSet;

// The records of one object set changed inside the brackets.
class TOrviAssignedInfoItem
{
public:
    using TBizObjectProc = std::function<void(TOrviBizObjectSet *ABizTable, TOrviBizObject *ABizObject)>;

    explicit TOrviAssignedInfoItem(TOrviBizObjectSet *ABizTable) : FBizTable(ABizTable) {}

    TOrviBizObjectSet *BizTable() const { return FBizTable; }
    // Each record once, in the order of its first change.
    const std::vector<TOrviBizObject *> &ChangedList() const { return FChangedList; }
    bool Changed() const { return FChanged || !FChangedList.empty(); }
    // Adds the record (when given) once and marks the item changed.
    void AddChanged(TOrviBizObject *ABizObject);
    void ClearChanged();
    void ForAllChanged(const TBizObjectProc &ABizObjectProc, bool IsClearChanged);

private:
    TOrviBizObjectSet *FBizTable;
    std::vector<TOrviBizObject *> FChangedList;
    bool FChanged = false;
};

// The changed items of one outermost bracket (not owned).
using TOrviAssignedInfo = std::vector<TOrviAssignedInfoItem *>;
using TOrviOnFinalUpdateEvent = std::function<void(const TOrviAssignedInfo &aAssignedInfo)>;

class TOrviAssignUpdateController
{
public:
    TOrviAssignUpdateController();
    ~TOrviAssignUpdateController();
    TOrviAssignUpdateController(const TOrviAssignUpdateController &) = delete;
    TOrviAssignUpdateController &operator=(const TOrviAssignUpdateController &) = delete;

    void StartUpdate(TOrviBizObjectSet *ABizTable);
    void Changed(TOrviBizObjectSet *ABizTable, TOrviBizObject *ABizObject);
    void EndUpdate(TOrviBizObjectSet *ABizTable);

    void SetOnFinalUpdateEvent(TOrviOnFinalUpdateEvent AValue) { FOnFinalUpdateEvent = std::move(AValue); }

private:
    class TController;

    TOrviAssignedInfoItem &ItemOf(TOrviBizObjectSet *ABizTable);
    void FinalUpdate();

    std::unique_ptr<TController> FUpdateController;
    std::vector<std::unique_ptr<TOrviAssignedInfoItem>> FAssignInfoItemBuffer;
    TOrviAssignedInfo FRealAssignedInfo;
    TOrviOnFinalUpdateEvent FOnFinalUpdateEvent;
};
