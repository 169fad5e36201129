#pragma once
// What the client's run-time objects (forms, rows, data tables, events,
// controls) offer so that expressions reach them by name: property reads by
// caption, a default value and method calls. The objects are light (every
// data row is one) and are freed by their owners: binding one into an engine
// never keeps it alive.

#include "GxFormulaObjectPropAccess.h"
#include "GxObject.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <cstdint>
#include <span>
#include <vector>

class TOrviScriptObject : public TGxComObject, public IGxFormulaObjectPropAccess
{
public:
    // The base raises "<caption>属性无实现,请联系开发人员检查", "没有默认值" and
    // "对象未实现方法[<name>],请检查": subclasses override what they offer.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;
    // A call with the one argument AValue.
    void Invoke(const QString &AMethodName, const TGxFormulaValue &AValue, TGxFormulaValue &AResult);

    // "-1"/"0" for Booleans, "NULL" for null, dates in the short date format...
    static QString GetValueStr(const TGxFormulaValue &AValue);
    // The kind's name shown in messages: "空值", "数字", "字符串"...
    static QString GetValueTypeStr(const TGxFormulaValue &AValue);
};

// The base of array-like values that expressions iterate (a column of a data
// table). Items are numbered from 0.
class TOrviScriptArray : public TGxComObject
{
public:
    virtual std::int32_t GetCount() const = 0;
    virtual QString GetItemStr(std::int32_t AIndex) = 0;
    virtual TGxFormulaValue GetItemValue(std::int32_t AIndex) = 0;

    std::int32_t Count() const { return GetCount(); }
};

// Makes one item of a list of interfaces reachable under one fixed name: the
// caller binds the proxy once and selects the item before each evaluation.
// The list is borrowed; the current item is held by one counted reference
// until the next selection.
class TOrviScriptObjectIntfListProxy : public TOrviScriptObject
{
public:
    explicit TOrviScriptObjectIntfListProxy(const std::vector<IInterface *> &AScriptObjectList);

    // Raises "当前控件不支持IOrviScriptObject, 请联系开发人员检查！" when the item
    // offers no property access (the proxy then has no current item).
    void UpdateIndex(std::int32_t AIndex);

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;
    using TOrviScriptObject::Invoke;

private:
    IGxFormulaObjectPropAccess &Current() const;

    const std::vector<IInterface *> &FScriptObjectList;
    TspRef<IInterface> FCurScrintObj;
    IGxFormulaObjectPropAccess *FCurScrintObjIntf = nullptr;
};
