#include "OrviBizObjectSetList.h"

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviDataTable.h"
#include "OrviEventArgs.h"
#include "OrviException.h"
#include "OrviScriptEngine.h"

template <class TPred>
TOrviBizObjectSet *TOrviBizObjectSetList::FindFirst(TPred APred) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (APred(*GetBizObjectSet(i)))
            return GetBizObjectSet(i);
    return nullptr;
}

TOrviBizObjectSet *TOrviBizObjectSetList::Find(const QString &ABizClassName) const
{
    return FindFirst([&](const TOrviBizObjectSet &ASet) { return ASet.GetBizClassName() == ABizClassName; });
}

TOrviBizObjectSet *TOrviBizObjectSetList::FindByBizClassCaption(const QString &ABizClassCaption) const
{
    return FindFirst([&](const TOrviBizObjectSet &ASet) { return ASet.GetBizClassCaption() == ABizClassCaption; });
}

TOrviBizObjectSet *TOrviBizObjectSetList::FindByBizClassPath(const QString &ABizClassPath) const
{
    return FindFirst([&](const TOrviBizObjectSet &ASet) { return ASet.GetPath() == ABizClassPath; });
}

TOrviBizObjectSet *TOrviBizObjectSetList::Get(const QString &ABizClassName) const
{
    if (TOrviBizObjectSet *set = Find(ABizClassName))
        return set;
    RaiseOrviErrorFmt(QStringLiteral("数据表[%1]未找到!"), ABizClassName);
}

void TOrviBizObjectSetList::BeginUpdate()
{
    for (int i = 0; i < GetCount(); ++i)
        GetBizObjectSet(i)->BeginUpdate();
}

void TOrviBizObjectSetList::EndUpdate()
{
    for (int i = 0; i < GetCount(); ++i)
        GetBizObjectSet(i)->EndUpdate();
}

void TOrviBizObjectSetList::Calculate()
{
    for (int i = 0; i < GetCount(); ++i)
        GetBizObjectSet(i)->Calculate();
}

bool TOrviBizObjectSetList::GetIsChanged() const
{
    return FindFirst([](const TOrviBizObjectSet &ASet) { return ASet.GetChanged(); }) != nullptr;
}

void TOrviBizObjectSetList::UpdateAllowEdit(bool IsAllowEdit)
{
    for (int i = 0; i < GetCount(); ++i)
        GetBizObjectSet(i)->SetAllowEdit(IsAllowEdit);
}

TGxComObject *TOrviBizObjectSetList::ScriptObjectOf(TOrviBizObjectSet &ASet) const
{
    return ASet.GetFillDirection() == lfdNone && ASet.GetObjectCount() > 0 ? ASet.GetBizObject(0) : nullptr;
}

void TOrviBizObjectSetList::BuildScriptEngine(TOrviScriptEngine &AScrinptEngine, TOrviEventArgs *AEventArgs,
                                              bool IsAddEventArgsObj) const
{
    TOrviBizObjectSet *triggerSet = AEventArgs ? AEventArgs->GetTriggerBizObjectSet() : nullptr;
    TOrviBizObject *triggerObject = AEventArgs ? AEventArgs->GetTriggerBizObject() : nullptr;
    bool isTriggerPlaced = !triggerSet || !triggerObject;
    for (int i = 0; i < GetCount(); ++i) {
        TOrviBizObjectSet *set = GetBizObjectSet(i);
        if (!isTriggerPlaced && set->IsSame(triggerSet)) {
            AScrinptEngine.AddObject(set->GetPath(), triggerObject);
            isTriggerPlaced = true;
        } else if (TGxComObject *scriptObject = ScriptObjectOf(*set)) {
            AScrinptEngine.AddObject(set->GetPath(), scriptObject);
        }
    }
    if (IsAddEventArgsObj && AEventArgs)
        AScrinptEngine.AddObject(QStringLiteral("事件参数"), AEventArgs);
}

// The engine knows a dotted name only below a known first part, so the sets
// are bound too ("本表单" for the master record) before the proxy takes the
// set's own path.
void TOrviBizObjectSetList::FilterDataTable(TOrviDataTable &ADataTable, const QString &ASetPath,
                                            const QString &AFilter) const
{
    TOrviDataTableCalcProxy proxy(ADataTable);
    TOrviScriptEngine engine;
    BuildScriptEngine(engine, nullptr, false);
    engine.AddObject(ASetPath, &proxy);
    try {
        for (int i = ADataTable.GetDataRowCount() - 1; i >= 0; --i) {
            proxy.CalcIndex = i;
            if (!engine.CalcBool(AFilter))
                ADataTable.Delete(i);
        }
    } catch (const std::exception &E) {
        const auto *root = dynamic_cast<const Exception *>(&E);
        RaiseOrviErrorFmt(QStringLiteral("在对数据源进行过滤时出错:%1，过滤表达式:\"%2\""),
                          root ? root->Message() : QString::fromUtf8(E.what()), AFilter);
    }
}
