/*
 * Carries one scheduled task between the master form's columns and the dialog's controls.
 * UpdateFormView fills the controls from the columns; BeforeSave nulls the columns and writes back
 * those that the chosen type and month mode use. The checked type button decides which page shows
 * and which interval box is read or set, so the type has to be set before the interval and the
 * month page are loaded. Changes of type, week days and month choices end in DoOnChange, which
 * judges them anew and enables or disables "确定". Typed durations are judged twice: when the focus
 * leaves their list, and in CheckForm.
 */
#include "OrviScheduledTaskView.h"

#include "ErrorView.h"
#include "OrviBizContentProcess.h"
#include "OrviCheckListBox.h"
#include "OrviFormatDateTime.h"
#include "OrviMessageLayer.h"
#include "OrviPopupView.h"
#include "OrviRangeForm.h"
#include "OrviTemplateSelectView.h"

#include <QtCore/QDateTime>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>

namespace {

namespace Col {
const QString Name = QStringLiteral("m_name");
const QString Enabled = QStringLiteral("m_enabled");
const QString StartDateTime = QStringLiteral("m_start_date_time");
const QString ExpirationTime = QStringLiteral("m_expiration_time");
const QString TaskInterval = QStringLiteral("m_task_interval");
const QString TaskDuration = QStringLiteral("m_task_duration");
const QString Type = QStringLiteral("m_type");
const QString Interval = QStringLiteral("m_interval");
const QString MonthsOfYear = QStringLiteral("m_months_of_year");
const QString DaysOfMonth = QStringLiteral("m_days_of_month");
const QString IncludeLastDay = QStringLiteral("m_include_last_day");
const QString WeeksOfMonth = QStringLiteral("m_weeks_of_month");
const QString DaysOfWeek = QStringLiteral("m_days_of_week");
const QString Template = QStringLiteral("m_template");
// BeforeSave nulls the columns listed here, so a column missing from the list would keep its old
// value when the chosen type does not write it. The array copies the strings above and so has to
// stay below them.
const QString All[] = {Name,     Enabled,      StartDateTime, ExpirationTime, TaskInterval,
                       TaskDuration, Type,     Interval,      MonthsOfYear,   DaysOfMonth,
                       IncludeLastDay, WeeksOfMonth, DaysOfWeek, Template};
} // namespace Col

// The type buttons' tags index these.
const QString TypeWords[] = {QStringLiteral("Time"), QStringLiteral("Day"), QStringLiteral("Week"),
                             QStringLiteral("Month")};
// These index TypeWords, rbType and the pages of pgcType alike; the three orders have to change
// together.
constexpr int DayType = 1;
constexpr int WeekType = 2;
constexpr int MonthType = 3;
constexpr int MaxIntervalMinutes = 44640; // 31 days
// Shown for a stored interval of 0, which means no repetition and has no text of its own in the
// interval list.
constexpr int DefaultIntervalMinutes = 60;

const QString HintCaption = QStringLiteral("提示");
const QString InvalidTimeText = QStringLiteral("无效的时间格式！");
// Serves the column texts and the reading of DateTimeToStr's answer in MomentOf; the pickers'
// display formats are independent of it.
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The moment of a day serial.
QDateTime MomentOf(double ASerial)
{
    return QDateTime::fromString(TOrviFormatDateTime::DateTimeToStr(ASerial), DateTimeFormat);
}

QString MomentText(const QDateEdit &ADate, const QTimeEdit &ATime)
{
    return QDateTime(ADate.date(), ATime.time()).toString(DateTimeFormat);
}

void ShowMoment(QDateEdit &ADate, QTimeEdit &ATime, double ASerial)
{
    // A serial whose text does not fit the format gives an invalid moment, and the pickers ignore
    // an invalid date or time and keep what they show.
    const QDateTime moment = MomentOf(ASerial);
    ADate.setDate(moment.date());
    ATime.setTime(moment.time());
}

// The item of the list's text, else none: the text was typed.
int ItemOfText(const QComboBox &AList)
{
    // Looks the text up instead of asking for the current index, because typing or setEditText
    // leaves that index on the item selected before.
    return AList.findText(AList.currentText(), Qt::MatchExactly);
}

int ListMinutes(const QComboBox &AList, TOrviUnlimited AUnlimited)
{
    // An item answers with its stored minutes, other text is parsed: with "1小时" in the list,
    // "60分钟" is no item but gives 60 as well. Text that is no duration gives -1.
    const int item = ItemOfText(AList);
    return item >= 0 ? AList.itemData(item).toInt() : ParseDurationText(AList.currentText(), AUnlimited);
}

// Selects the item of those minutes, else shows them as typed text.
void ShowListMinutes(QComboBox &AList, int AMinutes, TOrviUnlimited AUnlimited)
{
    // 60 finds its item; 90 has none and appears as "90分钟", 120 as "2小时".
    const int item = AList.findData(AMinutes);
    if (item >= 0)
        AList.setCurrentIndex(item);
    else
        AList.setEditText(FormatDurationText(AMinutes, AUnlimited));
}

} // namespace

TOrviScheduledTaskView::~TOrviScheduledTaskView()
{
    // An open drop-down gives its list back while the view still stands.
    if (FPopup)
        FPopup->close();
}

QString TOrviScheduledTaskView::DateType() const
{
    for (std::size_t tag = 0; tag < rbType.size(); ++tag)
        if (rbType[tag]->isChecked())
            return TypeWords[tag];
    return QString();
}

void TOrviScheduledTaskView::SetDateType(const QString &AValue)
{
    for (std::size_t tag = 0; tag < rbType.size(); ++tag)
        if (TypeWords[tag] == AValue) {
            // setChecked emits no clicked signal, so the click handler is called by hand to turn
            // the page and judge "确定".
            rbType[tag]->setChecked(true);
            RadioBtnTypeClick();
        }
}

QString TOrviScheduledTaskView::StartDate() const
{
    return MomentText(*dtpStartDate, *dtpStartTime);
}

void TOrviScheduledTaskView::SetStartDate(const QString &AValue)
{
    const double now = TOrviFormatDateTime::GetNowTime();
    // An empty text is a task without a start yet and gets the default date; a text that cannot be
    // read falls back to now.
    const double start = AValue.isEmpty()
                             ? TOrviFormatDateTime::AssembleDateTime(now, TOrviFormatDateTime::GetDefaultDate())
                             : TOrviFormatDateTime::StrToDateTimeDef(AValue, now);
    ShowMoment(*dtpStartDate, *dtpStartTime, start);
}

QString TOrviScheduledTaskView::ExpirationDate() const
{
    // The pickers keep their moment while the box is unchecked, so the check box alone tells
    // whether there is an expiry.
    return chkExpiration->isChecked() ? MomentText(*dtpExpirationDate, *dtpExpirationTime) : QString();
}

void TOrviScheduledTaskView::SetExpirationDate(const QString &AValue)
{
    chkExpiration->setChecked(!AValue.isEmpty());
    // The pickers get a moment even without expiry, so that checking the box later starts from the
    // default date and time.
    const double fallback = TOrviFormatDateTime::AssembleDateTime(TOrviFormatDateTime::GetDefaultTime(),
                                                                  TOrviFormatDateTime::GetDefaultDate());
    ShowMoment(*dtpExpirationDate, *dtpExpirationTime, TOrviFormatDateTime::StrToDateTimeDef(AValue, fallback));
    chkExpirationClick();
}

int TOrviScheduledTaskView::Interval() const
{
    // Text left in the disabled list does not count. With the box checked, unreadable text comes
    // back as -1, which CheckInterval refuses.
    return chkInterval->isChecked() ? ListMinutes(*cbbInterval, TOrviUnlimited::Refused) : 0;
}

void TOrviScheduledTaskView::SetInterval(int AValue)
{
    // 0 unchecks the box and still puts 60 minutes in the list, ready for when repetition is
    // switched on.
    chkInterval->setChecked(AValue != 0);
    ShowListMinutes(*cbbInterval, AValue == 0 ? DefaultIntervalMinutes : AValue, TOrviUnlimited::Refused);
    chkIntervalClick();
}

int TOrviScheduledTaskView::ExecTime() const
{
    // 0 has two meanings here, unlimited and no repetition; Interval tells them apart, being 0 in
    // the second case.
    return chkInterval->isChecked() ? ListMinutes(*cbbDuration, TOrviUnlimited::Allowed) : 0;
}

void TOrviScheduledTaskView::SetExecTime(int AValue)
{
    // 0 selects "无限期", also for a task that does not repeat.
    ShowListMinutes(*cbbDuration, AValue, TOrviUnlimited::Allowed);
}

int TOrviScheduledTaskView::DateInterval() const
{
    if (rbType[DayType]->isChecked())
        return edtDayInterval->value();
    return rbType[WeekType]->isChecked() ? edtWeekInterval->value() : 0;
}

void TOrviScheduledTaskView::SetDateInterval(int AValue)
{
    // Goes by the checked type button, so SetDateType has to run first. The boxes hold 1 to 999,
    // and a stored 0 is shown as 1.
    if (rbType[DayType]->isChecked())
        edtDayInterval->setValue(AValue);
    else if (rbType[WeekType]->isChecked())
        edtWeekInterval->setValue(AValue);
}

void TOrviScheduledTaskView::RadioBtnTypeClick()
{
    // The buttons' handler gets no tag, so the checked one is searched for; its index is also its
    // page's index.
    for (std::size_t tag = 0; tag < rbType.size(); ++tag)
        if (rbType[tag]->isChecked())
            pgcType->setCurrentIndex(int(tag));
    DoOnChange();
}

void TOrviScheduledTaskView::RadioBtnMonthClick()
{
    // The mode decides whether the days or the weeks with week days count, so switching it can
    // change the answer without any box changing.
    DoOnChange();
}

void TOrviScheduledTaskView::DoOnChange()
{
    // Gathers the state of all pages whatever the type; CanConfirmTask picks what matters. The
    // month choices are read from the boxes' texts, not from the check lists, so a box has to be
    // refreshed from its list before this runs. A monthly task in week mode with weeks but no week
    // days leaves "确定" disabled.
    TOrviTaskChoice choice;
    choice.Type = DateType();
    choice.HasWeekDay = std::any_of(chkWeekDays.begin(), chkWeekDays.end(),
                                    [](const QCheckBox *ABox) { return ABox->isChecked(); });
    choice.HasMonths = !cbbMonths->text().isEmpty();
    choice.IsDayMode = rbMonthDays->isChecked();
    choice.HasDays = !cbbDays->text().isEmpty();
    choice.HasWeeks = !cbbWeeks->text().isEmpty();
    choice.HasWeekDays = !cbbWeekDays->text().isEmpty();
    btnOK->setEnabled(CanConfirmTask(choice));
}

void TOrviScheduledTaskView::chkIntervalClick()
{
    cbbInterval->setEnabled(chkInterval->isChecked());
    cbbDuration->setEnabled(chkInterval->isChecked());
}

void TOrviScheduledTaskView::chkExpirationClick()
{
    dtpExpirationDate->setEnabled(chkExpiration->isChecked());
    dtpExpirationTime->setEnabled(chkExpiration->isChecked());
}

void TOrviScheduledTaskView::MonthcbbEditClick(QLineEdit &ABox, TOrviCheckListBox &AList)
{
    // The callback puts the list's text into the box first, since DoOnChange reads the box. Box
    // and list are held by reference, which holds as both belong to the view.
    FPopup = TOrviPopupView::Execute(ABox, AList, [this, &ABox, &AList](QWidget *, QWidget *) {
        ABox.setText(AList.List().Text());
        DoOnChange();
    });
}

void TOrviScheduledTaskView::ComboBoxListExit(QComboBox &ACombo)
{
    // Both lists are read with unlimited allowed, so "无限期" or 0 in the interval list passes here
    // and is refused by CheckInterval. The flag drops further reports that arrive while one is
    // being shown or the focus is being put back.
    if (FIsReporting || ParseDurationText(ACombo.currentText(), TOrviUnlimited::Allowed) >= 0)
        return;
    FIsReporting = true;
    ShowHintMsg(InvalidTimeText, HintCaption);
    ACombo.setFocus();
    FIsReporting = false;
}

// Checked once the focus has moved on (and not come back), so that the
// report and the focus going back do not run inside the focus change.
bool TOrviScheduledTaskView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Opening a drop-down also takes the focus away, with the popup reason; that is no leaving of
    // the list and is not checked.
    if (AEvent->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(AEvent)->reason() != Qt::PopupFocusReason)
        if (auto *list = qobject_cast<QComboBox *>(AWatched))
            QMetaObject::invokeMethod(
                this,
                [this, list] {
                    if (!list->hasFocus())
                        ComboBoxListExit(*list);
                },
                Qt::QueuedConnection);
    // The event is passed on in every case; the filter just watches.
    return TOrviMasterFormDlg::eventFilter(AWatched, AEvent);
}

// A catalogue that cannot be read is shown; the name stays.
void TOrviScheduledTaskView::edtTemplateNameBtnClick()
{
    // Creating the selection view and choosing in it both stand inside the try, because an
    // exception must not leave a slot and pass through Qt's event loop.
    try {
        if (!FTemplateSelectView)
            FTemplateSelectView = std::make_unique<TOrviTemplateNameSelectView>(this, CreateBizPageService());
        // A copy is handed over, and the box takes it after a true answer, so a false answer or an
        // exception leaves the shown name alone.
        QString name = edtTemplateName->text();
        if (FTemplateSelectView->SelectTemplate(name))
            edtTemplateName->setText(name);
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

void TOrviScheduledTaskView::btnOKClick()
{
    Save();
}

void TOrviScheduledTaskView::btnCancelClick()
{
    CloseView();
}

// Answers false so that a check can report and fail in one return statement.
bool TOrviScheduledTaskView::Refuse(const QString &AMessage, QWidget &ABox)
{
    ShowHintMsg(AMessage, HintCaption);
    // A hidden or disabled box cannot take the focus usefully, so the message stands alone then.
    if (ABox.isVisible() && ABox.isEnabled())
        ABox.setFocus();
    return false;
}

bool TOrviScheduledTaskView::CheckInterval()
{
    // The list's own items lie between 5 and 60 minutes and need no check; typed text does.
    if (ItemOfText(*cbbInterval) < 0) {
        const int minutes = ParseDurationText(cbbInterval->currentText(), TOrviUnlimited::Refused);
        // Has to come before the range test, which -1 would also fail, so that unreadable text
        // gets the format message. "0分钟" gets the range message, "31天" is 44640 and passes, "32天"
        // is 46080 and is refused.
        if (minutes == -1)
            return Refuse(InvalidTimeText, *cbbInterval);
        if (minutes <= 0 || minutes > MaxIntervalMinutes)
            return Refuse(QStringLiteral("重复任务间隔必须大于等于1分钟，且小于等于31天！"), *cbbInterval);
    }
    // The duration is parsed even when it is an item. 0 passes as unlimited, and there is no upper
    // limit.
    if (ParseDurationText(cbbDuration->currentText(), TOrviUnlimited::Allowed) < 0)
        return Refuse(InvalidTimeText, *cbbDuration);
    return true;
}

bool TOrviScheduledTaskView::CheckForm()
{
    // The trim serves the test; BeforeSave writes the name as typed.
    if (edtName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("任务名称不能为空！"), *edtName);
    if (edtTemplateName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("选择模版不能为空！"), *edtTemplateName);
    // Without repetition the two lists are skipped, since Interval and ExecTime then answer 0
    // whatever text they hold.
    return !chkInterval->isChecked() || CheckInterval();
}

namespace {

std::vector<std::int64_t> IntArray(TOrviMasterForm &AForm, const QString &AColumn)
{
    // A column without values gives an empty vector, which checks nothing when loaded.
    std::vector<std::int64_t> values;
    for (int index = 0; index < AForm.GetAryPropCount(AColumn); ++index)
        values.push_back(AForm.GetIntAryPropValue(AColumn, index));
    return values;
}

} // namespace

void TOrviScheduledTaskView::UpdateFormView()
{
    TOrviMasterForm &task = MasterForm();
    edtName->setText(task.GetStrPropValue(Col::Name));
    chkEnabled->setChecked(task.GetBoolPropValue(Col::Enabled));
    SetStartDate(task.GetStrPropValue(Col::StartDateTime));
    SetExpirationDate(task.GetStrPropValue(Col::ExpirationTime));
    SetInterval(int(task.GetIntPropValue(Col::TaskInterval)));
    SetExecTime(int(task.GetIntPropValue(Col::TaskDuration)));
    // Has to precede the next two calls: SetDateInterval and LoadMonthPage both go by the checked
    // type.
    SetDateType(task.GetStrPropValue(Col::Type));
    SetDateInterval(int(task.GetIntPropValue(Col::Interval)));
    LoadMonthPage();
    edtTemplateName->setText(task.GetStrPropValue(Col::Template));
    // SetDateType has already judged the choices, but before the month page was loaded; this call
    // settles "确定" on the complete state.
    DoOnChange();
    // The page is captioned as the form.
    UpdateCaption(windowTitle());
}

void TOrviScheduledTaskView::LoadMonthPage()
{
    TOrviMasterForm &task = MasterForm();
    lstMonths->Load(IntArray(task, Col::MonthsOfYear));
    cbbMonths->setText(lstMonths->List().Text());
    lstWeeks->Load(IntArray(task, Col::WeeksOfMonth));
    cbbWeeks->setText(lstWeeks->List().Text());
    lstDays->Load(IntArray(task, Col::DaysOfMonth));
    // The last day has its own column and is added after Load, which unchecks everything first.
    if (task.GetBoolPropValue(Col::IncludeLastDay))
        lstDays->CheckValue(LastOfMonthValue);
    cbbDays->setText(lstDays->List().Text());
    // The week days column is shared: a monthly task's days go to the month page's list, another
    // type's to the week page's boxes. The mode is not stored but derived: no day text means week
    // mode. A task with just the last day has a text and so stays in day mode.
    if (DateType() == TypeWords[MonthType]) {
        lstWeekDays->Load(IntArray(task, Col::DaysOfWeek));
        cbbWeekDays->setText(lstWeekDays->List().Text());
        (cbbDays->text().isEmpty() ? rbMonthWeeks : rbMonthDays)->setChecked(true);
    } else {
        // Keeps a weekly task's days from showing up on the month page.
        lstWeekDays->Load({});
        cbbWeekDays->clear();
        LoadWeekDays();
    }
}

// Sunday is 1, Saturday 7.
void TOrviScheduledTaskView::LoadWeekDays()
{
    const std::vector<std::int64_t> days = IntArray(MasterForm(), Col::DaysOfWeek);
    // Box 0 stands for value 1, so a column holding 2 and 6 checks Monday and Friday. Each box
    // that changes runs DoOnChange through its toggled signal.
    for (std::size_t day = 0; day < chkWeekDays.size(); ++day)
        chkWeekDays[day]->setChecked(std::find(days.begin(), days.end(), std::int64_t(day) + 1) != days.end());
}

// Monday to Saturday, then Sunday.
std::vector<std::int64_t> TOrviScheduledTaskView::CheckedWeekDays() const
{
    std::vector<std::int64_t> days;
    // The remainder turns 7 into box 0, which puts Sunday last: with Sunday and Monday checked the
    // answer is 2, 1.
    for (std::size_t day = 1; day <= chkWeekDays.size(); ++day)
        if (chkWeekDays[day % chkWeekDays.size()]->isChecked())
            days.push_back(std::int64_t(day % chkWeekDays.size()) + 1);
    return days;
}

void TOrviScheduledTaskView::BeforeSave()
{
    TOrviMasterForm &task = MasterForm();
    // Clearing first keeps values of an earlier type from surviving: a monthly task turned daily
    // loses its months, days and weeks, as nothing below writes them again.
    for (const QString &column : Col::All)
        task.SetNullPropValue(column);
    task.SetStrPropValue(Col::Name, edtName->text());
    task.SetBoolPropValue(Col::Enabled, chkEnabled->isChecked());
    task.SetStrPropValue(Col::StartDateTime, StartDate());
    task.SetStrPropValue(Col::ExpirationTime, ExpirationDate());
    task.SetIntPropValue(Col::TaskInterval, Interval());
    task.SetIntPropValue(Col::TaskDuration, ExecTime());
    task.SetStrPropValue(Col::Type, DateType());
    task.SetIntPropValue(Col::Interval, DateInterval());
    if (DateType() == TypeWords[MonthType])
        SaveMonthPage();
    else if (DateType() == TypeWords[WeekType])
        task.SetIntAryPropValue(Col::DaysOfWeek, CheckedWeekDays());
    task.SetStrPropValue(Col::Template, edtTemplateName->text());
}

void TOrviScheduledTaskView::SaveMonthPage()
{
    TOrviMasterForm &task = MasterForm();
    task.SetIntAryPropValue(Col::MonthsOfYear, lstMonths->List().Save());
    // Just the chosen mode's columns are written, the other's stay null from BeforeSave.
    // LoadMonthPage depends on this, as it takes the mode from whether there are days.
    if (rbMonthDays->isChecked()) {
        task.SetIntAryPropValue(Col::DaysOfMonth, lstDays->List().Save());
        task.SetBoolPropValue(Col::IncludeLastDay, lstDays->List().IsValueChecked(LastOfMonthValue));
    } else {
        task.SetIntAryPropValue(Col::WeeksOfMonth, lstWeeks->List().Save());
        task.SetIntAryPropValue(Col::DaysOfWeek, lstWeekDays->List().Save());
    }
}

void TOrviScheduledTaskView::MasterFormHook()
{
    // Set in the column and not in the check box, which UpdateFormView fills from the column.
    MasterForm().SetBoolPropValue(Col::Enabled, true);
}

void RegisterScheduledTaskView()
{
    RegisterContentTypeView<TOrviScheduledTaskView>();
}
