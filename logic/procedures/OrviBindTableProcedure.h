#pragma once
// Procedure kinds that act on one table of the open form's template. The
// binding is the template's table; it clears itself when the template frees
// the table, so a stale binding reads as none.
//
//     {..., "tableName": <class name>, "tableFullCaption": <caption>}
//
// A "tableName" the template lacks reads as no binding, without error; the
// executors report a missing binding when they run (TOrviBindTableExecutorHelper).

#include "OrviClientProcedure.h"

#include <memory>

class IOrviBizClass;
class TOrviComponentDeleteObserver;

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
