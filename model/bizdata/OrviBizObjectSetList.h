#pragma once
// The object sets of one form, one per template table in the template's
// table order (the order of every walk below): found by business class
// name, caption or script path, bracketed and recalculated together, and
// handed to a script engine as the records that client expressions reach.
// Subclasses decide how the sets are kept. Main thread only.

#include "OrviNotRefIntfObject.h"

#include <QtCore/QString>

#include <memory>

class TGxComObject;
class TOrviBizObjectSet;
class TOrviDataTable;
class TOrviEventArgs;
class TOrviScriptEngine;

class TOrviBizObjectSetList : public TOrviNotRefIntfObject
{
public:
    virtual void Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet) = 0;
    virtual int GetCount() const = 0;
    int Count() const { return GetCount(); }
    virtual TOrviBizObjectSet *GetBizObjectSet(int AIndex) const = 0;
    virtual void Clear() = 0;

    // Exact comparisons, case counting; null when none.
    TOrviBizObjectSet *Find(const QString &ABizClassName) const;
    TOrviBizObjectSet *FindByBizClassCaption(const QString &ABizClassCaption) const;
    TOrviBizObjectSet *FindByBizClassPath(const QString &ABizClassPath) const;
    // Raises "数据表[<name>]未找到!".
    TOrviBizObjectSet *Get(const QString &ABizClassName) const;

    void BeginUpdate();
    void EndUpdate();
    void Calculate();
    bool GetIsChanged() const;
    void UpdateAllowEdit(bool IsAllowEdit);

    // Binds the trigger record of the event arguments under its set's path,
    // every other set's script object (ScriptObjectOf) under its path, and
    // with IsAddEventArgsObj the arguments as "事件参数".
    void BuildScriptEngine(TOrviScriptEngine &AScrinptEngine, TOrviEventArgs *AEventArgs, bool IsAddEventArgsObj) const;
    // From the last row to the first, each row of ADataTable for which
    // AFilter is false goes; the rows are read through a proxy bound under
    // ASetPath in an engine that knows every set. An error raises
    // "在对数据源进行过滤时出错:<message>，过滤表达式:\"<filter>\"".
    void FilterDataTable(TOrviDataTable &ADataTable, const QString &ASetPath, const QString &AFilter) const;

protected:
    // What binds a set other than the trigger's: here a one-record set's
    // record; none leaves the set out.
    virtual TGxComObject *ScriptObjectOf(TOrviBizObjectSet &ASet) const;

private:
    template <class TPred>
    TOrviBizObjectSet *FindFirst(TPred APred) const;
};

class TOrviFormBizObjectSetList : public TOrviBizObjectSetList
{
public:
    // The master set.
    virtual TOrviBizObjectSet *GetMainBizObjectSet() const = 0;
};
