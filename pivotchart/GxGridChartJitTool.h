#pragma once
// The tool a chart shape hands out for a press inside it: the grid shape's
// move and resize tool, whose context menu outside design mode offers
// "保存为图片", saving the chart as a picture file in the format its
// extension names.

#include "GxGridShapeJitTool.h"

#include <QtCore/QString>

namespace GxShapeBases {

class TGxGridChartShape;

class TGxGridChartJitTool : public TGxGridShapeJitTool
{
public:
    explicit TGxGridChartJitTool(std::shared_ptr<TGxGridChartShape> AShape);

    // No entry in design mode.
    void FillContextMenu(QMenu &AMenu) override;
    // Asks for a file and saves the chart there; nothing without a chart.
    void SaveAsPicture();

private:
    TGxGridChartShape &FChartShape;
};

// Writes the shape's chart to AFileName as PNG, JPEG or BMP by the name's
// extension (BMP for any other), through a temporary file renamed into
// place; false when the chart could not be drawn or written.
bool SaveChartPicture(TGxGridChartShape &AShape, const QString &AFileName);

} // namespace GxShapeBases
