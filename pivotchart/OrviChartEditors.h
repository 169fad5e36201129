#pragma once
// The chart editors as the chart shape and the designer's chart manager
// reach them: the library of the editors installs them at start; until then
// nothing opens and every answer is false. Main thread only.

#include <functional>
#include <memory>

class IGxGridChartShape;
class IOrviBizTemplate;
class TGxCustomGrid;
class TOrviObjectField;

struct TOrviChartEditors
{
    // The chart definition dialog for a shape: true when the user confirmed.
    std::function<bool(IGxGridChartShape &AShape, const IOrviBizTemplate *ATemplate)> DefineChart;
    // The new-chart wizard for a grid, starting from a table (or none): the
    // chart it made, not yet on the grid, or none when the user gave up.
    std::function<std::shared_ptr<IGxGridChartShape>(const IOrviBizTemplate *ATemplate, TGxCustomGrid &AGrid,
                                                     TOrviObjectField *ADataSrcClass)>
        NewChart;
};

void SetOrviChartEditors(TOrviChartEditors AEditors);
const TOrviChartEditors &OrviChartEditors();
