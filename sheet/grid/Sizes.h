#pragma once
// Column widths or row heights: a sparse list holding, per index, the size
// minus the default size as a pointer-sized signed integer; an absent entry
// is the default size, so a million default rows hold nothing. View sizes
// are the sizes scaled by ViewZoom percent with MulDiv rounding, and every
// pixel position is a prefix sum of view sizes. Sums and scans walk index by
// index (the subclass may answer its own size for any index) and do no range
// checks: callers pass the grid's indexes.

#include "GxSparseList.h"

#include <cstdint>

class TSizes : public TGxSparseList
{
public:
    // ALarge: indexes up to 1048575 (rows), else up to 65535.
    explicit TSizes(bool ALarge);

    // The stored difference plus DefaultSize.
    virtual std::int32_t GetSize(std::int32_t AIndex) const;
    std::int32_t GetViewSize(std::int32_t AIndex) const;
    void SetSize(std::int32_t AIndex, std::int32_t ASize);
    // Unscales ASize first.
    void SetViewSize(std::int32_t AIndex, std::int32_t ASize);
    // An empty slot at Index (the later ones move up), then SetSize.
    void Insert(std::int32_t Index, std::int32_t Size);

    // The view sizes of AFromIndex .. ATo - 1; minus those of ATo ..
    // AFromIndex - 1 when ATo is the smaller.
    std::int32_t SummTo(std::int32_t AFromIndex, std::int32_t ATo) const;
    // The index under the pixel position ASumm when index AFromIndex starts
    // at ABaseSumm: the index whose span holds it (the last of several
    // starting there), with ASumm set to that index's start.
    std::int32_t ScanIndex(std::int32_t AFromIndex, std::int32_t &ASumm, std::int32_t ABaseSumm) const;

    std::int32_t DefaultSize() const { return FDefaultSize; }
    // Ignored when equal or below 1. An index sized 0 stays 0; every other
    // stored size is dropped, so it takes the new default.
    void SetDefaultSize(std::int32_t AValue);
    std::int32_t ViewZoom() const { return FViewZoom; }
    void SetViewZoom(std::int32_t AValue) { FViewZoom = AValue; }

private:
    std::int32_t Stored(std::int32_t AIndex) const;
    void Store(std::int32_t AIndex, std::intptr_t ADifference);
    std::int32_t ScanForward(std::int32_t AIndex, std::int32_t &ASumm, std::int32_t AStart) const;
    std::int32_t ScanBackward(std::int32_t AIndex, std::int32_t &ASumm, std::int32_t AStart) const;

    std::int32_t FDefaultSize = 0;
    std::int32_t FViewZoom = 100;
};
