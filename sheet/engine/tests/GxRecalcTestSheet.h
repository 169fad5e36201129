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
    // AHeaderCount: header rows and columns before the client cells, so a
    // cell's Col and Row are grid positions while formulas address clients.
    TRecalcCell(TRecalcSheet &ASheet, std::int32_t ACol, std::int32_t ARow, std::int32_t AHeaderCount)
        : FSheet(ASheet), FCol(ACol), FRow(ARow), FHeaderCount(AHeaderCount) {}
    // The sheet goes as a whole: the referenced cells may be gone already.
    ~TRecalcCell() override { FreeValue(true); }

    std::int32_t GetCol() const override { return FCol + FHeaderCount; }
    std::int32_t GetRow() const override { return FRow + FHeaderCount; }
    std::int32_t GetClientCol() const override { return FCol; }
    std::int32_t GetClientRow() const override { return FRow; }
    std::int32_t GetSheetIndex() const override { return 0; }
    std::int32_t GetGlobalSheetIndex() const override { return 0; }
    bool IsNumberValue() const override;
    long double GetAsFloat() const override;
    TGxFormulaValue AsFormulaValue() const override;
    void ValueChanged() override;

    TRecalcFormula *Formula() const;
    // Queues every formula that reads this cell.
    void NotifyDependents();

protected:
    void FormulaChanged() override { ValueChanged(); }
    TGxFormulaCode *CreateFormulaCode(const QString &AFormula, TGxFormulaCode *AOldCode) override;
    void FreeFormulaCode(TGxFormulaCode *ACode) override;

private:
    TRecalcSheet &FSheet;
    std::int32_t FCol, FRow, FHeaderCount;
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
    QString GetFormula() const override { return Text; }
    void CopyFrom(const TGxFormulaCode &) override {}
    void OffsetRef(std::int32_t, std::int32_t, std::int32_t) override {}
    void GetRefList(std::vector<TGxObject *> &AList) const override;
    void ReplaceRef(TGxValue *, TGxValue *) override {}
    bool HasDateTimeFunc(bool &AHasDate, bool &AHasTime) const override;
    void Calculate() override;
    void Reset() override { FValid = false; }
    void GetPrecedents(std::vector<TGxFormulaCode *> &AList) const override;
    void FetchAhead() const override { Tokens.FetchAhead(); }

    TGxTokenQueue Tokens;
    QString Text;

private:
    TRecalcSheet &FSheet;
    TRecalcCell &FCell;
    TGxFormulaValue FValue;
    bool FValid = false;
};

class TRecalcArea : public TGxArea
{
public:
    TRecalcArea(const TRecalcSheet &ASheet, const TGxAreaRecord &ARect) : FSheet(ASheet), FRect(ARect) {}
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &) const override { return false; }
    void ForEachExistingValue(const std::function<void(const TGxValue &)> &AVisit) const override;

private:
    const TRecalcSheet &FSheet;
    TGxAreaRecord FRect;
};

class TRecalcSheet
{
public:
    explicit TRecalcSheet(std::int32_t AHeaderCount = 0) : FHeaderCount(AHeaderCount)
    {
        Engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            AObj = Cell(ACol, ARow);
        };
        Engine.OnGetAreaObject = [this](std::int32_t, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            FAreas.push_back(std::make_unique<TRecalcArea>(*this, ARect));
            AObj = FAreas.back().get();
        };
    }

    TRecalcCell *Cell(std::int32_t ACol, std::int32_t ARow)
    {
        if (ACol < 0 || ARow < 0)
            return nullptr;
        auto &cell = FCells[{ACol, ARow}];
        if (!cell)
            cell = std::make_unique<TRecalcCell>(*this, ACol, ARow, FHeaderCount);
        return cell.get();
    }

    TRecalcCell *FindCell(std::int32_t ACol, std::int32_t ARow) const
    {
        const auto found = FCells.find({ACol, ARow});
        return found == FCells.end() ? nullptr : found->second.get();
    }

    // The formula is left reset: its value is computed when read or queued.
    // No circular check: tests build cycles on purpose.
    TRecalcFormula &SetFormula(std::int32_t ACol, std::int32_t ARow, const QString &AText)
    {
        TRecalcCell &cell = *Cell(ACol, ARow);
        cell.AssignFormula(AText, -1, -1, false);
        return *cell.Formula();
    }

    void SetNumber(std::int32_t ACol, std::int32_t ARow, long double AValue)
    {
        TRecalcCell &cell = *Cell(ACol, ARow);
        cell.SetAsFloat(AValue);
    }

    TGxGridCalcExpress Engine;
    // "col,row" of every calculation, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> CalcLog;
    bool LogCalcs = false;
    // A changed value queues its dependents in registration order; off, it
    // tells them the value's own way.
    bool QueueOnChange = true;

private:
    std::int32_t FHeaderCount;
    std::map<std::pair<std::int32_t, std::int32_t>, std::unique_ptr<TRecalcCell>> FCells;
    std::vector<std::unique_ptr<TRecalcArea>> FAreas;
};

inline TRecalcFormula *TRecalcCell::Formula() const
{
    return static_cast<TRecalcFormula *>(GetFormulaCode());
}

inline TGxFormulaCode *TRecalcCell::CreateFormulaCode(const QString &AFormula, TGxFormulaCode *AOldCode)
{
    std::unique_ptr<TRecalcFormula> code(static_cast<TRecalcFormula *>(AOldCode));
    if (!code)
        code = std::make_unique<TRecalcFormula>(FSheet, *this);
    code->Tokens.Clear();
    code->Reset();
    if (!AFormula.isEmpty())
        FSheet.Engine.Compile(AFormula, code->Tokens, 0, true);
    code->Text = AFormula;
    return code.release();
}

inline void TRecalcCell::FreeFormulaCode(TGxFormulaCode *ACode)
{
    std::unique_ptr<TGxFormulaCode> owned(ACode);
}

inline void TRecalcArea::ForEachExistingValue(const std::function<void(const TGxValue &)> &AVisit) const
{
    for (std::int32_t row = FRect.Top; row <= FRect.Bottom; ++row) {
        for (std::int32_t col = FRect.Left; col <= FRect.Right; ++col) {
            if (const TRecalcCell *cell = FSheet.FindCell(col, row))
                AVisit(*cell);
        }
    }
}

inline bool TRecalcCell::IsNumberValue() const
{
    return Formula() ? AsFormulaValue().ValueType == fvNumber : TGxValue::IsNumberValue();
}

inline long double TRecalcCell::GetAsFloat() const
{
    if (!Formula())
        return TGxValue::GetAsFloat();
    const TGxFormulaValue value = AsFormulaValue();
    if (value.ValueType == fvError)
        RaiseGridFormulaError(value.VErrorCode, value.VString);
    return value.VNumber;
}

inline TGxFormulaValue TRecalcCell::AsFormulaValue() const
{
    if (!Formula())
        return TGxValue::AsFormulaValue();
    FormulaCalcGraph().CalcOnTheSpot(*Formula());
    TGxFormulaValue value;
    Formula()->GetValue(value);
    return value;
}

inline void TRecalcCell::ValueChanged()
{
    if (FSheet.QueueOnChange)
        NotifyDependents();
    else
        TGxValue::ValueChanged();
}

inline void TRecalcCell::NotifyDependents()
{
    QueueDependents();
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
        if (cell && cell->Formula())
            AList.push_back(cell->Formula());
    }
}

inline void TRecalcFormula::Calculate()
{
    if (IsCalculating()) {
        FValid = true;
        EndCalc(true);
        throw EFormulaCycleRef(FCell.GetClientCol(), FCell.GetClientRow());
    }
    BeginCalc();
    if (FSheet.LogCalcs)
        FSheet.CalcLog.emplace_back(FCell.GetClientCol(), FCell.GetClientRow());
    try {
        FSheet.Engine.Execute(Tokens, FValue, TGxSheetCellCoord{0, FCell.GetClientCol(), FCell.GetClientRow()}, false);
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
