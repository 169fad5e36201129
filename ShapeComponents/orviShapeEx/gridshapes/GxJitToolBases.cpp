/*
 * Gives tools without a cursor of their own the default one.
 */
#include "GxJitToolBases.h"

#include "ScreenCursor.h"

namespace GxShapeBases {

void TJitTool::SetCursor(plat::TShiftState, std::int32_t, std::int32_t)
{
    plat::SetScreenCursor(std::nullopt);
}

} // namespace GxShapeBases
