#pragma once
// The filter views of a list column. TOrviBaseFilerView is the drop-down
// both share: it hands an edited item back through OnSaveFilterItem (IsDel
// when the item no longer filters) and asks its owner for the values a
// column offers. TFilterView is the custom dialog: up to two conditions
// joined by and or or, or (for text fields, when allowed) a fuzzy list of
// texts; it edits the item it was last given and never owns it. Date
// conditions get the quick ranges of TOrviDayBetween. Main thread only.

#include "OrviDropDownBaseView.h"
#include "OrviFilterExecutor.h"
#include "OrviFieldType.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDate;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolBar;
class TOrviFilterDateEdit;
class TOrviFilterItem;
struct TOrviDateRange;

using TOrviSaveFilerItemEvent = std::function<void(TOrviFilterItem *AFilterItem, bool IsDel)>;
using TOrviGetFilerValuesEvent = std::function<void(TOrviFilterItem *AFilterItem, QStringList &AValueList)>;

class TOrviBaseFilerView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    using TOrviDropDownBaseView::TOrviDropDownBaseView;

    virtual void UpdateFilterItem(TOrviFilterItem *AFilterItem) = 0;

    TOrviSaveFilerItemEvent OnSaveFilterItem;
    TOrviGetFilerValuesEvent OnGetFilerValues;

protected:
    void SaveFilterItem(TOrviFilterItem *AFilterItem, bool IsDel) const;
    // A message under "提示" that leaves the view open although the message
    // takes the activation.
    void ShowHint(const QString &AMsg);
    // Centred on the application's active window, else on the screen.
    void ShowCentred();
};

class TFilterView : public TOrviBaseFilerView
{
    Q_OBJECT
public:
    explicit TFilterView(QWidget *AOwner = nullptr);
    ~TFilterView() override;

    static std::unique_ptr<TFilterView> BuildFilterView(QWidget *AOwner, TOrviSaveFilerItemEvent ASaveFilterItemProc,
                                                        TOrviGetFilerValuesEvent AGetFilerValuesProc, bool IsAutoHide);

    // Loads the item into the pages; the view keeps it, borrowed.
    void UpdateFilterItem(TOrviFilterItem *AFilterItem) override;
    TOrviFilterItem *FilterItem() const { return FFilterItem; }
    bool AllowFuzzyFilter() const { return FAllowFuzzyFilter; }
    void SetAllowFuzzyFilter(bool AValue) { FAllowFuzzyFilter = AValue; }

    // The custom page with operator 1 preset, shown centred.
    void ShowDef(TOrviFilterOperator ADefFilterOperator);
    void DoBetween(TOrviFilterOperator ADefFilterOperator1, TOrviFilterOperator ADefFilterOperator2);
    void Docustom();

    // The quick ranges: from (>=) and to (<) into the two date boxes.
    void DoToday();
    void DoYesterDay();
    void DoTomorrow();
    void DoThisWeek();
    void DoLastWeek();
    void DoNextWeek();
    void DoInstinstant();
    void DoLastMonth();
    void DoNextMonth();
    void DoThisPrada();
    void DoLastPrada();
    void DoNextPrada();
    void DoThisYear();
    void DoLastYear();
    void DoNextYear();
    void UpdateBetweenDateTime(TOrviFilterOperator ADateFromOperator, TOrviFilterOperator ADateToOperator,
                               const QDate &ADateFrom, const QDate &ADataTo);

    // The operator a combo shows, as its list index less one; -1 for blank.
    static int OperatorIndex(TOrviFilterOperator AOperator);

    QTabWidget *pgcFilter;
    QWidget *tsFuzzy;
    QWidget *tsCustom;
    QCheckBox *chcIsInverse;
    QCheckBox *chcIncludeEmpty;
    QTableWidget *gridStrSet;
    QLabel *lblTitle;
    QComboBox *cbbOperator1;
    QComboBox *cbbOperator2;
    QComboBox *cbbValue1;
    QComboBox *cbbValue2;
    TOrviFilterDateEdit *edtDateTime1;
    TOrviFilterDateEdit *edtDateTime2;
    QRadioButton *rbAnd;
    QRadioButton *rbOr;
    QToolBar *tbDateRange;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QPushButton *btnClear;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;

private:
    // One condition's widgets.
    struct TCondition
    {
        QComboBox *Operator;
        QComboBox *Value;
        TOrviFilterDateEdit *Date;
    };

    void CreateFuzzyPage();
    void CreateCustomPage();
    void CreateDateRangeBar(QWidget &AParent);
    void CreateButtons();

    TOrviFieldType FieldType() const;
    bool IsDateField() const;
    bool IsFuzzyOffered() const;
    TCondition Condition(int AIndex) const;
    QString ConditionValue(const TCondition &ACondition) const;

    void PrepareCustomPage();
    void PrepareValueBoxes();
    void PrepareByFieldType();
    // The blank entry and the first ACount operators.
    void FillOperators(QComboBox &ACombo, int ACount) const;
    void MakeValueEditable(QComboBox &ACombo, bool AEditable);
    void LoadCustomPage();
    void LoadCondition(const TCondition &ACondition, int AExpressionIndex);
    void ResetFuzzyPage(int ARowCount);
    void LoadFuzzyPage();
    void UpdateHints();
    void SetOperator(QComboBox &ACombo, TOrviFilterOperator AOperator);
    // Value 2, operator 2 and the and/or choice.
    void SetSecondConditionEnabled(bool AEnabled);
    void ApplyRange(const TOrviDateRange &ARange);

    bool IsKeyAllowed(const QKeyEvent &AKey, const QLineEdit &AEdit) const;
    bool HandleEnter(QObject &AWatched);
    void FuzzyTextChanged(int ARow);

    void DoOK();
    void DoClear();
    bool CheckCustomInput();
    bool CheckCondition(int AIndex);
    void SaveCustomPage();
    void SaveFuzzyPage();

    TOrviFilterItem *FFilterItem = nullptr;
    bool FAllowFuzzyFilter = false;
    QPoint FDragOffset;
};
