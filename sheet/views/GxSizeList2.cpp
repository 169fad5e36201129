/*
 * Converts stored twips to pixels and back under a scale: reading multiplies by FScale, writing
 * divides by it.
 */
#include "GxSizeList2.h"

#include "GxDrawTextHelper.h"
#include "GxPrintRound_p.h"
#include "Screen.h"

TGxSizeList2::TGxSizeList2(bool ALarge) : TIntegerSList(ALarge), FPixelsPerInch(plat::PixelsPerInch())
{
}

int TGxSizeList2::GetScaledTwips(int AIndex) const
{
    return GxRoundEven(GetTwips(AIndex) * FScale);
}

int TGxSizeList2::GetPixels(int AIndex) const
{
    return TGxDrawTextHelper::TwipsToPixels(GetScaledTwips(AIndex), FPixelsPerInch);
}

void TGxSizeList2::SetPixels(int AIndex, int APixels)
{
    int twips = TGxDrawTextHelper::PixelsToTwips(APixels, FPixelsPerInch);
    if (FScale != 1.0)
        twips = GxRoundEven(twips / FScale);
    SetTwips(AIndex, twips);
}

// Both ends count. Each size is rounded to pixels before adding, and AFrom beyond ATo gives 0.
int TGxSizeList2::SummTo(int AFrom, int ATo) const
{
    int sum = 0;
    for (int i = AFrom; i <= ATo; ++i)
        sum += GetPixels(i);
    return sum;
}
