#pragma once
// The parts of a shape-form view that the form runtime installs, as tests
// stand them in: a layout with one recording group per detail set and an
// event analyser that logs every call, and the libraries they stand on.

#include "ControlsRegistration.h"
#include "LogicRegistration.h"
#include "OrviBizObjectSet.h"
#include "OrviBizObjectSetList.h"
#include "OrviCtrlFormLayoutIntf.h"
#include "OrviFormEventRunnerIntf.h"
#include "OrviUserTemplate.h"
#include "ShapesRegistration.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace netviewstest {

// The shapes, the control kit and the client logic a shape form needs, once per process.
inline void RegisterShapeFormLibraries()
{
    static const bool registered = [] {
        RegisterShapesLibrary();
        RegisterControlsLibrary();
        RegisterLogic();
        return true;
    }();
    (void)registered;
}

// A detail group that logs its brackets and clears, prefixed with its set's caption.
class TRecordingGroup : public IOrviCtrlDetailGroup
{
public:
    TRecordingGroup(TOrviBizObjectSet &ASet, QStringList &ALog) : FSet(ASet), FLog(ALog) {}

    TOrviBizObjectSet *BizObjectSet() const override { return &FSet; }
    void UpdateValue() override {}
    bool IsVisible(TOrviBizObject *) override { return true; }
    void Clear() override { Log(QStringLiteral("Clear")); }
    void BeginUpdate() override { Log(QStringLiteral("BeginUpdate")); }
    void EndUpdate() override { Log(QStringLiteral("EndUpdate")); }

private:
    void Log(const QString &AWhat) { FLog << FSet.GetBizClassCaption() + u':' + AWhat; }

    TOrviBizObjectSet &FSet;
    QStringList &FLog;
};

// One group per detail set; answers the record of a row with what the test set.
class TRecordingLayout : public IOrviShapeFormLayout
{
public:
    QStringList Log;
    TDrawPanel *Panel = nullptr;
    IOrviTable *AskedTable = nullptr;
    IOrviRow *AskedRow = nullptr;
    TOrviBizObjectSet *RowSet = nullptr;
    TOrviBizObject *RowObject = nullptr;

    void InitDrawPanel(TDrawPanel &APanel) override { Panel = &APanel; }
    bool GetBizObject(IOrviTable *ATable, IOrviRow *ARow, TOrviBizObjectSet *&ASet, TOrviBizObject *&AObject) override
    {
        AskedTable = ATable;
        AskedRow = ARow;
        ASet = RowSet;
        AObject = RowObject;
        return true;
    }
    void Init(TOrviFormBizObjectSetList &AList) override
    {
        FGroups.clear();
        for (int i = 0; i < AList.Count(); ++i)
            if (AList.GetBizObjectSet(i) != AList.GetMainBizObjectSet())
                FGroups.push_back(std::make_unique<TRecordingGroup>(*AList.GetBizObjectSet(i), Log));
    }
    int DetailGroupCount() const override { return int(FGroups.size()); }
    IOrviCtrlDetailGroup *DetailGroup(int AIndex) const override { return FGroups.at(std::size_t(AIndex)).get(); }
    IOrviCtrlDetailGroup *FindDetailGroup(TOrviBizObjectSet *ASet) const override
    {
        for (const auto &group : FGroups)
            if (group->BizObjectSet() == ASet)
                return group.get();
        return nullptr;
    }
    void UpdateFormValue() override {}
    void UpdateMainInfoValue() override {}
    void UpdateSize() override {}
    void SelectCtrl(TOrviBizField *) override {}
    void Locate(TOrviBizCell *) override {}
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void Clear() override {}

private:
    std::vector<std::unique_ptr<TRecordingGroup>> FGroups;
};

// Logs every call; the control events with the record and set they got.
class TRecordingAnalyser : public IOrviShapeFormEventAnalyser
{
public:
    explicit TRecordingAnalyser(QStringList &ALog) : Log(ALog) {}

    QStringList &Log;
    TOrviBizObject *EventObject = nullptr;
    TOrviBizObjectSet *EventSet = nullptr;

    void ExecuteOpenForm() override { Log << QStringLiteral("onOpenForm"); }
    void ExecuteNewForm() override { Log << QStringLiteral("onNewForm"); }
    void ExecuteActivateView() override { Log << QStringLiteral("onActivateView"); }
    void ExecuteDeActivateView() override { Log << QStringLiteral("onDeActivateView"); }
    void CellValueChanged(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *) override {}
    void ExecuteTimer() override {}
    void InitPraseParam(TOrviUserTemplate &ATemplate) override
    {
        Log << QStringLiteral("InitPraseParam:") + ATemplate.GetName();
    }
    void UpdatePermissionList(TOrviFormPermissions *) override { Log << QStringLiteral("UpdatePermissionList"); }
    void InitView() override { Log << QStringLiteral("InitView"); }
    void UpdateToolBar() override { Log << QStringLiteral("UpdateToolBar"); }
    void DoShapeCtrlEvent(const QString &AName, const QString &AEventName, TOrviBizObject *AObject,
                          TOrviBizObjectSet *ASet) override
    {
        Log << AName + u':' + AEventName;
        EventObject = AObject;
        EventSet = ASet;
    }
    void RunClipboardEvent(TOrviClipboardCtrl &, const QString &) override {}
};

} // namespace netviewstest
