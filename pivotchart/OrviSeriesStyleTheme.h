#pragma once
// Series style themes: the ready-made styles a user picks when adding a
// series (2-D stacked bars, line with points, 3-D pie...). A theme makes a
// value series of its kind with the chart shape's style, sets the series'
// settings and the chart's 3-D view, and records its own class name in the
// series ("theme" in the series JSON). A theme sets the settings of series
// of its kind's class only: a bar theme leaves horizontal bars alone.
//
// Each theme belongs to one category of the style centre
// (OrviShapeSeriesStyleCenter.h) and has a 48 x 48 picture, drawn from
// sample values in the theme. The 3-D views are those of the 2-D and 3-D
// themes:
//   2-D     3-D off, not orthogonal, angle 45, percent 30
//   3-D     3-D on, orthogonal, angle 45, percent 30
//   3-D pie the 3-D view, not orthogonal
// and the 3-D walls stay.

#include "GxValueSeries.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

class TOrviChartView3D;
class TOrviSeriesStyleCategory;

namespace GxShapeBases {
class TGxGridChartShape;
} // namespace GxShapeBases

class TOrviSeriesStyleTheme
{
public:
    // The picture is drawn (MakeStyleImage) once the theme is made, unless
    // the index is -1.
    TOrviSeriesStyleTheme(TOrviSeriesStyleCategory *AParentStyle, int AStyleImgResIndex);
    virtual ~TOrviSeriesStyleTheme();
    TOrviSeriesStyleTheme(const TOrviSeriesStyleTheme &) = delete;
    TOrviSeriesStyleTheme &operator=(const TOrviSeriesStyleTheme &) = delete;

    TOrviSeriesStyleCategory *ParentStyle() const { return FParentStyle; }
    const QImage &StyleImage() const { return FStyleImage; }
    // Its picture's place in the pictures of its type; -1 for none.
    int StyleImageIndex() const { return FStyleImgResIndex; }
    // The picture drawn from sample values in this theme.
    void MakeStyleImage();
    // The name series record under "theme".
    virtual QString ClassName() const = 0;

    // A new series of the kind with the shape's chart style.
    std::unique_ptr<TGxCustomValueSeries> CreateSeries(GxShapeBases::TGxGridChartShape &AShape) const;
    // The theme's settings on a series of its kind; others stay.
    virtual void ApplySeriesStyle(TGxCustomValueSeries &ASeries) const = 0;
    // The theme's 3-D view on the shape.
    void ApplyShapeStyle(GxShapeBases::TGxGridChartShape &AShape) const;

    // A new series made, styled and marked with the theme, not yet added to
    // the shape; the shape's 3-D view becomes the theme's.
    std::unique_ptr<TGxCustomValueSeries> CreateValueSeries(GxShapeBases::TGxGridChartShape &AShape) const;
    // The 3-D view, then every series of the shape in order.
    void ApplyStyle(GxShapeBases::TGxGridChartShape &AShape) const;

    // The kind's new series and the theme's 3-D view, without a shape.
    virtual std::unique_ptr<TGxCustomValueSeries> NewSeries(const TGxChartShapeStyleRef &AStyle) const = 0;
    virtual void ApplyView3D(TOrviChartView3D &AView3D) const = 0;

private:
    QImage FStyleImage;
    TOrviSeriesStyleCategory *FParentStyle;
    int FStyleImgResIndex;
};

// A class of themes as the centre registers it: its name and how to make one.
struct TOrviSeriesStyleThemeClass
{
    QString ClassName;
    std::function<std::unique_ptr<TOrviSeriesStyleTheme>(TOrviSeriesStyleCategory *AParentStyle,
                                                         int AStyleImgResIndex)>
        Create;
};

// Every theme class by name: the 23 the style centre registers and the
// bases of the area and horizontal-bar themes, which it never registers.
const std::vector<TOrviSeriesStyleThemeClass> &OrviSeriesStyleThemeClasses();
// None for a name no theme class has.
const TOrviSeriesStyleThemeClass *FindStyleThemeClass(const QString &AClassName);
