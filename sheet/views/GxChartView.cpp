#include "GxChartView.h"

#include "Exception.h"

std::int32_t TGxAxisItems::Add(const QString &ALabel, double AValue)
{
    FList.push_back(TGxAxisItem{ALabel, AValue});
    return Count() - 1;
}

TGxAxisItem &TGxAxisItems::GetItem(std::int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FList[std::size_t(AIndex)];
}

std::int32_t TGxBarSeries::AddValue(double AValue)
{
    FValues.push_back(AValue);
    return Count() - 1;
}

double TGxBarSeries::GetValue(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FValues[std::size_t(AIndex)];
}

void TGxBarSeries::SetValue(std::int32_t AIndex, double AValue)
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    FValues[std::size_t(AIndex)] = AValue;
}

TGxChartView::TGxChartView() = default;
TGxChartView::~TGxChartView() = default;

TGxBarSeries &TGxChartView::AddBarSeries(const QString &AName)
{
    QString name = AName;
    for (int number = 1; name.isEmpty(); ++number) {
        const QString candidate = QStringLiteral("Series%1").arg(number);
        if (IndexOfSeries(candidate) < 0)
            name = candidate;
    }
    FSeriesList.push_back(std::make_unique<TGxBarSeries>());
    FSeriesList.back()->SetName(name);
    return *FSeriesList.back();
}

TGxBarSeries &TGxChartView::GetSeries(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= SeriesCount())
        throw EListError(AIndex);
    return *FSeriesList[std::size_t(AIndex)];
}

std::int32_t TGxChartView::IndexOfSeries(const QString &AName) const
{
    for (std::int32_t i = 0; i < SeriesCount(); ++i) {
        if (FSeriesList[std::size_t(i)]->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TGxChartView::Clear()
{
    FSeriesList.clear();
    FBottomAxis.Clear();
}
