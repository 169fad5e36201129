#include "GxFormulaCalcGraph.h"

#include "GxFormulaCode.h"

#include <unordered_set>
#include <vector>

// The small steps are inline: a pass takes several of them for every formula.

bool TGxFormulaCalcGraph::IsQueued(const TGxFormulaCode *AFormula) const
{
    return AFormula->FQueueTicket != 0;
}

bool TGxFormulaCalcGraph::IsValid(const TGxFormulaCode *AFormula) const
{
    return AFormula->FValidPass == FPass;
}

inline void TGxFormulaCalcGraph::Append(TGxFormulaCode *AFormula)
{
    AFormula->FQueueTicket = FHeadTicket + FQueue.size();
    FQueue.push_back(AFormula);
    ++FQueueCount;
}

inline void TGxFormulaCalcGraph::Unqueue(TGxFormulaCode &AFormula)
{
    if (AFormula.FQueueTicket == 0)
        return;
    FQueue[AFormula.FQueueTicket - FHeadTicket] = nullptr;
    AFormula.FQueueTicket = 0;
    --FQueueCount;
}

inline bool TGxFormulaCalcGraph::MarkValid(TGxFormulaCode &AFormula)
{
    if (IsValid(&AFormula))
        return false;
    AFormula.FValidPass = FPass;
    ++FValidCount;
    return true;
}

inline void TGxFormulaCalcGraph::EndPass()
{
    ++FPass;
    FValidCount = 0;
}

inline TGxFormulaCode *TGxFormulaCalcGraph::TakeHead()
{
    while (!FQueue.empty()) {
        TGxFormulaCode *formula = FQueue.front();
        FQueue.pop_front();
        ++FHeadTicket;
        if (formula) {
            formula->FQueueTicket = 0;
            --FQueueCount;
            return formula;
        }
    }
    return nullptr;
}

void TGxFormulaCalcGraph::Remove(TGxFormulaCode *AFormula)
{
    Unqueue(*AFormula);
    if (IsValid(AFormula)) {
        AFormula->FValidPass = 0;
        --FValidCount;
    }
    if (FQueueCount == 0) {
        FHeadTicket += FQueue.size();
        FQueue.clear();
    }
}

void TGxFormulaCalcGraph::Abandon()
{
    for (TGxFormulaCode *formula : FQueue) {
        if (formula)
            formula->FQueueTicket = 0;
    }
    FHeadTicket += FQueue.size();
    FQueue.clear();
    FQueueCount = 0;
    EndPass();
    FHasError = false;
}

void TGxFormulaCalcGraph::QueueCalc(TGxFormulaCode *AFormula)
{
    if (AFormula->IsCalculating())
        return;
    if (!IsQueued(AFormula)) {
        if (MarkValid(*AFormula))
            AFormula->Reset();
        Append(AFormula);
    }
    ProcessQueue();
}

// Each calculation that finishes the outermost level processes the queue
// again; only the first of these loops runs, the nested ones leave the
// waiting formulas to it, so the stack stays flat however long the pass.
void TGxFormulaCalcGraph::ProcessQueue()
{
    // Inside a calculation or below the running loop, with no error, there
    // is nothing to do: every formula of a pass comes this way.
    if (!FHasError && (FStackCount > 0 || FProcessing))
        return;
    if (FStackCount == 0 && !FProcessing) {
        FProcessing = true;
        try {
            while (!FHasError) {
                TGxFormulaCode *formula = TakeHead();
                if (!formula)
                    break;
                formula->Calculate();
            }
        } catch (...) {
            FProcessing = false;
            Abandon(); // nothing may wait on a pass that failed
            throw;
        }
        FProcessing = false;
    }
    if (FHasError)
        Abandon();
    else if (FQueueCount == 0 && FStackCount == 0 && !FProcessing)
        EndPass();
}

void TGxFormulaCalcGraph::EnterCalc()
{
    ++FStackCount;
}

void TGxFormulaCalcGraph::FinishCalc(TGxFormulaCode &AFormula, bool AHasError)
{
    if (AHasError)
        FHasError = true;
    if (--FStackCount > 0)
        return;
    FStackCount = 0;
    Unqueue(AFormula);
    MarkValid(AFormula);
    ProcessQueue();
}

void TGxFormulaCalcGraph::CalcInvalidOnTheSpot(TGxFormulaCode &AFormula)
{
    if (AFormula.IsCalculating()) {
        AFormula.Calculate(); // the circular reference raises there
        return;
    }
    std::vector<std::pair<TGxFormulaCode *, bool>> pending{{&AFormula, false}};
    std::unordered_set<const TGxFormulaCode *> seen{&AFormula};
    std::vector<TGxFormulaCode *> precedents;
    while (!pending.empty()) {
        auto &[formula, expanded] = pending.back();
        TGxFormulaCode *current = formula;
        if (expanded || current->GetIsValueValid()) {
            pending.pop_back();
            if (!current->GetIsValueValid())
                current->Calculate();
            continue;
        }
        expanded = true;
        precedents.clear();
        current->GetPrecedents(precedents);
        for (TGxFormulaCode *precedent : precedents) {
            if (!precedent->GetIsValueValid() && !precedent->IsCalculating() && seen.insert(precedent).second)
                pending.emplace_back(precedent, false);
        }
    }
}
