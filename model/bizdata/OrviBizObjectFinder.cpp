/*
 * Walks a record set in order and collects the records that pass a match definition's filter and
 * all its items. Execute binds one read enumerator in the script engine under the set's path and
 * then steps it, so moving the enumerator is enough to make the next evaluation read the next
 * record. The two finders differ only in MatchItem, in how they come by the field index.
 */
#include "OrviBizObjectFinder.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectExceuteContext.h"
#include "OrviBizObjectFillDefine.h"
#include "OrviBizObjectSet.h"
#include "OrviException.h"
#include "GxFormulaName.h"
#include "OrviScriptEngine.h"

// Read enumerators.

TOrviBizObjectReadEnumerator::TOrviBizObjectReadEnumerator(TOrviBizObjectSet &ABizObjectSet, int AIndex)
    : FBizObjectSet(ABizObjectSet), FIndex(AIndex)
{
    // An index outside the set leaves the record null, and GetPropValue raises until Next reaches
    // a record.
    if (AIndex >= 0 && AIndex < ABizObjectSet.GetObjectCount())
        FBizObject = ABizObjectSet.GetBizObject(AIndex);
}

bool TOrviBizObjectReadEnumerator::Next()
{
    // With 3 records and FIndex at 2, 2 + 1 >= 3 ends the walk and the last record stays current.
    if (FIndex + 1 >= FBizObjectSet.GetObjectCount())
        return false;
    FBizObject = FBizObjectSet.GetBizObject(++FIndex);
    return true;
}

void TOrviBizObjectReadEnumerator::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    if (!FBizObject)
        RaiseOrviError(QStringLiteral("BizObjectAccess的业务对象为空，请联系开发人员检查！"));
    FBizObject->GetPropValue(APropCaption, AResult);
}

// Finders.

namespace OrviBizObjectFinderP {

// Binds the enumerator under the set's path for as long as the search runs;
// the object the context had under that path (the form's record, which
// longer paths are reached through) is bound again afterwards.
class TEnumeratorBinding
{
public:
    TEnumeratorBinding(TOrviScriptEngine &AEngine, const QString &APath, TOrviBizObjectReadEnumerator &AEnumerator)
        : FEngine(AEngine), FPath(APath)
    {
        // Only a value of object type is kept for the destructor; in the other cases FPrevious
        // stays null.
        const int index = FEngine.Names().IndexOf(FPath);
        const TGxFormulaName *name = index >= 0 ? FEngine.Names().GetItem(index) : nullptr;
        if (name && name->Value().ValueType == fvObject)
            FPrevious = name->Value().VObject;
        FEngine.AddObject(FPath, &AEnumerator);
    }
    ~TEnumeratorBinding() { FEngine.AddObject(FPath, FPrevious); }
    TEnumeratorBinding(const TEnumeratorBinding &) = delete;
    TEnumeratorBinding &operator=(const TEnumeratorBinding &) = delete;

private:
    TOrviScriptEngine &FEngine;
    QString FPath;
    TGxComObject *FPrevious = nullptr;
};

} // namespace OrviBizObjectFinderP

TOrviBizObjectFinder::TOrviBizObjectFinder(TOrviBizObjectSet &ABizObjectSet, IOrviBizObjectExceuteContext &AContext,
                                           TOrviBizObjectFillDefine &AMatchDefine)
    : FBizObjectSet(ABizObjectSet), FContext(AContext), FMatchDefine(AMatchDefine)
{
}

TOrviScriptEngine &TOrviBizObjectFinder::ScriptEngine() const
{
    return FContext.GetScriptEngine();
}

bool TOrviBizObjectFinder::Execute(std::vector<TOrviBizObject *> &AList)
{
    if (FBizObjectSet.GetObjectCount() == 0)
        return false;
    AList.clear();
    TOrviBizObjectReadEnumerator enumerator(FBizObjectSet, 0);
    // Declared after the enumerator and so destroyed before it: the previous object is bound again
    // while the enumerator still exists, also when an evaluation throws.
    const OrviBizObjectFinderP::TEnumeratorBinding binding(ScriptEngine(), FBizObjectSet.GetPath(), enumerator);
    do {
        // In a do-while, continue jumps to the condition, so a rejected record still moves the
        // enumerator on.
        if (!Match(*enumerator.BizObject()))
            continue;
        AList.push_back(enumerator.BizObject());
        if (FMatchDefine.IsOnlyNeedMatchOne())
            break;
    } while (enumerator.Next());
    return !AList.empty();
}

bool TOrviBizObjectFinder::Match(TOrviBizObject &ABizObject)
{
    // Tested for each record, because the filter may read the current one. Without items the
    // filter alone decides.
    if (!FMatchDefine.CanMatchFiler(ScriptEngine()))
        return false;
    for (TOrviDataFillMapItem *item : FMatchDefine)
        if (!MatchItem(ABizObject, *item))
            return false;
    return true;
}

bool TOrviBizObjectFinder::MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem)
{
    if (!AItem.LoadBizFieldIndex()) {
        int index = -1;
        // An item without a destination field, or with a caption the set lacks, rejects the record
        // instead of raising.
        if (!AItem.DestField() || !FBizObjectSet.GetBizFieldIndex(AItem.DestField()->Caption(), index))
            return false;
        AItem.SetBizFieldIndex(index);
    }
    return ABizObject.IsSameFieldValue(AItem.BizFieldIndex(), AItem.CalcValue(ScriptEngine()));
}

// Needs the indexes to be resolved beforehand, since nothing here looks them up or tests them.
bool TOrviQuickBizObjectFinder::MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem)
{
    return ABizObject.IsSameFieldValue(AItem.BizFieldIndex(), AItem.CalcValue(ScriptEngine()));
}
