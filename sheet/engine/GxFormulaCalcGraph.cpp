#include "GxFormulaCalcGraph.h"

#include "GxFormulaCode.h"

#include <vector>

namespace gxformulacalcgraph {

// clear() of a hash container costs its bucket count, not its size; after a
// long pass the buckets stay, and a fan-out pass clears once per formula.
// A container far larger than its contents is dropped instead.
template <typename THash>
void ClearHash(THash &AHash)
{
    if (AHash.bucket_count() > 4 * AHash.size() + 64)
        AHash = THash();
    else
        AHash.clear();
}

} // namespace gxformulacalcgraph

using gxformulacalcgraph::ClearHash;

TGxFormulaCalcGraph &FormulaCalcGraph()
{
    static TGxFormulaCalcGraph graph;
    return graph;
}

void TGxFormulaCalcGraph::Append(TGxFormulaCode *AFormula)
{
    FTickets[AFormula] = FNextTicket;
    FQueue.emplace_back(AFormula, FNextTicket++);
}

TGxFormulaCode *TGxFormulaCalcGraph::TakeHead()
{
    while (!FQueue.empty()) {
        const auto [formula, ticket] = FQueue.front();
        FQueue.pop_front();
        const auto live = FTickets.find(formula);
        if (live != FTickets.end() && live->second == ticket) {
            FTickets.erase(live);
            return formula;
        }
    }
    return nullptr;
}

void TGxFormulaCalcGraph::Remove(TGxFormulaCode *AFormula)
{
    FTickets.erase(AFormula);
    FValidList.erase(AFormula);
    if (FTickets.empty())
        FQueue.clear();
}

void TGxFormulaCalcGraph::Abandon()
{
    FQueue.clear();
    ClearHash(FTickets);
    ClearHash(FValidList);
    FHasError = false;
}

void TGxFormulaCalcGraph::QueueCalc(TGxFormulaCode *AFormula)
{
    if (AFormula->IsCalculating())
        return;
    if (!IsQueued(AFormula)) {
        if (FValidList.insert(AFormula).second)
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
    else if (FTickets.empty() && FStackCount == 0 && !FProcessing)
        ClearHash(FValidList);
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
    FTickets.erase(&AFormula);
    FValidList.insert(&AFormula);
    ProcessQueue();
}

void TGxFormulaCalcGraph::CalcOnTheSpot(TGxFormulaCode &AFormula)
{
    if (AFormula.GetIsValueValid())
        return;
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
