#pragma once
// The pages of the format-cells dialog, in tab order.

#include "GxSet.h"

#include <cstdint>

enum TGxCellStylePageIndex : std::uint8_t {
    gspNumber, gspAlign, gspFont, gspBorder, gspBgColor, gspCellType, gspProtected, gspOther
};
inline constexpr int GxCellStylePageCount = 8;
using TGxCellStyleDialogPages = TGxSet<TGxCellStylePageIndex>;
