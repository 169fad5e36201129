#pragma once
// Pens for the border line styles, made once per style, colour and pixel density.

#include "GxStyleRecord.h"

#include <memory>
#include <vector>

class QPen;

struct TGxBorderPen
{
    TGxGridBorderStyle BorderStyle = gbsNone;
    TColor BorderColor = 0;
    int PixelsPerInch = 0;
    std::unique_ptr<QPen> PenHandle; // made on first request; none for gbsNone

    ~TGxBorderPen();
};

// A short list searched front to back: a grid uses a handful of border looks.
class TGxBorderPenManager
{
public:
    TGxBorderPenManager();
    ~TGxBorderPenManager();

    // The cached pen, null for gbsNone. The cache keeps ownership.
    const QPen *GetHPen(TGxGridBorderStyle ABorderStyle, TColor AColor, int APixelsPerInch);
    int Count() const { return static_cast<int>(FList.size()); }

private:
    TGxBorderPen &Entry(TGxGridBorderStyle ABorderStyle, TColor AColor, int APixelsPerInch);

    std::vector<std::unique_ptr<TGxBorderPen>> FList;
};

// The one process-wide pen cache.
TGxBorderPenManager &BorderPenCache();
