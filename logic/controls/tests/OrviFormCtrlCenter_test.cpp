// Form timers, shortcuts, clipboard watchers, device proxies and the centre
// that finds them by class and name.

#include "OrviFormCtrlCenter.h"
#include "OrviFormCtrlDefine.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

TGxFormulaValue TimerNumber(double ANumber)
{
    TGxFormulaValue value;
    SetFormulaNumber(value, ANumber);
    return value;
}

TGxFormulaValue TimerBool(bool AValue)
{
    TGxFormulaValue value;
    SetFormulaBoolean(value, AValue);
    return value;
}

} // namespace

TEST(TOrviTimer, seconds_become_whole_milliseconds)
{
    const struct
    {
        double Seconds;
        int Milliseconds;
    } cases[] = {{1.5, 1500}, {0, 0}, {0.0004, 0}, {0.0006, 1}, {-3, 0}, {1e10, 2147483647}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Seconds);
        EXPECT_EQ(TOrviTimer::IntervalOf(c.Seconds), c.Milliseconds);
    }
}

TEST(TOrviTimer, the_interval_property_sets_milliseconds_and_zero_leaves_the_timer_idle)
{
    TOrviTimer timer;
    int ticks = 0;
    timer.OnTimer = [&](TOrviTimer &) { ++ticks; };

    timer.SetProp(QStringLiteral("时间间隔"), TimerNumber(1.5));
    EXPECT_EQ(timer.Interval(), 1500);
    timer.SetProp(QStringLiteral("时间间隔"), TimerNumber(0));
    QCoreApplication::processEvents();

    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(ticks, 0);
}

TEST(TOrviTimer, running_inside_a_tick_takes_effect_when_the_tick_ends)
{
    TOrviTimer timer;
    timer.SetInterval(10);

    timer.BeginTimerProc();
    EXPECT_FALSE(timer.Enabled());
    timer.SetProp(QStringLiteral("运行"), TimerBool(false));
    EXPECT_FALSE(timer.Enabled());
    timer.EndTimerProc();
    EXPECT_FALSE(timer.Enabled());

    timer.BeginTimerProc();
    timer.EndTimerProc();
    EXPECT_TRUE(timer.Enabled());
    timer.SetProp(QStringLiteral("运行"), TimerBool(false));
    EXPECT_FALSE(timer.Enabled());
}

TEST(TOrviTimer, a_name_with_a_space_is_refused)
{
    TOrviTimer timer;

    EXPECT_THROW(timer.SetComponentName(QStringLiteral("t 1")), EOrviException);
    EXPECT_NO_THROW(timer.SetComponentName(QStringLiteral("定时器_1")));
    EXPECT_EQ(timer.Name(), u"定时器_1"_qs);
}

TEST(TOrviShortCutManager, finds_the_first_shortcut_of_a_code_and_never_one_that_does_not_convert)
{
    TOrviShortCutManager shortCuts;
    shortCuts.Add(std::make_unique<TOrviShortCut>(u"foo"_qs, u"Ctrl+Foo"_qs));
    TOrviShortCut *save = shortCuts.Add(std::make_unique<TOrviShortCut>(u"save"_qs, u"Ctrl+S"_qs));
    shortCuts.Add(std::make_unique<TOrviShortCut>(u"save2"_qs, u"Ctrl+S"_qs));

    EXPECT_EQ(shortCuts.FindShortCut(0x4053), save);
    EXPECT_EQ(shortCuts.Items(0)->ShortCut(), 0);
    EXPECT_EQ(shortCuts.FindShortCut(0x2071), nullptr);
}

TEST(TOrviClipboardCtrl, running_switches_the_watcher_and_data_names_compare_exactly)
{
    TOrviClipboardCtrlManager watchers;
    TOrviClipboardCtrl *orders = watchers.Add(std::make_unique<TOrviClipboardCtrl>(u"w"_qs, false, u"订单"_qs));

    orders->SetProp(QStringLiteral("运行"), TimerBool(false));

    EXPECT_FALSE(orders->Enabled());
    EXPECT_EQ(watchers.FindByDataName(u"订单"_qs), orders);
    EXPECT_EQ(watchers.FindByDataName(u"订单 "_qs), nullptr);
}

TEST(TOrviFormCtrlCenter, registers_its_managers_in_order_and_compares_class_names_exactly)
{
    TOrviFormCtrlCenter center;
    auto *timer = center.TimerManager().Add(std::make_unique<TOrviTimer>());
    TOrviTimerDefine define;
    define.SetName(u"t1"_qs);
    timer->SetTimerDefine(&define);
    center.ShortCutManager().Add(std::make_unique<TOrviShortCut>(u"s"_qs, u"F2"_qs));
    center.ClipboardManager().Add(std::make_unique<TOrviClipboardCtrl>(u"c"_qs, false, u"d"_qs));

    EXPECT_EQ(center.FindCtrl(u"orviTimer"_qs, u"t1"_qs), timer);
    EXPECT_EQ(center.FindCtrl(u"OrviTimer"_qs, u"t1"_qs), nullptr);
    EXPECT_NE(center.FindCtrl(u"orviShortCut"_qs, u"s"_qs), nullptr);
    EXPECT_NE(center.FindCtrl(u"orviClipboard"_qs, u"c"_qs), nullptr);
    EXPECT_EQ(center.FindCtrl(u"orviToolBarBtn"_qs, u"t1"_qs), nullptr);
    EXPECT_EQ(center.FindCtrl(u"orviField"_qs, u"t1"_qs), nullptr);
    EXPECT_EQ(center.FindShortCut(0x71), center.ShortCutManager().Items(0));
}

TEST(TOrviFormCtrlCenter, only_a_qtoolbar_becomes_the_main_toolbar)
{
    TOrviFormCtrlCenter center;
    QWidget notAToolBar;

    try {
        center.AddToolBar(notAToolBar);
        ADD_FAILURE();
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), u"换ToolBar控件啦，请联系开发人员检查!"_qs);
    }
    EXPECT_EQ(center.ToolBarManager().Count(), 0);
}

TEST(TOrviDeviceProxyManager, one_proxy_per_device_found_by_alias_in_any_case_but_by_name_exactly)
{
    TOrviFormCtrlCenter center;
    TOrviDeviceProxyManager &devices = center.DeviceProxyManager();

    devices.UniquneAdd(nullptr, u"scale"_qs)->AddAlias(u"Scale"_qs);
    devices.UniquneAdd(nullptr, u"scale"_qs)->AddAlias(u"台秤"_qs);

    ASSERT_EQ(devices.Count(), 1);
    EXPECT_EQ(devices.Items(0)->AliasList(), (QStringList{u"Scale"_qs, u"台秤"_qs}));
    EXPECT_EQ(center.FindCtrl(u"orviDevice"_qs, u"SCALE"_qs), devices.Items(0));
    EXPECT_EQ(center.FindCtrl(u"orviDevice"_qs, u"台秤"_qs), devices.Items(0));
    EXPECT_EQ(devices.Find(u"SCALE"_qs), nullptr);
    EXPECT_EQ(devices.Find(u"scale"_qs), devices.Items(0));
    EXPECT_NE(dynamic_cast<IOrviCommander *>(devices.Items(0)), nullptr);
}
