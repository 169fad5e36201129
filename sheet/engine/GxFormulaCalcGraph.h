#pragma once
// The one recalculation queue of the process. Formulas that depend on a
// changed value are queued, not recalculated recursively, and calculated in
// first-in, first-out order; a pass resets each formula at most once (the
// valid list) and is abandoned when a calculation ends in an error.
//
// The queue is a deque of formulas in which a formula that leaves before its
// turn leaves an empty slot, skipped at the head. Each waiting formula holds
// its ticket, the position of its slot counted from the start of the
// process, and the valid list is the pass number each formula holds: ending
// a pass starts a new number instead of visiting the formulas. Membership,
// appending and leaving are O(1) without lookups. The lists do not own the
// formulas; a formula leaves both when it is destroyed. Main thread only.

#include "GxFormulaCode.h"

#include <cstdint>
#include <deque>

class TGxFormulaCalcGraph
{
public:
    // Nothing happens to a formula being calculated; a formula already
    // waiting keeps its place.
    void QueueCalc(TGxFormulaCode *AFormula);
    // Brings the value of AFormula up to date now, from inside another
    // calculation: the formulas it reads that are not valid are calculated
    // first, deepest first, without nesting.
    void CalcOnTheSpot(TGxFormulaCode &AFormula)
    {
        if (!AFormula.GetIsValueValid())
            CalcInvalidOnTheSpot(AFormula);
    }

    // One more calculation in progress.
    void EnterCalc();
    void FinishCalc(TGxFormulaCode &AFormula, bool AHasError);
    // Takes a formula out of the queue and the valid list.
    void Remove(TGxFormulaCode *AFormula);

    bool IsQueued(const TGxFormulaCode *AFormula) const;
    bool IsValid(const TGxFormulaCode *AFormula) const;
    std::size_t QueueCount() const { return FQueueCount; }
    std::size_t ValidCount() const { return FValidCount; }
    std::int32_t StackCount() const { return FStackCount; }

private:
    void CalcInvalidOnTheSpot(TGxFormulaCode &AFormula);
    void Append(TGxFormulaCode *AFormula);
    void Unqueue(TGxFormulaCode &AFormula);
    // False when the formula was in the valid list already.
    bool MarkValid(TGxFormulaCode &AFormula);
    void EndPass();
    TGxFormulaCode *TakeHead();
    void ProcessQueue();
    void Abandon();

    std::deque<TGxFormulaCode *> FQueue; // nil where a formula left early
    std::uint64_t FHeadTicket = 1;        // the ticket of FQueue.front()
    std::size_t FQueueCount = 0;
    std::uint64_t FPass = 1;
    std::size_t FValidCount = 0;
    std::int32_t FStackCount = 0;
    bool FHasError = false;
    bool FProcessing = false; // a ProcessQueue loop runs further up the stack
};

// The process-wide queue; inline, since every calculation asks for it
// several times.
inline TGxFormulaCalcGraph &FormulaCalcGraph()
{
    static TGxFormulaCalcGraph graph;
    return graph;
}
