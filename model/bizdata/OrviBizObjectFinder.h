#pragma once
// Searches for the records of a set that a match definition accepts. While
// a search runs, a read enumerator stands for the current record under the
// set's path in the context's script engine, so that the filter and the
// items' value expressions read the record they are tested on.

#include "OrviScriptObject.h"

#include <vector>

class IOrviBizObjectExceuteContext;
class TOrviBizObject;
class TOrviBizObjectFillDefine;
class TOrviBizObjectSet;
class TOrviDataFillMapItem;
class TOrviScriptEngine;

// Reads the properties of the current record of a set.
class TOrviBizObjectReadEnumerator : public TOrviScriptObject
{
public:
    TOrviBizObjectReadEnumerator(TOrviBizObjectSet &ABizObjectSet, int AIndex);

    TOrviBizObject *BizObject() const { return FBizObject; }
    // False at the last record; else moves on.
    bool Next();

    // Raises "BizObjectAccess的业务对象为空，请联系开发人员检查！" without a current record.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

private:
    TOrviBizObject *FBizObject = nullptr;
    TOrviBizObjectSet &FBizObjectSet;
    int FIndex;
};

class TOrviBizObjectFinder
{
public:
    TOrviBizObjectFinder(TOrviBizObjectSet &ABizObjectSet, IOrviBizObjectExceuteContext &AContext,
                         TOrviBizObjectFillDefine &AMatchDefine);
    virtual ~TOrviBizObjectFinder() = default;

    // Empties AList and appends the matching records in order (an empty set
    // leaves it untouched); true when any matched.
    virtual bool Execute(std::vector<TOrviBizObject *> &AList);

protected:
    // Resolves the item's field by its destination's caption once, then
    // compares the item's value with the record's.
    virtual bool MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem);

    TOrviBizObjectSet &BizObjectSet() const { return FBizObjectSet; }
    TOrviScriptEngine &ScriptEngine() const;

private:
    bool Match(TOrviBizObject &ABizObject);

    TOrviBizObjectSet &FBizObjectSet;
    IOrviBizObjectExceuteContext &FContext;
    TOrviBizObjectFillDefine &FMatchDefine;
};

// Takes the items' stored field indexes as they are.
class TOrviQuickBizObjectFinder : public TOrviBizObjectFinder
{
public:
    using TOrviBizObjectFinder::TOrviBizObjectFinder;

protected:
    bool MatchItem(TOrviBizObject &ABizObject, TOrviDataFillMapItem &AItem) override;
};
