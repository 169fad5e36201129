#pragma once
// "计划任务": one scheduled task of the platform, a named task that runs a
// template's job once, daily, weekly or monthly, with an optional
// repetition inside the day and an optional expiry. The task is the single
// row of the dialog's master form, read and written by column name; "确定"
// checks the task and saves it as a master form, "取消" closes the view.
// The month page's boxes show hidden check lists, which drop down in a
// popup under their box. Messages are hint layers captioned "提示".
// Main thread only.

#include "OrviBaseFormDlg.h"

#include <QtCore/QPointer>

#include <array>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class QToolButton;
class TOrviCheckListBox;
class TOrviPopupView;
class TOrviTemplateNameSelectView;

class TOrviScheduledTaskView : public TOrviMasterFormDlg
{
    Q_OBJECT
public:
    explicit TOrviScheduledTaskView(QWidget *AOwner = nullptr);
    ~TOrviScheduledTaskView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-scheduledtask+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("scheduledTaskView"); }

    // The first failure is shown and its box focused: an empty name or
    // template, an invalid or out-of-range typed interval, an invalid
    // duration.
    bool CheckForm() override;

    // "Time", "Day", "Week" or "Month"; another word changes nothing.
    QString DateType() const;
    void SetDateType(const QString &AValue);
    // "yyyy-MM-dd HH:mm:ss"; empty puts today and the current time.
    QString StartDate() const;
    void SetStartDate(const QString &AValue);
    // Empty without expiry.
    QString ExpirationDate() const;
    void SetExpirationDate(const QString &AValue);
    // Minutes; 0 without repetition.
    int Interval() const;
    void SetInterval(int AValue);
    // The repetition's duration in minutes, 0 unlimited (and without
    // repetition).
    int ExecTime() const;
    void SetExecTime(int AValue);
    // Every N days or weeks; 0 for the other types.
    int DateInterval() const;
    void SetDateInterval(int AValue);

    void RadioBtnTypeClick();
    void RadioBtnMonthClick();
    // Enables "确定" as the task's choices allow.
    void DoOnChange();
    void chkIntervalClick();
    void chkExpirationClick();
    // Drops the box's check list down under it.
    void MonthcbbEditClick(QLineEdit &ABox, TOrviCheckListBox &AList);
    // A typed text that is no duration is reported; the focus goes back.
    void ComboBoxListExit(QComboBox &ACombo);
    void edtTemplateNameBtnClick();
    void btnOKClick();
    void btnCancelClick();

    QLineEdit *edtName;
    std::array<QRadioButton *, 4> rbType;
    QDateEdit *dtpStartDate;
    QTimeEdit *dtpStartTime;
    QStackedWidget *pgcType;
    QSpinBox *edtDayInterval;
    QSpinBox *edtWeekInterval;
    // Sunday to Saturday.
    std::array<QCheckBox *, 7> chkWeekDays;
    QRadioButton *rbMonthDays;
    QRadioButton *rbMonthWeeks;
    QLineEdit *cbbMonths;
    QLineEdit *cbbDays;
    QLineEdit *cbbWeeks;
    QLineEdit *cbbWeekDays;
    TOrviCheckListBox *lstMonths;
    TOrviCheckListBox *lstDays;
    TOrviCheckListBox *lstWeeks;
    TOrviCheckListBox *lstWeekDays;
    QCheckBox *chkInterval;
    QComboBox *cbbInterval;
    QComboBox *cbbDuration;
    QCheckBox *chkExpiration;
    QDateEdit *dtpExpirationDate;
    QTimeEdit *dtpExpirationTime;
    QCheckBox *chkEnabled;
    QLineEdit *edtTemplateName;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void UpdateFormView() override;
    void BeforeSave() override;
    // A new task is enabled.
    void MasterFormHook() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    class TBuilder;

    void LoadMonthPage();
    void SaveMonthPage();
    void LoadWeekDays();
    std::vector<std::int64_t> CheckedWeekDays() const;
    // Reports AMessage and focuses ABox; false.
    bool Refuse(const QString &AMessage, QWidget &ABox);
    bool CheckInterval();

    std::unique_ptr<TOrviTemplateNameSelectView> FTemplateSelectView;
    QPointer<TOrviPopupView> FPopup;
    bool FIsReporting = false;
};

// Under its content type.
void RegisterScheduledTaskView();
