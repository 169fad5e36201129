#pragma once
// The built-in code blocks: graph blocks the program builds once, which
// formulas name by code name and never store. One list per process, empty
// until the built-in blocks are added to it; it owns them.

#include "OrviClientCodeBlock.h"
#include "OrviList.h"

class TOrviSystemCodeBlockList : public TOrviList<TOrviClientCodeBlock>
{
public:
    static TOrviSystemCodeBlockList &SystemCodeBlockList();

    // Exact comparisons; none for an empty text.
    TOrviClientCodeBlock *FindByCodeName(const QString &ACodeName) const;
    TOrviClientCodeBlock *FindByCaption(const QString &ACaption) const;
    bool Contains(const TOrviClientCodeBlock *ABlock) const { return IndexOf(ABlock) >= 0; }
};
