/*
 * Checks how hot labels and url labels answer the mouse, with their fonts, looks, events, cursor
 * and opened addresses. Each test creates its labels through the fixture, which attaches them to
 * one shared event log, then drives a press or hover tool and reads the label's state between the
 * steps. Addresses go to a hook that records them. A click reaches a label's own OnClick handler
 * if there is one and the log otherwise.
 */
#include "OrviHotLabel.h"

#include "InteractiveControlKit.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using interactivetest::TAddressHook;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace hotlabeltest {

class HotLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        FDoc.Context.SetStatus(ssRun);
    }

    // Labels are 100 × 20, so a point such as (5, 5) is inside and (5, 50) is below. Several
    // labels made in one test share the log.
    template <class T>
    T *NewLabel()
    {
        T *label = FDoc.Add<T>(nullptr, 100, 20, 10, 10);
        FLog.Attach(label);
        return label;
    }

    // The controls go before the receiver they hold.
    TEventLog FLog;
    TTestDocument FDoc;
};

} // namespace hotlabeltest

using namespace hotlabeltest;

TEST_F(HotLabels, hover_and_press_switch_to_the_hover_and_pressed_fonts)
{
    // The cast gives both entries one pointer type, which the braced list needs. Both classes must
    // go through the same font changes.
    for (TOrviHotLabel *label : {NewLabel<TOrviHotLabel>(), static_cast<TOrviHotLabel *>(NewLabel<TOrviUrlLabel>())}) {
        SCOPED_TRACE(label->ShapeClass().Name);
        interactivetest::TToolDriver tool = interactivetest::PressTool(label);
        ASSERT_TRUE(tool.Tool);

        tool.Tool->MouseEnter();
        // GetDrawFont returns the address of the font in use, so the checks below compare
        // identity: a copy with equal contents would fail.
        const TOrviFontRecord *hovered = label->GetDrawFont();
        tool.Down(5, 5);
        const TOrviFontRecord *pressed = label->GetDrawFont();
        tool.Up(5, 5);
        const TOrviFontRecord *released = label->GetDrawFont();
        tool.Tool->MouseLeave();

        EXPECT_EQ(hovered->Color, label->OverFont().Color);
        EXPECT_EQ(hovered, &label->OverFont());
        EXPECT_EQ(pressed, &label->HintFont());
        EXPECT_EQ(released, &label->OverFont());
        EXPECT_EQ(label->GetDrawFont(), label->GetFont());
        // Leaving with no button held ends the tool's work.
        EXPECT_TRUE(tool.Tool->GetCompleted());
    }
}

TEST_F(HotLabels, the_hover_font_is_blue_and_the_pressed_font_depends_on_the_class)
{
    TOrviHotLabel *hot = NewLabel<TOrviHotLabel>();
    TOrviUrlLabel *url = NewLabel<TOrviUrlLabel>();

    // These values hold blue in the high byte and red in the low one, so 0xFF0000 is blue and
    // 0x404080 is red 80, green 40, blue 40 in hex.
    EXPECT_EQ(hot->OverFont().Color, 0xFF0000u);
    EXPECT_EQ(hot->HintFont().Color, 0x404080u);
    EXPECT_EQ(url->HintFont().Color, 0xFF0000u);
    // The hover font differs in colour but keeps the face name of the normal font.
    EXPECT_EQ(hot->OverFont().Name, hot->GetFont()->Name);
}

TEST_F(HotLabels, a_checked_hot_label_draws_in_its_pressed_font)
{
    TOrviHotLabel *label = NewLabel<TOrviHotLabel>();

    // No tool is involved: the checked state selects the pressed font while the mouse is
    // elsewhere.
    label->SetChecked(true);

    EXPECT_EQ(label->GetDrawFont(), &label->HintFont());
}

TEST_F(HotLabels, a_release_outside_the_label_clicks_nothing_and_shows_the_normal_look)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    label->SetURL(QStringLiteral("https://example.org"));
    TAddressHook hook;
    interactivetest::TToolDriver tool = interactivetest::PressTool(label);

    tool.Down(5, 5);
    // The press stays in force while the pointer is away, so the look remains 2 until the release
    // shows where it ended.
    tool.Tool->MouseLeave();
    EXPECT_EQ(label->Look(), 2) << "leaving during a press changes nothing";
    // At 50 the point is below the label's height of 20, so the release drops the look to 0 and
    // neither logs an event nor opens the address.
    tool.Up(5, 50);

    EXPECT_EQ(label->Look(), 0);
    EXPECT_TRUE(FLog.Events.isEmpty());
    EXPECT_TRUE(hook.Opened.isEmpty());
}

TEST_F(HotLabels, a_url_label_whose_text_shows_its_address_follows_a_new_address)
{
    TOrviUrlLabel *follows = NewLabel<TOrviUrlLabel>();
    // With the text cleared it equals the still empty address, so this label counts as showing its
    // address. The text "home" of the other label never matches and is kept.
    follows->SetText(QString());
    follows->SetURL(QStringLiteral("https://a.example"));
    TOrviUrlLabel *keeps = NewLabel<TOrviUrlLabel>();
    keeps->SetText(QStringLiteral("home"));

    follows->SetURL(QStringLiteral("https://b.example"));
    keeps->SetURL(QStringLiteral("https://b.example"));
    // Clearing the address does not clear the text, which stays at the last address shown.
    follows->SetURL(QString());

    EXPECT_EQ(follows->Text(), QStringLiteral("https://b.example"));
    EXPECT_EQ(follows->URL(), QString());
    EXPECT_EQ(keeps->Text(), QStringLiteral("home"));
}

TEST_F(HotLabels, a_click_fires_on_click_before_the_address_opens)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    label->SetURL(QStringLiteral("https://example.org"));
    QStringList order;
    // The hook writes into the same list as the handler, which makes the order of the two visible.
    // It adds "open " before the address.
    TAddressHook hook(&order);
    label->OnClick = [&order](TOrviCustomControl *) { order << QStringLiteral("onClick"); };

    interactivetest::PressTool(label).Click(5, 5);

    EXPECT_EQ(order, (QStringList{QStringLiteral("onClick"), QStringLiteral("open https://example.org")}));
    EXPECT_TRUE(FLog.Events.isEmpty()) << "the handler takes the event";
}

TEST_F(HotLabels, without_a_handler_the_click_goes_to_the_repeater_and_an_empty_address_opens_nothing)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    TAddressHook hook;

    // No address has been set, so the click produces its event and nothing else.
    interactivetest::PressTool(label).Click(5, 5);

    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onClick")});
    EXPECT_TRUE(hook.Opened.isEmpty());
}

TEST_F(HotLabels, the_opener_passes_web_addresses_and_refuses_files)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    TAddressHook hook;

    // Three addresses are clicked and two come through: the mail address is accepted like the web
    // one, and only the file is held back.
    for (const char *address : {"https://example.org", "file:///etc/passwd", "mailto:a@example.org"}) {
        label->SetURL(QString::fromLatin1(address));
        interactivetest::PressTool(label).Click(5, 5);
    }

    EXPECT_EQ(hook.Opened, (QStringList{QStringLiteral("https://example.org"), QStringLiteral("mailto:a@example.org")}));
}

TEST_F(HotLabels, the_url_label_shows_the_hand_cursor_and_gives_the_arrow_back_on_leaving)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    interactivetest::TToolDriver tool = interactivetest::PressTool(label);

    // SetHandCursor is not called here, so the hand is what a url label shows by itself.
    tool.Tool->SetCursor(0, 15, 15);
    const Qt::CursorShape over = FDoc.Listener.Cursor;
    tool.Tool->MouseLeave();

    EXPECT_EQ(over, Qt::PointingHandCursor);
    EXPECT_EQ(FDoc.Listener.Cursor, Qt::ArrowCursor);
}

TEST_F(HotLabels, the_hover_tool_sets_the_looks_and_is_given_in_any_status)
{
    TOrviHotLabel *label = NewLabel<TOrviHotLabel>();
    interactivetest::TToolDriver hover = interactivetest::HoverTool(label);
    ASSERT_TRUE(hover.Tool);

    hover.Tool->MouseEnter();
    EXPECT_EQ(label->Look(), 1);
    hover.Down(1, 1);
    EXPECT_EQ(label->Look(), 2);
    hover.Up(1, 1);
    EXPECT_EQ(label->Look(), 1);
    hover.Tool->MouseLeave();
    EXPECT_EQ(label->Look(), 0);

    // Switching to design status does not withdraw the hover tool. A plain TOrviLabel has no looks
    // to change and gets none.
    FDoc.Context.SetStatus(ssDesign);
    EXPECT_TRUE(interactivetest::HoverTool(label).Tool);
    EXPECT_FALSE(interactivetest::HoverTool(FDoc.Add<TOrviLabel>(nullptr, 10, 10)).Tool);
}

TEST_F(HotLabels, fonts_round_trip_through_json_and_the_activate_font_sets_both)
{
    TOrviUrlLabel *label = NewLabel<TOrviUrlLabel>();
    label->SetURL(QStringLiteral("https://example.org"));
    const JsonPtr saved = TJsonNode::Parse(label->GetAsJson());

    // activateFont is a single key that fills both the hover and the pressed font, whereas saving
    // writes overFont and hintFont separately.
    auto *read = static_cast<TOrviUrlLabel *>(FDoc.Load(
        QStringLiteral(R"({"className":"OrviUrlLabel","w":50,"h":20,"activateFont":{"name":"Arial","color":"#00FF00"}})"),
        FDoc.Root.get()));

    EXPECT_TRUE(saved->Contains(QStringLiteral("overFont")));
    EXPECT_TRUE(saved->Contains(QStringLiteral("hintFont")));
    EXPECT_EQ(saved->GetString(QStringLiteral("url")), QStringLiteral("https://example.org"));
    // The loaded label has no address, yet its url key is still written.
    EXPECT_TRUE(TJsonNode::Parse(read->GetAsJson())->Contains(QStringLiteral("url")));
    EXPECT_EQ(read->OverFont().Name, QStringLiteral("Arial"));
    EXPECT_EQ(read->HintFont().Name, QStringLiteral("Arial"));
    EXPECT_EQ(read->HintFont().Color, read->OverFont().Color);
}
