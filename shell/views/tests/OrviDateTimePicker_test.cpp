/*
 * Tests a drop-down that picks a day from a calendar and a time from two linked time controls.
 * Popup fills them from a day serial whose fraction is the time of day, and OK hides the picker
 * and passes the combined serial to OnPickDateTime. The fixture stores that value in Picked.
 */
#include "OrviDateTimePicker.h"

#include "QuillTest.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <optional>

namespace dd = OrviDropDown;

namespace {

// 2024-03-05 as a day serial.
constexpr double PickerTestDay = 45356;

class TOrviDateTimePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Field.setGeometry(100, 100, 120, 24);
        Field.show();
        Picker.OnPickDateTime = [this](double AValue) { Picked = AValue; };
    }

    QLineEdit Field;
    TOrviDateTimePicker Picker;
    // Stays empty until OK reports a value, so "nothing picked" differs from a picked 0.
    std::optional<double> Picked;
};

} // namespace

TEST_F(TOrviDateTimePickerTest, shows_the_value_beside_the_control_without_echo)
{
    int echoes = 0;
    QObject::connect(Picker.timePicker1, &QTimeEdit::timeChanged, [&] { ++echoes; });

    // The fraction 0.75 of a day is 18 hours, hence 18:00 in both time controls.
    Picker.Popup(Field, PickerTestDay + 0.75);

    EXPECT_EQ(Picker.GetCaption(), QStringLiteral("日期时间选择"));
    EXPECT_TRUE(Picker.isVisible());
    EXPECT_EQ(Picker.monthCalendar1->selectedDate(), QDate(2024, 3, 5));
    EXPECT_EQ(Picker.timePicker1->time(), QTime(18, 0));
    EXPECT_EQ(Picker.dateTimePickerShower->time(), QTime(18, 0));
    EXPECT_EQ(Picker.dateTimePickerShower->displayFormat(), QStringLiteral("HH:mm:ss"));
    // One change signal means that filling the second control did not write back to the first.
    EXPECT_EQ(echoes, 1);
    const QRect field(Field.mapToGlobal(QPoint(0, 0)), Field.size());
    EXPECT_EQ(Picker.pos(), TOrviPopupPlacement::AtAlign(field, Picker.frameGeometry().size(),
                                                         TOrviPopupPlacement::WorkAreaAt(field.topLeft()), dd::lhaRight,
                                                         dd::lvaTop));
}

TEST_F(TOrviDateTimePickerTest, editing_one_time_control_updates_the_other_once)
{
    Picker.Popup(Field, PickerTestDay);
    int face = 0, box = 0;
    QObject::connect(Picker.timePicker1, &QTimeEdit::timeChanged, [&] { ++face; });
    QObject::connect(Picker.dateTimePickerShower, &QTimeEdit::timeChanged, [&] { ++box; });

    Picker.timePicker1->setTime(QTime(9, 15, 30));
    Picker.dateTimePickerShower->setTime(QTime(10, 0, 5));

    // Two edits, one in each control, must give each control two changes: its own and the one
    // copied over. A higher count would mean the copy echoed.
    EXPECT_EQ(face, 2);
    EXPECT_EQ(box, 2);
    EXPECT_EQ(Picker.timePicker1->time(), QTime(10, 0, 5));
}

TEST_F(TOrviDateTimePickerTest, ok_gives_the_calendar_day_with_the_time_of_the_time_box)
{
    Picker.Popup(Field, PickerTestDay + 0.9);
    // Replaces the 21:36 that came from 0.9. 14:30 is 14.5 / 24 = 0.604166 of a day, so the result
    // is 45356.604166, with nothing left of the old fraction.
    Picker.dateTimePickerShower->setTime(QTime(14, 30));

    QTest::mouseClick(Picker.btnOK, Qt::LeftButton);

    EXPECT_FALSE(Picker.isVisible());
    ASSERT_TRUE(Picked.has_value());
    EXPECT_DOUBLE_EQ(*Picked, PickerTestDay + 14.5 / 24);
    EXPECT_NEAR(*Picked, 45356.6041666, 1e-6);
}
