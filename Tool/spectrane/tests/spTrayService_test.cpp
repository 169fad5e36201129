#include "spException.h"
#include "spTrayMenu.h"
#include "spTrayService.h"

#include <QuillTest.h>

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

namespace {

using TTray = TspTrayService;

// Logs its clicks; optionally removes its entry or raises when clicked.
class TMenuReceiver : public TspInterfacedObject, public ITrayMenuSupport
{
public:
    explicit TMenuReceiver(QStringList &ALog, QString AName) : FLog(ALog), FName(std::move(AName)) {}
    void TrayMenuClick(ITrayMenu *AMenu) override
    {
        FLog.append(FName + ":" + AMenu->GetCaption());
        if (RemoveOnClick)
            AMenu->RemoveMenu();
    }

    bool RemoveOnClick = false;

private:
    QStringList &FLog;
    QString FName;
};

class TIconReceiver : public TspInterfacedObject, public ITrayIconSupport, public IErrorSupport
{
public:
    explicit TIconReceiver(QStringList &ALog) : FLog(ALog) {}
    void TrayIconClick(ITrayService *) override
    {
        FLog.append("click");
        if (RaiseOnClick)
            throw spException(nullptr, 7, "click failed");
    }
    void TrayIconDblClick(ITrayService *) override { FLog.append("double click"); }
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        FLog.append(QString("error %1 %2").arg(ACode).arg(AMsg));
    }

    bool RaiseOnClick = false;

private:
    QStringList &FLog;
};

class TspTrayServiceTest : public ::testing::Test
{
protected:
    TspRef<TTray> MakeTray(ITrayIconSupport *ANotify = nullptr)
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        const QIcon icon(pixmap);
        return spNew<TTray>(ANotify, &icon);
    }

    TspRef<TMenuReceiver> Receiver(const QString &AName) { return spNew<TMenuReceiver>(Log, AName); }

    void Mouse(TTray &ATray, plat::LPARAM AMessage)
    {
        plat::SendMessage(ATray.Handle(), TTray::WM_TRAYNOTIFY, 0, AMessage);
    }

    QStringList Log;
};

// Picks the entry at AIndex of the next popup menu, as a user would with the keyboard.
void ChooseInNextPopup(int AIndex)
{
    auto *timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, AIndex] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->deleteLater();
        menu->setActiveAction(menu->actions().at(AIndex));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &key);
    });
    timer->start(10);
}

} // namespace

TEST_F(TspTrayServiceTest, the_icon_is_there_only_while_visible_with_menu_entries)
{
    // Steps: H hide, S show, a / b add entry "a" / "b", r remove "a", C clear,
    // e add an entry without caption.
    const struct
    {
        const char *Steps;
        bool Added;
    } cases[] = {
        {"", false},        {"HS", false},       {"a", true},       {"aH", false}, {"Ha", false},
        {"HaS", true},      {"abr", true},       {"ar", false},     {"abC", false}, {"e", false},
        {"aHS", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Steps);
        auto tray = MakeTray();

        for (const char step : std::string_view(c.Steps)) {
            switch (step) {
            case 'H': tray->HideTrayIcon(); break;
            case 'S': tray->ShowTrayIcon(); break;
            case 'a': tray->AddTrayMenu("a", nullptr); break;
            case 'b': tray->AddTrayMenu("b", nullptr); break;
            case 'r': tray->RemoveTrayMenu("a"); break;
            case 'C': tray->ClearTrayMenus(); break;
            case 'e': tray->AddTrayMenu("", nullptr); break;
            }
        }

        EXPECT_EQ(tray->NotifyState().Added, c.Added);
        EXPECT_EQ(tray->NotifyState().HasIcon, c.Added);
    }
}

TEST_F(TspTrayServiceTest, the_hint_shows_its_first_127_characters)
{
    const struct
    {
        QString Hint;
        QString Shown;
    } cases[] = {
        {QString(200, 'x'), QString(127, 'x')},
        {QString(127, 'y'), QString(127, 'y')},
        {"消息中心", "消息中心"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Hint.size());
        auto tray = MakeTray();
        tray->AddTrayMenu("open", nullptr);

        tray->SetHint(c.Hint);

        EXPECT_EQ(tray->NotifyState().Tip, c.Shown);
        EXPECT_EQ(tray->GetHint(), c.Hint);
    }
}

TEST_F(TspTrayServiceTest, a_hint_set_before_the_icon_is_shown_comes_with_it)
{
    auto tray = MakeTray();

    tray->SetHint("消息中心");
    EXPECT_FALSE(tray->NotifyState().Added);
    tray->AddTrayMenu("open", nullptr);

    EXPECT_EQ(tray->NotifyState().Tip, "消息中心");
}

TEST_F(TspTrayServiceTest, a_double_click_without_receiver_runs_the_only_entry)
{
    const struct
    {
        const char *Name;
        bool WithReceiver;
        int Entries;
        QStringList Expected;
    } cases[] = {
        {"one entry", false, 1, {"m0:entry"}},
        {"two entries", false, 2, {}},
        {"icon receiver", true, 1, {"double click"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        auto icon = spNew<TIconReceiver>(Log);
        auto tray = MakeTray(c.WithReceiver ? icon.get() : nullptr);
        std::vector<TspRef<TMenuReceiver>> receivers;
        for (int i = 0; i < c.Entries; ++i) {
            receivers.push_back(Receiver(QString("m%1").arg(i)));
            tray->AddTrayMenu("entry", receivers.back().get());
        }

        Mouse(*tray, TTray::WM_LBUTTONDBLCLK);

        EXPECT_EQ(Log, c.Expected);
    }
}

TEST_F(TspTrayServiceTest, choosing_an_entry_calls_that_entry_among_equal_captions)
{
    auto tray = MakeTray();
    std::vector<TspRef<TMenuReceiver>> receivers;
    for (const char *name : {"first", "second", "third"}) {
        receivers.push_back(Receiver(name));
        tray->AddTrayMenu("same", receivers.back().get());
    }

    ChooseInNextPopup(1);
    Mouse(*tray, TTray::WM_RBUTTONUP);

    EXPECT_EQ(Log, QStringList({"second:same"}));
    EXPECT_TRUE(tray->NotifyState().Added);
}

TEST_F(TspTrayServiceTest, an_entry_that_removes_itself_when_chosen_takes_the_icon_with_the_last_entry)
{
    auto tray = MakeTray();
    auto receiver = Receiver("only");
    receiver->RemoveOnClick = true;
    tray->AddTrayMenu("quit", receiver.get());

    ChooseInNextPopup(0);
    Mouse(*tray, TTray::WM_RBUTTONUP);

    EXPECT_EQ(Log, QStringList({"only:quit"}));
    EXPECT_FALSE(tray->NotifyState().Added);
    EXPECT_EQ(receiver->RefCount(), 1);
}

TEST(TspTrayMenu, the_chain_keeps_its_order_through_removals)
{
    QStringList log;
    TspTrayMenu root(nullptr, QString(), nullptr);
    std::vector<TspRef<TMenuReceiver>> receivers;
    for (const char *caption : {"a", "b", "c", "b"}) {
        receivers.push_back(spNew<TMenuReceiver>(log, QString::number(receivers.size())));
        root.AddTrayMenu(caption, receivers.back().get());
    }

    root.RemoveTrayMenu("b");
    root.RemoveTrayMenu("missing");
    for (int command = 1; command <= 4; ++command)
        root.ItemClick(0, command);

    EXPECT_EQ(log, QStringList({"0:a", "2:c", "3:b"}));
}

TEST_F(TspTrayServiceTest, flashing_blinks_the_icon_goes_on_over_mouse_moves_and_stops_on_a_click)
{
    auto tray = MakeTray();
    tray->AddTrayMenu("open", nullptr);

    tray->FlashTrayIcon();
    ASSERT_TRUE(tray->Flashing());
    EXPECT_EQ(plat::TimerInterval(tray->Handle(), TTray::FlashTimerId), TTray::FlashInterval);
    std::vector<bool> shown;
    for (int tick = 0; tick < 3; ++tick) {
        plat::SendMessage(tray->Handle(), plat::WM_TIMER, TTray::FlashTimerId);
        shown.push_back(tray->NotifyState().HasIcon);
    }
    Mouse(*tray, TTray::WM_MOUSEMOVE);
    EXPECT_TRUE(tray->Flashing());
    Mouse(*tray, TTray::WM_LBUTTONUP);

    EXPECT_EQ(shown, std::vector<bool>({false, true, false}));
    EXPECT_FALSE(tray->Flashing());
    EXPECT_FALSE(plat::TimerInterval(tray->Handle(), TTray::FlashTimerId).has_value());
    EXPECT_TRUE(tray->NotifyState().HasIcon);
}

TEST_F(TspTrayServiceTest, an_icon_that_is_not_shown_does_not_flash)
{
    auto tray = MakeTray();

    tray->FlashTrayIcon();
    EXPECT_FALSE(tray->Flashing());
    tray->AddTrayMenu("open", nullptr);
    tray->HideTrayIcon();
    tray->FlashTrayIcon();

    EXPECT_FALSE(tray->Flashing());
}

TEST_F(TspTrayServiceTest, a_receiver_that_raises_is_told_of_its_error)
{
    auto icon = spNew<TIconReceiver>(Log);
    icon->RaiseOnClick = true;
    auto tray = MakeTray(icon.get());

    Mouse(*tray, TTray::WM_LBUTTONUP);
    Mouse(*tray, TTray::WM_LBUTTONDBLCLK);

    EXPECT_EQ(Log, QStringList({"click", "error 7 click failed", "double click"}));
}
