#include "OrviSystemCodeBlockList.h"

TOrviSystemCodeBlockList &TOrviSystemCodeBlockList::SystemCodeBlockList()
{
    static TOrviSystemCodeBlockList list;
    return list;
}

TOrviClientCodeBlock *TOrviSystemCodeBlockList::FindByCodeName(const QString &ACodeName) const
{
    if (ACodeName.isEmpty())
        return nullptr;
    for (TOrviClientCodeBlock *block : *this)
        if (block->CodeName() == ACodeName)
            return block;
    return nullptr;
}

TOrviClientCodeBlock *TOrviSystemCodeBlockList::FindByCaption(const QString &ACaption) const
{
    if (ACaption.isEmpty())
        return nullptr;
    for (TOrviClientCodeBlock *block : *this)
        if (block->Caption == ACaption)
            return block;
    return nullptr;
}
