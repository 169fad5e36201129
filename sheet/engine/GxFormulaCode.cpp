/*
 * Connects a formula to the process-wide recalculation queue: BeginCalc and EndCalc bracket a
 * calculation, and destruction takes the formula out of the queue's lists.
 */
#include "GxFormulaCode.h"

#include "GxFormulaCalcGraph.h"

#include <QtCore/QVariant>

TGxFormulaCode::~TGxFormulaCode()
{
    FormulaCalcGraph().Remove(this);
}

void TGxFormulaCode::GetValue(QVariant &AValue) const
{
    AValue = QVariant();
}

void TGxFormulaCode::QueueCalc()
{
    FormulaCalcGraph().QueueCalc(this);
}

void TGxFormulaCode::BeginCalc()
{
    FCalcLock = true;
    FormulaCalcGraph().EnterCalc();
}

void TGxFormulaCode::EndCalc(bool AHasError)
{
    // The lock goes even when the rest of the pass fails.
    struct TUnlock
    {
        bool &Lock;
        ~TUnlock() { Lock = false; }
    } unlock{FCalcLock};
    // The lock is still held here, so while FinishCalc works through the queue, a QueueCalc of
    // this formula is ignored.
    FormulaCalcGraph().FinishCalc(*this, AHasError);
}
