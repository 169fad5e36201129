/*
 * Drives the filter dialog through its own widgets and checks what it writes into the filter item.
 * Open gives the item a field type and loads it into the view; the test then sets operators and
 * values and presses OK. The outcome is read from the conditions of the item and from Saves, which
 * gets one entry per save callback, true standing for a deleted filter. Many tests load the item
 * again, because what was saved must also come back into the widgets. Operator boxes are set to
 * the enum value plus one, as index 0 means that no operator is chosen.
 */
#include "OrviFilterView.h"

#include "OrviFilterDateEdit.h"
#include "OrviFilterItem.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "ShellFormDriver.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct TShownHint
{
    QString Text, Title;
};

class TFilterViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.SetAutoHide(false);
        View.OnSaveFilterItem = [this](TOrviFilterItem *AItem, bool IsDel) {
            // The view must hand back the very item it was given, not a copy.
            EXPECT_EQ(AItem, &Item);
            Saves.push_back(IsDel);
        };
        View.OnGetFilerValues = [](TOrviFilterItem *, QStringList &AValues) {
            // These three entries, the empty one included, are what the reload test counts in the
            // value box.
            AValues = {QString(), QStringLiteral("a"), QStringLiteral("b")};
        };
    }
    void Open(TOrviFieldType AType)
    {
        Item.SetField(QStringLiteral("f1"));
        // The type has to be set before UpdateFilterItem, which fits operators, value boxes and
        // pages to it. Open does not itself clear old conditions, so tests that need a blank item
        // call ClearFilterExpression first.
        Item.Field()->SetFieldType(AType);
        Item.Field()->SetCaption(QStringLiteral("金额"));
        View.UpdateFilterItem(&Item);
        View.show();
    }
    // The operators of the item: operator, value, joined by and.
    QStringList Expressions() const
    {
        QStringList result;
        for (int i = 0; i < Item.Count(); ++i) {
            const TOrviFilterExpression &e = *Item.GetExpression(i);
            // The flag prints as 1 or 0, so a text x joined by or ends in "x 0". Expr must keep
            // the same pattern, since the tests compare plain strings.
            result.append(QStringLiteral("%1 %2 %3").arg(int(e.FilterOperator)).arg(e.CompareStrValue).arg(e.IsAnd));
        }
        return result;
    }
    static QString Expr(TOrviFilterOperator AOperator, const QString &AValue, bool IsAnd)
    {
        return QStringLiteral("%1 %2 %3").arg(int(AOperator)).arg(AValue).arg(IsAnd);
    }
    // OK, answering the hint it shows: the hint is modal, so the click
    // returns once it is answered.
    std::optional<TShownHint> PressOKCatchingHint()
    {
        // Stays empty if no message form appears, so the caller can tell a missing hint from a
        // wrong one. The handler has to be in place before the click, which blocks while the form
        // is open.
        std::optional<TShownHint> shown;
        WhenShown<TMessageForm>([&shown](TMessageForm &AForm) {
            shown = TShownHint{AForm.Message()->text(), AForm.windowTitle()};
            AForm.reject();
        });
        View.btnOK->click();
        return shown;
    }
    void SetFuzzyTexts(const QStringList &ATexts)
    {
        // The grid takes ownership of the new items.
        for (int i = 0; i < ATexts.count(); ++i)
            View.gridStrSet->setItem(i, 0, new QTableWidgetItem(ATexts[i]));
    }

    TFilterView View;
    TOrviFilterItem Item;
    std::vector<bool> Saves;
};

} // namespace

TEST_F(TFilterViewTest, equal_with_an_empty_value_saves_the_empty_test_and_reopens_as_equal)
{
    Open(lftString);
    View.cbbOperator1->setCurrentIndex(lfoEqual + 1);
    View.cbbValue1->setCurrentText(QString());

    View.btnOK->click();

    EXPECT_EQ(Saves, std::vector<bool>{false});
    // Equal with a blank value is stored as an operator of its own, without a text. Loading maps
    // it back to the plain 等于 with an empty box, where the placeholder 空白 tells the user what
    // blank means.
    EXPECT_EQ(Expressions(), QStringList{Expr(lfoEqualEmpty, QString(), true)});
    EXPECT_EQ(Item.FilterKind, lfkCustom);
    EXPECT_FALSE(View.isVisible());

    View.UpdateFilterItem(&Item);
    EXPECT_EQ(View.cbbOperator1->currentText(), QStringLiteral("等于"));
    EXPECT_EQ(View.cbbValue1->currentText(), QString());
    EXPECT_EQ(View.cbbValue1->lineEdit()->placeholderText(), QStringLiteral("空白"));
}

TEST_F(TFilterViewTest, two_conditions_are_joined_by_the_chosen_and_or_or_and_reload)
{
    Open(lftString);
    View.cbbOperator1->setCurrentIndex(lfoBeginIs + 1);
    View.cbbValue1->setCurrentText(QStringLiteral("a"));
    View.cbbOperator2->setCurrentIndex(lfoNotEqual + 1);
    View.cbbValue2->setCurrentText(QStringLiteral("b"));
    View.rbOr->setChecked(true);

    View.btnOK->click();

    // The or belongs to the second condition; the first keeps the and flag although rbOr is
    // checked.
    EXPECT_EQ(Expressions(), (QStringList{Expr(lfoBeginIs, QStringLiteral("a"), true),
                                          Expr(lfoNotEqual, QStringLiteral("b"), false)}));
    View.UpdateFilterItem(&Item);
    EXPECT_EQ(View.cbbOperator2->currentText(), QStringLiteral("不等于"));
    EXPECT_EQ(View.cbbValue2->currentText(), QStringLiteral("b"));
    EXPECT_TRUE(View.rbOr->isChecked());
    EXPECT_EQ(View.lblTitle->text(), QStringLiteral("自定义筛选:金额 "));
    EXPECT_EQ(View.cbbValue1->count(), 3) << "the owner's values";
}

TEST_F(TFilterViewTest, fuzzy_texts_are_like_joined_by_or_or_inverted_joined_by_and)
{
    struct TCase
    {
        bool Inverse, IncludeEmpty;
        QStringList Expected;
    };
    const QStringList texts = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    // Inverting swaps the join as well as the operator: not (x or y or z) is the same as not x and
    // not y and not z. Including empty values adds one more condition, joined by or.
    const TCase cases[] = {
        {false, false,
         {Expr(lfoLike, texts[0], false), Expr(lfoLike, texts[1], false), Expr(lfoLike, texts[2], false)}},
        {true, false,
         {Expr(lfoNotLike, texts[0], true), Expr(lfoNotLike, texts[1], true), Expr(lfoNotLike, texts[2], true)}},
        {false, true,
         {Expr(lfoLike, texts[0], false), Expr(lfoLike, texts[1], false), Expr(lfoLike, texts[2], false),
          Expr(lfoEqualEmpty, QString(), false)}},
    };
    View.SetAllowFuzzyFilter(true);
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Expected.join(u'|').toStdString());
        // The view and the item are shared by the cases, so the fuzzy conditions and kind of the
        // previous round have to go before the next load.
        Item.ClearFilterExpression();
        Item.FilterKind = lfkCustom;
        Open(lftString);
        // The page is chosen after Open, because loading a custom filter brings the custom page to
        // the front.
        View.pgcFilter->setCurrentWidget(View.tsFuzzy);
        SetFuzzyTexts(texts);
        View.chcIsInverse->setChecked(test.Inverse);
        View.chcIncludeEmpty->setChecked(test.IncludeEmpty);

        View.btnOK->click();

        EXPECT_EQ(Item.FilterKind, lfkFuzzy);
        EXPECT_EQ(Expressions(), test.Expected);
        View.UpdateFilterItem(&Item);
        EXPECT_EQ(View.pgcFilter->currentWidget(), View.tsFuzzy);
        // Neither check box is stored as such in the expected conditions; both states are regained
        // from the operators on loading.
        EXPECT_EQ(View.chcIsInverse->isChecked(), test.Inverse);
        EXPECT_EQ(View.chcIncludeEmpty->isChecked(), test.IncludeEmpty);
        EXPECT_EQ(View.gridStrSet->item(2, 0)->text(), texts[2]);
        EXPECT_EQ(View.gridStrSet->rowCount(), 6);
    }
}

TEST_F(TFilterViewTest, typing_into_the_last_fuzzy_row_appends_one)
{
    View.SetAllowFuzzyFilter(true);
    Open(lftString);
    ASSERT_EQ(View.gridStrSet->rowCount(), 5);

    // Row 4 is the last of five, so filling it has to add a sixth and keep a blank row at the end.
    View.gridStrSet->setItem(4, 0, new QTableWidgetItem(QStringLiteral("w")));

    EXPECT_EQ(View.gridStrSet->rowCount(), 6);
}

TEST_F(TFilterViewTest, no_operator_chosen_deletes_the_filter)
{
    Open(lftString);
    View.cbbOperator1->setCurrentIndex(0);
    View.cbbOperator2->setCurrentIndex(0);

    View.btnOK->click();

    // OK without an operator counts as a deletion and leaves the item without conditions.
    EXPECT_EQ(Saves, std::vector<bool>{true});
    EXPECT_EQ(Item.Count(), 0);

    View.show();
    // Clearing reports a deletion even though the item has no conditions left, and it closes the
    // view.
    View.btnClear->click();
    EXPECT_EQ(Saves, (std::vector<bool>{true, true}));
    EXPECT_FALSE(View.isVisible());
}

TEST_F(TFilterViewTest, integer_values_take_digits_and_a_leading_minus_and_enter_moves_on)
{
    Open(lftInteger);
    QLineEdit *value1 = View.cbbValue1->lineEdit();

    // The letter, the point and the second minus are dropped, as a minus is accepted only in
    // front: "-1a2.3-" becomes -123.
    QTest::keyClicks(value1, QStringLiteral("-1a2.3-"));
    EXPECT_EQ(value1->text(), QStringLiteral("-123"));
    QTest::keyClick(value1, Qt::Key_Return);
    // QWidget::focusWidget names the child that was last given focus, so the check does not need
    // an active window.
    EXPECT_EQ(View.focusWidget(), View.cbbOperator2);

    QTest::keyClick(View.cbbOperator2, Qt::Key_Return);
    EXPECT_EQ(View.focusWidget(), View.cbbValue2) << View.focusWidget();
    EXPECT_TRUE(Saves.empty());
    // Enter in the last value box acts as OK. The second operator was left unchosen, so one
    // condition is saved, with the equal that the view preset for the number field.
    QTest::keyClick(View.cbbValue2->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(Saves, std::vector<bool>{false});
    EXPECT_EQ(Expressions(), QStringList{Expr(lfoEqual, QStringLiteral("-123"), true)});
}

TEST_F(TFilterViewTest, float_values_take_the_decimal_point)
{
    Open(lftDouble);

    QTest::keyClicks(View.cbbValue1->lineEdit(), QStringLiteral("2x.5"));

    EXPECT_EQ(View.cbbValue1->currentText(), QStringLiteral("2.5"));
    EXPECT_EQ(View.cbbValue1->lineEdit()->placeholderText(), QStringLiteral("空白"));
    // A blank value has a meaning for equal but none for greater, so the placeholder changes from
    // 空白 to a request for a number.
    View.cbbOperator1->setCurrentIndex(lfoGreater + 1);
    EXPECT_EQ(View.cbbValue1->lineEdit()->placeholderText(), QStringLiteral("请输入数字"));
}

TEST_F(TFilterViewTest, faulty_input_is_told_under_the_hint_caption_and_the_view_stays_open)
{
    struct TCase
    {
        TOrviFieldType Type;
        int Operator1;
        QString Value;
        QString Message;
    };
    const TCase cases[] = {
        {lftFloat, lfoEqual + 1, QStringLiteral("abc"), QStringLiteral("请输入正确的整数!")},
        {lftInteger, lfoGreater + 1, QString(), QStringLiteral("请输入正确的整数!")},
        {lftBoolean, 0, QString(), QStringLiteral("请选择一项")},
        {lftDate, lfoGreater + 1, QString(), QStringLiteral("请输入有效的日期!")},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Message.toStdString());
        Open(test.Type);
        View.cbbOperator1->setCurrentIndex(test.Operator1);
        View.cbbValue1->setCurrentText(test.Value);
        // Set in every case, but it matters to the date case, whose value comes from this box
        // instead of the combo box.
        View.edtDateTime1->SetText(QStringLiteral("kein Datum"));

        const std::optional<TShownHint> shown = PressOKCatchingHint();

        // An assertion that stops the test, since the next lines dereference the result.
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->Text, test.Message);
        EXPECT_EQ(shown->Title, QStringLiteral("提示"));
        EXPECT_TRUE(View.isVisible());
        EXPECT_TRUE(Saves.empty());
    }
}

TEST_F(TFilterViewTest, an_empty_equality_passes_the_number_check)
{
    Open(lftInteger);
    View.cbbOperator1->setCurrentIndex(lfoNotEqual + 1);
    View.cbbValue1->setCurrentText(QString());

    View.btnOK->click();

    // A blank is no number, yet with not-equal it passes and becomes the empty test, whereas
    // greater with a blank is refused in the cases above.
    EXPECT_EQ(Expressions(), QStringList{Expr(lfoNotEqualEmpty, QString(), true)});
}

TEST_F(TFilterViewTest, date_fields_get_date_boxes_date_captions_and_the_quick_ranges)
{
    Open(lftDate);

    EXPECT_FALSE(View.cbbValue1->isVisibleTo(&View));
    EXPECT_TRUE(View.edtDateTime1->isVisibleTo(&View));
    EXPECT_EQ(View.cbbOperator1->itemText(lfoGreater + 1), QStringLiteral("在以下日期之后"));
    EXPECT_EQ(View.cbbOperator1->itemText(lfoGreaterEqual + 1), QStringLiteral("在以下日期之后或与之等于"));
    EXPECT_EQ(View.cbbOperator1->itemText(lfoLess + 1), QStringLiteral("在以下日期之前"));
    EXPECT_EQ(View.cbbOperator1->itemText(lfoLessEqual + 1), QStringLiteral("在以下日期之前或与之等于"));

    // Fills both conditions at once. The upper date is excluded, so 13 to 20 January means the
    // days 13 to 19.
    View.UpdateBetweenDateTime(lfoGreaterEqual, lfoLess, QDate(2025, 1, 13), QDate(2025, 1, 20));
    View.btnOK->click();

    EXPECT_EQ(Expressions(), (QStringList{Expr(lfoGreaterEqual, QStringLiteral("2025-01-13"), true),
                                          Expr(lfoLess, QStringLiteral("2025-01-20"), true)}));

    // The date conditions are removed before the field becomes a text field. The view must then
    // take back the general captions and the combo box and preset 包含.
    Item.ClearFilterExpression();
    Open(lftString);
    EXPECT_EQ(View.cbbOperator1->itemText(lfoGreater + 1), QStringLiteral("大于"));
    EXPECT_EQ(View.cbbOperator1->currentText(), QStringLiteral("包含"));
    EXPECT_FALSE(View.edtDateTime1->isVisibleTo(&View));
}

TEST_F(TFilterViewTest, only_text_fields_get_the_fuzzy_page_and_only_when_allowed)
{
    struct TCase
    {
        TOrviFieldType Type;
        bool Allow, Tabs;
    };
    for (const TCase &test : {TCase{lftMemo, true, true}, TCase{lftMemo, false, false},
                              TCase{lftString, true, true}, TCase{lftBoolean, true, false}}) {
        // The last digit of the trace is the Allow flag, the digits before it the field type.
        SCOPED_TRACE(int(test.Type) * 10 + test.Allow);
        View.SetAllowFuzzyFilter(test.Allow);

        Open(test.Type);

        EXPECT_EQ(View.pgcFilter->tabBar()->isVisibleTo(&View), test.Tabs);
        // Even where the tabs are shown, a filter without fuzzy conditions opens on the custom
        // page.
        EXPECT_EQ(View.pgcFilter->currentWidget(), View.tsCustom);
    }
}

TEST_F(TFilterViewTest, boolean_fields_offer_equal_true_or_false_and_one_condition)
{
    Open(lftBoolean);

    EXPECT_EQ(View.cbbOperator1->count(), 2);
    EXPECT_EQ(View.cbbOperator1->currentText(), QStringLiteral("等于"));
    EXPECT_FALSE(View.cbbValue1->isEditable());
    EXPECT_EQ(View.cbbValue1->itemText(1), QStringLiteral("False"));
    EXPECT_FALSE(View.cbbOperator2->isEnabled());
    EXPECT_FALSE(View.rbOr->isEnabled());
    // Index 1 is False. With the second operator and the or button disabled, OK can save just this
    // one condition.
    View.cbbValue1->setCurrentIndex(1);

    View.btnOK->click();

    EXPECT_EQ(Expressions(), QStringList{Expr(lfoEqual, QStringLiteral("False"), true)});
    // The same view goes on to a number field, so the locks set for the boolean field must be
    // lifted again.
    Open(lftInteger);
    EXPECT_TRUE(View.cbbValue1->isEditable()) << "the next field edits again";
    EXPECT_TRUE(View.cbbOperator2->isEnabled());
}

TEST_F(TFilterViewTest, show_def_presets_operator_one_and_keeps_the_conditions)
{
    Open(lftString);
    View.cbbValue1->setCurrentText(QStringLiteral("typed"));

    View.ShowDef(lfoNotLike);

    EXPECT_EQ(View.cbbOperator1->currentText(), QStringLiteral("不包含"));
    EXPECT_EQ(View.cbbValue1->currentText(), QString()) << "no expression yet: the values are cleared";
    EXPECT_TRUE(View.isVisible());

    Item.AddFilterExpression(lfoLike, QStringLiteral("k"), true);
    View.UpdateFilterItem(&Item);
    // Now a condition is loaded, so the preset replaces the operator but keeps the value k. The
    // empty variant of not-equal is shown as the plain 不等于.
    View.ShowDef(lfoNotEqualEmpty);
    EXPECT_EQ(View.cbbOperator1->currentText(), QStringLiteral("不等于"));
    EXPECT_EQ(View.cbbValue1->currentText(), QStringLiteral("k"));
}

TEST_F(TFilterViewTest, enter_walks_from_operator_one_through_the_date_boxes)
{
    Open(lftDate);

    QTest::keyClick(View.cbbOperator1, Qt::Key_Return);
    // Focus lands on the edit inside the date box, not on the box itself, and the combo boxes for
    // values are skipped.
    EXPECT_EQ(View.focusWidget(), View.edtDateTime1->Edit());
    QTest::keyClick(View.edtDateTime1->Edit(), Qt::Key_Return);
    EXPECT_EQ(View.focusWidget(), View.cbbOperator2);
    QTest::keyClick(View.cbbOperator2, Qt::Key_Return);
    EXPECT_EQ(View.focusWidget(), View.edtDateTime2->Edit());
}

TEST_F(TFilterViewTest, presets_show_the_dialog_centred_on_the_main_window)
{
    QWidget main;
    main.setGeometry(100, 80, 900, 700);
    main.show();
    Open(lftString);
    // Hidden first, so that the visibility checked below comes from Docustom and not from Open.
    View.hide();

    View.Docustom();

    EXPECT_TRUE(View.isVisible());
    const QPoint offset = View.frameGeometry().center() - main.frameGeometry().center();
    // The limit is the horizontal plus the vertical distance of the frame centres, which leaves a
    // few pixels for rounding.
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

TEST_F(TFilterViewTest, a_typed_date_is_saved_in_the_stored_format)
{
    Open(lftDate);
    View.cbbOperator1->setCurrentIndex(lfoGreaterEqual + 1);

    // Slashes and single digits are accepted as typed, but the condition gets dashes and two-digit
    // parts: 2025/1/5 becomes 2025-01-05.
    View.edtDateTime1->SetText(QStringLiteral("2025/1/5"));
    View.btnOK->click();

    EXPECT_EQ(Expressions(), QStringList{Expr(lfoGreaterEqual, QStringLiteral("2025-01-05"), true)});
}
