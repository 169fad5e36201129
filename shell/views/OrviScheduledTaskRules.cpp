/*
 * Holds the rules of a task schedule apart from any widget: durations as text, lists of checkable
 * values and the test for a complete choice. Durations are minutes, with a negative number for
 * text that cannot be read and 0 for unlimited where that is allowed. The factories at the end
 * build lists whose items carry numbers from 1 up; a select-all item carries no value and must
 * stand first, as SetChecked and Load rely on it.
 */
#include "OrviScheduledTaskRules.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerDay = 1440;

const QString UnlimitedText = QStringLiteral("无限期");

// The text's integer before its unit, times the unit's minutes.
int UnitMinutes(const QString &AText, const QString &AUnit, int AMinutesPerUnit)
{
    if (!AText.endsWith(AUnit))
        return -1;
    bool isNumber = false;
    const int count = AText.chopped(AUnit.size()).toInt(&isNumber);
    if (!isNumber)
        return -1;
    // Zero and negative counts pass unscaled, so "-5天" gives -5.
    return count <= 0 ? count : count * AMinutesPerUnit;
}

std::vector<TOrviCheckItem> NumberedItems(const QStringList &ACaptions, int AFirstValue)
{
    std::vector<TOrviCheckItem> items;
    for (const QString &caption : ACaptions)
        items.push_back({caption, std::int64_t(AFirstValue++)});
    return items;
}

std::vector<TOrviCheckItem> WithSelectAll(const QString &ACaption, std::vector<TOrviCheckItem> AItems)
{
    AItems.insert(AItems.begin(), TOrviCheckItem{ACaption, std::nullopt});
    return AItems;
}

} // namespace

int ParseDurationText(const QString &AText, TOrviUnlimited AUnlimited)
{
    QString text = AText;
    // "1 小时" and "1小时" both give 60.
    text.remove(u' ');
    if (AUnlimited == TOrviUnlimited::Allowed && text == UnlimitedText)
        return 0;
    const std::array<std::pair<QString, int>, 3> units{{
        {QStringLiteral("分钟"), 1},
        {QStringLiteral("小时"), MinutesPerHour},
        {QStringLiteral("天"), MinutesPerDay},
    }};
    // The first unit found anywhere decides, and the text must then be a number followed by that
    // unit: "1小时30分钟" is taken as minutes, "1小时30" is no number, and the result is -1.
    for (const auto &[unit, minutes] : units)
        if (text.contains(unit))
            return UnitMinutes(text, unit, minutes);
    // A bare number counts as minutes; empty text gives -1.
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber ? value : -1;
}

QString FormatDurationText(int AMinutes, TOrviUnlimited AUnlimited)
{
    if (AMinutes < 0)
        return QString();
    if (AMinutes == 0 && AUnlimited == TOrviUnlimited::Allowed)
        return UnlimitedText;
    // Days are tried before hours, since whole days are whole hours too: 2880 gives "2天", 120
    // "2小时" and 90 "90分钟". A 0 that may not mean unlimited comes out as "0天".
    if (AMinutes % MinutesPerDay == 0)
        return QString::number(AMinutes / MinutesPerDay) + QStringLiteral("天");
    if (AMinutes % MinutesPerHour != 0)
        return QString::number(AMinutes) + QStringLiteral("分钟");
    return QString::number(AMinutes / MinutesPerHour) + QStringLiteral("小时");
}

TOrviCheckList::TOrviCheckList(std::vector<TOrviCheckItem> AItems, TSelectAll ASelectAll)
    : FItems(std::move(AItems)), FSelectAll(ASelectAll)
{
}

void TOrviCheckList::SetChecked(int AIndex, bool AChecked)
{
    // An index outside the list, such as -1 for no row, changes nothing.
    if (AIndex < 0 || AIndex >= int(FItems.size()))
        return;
    if (AIndex == 0 && HasSelectAll())
        for (TOrviCheckItem &item : FItems)
            item.Checked = AChecked;
    else
        FItems[AIndex].Checked = AChecked;
}

bool TOrviCheckList::IsValueChecked(std::int64_t AValue) const
{
    // An item without a value equals no number, so the select-all item never counts.
    return std::any_of(FItems.begin(), FItems.end(),
                       [AValue](const TOrviCheckItem &AItem) { return AItem.Checked && AItem.Value == AValue; });
}

// Adds to the checks already there, whereas Load replaces them all.
void TOrviCheckList::CheckValue(std::int64_t AValue)
{
    for (TOrviCheckItem &item : FItems)
        if (item.Value == AValue)
            item.Checked = true;
}

void TOrviCheckList::Load(const std::vector<std::int64_t> &AValues)
{
    for (TOrviCheckItem &item : FItems)
        item.Checked = item.Value && std::find(AValues.begin(), AValues.end(), *item.Value) != AValues.end();
    // Worked out after the others and without the item itself: it is checked only when every item
    // behind it is.
    if (HasSelectAll())
        FItems.front().Checked = std::all_of(FItems.begin() + 1, FItems.end(),
                                             [](const TOrviCheckItem &AItem) { return AItem.Checked; });
}

std::vector<std::int64_t> TOrviCheckList::Save() const
{
    std::vector<std::int64_t> values;
    // Runs from the back, so checked months 1 and 3 are saved as 3, 1. The last-of-month item is
    // left out of the values, though IsValueChecked and Text still report it.
    for (auto item = FItems.rbegin(); item != FItems.rend(); ++item)
        if (item->Checked && item->Value && *item->Value != LastOfMonthValue)
            values.push_back(*item->Value);
    return values;
}

QString TOrviCheckList::Text() const
{
    QStringList captions;
    for (const TOrviCheckItem &item : FItems)
        if (item.Checked && item.Value)
            captions << item.Caption;
    return captions.join(QStringLiteral(", "));
}

TOrviCheckList MonthsCheckList()
{
    const QStringList months{QStringLiteral("一月"), QStringLiteral("二月"), QStringLiteral("三月"),
                             QStringLiteral("四月"), QStringLiteral("五月"), QStringLiteral("六月"),
                             QStringLiteral("七月"), QStringLiteral("八月"), QStringLiteral("九月"),
                             QStringLiteral("十月"), QStringLiteral("十一月"), QStringLiteral("十二月")};
    return {WithSelectAll(QStringLiteral("<选择所有月份>"), NumberedItems(months, 1)),
            TOrviCheckList::TSelectAll::First};
}

// Values 1 to 31 match the day numbers, followed by the item for the last day.
TOrviCheckList DaysOfMonthCheckList()
{
    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    std::vector<TOrviCheckItem> items = NumberedItems(days, 1);
    items.push_back({QStringLiteral("最后一个"), LastOfMonthValue});
    return {std::move(items), TOrviCheckList::TSelectAll::None};
}

TOrviCheckList WeeksOfMonthCheckList()
{
    std::vector<TOrviCheckItem> items =
        NumberedItems({QStringLiteral("第一个"), QStringLiteral("第二个"), QStringLiteral("第三个"),
                       QStringLiteral("第四个"), QStringLiteral("第五个")},
                      1);
    items.push_back({QStringLiteral("最后一个"), LastOfMonthValue});
    return {std::move(items), TOrviCheckList::TSelectAll::None};
}

// Sunday is 1 and Saturday 7.
TOrviCheckList DaysOfWeekCheckList()
{
    const QStringList days{QStringLiteral("星期日"), QStringLiteral("星期一"), QStringLiteral("星期二"),
                           QStringLiteral("星期三"), QStringLiteral("星期四"), QStringLiteral("星期五"),
                           QStringLiteral("星期六")};
    return {WithSelectAll(QStringLiteral("<选择所有日期>"), NumberedItems(days, 1)),
            TOrviCheckList::TSelectAll::First};
}

bool CanConfirmTask(const TOrviTaskChoice &AChoice)
{
    if (AChoice.Type == u"Week")
        return AChoice.HasWeekDay;
    // A monthly task needs a month and, in day mode, a day; otherwise it needs both a week and a
    // weekday. Types other than these two need no further choice.
    if (AChoice.Type == u"Month")
        return AChoice.HasMonths && (AChoice.IsDayMode ? AChoice.HasDays : AChoice.HasWeeks && AChoice.HasWeekDays);
    return true;
}
