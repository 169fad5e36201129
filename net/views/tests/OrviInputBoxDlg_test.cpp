#include "OrviInputBoxDlg.h"

#include "NetViewsModalSpy.h"
#include "QuillTest.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace netviewstest;

namespace {

class TRefuse : public IIntCheck
{
public:
    explicit TRefuse(int ARefused) : FRefused(ARefused) {}
    bool CheckInt(int AValue) override
    {
        Asked << AValue;
        return AValue != FRefused;
    }

    QList<int> Asked;

private:
    int FRefused;
};

QLineEdit &Edit(TApiView &ABox)
{
    return *ABox.findChild<QLineEdit *>("edtValue");
}

void Press(QLineEdit &AEdit, int AKey, const QString &AText)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier, AText);
    QApplication::sendEvent(&AEdit, &press);
    QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier, AText);
    QApplication::sendEvent(&AEdit, &release);
}

// Each character as a key press carrying it, as a keyboard sends it.
void Type(QLineEdit &AEdit, const QString &AText)
{
    for (const QChar c : AText)
        Press(AEdit, Qt::Key_unknown, QString(c));
}

void Confirm(TApiView &ABox)
{
    ABox.findChild<QPushButton *>("btbtn1")->click();
}

// Types each text into the box's edit, then presses the button.
void TypeAndConfirm(TApiView &ABox, const QString &AText)
{
    Edit(ABox).clear();
    Type(Edit(ABox), AText);
    Confirm(ABox);
}

} // namespace

TEST(TIntBoxView, shows_caption_description_and_value_and_answers_the_confirmed_number)
{
    TModalSpy spy;
    QString caption, label, edit;
    spy.OnView = [&](TApiView &ABox) {
        caption = ABox.windowTitle();
        label = ABox.findChild<QLabel *>("PropLbl")->text();
        edit = Edit(ABox).text();
        TypeAndConfirm(ABox, "12");
    };
    int value = 3;

    const bool confirmed = TIntBoxView::Execute(u"份数"_qs, u"打印份数"_qs, value);

    EXPECT_TRUE(confirmed);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(caption, u"份数"_qs);
    EXPECT_EQ(label, u"打印份数"_qs);
    EXPECT_EQ(edit, "3");
    EXPECT_TRUE(spy.Shown.isEmpty());
}

TEST(TIntBoxView, the_edit_swallows_everything_but_digits_and_backspace)
{
    TModalSpy spy;
    QString typed;
    spy.OnView = [&](TApiView &ABox) {
        Edit(ABox).clear();
        Type(Edit(ABox), u"-1½a2.3 "_qs);
        Press(Edit(ABox), Qt::Key_Backspace, QStringLiteral("\b"));
        typed = Edit(ABox).text();
        ABox.findChild<QPushButton *>("btbtn2")->click();
    };
    int value = 0;

    EXPECT_FALSE(TIntBoxView::Execute("c", "d", value));

    EXPECT_EQ(typed, "12");
}

TEST(TIntBoxView, zero_and_no_number_are_refused_and_the_box_stays_open)
{
    TModalSpy spy;
    std::vector<int> results;
    spy.OnView = [&](TApiView &ABox) {
        TypeAndConfirm(ABox, "0");
        results.push_back(ABox.GetModalResult());
        TypeAndConfirm(ABox, "");
        results.push_back(ABox.GetModalResult());
        TypeAndConfirm(ABox, "7");
        results.push_back(ABox.GetModalResult());
    };
    int value = 1;

    EXPECT_TRUE(TIntBoxView::Execute("c", "d", value));

    EXPECT_EQ(results, (std::vector<int>{0, 0, mrOk}));
    const QString hint = u"提示|请输入大于0的有效整数数字!"_qs;
    EXPECT_EQ(spy.Shown, (QStringList{hint, hint}));
    EXPECT_EQ(value, 7);
}

TEST(TIntBoxView, a_further_check_refusing_the_number_keeps_the_box_open)
{
    TModalSpy spy;
    TRefuse refuse(12);
    int afterRefusal = -1;
    spy.OnView = [&](TApiView &ABox) {
        TypeAndConfirm(ABox, "12");
        afterRefusal = ABox.GetModalResult();
        ABox.findChild<QPushButton *>("btbtn2")->click();
    };
    int value = 5;

    EXPECT_FALSE(TIntBoxView::Execute("c", "d", value, &refuse));

    EXPECT_EQ(afterRefusal, 0);
    EXPECT_EQ(refuse.Asked, QList<int>{12});
    EXPECT_TRUE(spy.Shown.isEmpty());
}

TEST(TIntBoxView, enter_acts_as_ok)
{
    TModalSpy spy;
    spy.OnView = [&](TApiView &ABox) {
        Edit(ABox).clear();
        Type(Edit(ABox), "42");
        Press(Edit(ABox), Qt::Key_Return, QStringLiteral("\r"));
    };
    int value = 0;

    EXPECT_TRUE(TIntBoxView::Execute("c", "d", value));

    EXPECT_EQ(value, 42);
}

TEST(TIntBoxView, cancel_answers_false)
{
    TModalSpy spy;
    spy.OnView = [&](TApiView &ABox) { ABox.findChild<QPushButton *>("btbtn2")->click(); };
    int value = 9;

    EXPECT_FALSE(TIntBoxView::Execute("c", "d", value));

    EXPECT_EQ(value, 0);
}

TEST(TInputBoxDlg, the_form_is_named_and_the_edit_takes_the_focus_when_shown)
{
    TInputBoxDlg box;
    box.edtValue->setText("abc-");

    box.show();

    EXPECT_EQ(box.objectName(), "InputBoxDlg");
    EXPECT_EQ(box.windowTitle(), "InputBoxDlg");
    EXPECT_EQ(box.btbtn1->text(), u"确定"_qs);
    EXPECT_EQ(box.btbtn2->text(), u"退出"_qs);
    EXPECT_TRUE(quilltest::WaitFor([&] { return box.edtValue->hasFocus(); }));
    Type(*box.edtValue, "x-");
    EXPECT_TRUE(box.edtValue->text().endsWith("x-"));
}
