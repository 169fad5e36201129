/*
 * Drives a colour list whose last entry, 自定义, leads to the colour dialog. SetColor selects a
 * listed colour or inserts an unknown one, and Choose plays the user's pick, with dialog answers
 * scripted beforehand.
 */
#include "CommonDialogs.h"
#include "OrviChartColorEdit.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviChartColorEdit, listed_colours_are_selected_and_others_listed_before_the_custom_item)
{
    TOrviChartColorEdit edit;
    const int count = edit.count();

    EXPECT_EQ(edit.Color(), plat::clNone);
    EXPECT_EQ(edit.itemText(count - 1), QStringLiteral("自定义"));

    edit.SetColor(0x0000FF);

    EXPECT_EQ(edit.currentText(), QStringLiteral("Red"));
    EXPECT_EQ(edit.count(), count);

    // This colour is not listed, so it takes the old last index, count - 1, and pushes the custom
    // item to count.
    edit.SetColor(0x563412);

    EXPECT_EQ(edit.Color(), plat::TColor(0x563412));
    EXPECT_EQ(edit.count(), count + 1);
    EXPECT_EQ(edit.currentIndex(), count - 1);
    EXPECT_EQ(edit.itemText(count), QStringLiteral("自定义"));

    edit.SetColor(plat::clNone);

    EXPECT_FALSE(edit.HasColor());
}

TEST(TOrviChartColorEdit, the_custom_item_asks_the_colour_dialog_and_a_cancel_keeps_the_colour)
{
    TOrviChartColorEdit edit;
    edit.SetColor(0x00FF00);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    plat::TDialogScript dialogs;
    dialogs.AnswerCancel(plat::TDialogKind::ChooseColor);
    // Answers are used in the order queued: cancel first, then this colour. TColor keeps red in
    // the low byte, so 12, 34, 56 becomes 0x563412.
    dialogs.AnswerColor(QColor(0x12, 0x34, 0x56));

    edit.Choose(edit.count() - 1);

    EXPECT_EQ(edit.Color(), plat::TColor(0x00FF00));
    EXPECT_EQ(changes, 0);

    // The index is computed afresh, because an inserted colour moves the custom item.
    edit.Choose(edit.count() - 1);

    EXPECT_EQ(edit.Color(), plat::TColor(0x563412));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialogs.UnexpectedCount(), 0);
}

TEST(TOrviChartColorEdit, system_colours_are_offered_only_when_asked_for)
{
    TOrviChartColorEdit standard;
    TOrviChartColorEdit withSystem(nullptr, TOrviColorEditItems::StandardAndSystem);

    EXPECT_EQ(standard.findText(QStringLiteral("BtnFace")), -1);
    ASSERT_GE(withSystem.findText(QStringLiteral("BtnFace")), 0);

    withSystem.SetColor(plat::SystemColor(plat::COLOR_BTNFACE));

    EXPECT_EQ(withSystem.currentText(), QStringLiteral("BtnFace"));
    EXPECT_EQ(withSystem.Color(), plat::SystemColor(plat::COLOR_BTNFACE));
}
