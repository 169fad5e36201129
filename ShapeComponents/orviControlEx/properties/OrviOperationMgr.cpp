/*
 * Keeps steps in a vector with FCurrent on the last one done, -1 when none is. Undo and Redo move
 * that position and run the step under a flag that makes Operation ignore calls.
 */
#include "OrviOperationMgr.h"

#include <utility>

TOrviOperationMgr::TOrviOperationMgr(int AMaxCount) : FMaxCount(AMaxCount > 0 ? AMaxCount : 20)
{
    FList.reserve(std::size_t(FMaxCount) + 1);
}

TspRef<IOrviOperationStep> TOrviOperationMgr::GetStep(int AIndex)
{
    return AIndex >= 0 && AIndex < GetCount() ? FList[std::size_t(AIndex)] : nullptr;
}

void TOrviOperationMgr::Operation(IOrviOperationStep *AStep)
{
    if (!AStep || FReplaying)
        return;
    // With a limit of 2, FCurrent 2 means three steps and none undone: the oldest goes and the
    // position stays 2. Otherwise the resize cuts off the undone steps.
    if (FCurrent == FMaxCount) {
        FList.erase(FList.begin());
    } else {
        FList.resize(std::size_t(FCurrent + 1));
        ++FCurrent;
    }
    FList.emplace_back(AStep);
}

bool TOrviOperationMgr::Replay(const std::function<bool()> &AStep)
{
    struct TRestore
    {
        bool &Flag;
        bool Value;
        // Restored in a destructor, so recording resumes even if the step throws.
        ~TRestore() { Flag = Value; }
    } restore{FReplaying, std::exchange(FReplaying, true)};
    return AStep();
}

bool TOrviOperationMgr::Undo()
{
    if (!CanUndo())
        return false;
    const TspRef<IOrviOperationStep> step = FList[std::size_t(FCurrent)];
    const bool done = Replay([&step] { return step->Undo(); });
    --FCurrent;
    return done;
}

bool TOrviOperationMgr::Redo()
{
    if (!CanRedo())
        return false;
    ++FCurrent;
    const TspRef<IOrviOperationStep> step = FList[std::size_t(FCurrent)];
    return Replay([&step] { return step->Redo(); });
}
