#pragma once
// The chart pictures: a 20 x 20 icon per series type and, per type with
// pictures, a list of 48 x 48 style pictures (bar 7, line 7, pie 6,
// horizontal bar 15, area 5, XY point 5, stock 4, curve 4, radar 3, donut
// 2, bubble 2). A picture that a registered style theme holds is that
// theme's own, drawn from sample values; the others are simple glyphs of
// the type. Pictures are plain images, made on any thread.

#include "OrviShapeSeriesStyleCenter.h"

#include <QtGui/QImage>

class TdmGxGridChartShapeRes
{
public:
    TdmGxGridChartShapeRes();

    // The type's 20 x 20 icon; false for a value beyond the types.
    bool GetCategoryImage(TOrviSeriesType ASeriesType, QImage &ABitmap) const;
    // False for a type beyond the types or an index outside its list.
    bool GetStyleImage(TOrviSeriesType ASeriesType, int AIndex, QImage &ABitmap) const;
    // The number of 48 x 48 pictures of the type; 0 beyond the types.
    static int StyleImageCount(TOrviSeriesType ASeriesType);

private:
    std::vector<QImage> FStyleCategory;
};

// The one resource module, made on first use.
const TdmGxGridChartShapeRes &GridChartShapeRes();
