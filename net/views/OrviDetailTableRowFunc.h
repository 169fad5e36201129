#pragma once
// The row operations that client procedures ask a form view for on one of
// its detail tables, named by business class. Every operation raises what
// the view cannot do or what the set raises. Main thread.

class IOrviBizObjectExceuteContext;
class QString;

class IOrviDetailTableRowFunc
{
public:
    virtual ~IOrviDetailTableRowFunc() = default;
    virtual void InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount) = 0;
    virtual void DeleSelectRow(const QString &ABizClassName) = 0;
    virtual void ClearRows(const QString &ABizClassName) = 0;
    virtual void DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                    const QString &ACondition) = 0;
    virtual void RemoveEmptyObject(const QString &ABizClassName) = 0;
};
