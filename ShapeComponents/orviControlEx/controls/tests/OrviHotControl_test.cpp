/*
 * Exercises a hot control in two ways: painted into an image whose pixels are compared, and driven
 * by tools that stand for the mouse. The painting tests set colours and looks directly, while the
 * tool tests go through enter, press, release and leave and read the look, the logged events, the
 * opened addresses and the cursor. Looks are numbered 0 for normal, 1 for hovered and 2 for
 * pressed. Children take part too: they either receive the clicks themselves or follow the looks
 * and checked state of the control that holds them.
 */
#include "OrviHotControl.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using controltest::TTestLeaf;
using interactivetest::TAddressHook;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace hotcontroltest {

// A child whose press tool, in any status, records what reaches it.
class TRecordingChild : public TTestLeaf
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestLeaf, TRecordingChild>::Record("TRecordingChild");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    void CreatePressTool(TJitToolRef &ATool) override;

    // Holds the mouse actions in the order in which they arrived, so a test can compare the whole
    // sequence.
    QStringList Heard;
};

// Notes a click on the release of the button, so a press alone leaves no entry.
class TRecordingTool : public TGxJitToolBase
{
public:
    explicit TRecordingTool(TRecordingChild *AChild) : TGxJitToolBase(AChild), FChild(AChild) {}

    void LeftUp(TShiftState, float, float) override { FChild->Heard << QStringLiteral("click"); }
    void LeftDoubleClick(TShiftState, float, float) override { FChild->Heard << QStringLiteral("double click"); }
    void RightUp(TShiftState, float, float) override { FChild->Heard << QStringLiteral("right click"); }

private:
    TRecordingChild *FChild;
};

// Defined after TRecordingTool because creating the tool needs its complete type.
void TRecordingChild::CreatePressTool(TJitToolRef &ATool)
{
    ATool = spNew<TRecordingTool>(this);
}

class HotScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
        // The arguments are width, height, left and top, so the control covers 20 to 60 on both
        // axes and (40, 40) is its centre.
        FHot = Add<TOrviHotControl>(40, 40, 20, 20);
    }

    TOrviHotControl *FHot = nullptr;
};

class HotControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        FDoc.Context.SetStatus(ssRun);
        FHot = FDoc.Add<TOrviHotControl>(nullptr, 100, 50, 10, 10);
        FLog.Attach(FHot);
    }

    // Stays ahead of FDoc so that it is destroyed after the controls that report to it.
    TEventLog FLog;
    TTestDocument FDoc;
    TOrviHotControl *FHot = nullptr;
};

} // namespace hotcontroltest

using namespace hotcontroltest;

TEST_F(HotScene, without_colours_it_paints_nothing_at_run_time_and_an_outline_in_design)
{
    // Painted before the switch to run status, since the outline belongs to design status. The
    // points (20, 40) and (40, 20) lie on the left and top edges.
    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    EXPECT_EQ(Pixel(design, 20, 40), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(design, 40, 40), qRgb(255, 255, 255));
    for (const QPoint p : {QPoint(20, 40), QPoint(40, 20), QPoint(40, 40)})
        EXPECT_EQ(Pixel(run, p.x(), p.y()), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

TEST_F(HotScene, a_transparent_border_colour_shrinks_the_fill_by_half_the_border_width)
{
    FScene->SetStatus(ssRun);
    FHot->SetCornerRadius(0);
    FHot->SetDefaultColor(0xFFFF0000);
    const QImage plain = Paint();

    FHot->SetBorderSize(10);
    // The alpha byte is 0, so the border itself is invisible, yet its width still counts. Half of
    // 10 is 5 on each side, which moves the fill from 20..60 to 25..55; the pixels at 24, 26, 54
    // and 56 sit on both sides of those edges.
    FHot->SetBorderDefaultColor(0x0000FF00);
    const QImage shrunk = Paint();

    EXPECT_EQ(Pixel(plain, 21, 40), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(shrunk, 21, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(shrunk, 24, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(shrunk, 26, 40), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(shrunk, 54, 40), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(shrunk, 56, 40), qRgb(255, 255, 255));
}

TEST_F(HotScene, each_look_paints_its_own_colours_and_checked_ones_win_except_when_pressed)
{
    FScene->SetStatus(ssRun);
    FHot->SetCornerRadius(0);
    FHot->SetDefaultColor(0xFFFF0000);
    FHot->SetOverColor(0xFF00FF00);
    FHot->SetHintColor(0xFF0000FF);
    FHot->SetCheckedColor(0xFF000000);
    struct TCase
    {
        int Look;
        bool Checked;
        QRgb Colour;
    };
    // The checked colour replaces the normal and the hover colour, but look 2 keeps the hint
    // colour even when checked.
    const TCase cases[] = {{0, false, qRgb(255, 0, 0)}, {1, false, qRgb(0, 255, 0)}, {2, false, qRgb(0, 0, 255)},
                           {0, true, qRgb(0, 0, 0)},    {1, true, qRgb(0, 0, 0)},    {2, true, qRgb(0, 0, 255)}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Look << (c.Checked ? " checked" : ""));
        FHot->SetLook(c.Look);
        FHot->SetChecked(c.Checked);

        EXPECT_EQ(Pixel(Paint(), 40, 40), c.Colour);
    }
}

TEST_F(HotControls, a_click_fires_on_click_and_opens_the_address)
{
    // Records the addresses that clicks open, for comparison at the end.
    TAddressHook hook;
    FHot->SetURL(QStringLiteral("https://example.org"));
    interactivetest::TToolDriver tool = interactivetest::PressTool(FHot);
    ASSERT_TRUE(tool.Tool);

    tool.Tool->MouseEnter();
    // The look is copied after each step because the next step overwrites it.
    const int hovered = FHot->Look();
    tool.Down(10, 10);
    const int pressed = FHot->Look();
    tool.Up(10, 10);
    // The double click logs its own event but neither a second onClick nor a second opening, which
    // is why the hook ends with a single address.
    tool.DoubleClick(10, 10);
    tool.RightClick(10, 10);

    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(FHot->Look(), 1);
    EXPECT_EQ(FLog.Events,
              (QStringList{QStringLiteral("onClick"), QStringLiteral("onDoubleClick"), QStringLiteral("onPopup")}));
    EXPECT_EQ(hook.Opened, QStringList{QStringLiteral("https://example.org")});
}

TEST_F(HotControls, the_opener_passes_a_web_address_to_the_hook_and_refuses_a_file)
{
    TAddressHook hook;

    FHot->SetURL(QStringLiteral("file:///etc/passwd"));
    // The refusal concerns only the address: this click still fires its event, so two events are
    // logged for one opened address.
    interactivetest::PressTool(FHot).Click(10, 10);
    FHot->SetURL(QStringLiteral("https://example.org"));
    interactivetest::PressTool(FHot).Click(10, 10);

    EXPECT_EQ(hook.Opened, QStringList{QStringLiteral("https://example.org")});
    EXPECT_EQ(FLog.Events.size(), 2);
}

TEST_F(HotControls, with_jit_event_off_the_child_under_the_pointer_gets_the_clicks_while_the_look_follows)
{
    // The child covers 5 to 25 on both axes, so (10, 10) hits it and (80, 40) hits only the
    // control around it.
    auto *child = controltest::AddControl<TRecordingChild>(FHot, 20, 20, 5, 5);
    FHot->SetJitEvent(false);
    interactivetest::TToolDriver tool = interactivetest::PressTool(FHot);

    tool.Down(10, 10);
    const int pressed = FHot->Look();
    tool.Up(10, 10);
    tool.DoubleClick(10, 10);
    tool.RightClick(10, 10);
    // Outside the child the click reaches nobody: the child's list does not grow and the control
    // logs no event.
    tool.Click(80, 40);

    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(FHot->Look(), 1);
    EXPECT_EQ(child->Heard,
              (QStringList{QStringLiteral("click"), QStringLiteral("double click"), QStringLiteral("right click")}));
    EXPECT_TRUE(FLog.Events.isEmpty());
}

TEST_F(HotControls, a_hot_control_keeps_the_pointer_from_its_children_but_a_plain_container_hands_it_on)
{
    auto *child = controltest::AddControl<TRecordingChild>(FHot, 20, 20, 5, 5);
    GxNewShapeIntfs::TJitToolRef own;
    // The same point is asked for twice, before and after SetAsPanel, so the switch alone decides
    // whether the control or its child answers.
    FHot->GetToolAt(own, 10, 10);

    FHot->SetAsPanel(true);
    GxNewShapeIntfs::TJitToolRef passed;
    FHot->GetToolAt(passed, 10, 10);

    ASSERT_TRUE(own && passed);
    EXPECT_EQ(own->GetShapeObject(), FHot);
    EXPECT_EQ(passed->GetShapeObject(), child);
    // As a plain container the control offers no press or hover tool of its own.
    EXPECT_FALSE(interactivetest::PressTool(FHot).Tool);
    EXPECT_FALSE(interactivetest::HoverTool(FHot).Tool) << "no looks for a plain container";
}

TEST_F(HotControls, the_hover_tool_drives_the_looks_of_the_children)
{
    auto *label = controltest::AddControl<TOrviHotLabel>(FHot, 50, 20, 5, 5);
    interactivetest::TToolDriver hover = interactivetest::HoverTool(FHot);
    ASSERT_TRUE(hover.Tool);

    // Only the parent's tool is driven; the label's look changes because the control passes its
    // own look on, through 1, 2, 1 and 0.
    hover.Tool->MouseEnter();
    EXPECT_EQ(label->Look(), 1);
    hover.Down(10, 10);
    EXPECT_EQ(FHot->Look(), 2);
    EXPECT_EQ(label->Look(), 2);
    hover.Up(10, 10);
    EXPECT_EQ(label->Look(), 1);
    hover.Tool->MouseLeave();

    EXPECT_EQ(FHot->Look(), 0);
    EXPECT_EQ(label->Look(), 0);
}

TEST_F(HotControls, a_disabled_hot_control_gets_no_press_tool_and_children_follow_its_checked_state)
{
    auto *label = controltest::AddControl<TOrviHotLabel>(FHot, 50, 20, 5, 5);

    // The label is never checked directly and takes the state from its parent. Disabling the
    // parent then removes its press tool.
    FHot->SetChecked(true);
    FHot->SetEnabled(false);

    EXPECT_TRUE(label->Checked());
    EXPECT_FALSE(interactivetest::PressTool(FHot).Tool);
}

TEST_F(HotControls, json_writes_only_what_is_off_its_default)
{
    // Saved before any setter runs, so it shows what an untouched control writes. The url key is
    // there even though no address was set.
    const JsonPtr plain = TJsonNode::Parse(FHot->GetAsJson());
    FHot->SetOverColor(0x80102030);
    FHot->SetJitEvent(false);
    FHot->SetAsPanel(true);
    FHot->SetHandCursor(true);
    FHot->SetBorderSize(3);
    // Leaves a single corner bit set, which differs from the default and therefore has to survive
    // the save and load.
    FHot->SetCorners(OrviCornerBit(ovCornerTopLeft));
    const QString text = FHot->GetAsJson();

    auto *read = static_cast<TOrviHotControl *>(FDoc.Load(text, FDoc.Root.get()));

    EXPECT_TRUE(plain->Contains(QStringLiteral("url")));
    for (const char *key : {"cursor", "onEvent", "div", "colorDefault", "cornerRadius", "border", "corners"})
        EXPECT_FALSE(plain->Contains(QLatin1StringView(key))) << key;
    const JsonPtr changed = TJsonNode::Parse(text);
    // Colours are written as text with the alpha byte first, so 0x80102030 becomes #80102030.
    EXPECT_EQ(changed->GetString(QStringLiteral("colorOver")), QStringLiteral("#80102030"));
    EXPECT_FALSE(changed->GetBoolean(QStringLiteral("onEvent")));
    EXPECT_TRUE(changed->GetBoolean(QStringLiteral("div")));
    EXPECT_EQ(read->OverColor(), 0x80102030u);
    EXPECT_FALSE(read->JitEvent());
    EXPECT_TRUE(read->AsPanel());
    EXPECT_TRUE(read->HandCursor());
    EXPECT_EQ(read->BorderSize(), 3);
    EXPECT_EQ(read->Corners(), OrviCornerBit(ovCornerTopLeft));
}

TEST_F(HotControls, the_hand_cursor_shows_over_it_and_the_arrow_comes_back_on_leaving)
{
    FHot->SetHandCursor(true);
    interactivetest::TToolDriver tool = interactivetest::PressTool(FHot);

    tool.Tool->SetCursor(0, 10, 10);
    // The listener holds just the latest cursor, so the hand has to be read before leaving
    // replaces it with the arrow.
    const Qt::CursorShape over = FDoc.Listener.Cursor;
    tool.Tool->MouseLeave();

    EXPECT_EQ(over, Qt::PointingHandCursor);
    EXPECT_EQ(FDoc.Listener.Cursor, Qt::ArrowCursor);
}

TEST_F(HotControls, its_inspector_lists_the_state_colours_border_and_switches)
{
    // The registry finds the class as OrviHotCtl, which is not its C++ name.
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("OrviHotCtl"));
    ASSERT_TRUE(info);
    const QStringList names = controltest::PropertyNames(info);
    QStringList events;
    for (int i = 0; i < info->EventCount(); ++i)
        events << info->Event(i)->Describe();

    // The comparison starts at the background property; the ones listed ahead of it are left out.
    EXPECT_EQ(names.mid(names.indexOf(QStringLiteral("背景"))),
              (QStringList{QStringLiteral("背景"), QStringLiteral("边框"), QStringLiteral("超链接地址"),
                           QStringLiteral("焦点光标"), QStringLiteral("响应事件"), QStringLiteral("组合面板"),
                           QStringLiteral("自动大小")}));
    EXPECT_EQ(events, (QStringList{QStringLiteral("单击"), QStringLiteral("双击"), QStringLiteral("右键菜单")}));
}
