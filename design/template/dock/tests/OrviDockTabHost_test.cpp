/*
 * Tests a tab host together with its page control: storing and reading pages, clicks on the strip,
 * caption drawing, undocking and the property proxy. SetUp gives the host an observer and the page
 * control, after which views added to the host become pages. Tests then work on either object,
 * because the host passes fonts, selection and run-time state on to the control. Drawing is judged
 * from the pixels of a grabbed image.
 */
#include "OrviDockTabHostForm.h"

#include "DockLayoutTestKit.h"
#include "OrviDockTabPageControl.h"
#include "OrviLayoutControlProxy.h"
#include "PropGridTestKit.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtGui/QMouseEvent>

namespace {

using docktest::Json;

// Sends the press and release straight to the widget, so no hit testing takes place and APos is
// local to it. The held buttons are left for the press and none for the release, as Qt reports
// them.
void Click(QWidget *AWidget, const QPoint &APos)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, QPointF(APos), QPointF(AWidget->mapToGlobal(APos)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(AWidget, &event);
    }
}

class DockTabHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : {"sheet1", "sheet2", "sheet3"}) {
            QWidget *view = Forms.Add<docktest::TAlignedView>(QString::fromLatin1(name));
            view->setWindowTitle(QString::fromLatin1(name).toUpper());
        }
        Host.InitDockObserver(&Observer);
        Host.InitPageControl(Pages);
        // At this width some strip stays empty to the right of three tabs, which the click test
        // needs.
        Host.resize(400, 300);
    }

    QWidget *View(const char *AName) { return Forms.FindUnitDockForm(QString::fromLatin1(AName)); }
    void AddThree()
    {
        for (const char *name : {"sheet1", "sheet2", "sheet3"})
            Host.AddTab(View(name));
    }

    TOrviDockTabHostForm Host;
    docktest::TUnitForms Forms;
    docktest::TObserver Observer;
    TOrviDockTabPageControl *Pages = new TOrviDockTabPageControl;
};

TEST_F(DockTabHost, save_read_save_keeps_pages_active_page_position_height_fonts_colours_and_padding)
{
    AddThree();
    Pages->SetActivePageIndex(1);
    // The values differ from defaults such as the height of 28, so a key that is saved but not
    // read back would make the second save differ.
    Pages->SetTabPosition(TOrviTabPosition::Bottom);
    Pages->SetTabHeight(30);
    Pages->SetPadding(QMargins(1, 2, 3, 4));
    Pages->SetActiveTabColor(0x112233);
    Pages->SetHotTrackColor(0x445566);
    Host.SetActiveFontText(uR"({"name":"宋体","height":14,"style":["fsBold"]})"_qs);
    Host.SetHotTrackFontText(uR"({"name":"黑体","height":12,"color":"#FF0000"})"_qs);
    Host.SetInactiveFontText(uR"({"name":"Arial","height":13,"style":["fsItalic"]})"_qs);
    // Saved before the second control loads, because loading finds the same views in Forms and
    // moves them into that control's pages.
    const plat::JsonPtr saved = Pages->SaveToJson();
    TOrviDockTabPageControl again;

    again.LoadFromJson(&Forms, saved);

    EXPECT_EQ(again.SaveToJson()->AsJson(), saved->AsJson());
    EXPECT_EQ(again.PageCount(), 3);
    EXPECT_EQ(again.ActivePageIndex(), 1);
    EXPECT_EQ(saved->GetString(QStringLiteral("tabPosition")), QStringLiteral("bottom"));
    // The key is looked up by its stored spelling. Changing it would lose the active page of
    // layouts already saved.
    EXPECT_EQ(saved->GetInteger(QStringLiteral("acitveIndex")), 1);
    EXPECT_EQ(saved->Get(QStringLiteral("children"))->At(2)->GetString(QStringLiteral("controlName")),
              QStringLiteral("sheet3"));
}

TEST_F(DockTabHost, reading_takes_the_defaults_and_only_the_stored_spelling_of_the_active_index)
{
    // The position is read regardless of case, the empty hotTrack object and the absent height
    // fall back to defaults, and activeIndex is ignored, which leaves page 0 active. Of the four
    // children, the unknown name and the empty one are skipped without an error, so two pages
    // remain.
    Pages->LoadFromJson(&Forms, Json(R"({"tabPosition":"Bottom","hotTrack":{},"activeIndex":2,)"
                                     R"("children":[{"name":"sheet1"},{"name":"gone"},{"name":"sheet2"},{"name":""}]})"));

    EXPECT_EQ(Pages->TabPosition(), TOrviTabPosition::Bottom);
    EXPECT_EQ(Pages->TabHeight(), 28);
    EXPECT_EQ(Pages->HotTrackColor(), 0x8DD5FFu);
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(Pages->ActivePageIndex(), 0);

    Host.LoadAlignInfoFromJson(Json(R"({"borderWidth":2})"));
    EXPECT_EQ(Host.GetBgColor(), 0x808080u);
    // The padding is the default of 1 per side and does not follow the borderWidth of 2.
    EXPECT_EQ(Host.Padding(), QMargins(1, 1, 1, 1));
}

TEST_F(DockTabHost, clicking_the_empty_strip_activates_and_focuses_the_host)
{
    AddThree();
    Host.show();
    TOrviDockTabPanel *strip = Pages->PagePanel();

    // Three pixels from the right end lies beyond the last tab, so the click counts as one on the
    // host and not on a page.
    Click(strip, QPoint(strip->width() - 3, strip->height() / 2));

    EXPECT_EQ(Observer.Activated, (std::vector<QWidget *>{&Host}));
    // focusWidget() gives the widget that last asked for focus inside the host, so the check holds
    // even if the test window is not the active one.
    EXPECT_EQ(Host.focusWidget(), &Host);

    Click(strip, strip->TabRect(2).center());
    EXPECT_EQ(Pages->ActivePageIndex(), 2);
    EXPECT_EQ(Host.windowTitle(), QStringLiteral("SHEET3"));
}

TEST_F(DockTabHost, a_caption_wider_than_its_tab_ends_in_an_ellipsis)
{
    View("sheet1")->setWindowTitle(QString(60, u'W'));
    Host.AddTab(View("sheet1"));
    Pages->SetActiveFont(TOrviFontRecord{});
    Host.show();
    TOrviDockTabPanel *strip = Pages->PagePanel();
    const QRect tab = strip->TabRect(0);
    ASSERT_EQ(tab.width(), TOrviDockTabPanel::MaxTabWidth + TOrviDockTabPanel::SplitterWidth);

    const QImage image = strip->grab().toImage();

    // An ellipsis ends the caption in dots on the base line, where a cut
    // caption would end in the full height of a W.
    const QColor fill = image.pixelColor(tab.left() + 1, 1);
    // Whatever differs from the tab's background counts as ink, including the soft edges of the
    // letters.
    const auto inked = [&](int AX, int AY) { return image.pixelColor(AX, AY) != fill; };
    int lastInk = -1;
    for (int x = tab.left(); x <= tab.right(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (inked(x, y))
                lastInk = x;
    // Starting with top below the image and bottom above it lets the first inked pixel set both.
    int top = image.height();
    int bottom = -1;
    // Looks at the nine columns that end at the last ink. Dots span at most four rows there, while
    // a W would fill the height of a capital letter.
    for (int x = lastInk - 8; x <= lastInk; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (inked(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GT(lastInk, tab.left() + tab.width() / 2);
    EXPECT_LE(lastInk, tab.right() - TOrviDockTabPanel::CaptionRightOffset);
    EXPECT_LE(bottom - top, 3);
}

TEST_F(DockTabHost, select_dock_of_a_view_on_no_page_keeps_the_active_page)
{
    AddThree();
    Host.SelectDock(View("sheet2"));
    ASSERT_EQ(Pages->ActivePageIndex(), 1);
    QWidget stranger;

    Host.SelectDock(&stranger);

    EXPECT_EQ(Pages->ActivePageIndex(), 1);
    EXPECT_EQ(Host.windowTitle(), QStringLiteral("SHEET2"));
}

TEST_F(DockTabHost, a_run_time_observer_turns_tab_dragging_off)
{
    EXPECT_TRUE(Pages->AllowTabDragging());

    Observer.RunTime = true;
    // SetUp passed the observer in before RunTime was changed, so it is handed over again for the
    // host to take up the new value.
    Host.InitDockObserver(&Observer);

    EXPECT_FALSE(Pages->AllowTabDragging());
}

TEST_F(DockTabHost, undocking_takes_every_view_off_hidden)
{
    AddThree();

    Host.UnDockClient();

    EXPECT_EQ(Pages->PageCount(), 0);
    EXPECT_TRUE(View("sheet1")->isHidden());
    EXPECT_EQ(View("sheet3")->parentWidget(), nullptr);
}

TEST_F(DockTabHost, the_proxy_maps_tab_position_border_and_padding)
{
    // The registry is shared by the whole process and may have been filled by an earlier test. The
    // check avoids registering twice and still lets this test run alone.
    if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviDockTabControlProxy::Class))
        RegisterLayoutControlProxys();
    TOrviDockTabControlProxy &proxy = *Host.Proxy();
    Pages->SetTabPosition(TOrviTabPosition::Left);
    EXPECT_EQ(proxy.GetPropertyValue(u"标签位置"_qs).ToInt64(), 1);

    Host.SetBorderVisible(true);
    proxy.SetPropertyValue(u"显示边框"_qs, 0);
    // Switching the border off also clears the host's own padding. The bottom padding written
    // below goes to the page control instead.
    EXPECT_EQ(Host.Padding(), QMargins());
    EXPECT_FALSE(proxy.GetPropertyValue(u"显示边框"_qs).ToBoolean());

    proxy.SetPropertyValue(u"标签位置"_qs, 3);
    proxy.SetPropertyValue(u"下内边距"_qs, 6);
    // The proxy takes colours as alpha, red, green, blue, while the control keeps blue highest and
    // no alpha: 0xFF0000FF becomes 0xFF0000. The 64-bit cast keeps the value positive, as it does
    // not fit a signed 32-bit integer.
    proxy.SetPropertyValue(u"背景颜色"_qs, std::int64_t(0xFF0000FF));
    EXPECT_EQ(Pages->TabPosition(), TOrviTabPosition::Bottom);
    EXPECT_EQ(Pages->Padding().bottom(), 6);
    EXPECT_EQ(Pages->BgColor(), 0xFF0000u);
    EXPECT_EQ(TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(u"OrviPageControl"_qs)->Describe(),
              u"多标签页"_qs);
}

TEST_F(DockTabHost, the_active_tab_colour_written_through_the_proxy_colours_every_page)
{
    if (!TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviDockTabControlProxy::Class))
        RegisterLayoutControlProxys();
    AddThree();

    Host.Proxy()->SetPropertyValue(u"活动标签颜色"_qs, std::int64_t(0xFF336699));

    for (const char *name : {"sheet1", "sheet2", "sheet3"}) {
        SCOPED_TRACE(name);
        QWidget *page = View(name)->parentWidget();
        // Qt paints the palette's window colour behind a child widget when this flag is set, so
        // the colour alone would not show. Red 33 and blue 99 have changed places in the expected
        // number.
        EXPECT_TRUE(page->autoFillBackground());
        EXPECT_EQ(page->palette().color(QPalette::Window), plat::ToQColor(0x996633));
    }
}

} // namespace
