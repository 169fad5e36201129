#pragma once
// The month calendar a calendar cell drops down: a 300 × 150 drop-down
// window (180 with the time line) with the weekday names, a day grid of six
// weeks, year and month steppers, a today button and, for date-time cells,
// hour, minute and second steppers. It edits date parts of its own; a
// release on a day (or on a time text) hands the date, plus the time when
// the time line shows, to the cell's CloseUp.
//
// Geometry is fixed in pixels whatever font "Tahoma" falls back to. Day
// cells are 40 × 16: column c at x 6 + 40c, the header row at y 3, day row
// r (1 to 6) at 16r + 10. Day row r, column c holds the day
// c + MonthOffset + 7(r - 1) when that lies in the month; MonthOffset puts
// the first in its weekday's column, Sunday in column 0. The bottom bars
// (date, then time) are 30 pixels high, ending at the bottom edge.

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>

class TGxCalendarCell;
class TGxPopupShadows;

enum class TGxCalendarPart : std::uint8_t {
    None, YearText, YearUp, YearDown, MonthText, MonthUp, MonthDown, Today,
    HourText, HourUp, HourDown, MinuteText, MinuteUp, MinuteDown, SecondText, SecondUp, SecondDown
};

class TGxPopupCalendar : public QWidget
{
public:
    static constexpr int CalendarWidth = 300;
    static constexpr int DateHeight = 150;
    static constexpr int DateTimeHeight = 180;

    TGxPopupCalendar(TGxCalendarCell &ACell, QWidget *AOwner);
    ~TGxPopupCalendar() override;

    TGxCalendarCell &Cell() const { return FCell; }
    bool ShowTimeControl() const { return FShowTimeControl; }
    // Sets the height and the bars' places.
    void SetShowTimeControl(bool AValue);

    // A day serial; the parts and the today text are derived from it. A
    // value outside the years 1 to 9999 gives the current date and time.
    double Date() const { return FDate; }
    void SetDate(double AValue);
    // The time of the parts as a day fraction.
    double Time() const { return FTime; }
    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }
    int Hour() const { return FHour; }
    int Minute() const { return FMinute; }
    int Second() const { return FSecond; }
    int MonthOffset() const { return FMonthOffset; }
    const QString &TodayText() const { return FToday; }
    // The date of the parts, plus their time with the time line.
    double SelectedDateTime() const;

    // The day of day row ARow (1 to 6), column ACol; 0 for a blank cell.
    int DayAt(int ACol, int ARow) const;
    // Day row 0 is the header of weekday names.
    static QRect DayCellRect(int ACol, int ARow);
    QRect PartRect(TGxCalendarPart APart) const;

    // Month and year steps keep the day within the new month; a year
    // outside 1 to 9999 is not reached. Time steps wrap the hour and carry
    // seconds into minutes and minutes into hours.
    void StepMonth(int ADelta);
    void StepYear(int ADelta);
    void StepHour(int ADelta);
    void StepMinute(int ADelta);
    void StepSecond(int ADelta);
    // Today's date, the time kept; the calendar stays open.
    void GoToday();
    // Moves the selected day by ADelta when it stays within the month.
    void MoveDay(int ADelta);
    // Page Up and Page Down step months (years with Shift or Ctrl), the
    // arrows move the day. True when the key was one of them.
    bool KeyDown(int AKey, Qt::KeyboardModifiers AShift);

    // Under the cell's button, with the shadows.
    void ShowPopup();
    void HidePopup();
    const TGxPopupShadows &Shadows() const { return *FShadows; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    struct TDayCell
    {
        int Col = -1;
        int Row = -1;
    };

    void DeriveParts();
    void SetDateParts(int AYear, int AMonth, int ADay);
    void SetTimeParts(int AHour, int AMinute, int ASecond);
    TDayCell DayCellAt(const QPoint &APoint) const;
    TDayCell SelectedCell() const;
    TGxCalendarPart PartAt(const QPoint &APoint) const;
    void PressPart(TGxCalendarPart APart);
    void SelectDay(int ADay);
    void PaintDays(QPainter &APainter);
    void PaintBars(QPainter &APainter);

    TGxCalendarCell &FCell;
    double FDate = 0;
    double FTime = 0;
    std::uint16_t FYear = 1899, FMonth = 12, FDay = 30;
    std::uint16_t FHour = 0, FMinute = 0, FSecond = 0;
    int FMonthOffset = 0;
    QString FToday;
    bool FShowTimeControl = false;
    std::unique_ptr<TGxPopupShadows> FShadows;
};
