/*
 * Lets the user pick a day and a time and reports them as one day serial, whole days plus the
 * fraction of a day. Popup splits the serial over the calendar and the two time boxes, and Pick
 * joins it again. The boxes follow each other through SetTimeSilently, with FIsUpdate shared by
 * every path that sets them.
 */
#include "OrviDateTimePicker.h"

#include <QtCore/QDate>
#include <QtCore/QScopeGuard>
#include <QtCore/QTime>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace {

constexpr double PickerSecsPerDay = 86400.0;

// Day 0 of the serial; serial 2 is 1 January 1900.
QDate PickerEpoch()
{
    return QDate(1899, 12, 30);
}

} // namespace

TOrviDateTimePicker::TOrviDateTimePicker(QWidget *AOwner)
    : TOrviDropDownBaseView(AOwner), monthCalendar1(new QCalendarWidget(this)), timePicker1(new QTimeEdit(this)),
      dateTimePickerShower(new QTimeEdit(this)), btnOK(new QPushButton(QStringLiteral("确定"), this))
{
    SetCaption(QStringLiteral("日期时间选择"));
    timePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    dateTimePickerShower->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(monthCalendar1);
    auto *times = new QHBoxLayout;
    times->addWidget(timePicker1);
    times->addWidget(dateTimePickerShower);
    times->addWidget(btnOK);
    layout->addLayout(times);
    connect(timePicker1, &QTimeEdit::timeChanged, this,
            [this](const QTime &ATime) { SetTimeSilently(*dateTimePickerShower, ATime); });
    connect(dateTimePickerShower, &QTimeEdit::timeChanged, this,
            [this](const QTime &ATime) { SetTimeSilently(*timePicker1, ATime); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Pick(); });
}

void TOrviDateTimePicker::SetTimeSilently(QTimeEdit &AEdit, const QTime &ATime)
{
    // Setting the other box makes it emit timeChanged as well; that second call ends here.
    if (FIsUpdate)
        return;
    FIsUpdate = true;
    const auto reset = qScopeGuard([this] { FIsUpdate = false; });
    AEdit.setTime(ATime);
}

void TOrviDateTimePicker::Popup(QWidget &AControl, double ADefaultDateTime)
{
    const double days = std::floor(ADefaultDateTime);
    // For 1.25 the day is 1 (31 December 1899) and 0.25 * 86400 * 1000 gives 21600000 ms, which is
    // 06:00:00.
    const QTime time = QTime(0, 0).addMSecs(int(std::llround((ADefaultDateTime - days) * PickerSecsPerDay * 1000)));
    {
        FIsUpdate = true;
        const auto reset = qScopeGuard([this] { FIsUpdate = false; });
        monthCalendar1->setSelectedDate(PickerEpoch().addDays(qint64(days)));
        timePicker1->setTime(time);
        dateTimePickerShower->setTime(time);
    }
    PopupAt(AControl, TOrviHornAlign::lhaRight, TOrviVertAlign::lvaTop);
}

// The calendar gives whole days only; the time of day is the time box's.
void TOrviDateTimePicker::Pick()
{
    // Hidden first, so the handler runs with the drop-down already closed, even when none is set.
    hide();
    if (!OnPickDateTime)
        return;
    const double days = double(PickerEpoch().daysTo(monthCalendar1->selectedDate()));
    // secsTo counts whole seconds: 06:00:00 on day 1 gives 1 + 21600 / 86400 = 1.25.
    OnPickDateTime(days + QTime(0, 0).secsTo(dateTimePickerShower->time()) / PickerSecsPerDay);
}
