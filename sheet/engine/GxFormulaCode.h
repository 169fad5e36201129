#pragma once
// A formula a grid holds: it owns its compiled queue and cached value and
// knows the cells that depend on it. Subclasses follow one contract in
// Calculate: a formula met again while it is being calculated is a circular
// reference (mark the value valid, EndCalc(true), raise EFormulaCycleRef);
// otherwise BeginCalc, evaluate, mark the value valid, fire OnChange and
// EndCalc in every case, with AHasError when the value is an error.

#include "GxFormulaValue.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <vector>

class QVariant;
class TGxObject;
class TGxValue;

class TGxFormulaCode
{
public:
    TGxFormulaCode() = default;
    TGxFormulaCode(const TGxFormulaCode &) = delete;
    TGxFormulaCode &operator=(const TGxFormulaCode &) = delete;
    // Leaves the recalculation queue and the current pass.
    virtual ~TGxFormulaCode();

    virtual QString GetFormula() const { return {}; }
    virtual bool GetIsValueValid() const = 0;
    // Queues the recalculation of every formula that depends on this one's cell.
    virtual void NotifyDependents() = 0;
    virtual void GetValue(QString &AValue) const { AValue.clear(); }
    virtual void GetValue(long double &AValue) const { AValue = 0; }
    virtual void GetValue(bool &AValue) const { AValue = false; }
    virtual void GetValue(TGxFormulaValue &AValue) const { AValue = TGxFormulaValue(); }
    virtual void GetValue(QVariant &AValue) const;
    virtual std::uint16_t GetErrorCode() const = 0;
    virtual void GetText(QString &AText) const { AText.clear(); }
    virtual void SetValue(const QString &AValue) = 0;
    virtual void SetValue(long double AValue) = 0;
    virtual void SetValue(bool AValue) = 0;
    virtual void SetValue(const TGxFormulaValue &AValue) = 0;
    virtual TGxFormulaValueType GetValueType() const { return fvNull; }
    virtual void CopyFrom(const TGxFormulaCode &ASour) = 0;
    virtual void OffsetRef(std::int32_t ASheetIndex, std::int32_t AOffsetCol, std::int32_t AOffsetRow) = 0;
    virtual void GetRefList(std::vector<TGxObject *> &AList) const = 0;
    virtual void ReplaceRef(TGxValue *AOldRef, TGxValue *ANewRef) = 0;
    virtual bool HasDateTimeFunc(bool &AHasDateFunc, bool &AHasTimeFunc) const = 0;
    virtual void Calculate() = 0;
    // Forgets the cached value.
    virtual void Reset() {}
    virtual void QueueCalc();
    // The formulas whose values this one reads. Calculating on the spot
    // computes them first, one at a time, so a long chain never nests deep.
    virtual void GetPrecedents(std::vector<TGxFormulaCode *> &) const {}
    // Asks for the memory that calculating it reads first (its compiled
    // tokens) before its turn comes.
    virtual void FetchAhead() const {}

    bool IsCalculating() const { return FCalcLock; }

    std::function<void()> OnChange;

protected:
    void BeginCalc();
    void EndCalc(bool AHasError);

private:
    // The recalculation queue's marks, kept here so that a pass finds a
    // formula's place without a lookup.
    friend class TGxFormulaCalcGraph;
    std::uint64_t FQueueTicket = 0; // 0 while not waiting in the queue
    std::uint64_t FValidPass = 0;   // in the valid list when the current pass

    bool FCalcLock = false;
};
