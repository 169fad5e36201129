#pragma once
// The built-in code blocks: graph blocks the program builds once, which
// formulas name by code name and never store. One list per process, built on
// first use (after the procedure kinds are registered, which it makes sure
// of); it owns its blocks. Each block's start step "dataSrc1" has no
// procedure and links the block's steps in order. The designer may hide
// blocks from its pickers (the hide list borrows them) and put a block in
// another's place. Main thread only.

#include "OrviClientCodeBlock.h"
#include "OrviList.h"

#include <memory>
#include <vector>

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

    // False for a block the designer hides.
    static bool GetBlockVisible(const TOrviClientCodeBlock *ABlock);
    static void HideBlock(const TOrviClientCodeBlock *ABlock);
    // Puts ANewCodeBlock at AOldCodeBlock's place and hands the old block
    // back (it also leaves the hide list); when the old block is not listed
    // nothing changes and the new block comes back.
    static std::unique_ptr<TOrviClientCodeBlock> Replace(std::unique_ptr<TOrviClientCodeBlock> ANewCodeBlock,
                                                         TOrviClientCodeBlock *AOldCodeBlock);

private:
    TOrviSystemCodeBlockList();

    std::vector<const TOrviClientCodeBlock *> FHideList;
};
