#pragma once
// Procedure kinds that act on one table of the open form's template. The
// binding is the template's table; it clears itself when the template frees
// the table, so a stale binding reads as none.
//
//     {..., "tableName": <class name>, "tableFullCaption": <caption>}
//
// A "tableName" the template lacks reads as no binding, without error; the
// executors report a missing binding when they run (TOrviBindTableExecutorHelper).
//
// The field bases bind a field the same way: TOrviBindFieldProcedure a field
// of any table, named by its path ("本表单.<table>.<field>", read and
// written under each kind's own key), TOrviBindMasterTableFieldProcedure a
// master field by "fieldName" (or, without a name, only its "fieldCaption").
// TOrviSetDataRowStyleBaseProcedure binds its table as "target" and picks
// its rows by "matchType".

#include "OrviClientProcedure.h"
#include "OrviTargetObjectFinder.h"

#include <memory>

class IOrviBizClass;
class TOrviComponentDeleteObserver;
class TOrviField;

class TOrviBindTableProcedure : public TOrviClientProcedure
{
public:
    TOrviBindTableProcedure();
    ~TOrviBindTableProcedure() override;

    IOrviBizClass *BizClass() const { return FBizClass; }
    // Binds and watches the table for its end.
    void SetBizClass(IOrviBizClass *AValue);

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;

protected:
    // Called when the bound table is freed.
    virtual void ClearBinding();
    virtual void ReadBinding(const plat::JsonPtr &AProcedureJson);
    virtual void SaveBinding(const plat::JsonPtr &AProcedureJson) const;

private:
    IOrviBizClass *FBizClass = nullptr;
    std::unique_ptr<TOrviComponentDeleteObserver> FBizClassObserver;
};

class TOrviBindTableExecutorHelper
{
public:
    TOrviBindTableExecutorHelper() = delete;
    // Raises "<caption>操作[<kind id>]未指定目标表, 请联系设计人员检查!" without a table.
    static void Check(const TOrviBindTableProcedure &AProcedure);
};

class TOrviBindFieldProcedure : public TOrviBindTableProcedure
{
public:
    TOrviBindFieldProcedure();
    ~TOrviBindFieldProcedure() override;

    TOrviField *Field() const { return FField; }
    // Binds and watches the field for its end; the table stays as it is.
    void SetField(TOrviField *AValue);

protected:
    void ClearBinding() override;
    // The kinds keep the binding under keys of their own.
    void ReadBinding(const plat::JsonPtr &) override {}
    void SaveBinding(const plat::JsonPtr &) const override {}
    // The field of the path under AKey with its table; none when it does not resolve.
    void ReadFieldPath(const plat::JsonPtr &AProcedureJson, const QString &AKey);
    // Nothing without a field.
    void SaveFieldPath(const plat::JsonPtr &AProcedureJson, const QString &AKey) const;

private:
    TOrviField *FField = nullptr;
    std::unique_ptr<TOrviComponentDeleteObserver> FFieldObserver;
};

class TOrviBindMasterTableFieldProcedure : public TOrviClientProcedure
{
public:
    TOrviBindMasterTableFieldProcedure();
    ~TOrviBindMasterTableFieldProcedure() override;

    TOrviField *Field() const { return FField; }
    // Binds and watches the field; its end clears field and caption, and so does none.
    void SetField(TOrviField *AValue);
    // The field's caption, else the caption read without a field.
    QString FieldCaption() const;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;

private:
    TOrviField *FField = nullptr;
    QString FFieldCaption;
    std::unique_ptr<TOrviComponentDeleteObserver> FFieldObserver;
};

// {..., "target": {"name", "fullCaption"}, "matchType": "currentRow", "all"
// or "byCondition" (any other text is the first), "condition" (only by
// condition)}.
class TOrviSetDataRowStyleBaseProcedure : public TOrviBindTableProcedure
{
public:
    TOrviSetDataRowType SetDataRowType = sdtCurrentRow;
    QString Condition;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;

protected:
    void ReadBinding(const plat::JsonPtr &AProcedureJson) override;
    void SaveBinding(const plat::JsonPtr &AProcedureJson) const override;
};
