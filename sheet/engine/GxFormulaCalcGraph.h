#pragma once
// The one recalculation queue of the process. Formulas that depend on a
// changed value are queued, not recalculated recursively, and calculated in
// first-in, first-out order; a pass resets each formula at most once (the
// valid list) and is abandoned when a calculation ends in an error.
//
// The queue is a deque of (formula, ticket) pairs with a hash from each
// queued formula to its live ticket: leaving the queue only drops the hash
// entry, and a pair whose ticket is no longer live is skipped at the head.
// Membership, appending and leaving are O(1). The lists do not own the
// formulas; a formula leaves both when it is destroyed. Main thread only.

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

class TGxFormulaCode;

class TGxFormulaCalcGraph
{
public:
    // Nothing happens to a formula being calculated; a formula already
    // waiting keeps its place.
    void QueueCalc(TGxFormulaCode *AFormula);
    // Brings the value of AFormula up to date now, from inside another
    // calculation: the formulas it reads that are not valid are calculated
    // first, deepest first, without nesting.
    void CalcOnTheSpot(TGxFormulaCode &AFormula);

    // One more calculation in progress.
    void EnterCalc();
    void FinishCalc(TGxFormulaCode &AFormula, bool AHasError);
    // Takes a formula out of the queue and the valid list.
    void Remove(TGxFormulaCode *AFormula);

    bool IsQueued(const TGxFormulaCode *AFormula) const { return FTickets.contains(AFormula); }
    bool IsValid(const TGxFormulaCode *AFormula) const { return FValidList.contains(AFormula); }
    std::size_t QueueCount() const { return FTickets.size(); }
    std::size_t ValidCount() const { return FValidList.size(); }
    std::int32_t StackCount() const { return FStackCount; }

private:
    void Append(TGxFormulaCode *AFormula);
    TGxFormulaCode *TakeHead();
    void ProcessQueue();
    void Abandon();

    std::deque<std::pair<TGxFormulaCode *, std::uint64_t>> FQueue;
    std::unordered_map<const TGxFormulaCode *, std::uint64_t> FTickets;
    std::uint64_t FNextTicket = 0;
    std::unordered_set<const TGxFormulaCode *> FValidList;
    std::int32_t FStackCount = 0;
    bool FHasError = false;
    bool FProcessing = false; // a ProcessQueue loop runs further up the stack
};

// The process-wide queue.
TGxFormulaCalcGraph &FormulaCalcGraph();
