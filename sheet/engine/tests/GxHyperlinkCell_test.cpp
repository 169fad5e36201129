/*
 * Drives a hyperlink cell at column 2, row 2 with mouse events and checks which addresses reach
 * the program launcher. A hook stands in for the launcher and appends to Opened, so an empty list
 * means nothing was opened. The tests never wait for the click timer: they read its interval from
 * PendingTimer and call TimerExpired themselves.
 */
#include "GxHyperlinkCell.h"

#include "GxKindTestGrid.h"
#include "GxLinkHooks.h"

#include <QtWidgets/QApplication>

namespace {

class TGxHyperlinkCellTest : public TGxKindTestGrid
{
protected:
    void SetUp() override
    {
        TGxKindTestGrid::SetUp();
        // The hook captures this fixture, so TearDown replaces it by an empty one before the
        // fixture goes away.
        SetRunProgramHook([this](const QString &AText) { Opened << AText; });
        Link = &Make<TGxHyperlinkCell>(2, 2, cellHyperlink);
        Link->SetText("https://a.test");
        Current(2, 2);
    }
    void TearDown() override { SetRunProgramHook({}); }

    QPoint Centre() const { return Link->GetViewRect().center(); }

    TGxHyperlinkCell *Link = nullptr;
    QStringList Opened;
};

} // namespace

TEST_F(TGxHyperlinkCellTest, a_quick_click_opens_after_300_ms)
{
    Mouse(QEvent::MouseButtonPress, Centre());
    // The press starts the 800 ms hold wait; the release swaps it for 300 ms, in which a second
    // click can still turn into an edit.
    EXPECT_EQ(Link->PendingTimer(), 800);
    Mouse(QEvent::MouseButtonRelease, Centre());
    EXPECT_EQ(Link->PendingTimer(), 300);
    EXPECT_TRUE(Opened.isEmpty());

    Link->TimerExpired();

    EXPECT_EQ(Opened, QStringList{"https://a.test"});
    EXPECT_EQ(Link->HitState(), hhsNone);
    EXPECT_EQ(Link->PendingTimer(), 0);
}

TEST_F(TGxHyperlinkCellTest, a_double_click_edits_without_opening)
{
    DoubleClick(Centre());

    EXPECT_TRUE(Link->IsEditing());
    EXPECT_EQ(Link->HitState(), hhsNone);
    EXPECT_EQ(Link->PendingTimer(), 0);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(TGxHyperlinkCellTest, a_press_held_800_ms_selects_with_the_cross_and_never_opens)
{
    Mouse(QEvent::MouseButtonPress, Centre());

    // Expiry with the button still down selects, whereas the same call after a release opens the
    // link.
    Link->TimerExpired();
    EXPECT_EQ(Link->HitState(), hhsSelect);
    // The override cursor belongs to the whole application, so the release has to take it back.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    Mouse(QEvent::MouseButtonRelease, Centre());

    EXPECT_EQ(Link->HitState(), hhsNone);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(TGxHyperlinkCellTest, a_cell_that_cannot_be_edited_opens_on_release)
{
    // With editing refused, the release opens at once and no TimerExpired call is needed.
    Grid.OnCellCanEdit = [](TGxCustomGrid *, const QPoint &, bool &AAllow) { AAllow = false; };

    Click(Centre());

    EXPECT_EQ(Opened, QStringList{"https://a.test"});
    TCursor cursor = 0;
    EXPECT_TRUE(Link->GetCursor(0, 0, cursor));
    EXPECT_EQ(cursor, crGxHandPoint);
}

TEST_F(TGxHyperlinkCellTest, a_handled_open_event_keeps_the_link_closed)
{
    TGxCell *asked = nullptr;
    Grid.OnCellOpenHref = [&asked](TGxCustomGrid *, TGxCell *ACell, bool &AHandled) {
        asked = ACell;
        AHandled = true;
    };

    Link->OpenLink();

    EXPECT_EQ(asked, Link);
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(TGxHyperlinkCellTest, only_web_and_mail_addresses_are_opened)
{
    for (const char *text : {"calc", "file:///etc/passwd", "mailto:a@a.test"}) {
        SCOPED_TRACE(text);
        Link->SetText(text);
        Link->OpenLink();
    }

    // Opened collects over all three rounds, so the single entry shows that the other two texts
    // were turned down.
    EXPECT_EQ(Opened, QStringList{"mailto:a@a.test"});
    Link->Clear(false, false);
    TCursor cursor = 0;
    EXPECT_FALSE(Link->GetCursor(0, 0, cursor));
}
