#pragma once
// Which business objects of a set an operation acts on. A definition has a
// filter (a Boolean expression evaluated once per object) and fill map
// items, each pairing a destination field with a computed value; the
// business object finder matches an object when the filter holds and every
// item's value equals the object's value of the item's field. A fill map
// list stands for a field's fill configuration and lives for one run of its
// procedure; a match define carries only a filter and lives for one search.

#include "OrviFieldMap.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <functional>
#include <initializer_list>

class TOrviScriptEngine;
struct TGxFormulaValue;

class TOrviDataFillMapItem
{
public:
    static constexpr int UnresolvedIndex = -10000;

    // The fill item is borrowed from the configuration.
    explicit TOrviDataFillMapItem(TOrviCustomFillItem &AFillItemDefine) : FFillItemDefine(AFillItemDefine) {}

    // Set when the value is assigned: whether the destination held it already.
    bool IsSameValue = false;

    const QString &Expression() const { return FFillItemDefine.SrcExpression; }
    TOrviField *DestField() const { return FFillItemDefine.DestField; }
    TOrviAssignType AssignType() const { return FFillItemDefine.AssignType; }
    bool IsSilent() const { return FFillItemDefine.IsSilent; }
    TOrviCustomFillItem &FillItemDefine() const { return FFillItemDefine; }

    // The index of the destination among the target set's business fields.
    int BizFieldIndex() const { return FBizFieldIndex; }
    void SetBizFieldIndex(int AValue) { FBizFieldIndex = AValue; }
    bool LoadBizFieldIndex() const { return FBizFieldIndex != UnresolvedIndex; }

    TGxFormulaValue CalcValue(TOrviScriptEngine &AScriptEngine) const;

private:
    TOrviCustomFillItem &FFillItemDefine;
    int FBizFieldIndex = UnresolvedIndex;
};

class TOrviBizObjectFillDefine : public TOrviList<TOrviDataFillMapItem>
{
public:
    // A search stops at the first matching object.
    bool IsOnlyNeedMatchOne() const { return FIsOnlyNeedMatchOne; }

    virtual bool CanMatchFiler(TOrviScriptEngine &AScriptEngine) = 0;
    virtual bool HasFiler() const = 0;

protected:
    explicit TOrviBizObjectFillDefine(bool AIsOnlyNeedMatchOne) : FIsOnlyNeedMatchOne(AIsOnlyNeedMatchOne) {}

private:
    bool FIsOnlyNeedMatchOne;
};

// The items of a fill manager; its destination match is the filter.
class TOrviDataFillMapList : public TOrviBizObjectFillDefine
{
public:
    using TItemFilter = std::function<bool(const TOrviCustomFillItem &AItem)>;

    // CreateEx: the manager is borrowed.
    explicit TOrviDataFillMapList(TOrviCustomFillManager &AFillManager)
        : TOrviBizObjectFillDefine(false), FFillManager(AFillManager)
    {
    }

    // Empties the list, then adds one item per fill item of the manager, in
    // its order, that has a destination field, passes AItemFilter (when
    // given) and has one of AAssignTypes.
    void Build(const TItemFilter &AItemFilter, std::initializer_list<TOrviAssignType> AAssignTypes);

    bool CanMatchFiler(TOrviScriptEngine &AScriptEngine) override { return FFillManager.CanMatchDest(AScriptEngine); }
    bool HasFiler() const override { return !FFillManager.DestMatch.isEmpty(); }

private:
    TOrviCustomFillManager &FFillManager;
};

class TOrviMathchDefine : public TOrviBizObjectFillDefine
{
public:
    TOrviMathchDefine(const QString &AFiler, bool AIsOnlyNeedMatchOne)
        : TOrviBizObjectFillDefine(AIsOnlyNeedMatchOne), FFiler(AFiler)
    {
    }

    // True for an empty filter, without evaluating.
    bool CanMatchFiler(TOrviScriptEngine &AScriptEngine) override;
    bool HasFiler() const override { return !FFiler.isEmpty(); }

private:
    QString FFiler;
};
