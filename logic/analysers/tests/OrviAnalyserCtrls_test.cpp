// Timers, clipboard watchers and devices built and run by the analyser.

#include "AnalyserTestBed.h"

#include "OrviClientEventTask.h"

#include "OrviException.h"
#include "ProcessLog.h"
#include "QuillTest.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

using namespace analysertest;

namespace {

class TAnalyserCtrlsTest : public TAnalyserFixture
{
protected:
    TOrviTimerEventHandler &Timer(const QString &AJson, std::initializer_list<TOrviClientCodeBlock *> ABlocks)
    {
        auto &handler = CtrlHandler<TOrviTimerEventHandler>(AJson, ABlocks, TOrviCtrlOwnerKind::Form);
        FAnalyser->AddTimerEvent(&handler);
        return handler;
    }
    TOrviTimer &TimerCtrl(const QString &AName) const
    {
        return dynamic_cast<TOrviTimer &>(*FView->FindFormCtrl("orviTimer", AName));
    }
    // A step of the block that runs AAction when it runs.
    static void OnStep(TOrviConditionCodeBlock &ABlock, int AIndex, std::function<bool()> AAction)
    {
        dynamic_cast<logictest::TTestActionProcedure &>(*ABlock.ExecuteList().Items(AIndex)->ExecuteProcedure())
            .OnExecute = std::move(AAction);
    }
    void SetProp(const QString &AClass, const QString &AName, const QString &AProp, bool AValue) const
    {
        TGxFormulaValue value;
        SetFormulaBoolean(value, AValue);
        FView->FindFormCtrl(AClass, AName)->SetProp(AProp, value);
    }
    // Waits until the records end with ALast.
    bool WaitForRecord(const QString &ALast) const
    {
        return quilltest::WaitFor([&] { return !Records().isEmpty() && Records().constLast() == ALast; });
    }
    TOrviDeviceNotifyEventHandler &Device(const QString &AJson, std::initializer_list<TOrviClientCodeBlock *> ABlocks)
    {
        auto &handler = CtrlHandler<TOrviDeviceNotifyEventHandler>(AJson, ABlocks);
        FAnalyser->AddDeviceNotifyEvent(&handler);
        return handler;
    }
};

QString OrderDocument(const QString &ADataName, int AVersion = 1)
{
    return QStringLiteral(R"({"quillgrid":{"version":%2,"dataName":"%1"},"dataSet":[{"数量":2}]})")
        .arg(ADataName)
        .arg(AVersion);
}

} // namespace

TEST_F(TAnalyserCtrlsTest, a_timer_with_a_refused_name_is_skipped_with_a_hint_and_the_others_are_built)
{
    Timer(R"({"name":"t 1","caption":"定时器1","interval":2})", {});
    Timer(R"({"name":"t2","caption":"定时器2","interval":1.5})", {});

    FAnalyser->InitView();

    ASSERT_EQ(Center().TimerManager().Count(), 1);
    TOrviTimer &built = TimerCtrl("t2");
    EXPECT_EQ(built.Interval(), 1500);
    EXPECT_FALSE(built.Enabled());
    EXPECT_EQ(built.Tag, 1);
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].startsWith(u"提示|"_qs)) << Shown[0].toStdString();
    EXPECT_TRUE(Shown[0].contains(
        u"初始化定时器[定时器1]的Name属性值[t 1]时出错, 请联系设计人员检查模板中定时器设置!"_qs))
        << Shown[0].toStdString();
}

TEST_F(TAnalyserCtrlsTest, execute_timer_enables_only_timers_that_run_on_form_show)
{
    Timer(R"({"name":"t1","interval":100})", {});
    Timer(R"({"name":"t2","interval":100,"isAutoRunOnFormShow":false})", {});
    FAnalyser->InitView();

    FAnalyser->ExecuteTimer();

    EXPECT_TRUE(TimerCtrl("t1").Enabled());
    EXPECT_FALSE(TimerCtrl("t2").Enabled());
}

TEST_F(TAnalyserCtrlsTest, running_false_inside_its_own_handler_stops_the_timer_after_the_handler)
{
    auto &block = Block("k", {"t1"});
    OnStep(block, 0, [&] {
        SetProp("orviTimer", "t1", "运行", false);
        EXPECT_FALSE(TimerCtrl("t1").Enabled());
        return true;
    });
    Timer(R"({"name":"t1","interval":1000})", {&block});
    Timer(R"({"name":"t2","interval":1000})", {&Block("k2", {"t2"})});
    FAnalyser->InitView();
    FAnalyser->ExecuteTimer();

    FAnalyser->DoTimer(TimerCtrl("t1"));
    FAnalyser->DoTimer(TimerCtrl("t2"));
    ASSERT_TRUE(WaitForRecord("t2"));

    EXPECT_FALSE(TimerCtrl("t1").Enabled());
    EXPECT_TRUE(TimerCtrl("t2").Enabled());
}

TEST_F(TAnalyserCtrlsTest, running_false_takes_effect_also_when_the_handler_raises)
{
    auto &block = Block("k", {"t1"});
    OnStep(block, 0, [&]() -> bool {
        SetProp("orviTimer", "t1", "运行", false);
        throw std::runtime_error("坏了");
    });
    Timer(R"({"name":"t1","interval":1000})", {&block});
    FAnalyser->InitView();
    FAnalyser->ExecuteTimer();

    FAnalyser->DoTimer(TimerCtrl("t1"));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !TimerCtrl("t1").Enabled(); }));

    EXPECT_EQ(Records(), QStringList{"t1"});
}

TEST_F(TAnalyserCtrlsTest, a_burst_of_ticks_runs_once_and_a_tick_during_the_run_is_dropped)
{
    auto &block = Block("k", {"t1"});
    OnStep(block, 0, [&] {
        FAnalyser->DoTimer(TimerCtrl("t1"));
        return true;
    });
    Timer(R"({"name":"t1","interval":1000})", {&block});
    Timer(R"({"name":"t2","interval":1000})", {&Block("k2", {"t2"})});
    FAnalyser->InitView();

    for (int i = 0; i < 3; ++i)
        FAnalyser->DoTimer(TimerCtrl("t1"));
    FAnalyser->DoTimer(TimerCtrl("t2"));
    ASSERT_TRUE(WaitForRecord("t2"));
    FAnalyser->DoTimer(TimerCtrl("t2"));
    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().size() >= 3; }));

    EXPECT_EQ(Records(), (QStringList{"t1", "t2", "t2"}));
}

TEST_F(TAnalyserCtrlsTest, destroying_the_analyser_stops_and_frees_every_timer)
{
    Timer(R"({"name":"t1","interval":100})", {});
    FAnalyser->InitView();
    FAnalyser->ExecuteTimer();
    TOrviFormCtrlCenter &center = Center();

    FAnalyser.reset();

    EXPECT_EQ(center.TimerManager().Count(), 0);
}

TEST_F(TAnalyserCtrlsTest, copied_data_of_a_watchers_name_runs_its_handler_once_and_ordinary_text_shows_nothing)
{
    const quilltest::TProcessLog log(2);
    auto &handler = CtrlHandler<TOrviClipboardChangedEventHandler>(R"({"name":"w1","caption":"剪贴板","dataName":"订单"})",
                                                                  {&Block("k", {"订单"})});
    auto &activeOnly = CtrlHandler<TOrviClipboardChangedEventHandler>(
        R"({"name":"w2","dataName":"仅活动","activeWhenFormIsActive":true})", {&Block("k2", {"仅活动"})});
    FAnalyser->AddClipboardEvent(&handler);
    FAnalyser->AddClipboardEvent(&activeOnly);
    FAnalyser->InitView();
    FView->show();
    FView->Active = false;
    // The log files of the process keep the lines of earlier tests.
    const auto runs = [](const QString &ALine) { return quilltest::TProcessLog::Text().count(ALine); };
    const qsizetype runsBefore = runs(u"Run ClipboardChangedEvent"_qs);
    const qsizetype runedBefore = runs(u"Runed ClipboardChangedEvent"_qs);

    QGuiApplication::clipboard()->setText(QString(100, u'y'));
    QGuiApplication::clipboard()->setText(OrderDocument("仅活动"));
    QGuiApplication::clipboard()->setText(OrderDocument("订单"));
    ASSERT_TRUE(WaitForRecord("订单"));

    EXPECT_EQ(Records(), QStringList{"订单"});
    EXPECT_TRUE(Shown.isEmpty()) << Shown.join(u'\n').toStdString();
    EXPECT_EQ(runs(u"Run ClipboardChangedEvent"_qs), runsBefore + 1);
    EXPECT_EQ(runs(u"Runed ClipboardChangedEvent"_qs), runedBefore + 1);
}

TEST_F(TAnalyserCtrlsTest, a_device_notice_runs_every_handler_of_device_and_data_name_in_order)
{
    Device(R"({"name":"d1","caption":"台秤","deviceName":"scale","dataName":"订单"})", {&Block("k1", {"first"})});
    Device(R"({"name":"d2","caption":"Scale","deviceName":"scale","dataName":"订单"})", {&Block("k2", {"second"})});
    Device(R"({"name":"d3","deviceName":"scale","dataName":"其他"})", {&Block("k3", {"other"})});
    Device(R"({"name":"d4","deviceName":"scale","dataName":"订单","activeWhenFormIsActive":true})",
           {&Block("k4", {"active"})});
    FAnalyser->InitView();
    FView->Active = false;
    TOrviDeviceProxyManager &devices = Center().DeviceProxyManager();
    ASSERT_EQ(devices.Count(), 1);

    FAnalyser->RunDeviceNotifyEvent(*devices.Items(0), OrderDocument("订单"));

    EXPECT_EQ(Records(), (QStringList{"first", "second"}));
    EXPECT_EQ(devices.Items(0)->AliasList(), (QStringList{"台秤", "Scale", "", ""}));
    EXPECT_EQ(FView->FindFormCtrl("orviDevice", "SCALE"), devices.Items(0));
    EXPECT_EQ(devices.Find("SCALE"), nullptr);
}

TEST_F(TAnalyserCtrlsTest, a_device_notice_not_in_the_data_format_raises)
{
    Device(R"({"name":"d1","deviceName":"scale","dataName":"订单"})", {&Block("k1", {"first"})});
    FAnalyser->InitView();

    try {
        FAnalyser->RunDeviceNotifyEvent(*Center().DeviceProxyManager().Items(0), QString(40, u'{'));
        ADD_FAILURE();
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), u"设备数据源格式不正确，请联系开发人员检查!"_qs);
    }
    EXPECT_THROW(FAnalyser->RunDeviceNotifyEvent(*Center().DeviceProxyManager().Items(0), OrderDocument("订单", 2)),
                 EOrviException);
    EXPECT_TRUE(Records().isEmpty());
}

TEST_F(TAnalyserCtrlsTest, queued_tasks_of_one_handler_run_once_and_a_failure_names_the_event)
{
    auto &handler = Handler<TOrviOpenFormEventHandler>({&Block("k", {"once"})});
    auto &failing = Handler<TOrviOpenFormEventHandler>({&Block("k2", {"raise"})});
    const auto queue = [&](TOrviClientEventHandler &AHandler, const QString &ACaption) {
        const auto context = spNew<TOrviBizViewTaskContext>(*FView, ACaption);
        FView->AddGUITask(spNew<TOrviASingletonEventTask>(context, *FAnalyser, AHandler, ACaption),
                          TOrviGuiTaskList::gtReplaceLast);
    };

    queue(handler, "双击行");
    queue(handler, "双击行");
    queue(failing, "激活");
    ASSERT_TRUE(quilltest::WaitFor([&] { return Records().size() >= 2; }));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !Shown.isEmpty(); }));

    EXPECT_EQ(Records(), (QStringList{"once", "raise"}));
    EXPECT_TRUE(Shown[0].contains(u"激活事件出错"_qs)) << Shown[0].toStdString();
}
