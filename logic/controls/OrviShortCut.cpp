#include "OrviShortCut.h"

#include <VclKeys.h>

std::uint16_t TOrviShortCut::ShortCut()
{
    if (!FHasConvertValue) {
        FShortCut = plat::TextToShortCut(FShortCutText);
        FHasConvertValue = true;
    }
    return FShortCut;
}

TOrviShortCut *TOrviShortCutManager::FindShortCut(std::uint16_t AShortCut) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ShortCut() == AShortCut)
            return Items(i);
    return nullptr;
}
