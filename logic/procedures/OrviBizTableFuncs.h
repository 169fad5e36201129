#pragma once
// The grid operations that the row, column, tree, style, visibility and
// cursor procedures ask a form view for, each an interface the view may
// offer (the procedures find them by casting the view). Tables are named by
// business class; a record of none means the view's choice (the current
// one). Every operation raises what the view cannot do. Main thread.
//
// The row operations are IOrviDetailTableRowFunc (OrviDetailTableRowFunc.h).
//
// IOrviBizObjectCtrlFunc serves the assign-value fill: it makes sure a
// record's grid row and controls exist before values are written into it.

#include "OrviDetailTableRowFunc.h"

#include <optional>

class IOrviBizObjectExceuteContext;
class QString;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviCellStyleDefine;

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

// Styles of rows and cells; a style of none changes nothing. A change of
// many records of one table may go between BeginUpdateStyle and
// EndUpdateStyle of that table.
class IOrviBizTableStyleFunc
{
public:
    virtual ~IOrviBizTableStyleFunc() = default;
    virtual void BeginUpdateStyle(const QString &ABizClassName) = 0;
    virtual void EndUpdateStyle(const QString &ABizClassName) = 0;
    virtual void SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle) = 0;
    // The records for which ACondition holds in AContext; all for an empty one.
    virtual void SetBizObjectSetStyle(IOrviBizObjectExceuteContext &AContext, const QString &ABizClassName,
                                      const TOrviCellStyleDefine *AStyle, const QString &ACondition) = 0;
    virtual void SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField,
                                 const TOrviCellStyleDefine *AStyle) = 0;
};

// The tree of a table at its selected node; a table that is no tree is left
// alone.
class IOrviBizTableTreeFunc
{
public:
    virtual ~IOrviBizTableTreeFunc() = default;
    virtual void AddChildNode(const QString &ABizClassName) = 0;
    virtual void AddSlibingNode(const QString &ABizClassName) = 0;
    virtual void UpSelectNodeLevel(const QString &ABizClassName) = 0;
    virtual void DownSelectNodeLevel(const QString &ABizClassName) = 0;
    virtual void UpMoveSelectNode(const QString &ABizClassName) = 0;
    virtual void DownMoveSelectNode(const QString &ABizClassName) = 0;
};

// The column of a detail table's field.
class IOrviGridFieldMapVisibleFunc
{
public:
    virtual ~IOrviGridFieldMapVisibleFunc() = default;
    virtual void SetColVisible(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *AField, bool AVisible) = 0;
};

// Rows and columns of fields, named by field name.
class IOrviFieldPositionVisibleFunc
{
public:
    virtual ~IOrviFieldPositionVisibleFunc() = default;
    // The row (IsRow) or the column of the master field's cell.
    virtual void SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow) = 0;
    virtual void SetDetailFieldColVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible) = 0;
};

// Puts the cursor on a record's field; with ATopRowOffset the record's row
// is shown that many rows below the top of its grid.
class IOrviBizTableLocateFunc
{
public:
    virtual ~IOrviBizTableLocateFunc() = default;
    virtual void LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                                std::optional<int> ATopRowOffset, TOrviBizField *AField) = 0;
};
