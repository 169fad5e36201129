/*
 * Decides which records of a detail set stay visible under the column filters and builds the
 * filter menu of each column. A run collects all records, passes one shrinking list through the
 * items in turn and shows what is left at the end. An item tests a record either by its
 * expressions or by the case-folded keys of its hidden values; UseCustomFilter picks the way, and
 * the other one is then ignored. The menu entries are closures that load their item into the
 * borrowed dialog, so a click does nothing until InitFilterView has supplied one.
 */
#include "OrviExcelFilter.h"

#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviDayBetween.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFilterView.h"
#include "OrviMultiBizObjectSet.h"
#include "ScreenCursor.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>

#include <iterator>
#include <span>
#include <memory>

namespace OrviExcelFilterP {

// The distinct list and the hidden values both compare by this key, so "ABC" and "abc" count as
// one value in both places.
QString ValueKey(const QString &AValue)
{
    return AValue.toCaseFolded();
}

QString ShownValue(const QString &AValue)
{
    return AValue.isEmpty() ? QStringLiteral("空白") : AValue;
}

QString HintOf(const QString &AOperatorCaption, const QString &AValues)
{
    // The two-argument arg fills both places in one pass, so a "%1" inside a value is left as it
    // is.
    return QStringLiteral("自定义筛选: ") + QStringLiteral("%1 %2").arg(AOperatorCaption, AValues);
}

// Indexed directly by the operator's number, so the order here must follow TOrviFilterOperator.
// fmmNone is zero, so an operator added to the count without an entry here marks nothing.
constexpr TOrviFilterMenuMark OperatorMarks[OrviFilterOperatorCount] = {
    fmmEqual,  fmmNotEqual, fmmGreater, fmmGreaterEqual, fmmLess, fmmLessEqual, fmmBeginIs, fmmBeginIsNot,
    fmmEndIs,  fmmEndIsNot, fmmLike,    fmmNotLike,      fmmNone, fmmNone,      fmmNone,
};

std::unique_ptr<TOrviExcelFilterItem> NewItemOfType(TOrviFieldType AType)
{
    switch (AType) {
    case lftString:
        return std::make_unique<TOrviStrFilterItem>();
    case lftInteger:
    case lftFloat:
    case lftDouble:
    case lftBigInt:
        return std::make_unique<TOrviNumberFilterItem>();
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return std::make_unique<TOrviDateFilterItem>();
    case lftBoolean:
        return std::make_unique<TOrviBooleanFilterItem>();
    default:
        // The caller turns null into an exception, so an unsupported type never reaches the
        // manager's list.
        return nullptr;
    }
}

// The quick ranges in the order in which they are tested for a mark.
struct TDateRangeEntry
{
    const char16_t *Caption;
    // A function rather than a stored range, so that the dates follow the clock at the moment of
    // each test.
    TOrviDateRange (*Range)();
    void (TFilterView::*Apply)();
};

// Positions matter: SelectedRange returns an index into this table and DateMenuOrder names its
// rows by number, so a moved row must be renumbered there too. For example 2, 1, 0 lists 明天, 今天,
// 昨天.
const TDateRangeEntry DateRanges[] = {
    {u"昨天", &TOrviDayBetween::GetYesterday, &TFilterView::DoYesterDay},
    {u"今天", &TOrviDayBetween::GetToday, &TFilterView::DoToday},
    {u"明天", &TOrviDayBetween::GetTomorrow, &TFilterView::DoTomorrow},
    {u"上月", &TOrviDayBetween::GetLastMonth, &TFilterView::DoLastMonth},
    {u"本月", &TOrviDayBetween::GetThisMonth, &TFilterView::DoInstinstant},
    {u"下月", &TOrviDayBetween::GetNextMonth, &TFilterView::DoNextMonth},
    {u"上周", &TOrviDayBetween::GetLastWeek, &TFilterView::DoLastWeek},
    {u"本周", &TOrviDayBetween::GetThisWeek, &TFilterView::DoThisWeek},
    {u"下周", &TOrviDayBetween::GetNextWeek, &TFilterView::DoNextWeek},
    {u"上季度", &TOrviDayBetween::GetLastPrada, &TFilterView::DoLastPrada},
    {u"本季度", &TOrviDayBetween::GetThisPrada, &TFilterView::DoThisPrada},
    {u"下季度", &TOrviDayBetween::GetNextPrada, &TFilterView::DoNextPrada},
    {u"去年", &TOrviDayBetween::GetLastYear, &TFilterView::DoLastYear},
    {u"今年", &TOrviDayBetween::GetThisYear, &TFilterView::DoThisYear},
    {u"明年", &TOrviDayBetween::GetNextYear, &TFilterView::DoNextYear},
};

// The menu lists each group later first (tomorrow, today, yesterday); -1
// is a separator.
constexpr int DateMenuOrder[] = {2, 1, 0, -1, 8, 7, 6, -1, 5, 4, 3, -1, 11, 10, 9, -1, 14, 13, 12, -1};

// The caller must keep the result in a named variable: a dropped guard would call EndUpdate at
// once. The guard holds the set by reference and also runs when an exception leaves the scope.
[[nodiscard]] auto SetUpdateBracket(TOrviMultiBizObjectSet &ASet)
{
    ASet.BeginUpdate();
    return qScopeGuard([&ASet] { ASet.EndUpdate(); });
}

[[nodiscard]] auto WaitCursor()
{
    plat::SetScreenCursor(Qt::WaitCursor);
    return qScopeGuard([] { plat::SetScreenCursor(std::nullopt); });
}

} // namespace OrviExcelFilterP

QStringList OrviDistinctFieldTexts(TOrviMultiBizObjectSet &ASet, const QString &AFieldName)
{
    TOrviBizField *field = ASet.FindField(AFieldName);
    if (!field)
        return {};
    return OrviDistinctTexts(ASet.GetObjectCount(), [&ASet, field](int AIndex) {
        return ASet.GetDetailBizObject(AIndex)->GetCellByField(field)->AsString();
    });
}

// Texts "b", " ", "B " and "a" give "", "b", "a": the first spelling met is the one kept.
QStringList OrviDistinctTexts(int ACount, const std::function<QString(int AIndex)> &ATextAt)
{
    QStringList result;
    QSet<QString> seen;
    bool hasEmpty = false;
    for (int i = 0; i < ACount; ++i) {
        const QString text = ATextAt(i).trimmed();
        if (text.isEmpty()) {
            hasEmpty = true;
            continue;
        }
        // The set grows only for a new key, so comparing sizes detects a duplicate with a single
        // hash operation.
        const qsizetype before = seen.size();
        seen.insert(OrviExcelFilterP::ValueKey(text));
        if (seen.size() > before)
            result.append(text);
    }
    // Blanks are only noted during the pass and added here, so their entry comes first wherever
    // they were met.
    if (hasEmpty)
        result.prepend(QString());
    return result;
}

QString TOrviExcelFilterItem::DisplayText(const TOrviBizCell &ACell)
{
    // A null Boolean goes on to AsDisplayText instead of being read as true or false.
    if (ACell.GetFieldType() == lftBoolean && !ACell.IsNull())
        return ACell.AsBoolean() ? QStringLiteral("是") : QStringLiteral("否");
    return ACell.AsDisplayText();
}

bool TOrviExcelFilterItem::CheckIsNeedHide(const TOrviBizCell &AFilerCell)
{
    if (UseCustomFilter)
        return !IsMatchInFitlerExpression(AFilerCell);
    // Testing for an empty list first avoids building the display text when no value is hidden.
    return !IsNotFilter() && IsFilteredValue(DisplayText(AFilerCell));
}

// ADisplayText must be what DisplayText gives for the cell, or the keys will not meet. With custom
// conditions it is not used.
bool TOrviExcelFilterItem::CheckIsNeedHide(const TOrviBizCell &AFilerCell, const QString &ADisplayText)
{
    if (UseCustomFilter)
        return !IsMatchInFitlerExpression(AFilerCell);
    return IsFilteredValue(ADisplayText);
}

void TOrviExcelFilterItem::FilterRow(TOrviMultiBizObjectSet &ABizObjectSet, TOrviFilterRowList &ARowList)
{
    // Items only ever hide; making the remaining records visible is left to ExecuteFilter, once
    // all items have run.
    RemoveNeedHideRows(ABizObjectSet, ARowList, [](TOrviGridBizObject *ARow) { ARow->SetVisible(false); });
}

void TOrviExcelFilterItem::RemoveNeedHideRows(TOrviMultiBizObjectSet &ABizObjectSet, TOrviFilterRowList &ARowList,
                                              const std::function<void(TOrviGridBizObject *ARow)> &AOnHide)
{
    // Hits are only marked during the scan and the list is closed up afterwards, so the indexes
    // passed to the callback stay valid. With A, B, C, D and B and D hidden, AOnHide sees D, then
    // B, and the list becomes A, C.
    std::vector<bool> hidden(ARowList.size());
    DoActionAtNeedHideRow(ABizObjectSet, ARowList, [&](TOrviGridBizObject *ARow, int AIndex) {
        // Calling an empty std::function would throw, and the default argument is empty.
        if (AOnHide)
            AOnHide(ARow);
        hidden[std::size_t(AIndex)] = true;
    });
    std::size_t kept = 0;
    // kept never runs ahead of i, so no entry is overwritten before it is read.
    for (std::size_t i = 0; i < ARowList.size(); ++i)
        if (!hidden[i])
            ARowList[kept++] = ARowList[i];
    ARowList.resize(kept);
}

void TOrviExcelFilterItem::DoActionAtNeedHideRow(TOrviMultiBizObjectSet &ABizObjectSet,
                                                 const TOrviFilterRowList &ARowList,
                                                 const TOrviFilterRowsItemAction &AAction)
{
    TOrviBizField *field = ABizObjectSet.FindField(FieldName());
    if (!field)
        return;
    // Done once per pass, ahead of the loop, so all records are tested against the same rebuilt
    // executors.
    PrepareExecutors(TRebuild::Yes);
    // The index is signed because the loop ends by going below zero, also for an empty list.
    for (int i = int(ARowList.size()) - 1; i >= 0; --i) {
        TOrviGridBizObject *row = ARowList[i];
        if (CheckIsNeedHide(*row->GetCellByField(field)))
            AAction(row, i);
    }
}

// The list keeps spelling and order for the hint and GetFilterValue, the key set answers lookups;
// both must change together. A value added again in another case lengthens the list but not the
// set.
void TOrviExcelFilterItem::AddFilterValue(const QString &AValue)
{
    FFilterValueList.append(AValue);
    FFilterValueKeys.insert(OrviExcelFilterP::ValueKey(AValue));
}

void TOrviExcelFilterItem::AddVisibleValue(const QString &AValue)
{
    // No key is stored, because visible values feed the caption and hint and take no part in
    // hiding.
    FVisibleValueList.append(AValue);
}

// Empties the value lists only; the expressions and UseCustomFilter stay as they are.
void TOrviExcelFilterItem::ClearFilterInfo()
{
    FFilterValueList.clear();
    FFilterValueKeys.clear();
    FVisibleValueList.clear();
}

bool TOrviExcelFilterItem::IsFilteredValue(const QString &AValue) const
{
    // The empty test spares folding the text when there is nothing to look up.
    return !FFilterValueKeys.isEmpty() && FFilterValueKeys.contains(OrviExcelFilterP::ValueKey(AValue));
}

bool TOrviExcelFilterItem::HasFilterInfo() const
{
    // Only the mode in use counts: values left over while custom conditions are on do not make the
    // item report a filter.
    return UseCustomFilter ? TOrviFilterItem::HasFilterInfo() : !IsNotFilter();
}

QString TOrviExcelFilterItem::GetCaption() const
{
    if (UseCustomFilter)
        return TOrviFilterItem::GetCaption();
    switch (FVisibleValueList.count()) {
    case 0:
        return {};
    case 1:
        return FVisibleValueList.first();
    default:
        return QStringLiteral("<...>");
    }
}

QString TOrviExcelFilterItem::GetHint() const
{
    return UseCustomFilter ? TOrviFilterItem::GetHint() : ValueHint();
}

QString TOrviExcelFilterItem::ValueHint() const
{
    // One exclusion reads shorter than a long list. With "X" hidden and four values visible the
    // hint says 不等于 X; with three visible it names those three after 等于.
    if (FFilterValueList.count() == 1 && FVisibleValueList.count() > 3)
        return OrviExcelFilterP::HintOf(QStringLiteral("不等于"),
                                        OrviExcelFilterP::ShownValue(FFilterValueList.first()));
    if (FVisibleValueList.isEmpty())
        return {};
    QStringList shown;
    for (const QString &value : FVisibleValueList)
        shown.append(OrviExcelFilterP::ShownValue(value));
    return OrviExcelFilterP::HintOf(QStringLiteral("等于"), shown.join(QStringLiteral(" ,")));
}

// Compares texts, and the order of the two expressions matters. For 10 May 2024 as a single day
// they must be >= "2024-05-10", then < "2024-05-11"; a text with a time part does not match.
// Count() is tested first so that both expressions exist when they are read.
bool TOrviExcelFilterItem::CheckSelectedDate(const QDate &ADateFrom, const QDate &ADateTo) const
{
    const QString format = QStringLiteral("yyyy-MM-dd");
    return Count() == 2 && GetExpression(0)->FilterOperator == lfoGreaterEqual &&
           GetExpression(0)->CompareStrValue == ADateFrom.toString(format) &&
           GetExpression(1)->FilterOperator == lfoLess && GetExpression(1)->CompareStrValue == ADateTo.toString(format);
}

TOrviFilterMenuMark TOrviExcelFilterItem::MenuMark() const
{
    if (!UseCustomFilter)
        return fmmNone;
    // Tested before the count, so a fuzzy item marks 包含 whatever operators its expressions hold.
    if (FilterKind == lfkFuzzy)
        return fmmLike;
    if (Count() == 1)
        return OperatorMark(GetExpression(0)->FilterOperator);
    // Needs <= as the upper bound, so the half-open quick ranges, which end in <, fall through to
    // fmmNone and are recognised by SelectedRange instead.
    if (Count() == 2 && GetExpression(0)->FilterOperator == lfoGreaterEqual &&
        GetExpression(1)->FilterOperator == lfoLessEqual)
        return fmmBetween;
    return fmmNone;
}

TOrviFilterMenuMark TOrviExcelFilterItem::OperatorMark(TOrviFilterOperator AOperator) const
{
    return OrviExcelFilterP::OperatorMarks[AOperator];
}

// In text columns the two tests for empty count as 等于 and 不等于; other operators keep the mark of
// the shared table.
TOrviFilterMenuMark TOrviStrFilterItem::OperatorMark(TOrviFilterOperator AOperator) const
{
    if (AOperator == lfoEqualEmpty)
        return fmmEqual;
    if (AOperator == lfoNotEqualEmpty)
        return fmmNotEqual;
    return TOrviExcelFilterItem::OperatorMark(AOperator);
}

TOrviExcelFilterItem *TOrviExcelFilterManager::ConstuctFiterItem(TOrviFieldMap &AFieldMap)
{
    std::unique_ptr<TOrviExcelFilterItem> item = OrviExcelFilterP::NewItemOfType(AFieldMap.FieldType());
    if (!item)
        throw EOrviException(QStringLiteral("Constuct FiterItem with Field %1 error!").arg(AFieldMap.Caption()));
    // The field is set before the item is added, and the unique_ptr owns the item until then, so
    // an exception on the way leaves no half-built item in the list.
    item->SetField(&AFieldMap);
    return Add(std::move(item));
}

int TOrviExcelFilterManager::ExecuteFilter(TOrviMultiBizObjectSet &ABizObjectSet)
{
    TOrviFilterRowList rows;
    rows.reserve(ABizObjectSet.ObjectCount());
    for (int i = 0; i < ABizObjectSet.ObjectCount(); ++i)
        rows.push_back(ABizObjectSet.GetDetailBizObject(i));
    // With no records the run ends here, without the wait cursor, the update bracket or Calculate.
    if (rows.empty())
        return 0;
    {
        // Guards are destroyed in reverse order, so EndUpdate still runs under the wait cursor.
        const auto cursor = OrviExcelFilterP::WaitCursor();
        const auto update = OrviExcelFilterP::SetUpdateBracket(ABizObjectSet);
        // Each item sees only what the earlier ones left, so a record is hidden at most once per
        // run. If ten records lose three to the first item and two to the second, the result is 5.
        for (TOrviExcelFilterItem *item : *this)
            item->FilterRow(ABizObjectSet, rows);
        // Brings back records hidden by an earlier run that no item hides now; without items, that
        // is every record.
        for (TOrviGridBizObject *row : rows)
            row->SetVisible(true);
    }
    // Placed after the inner scope so that the update bracket is already closed.
    ABizObjectSet.Calculate();
    return int(rows.size());
}

void TOrviExcelFilterManager::StoreFilterField()
{
    for (TOrviExcelFilterItem *item : *this) {
        // An item without a field keeps the caption and name stored before.
        if (!item->Field())
            continue;
        item->StoreFieldCaption = item->Field()->Caption();
        item->StoreFieldName = item->Field()->Name();
    }
}

// AFilter itself is never tested, so true does not mean that AFilter hides the record. Items whose
// field the record lacks are passed over, and a null AFilter leaves no item out.
bool TOrviExcelFilterManager::IsOnlyHideByFilter(const TOrviExcelFilterItem *AFilter, TOrviBizObject &ARow) const
{
    for (TOrviExcelFilterItem *item : *this) {
        if (item == AFilter)
            continue;
        TOrviBizField *field = ARow.FindField(item->FieldName());
        if (field && item->CheckIsNeedHide(*ARow.GetCellByField(field)))
            return false;
    }
    return true;
}

void TOrviExcelFilterItem::AddSeparator(const TOrviAddMenuItemProc &AAdd)
{
    AAdd(QString(), {}, false);
}

bool TOrviExcelFilterItem::IsMarked(TOrviFilterMenuMark AEntry) const
{
    if (!UseCustomFilter)
        return false;
    // 等于 can be marked beside another entry: if it was chosen last and the item now holds a single
    // > condition, both 等于 and 大于 are marked.
    return MenuMark() == AEntry || (AEntry == fmmEqual && FLastChosen == fmmEqual);
}

std::function<void()> TOrviExcelFilterItem::OpenDialog(TOrviFilterMenuMark AChosen,
                                                       std::function<void(TFilterView &)> AOpen)
{
    // The closure holds this, so the item must outlive the menu. The dialog pointer is read at the
    // click, so a view set after the menu was built is still used.
    return [this, AChosen, open = std::move(AOpen)] {
        if (!FFilterView)
            return;
        FLastChosen = AChosen;
        // The item has to be loaded first, as the entry's action then works on what the dialog
        // holds.
        FFilterView->UpdateFilterItem(this);
        open(*FFilterView);
    };
}

void TOrviExcelFilterItem::AddOperatorMenu(const TOrviAddMenuItemProc &AAdd, const char16_t *ACaption,
                                           TOrviFilterOperator AOperator)
{
    // Taken from the table and not from the virtual OperatorMark, because this names the entry
    // itself, while OperatorMark translates the item's conditions.
    const TOrviFilterMenuMark mark = OrviExcelFilterP::OperatorMarks[AOperator];
    AAdd(QString::fromUtf16(ACaption), OpenDialog(mark, [AOperator](TFilterView &AView) { AView.ShowDef(AOperator); }),
         IsMarked(mark));
}

void TOrviExcelFilterItem::AddBetweenMenu(const TOrviAddMenuItemProc &AAdd)
{
    AAdd(QStringLiteral("介于"),
         OpenDialog(fmmBetween, [](TFilterView &AView) { AView.DoBetween(lfoGreaterEqual, lfoLessEqual); }),
         IsMarked(fmmBetween));
}

void TOrviExcelFilterItem::AddCustomMenu(const TOrviAddMenuItemProc &AAdd)
{
    // Passing fmmNone also makes the item forget an earlier choice of 等于; the entry itself never
    // comes selected.
    AAdd(QStringLiteral("自定义筛选"), OpenDialog(fmmNone, [](TFilterView &AView) { AView.Docustom(); }), false);
}

// Caption and FilterOperator are read for Operator entries only, so the other kinds can give their
// kind alone.
struct TOrviExcelFilterItem::TMenuEntry
{
    enum TKind : std::uint8_t { Operator, Between, Custom, Separator };
    TKind Kind;
    const char16_t *Caption = nullptr;
    TOrviFilterOperator FilterOperator = lfoEqual;
};

void TOrviExcelFilterItem::AddMenus(const TOrviAddMenuItemProc &AAdd, const TMenuEntry *AEntries, std::size_t ACount)
{
    for (const TMenuEntry &entry : std::span(AEntries, ACount)) {
        switch (entry.Kind) {
        case TMenuEntry::Operator:
            AddOperatorMenu(AAdd, entry.Caption, entry.FilterOperator);
            break;
        case TMenuEntry::Between:
            AddBetweenMenu(AAdd);
            break;
        case TMenuEntry::Custom:
            AddCustomMenu(AAdd);
            break;
        case TMenuEntry::Separator:
            AddSeparator(AAdd);
            break;
        }
    }
}

void TOrviStrFilterItem::GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack)
{
    static constexpr TMenuEntry entries[] = {
        {TMenuEntry::Operator, u"等于", lfoEqual},   {TMenuEntry::Operator, u"不等于", lfoNotEqual},
        {TMenuEntry::Separator},                     {TMenuEntry::Operator, u"开头是", lfoBeginIs},
        {TMenuEntry::Operator, u"结尾是", ifoEndIs}, {TMenuEntry::Separator},
        {TMenuEntry::Operator, u"包含", lfoLike},    {TMenuEntry::Operator, u"不包含", lfoNotLike},
        {TMenuEntry::Separator},                     {TMenuEntry::Custom},
    };
    AddMenus(aAddMenuCallBack, entries, std::size(entries));
}

void TOrviNumberFilterItem::GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack)
{
    // A single >= condition marks 大于或等于, while >= followed by <= marks 介于.
    static constexpr TMenuEntry entries[] = {
        {TMenuEntry::Operator, u"等于", lfoEqual},
        {TMenuEntry::Operator, u"不等于", lfoNotEqual},
        {TMenuEntry::Separator},
        {TMenuEntry::Operator, u"大于", lfoGreater},
        {TMenuEntry::Operator, u"大于或等于", lfoGreaterEqual},
        {TMenuEntry::Operator, u"小于", lfoLess},
        {TMenuEntry::Operator, u"小于或等于", lfoLessEqual},
        {TMenuEntry::Between},
        {TMenuEntry::Separator},
        {TMenuEntry::Custom},
    };
    AddMenus(aAddMenuCallBack, entries, std::size(entries));
}

// The conditions hold fixed dates, so the match moves with the clock: 今天 chosen on 10 May is found
// as 昨天 on 11 May and, unless another range fits, as nothing later.
int TOrviDateFilterItem::SelectedRange() const
{
    if (!UseCustomFilter)
        return -1;
    for (int i = 0; i < int(std::size(OrviExcelFilterP::DateRanges)); ++i) {
        const TOrviDateRange range = OrviExcelFilterP::DateRanges[i].Range();
        if (CheckSelectedDate(range.From, range.To))
            return i;
    }
    return -1;
}

void TOrviDateFilterItem::GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack)
{
    // An item without a field gets the quick ranges too; only a known lftTimestamp field leaves
    // them out.
    if (!Field() || Field()->FieldType() != lftTimestamp) {
        // Worked out once for the whole menu. A result of -1 selects nothing, since negative
        // indexes are handled as separators before the comparison.
        const int selected = SelectedRange();
        for (int index : OrviExcelFilterP::DateMenuOrder) {
            if (index < 0) {
                AddSeparator(aAddMenuCallBack);
                continue;
            }
            const OrviExcelFilterP::TDateRangeEntry &entry = OrviExcelFilterP::DateRanges[index];
            // The range is applied to the loaded item before Docustom runs. The fmmNone mark
            // clears an earlier choice of 等于.
            aAddMenuCallBack(QString::fromUtf16(entry.Caption), OpenDialog(fmmNone, [apply = entry.Apply](TFilterView &AView) {
                                 (AView.*apply)();
                                 AView.Docustom();
                             }),
                             index == selected);
        }
    }
    // Added for every date item; after the quick ranges, the closing -1 of DateMenuOrder has
    // already set it apart.
    AddCustomMenu(aAddMenuCallBack);
}
