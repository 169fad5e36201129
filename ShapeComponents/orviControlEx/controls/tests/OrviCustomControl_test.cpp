/*
 * Checks the base class of the controls, mostly through small test classes placed on a panel of
 * 400 × 300. Many tests load a leaf from a JSON fragment, let the panel arrange it, and read back
 * its geometry, its property texts or its saved JSON. Size and place come from several sources
 * that compete: fixed values, percentages of the parent, anchors, docking and the needs of
 * children. The expected numbers show which of them wins. Later groups cover registration, frame
 * pictures, events and walks over the control tree.
 */
#include "OrviCustomControl.h"

#include "ControlTestKit.h"
#include "OrviBitmap.h"
#include "ResourceTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"

#include <gtest/gtest.h>

using controltest::TTestDocument;
using controltest::TTestLeaf;
using controltest::TTestPanel;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// Goes through the saved text, so the tests see what a document would really contain.
JsonPtr SavedJson(TOrviCustomControl *AControl)
{
    return TJsonNode::Parse(AControl->GetAsJson());
}

// The two overloads list names in registration order: this one the entries below a property, the
// next one the top level of a class.
QStringList PropertyNames(TOrviClassPty *AProperty)
{
    QStringList names;
    for (int i = 0; i < AProperty->SubPropertyCount(); ++i)
        names << AProperty->SubProperty(i)->PropertyName();
    return names;
}

QStringList PropertyNames(const TOrviClassInfo *AInfo)
{
    QStringList names;
    for (int i = 0; i < AInfo->PropertyCount(); ++i)
        names << AInfo->Property(i)->PropertyName();
    return names;
}

QString LeafJson(const QString &AMembers)
{
    // AMembers is one or more key and value pairs without braces. It must not be empty, because
    // the comma after the class name would then have nothing behind it.
    return QStringLiteral(R"({"className":"TestLeaf",%1})").arg(AMembers);
}

// A document with a panel of 400 × 300 at its top left.
class ControlFixture : public ::testing::Test
{
protected:
    // The status is fixed before FPanel is added, because FDoc is declared first and its
    // initializer runs first.
    explicit ControlFixture(TGxSceneStatus AStatus = ssDesign) : FDoc(AStatus) {}

    TOrviCustomControl *Load(const QString &AMembers) { return FDoc.Load(LeafJson(AMembers), FPanel); }

    TTestDocument FDoc;
    TTestPanel *FPanel = FDoc.Add<TTestPanel>(nullptr, 400, 300);
};

class RunControlFixture : public ControlFixture
{
protected:
    // Starts the document in run status, so the panel itself is already created in it.
    RunControlFixture() : ControlFixture(ssRun) {}
};

} // namespace

// ---- sizes and distances in JSON

TEST_F(ControlFixture, a_percentage_width_follows_the_parent_and_is_written_back)
{
    // 50% of the panel's 400 is 200. The file keeps the percentage and not the computed width,
    // otherwise the control would stop following its parent after a reload.
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"50%","h":"20")"));

    EXPECT_EQ(leaf->GetWidth(), 200);
    EXPECT_EQ(SavedJson(leaf)->GetString(QStringLiteral("w")), QStringLiteral("50%"));
    EXPECT_EQ(leaf->CtlWidth(), QStringLiteral("50.00%"));
}

// With no "w" key the width is automatic. A leaf without children has nothing to derive a width
// from, so its current one is saved, and loading that makes it a fixed 70. Once it has a child,
// the key is left out and the width stays automatic.
TEST_F(ControlFixture, a_missing_width_is_automatic_and_written_only_without_children)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("h":"20")"));
    ASSERT_TRUE(leaf->HorzAuto());
    leaf->SetSize(70, 20);
    EXPECT_EQ(SavedJson(leaf)->GetString(QStringLiteral("w")), QStringLiteral("70"));
    TOrviCustomControl *again = FDoc.Load(leaf->GetAsJson(), FPanel);
    EXPECT_FALSE(again->HorzAuto());
    EXPECT_EQ(again->GetWidth(), 70);

    FDoc.Add<TTestLeaf>(leaf, 10, 10);

    EXPECT_FALSE(SavedJson(leaf)->Contains(QStringLiteral("w")));
}

// Docking as client derives size and place from the parent, so stored values would have no effect;
// the keys are left out and the width shows as "自动" (automatic).
TEST_F(ControlFixture, a_client_control_writes_no_size_or_position)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"50","h":"20","align":"alsClient")"));

    const JsonPtr json = SavedJson(leaf);

    EXPECT_EQ(json->GetString(QStringLiteral("align")), QStringLiteral("alsClient"));
    for (const char *key : {"w", "h", "position", "hidden", "baseX", "baseY"})
        EXPECT_FALSE(json->Contains(QLatin1StringView(key))) << key;
    EXPECT_EQ(leaf->CtlWidth(), QStringLiteral("自动"));
}

TEST_F(ControlFixture, position_sides_that_would_overlap_drop_the_far_side)
{
    struct TCase
    {
        const char *Position;
        TOrviAnchors Anchors;
        float LeftFraction;
        float RightFraction;
    };
    // Left and right may use up exactly 100% between them: 30% with 70% stays, 30% with 80% loses
    // the right side. A left of 100% leaves no room for even a fixed right of 10. A side above
    // 100% or "auto" is not anchored at all.
    const TCase cases[] = {
        {R"({"left":"30%","right":"80%","top":"0"})", OrviAnchor(aaLeft) | OrviAnchor(aaTop), 0.3f, 0},
        {R"({"left":"100%","right":"10","top":"0"})", OrviAnchor(aaLeft) | OrviAnchor(aaTop), 1, 0},
        {R"({"left":"30%","right":"70%","top":"0"})", OrviAnchor(aaLeft) | OrviAnchor(aaRight) | OrviAnchor(aaTop),
         0.3f, 0.7f},
        {R"({"left":"120%","top":"0"})", OrviAnchor(aaTop), 0, 0},
        {R"({"left":"10","top":"auto"})", OrviAnchor(aaLeft), 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Position);
        TOrviCustomControl *leaf =
            Load(QStringLiteral(R"("w":"10","h":"10","position":%1)").arg(QLatin1StringView(c.Position)));
        EXPECT_EQ(leaf->Anchors(), c.Anchors);
        EXPECT_FLOAT_EQ(leaf->PerPos().Left, c.LeftFraction);
        EXPECT_FLOAT_EQ(leaf->PerPos().Right, c.RightFraction);
    }
    // A side dropped for being too large must not leave its distance behind either.
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"10","h":"10","position":{"left":"120%","top":"0"})"));
    EXPECT_EQ(leaf->Position().Left, 0);
    EXPECT_EQ(leaf->GetBasePoint().X, 0);
}

// The defaults are written out in full, although the loaded JSON had no position.
TEST_F(ControlFixture, a_missing_position_anchors_left_and_top_at_the_origin)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"10","h":"10")"));

    EXPECT_EQ(leaf->Anchors(), OrviDefaultAnchors);
    EXPECT_EQ(leaf->GetBasePoint(), (TOrviPoint{0, 0}));
    EXPECT_EQ(SavedJson(leaf)->Get(QStringLiteral("position"))->AsJson(), QStringLiteral(R"({"left":"0","top":"0"})"));
}

// Across: 400 - 10 - 40 = 350. Down: 25% of 300 is 75, and 300 - 75 - 20 = 205. The saved position
// names the two anchored sides and not the computed left and top.
TEST_F(ControlFixture, right_and_bottom_anchors_place_the_control_from_the_far_sides)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"40","h":"20","position":{"right":"10","bottom":"25%"})"));

    EXPECT_EQ(leaf->GetBasePoint(), (TOrviPoint{350, 205}));
    const JsonPtr position = SavedJson(leaf)->Get(QStringLiteral("position"));
    EXPECT_EQ(position->AsJson(), QStringLiteral(R"({"right":"10","bottom":"25%"})"));
}

// Both sides are parsed and written again before they are compared, so spacing and number format
// do not matter. Settings that the JSON never mentioned must not turn up in the saved text.
TEST_F(ControlFixture, control_json_round_trips_its_keys)
{
    const QString members = QStringLiteral(
        R"("w":"40","h":"20","overflowX":"ssHidden","caption":"c","custom":false,"enabled":false,)"
        R"("privilege":"p","padding":{"left":1,"top":2,"right":3,"bottom":4},"margin":{"left":5,"top":0,"right":0,"bottom":0},)"
        R"("frame":{"left":1,"top":1,"right":1,"bottom":1},"union":true,"position":{"left":"7","top":"8"})");
    TOrviCustomControl *leaf = Load(members);

    const JsonPtr json = SavedJson(leaf);

    EXPECT_EQ(leaf->HorzScroll(), srsHidden);
    EXPECT_EQ(leaf->VertScroll(), srsAuto);
    EXPECT_FALSE(leaf->GetEnabled());
    // Follows from "custom":false in the loaded members.
    EXPECT_FALSE(leaf->GetIsCanDelete());
    EXPECT_EQ(leaf->GetBasePoint(), (TOrviPoint{7, 8}));
    for (const char *key : {"w", "h", "overflowX", "caption", "custom", "enabled", "privilege", "padding", "margin",
                            "frame", "union", "position"})
        EXPECT_EQ(json->Get(QLatin1StringView(key))->AsJson(),
                  TJsonNode::Parse(LeafJson(members))->Get(QLatin1StringView(key))->AsJson())
            << key;
    EXPECT_FALSE(json->Contains(QStringLiteral("overflowY")));
    EXPECT_FALSE(json->Contains(QStringLiteral("shadow")));
    EXPECT_FALSE(json->Contains(QStringLiteral("visible")));
}

// At design time a hidden control still shows; the wish to hide it lives in IsHide() and in the
// saved "visible" key.
TEST_F(ControlFixture, hidden_in_design_status_is_a_setting_only)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("visible":false)"));

    EXPECT_TRUE(leaf->IsHide());
    EXPECT_TRUE(leaf->GetVisible());
    EXPECT_FALSE(SavedJson(leaf)->GetBoolean(QStringLiteral("visible")));
    EXPECT_TRUE(SavedJson(leaf)->Contains(QStringLiteral("visible")));
}

// At run time the loaded setting acts on the visibility itself, while IsHide() reads false. The
// test therefore passes through true before it sets false and expects the control to appear.
TEST_F(RunControlFixture, hidden_at_run_time_hides_the_control)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("visible":false)"));

    EXPECT_FALSE(leaf->GetVisible());
    EXPECT_FALSE(leaf->IsHide());
    leaf->SetIsHide(true);
    leaf->SetIsHide(false);
    EXPECT_TRUE(leaf->GetVisible());
}

// 1e40 is beyond the range of a float and "nan" is no number. The automatic panel width makes the
// arrangement work with these values too; what counts is that it ends and that the saved text is
// still valid JSON. The unreadable height becomes 0.
TEST_F(ControlFixture, huge_sizes_and_distances_load_and_lay_out)
{
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("w":"1e40","h":"nan","position":{"left":"1e40","top":"-1e40"})"));
    FPanel->SetHorzAuto(true);
    FPanel->Realign();

    EXPECT_FALSE(SavedJson(leaf)->IsNull());
    EXPECT_EQ(leaf->CtlHeight(), QStringLiteral("0"));
}

// ---- arranging

TEST_F(ControlFixture, docked_children_take_strips_and_a_client_child_the_rest)
{
    FPanel->SetSize(200, 100);
    TTestLeaf *first = FDoc.Add<TTestLeaf>(FPanel, 50, 10);
    TTestLeaf *second = FDoc.Add<TTestLeaf>(FPanel, 30, 10);
    TTestLeaf *client = FDoc.Add<TTestLeaf>(FPanel, 5, 5);
    // Strips are handed out in z-order, so the test sets it explicitly: 0 to 50 for the first, 50
    // to 80 for the second, and the remaining 120 for the client. Both docked children are
    // stretched to the panel's height.
    second->SetZOrder(1);
    client->SetZOrder(2);

    first->SetAlign(alsLeft);
    second->SetAlign(alsLeft);
    client->SetAlign(alsClient);

    EXPECT_EQ(first->GetBasePoint().X, 0);
    EXPECT_EQ(second->GetBasePoint().X, 50);
    EXPECT_EQ(second->GetHeight(), 100);
    EXPECT_EQ(client->GetBasePoint().X, 80);
    EXPECT_EQ(client->GetWidth(), 120);
    EXPECT_EQ(client->GetHeight(), 100);
}

// The left margin counts as well as the right one: 200 - 50 - 5 - 5 = 140, not 145.
TEST_F(ControlFixture, a_right_docked_child_keeps_both_margins_from_the_edge)
{
    FPanel->SetSize(200, 100);
    TTestLeaf *right = FDoc.Add<TTestLeaf>(FPanel, 50, 10);
    right->SetMargin({5, 0, 5, 0});

    right->SetAlign(alsRight);

    EXPECT_EQ(right->GetBasePoint().X, 140);
}

// Two items fill 120 of 150 and a third would need 180, so it starts a new line below the height
// of 20 of the first.
TEST_F(ControlFixture, flowing_children_wrap_to_a_new_line_at_the_left_edge)
{
    FPanel->SetSize(150, 100);
    TTestLeaf *items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = FDoc.Add<TTestLeaf>(FPanel, 60, 20);
        items[i]->SetZOrder(i);
        items[i]->SetAlign(alsAuto);
    }

    EXPECT_EQ(items[0]->GetBasePoint(), (TOrviPoint{0, 0}));
    EXPECT_EQ(items[1]->GetBasePoint(), (TOrviPoint{60, 0}));
    EXPECT_EQ(items[2]->GetBasePoint(), (TOrviPoint{0, 20}));
}

// Two anchored sides determine the width: 300 - 10 - 20 = 270, and 370 once the panel has grown by
// 100 and is arranged again. Such a width shows as automatic, since there is no value of its own
// to edit.
TEST_F(ControlFixture, anchored_on_both_sides_the_width_fills_between_the_distances)
{
    FPanel->SetSize(300, 100);
    TOrviCustomControl *leaf = Load(QStringLiteral(R"("h":"10","position":{"left":"10","right":"20","top":"0"})"));

    EXPECT_EQ(leaf->GetBasePoint().X, 10);
    EXPECT_EQ(leaf->GetWidth(), 270);
    EXPECT_EQ(leaf->CtlWidth(), QStringLiteral("自动"));

    FPanel->SetSize(400, 100);
    FPanel->Realign();
    EXPECT_EQ(leaf->GetWidth(), 370);
}

// Padding and frame add up on each side. The start is 4 + 1 and 3 + 1, the width 200 - 4 - 2 =
// 194, and the height 100 - 3 - 2 = 95.
TEST_F(ControlFixture, padding_and_frame_move_docked_children_inside)
{
    FPanel->SetSize(200, 100);
    FPanel->SetPadding({4, 3, 0, 0});
    FPanel->SetFrameRect({1, 1, 1, 1});
    TTestLeaf *client = FDoc.Add<TTestLeaf>(FPanel, 5, 5);

    client->SetAlign(alsClient);

    EXPECT_EQ(client->GetBasePoint(), (TOrviPoint{5, 4}));
    EXPECT_EQ(client->GetWidth(), 194);
    EXPECT_EQ(client->GetHeight(), 95);
}

// Left-docked children add up across, 30 + 40 = 70, while the tallest gives the height, 25. A size
// that follows from the children cannot be dragged by hand.
TEST_F(ControlFixture, an_automatic_container_takes_the_size_its_children_need)
{
    TTestPanel *inner = FDoc.Add<TTestPanel>(FPanel, 10, 10);
    TTestLeaf *a = FDoc.Add<TTestLeaf>(inner, 30, 20);
    TTestLeaf *b = FDoc.Add<TTestLeaf>(inner, 40, 25);
    a->SetAlign(alsLeft);
    b->SetAlign(alsLeft);

    inner->SetAutoSize(true, true);
    FPanel->Realign();

    EXPECT_EQ(inner->GetWidth(), 70);
    EXPECT_EQ(inner->GetHeight(), 25);
    EXPECT_FALSE(inner->CanResizeWidth());
    EXPECT_EQ(inner->CtlWidth(), QStringLiteral("自动"));
}

// One arrangement has to reach the final size, with padding and frame included; a container that
// needed a second pass would jump at the next change. The inner height is settled before the
// children are stretched, so the shorter child also ends at 25.
TEST_F(ControlFixture, an_automatic_container_adds_its_padding_and_frame_at_once)
{
    for (const bool autoWidth : {false, true}) {
        SCOPED_TRACE(autoWidth);
        TTestPanel *inner = FDoc.Add<TTestPanel>(FPanel, 100, 10);
        TTestLeaf *a = FDoc.Add<TTestLeaf>(inner, 30, 20);
        TTestLeaf *b = FDoc.Add<TTestLeaf>(inner, 40, 25);
        a->SetAlign(alsLeft);
        b->SetAlign(alsLeft);
        inner->SetPadding({5, 3, 7, 1});
        inner->SetFrameRect({2, 2, 2, 2});

        inner->SetAutoSize(autoWidth, true);
        inner->Realign();

        EXPECT_EQ(inner->GetWidth(), autoWidth ? 30 + 40 + 5 + 7 + 4 : 100);
        EXPECT_EQ(inner->GetHeight(), 25 + 3 + 1 + 4);
        EXPECT_EQ(a->GetHeight(), 25);
        EXPECT_EQ(b->GetBasePoint().X, 5 + 2 + 30);
        EXPECT_EQ(b->GetBasePoint().Y, 3 + 2);
    }
}

// ---- sizing and moving

TEST_F(ControlFixture, set_size_keeps_a_minimum_of_2_and_ignores_negative_sizes)
{
    // The two axes are treated separately: in the second call the width of -5 is ignored, yet the
    // height of 30 is taken.
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);

    leaf->SetSize(1, 20);
    EXPECT_EQ(leaf->GetWidth(), 2);
    leaf->SetSize(-5, 30);
    EXPECT_EQ(leaf->GetWidth(), 2);
    EXPECT_EQ(leaf->GetHeight(), 30);
}

// The control spans 50 to 70 from top to bottom. Dragging its top to 80 would turn it over, so the
// top stops at 70 - 2 = 68 while the bottom stays in place. The stored position must follow, or
// the next arrangement would undo the drag.
TEST_F(ControlFixture, dragging_the_top_handle_past_the_bottom_stops_2_above_it)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20, 10, 50);

    leaf->DragAnchor(cbaBaseCenter, 0, 30);

    EXPECT_EQ(leaf->GetHeight(), 2);
    EXPECT_EQ(leaf->GetBasePoint().Y, 68);
    EXPECT_EQ(leaf->Position().Top, 68);
}

// The drags build on each other. The far corner grows the leaf to 45 × 26, the near corner takes 2
// and 3 away again and shifts the origin to (12, 53), and the middle handle moves it by 1 to (13,
// 54) without resizing.
TEST_F(ControlFixture, handles_resize_and_the_middle_handle_moves)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20, 10, 50);

    leaf->DragAnchor(cbaExtRight, 5, 6);
    leaf->DragAnchor(cbaBaseLeft, 2, 3);
    leaf->DragAnchor(cbaCenterCenter, 1, 1);

    EXPECT_EQ(leaf->GetWidth(), 43);
    EXPECT_EQ(leaf->GetHeight(), 23);
    EXPECT_EQ(leaf->GetBasePoint(), (TOrviPoint{13, 54}));
    EXPECT_EQ(leaf->DistanceText(aaLeft), QStringLiteral("13"));
}

// With both sides anchored the leaf starts 400 - 10 - 240 = 150 wide, whatever "w" says. A left of
// 50% together with the right's 60% would exceed the panel, so the change is refused. A left of 30
// stretches the leaf to 130.
TEST_F(ControlFixture, distance_texts_move_or_stretch_the_control)
{
    TOrviCustomControl *leaf =
        Load(QStringLiteral(R"("w":"40","h":"20","position":{"left":"10","right":"60%","top":"0"})"));
    ASSERT_FLOAT_EQ(leaf->PerPos().Right, 0.6f);

    leaf->SetPropertyValue(QStringLiteral("左距"), QStringLiteral("50%"));
    EXPECT_EQ(leaf->DistanceText(aaLeft), QStringLiteral("10"));
    EXPECT_EQ(leaf->DistanceText(aaRight), QStringLiteral("60.00%"));

    leaf->SetPropertyValue(QStringLiteral("左距"), QStringLiteral("30"));
    EXPECT_EQ(leaf->GetBasePoint().X, 30);
    EXPECT_EQ(leaf->GetWidth(), 130);

    // Without the right anchor, a new left distance moves the control and keeps its width of 130.
    leaf->SetPropertyValue(QStringLiteral("右距"), QStringLiteral("自动"));
    leaf->SetPropertyValue(QStringLiteral("左距"), QStringLiteral("25%"));
    EXPECT_EQ(leaf->GetBasePoint().X, 100);
    EXPECT_EQ(leaf->GetWidth(), 130);
    EXPECT_EQ(leaf->DistanceText(aaRight), QStringLiteral("自动"));
}

// A fixed size must clear the percentage, or the next arrangement would bring the old share back.
// Negative text changes nothing, and making the height automatic leaves the width's mode alone.
TEST_F(ControlFixture, size_texts_set_fixed_percentage_or_automatic_sizes)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);

    leaf->SetPropertyValue(QStringLiteral("宽度"), QStringLiteral("25%"));
    EXPECT_EQ(leaf->GetWidth(), 100);
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("宽度")), QStringLiteral("25.00%"));

    leaf->SetPropertyValue(QStringLiteral("宽度"), QStringLiteral("55"));
    EXPECT_EQ(leaf->GetWidth(), 55);
    EXPECT_EQ(leaf->PerSize().Width, 0);

    leaf->SetPropertyValue(QStringLiteral("宽度"), QStringLiteral("-3"));
    EXPECT_EQ(leaf->GetWidth(), 55);

    leaf->SetPropertyValue(QStringLiteral("高度"), QStringLiteral("自动"));
    EXPECT_TRUE(leaf->VertAuto());
    EXPECT_FALSE(leaf->HorzAuto());
}

// ---- named properties

TEST_F(ControlFixture, named_properties_ignore_values_out_of_range_or_unreadable)
{
    // An alignment of 9 and a scroll style of 3 are outside their enums and leave the old value
    // standing. Alignment 3 is alsClient; these numbers also index the list of choices that
    // registration gives for "对齐". An unknown name reads as null or as empty text and raises no
    // error.
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);

    leaf->SetPropertyValue(QStringLiteral("对齐"), 9);
    EXPECT_EQ(leaf->Align(), alsCustom);
    leaf->SetPropertyValue(QStringLiteral("水平"), 3);
    EXPECT_EQ(leaf->HorzScroll(), srsAuto);
    leaf->SetPropertyValue(QStringLiteral("水平"), 1);
    EXPECT_EQ(leaf->HorzScroll(), srsHidden);
    leaf->SetPropertyValue(QStringLiteral("对齐"), 3);
    EXPECT_EQ(leaf->Align(), alsClient);
    EXPECT_EQ(leaf->GetPropertyValue(QStringLiteral("对齐")), TOrviVariant(3));
    EXPECT_TRUE(leaf->GetPropertyValue(QStringLiteral("无此属性")).IsNull());
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("无此属性")), QString());
}

// Disabling does not write to the children: the child keeps its own flag, and EffectiveEnabled()
// also takes its ancestors into account. Thus enabling the panel again restores the child without
// having to remember its former state.
TEST_F(ControlFixture, disabling_a_container_reaches_its_child_controls)
{
    TTestLeaf *child = FDoc.Add<TTestLeaf>(FPanel, 40, 20);

    FPanel->SetPropertyValue(QStringLiteral("禁用"), QStringLiteral("true"));

    EXPECT_FALSE(FPanel->GetEnabled());
    EXPECT_TRUE(child->GetEnabled());
    EXPECT_FALSE(child->EffectiveEnabled());
    // Unreadable text falls back to the current state, so the panel stays disabled. "可用" sets the
    // same flag with the opposite sense.
    FPanel->SetPropertyValue(QStringLiteral("禁用"), QStringLiteral("abc"));
    EXPECT_FALSE(FPanel->GetEnabled());
    FPanel->SetPropertyValue(QStringLiteral("可用"), true);
    EXPECT_TRUE(child->EffectiveEnabled());
    child->SetEnabled(false);
    EXPECT_EQ(child->GetPropertyValue(QStringLiteral("禁用")), TOrviVariant(true));
}

TEST_F(ControlFixture, box_and_anchor_properties_read_and_write_json_text)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);

    leaf->SetPropertyValue(QStringLiteral("外边距"), QStringLiteral(R"({"left":1,"top":2,"right":3,"bottom":4})"));
    leaf->SetPropertyValue(QStringLiteral("锚定"), QStringLiteral(R"(["aaRight","aaBottom"])"));

    EXPECT_EQ(leaf->Margin(), (TOrviRect{1, 2, 3, 4}));
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("外边距")),
              QStringLiteral(R"({"left":1,"top":2,"right":3,"bottom":4})"));
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("锚定")), QStringLiteral(R"(["aaRight","aaBottom"])"));
    // Empty text means no anchors at all, not the default ones.
    leaf->SetPropertyValue(QStringLiteral("锚定"), QString());
    EXPECT_EQ(leaf->Anchors(), 0u);
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("边框图片")), QString());
    EXPECT_TRUE(leaf->GetPropertyValue(QStringLiteral("字体")).IsNull());
}

// The search goes below the direct children, as the leaf sits inside an inner panel. An empty name
// finds nothing, although controls may well be unnamed.
TEST_F(ControlFixture, controls_are_found_by_name_ignoring_case)
{
    TTestPanel *inner = FDoc.Add<TTestPanel>(FPanel, 40, 20);
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(inner, 10, 10);
    leaf->SetName(QStringLiteral("Label1"));

    EXPECT_EQ(FPanel->FindControlByName(QStringLiteral("LABEL1")), leaf);
    EXPECT_EQ(FPanel->FindControlByName(QString()), nullptr);
    TOrviCustomControl *found = nullptr;
    EXPECT_TRUE(FPanel->GetControlByName(QStringLiteral("label1"), &TTestLeaf::ClassRecord(), found));
    // The class is a filter: a control with the right name but the wrong class fails, and the
    // result from the call above must not linger in the same variable.
    EXPECT_FALSE(FPanel->GetControlByName(QStringLiteral("label1"), &TTestPanel::ClassRecord(), found));
    EXPECT_EQ(found, nullptr);
}

// The clone gets the same parent and carries the percentage over as a percentage. Its z-order
// equals the panel's count.
TEST_F(ControlFixture, a_clone_copies_the_control_settings_under_the_parent)
{
    TOrviCustomControl *leaf =
        Load(QStringLiteral(R"("w":"50%","h":"20","privilege":"p","margin":{"left":5,"top":0,"right":0,"bottom":0})"));

    const TspRef<IOrviUIControl> clone = leaf->CloneControl();

    auto *copy = dynamic_cast<TOrviCustomControl *>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetParent().get(), static_cast<GxNewShapeIntfs::IShape *>(FPanel));
    EXPECT_EQ(copy->GetPrivilege(), QStringLiteral("p"));
    EXPECT_EQ(copy->Margin().Left, 5);
    EXPECT_EQ(copy->PerSize().Width, 0.5f);
    EXPECT_EQ(copy->GetZOrder(), FPanel->GetCount());
}

// ---- registration

TEST(TOrviCustomControl, registration_lists_the_base_properties)
{
    // Needed here because this test has no fixture that would set up the classes first.
    controltest::RegisterTestControls();
    TOrviPtyEditorsRegister *reg = TOrviPtyEditorsRegister::EditorsManager();

    const TOrviClassInfo *panel = reg->FindClassInfo(QStringLiteral("TestPanel"));
    ASSERT_TRUE(panel);
    // The order is part of the check, since the list is compared as a whole.
    EXPECT_EQ(PropertyNames(panel), QStringList({"类型", "名称", "描述", "权限", "对齐", "锚定", "宽度", "高度", "层",
                                                 "外边距", "内边距", "禁用", "隐藏"}));
    TOrviClassPty *align = panel->FindPropertyObj(QStringLiteral("对齐"));
    EXPECT_EQ(align->PropertyType(), 5);
    // The position in this list is the stored number of the alignment, so inserting a choice
    // anywhere but at the end would change the meaning of existing values.
    EXPECT_EQ(align->Defaults(),
              QStringList({"锚定", "居中", "自动排版", "充满", "左对齐", "右对齐", "顶对齐", "底对齐"}));
    EXPECT_EQ(PropertyNames(panel->FindPropertyObj(QStringLiteral("锚定"))),
              QStringList({"顶距", "底距", "左距", "右距"}));
    EXPECT_EQ(panel->FindPropertyObj(QStringLiteral("锚定"))->SubProperty(0)->Describe(), QStringLiteral("上"));
    EXPECT_EQ(PropertyNames(panel->FindPropertyObj(QStringLiteral("内边距"))),
              QStringList({"top", "bottom", "left", "right"}));
    EXPECT_TRUE(panel->FindPropertyObj(QStringLiteral("类型"))->OnlyRead());

    // A class can take base properties away: this one has no alignment and offers distances for
    // the top and left sides alone.
    const TOrviClassInfo *fixed = reg->FindClassInfo(QStringLiteral("TestFixed"));
    EXPECT_FALSE(fixed->FindPropertyObj(QStringLiteral("对齐")));
    EXPECT_EQ(PropertyNames(fixed->FindPropertyObj(QStringLiteral("锚定"))), QStringList({"顶距", "左距"}));

    const TOrviClassInfo *field = reg->FindClassInfo(QStringLiteral("TestField"));
    // Takes two names from index 3 on: the data property has to stand directly behind "权限".
    EXPECT_EQ(PropertyNames(field).mid(3, 2), QStringList({"权限", "数据项"}));
    EXPECT_EQ(field->FindPropertyObj(QStringLiteral("数据项"))->PropertyType(), 17);
    const TOrviClassInfo *table = reg->FindClassInfo(QStringLiteral("TestTable"));
    EXPECT_EQ(PropertyNames(table).mid(3, 2), QStringList({"权限", "数据表"}));
    EXPECT_EQ(table->FindPropertyObj(QStringLiteral("数据表"))->PropertyType(), 18);
}

// The class name must agree wherever it can be read, because the saved "className" decides which
// class a later load creates.
TEST_F(ControlFixture, a_control_answers_its_registered_class)
{
    EXPECT_EQ(FPanel->GetCtrlClassName(), QStringLiteral("TestPanel"));
    EXPECT_EQ(FPanel->GetPropertyValue(QStringLiteral("类型")), TOrviVariant(QStringLiteral("TestPanel")));
    EXPECT_EQ(FPanel->GetClassInfo()->GetShapeClassName(), QStringLiteral("TestPanel"));
    EXPECT_EQ(SavedJson(FPanel)->GetString(QStringLiteral("className")), QStringLiteral("TestPanel"));
}

// ---- frame image

namespace {

// Pictures decode through GDI+.
class FrameImageFixture : public GdiPlus
{
protected:
    TTestDocument FDoc;
    TTestPanel *FPanel = FDoc.Add<TTestPanel>(nullptr, 400, 300);
};

} // namespace

// The picture itself is not written into the control's JSON; "frame" holds the resource's id
// beside the widths of the sides. Loading in the same document looks up that id and must end at
// the same resource object, not at a second copy.
TEST_F(FrameImageFixture, a_frame_image_is_a_document_resource_written_by_its_id)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);
    leaf->SetFrameRect({1, 1, 1, 1});

    leaf->SetFrameFormStream(OrviResUtils::MemoryStream(restest::PngBytes(4, 3)));

    ASSERT_TRUE(leaf->FrameImageResource());
    EXPECT_EQ(leaf->GetPropertyText(QStringLiteral("边框图片")), QStringLiteral("$"));
    const JsonPtr frame = SavedJson(leaf)->Get(QStringLiteral("frame"));
    const QString id = leaf->FrameImageResource()->GetAsJson()->GetString(QStringLiteral("id"));
    EXPECT_EQ(frame->GetString(QStringLiteral("id")), id);
    EXPECT_EQ(frame->GetDouble(QStringLiteral("left")), 1);
    TOrviCustomControl *again = FDoc.Load(leaf->GetAsJson(), FPanel);
    EXPECT_EQ(again->FrameImageResource(), leaf->FrameImageResource());
}

TEST_F(FrameImageFixture, a_frame_image_without_a_picture_is_dropped)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);
    const QString folder = quilltest::MakeTempDir(QStringLiteral("frames"));

    leaf->SetFrameFormStream(OrviResUtils::MemoryStream("no picture"));
    EXPECT_FALSE(leaf->FrameImageResource());
    // A real picture is set first, so the folder path on the next step has something to remove;
    // that shows a failed load clears the old image.
    leaf->SetFrame(restest::WriteFile(QStringLiteral("frame.png"), restest::PngBytes(2, 2)));
    EXPECT_TRUE(leaf->FrameImageResource());
    leaf->SetPropertyValue(QStringLiteral("边框图片"), folder);
    EXPECT_FALSE(leaf->FrameImageResource());
    leaf->SetFrame(folder + QStringLiteral("missing.png"));
    EXPECT_FALSE(leaf->FrameImageResource());
}

// A stream takes precedence over the name, which is ignored beside it. With neither of them the
// size is zero, and an unknown resource name gives no bitmap.
TEST_F(FrameImageFixture, pictures_load_from_a_stream_or_a_program_resource)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);
    const TspRef<IStream> stream = OrviResUtils::MemoryStream(restest::PngBytes(4, 3));

    EXPECT_EQ(leaf->LoadImageSize(stream.get(), QStringLiteral("ignored")), (TOrviSize{4, 3}));
    EXPECT_EQ(leaf->LoadBitmap(stream.get(), QString())->Width(), 4);
    EXPECT_EQ(leaf->LoadImageSize(nullptr, QString()), TOrviSize{});
    EXPECT_FALSE(leaf->LoadBitmap(nullptr, QStringLiteral("NoSuchPicture")));
}

// ---- events, walks and containers

namespace {

// Keeps the name of each event, in order, and a plain pointer to the last sender, which it does
// not own.
class TRecordingRepeater : public TspInterfacedObject, public virtual IOrviEventRepeater
{
public:
    void TriggerEvent(IOrviUIControl *ASender, const QString &AEventName) override
    {
        Events << AEventName;
        Sender = ASender;
    }

    QStringList Events;
    IOrviUIControl *Sender = nullptr;
};

// Visit() returns true to end the walk, here on reaching the stop name. With the default empty
// stop, a control without a name would match and end it as well, so the walked controls need
// names.
class TNameCollector : public TspInterfacedObject, public virtual IOrviControlEnumerator
{
public:
    explicit TNameCollector(QString AStop = {}) : FStop(std::move(AStop)) {}
    bool Visit(IOrviUIControl *AControl) override
    {
        Names << AControl->GetName();
        return Names.back() == FStop;
    }

    QStringList Names;

private:
    QString FStop;
};

} // namespace

// Without a repeater and a handler the first event goes nowhere and must do no harm. An empty
// handler passes the event to the repeater, while a real one takes it alone, which is why
// "onDoubleClick" is missing from the list.
TEST_F(ControlFixture, events_go_to_the_repeater_or_to_the_handler)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 40, 20);
    const TspRef<TRecordingRepeater> repeater = spNew<TRecordingRepeater>();
    TOrviCustomControl *handled = nullptr;

    leaf->DoEvent(QStringLiteral("onClick"));
    leaf->SetEventRepeater(repeater.get());
    leaf->DoEvent(QStringLiteral("onClick"));
    leaf->DoEventEx(QStringLiteral("onPopup"), {});
    leaf->DoEventEx(QStringLiteral("onDoubleClick"), [&](TOrviCustomControl *ASender) { handled = ASender; });

    EXPECT_EQ(repeater->Events, QStringList({QStringLiteral("onClick"), QStringLiteral("onPopup")}));
    EXPECT_EQ(repeater->Sender, static_cast<IOrviUIControl *>(leaf));
    EXPECT_EQ(handled, leaf);
}

// B was added last and comes first; a parent comes before its own children. The panel that starts
// the walk is not visited itself.
TEST_F(ControlFixture, the_control_walk_goes_depth_first_from_the_last_child)
{
    TTestPanel *a = FDoc.Add<TTestPanel>(FPanel, 10, 10);
    FDoc.Add<TTestLeaf>(a, 5, 5)->SetName(QStringLiteral("A1"));
    FDoc.Add<TTestLeaf>(FPanel, 10, 10)->SetName(QStringLiteral("B"));
    a->SetName(QStringLiteral("A"));
    const TspRef<TNameCollector> all = spNew<TNameCollector>();
    const TspRef<TNameCollector> stopping = spNew<TNameCollector>(QStringLiteral("A"));

    // False means that the walk ran to its end, true that it was stopped. A null visitor also
    // gives true.
    EXPECT_FALSE(FPanel->EnumControls(all.get()));
    EXPECT_TRUE(FPanel->EnumControls(stopping.get()));
    EXPECT_TRUE(FPanel->EnumControls(nullptr));

    EXPECT_EQ(all->Names, QStringList({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("A1")}));
    EXPECT_EQ(stopping->Names, QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    // Indexes follow the order of adding, unlike the walk, and one past the end gives null.
    EXPECT_EQ(FPanel->GetChildControl(1).get(), static_cast<IOrviUIControl *>(FPanel->FindControlByName("B")));
    EXPECT_FALSE(FPanel->GetChildControl(2));
}

// The search begins with the control itself: a leaf has to go up to its panel, but a panel that
// can hold the class answers with itself.
TEST_F(ControlFixture, a_container_is_found_from_the_control_upwards)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 10, 10);

    EXPECT_EQ(leaf->FindContainer(&TTestLeaf::ClassRecord()).get(), static_cast<GxNewShapeIntfs::IShape *>(FPanel));
    EXPECT_EQ(FPanel->FindContainer(&TTestLeaf::ClassRecord()).get(), static_cast<GxNewShapeIntfs::IShape *>(FPanel));
    EXPECT_TRUE(FPanel->CanHoldClass(&TTestLeaf::ClassRecord()));
}

// Docked at the top, the width is the panel's 400 and the place is given, so the height is the one
// thing left to resize. A scroll style of srsVisible counts as having no scrolling.
TEST_F(ControlFixture, anchors_and_scroll_styles_give_the_shape_flags)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 10, 10);

    EXPECT_TRUE(leaf->CanMove());
    EXPECT_FALSE(leaf->CanRotate());
    EXPECT_TRUE(leaf->HasHorzScroll());
    leaf->SetHorzScroll(srsVisible);
    EXPECT_FALSE(leaf->HasHorzScroll());
    leaf->SetAlign(alsTop);
    EXPECT_FALSE(leaf->CanMove());
    EXPECT_FALSE(leaf->CanResizeWidth());
    EXPECT_TRUE(leaf->CanResizeHeight());
    EXPECT_EQ(leaf->GetWidth(), 400);
}

// The walk starts at the class given and looks for the control's class name among its ancestors.
// The direction matters: from TestFixed it meets TestLeaf, but starting at TestLeaf it never meets
// TestFixed. A null control matches nothing.
TEST_F(ControlFixture, the_class_name_test_walks_up_the_given_class)
{
    TTestLeaf *leaf = FDoc.Add<TTestLeaf>(FPanel, 10, 10);
    auto *fixed = FDoc.Add<controltest::TTestFixed>(FPanel, 10, 10);

    EXPECT_TRUE(OrviIsClassNameOf(&controltest::TTestFixed::ClassRecord(), leaf));
    EXPECT_FALSE(OrviIsClassNameOf(&TTestLeaf::ClassRecord(), fixed));
    EXPECT_FALSE(OrviIsClassNameOf(&TTestLeaf::ClassRecord(), nullptr));
}

