#pragma once
// A small bar chart drawn into a rectangle of any canvas: a left (value)
// axis, a bottom (category) axis, one bar group per category with one bar
// per series side by side, and a legend box at the right. The view keeps no
// window; every Paint lays out and measures everything from scratch. The
// chart cell fills one from a grid range.
//
// Lengths are pixels of the canvas. While printing (Print), the margins and
// the legend's sizes go through the printed cell's ScreenToReport; tick
// lengths, label offsets and tick spacings stay as on screen. Lines end one
// pixel before their end point; dotted lines set every second pixel. A
// chart whose layout leaves no plot area, or whose axis range is empty or
// not finite, paints nothing at all.

#include "GxStyleRecord.h"
#include "Rect.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TGxCanvas;
class TGxCell;
class TGxChartHorzAxis;
class TGxChartVertAxis;
class TGxChartView;

// Steps of 2, 5 or 10 times a power of ten, never below x (x >= 0); 0 for
// 0 and for what is not a finite positive number.
double NiceNumber(double x);

// A part of one view that takes part in its layout and painting.
class TGxChartElement
{
public:
    explicit TGxChartElement(TGxChartView &AChart) : FChart(AChart) {}
    virtual ~TGxChartElement() = default;
    TGxChartElement(const TGxChartElement &) = delete;
    TGxChartElement &operator=(const TGxChartElement &) = delete;

    // Sizes or ranges, before painting.
    virtual void Prepare() {}
    virtual void Draw() {}
    // Both elements are of one class.
    bool SameClass(const TGxChartElement &AElement) const;

protected:
    TGxChartView &FChart;
};

// A named, coloured list of values.
class TGxBaseSeries : public TGxChartElement
{
public:
    using TGxChartElement::TGxChartElement;

    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    // 0 (black) until set.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    std::int32_t Count() const { return std::int32_t(FValues.size()); }
    // The series' place in its view's list.
    std::int32_t Index() const;
    std::int32_t AddValue(double AValue);
    // Bad indexes raise EListError.
    void InsertValue(std::int32_t AIndex, double AValue);
    double GetValue(std::int32_t AIndex) const;
    void SetValue(std::int32_t AIndex, double AValue);
    void Clear() { FValues.clear(); }
    const std::vector<double> &Values() const { return FValues; }

private:
    std::vector<double> FValues;
    TColor FColor = 0;
    QString FName;
};

// A series against the two axes: value i stands at horizontal position i.
class TGxXYSeries : public TGxBaseSeries
{
public:
    using TGxBaseSeries::TGxBaseSeries;

    virtual double GetMinX() const { return 0; }
    virtual double GetMaxX() const { return Count() - 1; }
    virtual TGxChartHorzAxis &GetHorzAxis() const;
    virtual TGxChartVertAxis &GetVertAxis() const;
};

class TGxBarSeries : public TGxXYSeries
{
public:
    using TGxXYSeries::TGxXYSeries;

    // How many series of the view are bar series, and how many of them
    // come before this one.
    void Prepare() override;
    void Draw() override;
    std::int32_t BarCount() const { return FBarCount; }
    std::int32_t BarOrder() const { return FBarOrder; }

private:
    std::int32_t FBarCount = 0;
    std::int32_t FBarOrder = 0;
};

// A label of an axis and the horizontal position it stands at.
struct TGxAxisItem
{
    QString Text;
    double Value = 0;
};

class TGxAxisItems
{
public:
    // A label standing at the current count (so labels stand at 0, 1, 2...).
    std::int32_t Add(const QString &ALabel) { return Add(ALabel, Count()); }
    std::int32_t Add(const QString &ALabel, double AValue);
    void Clear() { FList.clear(); }
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    // A bad index raises EListError.
    TGxAxisItem &GetItem(std::int32_t AIndex);
    const std::vector<TGxAxisItem> &Items() const { return FList; }

private:
    std::vector<TGxAxisItem> FList;
};

// An axis: its data range (MinValue, MaxValue), the displayed range
// (StartValue to EndValue, ValueRange wide), the step between labelled
// ticks and its area. A step left at 1e-12 means the axis is not drawn.
class TGxChartAxis : public TGxChartElement
{
public:
    using TGxChartElement::TGxChartElement;

    TGxAxisItems &Items() { return FItems; }
    std::int32_t Add(const QString &ALabel) { return FItems.Add(ALabel); }
    void Clear() { FItems.Clear(); }
    virtual std::int32_t ValueToPixel(double) const { return -1; }

    double MinValue() const { return FMinValue; }
    double MaxValue() const { return FMaxValue; }
    double StartValue() const { return FStartValue; }
    double EndValue() const { return FEndValue; }
    double ValueRange() const { return FValueRange; }
    double ValueIncrement() const { return FValueIncrement; }
    plat::TRect FRect;

protected:
    // The displayed range from start to end; a range that is not finite
    // becomes empty, so nothing is painted.
    void SetDisplayed(double AStart, double AEnd);
    void DrawText(std::int32_t ALeft, std::int32_t ATop, const QString &AText) const;

    TGxAxisItems FItems;
    double FMaxValue = 0;
    double FMinValue = 0;
    double FValueRange = 0;
    double FStartValue = 0;
    double FEndValue = 0;
    double FValueIncrement = 0;
};

// The category axis at the bottom.
class TGxChartHorzAxis : public TGxChartAxis
{
public:
    using TGxChartAxis::TGxChartAxis;

    void Prepare() override;
    void Draw() override;
    std::int32_t ValueToPixel(double AValue) const override;

private:
    void DrawItems() const;
    void DrawMinorTicks(std::vector<std::int32_t> APositions) const;
    void DrawValues() const;

    bool FSideMargin = true;
};

// The value axis at the left.
class TGxChartVertAxis : public TGxChartAxis
{
public:
    using TGxChartAxis::TGxChartAxis;

    void Prepare() override;
    void Draw() override;
    std::int32_t ValueToPixel(double AValue) const override;

private:
    // The labelled values from AFirst by AStep while inside the displayed
    // range, stopping where adding the step changes nothing.
    void DrawTicks(double AFirst, double AStep, std::vector<std::int32_t> &AGridLines) const;
};

class TGxChartLegend : public TGxChartElement
{
public:
    using TGxChartElement::TGxChartElement;

    // The width the series names need.
    void Prepare() override;
    void Draw() override;
    std::int32_t Width() const { return FWidth; }
    plat::TRect FRect;

private:
    std::int32_t FWidth = 0;
};

enum TMultiBarType : std::uint8_t { mbNone, mbSide, mbStacked, mbStacked100, mbSideAll, mbSelfStack };

class TGxChartView
{
public:
    TGxChartView();
    ~TGxChartView();
    TGxChartView(const TGxChartView &) = delete;
    TGxChartView &operator=(const TGxChartView &) = delete;

    // Named AName, or "Series1", "Series2"... (the first number no series
    // bears, case ignored) when AName is empty.
    TGxBarSeries &AddBarSeries(const QString &AName);
    std::int32_t SeriesCount() const { return std::int32_t(FSeriesList.size()); }
    // A bad index raises EListError.
    TGxBaseSeries &GetSeries(std::int32_t AIndex) const;
    // Ignoring case; -1 when absent.
    std::int32_t IndexOfSeries(const QString &AName) const;
    std::int32_t IndexOf(const TGxBaseSeries &ASeries) const;
    // Frees every series and clears the axis labels.
    void Clear();
    TGxChartHorzAxis &BottomAxis() { return FBottomAxis; }
    TGxChartVertAxis &LeftAxis() { return FLeftAxis; }
    TGxChartLegend &Legend() { return FLegend; }

    // Draws into FRect with the canvas's font.
    void Paint(TGxCanvas &ACanvas);
    // As Paint, margins and legend sized for the report ACell is printed on.
    void Print(TGxCanvas &ACanvas, TGxCell &ACell);

    std::int32_t BarWidth() const { return FBarWidth; }
    std::int32_t BarMargin() const { return FBarMargin; }
    std::int32_t BarSeriesCount() const { return FBarSeriesCount; }

    // The rectangle to draw into, set before Paint.
    plat::TRect FRect;

    // For the elements, while a paint runs.
    TGxCanvas &Canvas() const { return *FCanvas; }
    QPainter &Painter() const;
    // A margin or legend size, in report pixels while printing.
    std::int32_t Scaled(std::int32_t APixels) const;
    std::int32_t TextWidth(const QString &AText) const;
    std::int32_t TextHeight(const QString &AText) const;
    std::int32_t GetTopMargin() const { return Scaled(30); }
    // Over the XY series: the smallest and largest value; -1 and -1 when
    // there are none.
    void GetVertRange(double &AMin, double &AMax) const;
    // The smallest first and largest last position.
    void GetHorzRange(double &AMin, double &AMax) const;
    std::int32_t GetPlotRight() const { return FBottomAxis.FRect.Right; }
    std::int32_t GetPlotTop() const { return FLeftAxis.FRect.Top; }
    const std::vector<std::unique_ptr<TGxBaseSeries>> &SeriesList() const { return FSeriesList; }

private:
    bool LayoutElements();
    void CalcBarLayout();
    bool AxesHaveRanges() const;
    void DrawAll();

    TGxCell *FCell = nullptr;
    bool FSideMargins = true;
    std::vector<std::unique_ptr<TGxBaseSeries>> FSeriesList;
    TGxCanvas *FCanvas = nullptr;
    TGxChartHorzAxis FBottomAxis;
    TGxChartVertAxis FLeftAxis;
    TGxChartLegend FLegend;
    std::int32_t FBarSeriesCount = 0;
    std::int32_t FBarWidth = 0;
    std::int32_t FBarMargin = 0;
    TMultiBarType FMultiBarType = mbNone;
};
