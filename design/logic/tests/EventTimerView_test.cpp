/*
 * Drives the timer definition page through its own controls and checks what it shows, what it
 * refuses and what it writes back. A test first calls OpenTimer, which fills the timer from JSON
 * and binds the page to it, then types, pastes or clicks. After SaveView it compares the timer's
 * fields with the input, or the messages recorded by Spy with the expected warning. The timer
 * object is shared with the page, so a refused save can be told from a successful one by looking
 * at it.
 */
#include "EventTimerView.h"

#include "OrviClientEventHandler.h"
#include "OrviFormCtrlDefine.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace timerviewtest {

using namespace logicdesigntest;

class TEventTimerViewTest : public TLogicDesignFixture
{
protected:
    // The last argument of OpenDefine tells the page which wording to use for the auto-run box: it
    // is true just for onFormListTimer, and false for the default event name.
    void OpenTimer(const QString &AJson, const QString &AEventName = QStringLiteral("onFormTimer"))
    {
        FTimer.ReadFromJson(Json(AJson), nullptr);
        FEvent = std::make_unique<TOrviClientEventHandler>(AEventName);
        OpenDefine(FTimer, FEvent.get(), AEventName == u"onFormListTimer");
    }
    QLineEdit &Interval() const { return Control<QLineEdit>("edtInterval"); }
    // Replaces the interval by pasting AText, as Ctrl+V does.
    void PasteInterval(const QString &AText)
    {
        QGuiApplication::clipboard()->setText(AText);
        Interval().clear();
        // The text of the key event is character 22, the control code that a keyboard sends for
        // Ctrl+V.
        PressKey(Interval(), Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    }

    TOrviTimerDefine FTimer;
    std::unique_ptr<TOrviClientEventHandler> FEvent;
};

TEST_F(TEventTimerViewTest, the_page_shows_the_timer_as_stored)
{
    OpenTimer(QStringLiteral(
        R"({"name":"timer1","caption":"刷新","desc":"d","interval":0.5,"isAutoRunOnFormShow":false})"));

    EXPECT_EQ(DefineView->windowTitle(), "定时器定义");
    EXPECT_EQ(Control<QLineEdit>("edtName").text(), "timer1");
    EXPECT_EQ(Control<QLineEdit>("edtCaption").text(), "刷新");
    EXPECT_EQ(Interval().text(), "0.5");
    EXPECT_FALSE(Control<QCheckBox>("chkAutoRun").isChecked());
    EXPECT_EQ(Control<QCheckBox>("chkAutoRun").text(), "表单打开后自动运行");
    EXPECT_FALSE(DefineView->Changed());
}

TEST_F(TEventTimerViewTest, the_form_list_timer_runs_when_the_list_shows)
{
    OpenTimer(QStringLiteral(R"({"name":"t","caption":"t"})"), QStringLiteral("onFormListTimer"));

    EXPECT_EQ(Control<QCheckBox>("chkAutoRun").text(), "当总表显示时自动运行");
}

TEST_F(TEventTimerViewTest, the_checks_refuse_in_order_and_focus_the_field)
{
    // Pasted is set where typing cannot produce the text: the field drops letters and minus signs
    // from the keyboard, so "abc" and "-1" get in through the clipboard alone.
    const struct
    {
        const char *Caption;
        const char *Interval;
        bool Pasted;
        const char *Message;
        const char *Field;
    } cases[] = {
        {"", "5", false, "定时器名为空！", "edtCaption"},
        {"t", "", false, "定时器时间间格为空！", "edtInterval"},
        {"t", "abc", true, "请输入正确的小数时间间格！", "edtInterval"},
        {"t", "1.2.3", false, "请输入正确的小数时间间格！", "edtInterval"},
        {"t", "0", false, "请输入时间间隔必须大于0！", "edtInterval"},
        {"t", "-1", true, "请输入时间间隔必须大于0！", "edtInterval"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Interval);
        OpenTimer(QStringLiteral(R"({"name":"t","caption":"t","interval":3})"));
        Type("edtCaption", QString::fromUtf8(c.Caption));
        if (c.Pasted)
            PasteInterval(QString::fromUtf8(c.Interval));
        else
            Type("edtInterval", QString::fromUtf8(c.Interval));
        // Proves that the field really holds the bad text. Had "-1" been filtered to "1", the save
        // would test a valid interval instead.
        ASSERT_EQ(Interval().text(), QString::fromUtf8(c.Interval));
        Spy.Shown.clear();

        EXPECT_FALSE(SaveView());

        EXPECT_EQ(Spy.Shown, QStringList{QStringLiteral("警告|") + QString::fromUtf8(c.Message)});
        EXPECT_EQ(Page.focusWidget(), &Control<QWidget>(c.Field));
        // A refused save must leave the loaded value of 3 in place.
        EXPECT_EQ(FTimer.Interval, 3.0f);
    }
}

TEST_F(TEventTimerViewTest, a_decimal_interval_is_saved_in_seconds)
{
    OpenTimer(QStringLiteral(R"({"name":"t","caption":"t","interval":3})"));
    Type("edtCaption", QStringLiteral(" 自动刷新 "));
    Type("edtInterval", QStringLiteral("0.5"));
    // The JSON does not mention auto-run, yet one click has to end in false, so the box is
    // expected to start ticked.
    Click("chkAutoRun");

    ASSERT_TRUE(SaveView());

    EXPECT_EQ(FTimer.Interval, 0.5f);
    // The blanks typed around the caption are gone after the save.
    EXPECT_EQ(FTimer.Caption(), "自动刷新");
    EXPECT_FALSE(FTimer.IsAutoRunOnFormShow);
    EXPECT_TRUE(Spy.Shown.isEmpty());
}

TEST_F(TEventTimerViewTest, the_interval_takes_digits_and_points_and_enter_moves_on)
{
    OpenTimer(QStringLiteral(R"({"name":"t","caption":"t","interval":3})"));

    // Of the six typed characters "a", "-" and "x" are dropped, which leaves "1.5".
    Type("edtInterval", QStringLiteral("1a.5-x"));
    EXPECT_EQ(Interval().text(), "1.5");
    PressKey(Control<QWidget>("edtCaption"), Qt::Key_Return);
    EXPECT_EQ(Page.focusWidget(), &Interval());
    PressKey(Interval(), Qt::Key_Return);
    EXPECT_EQ(Page.focusWidget(), &Control<QWidget>("mmoDesc"));
}

} // namespace timerviewtest
