#pragma once
// A chart shape theme: a fixed set of axis, legend, marks and 3-D settings
// that the editors put onto a chart shape at once. The value axis is the
// left one, or the bottom one for a horizontal chart; the other is the
// category axis.

#include <memory>

class TOrviChartAxis;
class TOrviChartLegend;
class TOrviChartMarks;
class TOrviChartView3D;

namespace GxShapeBases {
class TGxGridChartShape;
} // namespace GxShapeBases

class TOrviChartShapeTheme
{
public:
    virtual ~TOrviChartShapeTheme() = default;

    // Axis, legend, marks and 3-D view of the shape, in that order.
    void Build(GxShapeBases::TGxGridChartShape &AShape, bool IsHorzShape);

protected:
    virtual void ApplyView3D(TOrviChartView3D &AView3D) = 0;
    virtual void ApplyMarks(TOrviChartMarks &AMarks) = 0;
    virtual void ApplyLegend(TOrviChartLegend &ALegend) = 0;
    virtual void ApplyAxis(TOrviChartAxis &AAxis) = 0;

    bool FIsHorzShape = false;
};

// Excel 2013's look: light gray value grid, a category axis line, no ticks,
// the legend below, no marks, flat.
class TOrviExcel2013ShapeTheme : public TOrviChartShapeTheme
{
protected:
    void ApplyView3D(TOrviChartView3D &AView3D) override;
    void ApplyMarks(TOrviChartMarks &AMarks) override;
    void ApplyLegend(TOrviChartLegend &ALegend) override;
    void ApplyAxis(TOrviChartAxis &AAxis) override;
};

class TOrviChartShapeThemeBuilder
{
public:
    TOrviChartShapeThemeBuilder() = delete;

    template <class TTheme>
    static void Build(GxShapeBases::TGxGridChartShape &AShape, bool IsHorzShape)
    {
        TTheme().Build(AShape, IsHorzShape);
    }
};
