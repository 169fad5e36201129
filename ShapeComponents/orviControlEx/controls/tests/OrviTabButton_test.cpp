/*
 * Checks tab buttons that show one panel at a time. Each button refers to its panel by name, and
 * checking a button unchecks its siblings in the same container, hides their panels and shows its
 * own. The fixture builds two such pairs in a running document and logs the events of both
 * buttons. The tests reach this state through calls, presses, loaded JSON and bound values, and
 * check what remains after deletion or renaming.
 */
#include "OrviTabButton.h"

#include "InteractiveControlKit.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using controltest::TTestPanel;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace tabbuttontest {

// Two tab buttons and their panels side by side in one container.
class TabButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        // The document is put into its running state before any control is added, so the buttons
        // act as they do for a user.
        FDoc.Context.SetStatus(ssRun);
        FBar = FDoc.Add<TTestPanel>(nullptr, 300, 200);
        for (int i = 0; i < 2; ++i) {
            FPanels[i] = controltest::AddControl<TTestPanel>(FBar, 100, 100, float(i) * 100, 50);
            // The panel gets its name before the button refers to it, so the name can already be
            // resolved when it is set.
            FPanels[i]->SetName(QStringLiteral("page%1").arg(i));
            FTabs[i] = controltest::AddControl<TOrviTabButton>(FBar, 50, 20, float(i) * 50, 0);
            FTabs[i]->SetPanelName(QStringLiteral("page%1").arg(i));
            FLog.Attach(FTabs[i]);
        }
    }

    // Declared before FDoc and so destroyed after it; the log is still there while the document
    // takes down the controls attached to it.
    TEventLog FLog;
    TTestDocument FDoc;
    // These pointers own nothing. The controls belong to the document's tree and live as long as
    // it does, unless a test deletes one.
    TTestPanel *FBar = nullptr;
    TTestPanel *FPanels[2] = {};
    TOrviTabButton *FTabs[2] = {};
};

} // namespace tabbuttontest

using namespace tabbuttontest;

TEST_F(TabButtons, checking_one_unchecks_its_siblings_and_swaps_the_visible_panels)
{
    FTabs[0]->SetChecked(true);
    // Kept in a variable because the next call changes the visibility again.
    const bool firstShown = FPanels[0]->GetVisible() && !FPanels[1]->GetVisible();

    FTabs[1]->SetChecked(true);

    EXPECT_TRUE(firstShown);
    EXPECT_FALSE(FTabs[0]->Checked());
    EXPECT_FALSE(FPanels[0]->GetVisible());
    EXPECT_TRUE(FPanels[1]->GetVisible());
}

TEST_F(TabButtons, pressing_an_unchecked_tab_checks_and_clicks_it_and_pressing_it_again_fires_nothing)
{
    // The point (5, 5) is a small step from the origin of a 50 by 20 button.
    interactivetest::PressTool(FTabs[0]).Click(5, 5);
    const QStringList first = FLog.Events;

    interactivetest::PressTool(FTabs[0]).Click(5, 5);

    EXPECT_EQ(first, QStringList{QStringLiteral("onClick")});
    // The log adds up over the test, so equality with the first copy means that the second press
    // added nothing; the tab also stays checked instead of toggling off.
    EXPECT_EQ(FLog.Events, first);
    EXPECT_TRUE(FTabs[0]->Checked());
    EXPECT_TRUE(FPanels[0]->GetVisible());
}

TEST_F(TabButtons, its_json_has_no_div_or_on_event_and_keeps_its_panel_and_checked_state)
{
    // Sets the event and panel switches that tab buttons do without, to show that neither leaves a
    // key in the saved JSON.
    FTabs[0]->SetJitEvent(false);
    FTabs[0]->SetAsPanel(true);
    FTabs[0]->SetChecked(true);

    const JsonPtr saved = TJsonNode::Parse(FTabs[0]->GetAsJson());
    const JsonPtr unchecked = TJsonNode::Parse(FTabs[1]->GetAsJson());

    EXPECT_FALSE(saved->Contains(QStringLiteral("div")));
    EXPECT_FALSE(saved->Contains(QStringLiteral("onEvent")));
    EXPECT_EQ(saved->GetString(QStringLiteral("panel")), QStringLiteral("page0"));
    EXPECT_TRUE(saved->GetBoolean(QStringLiteral("checked")));
    // The unchecked state is written by leaving the key out, not as false.
    EXPECT_FALSE(unchecked->Contains(QStringLiteral("checked")));
}

TEST_F(TabButtons, a_loaded_tab_shows_or_hides_its_panel_after_its_children_are_read)
{
    TOrviCustomControl *tab = FDoc.Load(
        QStringLiteral(R"({"className":"OrviTabButton","w":"50","h":"20","panel":"page1","checked":false})"), FBar);
    ASSERT_TRUE(tab);
    // Reading the children is a separate step after the control is created. It is called here with
    // the control's own JSON, and the unchecked tab's panel page1 must be hidden once it is done.
    static_cast<TGxShape *>(tab)->LoadChildrenFromJson(TJsonNode::Parse(tab->GetAsJson()));

    EXPECT_FALSE(FPanels[1]->GetVisible());
}

TEST_F(TabButtons, deleting_a_tab_button_leaves_its_panel_visible)
{
    FTabs[1]->SetChecked(true);
    // Makes sure that the panel really was hidden, or the check after the deletion would prove
    // nothing.
    ASSERT_FALSE(FPanels[0]->GetVisible());

    FTabs[0]->Delete();

    EXPECT_TRUE(FPanels[0]->GetVisible());
}

TEST_F(TabButtons, a_new_panel_name_shows_the_old_panel_and_the_bound_value_only_checks)
{
    FTabs[1]->SetChecked(true);

    // page0 was hidden because this tab was unchecked. No longer tied to the tab, it has to be
    // shown, or nothing would bring it back.
    FTabs[0]->SetPanelName(QStringLiteral("page1"));
    // Both tabs now name page1. A false value unchecks the second tab, then a true value checks
    // the first, and page1 ends up visible because a checked tab refers to it.
    FTabs[1]->SetValue(TOrviVariant(false));
    FTabs[0]->SetValue(TOrviVariant(true));

    EXPECT_TRUE(FPanels[0]->GetVisible());
    EXPECT_TRUE(FTabs[0]->Checked());
    EXPECT_FALSE(FTabs[1]->Checked());
    EXPECT_TRUE(FPanels[1]->GetVisible());
    EXPECT_EQ(FTabs[0]->GetValueKind(), 3);
}

TEST_F(TabButtons, the_navigation_buttons_drop_the_events_and_switches_they_do_without)
{
    for (const char16_t *name : {u"OrviTabButton", u"OrviFoldButton"}) {
        const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QString::fromUtf16(name));
        ASSERT_TRUE(info);
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        const QStringList names = controltest::PropertyNames(info);

        // Property names as the editors show them; none of these four may be left among those of
        // either class.
        for (const char16_t *dropped : {u"响应事件", u"自动大小", u"组合面板", u"隐藏"})
            EXPECT_FALSE(names.contains(QString::fromUtf16(dropped)));
        EXPECT_EQ(names.last(), QStringLiteral("面板"));
        // The count is asserted first because Event(0) is read next, and it also shows that
        // onClick is the sole event.
        ASSERT_EQ(info->EventCount(), 1);
        EXPECT_EQ(info->Event(0)->EventName(), QStringLiteral("onClick"));
    }
}
