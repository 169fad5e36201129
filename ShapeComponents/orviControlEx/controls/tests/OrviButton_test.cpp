/*
 * Checks how a button paints, how it answers the pointer, and how it is saved, read back and
 * listed for the property editors. Painting runs on a real scene and is judged by single pixels;
 * behaviour runs on a plain document, where tools take the presses and a log gathers the raised
 * events. Both sides meet in the button's look: 0 is normal, 1 hover, 2 pressed. The tools change
 * it as the pointer moves and clicks, and a default skin picks its frame by it.
 */
#include "OrviButton.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"
#include "OrviResUtils.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using interactivetest::TEventLog;
using plat::JsonPtr;
using plat::TJsonNode;

namespace buttontest {

// {"id", "data"} of a picture as a copied control carries it.
QString ButtonPictureJson(const QByteArray &ABytes)
{
    // The id is the MD5 of the raw picture bytes, not of their hex text, so both values must come
    // from the same array.
    return QStringLiteral(R"({"id":"%1","data":"%2"})")
        .arg(OrviResUtils::MD5OfBuffer(ABytes), QString::fromLatin1(ABytes.toHex().toUpper()));
}

// A strip of three 100 × 30 frames: red, green, blue.
QByteArray ThreeFrameStrip()
{
    // PNG is lossless, so the tests can compare painted pixels with these exact colours.
    return controltest::PngOf(300, 30, [](QPainter &APainter) {
        APainter.fillRect(0, 0, 100, 30, QColor(255, 0, 0));
        APainter.fillRect(100, 0, 100, 30, QColor(0, 255, 0));
        APainter.fillRect(200, 0, 100, 30, QColor(0, 0, 255));
    });
}

class ButtonScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        // The base goes first because it makes FScene, which Load and the tests use.
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
    }

    // AMembers is pasted in after the class name and a comma, so it must be at least one JSON
    // member with no comma at either end. Null when no shape is made or it is not a button.
    TOrviButton *Load(const QString &AMembers)
    {
        FScene->Context()->Include(ssLoading);
        const GxNewShapeIntfs::TShapeRef shape = GxShapeJson::CreateShapeFromJson(
            QStringLiteral(R"({"className":"OrviButton",%1})").arg(AMembers), Root(), {});
        FScene->Context()->Exclude(ssLoading);
        return shape ? dynamic_cast<TOrviButton *>(shape->GetObject()) : nullptr;
    }
};

class Buttons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        // The document starts in design status; the click tests need it running.
        FDoc.Context.SetStatus(ssRun);
        FButton = FDoc.Add<TOrviButton>(nullptr, 100, 30, 10, 10);
        FLog.Attach(FButton);
    }

    // Declared before the document, so destroyed after it: the button holds a pointer to this
    // log's repeater until the document is gone.
    TEventLog FLog;
    TTestDocument FDoc;
    TOrviButton *FButton = nullptr;
};

} // namespace buttontest

using namespace buttontest;

TEST_F(ButtonScene, a_button_read_without_a_skin_style_paints_its_colours_even_with_an_image)
{
    TOrviButton *button = Load(QStringLiteral(R"("w":"100","h":"30","style":"isStretch","image":%1,)"
                                              R"("position":{"left":"20","top":"20"})")
                                   .arg(ButtonPictureJson(restest::PngBytes(4, 4, 0xFFFF0000))));
    ASSERT_TRUE(button);

    const QImage painted = Paint();

    EXPECT_EQ(button->SkinStyle(), ssColor);
    EXPECT_EQ(button->ImageStyle(), isColor);
    EXPECT_EQ(button->DefaultColor(), 0xFF0000FFu);
    // The button covers x 20 to 120 and y 20 to 50, so this is its centre. The picture is plain
    // red; blue can come from the default colour but not from the image.
    EXPECT_EQ(Pixel(painted, 70, 35), qRgb(0, 0, 255));
    EXPECT_FALSE(TJsonNode::Parse(button->GetAsJson())->Contains(QStringLiteral("image")));
}

TEST_F(ButtonScene, a_default_skin_cuts_its_strip_into_three_frames_and_the_pressed_look_draws_the_third)
{
    auto *button = Add<TOrviButton>(100, 30, 20, 20);
    button->SetSkinStyle(ssDefault);
    button->SetSkinStream(Resource(ThreeFrameStrip()));

    const QImage normal = Paint();
    // The strip is 300 wide, so a frame is 100; look 2 starts at x = 200, the blue part. The first
    // painting is a copy of the buffer and is not changed by the second.
    button->SetLook(2);
    const QImage pressed = Paint();

    EXPECT_EQ(button->FrameSize().Width, 100);
    EXPECT_EQ(button->FrameSize().Height, 30);
    EXPECT_EQ(button->GetWidth(), 100) << "a button never sizes itself to its picture";
    EXPECT_EQ(Pixel(normal, 70, 35), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(pressed, 70, 35), qRgb(0, 0, 255));
}

TEST_F(ButtonScene, an_image_skin_shows_the_whole_picture_in_every_look)
{
    auto *button = Add<TOrviButton>(300, 30, 20, 20);
    button->SetSkinStyle(ssImage);
    button->SetSkinStream(Resource(ThreeFrameStrip()));
    // With a default skin this look would give blue all over; here it must make no difference.
    button->SetLook(2);

    const QImage painted = Paint();

    EXPECT_EQ(button->FrameSize().Width, 300);
    // 5 pixels in from the left edge, and below 295 of 300: red and blue at the two ends mean the
    // whole strip is shown.
    EXPECT_EQ(Pixel(painted, 25, 35), qRgb(255, 0, 0));
    EXPECT_EQ(Pixel(painted, 315, 35), qRgb(0, 0, 255));
}

TEST_F(Buttons, a_release_outside_shows_the_normal_look_and_fires_nothing)
{
    interactivetest::TToolDriver tool = interactivetest::PressTool(FButton);
    ASSERT_TRUE(tool.Tool);

    tool.Down(50, 15);
    const int pressed = FButton->Look();
    // The pointer leaves before the release, and y = 60 lies below the button's height of 30.
    tool.Tool->MouseLeave();
    tool.Up(50, 60);

    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(FButton->Look(), 0);
    EXPECT_TRUE(FLog.Events.isEmpty());
    EXPECT_TRUE(tool.Tool->GetCompleted());
}

TEST_F(Buttons, a_release_inside_shows_the_hover_look_and_fires_on_click_once)
{
    interactivetest::TToolDriver tool = interactivetest::PressTool(FButton);

    tool.Down(50, 15);
    EXPECT_FALSE(tool.Tool->GetCompleted());
    tool.Up(50, 15);

    EXPECT_EQ(FButton->Look(), 1);
    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onClick")});
}

TEST_F(Buttons, a_disabled_button_gets_no_press_tool)
{
    FButton->SetEnabled(false);

    EXPECT_FALSE(interactivetest::PressTool(FButton).Tool);
    EXPECT_FALSE(FButton->GetValue().ToBoolean());
    // The button's value stands for its enabled state, so writing true enables it again.
    FButton->SetValue(TOrviVariant(true));
    EXPECT_TRUE(FButton->GetEnabled());
}

TEST_F(Buttons, the_hover_tool_is_made_in_design_status_too)
{
    FDoc.Context.SetStatus(ssDesign);
    interactivetest::TToolDriver hover = interactivetest::HoverTool(FButton);
    ASSERT_TRUE(hover.Tool);

    hover.Tool->MouseEnter();
    EXPECT_EQ(FButton->Look(), 1);
    hover.Down(1, 1);
    EXPECT_EQ(FButton->Look(), 2);
    hover.Up(1, 1);
    EXPECT_EQ(FButton->Look(), 1);
    hover.Tool->MouseLeave();

    EXPECT_EQ(FButton->Look(), 0);
}

TEST_F(Buttons, json_keeps_the_skin_style_colours_and_font)
{
    FButton->SetSkinStyle(ssImage);
    FButton->SetOverColor(0x80112233);
    // 0xFF445566 is 4282668390, beyond a signed 32-bit integer, hence the 64-bit value. The
    // property writes the colour that HintColor reads below.
    FButton->SetPropertyValue(QStringLiteral("点击"), TOrviVariant(std::int64_t(0xFF445566)));

    const QString text = FButton->GetAsJson();
    auto *read = static_cast<TOrviButton *>(FDoc.Load(text, FDoc.Root.get()));

    const JsonPtr saved = TJsonNode::Parse(text);
    EXPECT_EQ(saved->GetString(QStringLiteral("skinStyle")), QStringLiteral("ssImage"));
    EXPECT_EQ(saved->GetString(QStringLiteral("colorDefault")), QStringLiteral("#FF0000FF"));
    EXPECT_EQ(saved->GetString(QStringLiteral("colorOver")), QStringLiteral("#80112233"));
    EXPECT_TRUE(saved->Contains(QStringLiteral("font")));
    EXPECT_EQ(read->SkinStyle(), ssImage);
    // No image style was set above; it follows from the image skin.
    EXPECT_EQ(read->ImageStyle(), isStretch);
    EXPECT_EQ(read->OverColor(), 0x80112233u);
    EXPECT_EQ(read->HintColor(), 0xFF445566u);
    EXPECT_EQ(read->GetPropertyValue(QStringLiteral("背景填充方式")), TOrviVariant(int(ssImage)));
}

TEST_F(Buttons, its_background_group_lists_the_skin_styles_and_the_three_colours)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("OrviButton"));
    ASSERT_TRUE(info);
    const QStringList names = controltest::PropertyNames(info);
    const TOrviClassPty *group = info->FindPropertyObj(QStringLiteral("背景"));
    ASSERT_TRUE(group);
    QStringList captions;
    for (int i = 0; i < group->SubPropertyCount(); ++i)
        captions << group->SubProperty(i)->Describe();

    EXPECT_EQ(names.count(QStringLiteral("背景")), 1);
    // Everything from the background group to the end of the list, so the font must come last,
    // right after it.
    EXPECT_EQ(names.mid(names.indexOf(QStringLiteral("背景"))),
              (QStringList{QStringLiteral("背景"), QStringLiteral("字体")}));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("填充方式"), QStringLiteral("样式图片"), QStringLiteral("常态"),
                                     QStringLiteral("高亮"), QStringLiteral("点击"), QStringLiteral("圆角半径"),
                                     QStringLiteral("圆角")}));
    EXPECT_EQ(group->SubProperty(0)->Defaults(),
              (QStringList{QStringLiteral("默认"), QStringLiteral("图片"), QStringLiteral("纯色")}));
    // Stops the test here on a wrong count, before Event(0) is read.
    ASSERT_EQ(info->EventCount(), 1);
    EXPECT_EQ(info->Event(0)->EventName(), QStringLiteral("onClick"));
    EXPECT_EQ(info->Event(0)->Describe(), QStringLiteral("单击"));
}
