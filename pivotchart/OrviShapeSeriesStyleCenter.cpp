/*
 * Builds the process-wide list of style categories from a fixed table and answers lookups on it.
 * The first call of Instance runs the private constructor, which finds the factory of each table
 * row by class name and passes it to RegisterStyle. That makes the category when its type is new,
 * settles the picture index, and lets the category own the finished theme. The lookups then search
 * by type, by the theme name a series recorded, or by picture index.
 */
#include "OrviShapeSeriesStyleCenter.h"

#include "Exception.h"
#include "GxGridChartShapeRes.h"

#include <algorithm>

namespace OrviStyleCenterTables {

// Indexed by the enum value, so the order must be that of TOrviSeriesType and not that of
// registration: lstHorizBar is 3 and lstArea is 4, although area themes are registered first.
constexpr const char16_t *SeriesTypeCaptions[OrviSeriesTypeCount] = {
    u"柱形图", u"折线图", u"饼图", u"条形图", u"面积图", u"X Y (散点图)", u"股价图", u"曲面图", u"雷达图", u"圆环图", u"气泡图"};

struct TRegistration
{
    TOrviSeriesType Type;
    const char *ThemeClass;
    // An explicit index need not be the position in the category. The line themes at positions 0,
    // 1 and 2 have pictures 0, 3 and 6, so FindStyleByImage with lstLine and 3 gives the theme at
    // position 1, and with 1 it gives none.
    int ImageIndex;
    // Counts only in the first row of a type, which makes the category; later rows of that type do
    // not change it.
    bool IsHorzShape;
};

// The centre's registrations in their order; -1 takes the next picture.
constexpr TRegistration Registrations[] = {
    {lstBar, "TSeries2DSideBarStyleTheme", -1, false},
    {lstBar, "TSeries2DStackedBarStyleTheme", -1, false},
    {lstBar, "TSeries2DStacked100BarStyleTheme", -1, false},
    {lstBar, "TSeries3DSideBarStyleTheme", -1, false},
    {lstBar, "TSeries3DStackedBarStyleTheme", -1, false},
    {lstBar, "TSeries3DStacked100BarStyleTheme", -1, false},
    {lstBar, "TSeries3DBehindBarStyleTheme", -1, false},
    {lstLine, "TSeriesLineStyleTheme", 0, false},
    {lstLine, "TSeriesLinePointStyleTheme", 3, false},
    {lstLine, "TSeries3DLineStyleTheme", 6, false},
    {lstPie, "TSeries2DPieStyleTheme", -1, false},
    {lstPie, "TSeries3DPieStyleTheme", -1, false},
    {lstArea, "TSeries2DSideAreaStyleTheme", -1, false},
    {lstArea, "TSeries2DStackedAreaStyleTheme", -1, false},
    {lstArea, "TSeries2DStacked100AreaStyleTheme", -1, false},
    {lstArea, "TSeries3DSideAreaStyleTheme", -1, false},
    {lstArea, "TSeries3DStackedAreaStyleTheme", -1, false},
    {lstHorizBar, "TSeries2DSideHorizBarStyleTheme", 0, true},
    {lstHorizBar, "TSeries2DStackedHorizBarStyleTheme", 1, true},
    {lstHorizBar, "TSeries2DStacked100HorizBarStyleTheme", 2, true},
    {lstHorizBar, "TSeries3DSideHorizBarStyleTheme", 3, true},
    {lstHorizBar, "TSeries3DStackedHorizBarStyleTheme", 4, true},
    {lstHorizBar, "TSeries3DStacked100HorizBarStyleTheme", 5, true},
};

} // namespace OrviStyleCenterTables

using namespace OrviStyleCenterTables;

QString OrviSeriesTypeCaption(TOrviSeriesType AType)
{
    // The enum is unsigned underneath, so only the upper bound needs a test. The first value past
    // lstBubble, 11, gives an empty caption.
    return int(AType) < OrviSeriesTypeCount ? QString::fromUtf16(SeriesTypeCaptions[AType]) : QString();
}

// ---------------------------------------------------------------- category

TOrviSeriesStyleCategory::TOrviSeriesStyleCategory(TOrviSeriesType AStyleType, bool AIsHorzShape)
    : FStyleType(AStyleType), FIsHorzShape(AIsHorzShape)
{
    GridChartShapeRes().GetCategoryImage(AStyleType, FStyleImage);
}

TOrviSeriesStyleCategory::~TOrviSeriesStyleCategory() = default;

void TOrviSeriesStyleCategory::AddStyle(const QString &AName, std::unique_ptr<TOrviSeriesStyleTheme> ATheme)
{
    // The name is copied before the theme is moved into the list. When a duplicate raises, the
    // list is unchanged and the refused theme is freed with the argument.
    const QString className = ATheme->ClassName();
    if (std::any_of(FSeriesStyleList.begin(), FSeriesStyleList.end(),
                    [&](const TGxGridChartStyleItem &AItem) { return AItem.Style->ClassName() == className; }))
        throw Exception(QStringLiteral("Style class \"%1\" already exists.").arg(className));
    FSeriesStyleList.push_back({AName, std::move(ATheme)});
}

const TGxGridChartStyleItem &TOrviSeriesStyleCategory::Item(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FSeriesStyleList[std::size_t(AIndex)];
}

TOrviSeriesStyleTheme &TOrviSeriesStyleCategory::GetStyle(int AIndex) const
{
    return *Item(AIndex).Style;
}

// ---------------------------------------------------------------- centre

struct TOrviShapeSeriesStyleCenter::TRegistered
{
};

TOrviShapeSeriesStyleCenter::TOrviShapeSeriesStyleCenter()
{
    throw Exception(QStringLiteral("Singleton object cannot be created."));
}

TOrviShapeSeriesStyleCenter::TOrviShapeSeriesStyleCenter(const TRegistered &)
{
    // The factory found is dereferenced at once, so a class name added to the table must also be
    // in OrviSeriesStyleThemeClasses. As each theme gets an index of 0 or more, the first use of
    // the centre draws all the theme pictures too.
    for (const TRegistration &registration : Registrations)
        RegisterStyle(registration.Type, *FindStyleThemeClass(QString::fromLatin1(registration.ThemeClass)),
                      registration.ImageIndex, registration.IsHorzShape);
}

TOrviShapeSeriesStyleCenter::~TOrviShapeSeriesStyleCenter() = default;

TOrviShapeSeriesStyleCenter &TOrviShapeSeriesStyleCenter::Instance()
{
    // The tag type is private and picks the registering constructor; the public one without
    // arguments raises.
    static TOrviShapeSeriesStyleCenter center{TRegistered()};
    return center;
}

void TOrviShapeSeriesStyleCenter::RegisterStyle(TOrviSeriesType ASeriesType,
                                                const TOrviSeriesStyleThemeClass &ASeriesStyleClass,
                                                int AStyleImageResIndex, bool IsHornShape)
{
    int index = -1;
    TOrviSeriesStyleCategory *category = FindStyleType(ASeriesType, index);
    if (!category) {
        // Each category is allocated separately, because its themes keep a pointer to it. Growing
        // the list moves the owning pointers but not the categories.
        FStyleTypeList.push_back(std::make_unique<TOrviSeriesStyleCategory>(ASeriesType, IsHornShape));
        category = FStyleTypeList.back().get();
    }
    // The count is read before the theme is added, so the first bar theme gets picture 0 and the
    // third gets 2. The negative index is replaced here and never reaches the theme, which would
    // go without a picture for -1.
    const int imageIndex = AStyleImageResIndex < 0 ? category->Count() : AStyleImageResIndex;
    category->AddStyle(QString(), ASeriesStyleClass.Create(category, imageIndex));
}

TOrviSeriesStyleCategory *TOrviShapeSeriesStyleCenter::FindStyleType(TOrviSeriesType AStyleType,
                                                                     int &AStyleIndex) const
{
    for (int i = 0; i < Count(); ++i)
        if (FStyleTypeList[std::size_t(i)]->StyleType() == AStyleType) {
            AStyleIndex = i;
            return FStyleTypeList[std::size_t(i)].get();
        }
    return nullptr;
}

// With the table's order, a series marked TSeries3DPieStyleTheme gives 2 with SubIndex 1: pie is
// the third category and the solid pie its second theme. Names are unique only within a category,
// so the first category that has the name wins.
int TOrviShapeSeriesStyleCenter::FindStyleIndexBySeries(const TGxCustomValueSeries &ASeries, int &SubIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        const TOrviSeriesStyleCategory &category = *FStyleTypeList[std::size_t(i)];
        for (int j = 0; j < category.Count(); ++j)
            if (category.GetStyle(j).ClassName() == ASeries.StyleTheme) {
                SubIndex = j;
                return i;
            }
    }
    SubIndex = -1;
    return -1;
}

TOrviSeriesStyleCategory &TOrviShapeSeriesStyleCenter::GetStyleCategory(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return *FStyleTypeList[std::size_t(AIndex)];
}

const TOrviSeriesStyleTheme *TOrviShapeSeriesStyleCenter::FindStyleByImage(TOrviSeriesType AStyleType,
                                                                           int AImageIndex) const
{
    // Only needed as the output argument of FindStyleType; the position is not used.
    int index = -1;
    const TOrviSeriesStyleCategory *category = FindStyleType(AStyleType, index);
    // A type without a category skips the loop and gives null. If two themes of a type share a
    // picture index, the one registered first is found.
    for (int i = 0; category && i < category->Count(); ++i)
        if (category->GetStyle(i).StyleImageIndex() == AImageIndex)
            return &category->GetStyle(i);
    return nullptr;
}
