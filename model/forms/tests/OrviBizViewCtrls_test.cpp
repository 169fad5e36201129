// The business view and the client controls of its form: the main toolbar,
// clipboard watchers, shortcuts and device proxies, through a centre that
// the test installs.

#include "BizViewFixture.h"
#include "OrviFormCtrlCenterIntf.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

using namespace modelformstest;

namespace {

class TTestClipboardCtrl : public IOrviClipboardCtrl
{
public:
    bool Enabled() const override { return IsEnabled; }
    bool IsActiveWhenFormIsActive() const override { return ActiveOnly; }

    bool IsEnabled = true;
    bool ActiveOnly = false;
};

class TTestDevice : public IOrviDeviceProxy
{
public:
    void SetOnEvent(TEventHandler AHandler) override { Handler = std::move(AHandler); }
    void Activate() override { ++Activated; }

    TEventHandler Handler;
    int Activated = 0;
};

class TTestCenter : public IOrviFormCtrlCenter
{
public:
    void AddToolBar(QWidget &AToolBarCtrl) override { ToolBars.push_back(&AToolBarCtrl); }
    int ShortCutCount() const override { return int(ShortCuts.size()); }
    TOrviShortCut *FindShortCut(TOrviShortCutValue AShortCut) override
    {
        const auto found = ShortCuts.find(AShortCut);
        // The shortcut is an opaque handle here: the view passes it on.
        return found == ShortCuts.end() ? nullptr : reinterpret_cast<TOrviShortCut *>(&found->second);
    }
    int DeviceProxyCount() const override { return int(Devices.size()); }
    IOrviDeviceProxy &DeviceProxy(int AIndex) override { return Devices[AIndex]; }
    IOrviClipboardCtrl *FindClipboardByDataName(const QString &ADataName) override
    {
        const auto found = Clipboards.find(ADataName);
        return found == Clipboards.end() ? nullptr : &found->second;
    }
    IOrviFormCtrl *FindCtrl(const QString &, const QString &) override { return nullptr; }

    std::vector<QWidget *> ToolBars;
    std::map<TOrviShortCutValue, int> ShortCuts;
    std::vector<TTestDevice> Devices;
    std::map<QString, TTestClipboardCtrl> Clipboards;
};

// A view with a toolbar and an edit, recording what its handlers get.
class TCtrlView : public TTestView
{
public:
    TCtrlView() : FToolBar(new QToolBar(this)), FEdit(new QLineEdit(this)) {}

    QWidget *GetMainToolBarCtrl() override { return FToolBar; }
    void ClipboardAction(IOrviClipboardCtrl &, const QString &AClipboardData) override
    {
        Actions << QStringLiteral("clipboard:") + AClipboardData;
    }
    void ShortCutAction(TOrviShortCut &AShortCut) override
    {
        Actions << QStringLiteral("shortcut:%1").arg(*reinterpret_cast<int *>(&AShortCut));
    }
    void DeviceEventAction(IOrviDeviceProxy &, const QString &AEventData) override
    {
        if (AEventData == u"坏")
            throw EOrviException(u"设备出错"_qs);
        Actions << QStringLiteral("device:") + AEventData;
    }

    QLineEdit *Edit() const { return FEdit; }
    QStringList Actions;

private:
    QToolBar *FToolBar;
    QLineEdit *FEdit;
};

QString OrviText(const QString &ADataName)
{
    return QStringLiteral(R"( {"quillgrid":{"version":1,"dataName":"%1"},"dataSet":[{"code":"A1"}]} )").arg(ADataName);
}

class TBizViewCtrlsTest : public TBizViewFixture
{
protected:
    void SetUp() override
    {
        TBizViewFixture::SetUp();
        FMakerBefore = SetFormCtrlCenterMaker([this](TOrviBizView &) {
            auto center = std::make_unique<TTestCenter>();
            FCenter = center.get();
            if (FPrepare)
                FPrepare(*center);
            return center;
        });
        FCtrlView = std::make_unique<TCtrlView>();
        FCtrlView->InitPageService(FService);
    }
    void TearDown() override
    {
        FCtrlView.reset();
        // The process's own maker, for the tests after.
        SetFormCtrlCenterMaker(std::move(FMakerBefore));
        TBizViewFixture::TearDown();
    }
    TOrviFormCtrlCenterMaker FMakerBefore;

    // Sends the key to the view's edit, as the window system would.
    void Press(int AKey, Qt::KeyboardModifiers AModifiers, const QString &AText = QString())
    {
        QKeyEvent press(QEvent::KeyPress, AKey, AModifiers, AText);
        QCoreApplication::sendEvent(FCtrlView->Edit(), &press);
    }

    std::function<void(TTestCenter &ACenter)> FPrepare;
    TTestCenter *FCenter = nullptr;
    std::unique_ptr<TCtrlView> FCtrlView;
};

} // namespace

TEST_F(TBizViewCtrlsTest, without_a_maker_a_view_has_no_client_controls)
{
    SetFormCtrlCenterMaker({});
    TCtrlView view;

    view.InitDeviceProxy();

    EXPECT_EQ(view.FormCtrlCenter(), nullptr);
    EXPECT_EQ(view.FindFormCtrl("orviTimer", "t"), nullptr);
}

TEST_F(TBizViewCtrlsTest, the_centre_is_made_once_and_takes_the_main_toolbar)
{
    IOrviFormCtrlCenter *first = FCtrlView->FormCtrlCenter();
    IOrviFormCtrlCenter *second = FCtrlView->FormCtrlCenter();

    EXPECT_EQ(first, FCenter);
    EXPECT_EQ(second, first);
    ASSERT_EQ(FCenter->ToolBars.size(), 1u);
    EXPECT_EQ(FCenter->ToolBars[0], FCtrlView->GetMainToolBarCtrl());
}

TEST_F(TBizViewCtrlsTest, clipboard_texts_in_the_data_format_reach_their_enabled_watcher)
{
    FPrepare = [](TTestCenter &ACenter) {
        ACenter.Clipboards["扫码"];
        ACenter.Clipboards["停用"].IsEnabled = false;
        ACenter.Clipboards["仅活动"].ActiveOnly = true;
    };
    FCtrlView->InitClipboardSpy();
    FCtrlView->show();
    FCtrlView->activateWindow();
    ASSERT_TRUE(quilltest::WaitFor([&] { return FCtrlView->IsActiveForm(); }));
    const auto copy = [](const QString &AText) {
        QGuiApplication::clipboard()->setText(AText);
        QCoreApplication::processEvents();
    };

    for (const QString &text : {OrviText(u"停用"_qs), OrviText(u"未知"_qs), u"不是设备数据"_qs, OrviText(u"扫码"_qs),
                                OrviText(u"仅活动"_qs)})
        copy(text);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FCtrlView->IsActiveForm(); }));
    copy(OrviText(u"仅活动"_qs) + u' ');
    copy(u"{\"no\":\"head of the data format, long enough\"}"_qs);
    copy(QString(100, u'x'));
    copy(OrviText(u"扫码"_qs).replace(u"\"version\":1"_qs, u"\"version\":2"_qs));

    EXPECT_EQ(FCtrlView->Actions, (QStringList{u"clipboard:"_qs + OrviText(u"扫码"_qs).trimmed(),
                                               u"clipboard:"_qs + OrviText(u"仅活动"_qs).trimmed()}));
    // Ordinary copies are not the client's data and show nothing; a head of
    // the format with a wrong version is shown.
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(u"设备数据格式现在只支持version 1"_qs)) << FShown[0].toStdString();
}

TEST_F(TBizViewCtrlsTest, a_key_with_a_modifier_goes_to_the_page_and_a_known_shortcut_is_taken)
{
    FPrepare = [](TTestCenter &ACenter) {
        ACenter.ShortCuts[TOrviShortCutValue('S' | scCtrl)] = 1;
        ACenter.ShortCuts[TOrviShortCutValue('Q')] = 2;
    };
    FCtrlView->show();
    FCtrlView->activateWindow();
    FCtrlView->Edit()->setFocus();
    ASSERT_TRUE(quilltest::WaitFor([&] { return FCtrlView->Edit()->hasFocus(); }));

    Press(Qt::Key_S, Qt::ControlModifier);
    Press(Qt::Key_Q, Qt::NoModifier, "q");
    Press(Qt::Key_A, Qt::NoModifier, "a");
    Press(Qt::Key_X, Qt::AltModifier);

    EXPECT_EQ(FCtrlView->Actions, (QStringList{"shortcut:1", "shortcut:2"}));
    EXPECT_EQ(FCtrlView->Edit()->text(), "a");
    const std::vector<TProxyMessage> posted = Got(FBrowser, orviMsg::ShortCut, 2);
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].Message.WParam, plat::WPARAM('S'));
    EXPECT_EQ(posted[0].Message.LParam, 1);
    EXPECT_EQ(posted[1].Message.WParam, plat::WPARAM('X'));
    EXPECT_EQ(posted[1].Message.LParam, 1 | 0x20000000);
}

TEST_F(TBizViewCtrlsTest, devices_are_activated_and_report_to_the_view)
{
    FPrepare = [](TTestCenter &ACenter) { ACenter.Devices.resize(2); };

    FCtrlView->InitDeviceProxy();
    FCenter->Devices[1].Handler(FCenter->Devices[1], u"刷卡"_qs);
    FCenter->Devices[0].Handler(FCenter->Devices[0], u"坏"_qs);

    EXPECT_EQ(FCenter->Devices[0].Activated, 1);
    EXPECT_EQ(FCenter->Devices[1].Activated, 1);
    EXPECT_EQ(FCtrlView->Actions, QStringList{u"device:刷卡"_qs});
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(u"设备出错"_qs)) << FShown[0].toStdString();
}
