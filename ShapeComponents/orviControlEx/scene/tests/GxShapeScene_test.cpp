/*
 * Tests the shape scene without a widget: mouse, key and load calls go straight to FScene, and
 * their effects are read from the shapes, from what the listener recorded, or from the pixels of
 * the canvas buffer. World coordinates run upwards and view coordinates downwards, so the tests
 * turn world points into view points before they click. Presented menus are captured and their
 * actions triggered by hand. A watched scene with its own root class looks inside a load and makes
 * it fail.
 */
#include "GxShapeClipboard.h"
#include "GxViewportDragJitTool.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SceneTestKit.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace scenetest;
using plat::JsonPtr;

namespace GxShapeSceneTest {

class Scene : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The clipboard is shared with the rest of the process; emptied, it lets the menu test
        // expect a disabled paste item.
        QGuiApplication::clipboard()->clear();
    }

    // The menus the scene presents go to FMenus as their items' texts.
    void CaptureMenus()
    {
        // The texts are copied and stay readable, while FLastMenu points to the presented menu
        // itself and is what the tests trigger actions on.
        FScene->SetMenuPresenter([this](QMenu *AMenu) {
            QStringList items;
            for (QAction *action : AMenu->actions())
                items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            FMenus.push_back(items);
            FLastMenu = AMenu;
        });
    }

    QImage Paint()
    {
        FScene->Draw(nullptr, {});
        // The copy is detached from the buffer, so pictures from before and after a change can be
        // compared.
        return FScene->Canvas()->BufferImage().copy();
    }

    void Click(Qt::MouseButton AButton, QPoint AAt, TShiftState AShift = 0)
    {
        // The button is part of the state on the press and gone from it on the release, as in Qt's
        // own mouse events.
        FScene->MouseDown(AButton, AShift | AButton, float(AAt.x()), float(AAt.y()));
        FScene->MouseUp(AButton, AShift, float(AAt.x()), float(AAt.y()));
    }

    std::vector<QStringList> FMenus;
    QMenu *FLastMenu = nullptr;
};

// A scene whose root writes no JSON, and whose loads can be watched and failed.
class TWatchedRoot : public GxNewShapeBases::TShapeManager
{
public:
    plat::JsonPtr SaveToJson() override { return {}; }
};

// Notes the status and the update depth at the start of a load and can throw there. LoadDepth
// starts at -1, a value that shows the hook has not run.
class TWatchedScene : public TGxShapeScene
{
public:
    using TGxShapeScene::TGxShapeScene;

    TGxSceneStatus LoadStatus = 0;
    int LoadDepth = -1;
    bool Fail = false;

protected:
    void BeforeLoadJson(const JsonPtr &) override
    {
        LoadStatus = Status();
        LoadDepth = GraphicContext()->UpdateCount();
        if (Fail)
            throw std::runtime_error("load failed");
    }
    TspRef<GxNewShapeIntfs::IShapeManager> CreateShapeManager(GxNewShapeIntfs::IGraphicContext *AContext) override
    {
        const TShapeRef root = GxCreateShape<TWatchedRoot>(AContext, nullptr);
        // The cast holds because the line above has just made a TWatchedRoot. The returned
        // reference takes its share before the local one lets go.
        return static_cast<TWatchedRoot *>(root->GetObject());
    }
};

} // namespace GxShapeSceneTest

using namespace GxShapeSceneTest;

TEST_F(Scene, context_conversions_snapping_and_flags)
{
    TGxShapeGraphicContext *context = FScene->GraphicContext();

    EXPECT_EQ(context->WorldToView({0, 0}), (TOrviPoint{0, 400}));
    // The view is 400 high and its y runs down, so world y 10 becomes 400 - 10 = 390.
    EXPECT_EQ(context->WorldToView({10, 10}), (TOrviPoint{10, 390}));
    EXPECT_EQ(context->ViewToWorld({10, 390}), (TOrviPoint{10, 10}));
    context->SetGridSize(10);
    // Halves go to the even multiple of the grid: 15 is 1.5 steps and becomes 20, 25 is 2.5 steps
    // and becomes 20 as well, and -25 becomes -20.
    EXPECT_EQ(context->SnapToGrid({14, 15}), (TOrviPoint{10, 20}));
    EXPECT_EQ(context->SnapToGrid({25, -25}), (TOrviPoint{20, -20}));
    FScene->SetIsShowControlBox(true);
    EXPECT_TRUE(context->GetIsShowControlBox());
    FScene->SetIsDesignTime(false);
    EXPECT_EQ(FScene->Status(), ssRun | ssHitting);
    // The flag was set to true, but the context reports it only at design time.
    EXPECT_FALSE(context->GetIsShowControlBox());
}

TEST_F(Scene, update_and_status_notices)
{
    EXPECT_EQ(FScene->Status(), 0x82);
    TGxShapeGraphicContext *context = FScene->GraphicContext();

    // There was no matching begin: the count stays at 0 and does not go negative, but the listener
    // still gets its update notice.
    context->EndUpdate();
    EXPECT_EQ(context->UpdateCount(), 0);
    EXPECT_EQ(FListener.Updates, 1);

    const int invalidated = FListener.InvalidatedAll;
    // Setting the same status again must not invalidate; adding one flag invalidates once.
    FScene->SetStatus(0x82);
    EXPECT_EQ(FListener.InvalidatedAll, invalidated);
    FScene->SetStatus(0x82 | ssDebug);
    EXPECT_EQ(FListener.InvalidatedAll, invalidated + 1);
}

TEST_F(Scene, zoomed_views_map_hit_and_pan_as_they_paint)
{
    FScene->SetViewScale(2);
    TGxShapeGraphicContext *context = FScene->GraphicContext();
    // The flip comes first and the scale after it: (10, 300) is 100 below the top, and doubled
    // this gives (20, 200).
    EXPECT_EQ(context->WorldToView({10, 300}), (TOrviPoint{20, 200}));
    EXPECT_EQ(context->ViewToWorld({20, 200}), (TOrviPoint{10, 300}));
    // Without the axes the pictures hold just the box and the background.
    FScene->SetNeedAxis(false);
    // At scale 2 the box's base point (40, 300) appears at view (80, 200), the pixel tested below.
    NewBox(Root(), {40, 300});

    const QImage before = Paint();
    ASSERT_EQ(before.pixel(80, 200), 0xFFFF0000u);
    EXPECT_TRUE(FScene->HitTest(80, 200));
    EXPECT_FALSE(FScene->HitTest(80 + 50, 200));

    FScene->MouseDown(Qt::LeftButton, Qt::LeftButton, 10, 10);
    FScene->MouseMove(Qt::LeftButton, 10, 10);
    FScene->MouseMove(Qt::LeftButton, 40, 20);
    FScene->MouseUp(Qt::LeftButton, 0, 40, 20);

    const QImage after = Paint();
    EXPECT_EQ(after.pixel(80 + 30, 200 + 10), 0xFFFF0000u);
    EXPECT_EQ(after.pixel(65, 210), 0xFFFFFFFFu);
    // The drag of (30, 10) is in view pixels and is not multiplied by the scale, so the whole
    // picture has to reappear 30 to the right and 10 down. The strips that came into view are left
    // out of the comparison.
    EXPECT_EQ(after.copy(30, 10, Width - 30, Height - 10), before.copy(0, 0, Width - 30, Height - 10));
}

TEST_F(Scene, wheel_steps)
{
    EXPECT_EQ(TGxShapeScene::WheelStep(-120), (TOrviPoint{0, -4}));
    // A turn too small for a whole unit gives no movement, while a full notch of -120 gives -4.
    EXPECT_EQ(TGxShapeScene::WheelStep(29), (TOrviPoint{0, 0}));
    // False tells the caller that the scene did not use the wheel, so the caller may scroll the
    // view.
    EXPECT_FALSE(FScene->MouseWheel(0, -120, {10, 10}));
}

TEST_F(Scene, mouse_events_reach_their_operations)
{
    TGxShapeMouseEvent down;
    down.Kind = TGxMouseEventKind::Down;
    down.Button = Qt::LeftButton;
    down.Pos = {100, 100};
    EXPECT_TRUE(FScene->IsShapeMouseMsg(down));
    EXPECT_TRUE(FScene->ActiveTool());

    TGxShapeMouseEvent up = down;
    up.Kind = TGxMouseEventKind::Up;
    EXPECT_TRUE(FScene->IsShapeMouseMsg(up));
    EXPECT_FALSE(FScene->ActiveTool());
    TGxShapeMouseEvent other;
    other.Kind = TGxMouseEventKind::Leave;
    // There is no hover to end, so the leave event is reported as not handled.
    EXPECT_FALSE(FScene->IsShapeMouseMsg(other));
    // Starts from a different cursor, so the arrow below proves that the event set one, although
    // it returns false.
    FListener.Cursor = Qt::CrossCursor;
    other.Kind = TGxMouseEventKind::SetCursor;
    EXPECT_FALSE(FScene->IsShapeMouseMsg(other));
    EXPECT_EQ(FListener.Cursor, Qt::ArrowCursor);
}

TEST_F(Scene, an_empty_scene_needs_room_for_the_scroll_bars_only)
{
    const int bar = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    // Even with no shapes, the width and height of the scroll bars are asked for.
    EXPECT_EQ(FScene->Constraints(), QSize(bar, bar));
    FScene->SetShowScrollBar(false);
    EXPECT_EQ(FScene->ViewSceneRect(), QRect(0, 0, Width, Height));
}

TEST_F(Scene, a_press_on_empty_space_pans_the_view_and_selects_nothing)
{
    FScene->MouseDown(Qt::LeftButton, Qt::LeftButton, 100, 100);

    EXPECT_TRUE(dynamic_cast<TGxViewportDragJitTool *>(FScene->ActiveTool().get()));
    EXPECT_FALSE(FScene->SelectedShape());
    FScene->MouseMove(Qt::LeftButton, 130, 110);
    // The origin moves by the pointer's way since the press: 130 - 100 and 110 - 100.
    EXPECT_EQ(FScene->GetViewOrgCoord(), (TOrviPoint{30, 10}));
    FScene->MouseUp(Qt::LeftButton, 0, 130, 110);
    EXPECT_FALSE(FScene->ActiveTool());
}

TEST_F(Scene, a_press_reuses_the_hover_tool_and_selects_its_shape)
{
    TSceneBox *box = NewBox(Root(), {100, 100});
    const QPoint at = ViewOf({100, 100});

    FScene->MouseMove(0, float(at.x()), float(at.y()));
    // Keeps the hover tool, so the press can be shown to take over the same object and not make a
    // second one.
    const TJitToolRef hover = FScene->HotJitTool();
    ASSERT_TRUE(hover);
    EXPECT_EQ(FListener.Cursor, Qt::SizeAllCursor);
    FScene->MouseDown(Qt::LeftButton, Qt::LeftButton, float(at.x()), float(at.y()));

    EXPECT_EQ(FScene->ActiveTool(), hover);
    EXPECT_TRUE(FScene->SelectedShape()->IsSame(box));
    EXPECT_TRUE(box->GetSelected());
    EXPECT_TRUE(FScene->MouseLeave());
    EXPECT_FALSE(FScene->HotJitTool());
}

TEST_F(Scene, moving_the_view_ends_an_open_input_unless_it_does_not_move)
{
    FScene->GraphicContext()->BeginInput(1, {}, QStringLiteral("x"));

    // A move by nothing returns false and must leave the input open; the move by 3 ends it and the
    // listener hears so once.
    EXPECT_FALSE(FScene->MoveView(0, 0));
    EXPECT_TRUE(FScene->Status() & ssInputing);
    EXPECT_TRUE(FScene->MoveView(3, 0));
    EXPECT_FALSE(FScene->Status() & ssInputing);
    EXPECT_EQ(FListener.EndInputs, 1);
}

TEST_F(Scene, keys_move_and_scale_the_selected_shape)
{
    TSceneBox *box = NewBox(Root(), {0, 0});
    FScene->SetSelectedShape(box);
    const struct
    {
        int Key;
        // The last two entries have no effect: a modifier without a key, and an arrow without a
        // modifier. Ctrl with Up moves the shape by 1, Shift with Left scales its width to 0.9.
        TShiftState Shift;
    } keys[] = {{Qt::Key_Up, Qt::ControlModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {0, Qt::ControlModifier},
                {Qt::Key_Left, Qt::NoModifier}};

    for (const auto &k : keys) {
        int key = k.Key;
        FScene->KeyDown(key, k.Shift);
    }

    EXPECT_EQ(box->GetBasePoint(), (TOrviPoint{0, 1}));
    ASSERT_TRUE(box->Matrix());
    EXPECT_FLOAT_EQ(box->Matrix()->Data().m11, 0.9f);
    EXPECT_FLOAT_EQ(box->Matrix()->Data().m22, 1);
}

TEST_F(Scene, a_transparent_background_leaves_the_buffer_and_the_axes_are_blue)
{
    // Fills the buffer with a colour of its own; an alpha of 0 in the background must leave it
    // showing.
    FScene->Canvas()->Clear(0xFF123456);
    FScene->SetBackgroundColor(0x00FFFFFF);
    FScene->SetNeedAxis(false);
    EXPECT_EQ(Paint().pixel(150, 150), 0xFF123456u);

    FScene->SetBackgroundColor(0xFFFFFFFF);
    FScene->SetNeedAxis(true);
    const QImage image = Paint();
    // The line lies on a pixel border: smoothing shares it between two rows.
    int blueRows = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        const QRgb p = image.pixel(60, Height - 20 + dy);
        // Counts a row as blue when blue is full and red and green are equal and clearly lower,
        // which accepts the line's colour mixed with white.
        blueRows += qBlue(p) == 255 && qRed(p) < 0xC0 && qGreen(p) == qRed(p) ? 1 : 0;
    }
    EXPECT_GE(blueRows, 1);
    EXPECT_EQ(image.pixel(60, Height - 30), 0xFFFFFFFFu);
}

TEST_F(Scene, json_text_round_trips_and_bad_text_changes_nothing)
{
    NewBox(Root(), {10, 10});
    const QString json = FScene->AsJson();
    EXPECT_TRUE(json.contains(QStringLiteral("SceneBox1")));

    // An empty text and a JSON array, which is not an object, are both ignored, so the box is
    // still there.
    FScene->SetAsJson({});
    FScene->SetAsJson(QStringLiteral("[1]"));
    EXPECT_EQ(Root()->GetCount(), 1);

    FScene->SetAsJson(json);
    // The load replaces the old content, so there is one box again and not two.
    ASSERT_EQ(Root()->GetCount(), 1);
    EXPECT_EQ(Root()->GetChild(0)->GetBasePoint(), (TOrviPoint{10, 10}));
    EXPECT_EQ(FScene->AsJson(), json);
    EXPECT_EQ(FScene->Status(), 0x82);
}

TEST_F(Scene, a_load_for_print_scales_a_world_unit_to_a_tenth_of_a_millimetre)
{
    // 127 pixels per inch over 25.4 mm are 5 pixels per millimetre, so a tenth of a millimetre is
    // 0.5, the scale expected below.
    plat::PinPixelsPerInch(127);
    // Print status is added before the load, as the load is what sets the scale.
    FScene->SetStatus(FScene->Status() | ssPrint);

    FScene->SetAsJson(QStringLiteral("{}"));

    EXPECT_FLOAT_EQ(FScene->ViewScale(), 0.5f);
}

TEST_F(Scene, loads_run_inside_the_loading_status_and_always_leave_it)
{
    auto scene = TGxShapeScene::CreateScene<TWatchedScene>(Width, Height, nullptr, &FListener);
    // The watched root gives null JSON, which the scene writes as an empty object.
    EXPECT_EQ(scene->AsJson(), QStringLiteral("{}"));

    scene->Fail = true;
    EXPECT_THROW(scene->SetAsJson(QStringLiteral("{}")), std::runtime_error);

    EXPECT_EQ(scene->LoadStatus, 0x82 | ssLoading);
    EXPECT_EQ(scene->LoadDepth, 1);
    // The exception has left the load, yet the loading flag is gone and the update count is back
    // at 0; otherwise later changes would still count as part of a load.
    EXPECT_EQ(scene->Status(), 0x82);
    EXPECT_EQ(scene->GraphicContext()->UpdateCount(), 0);
}

TEST_F(Scene, ctrl_clicks_select_several_and_the_group_command_joins_them)
{
    CaptureMenus();
    TSceneBox *a = NewBox(Root(), {50, 50});
    TSceneBox *b = NewBox(Root(), {150, 50});
    // Grouping takes both boxes out of the root; these references keep them alive, so the raw
    // pointers can still be compared afterwards.
    const TShapeRef keepA = a, keepB = b;

    Click(Qt::LeftButton, ViewOf({50, 50}), Qt::ControlModifier);
    Click(Qt::LeftButton, ViewOf({150, 50}), Qt::ControlModifier);
    ASSERT_EQ(FScene->SelectedList().size(), 2u);
    // A right click on one of the selected shapes keeps the selection of two, which is why the
    // group command is offered.
    Click(Qt::RightButton, ViewOf({150, 50}));

    ASSERT_EQ(FMenus.size(), 1u);
    EXPECT_EQ(FMenus[0], QStringList{QStringLiteral("组合图形")});
    FLastMenu->actions().at(0)->trigger();
    EXPECT_TRUE(FScene->SelectedList().empty());
    ASSERT_EQ(Root()->GetCount(), 1);
    const TShapeRef group = Root()->GetChild(0);
    EXPECT_TRUE(group->GetObject()->IsOfClass(&TGxShape::ClassRecord()));
    // The group is a plain shape and not a box, and its children keep their order.
    EXPECT_FALSE(group->GetObject()->IsOfClass(&TSceneBox::ClassRecord()));
    ASSERT_EQ(group->GetCount(), 2);
    EXPECT_TRUE(group->GetChild(0)->IsSame(a));
    EXPECT_TRUE(group->GetChild(1)->IsSame(b));
}

TEST_F(Scene, the_viewport_menu_offers_paste_and_the_window_menu)
{
    CaptureMenus();
    QMenu window;
    int ran = 0;
    QAction *refresh = window.addAction(QStringLiteral("刷新(&R)"));
    refresh->setShortcut(QKeySequence(QStringLiteral("F5")));
    // Shows that the presented item passes its trigger on to the window menu's own action.
    QObject::connect(refresh, &QAction::triggered, [&ran] { ++ran; });
    window.addAction(QStringLiteral("关闭"))->setEnabled(false);
    FListener.Menu = &window;

    Click(Qt::RightButton, {200, 200});

    ASSERT_EQ(FMenus.size(), 1u);
    EXPECT_EQ(FMenus[0], (QStringList{QStringLiteral("粘帖(&P)"), QStringLiteral("-"), QStringLiteral("刷新(&R)"),
                                      QStringLiteral("关闭")}));
    const QList<QAction *> items = FLastMenu->actions();
    // The clipboard was emptied in SetUp, so there is nothing to paste.
    EXPECT_FALSE(items.at(0)->isEnabled());
    // Shortcut and enabled state are carried over from the window menu along with the text.
    EXPECT_EQ(items.at(2)->shortcut(), QKeySequence(QStringLiteral("F5")));
    EXPECT_FALSE(items.at(3)->isEnabled());
    items.at(2)->trigger();
    EXPECT_EQ(ran, 1);
}

TEST_F(Scene, pastes_land_five_further_each_time)
{
    CaptureMenus();
    TSceneBox *box = NewBox(Root(), {30, 40});
    CopyShapeToClipboard(box);

    Click(Qt::RightButton, {200, 200});
    FLastMenu->actions().at(0)->trigger();
    // The menu is opened anew for the second paste, and the offset grows with each one: (30, 40)
    // gives (35, 45) and then (40, 50), so copies do not cover each other.
    Click(Qt::RightButton, {200, 200});
    FLastMenu->actions().at(0)->trigger();

    ASSERT_EQ(FListener.Created.size(), 2u);
    EXPECT_EQ(FListener.Created[0]->GetBasePoint(), (TOrviPoint{35, 45}));
    EXPECT_EQ(FListener.Created[1]->GetBasePoint(), (TOrviPoint{40, 50}));
    EXPECT_EQ(Root()->GetCount(), 3);
}
