/*
 * Runs the custom filter dialog, which edits a filter item on one of two pages: up to two
 * conditions joined by and/or, or a fuzzy list of texts. UpdateFilterItem must come first: it
 * resets the pages for the field's type and loads the item's expressions. DoOK checks the custom
 * page, writes the current page back as expressions and FilterKind, and reports through
 * SaveFilterItem, with IsDel set when no expression is left. Operator combos start with a blank
 * entry, so an index is the operator's value plus one, and 0 leaves a condition unused.
 */
#include "OrviFilterView.h"

#include "GxFormulaEnvironment.h"
#include "OrviDayBetween.h"
#include "OrviFilterDateEdit.h"
#include "OrviFilterItem.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace OrviFilterViewP {

// The offered operators, lfoEqual to lfoNotLike, as the combos list them
// after their blank entry.
constexpr int OfferedOperatorCount = lfoNotLike + 1;

// The position is the operator's value, so the order must follow TOrviFilterOperator, here and in
// the date captions below; a swap would save a different operator than the one shown.
const char16_t *const OperatorCaptions[OfferedOperatorCount] = {
    u"等于", u"不等于", u"大于",   u"大于或等于", u"小于",  u"小于或者等于",
    u"开头是", u"开头不是", u"结尾是", u"结尾不是", u"包含", u"不包含",
};

const char16_t *const DateOperatorCaptions[OfferedOperatorCount] = {
    u"等于",   u"不等于",   u"在以下日期之后", u"在以下日期之后或与之等于", u"在以下日期之前", u"在以下日期之前或与之等于",
    u"开头是", u"开头不是", u"结尾是",         u"结尾不是",                 u"包含",           u"不包含",
};

bool IsIntegerType(TOrviFieldType AType)
{
    return AType == lftInteger || AType == lftBigInt;
}

bool IsFloatType(TOrviFieldType AType)
{
    return AType == lftFloat || AType == lftDouble;
}

bool IsTextType(TOrviFieldType AType)
{
    return AType == lftString || AType == lftMemo;
}

// 等于 and 不等于: an empty value then tests emptiness.
bool IsEqualityIndex(int AIndex)
{
    return AIndex == lfoEqual + 1 || AIndex == lfoNotEqual + 1;
}

// AIndex is a combo index of 1 or more. Index 1 with "abc" gives lfoEqual and with an empty value
// lfoEqualEmpty, while a greater-than with an empty value stays as it is. OperatorIndex is the way
// back.
TOrviFilterOperator SavedOperator(int AIndex, const QString &AValue)
{
    const auto op = TOrviFilterOperator(AIndex - 1);
    if (AValue.isEmpty() && op == lfoEqual)
        return lfoEqualEmpty;
    if (AValue.isEmpty() && op == lfoNotEqual)
        return lfoNotEqualEmpty;
    return op;
}

// One entry of a date menu: its text and the method a click calls.
struct TRangeEntry
{
    const char16_t *Caption;
    void (TFilterView::*Apply)();
};

// The window the user works in: the active one unless it is a drop-down
// or dialog of its own, else the first visible ordinary window.
QWidget *MainWindow()
{
    const auto isMain = [](const QWidget *AWidget) {
        return AWidget && AWidget->isVisible() && AWidget->windowType() == Qt::Window;
    };
    if (QWidget *active = QApplication::activeWindow(); isMain(active))
        return active;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (isMain(widget))
            return widget;
    return nullptr;
}

} // namespace OrviFilterViewP

// The handler is optional; without one the filter goes nowhere.
void TOrviBaseFilerView::SaveFilterItem(TOrviFilterItem *AFilterItem, bool IsDel) const
{
    if (OnSaveFilterItem)
        OnSaveFilterItem(AFilterItem, IsDel);
}

// Auto-hide is off while the message shows, so that the view stays up for the user to mend the
// input. The guard restores the former setting, even after an exception.
void TOrviBaseFilerView::ShowHint(const QString &AMsg)
{
    const bool autoHide = AutoHide();
    SetAutoHide(false);
    const auto restore = qScopeGuard([this, autoHide] { SetAutoHide(autoHide); });
    ShowHintMsg(AMsg, QStringLiteral("提示"));
}

// The size is settled first, since the position depends on it. A 400 × 300 view over a 1000 × 800
// window at (100, 100) has the centre (599, 499) and goes to (399, 349).
void TOrviBaseFilerView::ShowCentred()
{
    adjustSize();
    QRect area;
    if (const QWidget *main = OrviFilterViewP::MainWindow())
        area = main->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
    Show();
    raise();
}

// The order matters: both pages add themselves to pgcFilter, and CreateButtons casts the view's
// layout to the QVBoxLayout made here.
TFilterView::TFilterView(QWidget *AOwner) : TOrviBaseFilerView(AOwner)
{
    SetCaption(QStringLiteral("自定义自动筛选方式"));
    setWindowOpacity(230 / 255.0);
    auto *layout = new QVBoxLayout(this);
    pgcFilter = new QTabWidget(this);
    layout->addWidget(pgcFilter, 1);
    CreateFuzzyPage();
    CreateCustomPage();
    CreateButtons();
}

TFilterView::~TFilterView() = default;

// The handlers can be set after construction because the constructor does not call them; values
// are asked for in UpdateFilterItem.
std::unique_ptr<TFilterView> TFilterView::BuildFilterView(QWidget *AOwner, TOrviSaveFilerItemEvent ASaveFilterItemProc,
                                                          TOrviGetFilerValuesEvent AGetFilerValuesProc, bool IsAutoHide)
{
    auto view = std::make_unique<TFilterView>(AOwner);
    view->OnSaveFilterItem = std::move(ASaveFilterItemProc);
    view->OnGetFilerValues = std::move(AGetFilerValuesProc);
    view->SetAutoHide(IsAutoHide);
    return view;
}

void TFilterView::CreateFuzzyPage()
{
    tsFuzzy = new QWidget;
    auto *layout = new QVBoxLayout(tsFuzzy);
    layout->addWidget(new QLabel(QStringLiteral("查找包含以下项目的内容            "), tsFuzzy));
    auto *checks = new QHBoxLayout;
    chcIsInverse = new QCheckBox(QStringLiteral("反向查询   "), tsFuzzy);
    chcIncludeEmpty = new QCheckBox(QStringLiteral("包含空白文本"), tsFuzzy);
    checks->addWidget(chcIsInverse);
    checks->addWidget(chcIncludeEmpty);
    checks->addStretch();
    layout->addLayout(checks);
    gridStrSet = new QTableWidget(6, 1, tsFuzzy);
    gridStrSet->horizontalHeader()->hide();
    gridStrSet->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(gridStrSet, 1);
    // Typing in the last row adds another, so the list has no fixed limit.
    connect(gridStrSet, &QTableWidget::cellChanged, this, [this](int ARow, int) { FuzzyTextChanged(ARow); });
    pgcFilter->addTab(tsFuzzy, QStringLiteral("模糊查找"));
}

void TFilterView::CreateCustomPage()
{
    tsCustom = new QWidget;
    auto *layout = new QGridLayout(tsCustom);
    lblTitle = new QLabel(QStringLiteral("自定义筛选:"), tsCustom);
    layout->addWidget(lblTitle, 0, 0, 1, 3);
    cbbOperator1 = new QComboBox(tsCustom);
    cbbOperator2 = new QComboBox(tsCustom);
    cbbValue1 = new QComboBox(tsCustom);
    cbbValue2 = new QComboBox(tsCustom);
    edtDateTime1 = new TOrviFilterDateEdit(tsCustom);
    edtDateTime2 = new TOrviFilterDateEdit(tsCustom);
    // Each condition has a combo and a date box side by side, and PrepareValueBoxes shows one of
    // them by the field's type.
    layout->addWidget(cbbOperator1, 1, 0);
    layout->addWidget(cbbValue1, 1, 1);
    layout->addWidget(edtDateTime1, 1, 2);
    auto *joins = new QHBoxLayout;
    rbAnd = new QRadioButton(QStringLiteral("与(&A)"), tsCustom);
    rbOr = new QRadioButton(QStringLiteral("或(&O)"), tsCustom);
    rbAnd->setChecked(true);
    joins->addWidget(rbAnd);
    joins->addWidget(rbOr);
    joins->addStretch();
    layout->addLayout(joins, 2, 0, 1, 3);
    layout->addWidget(cbbOperator2, 3, 0);
    layout->addWidget(cbbValue2, 3, 1);
    layout->addWidget(edtDateTime2, 3, 2);
    CreateDateRangeBar(*tsCustom);
    layout->addWidget(tbDateRange, 4, 0, 1, 3);
    // Signals are connected once both conditions exist, since UpdateHints goes over the two of
    // them. The event filter lets Enter move on from an operator.
    for (QComboBox *combo : {cbbOperator1, cbbOperator2}) {
        combo->installEventFilter(this);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { UpdateHints(); });
    }
    for (QComboBox *combo : {cbbValue1, cbbValue2})
        MakeValueEditable(*combo, true);
    for (TOrviFilterDateEdit *edit : {edtDateTime1, edtDateTime2})
        edit->Edit()->installEventFilter(this);
    pgcFilter->addTab(tsCustom, QStringLiteral("自定义筛选"));
}

// The entries just fill in the two conditions, so the user can still change the dates before OK.
// InstantPopup opens the menu at a plain click, as the buttons have no action of their own.
void TFilterView::CreateDateRangeBar(QWidget &AParent)
{
    using OrviFilterViewP::TRangeEntry;
    struct TGroup
    {
        const char16_t *Caption;
        TRangeEntry Entries[3];
    };
    static const TGroup groups[] = {
        {u"年", {{u"明年", &TFilterView::DoNextYear}, {u"今年", &TFilterView::DoThisYear}, {u"去年", &TFilterView::DoLastYear}}},
        {u"月", {{u"上月", &TFilterView::DoLastMonth}, {u"本月", &TFilterView::DoInstinstant}, {u"下月", &TFilterView::DoNextMonth}}},
        {u"日", {{u"昨天", &TFilterView::DoYesterDay}, {u"今天", &TFilterView::DoToday}, {u"明天", &TFilterView::DoTomorrow}}},
        {u"季度", {{u"上季度", &TFilterView::DoLastPrada}, {u"本季度", &TFilterView::DoThisPrada}, {u"下季度", &TFilterView::DoNextPrada}}},
        {u"周", {{u"上周", &TFilterView::DoLastWeek}, {u"本周", &TFilterView::DoThisWeek}, {u"下周", &TFilterView::DoNextWeek}}},
    };
    tbDateRange = new QToolBar(&AParent);
    for (const TGroup &group : groups) {
        auto *button = new QToolButton(tbDateRange);
        button->setText(QString::fromUtf16(group.Caption));
        button->setPopupMode(QToolButton::InstantPopup);
        auto *menu = new QMenu(button);
        for (const TRangeEntry &entry : group.Entries)
            menu->addAction(QString::fromUtf16(entry.Caption), this, entry.Apply);
        button->setMenu(menu);
        tbDateRange->addWidget(button);
    }
}

void TFilterView::CreateButtons()
{
    auto *buttons = new QHBoxLayout;
    btnClear = new QPushButton(QStringLiteral("置空"), this);
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnClear->setObjectName(QStringLiteral("btnClear"));
    buttons->addWidget(btnClear);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { DoOK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { hide(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { DoClear(); });
}

// Without an item or a field the dialog behaves as for text, so the callers need no null test.
TOrviFieldType TFilterView::FieldType() const
{
    return FFilterItem && FFilterItem->Field() ? FFilterItem->Field()->FieldType() : lftString;
}

bool TFilterView::IsDateField() const
{
    const TOrviFieldType type = FieldType();
    return type == lftDate || type == lftTime || type == lftTimestamp;
}

bool TFilterView::IsFuzzyOffered() const
{
    return FAllowFuzzyFilter && OrviFilterViewP::IsTextType(FieldType());
}

// 0 is the first condition and any other number the second.
TFilterView::TCondition TFilterView::Condition(int AIndex) const
{
    return AIndex == 0 ? TCondition{cbbOperator1, cbbValue1, edtDateTime1}
                       : TCondition{cbbOperator2, cbbValue2, edtDateTime2};
}

// A date typed in another client format is stored in the box's own form.
QString TFilterView::ConditionValue(const TCondition &ACondition) const
{
    return IsDateField() ? ACondition.Date->Text() : ACondition.Value->currentText();
}

// The two emptiness operators have no entry of their own and show as 等于 and 不等于 with an empty
// value. An operator that is not offered gives -1, which SetOperator turns into the blank entry.
int TFilterView::OperatorIndex(TOrviFilterOperator AOperator)
{
    if (AOperator == lfoEqualEmpty)
        return lfoEqual;
    if (AOperator == lfoNotEqualEmpty)
        return lfoNotEqual;
    return AOperator < OrviFilterViewP::OfferedOperatorCount ? int(AOperator) : -1;
}

// The custom page is prepared in either case, because it wipes what the previous item left and
// fills the combos that loading selects from. A null item leaves both pages at their defaults.
void TFilterView::UpdateFilterItem(TOrviFilterItem *AFilterItem)
{
    FFilterItem = AFilterItem;
    const bool fuzzy = IsFuzzyOffered();
    pgcFilter->tabBar()->setVisible(fuzzy);
    PrepareCustomPage();
    if (fuzzy && FFilterItem && FFilterItem->FilterKind == lfkFuzzy) {
        LoadFuzzyPage();
        pgcFilter->setCurrentWidget(tsFuzzy);
        return;
    }
    LoadCustomPage();
    ResetFuzzyPage(5);
    pgcFilter->setCurrentWidget(tsCustom);
}

// The second condition is enabled again before PrepareByFieldType, which turns it off for
// Booleans. UpdateHints comes last since FillOperators blocks the signal that would otherwise call
// it.
void TFilterView::PrepareCustomPage()
{
    const QString caption = FFilterItem && FFilterItem->Field() ? FFilterItem->Field()->Caption() : QString();
    lblTitle->setText(QStringLiteral("自定义筛选:%1 ").arg(caption));
    PrepareValueBoxes();
    cbbOperator2->setCurrentIndex(0);
    cbbValue1->setCurrentText(QString());
    cbbValue2->setCurrentText(QString());
    SetSecondConditionEnabled(true);
    rbAnd->setChecked(true);
    PrepareByFieldType();
    UpdateHints();
}

void TFilterView::PrepareValueBoxes()
{
    const bool isDate = IsDateField();
    const bool isTime = FieldType() == lftTime;
    // Refilling and making the boxes editable undoes what a Boolean field before this one left: a
    // single operator and a fixed True/False list.
    FillOperators(*cbbOperator1, OrviFilterViewP::OfferedOperatorCount);
    FillOperators(*cbbOperator2, OrviFilterViewP::OfferedOperatorCount);
    MakeValueEditable(*cbbValue1, true);
    MakeValueEditable(*cbbValue2, true);
    QStringList values;
    if (OnGetFilerValues)
        OnGetFilerValues(FFilterItem, values);
    for (QComboBox *combo : {cbbValue1, cbbValue2}) {
        combo->clear();
        combo->addItems(values);
        combo->setVisible(!isDate);
    }
    for (TOrviFilterDateEdit *edit : {edtDateTime1, edtDateTime2}) {
        // The kind comes before the value, because SetDateTime writes the text in the kind's
        // format.
        edit->SetKind(isTime ? TOrviFilterDateEdit::dekTime : TOrviFilterDateEdit::dekDate);
        edit->SetDateTime(TGxFormulaEnvironment::Current().Now());
        edit->setVisible(isDate);
    }
    tbDateRange->setVisible(isDate && !isTime);
}

// The blocker keeps the clearing and adding from calling UpdateHints halfway. The first item added
// to an empty combo becomes current, so the blank entry is selected afterwards.
void TFilterView::FillOperators(QComboBox &ACombo, int ACount) const
{
    const QSignalBlocker blocker(ACombo);
    const auto &captions = IsDateField() ? OrviFilterViewP::DateOperatorCaptions : OrviFilterViewP::OperatorCaptions;
    ACombo.clear();
    ACombo.addItem(QString());
    for (int i = 0; i < ACount; ++i)
        ACombo.addItem(QString::fromUtf16(captions[i]));
}

// Qt makes a new line edit when a combo turns editable and deletes it when it turns back, so the
// event filter has to be installed anew at each change. A fixed list takes its keys itself.
void TFilterView::MakeValueEditable(QComboBox &ACombo, bool AEditable)
{
    if (ACombo.isEditable() == AEditable)
        return;
    ACombo.setEditable(AEditable);
    if (AEditable) {
        // Otherwise Enter would add the typed text to the list.
        ACombo.setInsertPolicy(QComboBox::NoInsert);
        ACombo.lineEdit()->installEventFilter(this);
    } else {
        ACombo.installEventFilter(this);
    }
}

// Text fields start with 包含, numbers with 等于, and dates stay on the blank entry. LoadCondition
// replaces the default when the item has a saved condition.
void TFilterView::PrepareByFieldType()
{
    const TOrviFieldType type = FieldType();
    if (OrviFilterViewP::IsTextType(type)) {
        SetOperator(*cbbOperator1, lfoLike);
    } else if (OrviFilterViewP::IsIntegerType(type) || OrviFilterViewP::IsFloatType(type)) {
        SetOperator(*cbbOperator1, lfoEqual);
    } else if (type == lftBoolean) {
        // Only "等于".
        FillOperators(*cbbOperator1, 1);
        SetOperator(*cbbOperator1, lfoEqual);
        MakeValueEditable(*cbbValue1, false);
        cbbValue1->clear();
        // The texts are spelled as TOrviFillerHelper spells Boolean cells.
        cbbValue1->addItems({QStringLiteral("True"), QStringLiteral("False")});
        SetSecondConditionEnabled(false);
    }
}

// The second date box is left out because only a Boolean turns the condition off, and its date
// boxes are hidden.
void TFilterView::SetSecondConditionEnabled(bool AEnabled)
{
    for (QWidget *widget : std::initializer_list<QWidget *>{cbbValue2, cbbOperator2, rbAnd, rbOr})
        widget->setEnabled(AEnabled);
}

// lfoEqual selects entry 1. A Boolean's combo has two entries, so an operator beyond them, such as
// lfoLike, leaves the selection alone.
void TFilterView::SetOperator(QComboBox &ACombo, TOrviFilterOperator AOperator)
{
    const int index = OperatorIndex(AOperator) + 1;
    if (index < ACombo.count())
        ACombo.setCurrentIndex(index);
}

void TFilterView::LoadCustomPage()
{
    if (!FFilterItem)
        return;
    if (FFilterItem->HasFilterExpression1())
        LoadCondition(Condition(0), 0);
    if (!FFilterItem->HasFilterExpression2())
        return;
    // The join is kept on the second expression and tells how it is tied to the first.
    LoadCondition(Condition(1), 1);
    if (!IsDateField() && !FFilterItem->GetExpression(1)->IsAnd)
        rbOr->setChecked(true);
}

// The expression must exist, which the callers test first. In a fixed list a text that is not
// found gives -1 and clears the selection.
void TFilterView::LoadCondition(const TCondition &ACondition, int AExpressionIndex)
{
    const TOrviFilterExpression &expression = *FFilterItem->GetExpression(AExpressionIndex);
    SetOperator(*ACondition.Operator, expression.FilterOperator);
    if (IsDateField()) {
        ACondition.Date->LoadText(expression.CompareStrValue);
    } else if (ACondition.Value->isEditable()) {
        ACondition.Value->setCurrentText(expression.CompareStrValue);
    } else {
        ACondition.Value->setCurrentIndex(ACondition.Value->findText(expression.CompareStrValue));
    }
}

// Without the blocker the grid's changes could reach FuzzyTextChanged while it is being reset.
void TFilterView::ResetFuzzyPage(int ARowCount)
{
    const QSignalBlocker blocker(gridStrSet);
    chcIsInverse->setChecked(false);
    chcIncludeEmpty->setChecked(false);
    gridStrSet->clearContents();
    gridStrSet->setRowCount(ARowCount);
}

void TFilterView::LoadFuzzyPage()
{
    // One row more than there are expressions leaves room to type, with six as the minimum: 3
    // expressions give 6 rows and 7 give 8.
    ResetFuzzyPage(std::max(FFilterItem->Count() + 1, 6));
    // The blocker inside ResetFuzzyPage is gone by now, and setItem signals a change too.
    const QSignalBlocker blocker(gridStrSet);
    int row = 0;
    for (int i = 0; i < FFilterItem->Count(); ++i) {
        const TOrviFilterExpression &expression = *FFilterItem->GetExpression(i);
        // The emptiness test is shown by the check box, not in the list. That is why row counts
        // apart from i and leaves no gap.
        if (expression.FilterOperator == lfoEqualEmpty) {
            chcIncludeEmpty->setChecked(true);
            continue;
        }
        // One such expression is enough, since SaveFuzzyPage gives all the texts the same
        // operator.
        if (expression.FilterOperator == lfoNotLike)
            chcIsInverse->setChecked(true);
        gridStrSet->setItem(row++, 0, new QTableWidgetItem(expression.CompareStrValue));
    }
}

// With six rows, text in row 5 makes it seven. Clearing a cell or changing an earlier row adds
// nothing.
void TFilterView::FuzzyTextChanged(int ARow)
{
    const QTableWidgetItem *item = gridStrSet->item(ARow, 0);
    if (ARow == gridStrSet->rowCount() - 1 && item && !item->text().isEmpty())
        gridStrSet->setRowCount(gridStrSet->rowCount() + 1);
}

// The hint for 等于 and 不等于 is 空白 because an empty value is allowed there and tests for emptiness.
// It runs at each operator change and after a new item is prepared.
void TFilterView::UpdateHints()
{
    const TOrviFieldType type = FieldType();
    const bool isNumber = OrviFilterViewP::IsIntegerType(type) || OrviFilterViewP::IsFloatType(type);
    for (int i = 0; i < 2; ++i) {
        const TCondition condition = Condition(i);
        const bool isEquality = OrviFilterViewP::IsEqualityIndex(condition.Operator->currentIndex());
        // A Boolean's drop-down list has no edit, so no hint.
        if (QLineEdit *edit = condition.Value->lineEdit())
            edit->setPlaceholderText(isEquality ? QStringLiteral("空白")
                                     : isNumber ? QStringLiteral("请输入数字")
                                                : QStringLiteral("请输入字符"));
        condition.Date->SetPlaceholderText(isEquality ? QStringLiteral("空白") : QStringLiteral("请输入或选择日期"));
    }
}

// Fields that are not numeric take any key. For numbers an "e" is refused, so 1e5 cannot be typed.
// Values picked from the list do not pass through here, so CheckCondition parses the text again.
bool TFilterView::IsKeyAllowed(const QKeyEvent &AKey, const QLineEdit &AEdit) const
{
    const TOrviFieldType type = FieldType();
    const bool isInteger = OrviFilterViewP::IsIntegerType(type);
    if (!isInteger && !OrviFilterViewP::IsFloatType(type))
        return true;
    // Keys without text, such as the arrows, must get through or the cursor could not move.
    const QString text = AKey.text();
    if (text.isEmpty())
        return true;
    const QChar key = text.at(0);
    // A leading "-" makes negative numbers possible.
    if (key == u'-')
        return AEdit.cursorPosition() == 0 && !AEdit.text().startsWith(u'-');
    if (key.isDigit() || (key == u'.' && !isInteger))
        return true;
    return key == QChar(8) || key == QChar(3) || key == QChar(22) || key == QChar(24) || key == QChar(13);
}

// Enter is taken before the key test, so it works for all field types. The line edits are asked
// for at each key because MakeValueEditable replaces them; a fixed list has none, and null matches
// no watched object.
bool TFilterView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return TOrviBaseFilerView::eventFilter(AWatched, AEvent);
    const auto &key = static_cast<const QKeyEvent &>(*AEvent);
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return HandleEnter(*AWatched);
    const bool isValueEdit = AWatched == cbbValue1->lineEdit() || AWatched == cbbValue2->lineEdit();
    if (isValueEdit && !IsKeyAllowed(key, static_cast<const QLineEdit &>(*AWatched)))
        return true;
    return TOrviBaseFilerView::eventFilter(AWatched, AEvent);
}

// Enter walks from the first operator to its value, then to the second operator and its value, and
// from there clicks OK. True swallows the key; false leaves it to the widget.
bool TFilterView::HandleEnter(QObject &AWatched)
{
    const auto valueOf = [this](const TCondition &ACondition) -> QWidget * {
        return IsDateField() ? static_cast<QWidget *>(ACondition.Date->Edit()) : ACondition.Value;
    };
    const auto isValue = [&AWatched](const TCondition &ACondition) {
        // Both the combo and its line edit are compared, as a Boolean's fixed list receives the
        // key itself.
        return &AWatched == ACondition.Value || &AWatched == ACondition.Value->lineEdit() ||
               &AWatched == ACondition.Date->Edit();
    };
    const TCondition first = Condition(0);
    const TCondition second = Condition(1);
    if (&AWatched == first.Operator)
        valueOf(first)->setFocus();
    else if (isValue(first))
        second.Operator->setFocus();
    else if (&AWatched == second.Operator)
        valueOf(second)->setFocus();
    else if (isValue(second))
        btnOK->click();
    else
        return false;
    return true;
}

// Pressing at (350, 220) with the frame at (300, 200) stores (50, 20). Moving to (400, 260) then
// puts the frame at (350, 240), so the same point stays under the mouse.
void TFilterView::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        FDragOffset = AEvent->globalPosition().toPoint() - frameGeometry().topLeft();
    TOrviBaseFilerView::mousePressEvent(AEvent);
}

void TFilterView::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (AEvent->buttons() & Qt::LeftButton)
        move(AEvent->globalPosition().toPoint() - FDragOffset);
    TOrviBaseFilerView::mouseMoveEvent(AEvent);
}

// The item must have been loaded by UpdateFilterItem. With no expressions yet the values are
// emptied; otherwise they stay and just the first operator changes.
void TFilterView::ShowDef(TOrviFilterOperator ADefFilterOperator)
{
    pgcFilter->setCurrentWidget(tsCustom);
    if (FFilterItem && FFilterItem->Count() == 0) {
        cbbOperator2->setCurrentIndex(0);
        cbbValue1->setCurrentText(QString());
        cbbValue2->setCurrentText(QString());
    }
    SetOperator(*cbbOperator1, ADefFilterOperator);
    ShowCentred();
}

// Both values stay as loaded and only the operators are preset.
void TFilterView::DoBetween(TOrviFilterOperator ADefFilterOperator1, TOrviFilterOperator ADefFilterOperator2)
{
    pgcFilter->setCurrentWidget(tsCustom);
    SetOperator(*cbbOperator1, ADefFilterOperator1);
    SetOperator(*cbbOperator2, ADefFilterOperator2);
    ShowCentred();
}

void TFilterView::Docustom()
{
    ShowCentred();
}

// This fills the page but neither shows nor saves it; the filter changes when the user presses OK.
void TFilterView::UpdateBetweenDateTime(TOrviFilterOperator ADateFromOperator, TOrviFilterOperator ADateToOperator,
                                        const QDate &ADateFrom, const QDate &ADataTo)
{
    pgcFilter->setCurrentWidget(tsCustom);
    SetOperator(*cbbOperator1, ADateFromOperator);
    SetOperator(*cbbOperator2, ADateToOperator);
    edtDateTime1->SetDate(ADateFrom);
    edtDateTime2->SetDate(ADataTo);
}

// The end is excluded: a range from 1 March to 1 April takes in 31 March up to midnight, whatever
// time the cell holds.
void TFilterView::ApplyRange(const TOrviDateRange &ARange)
{
    UpdateBetweenDateTime(lfoGreaterEqual, lfoLess, ARange.From, ARange.To);
}

// The handlers from here to DoNextYear are called from the date menus and differ just in the range
// they fetch.
void TFilterView::DoToday()
{
    ApplyRange(TOrviDayBetween::GetToday());
}

void TFilterView::DoYesterDay()
{
    ApplyRange(TOrviDayBetween::GetYesterday());
}

void TFilterView::DoTomorrow()
{
    ApplyRange(TOrviDayBetween::GetTomorrow());
}

void TFilterView::DoThisWeek()
{
    ApplyRange(TOrviDayBetween::GetThisWeek());
}

void TFilterView::DoLastWeek()
{
    ApplyRange(TOrviDayBetween::GetLastWeek());
}

void TFilterView::DoNextWeek()
{
    ApplyRange(TOrviDayBetween::GetNextWeek());
}

void TFilterView::DoInstinstant()
{
    ApplyRange(TOrviDayBetween::GetThisMonth());
}

void TFilterView::DoLastMonth()
{
    ApplyRange(TOrviDayBetween::GetLastMonth());
}

void TFilterView::DoNextMonth()
{
    ApplyRange(TOrviDayBetween::GetNextMonth());
}

// This and the next two serve the 季度 menu.
void TFilterView::DoThisPrada()
{
    ApplyRange(TOrviDayBetween::GetThisPrada());
}

void TFilterView::DoLastPrada()
{
    ApplyRange(TOrviDayBetween::GetLastPrada());
}

void TFilterView::DoNextPrada()
{
    ApplyRange(TOrviDayBetween::GetNextPrada());
}

void TFilterView::DoThisYear()
{
    ApplyRange(TOrviDayBetween::GetThisYear());
}

void TFilterView::DoLastYear()
{
    ApplyRange(TOrviDayBetween::GetLastYear());
}

void TFilterView::DoNextYear()
{
    ApplyRange(TOrviDayBetween::GetNextYear());
}

// The fuzzy page takes any text and so needs no check. The dialog hides before the save, so the
// handler runs with it out of the way; a failed check leaves it open.
void TFilterView::DoOK()
{
    if (pgcFilter->currentWidget() == tsFuzzy) {
        hide();
        SaveFuzzyPage();
        return;
    }
    if (!CheckCustomInput())
        return;
    hide();
    SaveCustomPage();
}

// The item's expressions are left as they are here; IsDel tells the handler to remove the filter.
void TFilterView::DoClear()
{
    hide();
    SaveFilterItem(FFilterItem, true);
}

// The second condition is not looked at after the first fails, so the user gets one message at a
// time.
bool TFilterView::CheckCustomInput()
{
    return CheckCondition(0) && CheckCondition(1);
}

bool TFilterView::CheckCondition(int AIndex)
{
    const TCondition condition = Condition(AIndex);
    const TOrviFieldType type = FieldType();
    const int index = condition.Operator->currentIndex();
    // It returns false so that a check can report, move the focus and end in one statement.
    const auto fail = [this](QWidget *AField, const QString &AMsg) {
        ShowHint(AMsg);
        AField->setFocus();
        return false;
    };
    // A Boolean has no second condition, so index 1 passes, while the first must have an operator.
    if (type == lftBoolean)
        return AIndex > 0 || index > 0 || fail(condition.Operator, QStringLiteral("请选择一项"));
    // A blank operator means that the condition is unused, whatever its value box holds.
    if (index <= 0)
        return true;
    const QString value = condition.Value->currentText();
    // 等于 with an empty value asks for empty cells and must skip the number test, which would
    // refuse an empty text. 大于 with an empty value is refused.
    const bool emptyTest = OrviFilterViewP::IsEqualityIndex(index) && value.isEmpty();
    bool ok = true;
    if (OrviFilterViewP::IsIntegerType(type) && !emptyTest)
        value.toLongLong(&ok);
    else if (OrviFilterViewP::IsFloatType(type) && !emptyTest)
        value.toDouble(&ok);
    if (!ok)
        return fail(condition.Value, QStringLiteral("请输入正确的整数!"));
    const bool checksDate = type == lftDate || type == lftTimestamp;
    // A comparison such as 在以下日期之后 needs a date to compare with.
    if (checksDate && !OrviFilterViewP::IsEqualityIndex(index) && !condition.Date->HasValue())
        return fail(condition.Date, QStringLiteral("请输入有效的日期!"));
    return true;
}

// The old expressions go first, so the item ends up with just what the page shows.
void TFilterView::SaveCustomPage()
{
    if (!FFilterItem)
        return;
    FFilterItem->FilterKind = lfkCustom;
    FFilterItem->ClearFilterExpression();
    // The first expression stored carries true, having nothing before it to join. With 或 chosen,
    // two conditions are stored with true and false. If just the second is filled in, it becomes
    // the first expression and also gets true.
    bool isAnd = true;
    for (int i = 0; i < 2; ++i) {
        const TCondition condition = Condition(i);
        const int index = condition.Operator->currentIndex();
        if (index <= 0)
            continue;
        const QString value = ConditionValue(condition);
        FFilterItem->AddFilterExpression(OrviFilterViewP::SavedOperator(index, value), value, isAnd);
        isAnd = rbAnd->isChecked();
    }
    // With both operators blank nothing is left, so the save becomes a removal.
    SaveFilterItem(FFilterItem, FFilterItem->Count() == 0);
}

void TFilterView::SaveFuzzyPage()
{
    if (!FFilterItem)
        return;
    FFilterItem->FilterKind = lfkFuzzy;
    FFilterItem->ClearFilterExpression();
    const bool inverse = chcIsInverse->isChecked();
    for (int row = 0; row < gridStrSet->rowCount(); ++row) {
        const QTableWidgetItem *item = gridStrSet->item(row, 0);
        // Plain texts are joined by or, so a cell that contains one of them passes. Inverted texts
        // are joined by and, so a cell must contain none of them. Blank rows are skipped.
        if (item && !item->text().isEmpty())
            FFilterItem->AddFilterExpression(inverse ? lfoNotLike : lfoLike, item->text(), inverse);
    }
    // The emptiness test is joined by or even when inverted: not A, and not B, or empty.
    if (chcIncludeEmpty->isChecked())
        FFilterItem->AddFilterExpression(lfoEqualEmpty, QString(), false);
    SaveFilterItem(FFilterItem, FFilterItem->Count() == 0);
}
