#pragma once
// What the logic designer's grid helpers share: the colour of a row that
// is bound, the selected data rows, and the expression editor stepping
// through one column of a grid as a modal dialog.

#include "GxStyleRecord.h"

#include <cstdint>
#include <vector>

class QString;
class TExpressView;
class TGxCustomDataGrid;

namespace OrviQuickEdit {

// 16772846: RGB 238, 238, 255.
inline constexpr TColor BindRowColor = 0x00FFEEEE;

// The rows of every selected range, each once, ascending, header excluded.
std::vector<std::int32_t> SelectedDataRows(TGxCustomDataGrid &AGrid);

// The editor, captioned and given the current cell's text as a client
// value, walks the value column row by row, each row titled by its name
// cell, writing confirmed expressions into the cells. True when it wrote.
bool Run(TExpressView &AView, TGxCustomDataGrid &AGrid, std::int32_t AValueCol, std::int32_t ANameCol,
         const QString &ACaption);

} // namespace OrviQuickEdit
