/*
 * Checks the event page against the event catalogue and the script page against a client formula
 * of its own. Expected texts are taken from the catalogue entry itself, so the tests do not depend
 * on its wording.
 */
#include "ClientEventView.h"
#include "CustomScriptView.h"

#include "OrviClientEventInfo.h"
#include "OrviClientFormula.h"
#include "OrviCustomScript.h"

#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

TEST(TClientEventView, an_unknown_event_shows_its_name_and_no_description)
{
    TClientEventView view;

    view.InitEventName("onFoo");

    EXPECT_EQ(view.Title(), "onFoo");
    EXPECT_EQ(view.Description(), "");
}

TEST(TClientEventView, a_catalogued_event_shows_its_title_else_its_caption_and_its_help)
{
    const struct
    {
        const char *Name;
        bool UsesTitle;
    } cases[] = {{"onCloseForm", true}, {"ONSTATEVALUEEDIT", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const TOrviClientEventInfo *entry = TOrviClientEventInfoList::Instance().FindEventInfo(c.Name);
        ASSERT_TRUE(entry);
        // Makes sure the entry still has, or lacks, a title as the case assumes; otherwise both
        // cases could end up testing the same branch.
        ASSERT_EQ(entry->Title.isEmpty(), !c.UsesTitle);
        TClientEventView view;

        view.InitEventName(c.Name);

        EXPECT_EQ(view.Title(), c.UsesTitle ? entry->Title : entry->Caption);
        // The text control returns its lines separated by a bare line feed, so the catalogue's CR
        // LF pairs are converted before comparing.
        EXPECT_EQ(view.Description(), QString(entry->Des).replace("\r\n", "\n"));
    }
}

TEST(TCustomScriptView, typing_and_typing_back_the_original_text_leaves_it_unchanged)
{
    TCustomScriptView view;
    int notified = 0;
    view.OnNotifyChanged = [&](QObject *) { ++notified; };
    view.InitView("function a(){return 1;}");
    // Taken right after the fill, to show that InitView itself notifies nobody.
    const int afterFill = notified;

    view.ScriptEdit().setPlainText("function a(){return 2;}");
    const bool changedWhileEdited = view.Changed();
    view.ScriptEdit().setPlainText("function a(){return 1;}");

    EXPECT_EQ(afterFill, 0);
    EXPECT_GT(notified, 0);
    EXPECT_TRUE(changedWhileEdited);
    EXPECT_FALSE(view.Changed());
}

TEST(TCustomScriptView, save_hands_the_text_to_the_script_functions)
{
    TOrviClientFormula formula;
    TCustomScriptView view;
    // Save writes to the formula passed here; the other parameters are not needed for it.
    view.InitParam(nullptr, nullptr, &formula, nullptr, nullptr);
    view.InitView(formula.ScriptFuncs().Script());
    view.ScriptEdit().setPlainText("function twice(a){return a*2;}");

    EXPECT_EQ(view.Save(), nullptr);

    EXPECT_EQ(formula.ScriptFuncs().Script(), "function twice(a){return a*2;}");
    // The text is not just stored but also parsed: one function, named without its parameter list.
    ASSERT_EQ(formula.ScriptFuncs().Count(), 1);
    EXPECT_EQ(formula.ScriptFuncs().Funcs()[0]->FuncName(), "twice");
}
