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
    // A file that cannot be written is reported to the user.
    void SaveAsPicture();

private:
    TGxGridChartShape &FChartShape;
};

// Writes the shape's chart to AFileName as PNG, JPEG or BMP by the name's
// extension (BMP for any other), through a temporary file renamed into
// place; false when the chart could not be drawn. A file that cannot be
// written raises EOrviException "无法写入文件 <name>：<reason>".
bool SaveChartPicture(TGxGridChartShape &AShape, const QString &AFileName);

} // namespace GxShapeBases
