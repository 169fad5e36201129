/*
 * Tests the browser sheet of a space layout, with real page loads from a local platform server.
 * SetUp registers the layout and control kinds and starts the application; each test then calls
 * Load, which builds a form for design or run time and returns its browser unit. The tests drive
 * that unit through properties, mouse events, browser callbacks and its proxy, and read the
 * effects from the layout, the dock manager, the sheet list or the messages sent to the browser
 * window. Web content arrives asynchronously, so checks on it poll with WaitFor.
 */
#include "BrowserDockSheetUnitView.h"

#include "../../../design/template/tests/SpaceLayoutTestKit.h"
#include "../../tests/WebScriptDriver.h"
#include "GxFormulaValue.h"
#include "OrviCookies.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviException.h"
#include "OrviLayoutControlProxy.h"
#include "OrviPtyEditors.h"
#include "OrviSheetInfo.h"
#include "QuillTest.h"
#include "WkeWebbrowser.h"
#include "pageapp/PageAppTestBed.h"

#include <CommonDialogs.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QLabel>

namespace {

using spacelayouttest::TTime;

// The grid sheet "sheet1" in the client panel, the browser "browser1" in the top panel.
constexpr char BrowserOnTop[] =
    R"({"spaceList":[{"name":"contentLayout","zoneList":[)"
    R"({"name":"TopDockPanel","width":800,"height":200,"zoneLimit":200,"children":[)"
    R"({"zoneLimit":200,"controlName":"browser1","isInside":true,"visible":true}]},)"
    R"({"name":"CustomDockPanel","width":800,"height":300,"zoneLimit":300,"children":[)"
    R"({"zoneLimit":300,"controlName":"sheet1","isInside":true,"visible":true}]}]}]})";

// Both on a tab host in the client panel.
constexpr char BrowserOnTab[] =
    R"({"spaceList":[{"name":"contentLayout","zoneList":[)"
    R"({"name":"CustomDockPanel","width":800,"height":400,"zoneLimit":400,"children":[)"
    R"({"zoneLimit":400,"orientation":"tab","name":"tabHost1","isInside":true,"visible":true,"children":[)"
    R"({"name":"sheet1","controlName":"sheet1"},{"name":"browser1","controlName":"browser1"}]}]}]}]})";

// The designer's space layout, remembering which view was last selected.
class TSelectingLayout : public TOrviSpaceBaseLayout
{
public:
    explicit TSelectingLayout(QWidget *AOwner) : TOrviSpaceBaseLayout(AOwner, true) {}

    // Records the view without calling the base, so a test sees just the notification.
    void ViewActivated(QWidget *AView) override { Selected = AView; }

    QWidget *Selected = nullptr;
};

// SetUp registers TSelectingLayout under this name and Load asks for it at design time; the two
// must agree.
const QString SelectingLayoutType = QStringLiteral("browserUnitDesignTest");

// A space layout of a page of the local platform server's application,
// holding a grid sheet and a browser sheet.
class TBrowserUnitTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        spacelayouttest::RegisterSpaceKinds();
        TOrviFormContentRegister::Register(SelectingLayoutType, true, [](QWidget *AOwner) {
            return std::make_unique<TSelectingLayout>(AOwner);
        });
        RegisterBrowserDockSheetUnitView();
        // SetUp runs before every test, but the editors manager outlives them, so the proxies are
        // registered only if an earlier test has not done it.
        if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviBrowserUnitViewControlProxy::Class))
            RegisterLayoutControlProxys();
        StartPageApp(PagePath);
        FRules.ReadFromJson(FServer.Get("/app/testview/page")->Get("resourceRule"));
        FServer.Reset();
    }
    void TearDown() override
    {
        // The dock manager is shared by all tests, and the title drag test ends with its drag
        // still under way. Ending it before the form is freed keeps the manager from holding a
        // pointer to a destroyed unit.
        TOrviDockManager::Instance().BeginDrag(nullptr, false);
        FForm.reset();
        StopPageApp();
    }

    // The returned reference and FLayout belong to the form built here. Another Load, or TearDown,
    // frees that form, so a unit from an earlier call must not be used afterwards.
    TBrowserDockSheetUnitView &Load(TTime ATime, const char *ALayout)
    {
        FForm = std::make_unique<spacelayouttest::TSpaceFormLayout>(ATime == TTime::Design);
        TOrviBizPageService service;
        service.Init(FServer.Url(PagePath), &FRules, FService);
        FForm->InitPageService(service);
        FForm->Parent.show();
        // At design time the recording layout is used, at run time the ordinary space layout.
        const QString type = ATime == TTime::Design ? SelectingLayoutType : QString::fromLatin1(OrviSpaceLayoutType);
        // The names "sheet1" and "browser1" given here must match the controlName entries in
        // ALayout, since the layout places the sheets by them.
        FLayout = dynamic_cast<TOrviSpaceBaseLayout *>(formlayouttest::Load(
            *FForm, formlayouttest::StyleStream(type, {"sheet1"}, docktest::Json(ALayout), {}, {}, {"browser1"})));
        EXPECT_NE(FLayout, nullptr);
        auto *unit = dynamic_cast<TBrowserDockSheetUnitView *>(FLayout->FindSheetUnitView("browser1"));
        EXPECT_NE(unit, nullptr);
        return *unit;
    }
    static void Mouse(QWidget &AReceiver, QEvent::Type AType, const QPoint &APos)
    {
        // The button state says left is still held during press and move, so a move reads as a
        // drag; on release no button is held. sendEvent delivers at once, so the effect can be
        // checked on the next line.
        QMouseEvent event(AType, QPointF(APos), QPointF(AReceiver.mapToGlobal(APos)), Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&AReceiver, &event);
    }
    static QString PageText(TWkeWebbrowser &AWeb)
    {
        QString text;
        // The script answers an empty string until the page has a body with text, hence the
        // polling. A page that stays blank fails the expectation and yields an empty string.
        EXPECT_TRUE(quilltest::WaitFor([&] {
            text = webtest::RunScript(AWeb, "document.body ? document.body.innerText : ''").toString();
            return !text.isEmpty();
        }));
        return text;
    }
    static TGxFormulaValue Text(const QString &AText)
    {
        TGxFormulaValue value;
        value.ValueType = fvString;
        value.VString = AText;
        return value;
    }
    // The addresses the browser window was asked to open in new tabs.
    QStringList OpenedTabs(std::size_t AAtLeast) const
    {
        QStringList urls;
        for (const TProxyMessage &message : Got(FBrowser, NewPageMessage, AAtLeast))
            urls << message.Text().section(u'\r', 0, 0);
        return urls;
    }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");
    static constexpr plat::UINT NewPageMessage = 1148;

    TOrviResourceRule FRules;
    std::unique_ptr<spacelayouttest::TSpaceFormLayout> FForm;
    // Not owned: it refers to the layout loaded into FForm and is stale once that form is reset.
    TOrviSpaceBaseLayout *FLayout = nullptr;
};

} // namespace

TEST_F(TBrowserUnitTest, in_the_designer_the_page_names_the_unit_and_a_click_selects_it)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Design, BrowserOnTop);
    auto &layout = dynamic_cast<TSelectingLayout &>(*FLayout);

    EXPECT_EQ(PageText(unit.Webbrowser()), "栖格内嵌浏览器\n您可以通过填表公式[设置控件属性]导航到网页");
    // QWebEngineView hands its input to an inner widget, its focus proxy, so the click has to be
    // sent there and not to the view.
    QWidget *input = unit.Webbrowser().View().focusProxy();
    ASSERT_NE(input, nullptr);
    // Cleared so that the selection found below can come only from the click, not from loading the
    // layout.
    layout.Selected = nullptr;
    Mouse(*input, QEvent::MouseButtonPress, QPoint(5, 5));

    EXPECT_EQ(layout.Selected, &unit);
    EXPECT_EQ(unit.windowTitle(), "browser1");
}

TEST_F(TBrowserUnitTest, in_the_designer_a_title_drag_of_three_pixels_starts_a_docking_drag_and_two_do_not)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Design, BrowserOnTop);
    unit.SetTitleBarVisible(true);
    QLabel &title = *unit.TitleBar();
    ASSERT_TRUE(title.isVisible());

    // The press is at (10, 10). The move to (8, 12) is two pixels off on each axis and leaves the
    // state at Pressed; the move to (13, 10) is three off horizontally and starts the drag. No
    // release is sent.
    Mouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    Mouse(title, QEvent::MouseMove, QPoint(8, 12));
    EXPECT_EQ(unit.TitleDrag(), TBrowserDockSheetUnitView::TTitleDrag::Pressed);
    EXPECT_NE(TOrviDockManager::Instance().DragControl(), &unit);

    Mouse(title, QEvent::MouseMove, QPoint(13, 10));
    EXPECT_EQ(unit.TitleDrag(), TBrowserDockSheetUnitView::TTitleDrag::Dragging);
    EXPECT_EQ(TOrviDockManager::Instance().DragControl(), &unit);
}

TEST_F(TBrowserUnitTest, the_url_property_navigates_to_the_page_services_full_address)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);

    // A path without a host is completed with the page service's address, so "/hello" must arrive
    // as FServer.Url("/hello").
    unit.SetProp("URL", Text("/hello"));

    EXPECT_TRUE(quilltest::WaitFor([&] { return unit.Webbrowser().LocationURL() == FServer.Url("/hello"); }))
        << unit.Webbrowser().LocationURL().toStdString();
    // PageText returns as soon as any text is there, which may still be that of the page before;
    // the outer wait repeats it until the greeting appears.
    EXPECT_TRUE(quilltest::WaitFor([&] { return PageText(unit.Webbrowser()).contains("你好"); }));
    unit.SetProp("可视", Text("0"));
    // isHidden looks at the unit's own state, so the check does not depend on whether its parents
    // are shown.
    EXPECT_TRUE(unit.isHidden());
}

TEST_F(TBrowserUnitTest, a_page_asking_for_a_new_window_opens_a_tab_for_web_and_client_addresses_only)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);
    bool loaded = false;
    unit.Webbrowser().OnDocumentComplete = [&](TWkeWebbrowser &, const QString &) { loaded = true; };
    unit.Webbrowser().LoadHTML("<html><body>x</body></html>", FServer.Url("/page.html"));
    // The script below must run in the loaded page, so the test waits for the document to
    // complete.
    ASSERT_TRUE(quilltest::WaitFor([&] { return loaded; }));
    TWkeWebbrowser *window = nullptr;
    // None of these may send a message. That is proved further down, where the address from
    // window.open is the sole entry in the list.
    for (const QString dropped : {"file:///etc/passwd", "javascript:alert(1)", ""})
        unit.Webbrowser().OnNewWindow(unit.Webbrowser(), WKE_NAVIGATION_TYPE_LINKCLICK, dropped, window);

    webtest::RunScript(unit.Webbrowser(), "window.open('" + FServer.Url("/hello") + "'); 1");

    EXPECT_EQ(OpenedTabs(1), QStringList{FServer.Url("/hello")});
    // The handler supplies no window of its own; the address goes to the browser window as a
    // message instead.
    EXPECT_EQ(window, nullptr);
    // The client's own scheme is accepted like a web address and arrives as the second message.
    unit.Webbrowser().OnNewWindow(unit.Webbrowser(), WKE_NAVIGATION_TYPE_LINKCLICK, "quillgrid://home", window);
    EXPECT_EQ(OpenedTabs(2).value(1), "quillgrid://home");
}

TEST_F(TBrowserUnitTest, a_download_offers_only_the_last_part_of_the_suggested_name)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);
    plat::TDialogScript dialogs;
    // The answers are used in order: the first download gets a chosen file, the second a cancelled
    // dialog.
    dialogs.AnswerFile(plat::TDialogKind::SaveFile, "/tmp/chosen.txt");
    dialogs.AnswerCancel(plat::TDialogKind::SaveFile);
    QString saveFile;

    unit.Webbrowser().OnFileDownload(unit.Webbrowser(), "http://h/x", "../up/报表.txt", saveFile);

    EXPECT_EQ(saveFile, "/tmp/chosen.txt");
    // An assertion, not an expectation, because the next line indexes the list.
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].FileName, "报表.txt");
    // A backslash separates folders as well, so "a\b.doc" is offered as "b.doc". saveFile still
    // holds the first choice here, which shows that cancelling empties it.
    unit.Webbrowser().OnFileDownload(unit.Webbrowser(), "http://h/x", "a\\b.doc", saveFile);
    EXPECT_EQ(saveFile, "");
    EXPECT_EQ(dialogs.Requests()[1].FileName, "b.doc");
}

TEST_F(TBrowserUnitTest, client_logic_finds_the_unit_by_its_class_and_name)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);

    EXPECT_EQ(unit.FindFormCtrl("browser", "browser1"), &unit);
    // Class and name must both fit: "browser1" is no grid, and "sheet1" exists but is no browser.
    EXPECT_EQ(unit.FindFormCtrl("grid", "browser1"), nullptr);
    EXPECT_EQ(unit.FindFormCtrl("browser", "sheet1"), nullptr);
}

TEST_F(TBrowserUnitTest, the_proxy_reads_and_writes_the_title_settings_and_refuses_the_name)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);
    TOrviBrowserUnitViewControlProxy &proxy = *unit.Proxy();

    // 7 is not kept as an alignment: it reads back as 0 and the title is aligned left.
    proxy.SetPropertyValue("标题对齐方式", 7);
    proxy.SetPropertyValue("标题", QString("新闻"));
    proxy.SetPropertyValue("标题高度", 30);

    EXPECT_EQ(proxy.GetPropertyValue("标题对齐方式").ToInt64(), 0);
    // alignment() combines horizontal and vertical flags, so the vertical part is masked out
    // before comparing.
    EXPECT_EQ(unit.TitleBar()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(proxy.GetPropertyValue("名称").ToText(), "browser1");
    EXPECT_EQ(proxy.GetPropertyValue("标题").ToText(), "新闻");
    // One write to the title reaches both the sheet info and the visible label.
    EXPECT_EQ(unit.SheetInfo()->Caption(), "新闻");
    EXPECT_EQ(unit.TitleBar()->text(), "新闻");
    EXPECT_EQ(proxy.GetPropertyValue("标题高度").ToInt64(), 30);
    // The name can be read but not written, and the URL is set through the unit's SetProp, not
    // through the proxy. The width is refused for reading too, as the last check shows.
    for (const char *name : {"名称", "URL", "宽度"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(quilltest::RaisedMessage<EOrviPropNotFindException>(
                      [&] { proxy.SetPropertyValue(name, QString("x")); }),
                  QStringLiteral("SetProperty的属性%1未实现，请联系开发人员检查!").arg(name));
    }
    EXPECT_EQ(quilltest::RaisedMessage<EOrviPropNotFindException>([&] { proxy.GetPropertyValue("宽度"); }),
              "GetProperty的属性宽度未实现，请联系开发人员检查!");
}

TEST_F(TBrowserUnitTest, on_a_tab_page_the_unit_shows_no_title_bar)
{
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTab);

    unit.SetTitleBarVisible(true);

    // The wish for a title bar is kept in the sheet info, while the label itself stays hidden as
    // long as the unit sits on a tab.
    EXPECT_TRUE(unit.TitleBar()->isHidden());
    EXPECT_TRUE(unit.SheetInfo()->TitleBarVisible());
}

TEST_F(TBrowserUnitTest, at_run_time_the_unit_has_its_cookie_proxy_and_freeing_it_drops_its_sheet)
{
    TBrowserDockSheetUnitView &design = Load(TTime::Design, BrowserOnTop);
    EXPECT_EQ(design.Cookies(), nullptr);
    // This second Load frees the design form, so the design reference is not used below this line.
    TBrowserDockSheetUnitView &unit = Load(TTime::Run, BrowserOnTop);
    ASSERT_NE(unit.Cookies(), nullptr);
    EXPECT_FALSE(unit.DockClient()->CanFloat);

    // Frees the unit, so the checks after it look the sheets up by name in the form and no longer
    // touch the reference. The grid sheet has to survive.
    FLayout->ReleaseSheetUnitView(&unit);

    EXPECT_EQ(FForm->ContentSheetInfoList().Find("browser1"), nullptr);
    EXPECT_NE(FForm->ContentSheetInfoList().Find("sheet1"), nullptr);
}
