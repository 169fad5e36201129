#pragma once
// Installs the chart editors (the chart editing dialog and the new-chart
// wizard) where the chart shapes and the designer's chart manager reach them.

void RegisterChartEditors();
