/*
 * Drives fold buttons through expanding, collapsing, clicking, saving, loading and deleting, and
 * checks the box size, the panel's visibility and the events that result. The fixture puts a
 * button and its panel into each of two boxes of one group, in run status. A button stores one
 * other size for its box, and folding swaps it with the box's current size. A box must therefore
 * be expanded and resized once before there is a second size to return to.
 */
#include "OrviFoldButton.h"

#include "InteractiveControlKit.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using controltest::TTestPanel;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace foldbuttontest {

// A group of two containers, each with a fold button and its panel.
class FoldButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        FDoc.Context.SetStatus(ssRun);
        FGroup = FDoc.Add<TTestPanel>(nullptr, 300, 400);
        for (int i = 0; i < 2; ++i) {
            FBoxes[i] = controltest::AddControl<TTestPanel>(FGroup, 100, 20, 0, float(i) * 150);
            FPanels[i] = controltest::AddControl<TTestPanel>(FBoxes[i], 100, 60, 0, 20);
            // The button refers to its panel by this name, so it has to match the string given to
            // SetPanelName below.
            FPanels[i]->SetName(QStringLiteral("body%1").arg(i));
            FFolds[i] = controltest::AddControl<TOrviFoldButton>(FBoxes[i], 100, 20, 0, 0);
            FFolds[i]->SetPanelName(QStringLiteral("body%1").arg(i));
            FLog.Attach(FFolds[i]);
        }
    }

    // Expanded once at AHeight and collapsed again, so that AHeight is remembered.
    void RememberExpandedHeight(int AIndex, float AHeight)
    {
        // The first expansion captures the height of 20, and the collapse swaps it back in. With
        // an AHeight of 80 the box ends at 20 and the button holds 80.
        FFolds[AIndex]->SetExpanded(true);
        FBoxes[AIndex]->SetSize(100, AHeight);
        FFolds[AIndex]->SetExpanded(false);
    }

    // Members are destroyed in reverse order, so the log outlives the document whose controls it
    // is attached to.
    TEventLog FLog;
    TTestDocument FDoc;
    TTestPanel *FGroup = nullptr;
    TTestPanel *FBoxes[2] = {};
    TTestPanel *FPanels[2] = {};
    TOrviFoldButton *FFolds[2] = {};
};

} // namespace foldbuttontest

using namespace foldbuttontest;

TEST_F(FoldButtons, the_first_expansion_only_captures_the_container_size)
{
    // No other size is stored yet, so there is nothing to swap in: the box stays 20 high and that
    // 20 becomes the stored height.
    FFolds[0]->SetExpanded(true);

    EXPECT_EQ(FBoxes[0]->GetHeight(), 20);
    EXPECT_TRUE(FFolds[0]->SizeCaptured());
    EXPECT_EQ(FFolds[0]->PanelSize().Height, 20);
    EXPECT_FALSE(FFolds[0]->GetVisible());
    EXPECT_TRUE(FPanels[0]->GetVisible());
}

TEST_F(FoldButtons, clicking_a_collapsed_one_expands_it_and_collapses_the_other_of_the_group)
{
    RememberExpandedHeight(0, 80);
    FFolds[1]->SetExpanded(true);
    FBoxes[1]->SetSize(100, 60);
    ASSERT_EQ(FBoxes[0]->GetHeight(), 20);
    ASSERT_FALSE(FPanels[0]->GetVisible());

    // Box 0 trades its 20 for the stored 80 and box 1 trades its 60 for the stored 20, so each
    // button then holds the height its box gave up. Only the clicked button logs an event.
    interactivetest::PressTool(FFolds[0]).Click(5, 5);

    EXPECT_FALSE(FFolds[0]->GetVisible());
    EXPECT_TRUE(FFolds[0]->Expanded());
    EXPECT_TRUE(FPanels[0]->GetVisible());
    EXPECT_EQ(FBoxes[0]->GetHeight(), 80);
    EXPECT_EQ(FFolds[0]->PanelSize().Height, 20);
    EXPECT_FALSE(FFolds[1]->Expanded());
    EXPECT_TRUE(FFolds[1]->GetVisible());
    EXPECT_FALSE(FPanels[1]->GetVisible());
    EXPECT_EQ(FBoxes[1]->GetHeight(), 20);
    EXPECT_EQ(FFolds[1]->PanelSize().Height, 60);
    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onClick")});
}

TEST_F(FoldButtons, saved_before_its_other_size_was_captured_it_writes_the_container_size)
{
    // The button has never been expanded, so the extra size is the box's present 100 × 20.
    // Switches still at their default leave no key.
    const JsonPtr saved = TJsonNode::Parse(FFolds[0]->GetAsJson());

    EXPECT_EQ(saved->GetDouble(QStringLiteral("extraWidth")), 100);
    EXPECT_EQ(saved->GetDouble(QStringLiteral("extraHeight")), 20);
    EXPECT_EQ(saved->GetString(QStringLiteral("panel")), QStringLiteral("body0"));
    EXPECT_FALSE(saved->Contains(QStringLiteral("expanded")));
    EXPECT_FALSE(saved->Contains(QStringLiteral("div")));
    EXPECT_FALSE(saved->Contains(QStringLiteral("onEvent")));
}

TEST_F(FoldButtons, a_loaded_expanded_fold_button_is_hidden_and_has_its_other_size)
{
    // The stored size comes from extraWidth and extraHeight, so it counts as captured although no
    // expansion has run.
    TOrviCustomControl *read = FDoc.Load(QStringLiteral(R"({"className":"OrviFoldButton","w":"100","h":"20",)"
                                                        R"("expanded":true,"extraWidth":100,"extraHeight":90})"),
                                         FBoxes[1]);
    auto *fold = static_cast<TOrviFoldButton *>(read);

    EXPECT_FALSE(fold->GetVisible());
    EXPECT_TRUE(fold->SizeCaptured());
    EXPECT_EQ(fold->PanelSize().Height, 90);
    EXPECT_TRUE(fold->GetValue().ToBoolean());
}

TEST_F(FoldButtons, deleting_a_fold_button_leaves_its_panel_visible)
{
    RememberExpandedHeight(0, 80);
    ASSERT_FALSE(FPanels[0]->GetVisible());

    // The collapsed panel is hidden at this point, and without its button nothing would be left to
    // unfold it.
    FFolds[0]->Delete();

    EXPECT_TRUE(FPanels[0]->GetVisible());
}

TEST_F(FoldButtons, a_container_takes_at_most_one_fold_button)
{
    EXPECT_TRUE(dynamic_cast<IOrviSingleInstance *>(FFolds[0]));
    // SetUp has already put a button into this box, so a second one is refused.
    EXPECT_FALSE(FBoxes[0]->CanHoldClass(&TOrviFoldButton::ClassRecord()));
}
