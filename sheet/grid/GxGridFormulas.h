#pragma once
// The formulas of a grid's cells. Each formula is a TGxGridFormulaItem: the
// compiled token queue and the last value, compiled and evaluated by the
// engine of the list that owns it. TGxGridFormulas owns its items in
// creation order (calculating all goes in that order); removal is O(1).
// TGxDataGridFormulas owns an engine and a user function list and answers
// the engine's questions from its data grid; TGxDataGridColumnFormulas is
// the separate list of column formulas, evaluated for one row at a time.
// Main thread only.

#include "GxFormulaCode.h"
#include "GxFormulaValue.h"
#include "GxTokenQueue.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>

class TGxCustomDataGrid;
class TGxFormulaName;
class TGxFormulaNameList;
class TGxGridCalcExpress;
class TGxGridFormulas;
class TGxStdFunctionList;
class TGxUserFunctionList;
class TGxValue;

class TGxGridFormulaItem : public TGxFormulaCode
{
public:
    TGxGridFormulaItem(TGxGridFormulas &AOwner, TGxValue *ACell) : FOwner(AOwner), FCell(ACell) {}

    TGxGridFormulas &Owner() const { return FOwner; }
    TGxValue *Cell() const { return FCell; }
    void SetCell(TGxValue *ACell) { FCell = ACell; }
    TGxTokenQueue &Tokens() { return FTokens; }
    const TGxTokenQueue &Tokens() const { return FTokens; }
    // Evaluation writes here.
    TGxFormulaValue &ValueRef() { return FValue; }

    QString GetFormula() const override;
    bool GetIsValueValid() const override { return FValueValid; }
    void NotifyDependents() override;
    // Each reader calculates first when the value is not valid.
    void GetValue(QString &AValue) const override;
    void GetValue(long double &AValue) const override;
    void GetValue(bool &AValue) const override;
    void GetValue(TGxFormulaValue &AValue) const override;
    void GetValue(QVariant &AValue) const override;
    std::uint16_t GetErrorCode() const override { return FValue.VErrorCode; }
    // Never raises: a failure is reported and the text is empty.
    void GetText(QString &AText) const override;
    void SetValue(const QString &AValue) override;
    void SetValue(long double AValue) override;
    void SetValue(bool AValue) override;
    void SetValue(const TGxFormulaValue &AValue) override;
    // Never raises: a failure is reported and the type is fvNull.
    TGxFormulaValueType GetValueType() const override;
    // Copies the tokens of another grid formula; other sources are ignored.
    void CopyFrom(const TGxFormulaCode &ASour) override;
    void OffsetRef(std::int32_t ASheetIndex, std::int32_t AOffsetCol, std::int32_t AOffsetRow) override;
    void GetRefList(std::vector<TGxObject *> &AList) const override;
    void ReplaceRef(TGxValue *AOldRef, TGxValue *ANewRef) override;
    bool HasDateTimeFunc(bool &AHasDateFunc, bool &AHasTimeFunc) const override;
    void Calculate() override;
    void Reset() override;
    void GetPrecedents(std::vector<TGxFormulaCode *> &AList) const override;
    void FetchAhead() const override { FTokens.FetchAhead(); }

private:
    friend class TGxGridFormulas;

    void EnsureValue() const;

    TGxGridFormulas &FOwner;
    TGxTokenQueue FTokens;
    TGxFormulaValue FValue;
    bool FValueValid = false;
    TGxValue *FCell;
    std::list<std::unique_ptr<TGxGridFormulaItem>>::iterator FPlace;
};

class TGxGridFormulas
{
public:
    // AEngine is borrowed; null: the list compiles nothing.
    explicit TGxGridFormulas(TGxGridCalcExpress *AEngine) : FCalcExpress(AEngine) {}
    virtual ~TGxGridFormulas();
    TGxGridFormulas(const TGxGridFormulas &) = delete;
    TGxGridFormulas &operator=(const TGxGridFormulas &) = delete;

    TGxGridCalcExpress *CalcExpress() const { return FCalcExpress; }
    // -1; a workbook sheet's list answers its sheet index.
    virtual std::int32_t GetSheetIndex() const { return -1; }

    // Compiles AFormula into AReuse (its cell becomes ACell) or into a new
    // item for ACell; null without an engine. A failure frees a new item
    // and passes on.
    TGxGridFormulaItem *CreateFormula(const QString &AFormula, TGxGridFormulaItem *AReuse, bool ARaiseError,
                                      TGxValue *ACell);
    void RemoveFormula(TGxFormulaCode *AItem);
    void ClearFormulas();
    std::int32_t Count() const { return std::int32_t(FItems.size()); }
    void ForEachItem(const std::function<void(TGxGridFormulaItem &)> &AFunc) const
    {
        for (const auto &item : FItems)
            AFunc(*item);
    }
    // Walks the list: for tests and rare callers.
    TGxGridFormulaItem *GetItem(std::int32_t AIndex) const;

    // Runs the item's tokens into its value without raising evaluation
    // errors; the owner cell is the item's cell (-1, -1 without one).
    void Evaluate(TGxGridFormulaItem &AItem);
    // Resets every item, then calculates each in list order; a second call
    // while one runs is ignored.
    void CalculateAll();
    bool IsCalculating() const { return FIsCalculating; }
    // Recalculates the formulas calling COLUMN (ROW).
    void UpdateColumns();
    void UpdateRows();
    void BeginUpdate() { ++FUpdateLock; }
    // The outermost end calculates all when asked.
    void EndUpdate(bool ACalcAll);

    TGxUserFunctionList *UserFunctions() const;
    const TGxStdFunctionList &StdFunctions() const;
    TGxFormulaNameList &Names() const;

protected:
    void SetCalcExpress(TGxGridCalcExpress *AEngine) { FCalcExpress = AEngine; }

private:
    void UpdateMarked(bool TGxTokenQueue::*AFlag);

    std::list<std::unique_ptr<TGxGridFormulaItem>> FItems;
    TGxGridCalcExpress *FCalcExpress;
    std::int32_t FUpdateLock = 0;
    bool FIsCalculating = false;
};

class TGxDataGridFormulas : public TGxGridFormulas
{
public:
    explicit TGxDataGridFormulas(TGxCustomDataGrid &AGrid);
    ~TGxDataGridFormulas() override;

    TGxCustomDataGrid &Grid() const { return FGrid; }

protected:
    // Fires the grid's OnFormulaGetNameValue.
    virtual void DoGetNameValue(TGxFormulaName &AName);

private:
    void BindEngineEvents();

    TGxCustomDataGrid &FGrid;
    std::unique_ptr<TGxUserFunctionList> FUserFunctions;
    std::unique_ptr<TGxGridCalcExpress> FOwnEngine;
};

class TGxDataGridColumnFormulas : public TGxDataGridFormulas
{
public:
    using TGxDataGridFormulas::TGxDataGridFormulas;

    std::int32_t RowIndex() const { return FCalcRowIndex; }
    void SetRowIndex(std::int32_t AValue) { FCalcRowIndex = AValue; }
    void Calculate(std::int32_t ARow);

protected:
    // A column name reads that column's cell in RowIndex; other names go to
    // the grid's OnColumnFormulaGetNameValue.
    void DoGetNameValue(TGxFormulaName &AName) override;

private:
    std::int32_t FCalcRowIndex = 0;
};
