/*
 * Checks a sprite that cuts one picture into frames of equal size and shows one of them. The test
 * picture has three frames in different colours, so a pixel tells which frame was painted and the
 * frame index tells what the mouse or the checked state selected. One fixture paints the sprite in
 * a scene; the other drives its tools, properties and JSON in a document. The number of frames
 * follows from the picture and the frame size together, so both must be set before an index beyond
 * 0 can be shown.
 */
#include "OrviImageSpirit.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"
#include "OrviResUtils.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace spritetest {

// Three 10 × 10 frames in a row: red, green, blue.
QByteArray ThreeFrames()
{
    // Each frame has one flat colour, so a single pixel is enough to identify it.
    return controltest::PngOf(30, 10, [](QPainter &APainter) {
        APainter.fillRect(0, 0, 10, 10, QColor(255, 0, 0));
        APainter.fillRect(10, 0, 10, 10, QColor(0, 255, 0));
        APainter.fillRect(20, 0, 10, 10, QColor(0, 0, 255));
    });
}

class SpriteScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
        // The sprite is 30 × 30 at (20, 20), which puts its centre at (35, 35).
        FSprite = Add<TOrviImageSpirit>(30, 30, 20, 20);
    }

    TOrviImageSpirit *FSprite = nullptr;
};

class Sprites : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        interactivetest::RegisterInteractiveControls();
        FDoc.Context.SetStatus(ssRun);
        FSprite = FDoc.Add<TOrviImageSpirit>(nullptr, 30, 30, 10, 10);
        FLog.Attach(FSprite);
    }
    // Gives the sprite its frames: a picture of 30 × 10 cut into 10 × 10 makes 30 / 10 = 3 frames,
    // with indexes 0 to 2. The tests that step through frames call this first.
    void ThreeFramesInARow()
    {
        FSprite->SetSkinStream(FDoc.Context.LoadFormStream(OrviResUtils::MemoryStream(ThreeFrames())));
        FSprite->SetFrameWidth(10);
        FSprite->SetFrameHeight(10);
    }

    // Comes before FDoc so that it is still alive when the document destroys the attached sprite.
    TEventLog FLog;
    TTestDocument FDoc;
    TOrviImageSpirit *FSprite = nullptr;
};

} // namespace spritetest

using namespace spritetest;

TEST_F(SpriteScene, a_frame_size_of_0_gives_no_frames_and_paints_nothing_at_run_time)
{
    FSprite->SetSkinStream(Resource(ThreeFrames()));
    FScene->SetStatus(ssRun);
    // A width of 0 cannot divide the picture, so the count is 0 and the index stays at 0 instead
    // of pointing at a frame.
    FSprite->SetAsJson(QStringLiteral(R"({"frameWidth":0,"frameHeight":10})"));

    const QImage painted = Paint();

    EXPECT_EQ(FSprite->FrameCount(), 0);
    EXPECT_EQ(FSprite->FrameIndex(), 0);
    for (const QPoint p : {QPoint(25, 25), QPoint(35, 35), QPoint(20, 20)})
        EXPECT_EQ(Pixel(painted, p.x(), p.y()), qRgb(255, 255, 255)) << p.x() << "," << p.y();
}

TEST_F(SpriteScene, without_a_picture_it_is_outlined_in_design_status_only)
{
    // Taken while the scene is still in design status; (20, 35) lies on the sprite's left edge.
    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    EXPECT_EQ(Pixel(design, 20, 35), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(run, 20, 35), qRgb(255, 255, 255));
}

TEST_F(SpriteScene, a_frame_larger_than_the_picture_shows_the_whole_picture)
{
    FSprite->SetSkinStream(Resource(ThreeFrames()));
    FSprite->SetFrameWidth(300);
    FSprite->SetFrameHeight(100);
    // Matches the sprite to the 30 × 10 picture so that it is painted at its own scale. From the
    // left edge at 20, red covers 20..29, green 30..39 and blue 40..49.
    FSprite->RealignSize(30, 10);

    const QImage painted = Paint();

    EXPECT_EQ(Pixel(painted, 24, 25), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(painted, 34, 25), qRgb(0, 255, 0));
    EXPECT_EQ(Pixel(painted, 44, 25), qRgb(0, 0, 255));
}

TEST_F(SpriteScene, the_frame_index_picks_the_frame_drawn)
{
    FSprite->SetSkinStream(Resource(ThreeFrames()));
    FSprite->SetFrameWidth(10);
    FSprite->SetFrameHeight(10);

    // Indexes start at 0, so 2 selects the third frame, the blue one.
    FSprite->SetFrameIndex(2);

    EXPECT_EQ(Pixel(Paint(), 35, 35), qRgb(0, 0, 255));
}

TEST_F(Sprites, with_three_frames_hover_press_release_and_leave_step_through_them)
{
    ThreeFramesInARow();
    ASSERT_EQ(FSprite->FrameCount(), 3);
    interactivetest::TToolDriver hover = interactivetest::HoverTool(FSprite);
    ASSERT_TRUE(hover.Tool);

    hover.Tool->MouseEnter();
    // The index goes from 0 to 1 on entering, to 2 on pressing, back to 1 on release and to 0 on
    // leaving, so each value is copied before the next step.
    const int hovered = FSprite->FrameIndex();
    hover.Down(5, 5);
    const int pressed = FSprite->FrameIndex();
    hover.Up(5, 5);
    const int released = FSprite->FrameIndex();
    hover.Tool->MouseLeave();

    EXPECT_EQ(hovered, 1);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(FSprite->FrameIndex(), 0);
    EXPECT_EQ(FSprite->Status(), lcsNormal);
}

TEST_F(Sprites, the_hover_tool_needs_two_frames_after_the_current_one)
{
    ThreeFramesInARow();
    // On the last of the three frames there is nothing further to step to, so no hover tool is
    // given. At index 1 the tool is given, until the sprite is checked.
    FSprite->SetFrameIndex(2);
    EXPECT_FALSE(interactivetest::HoverTool(FSprite).Tool);

    FSprite->SetFrameIndex(1);
    EXPECT_TRUE(interactivetest::HoverTool(FSprite).Tool);
    FSprite->SetChecked(true);
    EXPECT_FALSE(interactivetest::HoverTool(FSprite).Tool);
}

TEST_F(Sprites, checking_steps_forward_and_unchecking_steps_back)
{
    ThreeFramesInARow();

    // Checking moves two frames on, from 0 to 2, which is the frame a press shows too. Unchecking
    // goes back by the same two.
    FSprite->SetChecked(true);
    const int checked = FSprite->FrameIndex();
    FSprite->SetChecked(false);

    EXPECT_EQ(checked, 2);
    EXPECT_EQ(FSprite->FrameIndex(), 0);
}

TEST_F(Sprites, a_press_tool_fires_on_click_only_with_on_event)
{
    ThreeFramesInARow();
    EXPECT_FALSE(interactivetest::PressTool(FSprite).Tool);
    // The switch is set through its inspector caption, so this also covers the path from the
    // property to the press tool.
    FSprite->SetPropertyValue(QStringLiteral("响应事件"), TOrviVariant(true));
    interactivetest::TToolDriver tool = interactivetest::PressTool(FSprite);
    ASSERT_TRUE(tool.Tool);

    tool.Click(5, 5);
    // A point at 50 is below the 30 high sprite, so this second click adds no event.
    tool.Click(5, 50);

    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onClick")});
    // Being disabled outweighs the event switch, which is still on here.
    FSprite->SetEnabled(false);
    EXPECT_FALSE(interactivetest::PressTool(FSprite).Tool);
}

TEST_F(Sprites, the_inspector_counts_frames_from_1_and_json_from_0)
{
    ThreeFramesInARow();

    // The inspector's 3 is stored as index 2. GetValue and JSON report that 2, while reading the
    // property adds the 1 again.
    FSprite->SetPropertyValue(QStringLiteral("当前帧"), TOrviVariant(3));

    EXPECT_EQ(FSprite->FrameIndex(), 2);
    EXPECT_EQ(FSprite->GetValue(), TOrviVariant(2));
    EXPECT_EQ(FSprite->GetPropertyValue(QStringLiteral("当前帧")), TOrviVariant(3));
    EXPECT_EQ(TJsonNode::Parse(FSprite->GetAsJson())->GetInteger(QStringLiteral("index")), 2);
    // Text that is not a number falls back to the first frame.
    FSprite->SetValue(TOrviVariant(QStringLiteral("not a number")));
    EXPECT_EQ(FSprite->FrameIndex(), 0);
}

TEST_F(Sprites, a_saved_index_survives_a_picture_that_arrives_after_the_json)
{
    const QByteArray png = ThreeFrames();
    const JsonPtr list = TJsonNode::Array();
    // A resource entry is identified by the MD5 of its bytes and carries them as hex; the sprite's
    // JSON refers to the picture by the same id.
    list->Append(TJsonNode::Parse(QStringLiteral(R"({"id":"%1","data":"%2"})")
                                      .arg(OrviResUtils::MD5OfBuffer(png), QString::fromLatin1(png.toHex()))));
    FDoc.Context.Initial(list);

    auto *sprite = static_cast<TOrviImageSpirit *>(
        FDoc.Load(QStringLiteral(R"({"className":"OrviSpirit","w":"30","h":"10","index":2,"frameWidth":10,)"
                                 R"("frameHeight":10,"image":{"id":"%1"}})")
                      .arg(OrviResUtils::MD5OfBuffer(png)),
                  FDoc.Root.get()));
    ASSERT_TRUE(sprite);
    // Without the picture there are no frames, so index 0 is reported while the loaded 2 is kept
    // aside. Saving in this state has to write the 2, or the chosen frame would be lost.
    const int before = sprite->FrameIndex();
    const JsonPtr early = TJsonNode::Parse(sprite->GetAsJson());
    FDoc.Context.LoadRes(list);
    ASSERT_TRUE(restest::LoadPassesEnded());
    // The picture arrives some time after LoadRes, so the test waits for the frame count before it
    // reads the index.
    ASSERT_TRUE(quilltest::WaitFor([&] { return sprite->FrameCount() == 3; }));

    EXPECT_EQ(before, 0);
    EXPECT_EQ(early->GetInteger(QStringLiteral("index")), 2) << "a save meanwhile keeps it";
    EXPECT_EQ(sprite->FrameIndex(), 2);
}

TEST_F(Sprites, its_inspector_has_the_frame_group_in_place_of_the_background)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("OrviSpirit"));
    ASSERT_TRUE(info);
    const QStringList names = controltest::PropertyNames(info);
    const TOrviClassPty *group = info->FindPropertyObj(QStringLiteral("图片帧"));
    ASSERT_TRUE(group);
    QStringList captions;
    for (int i = 0; i < group->SubPropertyCount(); ++i)
        captions << group->SubProperty(i)->Describe();

    EXPECT_FALSE(names.contains(QStringLiteral("背景")));
    // Only the last two properties are compared, which fixes the frame group's place directly
    // before the event switch.
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{QStringLiteral("图片帧"), QStringLiteral("响应事件")}));
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("图片"), QStringLiteral("当前帧"), QStringLiteral("帧宽"), QStringLiteral("帧高")}));
}

TEST_F(Sprites, a_clone_keeps_the_frames_and_the_shown_frame)
{
    ThreeFramesInARow();
    FSprite->SetFrameIndex(2);
    FSprite->SetJitEvent(true);

    // The reference has to stay in scope because copy is a plain pointer into the same object.
    const GxNewShapeIntfs::TShapeRef clone = FSprite->CloneShape();
    auto *copy = dynamic_cast<TOrviImageSpirit *>(clone->GetObject());

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->FrameWidth(), 10);
    EXPECT_EQ(copy->FrameHeight(), 10);
    // The count can only be 3 if the picture was cloned along with the frame size.
    EXPECT_EQ(copy->FrameCount(), 3);
    EXPECT_EQ(copy->FrameIndex(), 2);
    EXPECT_TRUE(copy->JitEvent());
}
