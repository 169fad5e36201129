#pragma once
// The column widths or row heights of a print report: a sparse integer list
// holding, per grid index, the size in twips minus DefaultTwipsValue (so an
// index never stored has the default size). Pixel results apply the zoom
// (Scale) to the twips, round, then convert at PixelsPerInch; each size is
// rounded on its own, so sums are sums of rounded sizes. A lookup costs what
// the sparse list's does; sums walk their indexes.

#include "GxSparseList.h"

class TGxSizeList2 : public TIntegerSList
{
public:
    // At scale 1 and the screen's resolution.
    explicit TGxSizeList2(bool ALarge);

    int DefaultTwipsValue() const { return FDefaultTwipsValue; }
    void SetDefaultTwipsValue(int AValue) { FDefaultTwipsValue = AValue; }
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int AValue) { FPixelsPerInch = AValue; }
    double Scale() const { return FScale; }
    void SetScale(double AValue) { FScale = AValue; }

    int GetTwips(int AIndex) const { return GetItem(AIndex) + FDefaultTwipsValue; }
    void SetTwips(int AIndex, int ATwips) { SetItem(AIndex, ATwips - FDefaultTwipsValue); }
    int GetScaledTwips(int AIndex) const;
    int GetPixels(int AIndex) const;
    // Stores the twips that give APixels at the current scale.
    void SetPixels(int AIndex, int APixels);
    // Pixels of the indexes 0 .. ATo, respectively AFrom .. ATo (0 when ATo < AFrom).
    int SummTo(int ATo) const { return SummTo(0, ATo); }
    int SummTo(int AFrom, int ATo) const;

private:
    int FDefaultTwipsValue = 0;
    int FPixelsPerInch;
    double FScale = 1.0;
};
