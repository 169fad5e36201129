/*
 * Drives a shown draw panel through real Qt events and checks what reaches its scene, its owner's
 * callbacks and the widget behind it. Mouse, wheel, key and drop events go to the panel's
 * viewport, the panel turns them into scene operations, and the tests read the result from the
 * scene's shapes, view origin, history or status. The editor tests rest on TTestInput, whose press
 * tool asks the context for an input and later receives the text. Two tests build a panel without
 * the fixture and register the shapes library themselves.
 */
#include "OrviDrawPanel.h"

#include "../../controls/tests/ControlTestKit.h"
#include "../../controls/tests/DrawPanelTestBed.h"
#include "../../controls/tests/ResourceTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "GxNewJitToolBases.h"
#include "OrviShapeGraphicContext.h"

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

using controltest::TTestLeaf;
using controltest::TTestPanel;
using GxNewShapeIntfs::TShapeRef;

namespace GxDrawPanelTest {

// A control that, at run time, takes a press with a tool that asks for the
// in-place editor over it with its text.
class TTestInput : public TTestLeaf
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        return controltest::TTestClass<TTestLeaf, TTestInput>::Record("TTestInput");
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Defined after TInputTool, because making the tool needs its complete type.
    void CreatePressTool(TJitToolRef &ATool) override;
    bool IsMaskedInput() override { return Masked; }

    QString Text = QStringLiteral("hello");
    QString Typed;
    int DoubleClicks = 0;
    int Presses = 0;
    bool Masked = false;
    // When false, a press is still counted but opens no editor, so pointer tests can press the
    // control without starting an input.
    bool Inputs = true;
};

// Stays active from the press until the input ends: the button's release does not complete it, and
// GetCompleted turns true once the context's status has lost ssInputing. The tool has to live that
// long because the finished text comes back through TextInput. With Inputs false no input starts,
// so the tool already counts as completed after the press.
class TInputTool : public TGxJitToolBase
{
public:
    explicit TInputTool(TTestInput *AControl) : TGxJitToolBase(AControl), FControl(AControl)
    {
        // Without this the release of the same click would complete the tool while the editor is
        // still open.
        FIsAutoCompleteWhenLButtonUp = false;
    }

    void LeftDoubleClick(TShiftState, float, float) override { ++FControl->DoubleClicks; }
    void LeftDown(TShiftState Shift, float X, float Y) override
    {
        ++FControl->Presses;
        TGxJitToolBase::LeftDown(Shift, X, Y);
        // The rectangle is handed over in world coordinates; the panel places the editor from it.
        if (FControl->Inputs)
            Context()->BeginInput(0, FShape->LocalToWorld(FShape->GetContainerRect()), FControl->Text);
    }
    void TextInput(const QString &AText) override { FControl->Typed = AText; }
    bool GetCompleted() override { return !(Context()->GetStatus() & ssInputing); }

private:
    // A plain pointer back to the control that made the tool; the tool does not own it.
    TTestInput *FControl;
};

void TTestInput::CreatePressTool(TJitToolRef &ATool)
{
    // Outside run status the inherited tool is used, so design tests can select and move this
    // control like another leaf.
    if (IsRun())
        ATool = spNew<TInputTool>(this);
    else
        TTestLeaf::CreatePressTool(ATool);
}

// The widget behind a panel: counts the presses that reach it.
class TParent : public QWidget
{
public:
    int Presses = 0;

protected:
    // Does not call the base, so the press is accepted here. It arrives only when the panel in
    // front has left it unaccepted, which makes Presses a measure of what the panel lets through.
    void mousePressEvent(QMouseEvent *) override { ++Presses; }
};

// A shown draw panel of 400 × 300 inside a parent widget, in run status.
class DrawPanel : public TDrawPanelTestBed<TParent>
{
protected:
    void RegisterControls() override { controltest::RegisterTestControls(); }
    void PanelMade() override
    {
        // Counts the panel's own paint notices; tests compare the count before and after a call
        // instead of expecting an exact number.
        FPanel->OnPaint = [this](TDrawPanel *) { ++FPaints; };
    }

    GxNewShapeIntfs::IShape *Root() { return FPanel->ShapeManager().get(); }

    template <class T>
    T *Add(GxNewShapeIntfs::IShape *AParent, float W, float H, float X, float Y)
    {
        // A null parent stands for the scene's root. Sizes come before positions: 100, 20, 50, 40
        // is a control of 100 × 20 at (50, 40).
        return controltest::AddControl<T>(AParent ? AParent : Root(), W, H, X, Y);
    }

    TOrviPoint ViewOrigin() { return FPanel->ShapeControl()->GetViewOrgCoord(); }
    QWidget *Client() { return FPanel->viewport(); }

    int FPaints = 0;
};

} // namespace GxDrawPanelTest

using namespace GxDrawPanelTest;

TEST_F(DrawPanel, hosts_a_shape_form_scene_of_its_client_size)
{
    EXPECT_EQ(FPanel->ShapeControl()->ViewSize(), QSize(400, 300));
    EXPECT_EQ(FPanel->Status(), TGxSceneStatus(ssRun));
    EXPECT_TRUE(FPanel->NeedAxis());
    // The panel's wish and the scene's flag differ at the start; the axis test below relies on it.
    EXPECT_FALSE(FPanel->ShapeControl()->NeedAxis());
    EXPECT_EQ(FPanel->Color(), 0x00FFFFFFu);
    EXPECT_GT(FPaints, 0);
}

TEST_F(DrawPanel, an_empty_text_neither_changes_nor_repaints)
{
    Add<TTestLeaf>(nullptr, 40, 20, 10, 10);
    const QString before = FPanel->AsJson();
    // Paints still pending from adding the leaf have to run before the count is taken, or they
    // would be blamed on the empty text.
    QCoreApplication::processEvents();
    const int paints = FPaints;

    FPanel->SetAsJson(QString());
    QCoreApplication::processEvents();

    EXPECT_EQ(FPanel->AsJson(), before);
    EXPECT_EQ(FPaints, paints);
}

TEST_F(DrawPanel, a_loaded_document_is_painted_at_once)
{
    const int paints = FPaints;

    FPanel->SetAsJson(QStringLiteral(R"({"version":"1.2.0","leaf":{"className":"TestLeaf"}})"));

    // No events are processed in between, so the paint must have happened inside SetAsJson.
    EXPECT_GT(FPaints, paints);
    EXPECT_EQ(Root()->GetCount(), 1);
}

TEST(DrawPanelAlone, sizes_itself_to_an_empty_document_as_ten_by_ten)
{
    RegisterShapesLibrary();
    TOrviDrawPanel panel;

    // Auto size is switched on before the load, so that loading the empty document is what sets
    // the geometry.
    panel.SetViewAutoSize(true);
    panel.SetAsJson(QStringLiteral("{}"));

    EXPECT_EQ(panel.geometry(), QRect(0, 0, 10, 10));
}

TEST_F(DrawPanel, reads_back_the_window_colour_it_was_given)
{
    FPanel->SetColor(0x00CC6633);

    EXPECT_EQ(FPanel->Color(), 0x00CC6633u);
    // The panel's colour has red in its lowest byte, the scene's is ARGB. 0x00CC6633 is blue CC,
    // green 66, red 33, which becomes 3366CC with an opaque alpha of FF in front.
    EXPECT_EQ(FPanel->ShapeControl()->BackgroundColor(), 0xFF3366CCu);
    FPanel->SetColor(plat::SystemColor(plat::COLOR_WINDOW));
    // A system colour is read back as the plain RGB value it resolves to, not as the system
    // constant.
    EXPECT_EQ(FPanel->Color(), plat::ColorToRGB(plat::SystemColor(plat::COLOR_WINDOW)));
}

TEST_F(DrawPanel, the_axis_wish_changes_the_scene_only_when_it_changes)
{
    // The panel's wish is already true, so this call changes nothing and the scene keeps its
    // false. Going through false and back to true makes two real changes, and the second one
    // reaches the scene.
    FPanel->SetNeedAxis(true);
    EXPECT_FALSE(FPanel->ShapeControl()->NeedAxis());

    FPanel->SetNeedAxis(false);
    FPanel->SetNeedAxis(true);

    EXPECT_TRUE(FPanel->ShapeControl()->NeedAxis());
}

TEST_F(DrawPanel, the_first_thumb_move_only_records_its_position)
{
    Add<TTestLeaf>(nullptr, 1000, 20, 0, 0);
    FPanel->ShapeControl()->RealignShapes();
    QScrollBar *bar = FPanel->horizontalScrollBar();
    // The three positions below must lie inside the bar's range, or they would be clamped and the
    // expected origins would not hold.
    ASSERT_GT(bar->maximum(), 30);
    std::vector<float> origins;

    int updates = 0;
    FPanel->OnUpdateScrollBar = [&updates](TDrawPanel *) { ++updates; };

    bar->setSliderDown(true);
    // Each move shifts the view by the distance from the previous position. At 10 there is no
    // previous one, so the origin stays 0; 20 gives -10 and 30 gives -20.
    for (int position = 10; position <= 30; position += 10) {
        bar->setSliderPosition(position);
        origins.push_back(ViewOrigin().X);
    }
    bar->setSliderDown(false);

    EXPECT_EQ(origins, std::vector<float>({0, -10, -20}));
    EXPECT_EQ(updates, 1);
    // The thumb was let go at 30 while the view had moved by just 20, so the release sets the bar
    // from the view.
    EXPECT_EQ(bar->value(), 20) << "the bar shows the view again";
}

TEST_F(DrawPanel, arrows_and_the_track_move_the_view)
{
    Add<TTestLeaf>(nullptr, 2000, 20, 0, 0);
    FPanel->ShapeControl()->RealignShapes();
    QScrollBar *bar = FPanel->horizontalScrollBar();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The origin is the negated scroll distance: a step is 5, a page the 400 of the view's width.
    // The run is 0, -5, -405, -400, and the bar shows 400.
    EXPECT_EQ(ViewOrigin().X, -5);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(ViewOrigin().X, -405);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ViewOrigin().X, -400);
    EXPECT_EQ(bar->value(), 400);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // After the page back the view is at 0 already, so this step has nowhere to go and must not
    // push the origin above 0.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(ViewOrigin().X, 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(DrawPanel, a_wheel_notch_the_scene_leaves_moves_the_view_by_four)
{
    Add<TTestLeaf>(nullptr, 20, 1000, 0, 0);
    FPanel->ShapeControl()->RealignShapes();
    // Starts 20 down, so the upward notch has room; at the top its movement would be cut off.
    FPanel->ShapeControl()->MoveViewOrgTo(0, -20);
    QWheelEvent notch(QPointF(50, 50), Client()->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);

    QApplication::sendEvent(Client(), &notch);

    // One notch up of 120 adds 4 to the origin, from -20 to -16, and the scroll bar follows as 16.
    EXPECT_EQ(ViewOrigin(), (TOrviPoint{0, -16}));
    EXPECT_EQ(FPanel->verticalScrollBar()->value(), 16);
}

TEST(PlainDrawPanel, a_wheel_notch_moves_its_view_by_five)
{
    RegisterShapesLibrary();
    TDrawPanel panel;
    panel.resize(200, 100);
    // This panel is not shown, so the view size is given to its scene directly.
    panel.ShapeControl()->SetViewSize(200, 100);
    QWheelEvent notch(QPointF(5, 5), QPointF(5, 5), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);

    QApplication::sendEvent(panel.viewport(), &notch);

    EXPECT_EQ(panel.ShapeControl()->GetViewOrgCoord().Y, -5);
    // These defaults are shared by the whole process, so they are cleared again here, where no
    // fixture does it.
    DefaultCanvasClass = nullptr;
    DefaultFilterClass = nullptr;
}

// ---- adding controls

TEST_F(DrawPanel, a_new_control_goes_into_the_container_under_the_point)
{
    FPanel->SetStatus(ssDesign);
    auto *box = Add<TTestPanel>(nullptr, 200, 150, 100, 100);
    // Covers 110 to 150 by 110 to 130 in scene coordinates, so the point (115, 115) below falls on
    // this leaf and not on the bare box.
    auto *leaf = Add<TTestLeaf>(box, 40, 20, 10, 10);
    const int history = FPanel->ShapeControl()->Context()->History()->GetCount();

    const TShapeRef inBox = FPanel->AddShape(&TTestLeaf::ClassRecord(), 115, 115, QStringLiteral("inBox"), true);
    const TShapeRef inRoot = FPanel->AddShape(&TTestLeaf::ClassRecord(), 350, 280, QStringLiteral("inRoot"), false);

    ASSERT_TRUE(inBox && inRoot);
    EXPECT_TRUE(inBox->GetParent()->IsSame(box)) << "over a control that holds none, its container";
    EXPECT_TRUE(inRoot->GetParent()->IsSame(Root()));
    // The position is turned into the container's coordinates: 115 less the box's 100 gives 15.
    // The Z order of 1 puts the new control above the leaf that was there first.
    EXPECT_EQ(inBox->GetBasePoint(), (TOrviPoint{15, 15}));
    EXPECT_EQ(inBox->GetZOrder(), 1);
    EXPECT_EQ(inBox->GetName(), QStringLiteral("inBox"));
    EXPECT_FALSE(inRoot->GetIsCanDelete());
    EXPECT_EQ(leaf->GetCount(), 0);
    // Both additions are recorded, one history step each, because the panel is in design status.
    EXPECT_EQ(FPanel->ShapeControl()->Context()->History()->GetCount(), history + 2);
}

TEST_F(DrawPanel, a_new_control_at_run_time_is_no_step)
{
    FPanel->AddShape(&TTestLeaf::ClassRecord(), 10, 10, QStringLiteral("leaf"), true);

    EXPECT_EQ(FPanel->ShapeControl()->Context()->History()->GetCount(), 0);
    // A null class gives an empty reference and no exception.
    EXPECT_FALSE(FPanel->AddShape(nullptr, 10, 10, QString(), true));
}

TEST_F(DrawPanel, the_owner_hears_of_selections_creations_and_deletions_and_may_forbid_one)
{
    FPanel->SetStatus(ssDesign);
    QMenu *menu = nullptr;
    // The presenter takes the menu in place of a popup, so the test can trigger items without a
    // menu waiting for the user.
    FPanel->ShapeControl()->SetMenuPresenter([&menu](QMenu *AMenu) { menu = AMenu; });
    std::vector<QString> heard;
    const auto hear = [&heard](const QString &AWhat) {
        // Builds a callback that writes its own word and the shape's name; a null shape, as when
        // the selection becomes empty, is written as a dash.
        return [&heard, AWhat](TDrawPanel *, GxNewShapeIntfs::IShape *AShape) {
            heard.push_back(AWhat + (AShape ? AShape->GetName() : QStringLiteral("-")));
        };
    };
    FPanel->OnSelectChange = hear(QStringLiteral("select "));
    FPanel->OnShapeCreated = hear(QStringLiteral("create "));
    FPanel->OnShapeDeleted = hear(QStringLiteral("delete "));
    bool allow = false;
    // Reads allow at the time of the call, so changing the variable later switches the answer
    // without setting the callback again.
    FPanel->OnBeforDelete = [&](TDrawPanel *, GxNewShapeIntfs::IShape *, bool &ACanDelete) { ACanDelete = allow; };
    const auto deleteByMenu = [&] {
        QTest::mouseClick(Client(), Qt::RightButton, {}, QPoint(20, 15));
        ASSERT_TRUE(menu);
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("删除(&D)"))
                action->trigger();
    };

    const TShapeRef leaf = FPanel->AddShape(&TTestLeaf::ClassRecord(), 10, 10, QStringLiteral("leaf"), true);
    // Gives the leaf a known size of 40 × 20 at (10, 10), so that the right click at (20, 15) hits
    // it.
    leaf->GetObject()->RealignSize(40, 20);
    deleteByMenu();
    EXPECT_EQ(Root()->GetCount(), 1) << "forbidden";
    allow = true;
    deleteByMenu();

    EXPECT_EQ(Root()->GetCount(), 0);
    // The refused deletion leaves no entry. After the allowed one the deletion is heard first and
    // the emptied selection second.
    EXPECT_EQ(heard, std::vector<QString>({"create leaf", "select leaf", "delete leaf", "select -"}));
    EXPECT_FALSE(FPanel->ActiveShape());
}

// ---- the pointer

TEST_F(DrawPanel, a_run_press_on_empty_background_reaches_the_widget_behind)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    control->Inputs = false;

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(300, 250));
    // Nothing lies at (300, 250), so the press passes through to the parent. The later press at
    // (60, 45) is on the control, and the parent's count stays at 1.
    EXPECT_EQ(FParent->Presses, 1);
    EXPECT_FALSE(FPanel->ActiveShape());
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));

    EXPECT_EQ(FParent->Presses, 1);
    EXPECT_TRUE(FPanel->ActiveShape());
}

TEST_F(DrawPanel, a_left_double_click_reaches_the_tool_in_place_of_its_second_press)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    control->Inputs = false;

    // The left round gives one press and one double click. The right round must add to neither
    // count, and its events must not reach the parent either.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        QTest::mouseClick(Client(), button, {}, QPoint(60, 45));
        QTest::mouseDClick(Client(), button, {}, QPoint(60, 45));
        QTest::mouseRelease(Client(), button, {}, QPoint(60, 45));
    }

    EXPECT_EQ(control->DoubleClicks, 1);
    EXPECT_EQ(control->Presses, 1);
    EXPECT_EQ(FParent->Presses, 0);
}

TEST_F(DrawPanel, a_design_press_stays_in_the_panel_and_picks_one_control)
{
    FPanel->SetStatus(ssDesign);
    auto *a = Add<TTestLeaf>(nullptr, 40, 20, 10, 10);
    auto *b = Add<TTestLeaf>(nullptr, 40, 20, 100, 10);

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(20, 15));
    QTest::mouseClick(Client(), Qt::LeftButton, Qt::ControlModifier, QPoint(110, 15));
    // Lands on empty background and clears what the two presses before it selected, yet at design
    // time it is still kept from the parent.
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(300, 250));

    EXPECT_EQ(FParent->Presses, 0);
    EXPECT_FALSE(a->GetSelected());
    EXPECT_FALSE(b->GetSelected());
    EXPECT_TRUE(FPanel->ShapeControl()->SelectedList().empty());
    EXPECT_EQ(FPanel->MouseDownPos(), (TOrviPoint{300, 250}));
    EXPECT_TRUE(FPanel->hasFocus());
}

TEST_F(DrawPanel, the_pointer_shape_is_the_panels_own)
{
    FPanel->SetStatus(ssDesign);
    Add<TTestLeaf>(nullptr, 40, 20, 10, 10);

    QTest::mouseMove(Client(), QPoint(20, 15));

    EXPECT_EQ(Client()->cursor().shape(), Qt::SizeAllCursor);
    // The cursor is set on the viewport; an application-wide override would show over other
    // widgets too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// ---- the in-place editor

TEST_F(DrawPanel, a_press_opens_the_editor_over_the_control_and_enter_ends_it)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(FPanel->Input());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->parentWidget(), Client());
    EXPECT_EQ(editor->x(), 50);
    EXPECT_EQ(editor->width(), 100);
    // The editor keeps its own height and is centred on the control. With a height of 24 over the
    // 20 of the control it would start at 38, two above it.
    EXPECT_EQ(editor->y(), 40 + (20 - editor->height()) / 2);
    EXPECT_EQ(editor->selectedText(), QStringLiteral("hello"));
    EXPECT_EQ(editor->echoMode(), QLineEdit::Normal);
    // The text starts out selected, so typing replaces "hello" and does not append to it.
    QTest::keyClicks(editor, QStringLiteral("typed"));
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(control->Typed, QStringLiteral("typed"));
    EXPECT_FALSE(FPanel->Input());
    EXPECT_FALSE(FPanel->Status() & ssInputing);
    // Enter is handled in the editor's own key event, so it is hidden at once but deleted through
    // the event queue. The QPointer turns null when that happens.
    EXPECT_TRUE(editor) << "freed later";
    EXPECT_FALSE(editor->isVisible());
    // Deferred deletions are asked for by type, as no event loop is running that would carry them
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor);
}

TEST_F(DrawPanel, tab_ends_the_input_and_a_masked_control_echoes_as_a_password)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    control->Masked = true;

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));
    const QPointer<QLineEdit> editor = qobject_cast<QLineEdit *>(FPanel->Input());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    QTest::keyClick(editor, Qt::Key_Tab);

    // Nothing was typed, so Tab hands back the text the input started with.
    EXPECT_EQ(control->Typed, QStringLiteral("hello"));
    EXPECT_FALSE(FPanel->Input());
}

TEST_F(DrawPanel, a_press_elsewhere_ends_the_input_with_its_text)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    // Takes the second press without opening an editor of its own, so an empty Input afterwards
    // means the first input has ended.
    Add<TTestInput>(nullptr, 100, 20, 50, 200)->Inputs = false;

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));
    ASSERT_TRUE(FPanel->Input());
    QTest::keyClicks(FPanel->Input(), QStringLiteral("x"));
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 205));

    EXPECT_EQ(control->Typed, QStringLiteral("x"));
    EXPECT_FALSE(FPanel->Input());
}

TEST_F(DrawPanel, the_owner_may_supply_the_editor_and_its_text)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    QPointer<QWidget> supplied;
    FPanel->OnControlInput = [&](TOrviDrawPanel *, GxNewShapeIntfs::IShape *AShape, const QString &ACaption,
                                 QWidget *&AControl) {
        EXPECT_TRUE(AShape->IsSame(control));
        EXPECT_EQ(ACaption, QStringLiteral("hello"));
        // The callback gives its widget through the reference. It is made without a parent, and
        // the panel then puts it into the viewport.
        AControl = supplied = new QWidget;
    };
    // A bare QWidget has no text to read, so the owner supplies the final text here.
    FPanel->OnGetInputStr = [](TOrviDrawPanel *, QWidget *, QString &ACaption) { ACaption = QStringLiteral("chosen"); };

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));
    ASSERT_EQ(FPanel->Input(), supplied.data());
    EXPECT_EQ(supplied->parentWidget(), Client());
    FPanel->EndInput();

    EXPECT_EQ(control->Typed, QStringLiteral("chosen"));
}

TEST_F(DrawPanel, without_an_editor_the_text_goes_straight_to_the_scene)
{
    auto *control = Add<TTestInput>(nullptr, 100, 20, 50, 40);
    // Leaves the widget reference as it was, so there is no editor; the control gets its starting
    // text at once and the input status ends within the press.
    FPanel->OnControlInput = [](TOrviDrawPanel *, GxNewShapeIntfs::IShape *, const QString &, QWidget *&) {};

    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(60, 45));

    EXPECT_EQ(control->Typed, QStringLiteral("hello"));
    EXPECT_FALSE(FPanel->Status() & ssInputing);
}

// ---- dropped files

namespace GxDrawPanelTest {

// Sends the enter event and then the drop, the order in which Qt delivers a drag. Both point to
// the local data, which outlives them.
void Drop(QWidget *AClient, const QList<QUrl> &AUrls)
{
    QMimeData data;
    data.setUrls(AUrls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AClient, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(AClient, &drop);
}

} // namespace GxDrawPanelTest

TEST_F(DrawPanel, dropped_files_go_to_the_scene_in_order_and_folders_are_left_out)
{
    const QString first = restest::WriteFile(QStringLiteral("first.png"), restest::PngBytes(8, 8));
    const QString second = restest::WriteFile(QStringLiteral("second.png"), restest::PngBytes(16, 8));
    FPanel->SetStatus(ssDesign);
    QTest::mouseClick(Client(), Qt::LeftButton, {}, QPoint(300, 250));

    Drop(Client(), {QUrl::fromLocalFile(first)});
    // Holds the first picture, so the one set by the second drop can be told from it.
    const TspRef<OrviResIntfs::IStreamSupport> firstPicture = FPanel->ShapeControl()->Background();
    // The folder and the web address follow the two files, so they would be the last to act if
    // they were not left out.
    Drop(Client(), {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second),
                    QUrl::fromLocalFile(quilltest::TempRoot()), QUrl(QStringLiteral("http://example.org/a.png"))});

    ASSERT_TRUE(firstPicture);
    ASSERT_TRUE(FPanel->ShapeControl()->HasBackground());
    EXPECT_NE(FPanel->ShapeControl()->Background(), firstPicture) << "the second file came last";
}
