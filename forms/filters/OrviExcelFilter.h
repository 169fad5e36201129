#pragma once
// Spreadsheet-like column filters over the records of a detail table. An
// item filters one field either by its expressions (custom conditions) or
// by a value list: the display texts whose records are hidden, compared
// ignoring case, with the texts left visible kept for caption and hint.
// The manager owns its items and runs them in order, each over the records
// the earlier ones left.

#include "OrviFilterItem.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <functional>
#include <vector>

class QDate;

class TOrviBizField;
class TOrviBizObject;
class TOrviFieldMap;
class TOrviGridBizObject;
class TOrviMultiBizObjectSet;
class TFilterView;

using TOrviFilterRowList = std::vector<TOrviGridBizObject *>;
using TOrviFilterRowsItemAction = std::function<void(TOrviGridBizObject *ARow, int AIndex)>;
// One entry of a column's filter menu; an empty caption and no click add a
// separator.
using TOrviAddMenuItemProc =
    std::function<void(const QString &AMenuItemCaption, std::function<void()> AMenuClick, bool IsSelect)>;

// The distinct trimmed texts ATextAt gives for 0 .. ACount - 1, ignoring
// case, in the order first met; one empty entry first when any text is blank.
QStringList OrviDistinctTexts(int ACount, const std::function<QString(int AIndex)> &ATextAt);
// Those of a field over every record of the set. Nothing when the set has
// no such field.
QStringList OrviDistinctFieldTexts(TOrviMultiBizObjectSet &ASet, const QString &AFieldName);

// The marked entries of a column's filter menu.
enum TOrviFilterMenuMark : std::uint8_t {
    fmmNone,
    fmmEqual,
    fmmNotEqual,
    fmmGreater,
    fmmGreaterEqual,
    fmmLess,
    fmmLessEqual,
    fmmBeginIs,
    fmmBeginIsNot,
    fmmEndIs,
    fmmEndIsNot,
    fmmLike,
    fmmNotLike,
    fmmBetween,
};

class TOrviExcelFilterItem : public TOrviFilterItem
{
public:
    bool UseCustomFilter = false;

    // Custom: the record does not match the expressions; value list: the
    // cell's display text ("是" or "否" for Booleans) is a hidden value.
    bool CheckIsNeedHide(const TOrviBizCell &AFilerCell);
    // The same for a cell whose display text is known.
    bool CheckIsNeedHide(const TOrviBizCell &AFilerCell, const QString &ADisplayText);
    // Hides each record of the list that the item hides and takes it out.
    void FilterRow(TOrviMultiBizObjectSet &ABizObjectSet, TOrviFilterRowList &ARowList);
    // Takes the records the item hides out of the list, the others keeping
    // their order; AOnHide (if any) sees each, from the last to the first.
    // Linear in the list's length.
    void RemoveNeedHideRows(TOrviMultiBizObjectSet &ABizObjectSet, TOrviFilterRowList &ARowList,
                            const std::function<void(TOrviGridBizObject *ARow)> &AOnHide = {});
    // Nothing when the set has no field of the item's name; else the
    // executors are rebuilt and AAction runs for each record to hide, from
    // the last to the first.
    void DoActionAtNeedHideRow(TOrviMultiBizObjectSet &ABizObjectSet, const TOrviFilterRowList &ARowList,
                               const TOrviFilterRowsItemAction &AAction);

    void AddFilterValue(const QString &AValue);
    void AddVisibleValue(const QString &AValue);
    void ClearFilterInfo();
    QString GetFilterValue(int AIndex) const { return FFilterValueList.at(AIndex); }
    int FilterValueCount() const { return FFilterValueList.count(); }
    bool IsFilteredValue(const QString &AValue) const;
    bool IsNotFilter() const { return FFilterValueList.isEmpty(); }
    const QStringList &VisibleValues() const { return FVisibleValueList; }

    bool HasFilterInfo() const override;
    QString GetCaption() const override;
    QString GetHint() const override;
    virtual QString GetFilterMenuCaption() const = 0;

    // The item holds exactly (>=, from) and (<, to), as "yyyy-MM-dd" texts.
    bool CheckSelectedDate(const QDate &ADateFrom, const QDate &ADateTo) const;
    // The operator entry the item's conditions mark: only with custom
    // conditions; one expression marks its operator, >= then <= marks
    // between, a fuzzy item marks "包含".
    TOrviFilterMenuMark MenuMark() const;

    // The display text of a cell as the value list compares it.
    static QString DisplayText(const TOrviBizCell &ACell);

    // The custom dialog the menu entries open (borrowed).
    void InitFilterView(TFilterView *AFilterView) { FFilterView = AFilterView; }
    // The entries of the column's filter menu: each loads the item into the
    // custom dialog and opens it with the entry's preset; the entries the
    // item's conditions mark come selected.
    virtual void GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack) = 0;

protected:
    // One entry of an operator menu (an operator, "介于", "自定义筛选" or a
    // separator).
    struct TMenuEntry;

    virtual TOrviFilterMenuMark OperatorMark(TOrviFilterOperator AOperator) const;
    void AddMenus(const TOrviAddMenuItemProc &AAdd, const TMenuEntry *AEntries, std::size_t ACount);
    // An operator entry: ShowDef with AOperator.
    void AddOperatorMenu(const TOrviAddMenuItemProc &AAdd, const char16_t *ACaption, TOrviFilterOperator AOperator);
    void AddBetweenMenu(const TOrviAddMenuItemProc &AAdd);
    void AddCustomMenu(const TOrviAddMenuItemProc &AAdd);
    static void AddSeparator(const TOrviAddMenuItemProc &AAdd);
    // Loads the item into the dialog, then runs AOpen on it.
    std::function<void()> OpenDialog(TOrviFilterMenuMark AChosen, std::function<void(TFilterView &)> AOpen);
    bool IsMarked(TOrviFilterMenuMark AEntry) const;

    TFilterView *FFilterView = nullptr;

private:
    QString ValueHint() const;

    // The operator entry chosen last: choosing "等于" marks it from then on.
    TOrviFilterMenuMark FLastChosen = fmmNone;

    QStringList FFilterValueList;
    QSet<QString> FFilterValueKeys;
    QStringList FVisibleValueList;
};

class TOrviStrFilterItem : public TOrviExcelFilterItem
{
public:
    QString GetFilterMenuCaption() const override { return QStringLiteral("文本筛选"); }

    void GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack) override;

protected:
    TOrviFilterMenuMark OperatorMark(TOrviFilterOperator AOperator) const override;
};

class TOrviNumberFilterItem : public TOrviExcelFilterItem
{
public:
    QString GetFilterMenuCaption() const override { return QStringLiteral("数字筛选"); }
    void GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack) override;
};

class TOrviDateFilterItem : public TOrviExcelFilterItem
{
public:
    QString GetFilterMenuCaption() const override { return QStringLiteral("日期筛选"); }
    // Quick ranges for dates; a date-time column offers only "自定义筛选".
    void GetFilterSubMenus(const TOrviAddMenuItemProc &aAddMenuCallBack) override;

    // The quick range the item's two conditions hold, in the order
    // yesterday, today, tomorrow, months, weeks, quarters, years; -1 for
    // none. Ranges are those of today's clock.
    int SelectedRange() const;
};

class TOrviBooleanFilterItem : public TOrviExcelFilterItem
{
public:
    QString GetFilterMenuCaption() const override { return QStringLiteral("布尔筛选"); }
    void GetFilterSubMenus(const TOrviAddMenuItemProc &) override {}
};

class TOrviExcelFilterManager : public TOrviList<TOrviExcelFilterItem>
{
public:
    // The item kind of the field's type, appended. Raises "Constuct FiterItem
    // with Field <caption> error!" for a type above lftTimestamp.
    TOrviExcelFilterItem *ConstuctFiterItem(TOrviFieldMap &AFieldMap);
    // Hides the records the items hide and shows every other; the number of
    // records left visible.
    int ExecuteFilter(TOrviMultiBizObjectSet &ABizObjectSet);
    void StoreFilterField();
    // No item but AFilter hides the record by its own field.
    bool IsOnlyHideByFilter(const TOrviExcelFilterItem *AFilter, TOrviBizObject &ARow) const;
};
