/*
 * Wraps a formula's text in a formula code object when the grid compiles it, rewrites the
 * reference in it when the formula is offset, and deletes the object when the grid frees it.
 */
#pragma once
// A grid whose formulas are kept as text: one cell reference such as "A1"
// that copying moves with the cell. Enough to see where a copied formula
// points; nothing is calculated.

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaCode.h"
#include "GxRefName.h"

#include <memory>

class TGxRefTextFormula : public TGxFormulaCode
{
public:
    QString GetFormula() const override { return Text; }
    bool GetIsValueValid() const override { return true; }
    void NotifyDependents() override {}
    std::uint16_t GetErrorCode() const override { return 0; }
    void SetValue(const QString &) override {}
    void SetValue(long double) override {}
    void SetValue(bool) override {}
    void SetValue(const TGxFormulaValue &) override {}
    void CopyFrom(const TGxFormulaCode &ASour) override { Text = ASour.GetFormula(); }
    // "B3" moved by 1 column and 2 rows becomes "C5"; text that is not one plain reference stays
    // as it is.
    void OffsetRef(std::int32_t, std::int32_t AOffsetCol, std::int32_t AOffsetRow) override
    {
        std::int32_t col = 0, row = 0;
        if (RefNameToColRow(Text, col, row))
            Text = ColRowToRefName(col + AOffsetCol, row + AOffsetRow);
    }
    void GetRefList(std::vector<TGxObject *> &) const override {}
    void ReplaceRef(TGxValue *, TGxValue *) override {}
    bool HasDateTimeFunc(bool &, bool &) const override { return false; }
    void Calculate() override {}

    QString Text;
};

class TGxRefTextGrid : public TGxCustomGrid
{
public:
    TGxRefTextGrid() { SetOptionsEx(OptionsEx() + TGridOptionsEx{goxSupportFormula}); }
    // Runs while the overrides below are still in force; from the base destructor a virtual call
    // would no longer reach FreeFormulaCode here.
    ~TGxRefTextGrid() override { Reset(); }

    TGxFormulaCode *CompileFormula(TGxCell *, const QString &AText, TGxFormulaCode *AOldCode) override
    {
        // Takes ownership of the old code, which has to be null or a TGxRefTextFormula, and reuses
        // it, so the result may be the same object.
        std::unique_ptr<TGxRefTextFormula> code(static_cast<TGxRefTextFormula *>(AOldCode));
        if (!code)
            code = std::make_unique<TGxRefTextFormula>();
        code->Text = AText;
        return code.release();
    }
    void FreeFormulaCode(TGxFormulaCode *ACode) override { std::unique_ptr<TGxFormulaCode> owned(ACode); }
};
