/*
 * Checks a check box in two ways: by the pixels it paints, and by the events, values and JSON it
 * gives. The painting tests place a box in a scene, call Paint() and read pixels along its middle
 * row. The behaviour tests put a box in a document in run status, attach an event log before
 * anything changes, and then drive the box through setters, a named property or a simulated press.
 * Both fixtures register the interactive controls in SetUp, and the last test reads that register.
 */
#include "OrviCheckBox.h"

#include "ControlSceneKit.h"
#include "InteractiveControlKit.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using interactivetest::TCountingMonitor;
using interactivetest::TEventLog;
using plat::TJsonNode;

namespace checkboxtest {

constexpr QRgb Green = qRgb(0, 128, 0);

// The run of green pixels along row Y from X0 on, going right.
int GreenRun(const QImage &AImage, int X0, int Y)
{
    // A start pixel of another colour gives 0, and the image's right border ends the run before
    // Pixel() could be asked for a column outside it.
    int x = X0;
    while (x < AImage.width() && Pixel(AImage, x, Y) == Green)
        ++x;
    return x - X0;
}

class CheckBoxScene : public controltest::ControlScene
{
protected:
    void SetUp() override
    {
        ControlScene::SetUp();
        interactivetest::RegisterInteractiveControls();
        FBox = Add<TOrviCheckBox>(40, 40, 20, 20);
        FBox->SetImageStyle(isColor);
        FBox->SetCornerRadius(0);
    }

    TOrviCheckBox *FBox = nullptr;
};

class CheckBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        interactivetest::RegisterInteractiveControls();
        FDoc.Context.SetStatus(ssRun);
        FBox = FDoc.Add<TOrviCheckBox>(nullptr, 15, 15, 10, 10);
        FLog.Attach(FBox);
    }

    // Declared before FDoc and so destroyed after it: the log is still alive while the document
    // that holds the observed box goes away.
    TEventLog FLog;
    TTestDocument FDoc;
    TOrviCheckBox *FBox = nullptr;
};

} // namespace checkboxtest

using namespace checkboxtest;

TEST_F(CheckBoxScene, in_colour_style_the_checked_box_draws_a_wider_frame_and_a_filled_inner_box)
{
    // The box covers columns 20 to 59, and row 40 crosses its middle, clear of the top and bottom
    // frame lines.
    const QImage unchecked = Paint();
    FBox->SetChecked(true);
    const QImage checked = Paint();

    // The line is centred on the box's edge and clipped to the box: a
    // width of 2 shows one and a half pixels inside, a width of 3 two.
    EXPECT_EQ(GreenRun(unchecked, 20, 40), 1);
    // Column 21 is partly covered by the line, so its exact blend is left open; it must just
    // differ from white.
    EXPECT_NE(Pixel(unchecked, 21, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(unchecked, 22, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(unchecked, 40, 40), qRgb(255, 255, 255));
    EXPECT_EQ(GreenRun(checked, 20, 40), 2);
    EXPECT_EQ(Pixel(checked, 22, 40), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(checked, 23, 40), qRgb(255, 255, 255));
    EXPECT_EQ(GreenRun(checked, 24, 40), 32) << "the box inset by 4 on both sides";
}

TEST_F(CheckBoxScene, a_new_check_box_is_one_frame_of_the_built_in_picture)
{
    // Built straight from the class record, because FBox has already had its size, style and
    // radius set by the fixture and no longer shows the defaults.
    auto *box = static_cast<TOrviCheckBox *>(TGxShape::Create(TOrviCheckBox::ClassRecord(), Root())->GetObject());

    EXPECT_EQ(box->GetWidth(), 15);
    EXPECT_EQ(box->GetHeight(), 15);
    EXPECT_EQ(box->FrameSize().Width, 15);
    EXPECT_EQ(box->Color(), 0xFF008000u);
}

TEST_F(CheckBoxes, checking_it_from_code_fires_on_click)
{
    FBox->SetChecked(true);
    FBox->SetValue(TOrviVariant(false));

    // Comparing the whole list also proves that each of the two changes fired exactly once.
    EXPECT_EQ(FLog.Events, (QStringList{QStringLiteral("onClick"), QStringLiteral("onClick")}));
    EXPECT_FALSE(FBox->Checked());
}

TEST_F(CheckBoxes, a_press_toggles_it_and_tells_the_monitor)
{
    const TspRef<TCountingMonitor> monitor = spNew<TCountingMonitor>();
    FBox->SetMonitor(monitor.get());
    interactivetest::TToolDriver tool = interactivetest::PressTool(FBox);
    ASSERT_TRUE(tool.Tool);

    // No release follows: the press alone must toggle the box and complete the tool.
    tool.Down(5, 5);

    EXPECT_TRUE(FBox->Checked());
    EXPECT_EQ(monitor->Values, 1);
    EXPECT_EQ(FLog.Events, QStringList{QStringLiteral("onClick")});
    EXPECT_TRUE(tool.Tool->GetCompleted());
    EXPECT_EQ(FBox->GetValue(), TOrviVariant(true));
    EXPECT_EQ(FBox->GetValueKind(), 3);
}

TEST_F(CheckBoxes, a_disabled_box_takes_no_press)
{
    FBox->SetEnabled(false);

    const interactivetest::TToolDriver tool = interactivetest::PressTool(FBox);

    EXPECT_FALSE(tool.Tool);
    EXPECT_FALSE(FBox->Checked());
    EXPECT_TRUE(FLog.Events.isEmpty());
}

TEST_F(CheckBoxes, checked_is_always_written_and_read_back)
{
    const QString unchecked = FBox->GetAsJson();
    FBox->SetPropertyValue(QStringLiteral("选择"), TOrviVariant(true));

    auto *read = static_cast<TOrviCheckBox *>(FDoc.Load(FBox->GetAsJson(), FDoc.Root.get()));

    EXPECT_FALSE(TJsonNode::Parse(unchecked)->GetBoolean(QStringLiteral("checked")));
    // The key must be present even for false, which the value read in the check above might not
    // show by itself.
    EXPECT_TRUE(TJsonNode::Parse(unchecked)->Contains(QStringLiteral("checked")));
    EXPECT_TRUE(read->Checked());
}

TEST_F(CheckBoxes, removing_colour_and_fill_style_leaves_them_in_the_background_group)
{
    const TOrviClassInfo *info =
        TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(QStringLiteral("OrviCheckBox"));
    ASSERT_TRUE(info);
    const TOrviClassPty *group = info->FindPropertyObj(QStringLiteral("背景"));
    ASSERT_TRUE(group);

    EXPECT_TRUE(group->FindSubPropertyByCaption(QStringLiteral("颜色")));
    EXPECT_TRUE(group->FindSubPropertyByCaption(QStringLiteral("填充方式")));
    EXPECT_EQ(controltest::PropertyNames(info).last(), QStringLiteral("选择"));
    // An ASSERT, since Event(0) below needs an entry to exist.
    ASSERT_EQ(info->EventCount(), 1);
    EXPECT_EQ(info->Event(0)->Describe(), QStringLiteral("单击"));
}
