#pragma once
// The date-time drop-down: a month calendar for the day, a clock face and
// a time box for the time of day (kept in step), and "确定", which hands the
// picked moment on as a day serial.

#include "OrviDropDownBaseView.h"

#include <functional>

class QCalendarWidget;
class QPushButton;
class QTimeEdit;

class TOrviDateTimePicker : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    using TPickDateTimeEvent = std::function<void(double ADateTime)>;

    explicit TOrviDateTimePicker(QWidget *AOwner = nullptr);

    // Shows ADefaultDateTime and drops down beside AControl, tops level.
    void Popup(QWidget &AControl, double ADefaultDateTime);

    TPickDateTimeEvent OnPickDateTime;

    QCalendarWidget *monthCalendar1;
    // The clock face: the platform has none, so a second time box stands in.
    QTimeEdit *timePicker1;
    QTimeEdit *dateTimePickerShower;
    QPushButton *btnOK;

private:
    void SetTimeSilently(QTimeEdit &AEdit, const QTime &ATime);
    void Pick();

    // Set while one control follows another, so that the change does not echo.
    bool FIsUpdate = false;
};
