/*
 * Shows a month calendar below which a date bar and an optional time bar let the user step the
 * value, and hands the chosen date-time to the cell that opened it. SetDate is the central entry:
 * it stores the serial, and DeriveParts splits it into the year, month, day and time fields that
 * painting, hit testing and stepping read. Date steps go back through SetDate, while time steps
 * write their fields directly. Presses work the arrows and Today; a release on a day or a time
 * text accepts and closes.
 */
#include "GxPopupCalendar.h"

#include "FormatSettings.h"
#include "GxCalendarCell.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxDropDown_p.h"
#include "GxFixedCellStyle.h"
#include "GxFormulaEnvironment.h"
#include "Screen.h"

#include <QtCore/QDate>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Day 0 of the date serials: 1 January 1900 is 2, and dates before the origin are negative.
const QDate GxSerialOrigin(1899, 12, 30);
constexpr int GxMsPerDay = 86400000;
constexpr int GxBarHeight = 30;

// A part of a bottom bar: x from the client left, y from the bar's top,
// both end-exclusive.
struct TGxPartPlace
{
    TGxCalendarPart Part;
    bool TimeBar;
    int X1, X2, Y1, Y2;
};

constexpr TGxPartPlace GxPartPlaces[] = {
    {TGxCalendarPart::YearText, false, 12, 52, 8, 22},    {TGxCalendarPart::YearUp, false, 52, 68, 6, 14},
    {TGxCalendarPart::YearDown, false, 52, 68, 15, 23},   {TGxCalendarPart::MonthText, false, 70, 100, 8, 22},
    {TGxCalendarPart::MonthUp, false, 100, 116, 6, 14},   {TGxCalendarPart::MonthDown, false, 100, 116, 15, 23},
    {TGxCalendarPart::Today, false, 140, 280, 7, 23},     {TGxCalendarPart::HourText, true, 12, 52, 8, 22},
    {TGxCalendarPart::HourUp, true, 52, 68, 6, 14},       {TGxCalendarPart::HourDown, true, 52, 68, 15, 23},
    {TGxCalendarPart::MinuteText, true, 70, 100, 8, 22},  {TGxCalendarPart::MinuteUp, true, 100, 116, 6, 14},
    {TGxCalendarPart::MinuteDown, true, 100, 116, 15, 23}, {TGxCalendarPart::SecondText, true, 130, 160, 8, 22},
    {TGxCalendarPart::SecondUp, true, 160, 176, 6, 14},   {TGxCalendarPart::SecondDown, true, 160, 176, 15, 23},
};

// A date serial and a day fraction as one date-time (the fraction counts
// away from zero for dates before the origin).
double GxDateTime(double ADate, double ATime)
{
    // A serial of -1 with time 0.25 becomes -1.25, which is 06:00 on 29 December 1899. DeriveParts
    // undoes this with trunc and fabs; floor would land a day early.
    return ADate < 0 ? ADate - ATime : ADate + ATime;
}

double GxDateSerial(int AYear, int AMonth, int ADay)
{
    return double(GxSerialOrigin.daysTo(QDate(AYear, AMonth, ADay)));
}

int GxDaysInMonth(int AYear, int AMonth)
{
    return QDate(AYear, AMonth, 1).daysInMonth();
}

} // namespace

TGxPopupCalendar::TGxPopupCalendar(TGxCalendarCell &ACell, QWidget *AOwner)
    : QWidget(AOwner), FCell(ACell), FShadows(std::make_unique<TGxPopupShadows>(this))
{
    GxMakePopup(*this);
    // Moves then arrive with no button held, so hovering selects days.
    setMouseTracking(true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    setFont(tahoma);
    resize(CalendarWidth, DateHeight);
    SetDate(0);
}

TGxPopupCalendar::~TGxPopupCalendar() = default;

void TGxPopupCalendar::SetShowTimeControl(bool AValue)
{
    FShowTimeControl = AValue;
    resize(CalendarWidth, AValue ? DateTimeHeight : DateHeight);
    update();
}

void TGxPopupCalendar::SetDate(double AValue)
{
    static const double first = GxDateSerial(1, 1, 1), last = GxDateSerial(9999, 12, 31) + 1;
    // A value outside the range, NaN included, is replaced by the current time. The upper bound is
    // the midnight after the last day, so times on that day still pass.
    FDate = AValue >= first && AValue < last ? AValue : TGxFormulaEnvironment::Current().Now();
    DeriveParts();
    update();
}

void TGxPopupCalendar::DeriveParts()
{
    const double date = std::trunc(FDate);
    const QDate day = GxSerialOrigin.addDays(qint64(date));
    FYear = std::uint16_t(day.year());
    FMonth = std::uint16_t(day.month());
    FDay = std::uint16_t(day.day());
    // The first's weekday, Sunday 1 to Saturday 7.
    const int weekday = QDate(FYear, FMonth, 1).dayOfWeek() % 7 + 1;
    // The day number that falls in column 0 of the first week, zero or negative unless the month
    // starts on a Sunday. A month starting on Wednesday has weekday 4 and offset -2, which puts
    // day 1 in column 3.
    FMonthOffset = 2 - weekday;
    const QDate today = GxSerialOrigin.addDays(qint64(std::floor(TGxFormulaEnvironment::Current().Now())));
    FToday = QStringLiteral("今天是%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day());
    // Rounding to whole milliseconds absorbs the error of the binary fraction: 0.75 gives
    // 64800000, or 18:00:00. The clip keeps a fraction that rounds up to a full day at 23:59:59.
    const auto ms = std::min<long long>(std::llround(std::fabs(FDate - date) * GxMsPerDay), GxMsPerDay - 1);
    FHour = std::uint16_t(ms / 3600000);
    FMinute = std::uint16_t(ms / 60000 % 60);
    FSecond = std::uint16_t(ms / 1000 % 60);
    // Rebuilt from whole seconds, so milliseconds in the given value do not reach
    // SelectedDateTime.
    FTime = (FHour * 3600 + FMinute * 60 + FSecond) / 86400.0;
}

void TGxPopupCalendar::SetDateParts(int AYear, int AMonth, int ADay)
{
    // The day is cut to the month's length: 31 January stepped by one month becomes 28 or 29
    // February, and a further step keeps that shorter day. The time of day is carried over.
    SetDate(GxDateTime(GxDateSerial(AYear, AMonth, std::min(ADay, GxDaysInMonth(AYear, AMonth))), FTime));
}

void TGxPopupCalendar::SetTimeParts(int AHour, int AMinute, int ASecond)
{
    FHour = std::uint16_t(AHour);
    FMinute = std::uint16_t(AMinute);
    FSecond = std::uint16_t(ASecond);
    FTime = (AHour * 3600 + AMinute * 60 + ASecond) / 86400.0;
    // Set directly instead of through SetDate, which would derive all the parts again; the date is
    // unchanged, so only the time texts need repainting.
    FDate = GxDateTime(GxDateSerial(FYear, FMonth, FDay), FTime);
    update(PartRect(TGxCalendarPart::HourText).united(PartRect(TGxCalendarPart::SecondText)));
}

double TGxPopupCalendar::SelectedDateTime() const
{
    return GxDateTime(GxDateSerial(FYear, FMonth, FDay), FShowTimeControl ? FTime : 0);
}

int TGxPopupCalendar::DayAt(int ACol, int ARow) const
{
    // With offset -2, column 3 of row 1 is day 1 and column 0 of row 2 is day 5. Row 0 holds the
    // weekday names, and cells outside the month give 0.
    const int day = ACol + FMonthOffset + 7 * (ARow - 1);
    return ARow >= 1 && day >= 1 && day <= GxDaysInMonth(FYear, FMonth) ? day : 0;
}

QRect TGxPopupCalendar::DayCellRect(int ACol, int ARow)
{
    return QRect(6 + 40 * ACol, ARow == 0 ? 3 : 16 * ARow + 10, 40, 16);
}

QRect TGxPopupCalendar::PartRect(TGxCalendarPart APart) const
{
    const auto place = std::find_if(std::begin(GxPartPlaces), std::end(GxPartPlaces),
                                    [APart](const TGxPartPlace &AEntry) { return AEntry.Part == APart; });
    // A hidden time part gets a null rectangle, which contains no point, so PartAt cannot hit it.
    if (place == std::end(GxPartPlaces) || (place->TimeBar && !FShowTimeControl))
        return {};
    // The bars are placed from the bottom: the time bar takes the last 30 pixels and, when shown,
    // pushes the top of the date bar up to 60. The corners of a QRect are inclusive, hence the - 1
    // on the table's ends.
    const int top = height() - (place->TimeBar || !FShowTimeControl ? GxBarHeight : 2 * GxBarHeight);
    return QRect(QPoint(place->X1, top + place->Y1), QPoint(place->X2 - 1, top + place->Y2 - 1));
}

TGxCalendarPart TGxPopupCalendar::PartAt(const QPoint &APoint) const
{
    for (const TGxPartPlace &place : GxPartPlaces) {
        if (PartRect(place.Part).contains(APoint))
            return place.Part;
    }
    return TGxCalendarPart::None;
}

TGxPopupCalendar::TDayCell TGxPopupCalendar::DayCellAt(const QPoint &APoint) const
{
    for (int row = 1; row < 7; ++row)
        for (int col = 0; col < 7; ++col)
            if (DayCellRect(col, row).contains(APoint) && DayAt(col, row) != 0)
                return {col, row};
    return {};
}

TGxPopupCalendar::TDayCell TGxPopupCalendar::SelectedCell() const
{
    // The inverse of DayAt: day 5 with offset -2 has index 7, so column 0 of row 2. The latest
    // case, day 31 with offset -5, has index 36 and lands in row 6, so six week rows are enough.
    const int index = FDay - FMonthOffset;
    return {index % 7, index / 7 + 1};
}

void TGxPopupCalendar::StepMonth(int ADelta)
{
    // Counting months from year 0 makes the carry plain: December 2023 plus one is 24288, which
    // splits into January 2024. A step that leaves the years 1 to 9999 is ignored.
    const int months = FYear * 12 + (FMonth - 1) + ADelta;
    if (months / 12 >= 1 && months / 12 <= 9999)
        SetDateParts(months / 12, months % 12 + 1, FDay);
}

void TGxPopupCalendar::StepYear(int ADelta)
{
    StepMonth(12 * ADelta);
}

void TGxPopupCalendar::StepHour(int ADelta)
{
    // Adding 24 before the second % 24 corrects a negative remainder: 0 - 1 gives -1, then 23. The
    // hour wraps without changing the date.
    SetTimeParts(((FHour + ADelta) % 24 + 24) % 24, FMinute, FSecond);
}

void TGxPopupCalendar::StepMinute(int ADelta)
{
    const int minute = FMinute + ADelta;
    if (minute > 59) {
        // The minute is stored before the hour steps, because StepHour passes the current FMinute
        // on. 10:59 plus one becomes 11:00.
        SetTimeParts(FHour, 0, FSecond);
        StepHour(1);
    } else if (minute < 0) {
        SetTimeParts(FHour, 59, FSecond);
        StepHour(-1);
    } else {
        SetTimeParts(FHour, minute, FSecond);
    }
}

void TGxPopupCalendar::StepSecond(int ADelta)
{
    const int second = FSecond + ADelta;
    if (second > 59) {
        // The same carry one level down: 23:59:59 plus one second runs through the minute and the
        // hour to 00:00:00 on the same date.
        SetTimeParts(FHour, FMinute, second % 60);
        StepMinute(second / 60);
    } else if (second < 0) {
        SetTimeParts(FHour, FMinute, 59);
        StepMinute(-1);
    } else {
        SetTimeParts(FHour, FMinute, second);
    }
}

void TGxPopupCalendar::GoToday()
{
    // Takes the day from the clock but keeps the time of day chosen so far.
    SetDate(GxDateTime(std::floor(TGxFormulaEnvironment::Current().Now()), FTime));
}

void TGxPopupCalendar::MoveDay(int ADelta)
{
    const int day = FDay + ADelta;
    // A move past either end of the month is ignored, not carried into the next one.
    if (day >= 1 && day <= GxDaysInMonth(FYear, FMonth))
        SelectDay(day);
}

void TGxPopupCalendar::SelectDay(int ADay)
{
    // Mouse moves within the selected cell end here, without a repaint.
    if (ADay == FDay)
        return;
    const TDayCell old = SelectedCell();
    SetDateParts(FYear, FMonth, ADay);
    update(DayCellRect(old.Col, old.Row));
}

bool TGxPopupCalendar::KeyDown(int AKey, Qt::KeyboardModifiers AShift)
{
    // Page Up goes forward in time, Page Down back. A handled key returns true even when its step
    // was refused at a limit.
    const bool byYear = AShift.testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier);
    switch (AKey) {
    case Qt::Key_PageUp:
        byYear ? StepYear(1) : StepMonth(1);
        return true;
    case Qt::Key_PageDown:
        byYear ? StepYear(-1) : StepMonth(-1);
        return true;
    case Qt::Key_Left:
        MoveDay(-1);
        return true;
    case Qt::Key_Right:
        MoveDay(1);
        return true;
    case Qt::Key_Up:
        MoveDay(-7);
        return true;
    case Qt::Key_Down:
        MoveDay(7);
        return true;
    default:
        return false;
    }
}

void TGxPopupCalendar::ShowPopup()
{
    const QRect bounds = GxDropDownRect(FCell, width(), height());
    setGeometry(bounds);
    show();
    raise();
    repaint();
    FShadows->Show(bounds);
}

void TGxPopupCalendar::HidePopup()
{
    FShadows->Hide();
    hide();
}

void TGxPopupCalendar::PressPart(TGxCalendarPart APart)
{
    switch (APart) {
    case TGxCalendarPart::YearUp: StepYear(1); break;
    case TGxCalendarPart::YearDown: StepYear(-1); break;
    case TGxCalendarPart::MonthUp: StepMonth(1); break;
    case TGxCalendarPart::MonthDown: StepMonth(-1); break;
    case TGxCalendarPart::Today: GoToday(); break;
    case TGxCalendarPart::HourUp: StepHour(1); break;
    case TGxCalendarPart::HourDown: StepHour(-1); break;
    case TGxCalendarPart::MinuteUp: StepMinute(1); break;
    case TGxCalendarPart::MinuteDown: StepMinute(-1); break;
    case TGxCalendarPart::SecondUp: StepSecond(1); break;
    case TGxCalendarPart::SecondDown: StepSecond(-1); break;
    default: break;
    }
}

void TGxPopupCalendar::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton)
        PressPart(PartAt(AEvent->position().toPoint()));
}

void TGxPopupCalendar::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (const TDayCell cell = DayCellAt(AEvent->position().toPoint()); cell.Row > 0)
        SelectDay(DayAt(cell.Col, cell.Row));
}

// Accepting hands the value to the cell, which frees this calendar.
void TGxPopupCalendar::mouseReleaseEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    const QPoint point = AEvent->position().toPoint();
    const TGxCalendarPart part = PartAt(point);
    const bool onTime = part == TGxCalendarPart::HourText || part == TGxCalendarPart::MinuteText ||
                        part == TGxCalendarPart::SecondText;
    const TDayCell cell = DayCellAt(point);
    // Selected here too, in case no move came before the release, so that the value handed over is
    // the day under the pointer.
    if (cell.Row > 0)
        SelectDay(DayAt(cell.Col, cell.Row));
    // The arrows, the year and month texts and Today leave the calendar open. CloseUp stays the
    // last statement, because no member may be used after it.
    if (cell.Row > 0 || onTime)
        FCell.CloseUp(true, SelectedDateTime());
}

void TGxPopupCalendar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TGxFixedCellStyle &fixed = FCell.Grid().FixedCellStyle();
    TGxCanvasHelper::PaintGradient2(painter, rect(), fixed.GetBgColors(0), fixed.GradientStart(),
                                    fixed.GradientStop());
    painter.setFont(font());
    PaintDays(painter);
    PaintBars(painter);
    painter.setPen(Qt::black);
    TGxCanvasHelper::DrawGdiLine(painter, 0, 22, width(), 22);
}

void TGxPopupCalendar::PaintDays(QPainter &APainter)
{
    const TDayCell selected = SelectedCell();
    APainter.fillRect(DayCellRect(selected.Col, selected.Row), plat::SysColor(plat::COLOR_BTNFACE));
    const auto &names = plat::FormatSettings::Current().ShortDayNames;
    constexpr int centred = Qt::AlignCenter | Qt::TextSingleLine;
    APainter.setPen(Qt::black);
    // Column 0 is Sunday, so the name list has to start with Sunday; the same column is drawn in
    // red below.
    for (int col = 0; col < 7; ++col)
        APainter.drawText(DayCellRect(col, 0), centred, names[std::size_t(col)]);
    for (int row = 1; row < 7; ++row)
        for (int col = 0; col < 7; ++col) {
            if (const int day = DayAt(col, row); day != 0) {
                APainter.setPen(col == 0 ? QColor(255, 0, 0) : QColor(Qt::black));
                APainter.drawText(DayCellRect(col, row), centred, QString::number(day));
            }
        }
}

void TGxPopupCalendar::PaintBars(QPainter &APainter)
{
    constexpr int rightAligned = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    const auto stepper = [&](TGxCalendarPart AText, int AValue, const QString &AUnit) {
        // Relies on the enumerators of each group standing in the order text, up, down.
        const auto index = int(AText);
        APainter.setPen(Qt::black);
        APainter.drawText(PartRect(AText), rightAligned, QString::number(AValue) + AUnit);
        TGxCanvasHelper::DrawUpArrow(APainter, PartRect(TGxCalendarPart(index + 1)));
        TGxCanvasHelper::DrawDownArrow(APainter, PartRect(TGxCalendarPart(index + 2)));
    };
    stepper(TGxCalendarPart::YearText, FYear, QStringLiteral("年"));
    stepper(TGxCalendarPart::MonthText, FMonth, QStringLiteral("月"));
    const QRect today = PartRect(TGxCalendarPart::Today);
    APainter.fillRect(today, QColor(255, 153, 0));
    APainter.setPen(Qt::black);
    APainter.drawText(today, Qt::AlignCenter | Qt::TextSingleLine, FToday);
    if (!FShowTimeControl)
        return;
    stepper(TGxCalendarPart::HourText, FHour, QStringLiteral("时"));
    stepper(TGxCalendarPart::MinuteText, FMinute, QStringLiteral("分"));
    stepper(TGxCalendarPart::SecondText, FSecond, QStringLiteral("秒"));
}
