#pragma once
// The scheduled task view's rules as plain functions: duration texts, the
// check lists behind its month page, and when a task may be confirmed.
//
// Duration texts count minutes: "<N>分钟", "<N>小时" (N × 60), "<N>天"
// (N × 1440) or a bare integer, blanks anywhere ignored; "无限期" is 0 where
// an unlimited duration is allowed.

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

enum class TOrviUnlimited { Refused, Allowed };

// Minutes, or -1 for a text that is none of the forms. A number of 0 or
// less is answered as it is, whatever its unit.
int ParseDurationText(const QString &AText, TOrviUnlimited AUnlimited);
// "" below 0; "无限期" for 0 where allowed; whole days as "<N>天", whole
// hours as "<N>小时", else "<N>分钟".
QString FormatDurationText(int AMinutes, TOrviUnlimited AUnlimited);

// The value no column stores: the last day of the month is its own
// column, the last week of the month is saved nowhere.
inline constexpr std::int64_t LastOfMonthValue = 1000;

// A check list: items in order, each with its caption and value and whether
// it is checked; a list with a select-all item has it first, without value.
struct TOrviCheckItem
{
    QString Caption;
    std::optional<std::int64_t> Value;
    bool Checked = false;
};

class TOrviCheckList
{
public:
    enum class TSelectAll { None, First };

    TOrviCheckList(std::vector<TOrviCheckItem> AItems, TSelectAll ASelectAll);

    const std::vector<TOrviCheckItem> &Items() const { return FItems; }
    bool HasSelectAll() const { return FSelectAll == TSelectAll::First; }

    // Checking or unchecking the select-all item does so to every item.
    void SetChecked(int AIndex, bool AChecked);
    bool IsValueChecked(std::int64_t AValue) const;
    void CheckValue(std::int64_t AValue);
    // Unchecks all, checks the items of the values, and the select-all item
    // when every other item is checked.
    void Load(const std::vector<std::int64_t> &AValues);
    // The checked items' values from the last item to the first, without
    // the select-all item and LastOfMonthValue.
    std::vector<std::int64_t> Save() const;
    // The checked items' captions in order, joined by ", ", without the
    // select-all item.
    QString Text() const;

private:
    std::vector<TOrviCheckItem> FItems;
    TSelectAll FSelectAll;
};

// The four lists of the month page.
TOrviCheckList MonthsCheckList();
TOrviCheckList DaysOfMonthCheckList();
TOrviCheckList WeeksOfMonthCheckList();
TOrviCheckList DaysOfWeekCheckList();

// What "确定" depends on: the task type's word, whether a day box of the
// week page is checked, the month page's mode and whether its boxes show
// anything.
struct TOrviTaskChoice
{
    QString Type;
    bool HasWeekDay = false;
    bool HasMonths = false;
    bool IsDayMode = true;
    bool HasDays = false;
    bool HasWeeks = false;
    bool HasWeekDays = false;
};

// A week needs a day; a month needs months and either days (day mode) or
// weeks and week days; once and daily tasks always may.
bool CanConfirmTask(const TOrviTaskChoice &AChoice);
