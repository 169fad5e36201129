#pragma once
// The options of a grid row, as the row handles keep them and the workbook
// file stores them.

#include <cstdint>

enum TGxGridRowOption : std::uint8_t { roCustomHeight, roPageBreak, roHidden, roCollapsed };
