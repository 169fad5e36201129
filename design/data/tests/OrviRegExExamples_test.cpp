/*
 * Checks the list of pattern examples, the matcher, the dialog for trying a pattern and the value
 * ranges of field types. Tests that bring up forms use a fixture that takes over the hook for
 * modal forms: message boxes are recorded in Shown and confirmed, and other dialogs are handed to
 * Act, which fills in controls and clicks in place of a user. Such a test sets Act before it calls
 * Execute and reads Shown afterwards. The range check uses the same fixture for its messages.
 */
#include "OrviRegExExamples.h"

#include "FieldTypeValidateItemView.h"
#include "OrviInputValidate.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviPropDefine.h"
#include "RegExTestView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace regexexamplestest {

// The pattern of example 10. The star allows no digit at all, so an empty text matches too.
const QString NumberPattern = QStringLiteral("^[0-9]*$");

// Message layers recorded as "<title>|<text>"; other dialogs acted on.
class TMessageRecorder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShowModalForm([this](QDialog &AForm) {
            // Message boxes are dialogs as well, so they are picked out first and answered at
            // once; they never reach Act.
            if (const auto *message = dynamic_cast<TMessageForm *>(&AForm)) {
                Shown << AForm.windowTitle() + u'|' + message->Message()->text();
                return int(mrOk);
            }
            Act(AForm);
            // The cast is not checked at run time: a form that is not a message box has to be a
            // TApiView.
            return static_cast<TApiView &>(AForm).GetModalResult();
        });
    }
    // The hook captured this fixture, so it is cleared before the fixture is destroyed.
    void TearDown() override { SetShowModalForm({}); }

    // Does nothing unless a test replaces it. A dialog then returns the modal result it already
    // had.
    std::function<void(QDialog &)> Act = [](QDialog &) {};
    QStringList Shown;
};

} // namespace regexexamplestest

using namespace regexexamplestest;

TEST(TOrviTableViewRegExExamples, patterns_find_their_example_by_exact_text_only)
{
    TOrviTableViewRegExExamples examples;
    QStringList items;
    examples.InitCtrl(items);

    EXPECT_EQ(items.size(), 13);
    EXPECT_EQ(items.front(), QStringLiteral("无"));
    EXPECT_EQ(items.value(10), QStringLiteral("数字"));
    EXPECT_EQ(items.back(), QStringLiteral("自定义"));
    EXPECT_EQ(examples.GetCtrlIndex(NumberPattern), 10);
    // Differs from NumberPattern in one sign and is not in the list, so it lands on the last
    // entry, 自定义, at index 12.
    EXPECT_EQ(examples.GetCtrlIndex(QStringLiteral("^[0-9]+$")), 12);
    EXPECT_EQ(examples.GetCtrlIndex(QString()), 0);
    EXPECT_EQ(examples.GetCtrlIndex(QStringLiteral("[A-ZA-Z]+://[^\\S]*")), 7);
}

TEST(TOrviTableViewRegExExamples, the_custom_entry_leaves_pattern_and_hint_alone)
{
    TOrviTableViewRegExExamples examples;
    QString pattern = QStringLiteral("kept");
    QString hint = QStringLiteral("hint");

    // Index 12 stands for a pattern of the user's own. The method answers false and writes to
    // neither argument.
    EXPECT_FALSE(examples.GetPatternAndHint(12, pattern, hint));
    EXPECT_EQ(pattern, QStringLiteral("kept"));
    EXPECT_TRUE(examples.GetPatternAndHint(1, pattern, hint));
    EXPECT_EQ(pattern, QStringLiteral("^[1-9]{1}(\\d){5}$"));
    EXPECT_EQ(hint, QStringLiteral("请输入正确的邮政编码"));
    // -1 is what a combo box reports without a selection. It answers true and empties both texts,
    // so a former pattern does not linger.
    EXPECT_TRUE(examples.GetPatternAndHint(-1, pattern, hint));
    EXPECT_EQ(pattern, QString());
    EXPECT_EQ(hint, QString());
}

TEST(TOrviRegularExpressionChecker, matches_anywhere_and_stops_at_the_matchers_limits)
{
    EXPECT_TRUE(TOrviRegularExpressionChecker::Check(QStringLiteral("abc"), QStringLiteral("xxabcxx")));
    EXPECT_FALSE(TOrviRegularExpressionChecker::Check(QStringLiteral("^abc"), QStringLiteral("xxabcxx")));
    EXPECT_TRUE(TOrviRegularExpressionChecker::Check(NumberPattern, QString()));
    // Nested quantifiers can split forty a's in exponentially many ways, and the final b makes
    // each of them fail. The matcher gives up at its limit, which is raised as an error and not
    // reported as no match.
    EXPECT_THROW(TOrviRegularExpressionChecker::Check(QStringLiteral("(a+)+$"), QString(40, u'a') + u'b'),
                 EOrviRegExError);
    // The group is never closed, so the pattern does not compile. That raises as well, although
    // the text is the same character.
    EXPECT_THROW(TOrviRegularExpressionChecker::Check(QStringLiteral("("), QStringLiteral("(")), EOrviRegExError);
}

TEST_F(TMessageRecorder, the_test_dialog_reports_a_match_or_the_hint)
{
    const struct
    {
        QString Text;
        QString Shown;
    } cases[] = {{QStringLiteral("123"), QStringLiteral("提示|匹配成功")},
                 {QStringLiteral(" 12a "), QStringLiteral("提示|请输入有效的数字")}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Text.toStdString());
        // All cases share one fixture, so messages of the case before have to go first.
        Shown.clear();
        Act = [&](QDialog &AForm) {
            auto &examples = *AForm.findChild<QComboBox *>(QStringLiteral("cbbExamples"));
            examples.setCurrentIndex(10);
            // QComboBox sends activated for a user's choice but not for setCurrentIndex, so the
            // signal is emitted by hand to make the dialog load the example.
            Q_EMIT examples.activated(10);
            AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoTestText"))->setPlainText(test.Text);
            AForm.findChild<QPushButton *>(QStringLiteral("btnTest"))->click();
            AForm.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        };
        // Both start empty, so the values checked below can only have come out of the dialog.
        QString pattern;
        QString hint;

        EXPECT_TRUE(TRegExTestView::Execute(pattern, hint));

        EXPECT_EQ(Shown, QStringList{test.Shown});
        EXPECT_EQ(pattern, NumberPattern);
        EXPECT_EQ(hint, QStringLiteral("请输入有效的数字"));
    }
}

TEST_F(TMessageRecorder, a_runaway_pattern_in_the_test_dialog_shows_the_matchers_error)
{
    Act = [](QDialog &AForm) {
        AForm.findChild<QLineEdit *>(QStringLiteral("edtPattern"))->setText(QStringLiteral("(a+)+$"));
        AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoTestText"))->setPlainText(QString(40, u'a') + u'b');
        AForm.findChild<QPushButton *>(QStringLiteral("btnTest"))->click();
        AForm.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    };
    // Cancel has to leave the caller's pattern alone: x survives although another pattern was
    // typed and tried.
    QString pattern = QStringLiteral("x");
    QString hint;

    EXPECT_FALSE(TRegExTestView::Execute(pattern, hint));

    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QStringLiteral("match limit exceeded"))) << Shown[0].toStdString();
    EXPECT_EQ(pattern, QStringLiteral("x"));
}

TEST_F(TMessageRecorder, type_ranges_need_readable_ordered_bounds)
{
    struct TCase
    {
        TOrviFieldType Type;
        TOrviValidateOperator Operator;
        const char *Value1;
        const char *Value2;
        const char *Hint; // empty: passes
    };
    // An operator with one bound ignores the second value, so 10 with x passes for lvoGreater.
    // Bounds compare as numbers: 10 to 5 is refused, while as text 10 would sort before 5.
    // 5000000000 exceeds the 32-bit maximum 2147483647, so it passes for lftBigInt and fails for
    // lftInteger. Date bounds are not read at all, so abc to xyz passes. For lftString the bounds
    // are lengths and have to be integers.
    const TCase cases[] = {
        {lftInteger, lvoIn, "10", "5", "最大值必须大于或等于最小值!"},
        {lftInteger, lvoGreater, "10", "x", ""},
        {lftInteger, lvoIn, "", "5", "必须输入最小值!"},
        {lftInteger, lvoNotIn, "1", "", "必须输入最大值!"},
        {lftFloat, lvoEqual, "1.2.3", "", "最小值必须是小数!"},
        {lftDouble, lvoIn, "-1.5", "2", ""},
        {lftDate, lvoIn, "abc", "xyz", ""},
        {lftBigInt, lvoGreater, "5000000000", "", ""},
        {lftInteger, lvoGreater, "5000000000", "", "最小值必须是整数!"},
        {lftString, lvoIn, "1", "a", "最大值必须是整数!"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(std::string(test.Value1) + " " + test.Value2);
        Shown.clear();
        // The item is built on the address of this field, so the field is declared first and
        // outlives it.
        TOrviField field;
        field.SetFieldType(test.Type);
        TOrviFieldTypeValidateItem item(&field);
        item.ValidateOperator = test.Operator;
        item.Value1 = QString::fromUtf8(test.Value1);
        item.Value2 = QString::fromUtf8(test.Value2);
        QLineEdit minimum;
        QLineEdit maximum;
        // Counts the runs of the callback handed to CheckValue: one for a check that fails with a
        // message, none for one that passes.
        int before = 0;

        const bool passed =
            TFieldTypeValidateItemView::CheckValue(item, test.Type, &minimum, &maximum, [&before] { ++before; });

        EXPECT_EQ(passed, *test.Hint == 0);
        EXPECT_EQ(Shown, *test.Hint ? QStringList{QStringLiteral("提示|") + QString::fromUtf8(test.Hint)} : QStringList());
        EXPECT_EQ(before, *test.Hint ? 1 : 0);
    }
}

TEST(TFieldTypeValidateItemView, value_keys_follow_the_field_type)
{
    QLineEdit edit;
    // Text types take digits but neither sign nor point, since their range is a length. Number
    // types also take a minus, and lftFloat a point. Date and time take no key here, and for
    // lftDate not even a backspace.
    const struct
    {
        TOrviFieldType Type;
        QChar Key;
        bool Accepted;
    } cases[] = {
        {lftString, u'5', true},   {lftString, u'-', false}, {lftMemo, u'.', false},  {lftInteger, u'-', true},
        {lftBigInt, u'a', false},  {lftFloat, u'.', true},   {lftDouble, u'-', true}, {lftDate, u'1', false},
        {lftDate, u'\b', false},   {lftInteger, QChar(22), true}, {lftTime, u'1', false},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(int(test.Type));
        EXPECT_EQ(TFieldTypeValidateItemView::IsValueKey(test.Type, test.Key, edit), test.Accepted);
    }
    // A minus is accepted at the very start only, and only once: it is refused between the digits
    // of 12, and also in front of -12, which already has one.
    edit.setText(QStringLiteral("12"));
    edit.setCursorPosition(1);
    EXPECT_FALSE(TFieldTypeValidateItemView::IsValueKey(lftInteger, u'-', edit));
    edit.setText(QStringLiteral("-12"));
    edit.setCursorPosition(0);
    EXPECT_FALSE(TFieldTypeValidateItemView::IsValueKey(lftInteger, u'-', edit));
}

TEST(TFieldTypeValidateItemView, captions_name_the_ranges_by_field_type)
{
    // Text and memo are captioned by length because their range limits the number of characters. A
    // type without a range, such as lftImage, gets 未处理.
    EXPECT_EQ(TFieldTypeValidateItemView::GetCaption(lftString), QStringLiteral("文本长度"));
    EXPECT_EQ(TFieldTypeValidateItemView::GetCaption(lftBigInt), QStringLiteral("长整数"));
    EXPECT_EQ(TFieldTypeValidateItemView::GetCaption(lftMemo), QStringLiteral("备注长度"));
    EXPECT_EQ(TFieldTypeValidateItemView::GetCaption(lftImage), QStringLiteral("未处理"));
}
