#pragma once
// The style centre: the process-wide list of series style categories, one
// per series type that has themes, each holding its themes in registration
// order. It is made on first use, filled in a fixed order (bar, line, pie,
// area, horizontal bar: the order of first registration), and lives until
// the process ends. Made on any thread (the first use is guarded); used on
// the main thread.

#include "OrviSeriesStyleTheme.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <vector>

enum TOrviSeriesType : std::uint8_t {
    lstBar,
    lstLine,
    lstPie,
    lstHorizBar,
    lstArea,
    lstXYPoint,
    lstStock,
    lstCurve,
    lstRadar,
    lstDonut,
    lstBubble,
};

inline constexpr int OrviSeriesTypeCount = lstBubble + 1;

// The caption the editors show for a type.
QString OrviSeriesTypeCaption(TOrviSeriesType AType);

struct TGxGridChartStyleItem
{
    // Empty for every registered theme.
    QString Name;
    std::unique_ptr<TOrviSeriesStyleTheme> Style;
};

class TOrviSeriesStyleCategory
{
public:
    TOrviSeriesStyleCategory(TOrviSeriesType AStyleType, bool AIsHorzShape);
    ~TOrviSeriesStyleCategory();
    TOrviSeriesStyleCategory(const TOrviSeriesStyleCategory &) = delete;
    TOrviSeriesStyleCategory &operator=(const TOrviSeriesStyleCategory &) = delete;

    TOrviSeriesType StyleType() const { return FStyleType; }
    QString StyleTypeCaption() const { return OrviSeriesTypeCaption(FStyleType); }
    int Count() const { return int(FSeriesStyleList.size()); }
    // The 20 x 20 picture of the type.
    const QImage &StyleImage() const { return FStyleImage; }
    // The category's charts are horizontal (the chart shape theme's value
    // axis is the bottom one).
    bool IsHorzShape() const { return FIsHorzShape; }

    // A theme of a class already in the category raises
    // "Style class \"<class>\" already exists.".
    void AddStyle(const QString &AName, std::unique_ptr<TOrviSeriesStyleTheme> ATheme);
    // Raises EListError outside the list.
    TOrviSeriesStyleTheme &GetStyle(int AIndex) const;
    const TGxGridChartStyleItem &Item(int AIndex) const;

private:
    TOrviSeriesType FStyleType;
    QImage FStyleImage;
    std::vector<TGxGridChartStyleItem> FSeriesStyleList;
    bool FIsHorzShape;
};

class TOrviShapeSeriesStyleCenter
{
public:
    // Raises "Singleton object cannot be created.": Instance is the centre.
    TOrviShapeSeriesStyleCenter();
    ~TOrviShapeSeriesStyleCenter();
    TOrviShapeSeriesStyleCenter(const TOrviShapeSeriesStyleCenter &) = delete;
    TOrviShapeSeriesStyleCenter &operator=(const TOrviShapeSeriesStyleCenter &) = delete;

    static TOrviShapeSeriesStyleCenter &Instance();

    // Into the type's category, made (with IsHornShape) when the type has
    // none; a negative image index is the category's number of themes.
    // The theme's picture is image AStyleImageResIndex of its type.
    void RegisterStyle(TOrviSeriesType ASeriesType, const TOrviSeriesStyleThemeClass &ASeriesStyleClass,
                       int AStyleImageResIndex, bool IsHornShape);
    // The type's category and its position; none, AStyleIndex unchanged,
    // for a type without one.
    TOrviSeriesStyleCategory *FindStyleType(TOrviSeriesType AStyleType, int &AStyleIndex) const;
    // The position of the category, and in SubIndex the position within it,
    // of the theme whose class name is the series' theme exactly; -1 and -1
    // when none is.
    int FindStyleIndexBySeries(const TGxCustomValueSeries &ASeries, int &SubIndex) const;
    int Count() const { return int(FStyleTypeList.size()); }
    // Raises EListError outside the list.
    TOrviSeriesStyleCategory &GetStyleCategory(int AIndex) const;
    // The theme of the type registered with picture AImageIndex; none when
    // no theme is.
    const TOrviSeriesStyleTheme *FindStyleByImage(TOrviSeriesType AStyleType, int AImageIndex) const;

private:
    struct TRegistered;
    explicit TOrviShapeSeriesStyleCenter(const TRegistered &);

    std::vector<std::unique_ptr<TOrviSeriesStyleCategory>> FStyleTypeList;
};
