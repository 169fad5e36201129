#pragma once
// A small bar chart drawn into a rectangle of any canvas: bar series (a
// name, a colour and values, one per category) and a bottom axis whose
// labels name the categories. The chart cell fills one from a grid range.
// Drawing the chart is still to come: Paint and Print draw nothing yet.

#include "GxStyleRecord.h"

#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TGxCell;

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

private:
    std::vector<TGxAxisItem> FList;
};

class TGxChartHorzAxis
{
public:
    TGxAxisItems &Items() { return FItems; }
    std::int32_t Add(const QString &ALabel) { return FItems.Add(ALabel); }
    void Clear() { FItems.Clear(); }

private:
    TGxAxisItems FItems;
};

class TGxBarSeries
{
public:
    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    // 0 (black) until set.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValue) { FColor = AValue; }
    std::int32_t Count() const { return std::int32_t(FValues.size()); }
    std::int32_t AddValue(double AValue);
    // A bad index raises EListError.
    double GetValue(std::int32_t AIndex) const;
    void SetValue(std::int32_t AIndex, double AValue);
    void Clear() { FValues.clear(); }

private:
    std::vector<double> FValues;
    TColor FColor = 0;
    QString FName;
};

class TGxChartView
{
public:
    TGxChartView();
    ~TGxChartView();

    // Named AName, or "Series1", "Series2"... (the first number no series
    // bears) when AName is empty.
    TGxBarSeries &AddBarSeries(const QString &AName);
    std::int32_t SeriesCount() const { return std::int32_t(FSeriesList.size()); }
    // A bad index raises EListError.
    TGxBarSeries &GetSeries(std::int32_t AIndex) const;
    // Ignoring case; -1 when absent.
    std::int32_t IndexOfSeries(const QString &AName) const;
    // Frees every series and clears the axis labels.
    void Clear();
    TGxChartHorzAxis &BottomAxis() { return FBottomAxis; }

    void Paint(QPainter &) {}
    void Print(QPainter &, TGxCell &) {}

    // The rectangle to draw into, set before Paint.
    QRect FRect;

private:
    std::vector<std::unique_ptr<TGxBarSeries>> FSeriesList;
    TGxChartHorzAxis FBottomAxis;
};
