#include "OrviPageForm.h"

#include "OrviMessages.h"

#include "ApiView.h"
#include "FileLog.h"
#include "OrviAppInfoFiler.h"
#include "OrviCopyData.h"
#include "OrviDlgStyle.h"
#include "OrviErrorForm.h"
#include "OrviHttpException.h"
#include "OrviKeyHandler.h"
#include "OrviModalForm.h"
#include "OrviPage.h"
#include "OrviPageApp.h"
#include "OrviPath.h"
#include "OrviRoute.h"
#include "PageTestBed.h"
#include "PlatformServer.h"
#include "ProcessLog.h"
#include "ProxyDlg.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct TEngineCall
{
    QString Url;
    TOrviDataAccessType Type = datComm;
};

// An engine that records each call, then shows a plain view or raises what
// the test gives it.
class TRecordingEngine : public TOrviViewEngine
{
public:
    TRecordingEngine(std::vector<TEngineCall> &ACalls, std::function<void()> &ARaise) : FCalls(ACalls), FRaise(ARaise)
    {
    }
    bool OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &, const QString &,
                  TOrviDataAccessType AType) override
    {
        FCalls.push_back({AUrl, AType});
        if (FRaise)
            FRaise();
        TApiView *view = AContainer.CreateView([](QWidget *AOwner) { return new TOrviBaseView(AOwner); });
        AContainer.AlignView(*view);
        view->show();
        return true;
    }

private:
    std::vector<TEngineCall> &FCalls;
    std::function<void()> &FRaise;
};

// A form that takes part in the page's key routing.
class TKeyForm : public QDialog, public IOrviKeyHandler
{
public:
    explicit TKeyForm(QWidget *AParent)
    {
        setParent(AParent);
    }
    bool HandleKey(QKeyEvent &) override
    {
        ++Asked;
        return Answer;
    }
    bool Answer = false;
    int Asked = 0;
};

// A page window with recording windows as its browser and main window, an
// INFO log, and test engines for "test://" and "http://h/".
class OrviPageFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FLogMark = QStringLiteral("---- %1").arg(QString::fromLatin1(
            ::testing::UnitTest::GetInstance()->current_test_info()->name()));
        WriteLog(FLogMark, TLogLevel::Info);
        FPage = std::make_unique<TOrviPageForm>();
        FPage->PageApp().ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FPage->Route().Regeist(QStringLiteral("test://"), std::make_unique<TRecordingEngine>(FCalls, FRaise));
        FPage->Route().Regeist(QStringLiteral("http://h/"), std::make_unique<TRecordingEngine>(FCalls, FRaise));
    }
    void TearDown() override { FPage.reset(); }

    void Navigate(const QString &AUrl, TOrviDataAccessType AType = datComm)
    {
        FPage->DoOnNavigate(nullptr, AUrl, QString(), QString(), AType);
    }

    // The browser's navigation order, as the main process sends it.
    void Order(const QString &AUrl)
    {
        SendCopyDataLines(FPage->Handle(), 1210, FBrowser.Handle(), {AUrl, QString(), QString(), "0"});
    }

    std::vector<TProxyMessage> BrowserGot(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        return ::Got(FBrowser, AMsg, AAtLeast);
    }
    std::vector<plat::WPARAM> BrowserParams(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        std::vector<plat::WPARAM> params;
        for (const TProxyMessage &message : BrowserGot(AMsg, AAtLeast))
            params.push_back(message.Message.WParam);
        return params;
    }
    static QString Text(const TProxyMessage &AMessage)
    {
        return QUrl::fromPercentEncoding(AMessage.Text().toUtf8());
    }
    static QString FirstLine(const TProxyMessage &AMessage) { return DecodeCopyDataLines(AMessage.Text()).value(0); }

    // The log lines of this test, in order.
    QStringList LogLines() const
    {
        const QString folder = QFileInfo(TOrviPath::GetLog()).path();
        QString text;
        for (const QString &name : QDir(folder).entryList({"*.log"}, QDir::Files, QDir::Time | QDir::Reversed)) {
            QFile file(folder + "/" + name);
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text.mid(text.lastIndexOf(FLogMark)).split(u'\n');
    }
    // Whether the lines hold these texts in this order.
    bool LogHolds(const QStringList &ATexts) const
    {
        const QStringList lines = LogLines();
        qsizetype at = 0;
        for (const QString &wanted : ATexts) {
            while (at < lines.size() && !lines[at].contains(wanted))
                ++at;
            if (at++ >= lines.size())
                return false;
        }
        return true;
    }

    TOrviErrorForm *ErrorForm() const
    {
        TOrviErrorForm *form = nullptr;
        quilltest::WaitFor([&] { return (form = FPage->findChild<TOrviErrorForm *>()) != nullptr; });
        return form;
    }
    int ViewCount() const { return int(FPage->findChildren<TApiView *>(Qt::FindDirectChildrenOnly).size()); }

    const quilltest::TProcessLog FLog{2};
    TProxyWindow FBrowser;
    TProxyWindow FMain;
    std::unique_ptr<TOrviPageForm> FPage;
    std::vector<TEngineCall> FCalls;
    std::function<void()> FRaise;
    QString FLogMark;
};

} // namespace

TEST_F(OrviPageFormTest, a_404_order_shows_the_error_page_whose_refresh_loads_the_address_again)
{
    quilltest::TPlatformServer server;
    GetAppInfoWriter()->SetHomeURL(server.Url("/app/"));
    const QString url = "quillgrid://" + server.HostPort() + "/_test/status?code=404&type=text/plain";

    Order(url);

    TOrviErrorForm *form = ErrorForm();
    ASSERT_TRUE(form);
    const auto captions = BrowserGot(1155, 1);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(Text(captions.back()), "加载页面出错");
    EXPECT_EQ(BrowserParams(1175, 1), std::vector<plat::WPARAM>{1});
    EXPECT_EQ(BrowserParams(1174).back(), 2u);
    EXPECT_EQ(form->Title(), "服务器404错误");
    EXPECT_EQ(form->Summary(), "服务器找不到您所请求的文件或脚本。请检查URL以确保路径正确。\n"
                               "如果问题依然存在，请与服务器的管理员联系。");

    form->RefreshButton()->click();

    EXPECT_EQ(BrowserParams(1175, 2).back(), plat::WPARAM(-1));
    const auto navigations = BrowserGot(1205, 1);
    ASSERT_EQ(navigations.size(), 1u);
    EXPECT_EQ(FirstLine(navigations[0]), url);
}

TEST_F(OrviPageFormTest, the_error_page_title_follows_the_kind_of_failure)
{
    struct TCase
    {
        std::function<void()> Raise;
        QString Title;
        bool HasDetail;
    };
    const EOrviServerInnerException inner(500, QStringLiteral("{\"a\":1}"), QStringLiteral("utf-8"),
                                          QStringLiteral("application/json"));
    const TCase cases[] = {
        {[] { throw std::runtime_error("boom"); }, "出错了", false},
        {[] { throw EOrviServerConnectTimeOutException(QStringLiteral("t")); }, "网络连接超时错误", true},
        {[] { throw EOrviServerCloseException(QStringLiteral("c")); }, "网络错误", true},
        {[] { throw EOrviServerReturnException(QStringLiteral("r")); }, "网络错误(返回错误)", true},
        {[&] { throw inner; }, "服务器500错误", true},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Title.toStdString());
        FRaise = test.Raise;

        Navigate("test://x");

        TOrviErrorForm *form = ErrorForm();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->Title(), test.Title);
        EXPECT_EQ(form->IsDetailShown(), test.HasDetail);
        if (test.Title == "服务器500错误") {
            EXPECT_EQ(form->Summary(), inner.Message());
        }
    }
}

TEST_F(OrviPageFormTest, the_blank_address_empties_and_hides_the_page)
{
    Navigate("test://v");
    FPage->show();
    ASSERT_EQ(ViewCount(), 1);

    Navigate("quillgrid://blank");

    EXPECT_EQ(ViewCount(), 0);
    EXPECT_FALSE(FPage->isVisible());
    const auto captions = BrowserGot(1155, 1);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(Text(captions.back()), "空白页");
    const auto urls = BrowserGot(1156, 1);
    ASSERT_FALSE(urls.empty());
    EXPECT_EQ(FirstLine(urls.back()), "about:blank");
    EXPECT_EQ(BrowserParams(1174).back(), 2u);
}

TEST_F(OrviPageFormTest, a_side_bar_page_loads_its_own_address_again_only_for_a_hard_refresh)
{
    FBrowser.SetAnswer([](const TProxyMessage &AMessage) { return AMessage.Message.Msg == 1164 ? 1 : 0; });

    Navigate("test://bar");
    Navigate("test://bar");
    Navigate("test://bar", datF5);
    Navigate("test://bar", datF5AndCtrl);
    Navigate("test://other");

    ASSERT_EQ(FCalls.size(), 3u);
    EXPECT_EQ(FCalls[1].Type, datF5AndCtrl);
    EXPECT_EQ(FCalls[2].Url, "test://other");
}

TEST_F(OrviPageFormTest, a_navigation_during_a_layer_cancels_it_and_then_runs_once_as_a_hard_refresh)
{
    QDialog form;
    QTimer::singleShot(10, [&] { Navigate("test://later"); });

    const int result = FPage->ShowLayer(form);

    EXPECT_EQ(result, 2);
    EXPECT_TRUE(FCalls.empty());
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FCalls.empty(); }));
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));
    ASSERT_EQ(FCalls.size(), 1u);
    EXPECT_EQ(FCalls[0].Url, "test://later");
    EXPECT_EQ(FCalls[0].Type, datF5AndCtrl);
    EXPECT_TRUE(LogHolds({"LayerStack need updateCloseALlPopupDlg", "CloseAllPopupDlg ProxyDlg Cancel",
                          "vProxyDlg.Free", "ShowLayer End", "Navigate Url:test://later"}));
}

TEST_F(OrviPageFormTest, closing_the_upper_of_two_layers_brings_back_the_lower_while_the_page_stays_disabled)
{
    QWidget control(FPage.get());
    QDialog lower, upper;
    lower.resize(300, 200);
    upper.resize(200, 100);
    bool controlDisabledInUpper = false, lowerDisabledInUpper = false;
    bool lowerEnabledAfter = false, lowerFocusedAfter = false, controlDisabledAfter = false;
    int upperResult = 0;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] {
            controlDisabledInUpper = !control.isEnabled();
            lowerDisabledInUpper = !lower.parentWidget()->isEnabled();
            upper.done(1);
        });
        upperResult = FPage->ShowLayer(upper);
        lowerEnabledAfter = lower.parentWidget()->isEnabled();
        lowerFocusedAfter = FPage->focusWidget() == &lower;
        controlDisabledAfter = !control.isEnabled();
        lower.done(6);
    });

    const int lowerResult = FPage->ShowLayer(lower);

    EXPECT_EQ(upperResult, 1);
    EXPECT_EQ(lowerResult, 6);
    EXPECT_TRUE(controlDisabledInUpper);
    EXPECT_TRUE(lowerDisabledInUpper);
    EXPECT_TRUE(lowerEnabledAfter);
    EXPECT_TRUE(lowerFocusedAfter);
    EXPECT_TRUE(controlDisabledAfter);
    EXPECT_TRUE(control.isEnabled());
    EXPECT_FALSE(FPage->HasLayer());
}

TEST_F(OrviPageFormTest, the_browser_takes_no_input_from_the_first_layer_until_the_last_closes)
{
    QDialog lower, upper;
    std::vector<plat::WPARAM> inUpper;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] {
            inUpper = BrowserParams(1185, 1);
            upper.done(1);
        });
        FPage->ShowLayer(upper);
        lower.done(1);
    });

    FPage->ShowLayer(lower);

    EXPECT_EQ(inUpper, std::vector<plat::WPARAM>{orviMsg::PageBoxModal});
    EXPECT_EQ(BrowserParams(1185, 2), (std::vector<plat::WPARAM>{orviMsg::PageBoxModal, 0}));
    for (const TProxyMessage &message : BrowserGot(1185))
        EXPECT_EQ(plat::HWND(message.Message.LParam), FPage->Handle());
}

TEST_F(OrviPageFormTest, a_bottom_aligned_layer_sits_at_the_bottom_left_of_the_page)
{
    for (int formWidth : {200, 1000}) {
        SCOPED_TRACE(formWidth);
        QDialog form;
        form.resize(formWidth, 100);
        SetFormAlign(form, TOrviFormAlign::alBottom);
        QRect frame;
        QTimer::singleShot(10, [&] {
            frame = form.parentWidget()->geometry();
            form.done(1);
        });

        FPage->ShowLayer(form);

        EXPECT_EQ(frame.left(), 0);
        EXPECT_EQ(frame.top(), FPage->height() - frame.height());
    }
}

TEST_F(OrviPageFormTest, a_layer_larger_than_the_page_is_a_window_over_it_kept_on_the_screen_holding_each_layer_above_it)
{
    const QRect screen = FPage->screen()->availableGeometry();
    QDialog form, box, wide;
    form.resize(FPage->width() + 100, screen.height() * 2);
    box.resize(200, 100);
    wide.resize(FPage->width() + 200, 100);
    QRect frame, grown, shrunk, wideFrame;
    bool isWindow = false, boxEnabled = false, formEnabled = true;
    const QWidget *formFrame = nullptr, *boxWindow = nullptr, *wideWindow = nullptr;
    QTimer::singleShot(10, [&] {
        formFrame = form.parentWidget();
        frame = formFrame->geometry();
        isWindow = formFrame->isWindow();
        QTimer::singleShot(10, [&] {
            boxWindow = box.window();
            boxEnabled = box.isEnabled();
            formEnabled = form.isEnabled();
            QTimer::singleShot(10, [&] {
                wideWindow = wide.window();
                grown = formFrame->geometry();
                wideFrame = QRect(wide.parentWidget()->mapToGlobal(QPoint(0, 0)), wide.parentWidget()->size());
                wide.done(1);
            });
            FPage->ShowLayer(wide);
            shrunk = formFrame->geometry();
            box.done(1);
        });
        FPage->ShowLayer(box);
        form.done(1);
    });

    FPage->ShowLayer(form);

    EXPECT_TRUE(isWindow);
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_EQ(frame.height(), screen.height());
    EXPECT_EQ(frame.left(), std::max(screen.left(), FPage->mapToGlobal(QPoint(0, 0)).x()));
    // A box that fits inside the window below is drawn in that window; for
    // one that does not the window grows to hold it, on the screen, and
    // takes its size again when it closes; neither is hidden in the page.
    EXPECT_EQ(boxWindow, formFrame) << "the box is not held by the window below it";
    EXPECT_TRUE(boxEnabled) << "the window below disabled the box it holds";
    EXPECT_FALSE(formEnabled) << "the form below the box still takes input";
    EXPECT_EQ(wideWindow, formFrame) << "the wide box is not held by the window below it";
    EXPECT_TRUE(grown.contains(frame));
    EXPECT_TRUE(screen.contains(grown));
    EXPECT_TRUE(grown.contains(wideFrame)) << "the wide box is cut off by the window holding it";
    EXPECT_EQ(wideFrame.width(), std::min(screen.width(), FPage->width() + 200 + frame.width() - form.width()));
    EXPECT_EQ(shrunk, frame);
}

TEST_F(OrviPageFormTest, a_layer_window_focuses_its_forms_chosen_control_and_gives_the_keyboard_back_to_the_page)
{
    FPage->show();
    FPage->activateWindow();
    ASSERT_TRUE(quilltest::WaitFor([&] { return FPage->isActiveWindow(); }));
    QDialog form;
    form.resize(FPage->width() + 100, 100);
    new QLineEdit(&form);
    auto *name = new QLineEdit(&form);
    name->setFocus();
    bool nameHadKeyboard = false;
    const QWindow *transientFor = nullptr;
    QTimer::singleShot(0, [&] {
        nameHadKeyboard = quilltest::WaitFor([&] { return name->hasFocus(); });
        transientFor = form.window()->windowHandle()->transientParent();
        form.done(1);
    });

    FPage->ShowLayer(form);

    EXPECT_TRUE(nameHadKeyboard);
    EXPECT_EQ(transientFor, FPage->window()->windowHandle());
    EXPECT_TRUE(quilltest::WaitFor([&] { return FPage->isActiveWindow(); }));
}

TEST_F(OrviPageFormTest, views_steer_their_page_by_exception)
{
    FRaise = [] { throw EOrviNavigateUrlException(QStringLiteral("b/c")); };
    Navigate("http://h/a/x");
    const auto relative = BrowserGot(1205, 1);
    FRaise = [] { throw EOrviNavigateUrlException(QStringLiteral("quillgrid://home")); };
    Navigate("http://h/a/y");
    const auto navigations = BrowserGot(1205, 2);
    ASSERT_EQ(relative.size(), 1u);
    ASSERT_EQ(navigations.size(), 2u);
    EXPECT_EQ(FirstLine(navigations[0]), "http://h/a/b/c");
    EXPECT_EQ(FirstLine(navigations[1]), "quillgrid://home");

    FRaise = [] { throw EOrviClosePageException(1); };
    Navigate("test://close");
    EXPECT_EQ(BrowserGot(1152, 1).size(), 1u);

    FRaise = [] { throw EOrviIgnoreException(); };
    Navigate("test://ignore");
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(BrowserGot(1205).size(), 2u);
    EXPECT_EQ(BrowserGot(1152).size(), 1u);
    EXPECT_EQ(FPage->findChild<TOrviErrorForm *>(), nullptr);
}

TEST_F(OrviPageFormTest, enabling_the_page_nests)
{
    EXPECT_TRUE(FPage->EnabledPage(true));
    EXPECT_TRUE(FPage->isEnabled());

    const bool results[] = {FPage->EnabledPage(false), FPage->EnabledPage(false), FPage->EnabledPage(true),
                            FPage->isEnabled(), FPage->EnabledPage(true)};

    EXPECT_EQ(std::vector<bool>(std::begin(results), std::end(results)),
              (std::vector<bool>{true, true, false, false, true}));
    EXPECT_TRUE(FPage->isEnabled());
    EXPECT_EQ(BrowserParams(1174, 2), (std::vector<plat::WPARAM>{1, 2}));
}

TEST_F(OrviPageFormTest, a_control_that_had_the_focus_gets_it_back_when_the_page_is_enabled_again)
{
    auto *edit = new QLineEdit(FPage.get());
    new QLineEdit(FPage.get());
    FPage->show();
    FPage->activateWindow();
    edit->setFocus();
    ASSERT_TRUE(quilltest::WaitFor([&] { return edit->hasFocus(); }));

    FPage->EnabledPage(false);
    const bool keptWhileDisabled = edit->hasFocus();
    FPage->EnabledPage(true);

    EXPECT_FALSE(keptWhileDisabled);
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(OrviPageFormTest, the_window_answers_its_messages_and_hands_keys_to_the_browser)
{
    EXPECT_EQ(plat::SendMessage(FPage->Handle(), 1196), -1);
    plat::SendMessage(FPage->Handle(), 1154, 640, 480);
    EXPECT_EQ(FPage->geometry(), QRect(0, 0, 640, 480));

    const std::pair<int, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Left, Qt::AltModifier}, {Qt::Key_Right, Qt::AltModifier},
        {Qt::Key_F5, Qt::NoModifier}, {Qt::Key_F11, Qt::NoModifier}, {Qt::Key_F5, Qt::ControlModifier}};
    for (const auto &[key, modifiers] : keys) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers), release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(FPage.get(), &press);
        QApplication::sendEvent(FPage.get(), &release);
    }

    for (plat::UINT message : {1218u, 1217u, 1211u, 1261u}) {
        SCOPED_TRACE(message);
        EXPECT_EQ(BrowserParams(message, 1), std::vector<plat::WPARAM>{0});
    }
}

// A view the page window owns is made as a dialog window of its own; shown
// in the page it is a plain child that fills the page, follows its size and
// hands the page's keys to the browser.
TEST_F(OrviPageFormTest, a_view_is_a_child_of_the_page_that_fills_it_and_passes_the_keys_on)
{
    FPage->resize(700, 500);
    FPage->show();

    Navigate("test://x");

    auto *view = FPage->findChild<TOrviBaseView *>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isWindow());
    EXPECT_EQ(view->windowType(), Qt::Widget);
    EXPECT_EQ(view->geometry(), FPage->ViewRect());
    FPage->resize(900, 640);
    EXPECT_EQ(view->geometry(), FPage->ViewRect());

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::AltModifier);
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);

    EXPECT_EQ(BrowserParams(1218, 1), std::vector<plat::WPARAM>{0});
}

TEST_F(OrviPageFormTest, a_float_page_waits_for_its_first_show_stays_on_top_centred_and_its_X_closes_it)
{
    SendCopyDataLines(FPage->Handle(), 1189, FBrowser.Handle(), {"test://float", QString()});

    ASSERT_TRUE(quilltest::WaitFor([&] { return !FCalls.empty(); }));
    EXPECT_TRUE(LogHolds({"Save float Url:test://float", "PageForm DoShow", "PageForm DoShown",
                          "Float Url:test://float", "Navigate Url:test://float"}));
    ASSERT_TRUE(FPage->DlgStyle());
    EXPECT_TRUE(FPage->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(FPage->isVisible());
    const QRect screen = FPage->screen()->geometry();
    EXPECT_EQ(FPage->pos(), QPoint(screen.left() + (screen.width() - FPage->width()) / 2,
                                   screen.top() + (screen.height() - FPage->height()) / 2));

    FPage->DlgStyle()->CloseButton()->click();

    EXPECT_EQ(BrowserParams(1152, 1), std::vector<plat::WPARAM>{1});
}

TEST_F(OrviPageFormTest, a_key_travels_from_the_focused_form_outwards_until_a_handler_takes_it)
{
    TKeyForm outer(FPage.get());
    TKeyForm inner(&outer);
    QWidget control(&inner);
    for (bool innerTakes : {false, true}) {
        SCOPED_TRACE(innerTakes);
        inner.Answer = innerTakes;
        inner.Asked = outer.Asked = 0;
        // Nobody accepts F2, so it also passes the parents on its way up.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);

        QApplication::sendEvent(&control, &press);

        EXPECT_EQ(inner.Asked, 1);
        EXPECT_EQ(outer.Asked, innerTakes ? 0 : 1);
    }
}

TEST_F(OrviPageFormTest, a_form_sent_by_this_process_becomes_a_layer_and_a_close_request_cancels_all_layers)
{
    QDialog first, second;
    QTimer::singleShot(10, [&] { first.done(4); });
    EXPECT_EQ(plat::SendMessage(FPage->Handle(), 1147, 0, plat::LPARAM(&first)), 4);

    QTimer::singleShot(10, [&] { FPage->PageApp().CloseAllPopupDlg(); });
    EXPECT_EQ(FPage->ShowLayer(second), 2);
    EXPECT_TRUE(LogHolds({"CloseAllPopupDlg is set true", "CloseAllPopupDlg ProxyDlg Cancel"}));
}

// A local page's window shares the main process with the process's own
// dialogs and windows: it takes none of them over and routes only the keys
// of its own widgets, those built after it included.
TEST(OrviLocalPageFormTest, leaves_the_process_modal_forms_alone_and_routes_only_its_own_keys)
{
    const std::unique_ptr<IOrviLocalPageWindow> local = NewLocalPageForm();
    ASSERT_NE(qobject_cast<TOrviPageForm *>(&local->Widget()), nullptr);
    EXPECT_EQ(TOrviPageForm::Instance(), nullptr);

    QDialog dialog;
    bool ownWindow = false;
    QTimer::singleShot(10, [&] {
        ownWindow = dialog.isWindow() && dialog.isVisible();
        dialog.done(7);
    });
    EXPECT_EQ(ShowModalForm(dialog), 7);
    EXPECT_TRUE(ownWindow);

    TKeyForm inside(&local->Widget());
    QWidget insideControl(&inside);
    TKeyForm outside(nullptr);
    QWidget outsideControl(&outside);
    for (QWidget *control : {&insideControl, &outsideControl}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
    }
    EXPECT_EQ(inside.Asked, 1);
    EXPECT_EQ(outside.Asked, 0);
}
