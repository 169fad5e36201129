#pragma once
// The built-in code blocks: graph blocks the program builds once, which
// formulas name by code name and never store. One list per process, built on
// first use (after the procedure kinds are registered, which it makes sure
// of) and never changed afterwards; it owns its blocks. Each block's start
// step "dataSrc1" has no procedure and links the block's steps in order.

#include "OrviClientCodeBlock.h"
#include "OrviList.h"

class TOrviSystemCodeBlockList : public TOrviList<TOrviClientCodeBlock>
{
public:
    static TOrviSystemCodeBlockList &SystemCodeBlockList();
    static bool IsSystem(const TOrviClientCodeBlock *ACodeBlock)
    {
        return SystemCodeBlockList().IndexOf(ACodeBlock) >= 0;
    }

    // Exact comparisons; none for an empty text.
    TOrviClientCodeBlock *FindBlock(const QString &ACodeName) const;
    TOrviClientCodeBlock *FindByCaption(const QString &ACaption) const;

private:
    TOrviSystemCodeBlockList();
};
