// The call-centre toolbar page, offscreen, in a page whose service centre
// is a proxy window; notices reach it as the service sends them, on the
// view's window.

#include "CallCenterToolBarView.h"

#include "OrviServiceIntent.h"
#include "QuillTest.h"
#include "logic/VoipPage.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// Drives one toolbar view from outside, through clicks and combo box signals as well as messages
// to its window, and checks what its controls then show. A fresh page and view are built for each
// test and the view's registration is awaited, so message counts start from a known value. JSON
// notices travel as WM_COPYDATA and their effect is polled for; clicks and the plain window
// message are checked straight away. Most button checks compare one string of text, enabled state,
// colour and tag, where tags 0, 1 and 2 on the call button go with call, hang up and answer.
const QColor Green(82, 165, 82);
const QColor Grey(225, 225, 226);

class TCallCenterToolBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The page looks for its service centre before the view is handed a service from it;
        // InitView and the registration come after both.
        FPage.FindServiceCentre();
        FView.InitPageService(FPage.ServiceOf(&FView));
        FView.InitView(QByteArray("{}"), QString());
        // A child of a hidden window reports isVisible() false, so without this the checks on
        // lblHint could not tell a shown hint from a hidden one.
        FView.show();
        // The registration is posted; it has arrived before anything else.
        FRegistrations = Got(FPage.Service, TOrviClientRegistIntent(0).GetMsg(), 1).size();
    }

    void SendText(plat::UINT ACode, const QString &AJson)
    {
        plat::COPYDATASTRUCT data;
        data.dwData = ACode;
        // Counted in bytes, two for each UTF-16 unit and no closing zero: "{}" gives 4.
        data.cbData = std::uint32_t(AJson.size() * 2);
        // Borrows the buffer of AJson, which has to stay alive until SendMessage returns.
        data.lpData = AJson.utf16();
        plat::SendMessage(FView.Handle(), plat::WM_COPYDATA, 0, reinterpret_cast<plat::LPARAM>(&data));
    }
    // The notice of that JSON, once the view has handled it.
    void Push(plat::UINT ACode, const QString &AJson, const std::function<bool()> &AHandled)
    {
        SendText(ACode, AJson);
        // A failed ASSERT leaves only this helper; the calling test runs on with its own checks.
        ASSERT_TRUE(quilltest::WaitFor(AHandled)) << AJson.toStdString();
    }
    // Does not wait for the view, so the caller polls for the result. An AResult other than 0
    // reports a failed change of state.
    void AgentState(int AState, int AResult)
    {
        SendText(plat::WM_USER + 220,
                 QStringLiteral(R"({"type":"ivrAgentState","state":%1,"result":%2})").arg(AState).arg(AResult));
    }
    void OperateResult(TOrviCMCOperateType AOp, int AResult)
    {
        SendText(plat::WM_USER + 222,
                 QStringLiteral(R"({"type":"cmcOperateResult","op":%1,"result":%2})").arg(AOp).arg(AResult));
    }
    // Lets the view handle what was posted to it.
    static void Settle() { quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(50)); }
    // Puts four properties into one string, such as "呼叫 on #52a552 0", so a mismatch prints the
    // whole look. The first arg call fills %1 to %3 together and leaves %4 for the tag.
    static QString Look(const TCallCenterButton &AButton)
    {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(AButton.text(), AButton.isEnabled() ? u"on"_qs : u"off"_qs, AButton.Color().name())
            .arg(AButton.Tag);
    }

    // Declared before the view: members are destroyed in reverse order, so the view goes while the
    // page that gave it its service still exists.
    TVoipPage FPage;
    TCallCenterToolBarView FView;
    std::size_t FRegistrations = 0;
};

} // namespace

TEST_F(TCallCenterToolBarTest, opening_registers_the_page_and_the_first_show_is_idle)
{
    // Both counts being 1 means the registration is the one message the service got from the
    // opening.
    EXPECT_EQ(FRegistrations, 1u);
    EXPECT_EQ(FPage.Service.Count(), 1u);
    EXPECT_EQ(FView.windowTitle(), "呼叫中心工具栏");
    EXPECT_EQ(FView.GetFormViewClassID(), "CallCenterToolBarView");
    EXPECT_EQ(Look(*FView.btnDail), "呼叫 on #52a552 0");
    for (const TCallCenterButton *button : {FView.btnMuteUser, FView.btnAgentShift, FView.btnAgentConsult,
                                            FView.btnTripartiteTalk}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->Color(), Grey);
        EXPECT_EQ(button->Tag, 1);
    }
    EXPECT_EQ(FView.AgentStateText(), "忙碌");
    EXPECT_FALSE(FView.lblHint->isVisible());
}

TEST_F(TCallCenterToolBarTest, a_number_dials_and_blanks_change_nothing)
{
    FView.edtPhoneNumber->setText(QStringLiteral("   "));
    // Sets the state to 空闲 first, so that 忙碌 after the real dial is a change and not the opening
    // state left over.
    Q_EMIT FView.cbbAgentState->activated(0);
    FView.btnDail->click();
    const QString blank = Look(*FView.btnDail) + u' ' + FView.AgentStateText();

    FView.edtPhoneNumber->setText(QStringLiteral("10086"));
    FView.btnDail->click();

    EXPECT_EQ(blank, "呼叫 on #52a552 0 空闲");
    EXPECT_EQ(Look(*FView.btnDail), "挂机 on #7d0000 1");
    EXPECT_EQ(FView.AgentStateText(), "忙碌");
    EXPECT_EQ(FView.AgentStateColor(), QColor(255, 0, 0));
    // Dialling alone does not offer hold; answering an incoming call does, as the next test shows.
    EXPECT_FALSE(FView.btnMuteUser->isEnabled());
    // The number is still in the edit, yet the click hangs up: the button acts on its state, here
    // 1, and not on the text.
    FView.btnDail->click();
    EXPECT_EQ(Look(*FView.btnDail), "呼叫 on #52a552 0");
}

TEST_F(TCallCenterToolBarTest, an_incoming_call_rings_and_answering_offers_hold_and_consultation)
{
    Push(plat::WM_USER + 210, QStringLiteral(R"({"callId":"c1","caller":"1001","nickName":"n"})"),
         [this] { return FView.btnDail->text() == u"接听"; });
    const QString ringing = Look(*FView.btnDail);

    FView.btnDail->click();

    EXPECT_EQ(ringing, "接听 on #52a552 2");
    EXPECT_EQ(Look(*FView.btnDail), "挂机 on #7d0000 1");
    EXPECT_EQ(Look(*FView.btnMuteUser), "保持 on #52a552 0");
    EXPECT_EQ(FView.btnMuteUser->FontColor(), QColor(Qt::white));
    EXPECT_EQ(Look(*FView.btnAgentConsult), "咨询 on #52a552 0");
    EXPECT_FALSE(FView.btnAgentShift->isEnabled());
    EXPECT_FALSE(FView.btnTripartiteTalk->isEnabled());
    // Hold changes its caption on the click itself, before any operation result has come in.
    FView.btnMuteUser->click();
    EXPECT_EQ(FView.btnMuteUser->text(), "恢复");
    // Answering leaves this button disabled, and click() does nothing on a disabled button, so it
    // is enabled by hand to see the click disable it again.
    FView.btnTripartiteTalk->setEnabled(true);
    FView.btnTripartiteTalk->click();
    EXPECT_FALSE(FView.btnTripartiteTalk->isEnabled());
}

TEST_F(TCallCenterToolBarTest, an_established_call_shows_hang_up_in_pure_red)
{
    // Carries no JSON and is handled before SendMessage returns, hence no wait. Text and tag equal
    // those after dialling; only the red differs, #ff0000 instead of #7d0000.
    plat::SendMessage(FView.Handle(), plat::WM_USER + 219);

    EXPECT_EQ(Look(*FView.btnDail), "挂机 on #ff0000 1");
}

TEST_F(TCallCenterToolBarTest, agent_states_show_in_the_selector_in_their_colours)
{
    // With result 0 the state picks text and colour, and a number without a name reads 未知状态. Any
    // other result here appends 出错 and turns the colour red whatever the state: state 1 is green
    // 空闲 with result 0, but red 空闲出错 with result 2.
    const struct
    {
        int State;
        int Result;
        const char *Text;
        QColor Color;
    } cases[] = {
        {4, 0, "忙碌", QColor(255, 0, 0)},   {1, 0, "空闲", QColor(0, 128, 0)},
        {0, 0, "准备中", QColor(255, 128, 0)}, {2, 0, "用户锁定", QColor(255, 0, 0)},
        {3, 0, "通话中", QColor(255, 0, 0)}, {9, 0, "未知状态", QColor(255, 128, 0)},
        {4, 1, "忙碌出错", QColor(255, 0, 0)}, {1, 2, "空闲出错", QColor(255, 0, 0)},
        {0, 1, "准备中出错", QColor(255, 0, 0)}, {7, 1, "未知状态出错", QColor(255, 0, 0)},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Text);
        const QString text = QString::fromUtf8(test.Text);

        AgentState(test.State, test.Result);

        ASSERT_TRUE(quilltest::WaitFor(
            [&] { return FView.AgentStateText() == text && FView.AgentStateColor() == test.Color; }))
            << FView.AgentStateText().toStdString() << " " << FView.AgentStateColor().name().toStdString();
    }
}

TEST_F(TCallCenterToolBarTest, operation_results_change_the_buttons_only_where_they_apply)
{
    OperateResult(lotAgentConsult, 0);
    // Sent second as a marker: once its caption shows, the consultation result before it has had
    // its turn, and the buttons still disabled prove that it was ignored without a call.
    OperateResult(lotAgentMuteUser, 0);
    ASSERT_TRUE(quilltest::WaitFor([this] { return FView.btnMuteUser->text() == u"恢复"; }));
    const bool idleShiftOff = !FView.btnAgentShift->isEnabled() && !FView.btnAgentConsult->isEnabled();
    const int resumeTag = FView.btnMuteUser->Tag;
    FView.edtPhoneNumber->setText(QStringLiteral("10086"));
    FView.btnDail->click();

    OperateResult(lotAgentConsult, 0);
    ASSERT_TRUE(quilltest::WaitFor([this] { return FView.btnAgentShift->isEnabled(); }));
    const QString consulted = Look(*FView.btnAgentShift) + u'|' + Look(*FView.btnTripartiteTalk) + u'|'
                              + Look(*FView.btnAgentConsult);
    // A failed consultation, code 5, takes transfer and three-way talk away again but leaves 咨询
    // enabled for another try.
    OperateResult(lotAgentConsult, 5);
    OperateResult(lotAgentUnMuteUser, 0);

    ASSERT_TRUE(quilltest::WaitFor([this] { return !FView.btnAgentShift->isEnabled(); }));
    EXPECT_TRUE(idleShiftOff);
    EXPECT_EQ(resumeTag, 1);
    EXPECT_EQ(consulted, "转接 on #52a552 0|三方 on #52a552 0|咨询 on #52a552 0");
    EXPECT_FALSE(FView.btnTripartiteTalk->isEnabled());
    EXPECT_TRUE(FView.btnAgentConsult->isEnabled());
    // Needs a wait of its own, because the wait above ends with the consultation result, which was
    // sent before this one.
    EXPECT_TRUE(quilltest::WaitFor([this] { return FView.btnMuteUser->text() == u"保持"; }));
    EXPECT_EQ(FView.btnMuteUser->Tag, 0);
}

TEST_F(TCallCenterToolBarTest, choosing_an_agent_state_colours_it_and_sends_nothing)
{
    // SetUp has already waited for the registration, so it cannot arrive late and spoil the
    // comparison.
    const std::size_t before = FPage.Service.Count();

    FView.cbbAgentState->setCurrentIndex(0);
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex, so the
    // test emits it.
    Q_EMIT FView.cbbAgentState->activated(0);
    // Gives a message that was wrongly posted 50 ms to arrive; without it the equal count would
    // prove little.
    Settle();

    EXPECT_EQ(FView.AgentStateText(), "空闲");
    EXPECT_EQ(FView.AgentStateColor(), QColor(0, 128, 0));
    EXPECT_EQ(FPage.Service.Count(), before);
    FView.cbbAgentState->setCurrentIndex(1);
    Q_EMIT FView.cbbAgentState->activated(1);
    EXPECT_EQ(FView.AgentStateColor(), QColor(255, 0, 0));
}

TEST_F(TCallCenterToolBarTest, a_call_with_a_blank_number_shows_the_hint_until_the_fourth_tick)
{
    FView.tmrHideHint->setInterval(1);
    int ticks = 0;
    // Runs in the same emission that hides the hint, so the count includes the fourth tick by the
    // time WaitFor looks again, whichever slot runs first.
    QObject::connect(FView.tmrHideHint, &QTimer::timeout, [&ticks] { ++ticks; });
    FView.edtPhoneNumber->setText(QStringLiteral("  "));

    FView.btnDail->click();

    EXPECT_TRUE(FView.lblHint->isVisible());
    EXPECT_TRUE(FView.tmrHideHint->isActive());
    ASSERT_TRUE(quilltest::WaitFor([this] { return !FView.lblHint->isVisible(); }));
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(FView.tmrHideHint->isActive());
    EXPECT_EQ(Look(*FView.btnDail), "呼叫 on #52a552 0");
    FView.btnDail->click();
    QTest::keyClicks(FView.edtPhoneNumber, QStringLiteral("1"));
    EXPECT_FALSE(FView.lblHint->isVisible()) << "typing hides it at once";
}

TEST_F(TCallCenterToolBarTest, a_call_button_state_outside_its_looks_raises)
{
    // 3 is the first value past the looks 0, 1 and 2, and the message has to name it.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([this] { FView.SetDailState(3); }),
              "请联系开发人员检查，呼叫按钮状态值[3]为啥不支持");
}

TEST_F(TCallCenterToolBarTest, the_clock_shows_the_local_date_and_time_every_second)
{
    const QRegularExpression format(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"));
    // Read before any wait, while the label still holds its initial text "time"; the first tick
    // replaces it.
    const QString first = FView.lblDateTime->text();

    ASSERT_TRUE(quilltest::WaitFor([&] { return format.match(FView.lblDateTime->text()).hasMatch(); }));
    const QString shown = FView.lblDateTime->text();

    EXPECT_EQ(first, "time");
    // A second, different text shows that the clock keeps running and was not set just once.
    EXPECT_TRUE(quilltest::WaitFor([&] { return FView.lblDateTime->text() != shown; }));
    EXPECT_TRUE(format.match(FView.lblDateTime->text()).hasMatch());
}
