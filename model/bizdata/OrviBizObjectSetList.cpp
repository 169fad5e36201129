#include "OrviBizObjectSetList.h"

#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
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
