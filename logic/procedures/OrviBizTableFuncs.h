#pragma once
// The grid operations that the row and column procedures ask a form view
// for, each an interface the view may offer (the procedures find them by
// casting the view). Tables are named by business class; a record of none
// means the view's choice (the current one). Every operation raises what
// the view cannot do. Main thread.
//
// The row operations are IOrviDetailTableRowFunc (OrviDetailTableRowFunc.h).
//
// IOrviBizObjectCtrlFunc serves the assign-value fill: it makes sure a
// record's grid row and controls exist before values are written into it.

#include "OrviDetailTableRowFunc.h"

class IOrviBizObjectExceuteContext;
class QString;
class TOrviBizObject;

class IOrviBizObjectCtrlFunc
{
public:
    virtual ~IOrviBizObjectCtrlFunc() = default;
    // Fits the record's row height to its content.
    virtual void AutoSize(TOrviBizObject *ABizObject) = 0;
    virtual void InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula) = 0;
    // Whether InitCtrl was done for the record.
    virtual bool HasInitedCtrl(TOrviBizObject *ABizObject) = 0;
};

class IOrviDetailTableColFunc
{
public:
    virtual ~IOrviDetailTableColFunc() = default;
    virtual void InsertColsAtSelected(const QString &ABizClassName, bool IsLeftInsert, int ACount) = 0;
    virtual void DeleSelectCol(const QString &ABizClassName) = 0;
};

class IOrviBizTableFilterFunc
{
public:
    virtual ~IOrviBizTableFilterFunc() = default;
    virtual void SetFilterRowVisible(const QString &ABizClassName, bool AVisible) = 0;
};

class IOrviRowPagebreakFunc
{
public:
    virtual ~IOrviRowPagebreakFunc() = default;
    virtual void SetCurRowPagebreak(bool APageBreak) = 0;
    virtual void SetAllRowPagebreak(bool APageBreak) = 0;
    // ARowNo as the procedure evaluated it.
    virtual void SetRowPagebreak(int ARowNo, bool APageBreak) = 0;
};

class IOrviAutoRowHeightFunc
{
public:
    virtual ~IOrviAutoRowHeightFunc() = default;
    virtual void AutoRowHeight(const QString &ABizClassName, TOrviBizObject *ABizObject) = 0;
    virtual void AutoRowHeightByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                          const QString &ACondition) = 0;
    virtual void AutoAllRowHeight(const QString &ABizClassName) = 0;
};

// AStartCol counts from 1 within the table's columns; with
// IsTriggerValueChanged the merge raises the value-changed handling of the
// cells it changes.
class IOrviBizTableHorzMergeFunc
{
public:
    virtual ~IOrviBizTableHorzMergeFunc() = default;
    virtual void HorzMergeCells(const QString &ABizClassName, TOrviBizObject *ABizObject,
                                bool IsTriggerValueChanged, int ASpan, int AStartCol) = 0;
    virtual void HorzMergeCellsByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                           bool IsTriggerValueChanged, int ASpan, int AStartCol,
                                           const QString &ACondition) = 0;
    virtual void HorzMergeAllRowCells(const QString &ABizClassName, int AStartCol, bool IsTriggerValueChanged,
                                      int ASpan) = 0;
};

// Merges vertically adjacent cells of equal value.
class IOrviBizTableMergeSameValueFunc
{
public:
    virtual ~IOrviBizTableMergeSameValueFunc() = default;
    virtual void MergeSameValue(const QString &ABizClassName) = 0;
};
