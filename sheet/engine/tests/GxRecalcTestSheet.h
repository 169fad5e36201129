#pragma once
// A one-sheet formula host for the recalculation tests and benchmarks: cells
// made on demand, formula cells that calculate on the spot when read, and
// dependents queued when a value changes. Header-only so benchmarks share it.

#include "GxArea.h"
#include "GxFormulaCalcGraph.h"
#include "GxFormulaCode.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace formulatest {

class TRecalcSheet;
class TRecalcFormula;

class TRecalcCell : public TGxValue
{
public:
    TRecalcCell(std::int32_t ACol, std::int32_t ARow) : FCol(ACol), FRow(ARow) {}
    ~TRecalcCell() override;

    std::int32_t GetCol() const override { return FCol; }
    std::int32_t GetRow() const override { return FRow; }
    std::int32_t GetClientCol() const override { return FCol; }
    std::int32_t GetClientRow() const override { return FRow; }
    std::int32_t GetSheetIndex() const override { return 0; }
    std::int32_t GetGlobalSheetIndex() const override { return 0; }
    bool IsNumberValue() const override;
    long double GetAsFloat() const override;
    TGxFormulaValue AsFormulaValue() const override;

    // Queues every formula that reads this cell.
    void NotifyDependents();

    std::unique_ptr<TRecalcFormula> Formula;

private:
    std::int32_t FCol, FRow;
};

class TRecalcFormula : public TGxFormulaCode
{
public:
    TRecalcFormula(TRecalcSheet &ASheet, TRecalcCell &ACell) : FSheet(ASheet), FCell(ACell) {}

    bool GetIsValueValid() const override { return FValid; }
    void NotifyDependents() override { FCell.NotifyDependents(); }
    void GetValue(TGxFormulaValue &AValue) const override { AValue = FValue; }
    std::uint16_t GetErrorCode() const override { return FValue.VErrorCode; }
    void SetValue(const QString &AValue) override { SetFormulaString(FValue, AValue); }
    void SetValue(long double AValue) override { SetFormulaNumber(FValue, AValue); }
    void SetValue(bool AValue) override { SetFormulaBoolean(FValue, AValue); }
    void SetValue(const TGxFormulaValue &AValue) override { FValue = AValue; }
    TGxFormulaValueType GetValueType() const override { return FValue.ValueType; }
    void CopyFrom(const TGxFormulaCode &) override {}
    void OffsetRef(std::int32_t, std::int32_t, std::int32_t) override {}
    void GetRefList(std::vector<TGxObject *> &AList) const override;
    void ReplaceRef(TGxValue *, TGxValue *) override {}
    bool HasDateTimeFunc(bool &AHasDate, bool &AHasTime) const override;
    void Calculate() override;
    void Reset() override { FValid = false; }
    void GetPrecedents(std::vector<TGxFormulaCode *> &AList) const override;

    TGxTokenQueue Tokens;

private:
    TRecalcSheet &FSheet;
    TRecalcCell &FCell;
    TGxFormulaValue FValue;
    bool FValid = false;
};

class TRecalcArea : public TGxArea
{
public:
    explicit TRecalcArea(const TGxAreaRecord &ARect) : FRect(ARect) {}
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &) const override { return false; }

private:
    TGxAreaRecord FRect;
};

class TRecalcSheet
{
public:
    TRecalcSheet()
    {
        Engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            AObj = Cell(ACol, ARow);
        };
        Engine.OnGetAreaObject = [this](std::int32_t, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            FAreas.push_back(std::make_unique<TRecalcArea>(ARect));
            AObj = FAreas.back().get();
        };
    }

    TRecalcCell *Cell(std::int32_t ACol, std::int32_t ARow)
    {
        if (ACol < 0 || ARow < 0)
            return nullptr;
        auto &cell = FCells[{ACol, ARow}];
        if (!cell)
            cell = std::make_unique<TRecalcCell>(ACol, ARow);
        return cell.get();
    }

    // The formula is left reset: its value is computed when read or queued.
    TRecalcFormula &SetFormula(std::int32_t ACol, std::int32_t ARow, const QString &AText)
    {
        TRecalcCell &cell = *Cell(ACol, ARow);
        cell.Formula = std::make_unique<TRecalcFormula>(*this, cell);
        cell.Formula->OnChange = [&cell] { cell.NotifyDependents(); };
        Engine.Compile(AText, cell.Formula->Tokens, 0, true);
        std::vector<TGxObject *> refs;
        cell.Formula->GetRefList(refs);
        for (TGxObject *ref : refs) {
            if (auto *source = dynamic_cast<TRecalcCell *>(ref))
                source->AddValueNotify(&cell);
        }
        return *cell.Formula;
    }

    void SetNumber(std::int32_t ACol, std::int32_t ARow, long double AValue)
    {
        TRecalcCell &cell = *Cell(ACol, ARow);
        cell.SetAsFloat(AValue);
        cell.NotifyDependents();
    }

    TGxGridCalcExpress Engine;
    // "col,row" of every calculation, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> CalcLog;
    bool LogCalcs = false;

private:
    std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<TRecalcCell>> FCells;
    std::vector<std::unique_ptr<TRecalcArea>> FAreas;
};

inline TRecalcCell::~TRecalcCell() = default;

inline bool TRecalcCell::IsNumberValue() const
{
    return Formula ? AsFormulaValue().ValueType == fvNumber : TGxValue::IsNumberValue();
}

inline long double TRecalcCell::GetAsFloat() const
{
    if (!Formula)
        return TGxValue::GetAsFloat();
    const TGxFormulaValue value = AsFormulaValue();
    if (value.ValueType == fvError)
        RaiseGridFormulaError(value.VErrorCode, value.VString);
    return value.VNumber;
}

inline TGxFormulaValue TRecalcCell::AsFormulaValue() const
{
    if (!Formula)
        return TGxValue::AsFormulaValue();
    FormulaCalcGraph().CalcOnTheSpot(*Formula);
    TGxFormulaValue value;
    Formula->GetValue(value);
    return value;
}

inline void TRecalcCell::NotifyDependents()
{
    for (TGxValue *dependent : ValueNotifies()) {
        if (auto &formula = static_cast<TRecalcCell *>(dependent)->Formula)
            formula->QueueCalc();
    }
}

inline void TRecalcFormula::GetRefList(std::vector<TGxObject *> &AList) const
{
    FSheet.Engine.GetRefList(Tokens, AList);
}

inline bool TRecalcFormula::HasDateTimeFunc(bool &AHasDate, bool &AHasTime) const
{
    return FSheet.Engine.HasDateTimeFunc(Tokens, AHasDate, AHasTime);
}

inline void TRecalcFormula::GetPrecedents(std::vector<TGxFormulaCode *> &AList) const
{
    std::vector<TGxObject *> refs;
    GetRefList(refs);
    for (TGxObject *ref : refs) {
        auto *cell = dynamic_cast<TRecalcCell *>(ref);
        if (cell && cell->Formula)
            AList.push_back(cell->Formula.get());
    }
}

inline void TRecalcFormula::Calculate()
{
    if (IsCalculating()) {
        FValid = true;
        EndCalc(true);
        throw EFormulaCycleRef(FCell.GetCol(), FCell.GetRow());
    }
    BeginCalc();
    if (FSheet.LogCalcs)
        FSheet.CalcLog.emplace_back(FCell.GetCol(), FCell.GetRow());
    try {
        FSheet.Engine.Execute(Tokens, FValue, TGxSheetCellCoord{0, FCell.GetCol(), FCell.GetRow()}, false);
        FValid = true;
        if (OnChange)
            OnChange();
    } catch (...) {
        EndCalc(true);
        throw;
    }
    EndCalc(FValue.ValueType == fvError);
}

} // namespace formulatest
