/*
 * Runs the scheduled task form against a test server that holds a demo task. SetUp opens the
 * stored task in the view; a test then edits the form's widgets or calls its setters, saves
 * through DoSave or the OK button, and reads the row back from the server. Hints are recorded as
 * title and text, so a refusal shows up as an entry there and, where it matters, as the absence of
 * posts. Lists that drop down from the month boxes work through the popup view and return to the
 * form when it closes.
 */
#include "OrviScheduledTaskView.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "GxTreeNode.h"
#include "OrviCheckListBox.h"
#include "OrviPopupView.h"
#include "OrviRangeForm.h"
#include "TableSelectView.h"
#include "VornTreeView.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

const QString TaskPath = QStringLiteral("/app/计划任务/1");
// The page of the demo's browser window at its first size, 1061 x 593: the
// window less its tab strip, tool bar and status bar.
constexpr QSize DemoPageSize(1061, 504);

// The demo's daily sales task in the scheduled task view of its page;
// hint layers are recorded, not shown.
class TScheduledTaskViewTest : public designtemplatetest::TDesignerTestBed
{
protected:
    TScheduledTaskViewTest() : designtemplatetest::TDesignerTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        designtemplatetest::TDesignerTestBed::SetUp();
        RegisterScheduledTaskView();
        FView = Open<TOrviScheduledTaskView>(TaskPath);
        ASSERT_TRUE(FView);
        FServer.Reset();
    }
    void TearDown() override
    {
        // The view goes first, while the test bed it was opened in is still standing.
        FView.reset();
        designtemplatetest::TDesignerTestBed::TearDown();
    }

    TOrviScheduledTaskView &View() const { return *FView; }
    // The stored task's columns, by name.
    QMap<QString, QString> StoredTask() const
    {
        const plat::JsonPtr table = FServer.Get(TaskPath)->Get("dataTableList")->At(0);
        QMap<QString, QString> row;
        const plat::JsonPtr values = table->Get("valueList")->At(0);
        // Names and values come as two parallel lists, matched by position. The values are kept as
        // JSON text, so a string includes its quotes and an empty string, "\"\"", can be told from
        // null.
        for (int column = 0; column < table->Get("fieldList")->Count(); ++column)
            row[table->Get("fieldList")->At(column)->AsString()] = values->At(column)->AsJson();
        return row;
    }
    // The hint layers shown since the last call.
    QStringList Hints()
    {
        // Reading empties the record, so each expectation sees only the hints added since the one
        // before.
        QStringList hints = FShown;
        FShown.clear();
        return hints;
    }
    static void Type(QComboBox &AList, const QString &AText) { AList.setEditText(AText); }

    std::unique_ptr<TOrviScheduledTaskView> FView;
};

} // namespace

TEST_F(TScheduledTaskViewTest, the_demo_task_fills_the_form)
{
    EXPECT_EQ(View().edtName->text(), "每日销售汇总");
    EXPECT_EQ(View().DateType(), "Day");
    EXPECT_EQ(View().DateInterval(), 1);
    EXPECT_EQ(View().StartDate(), "2024-05-15 08:00:00");
    EXPECT_TRUE(View().chkInterval->isChecked());
    EXPECT_EQ(View().cbbInterval->currentText(), "1小时");
    EXPECT_EQ(View().cbbDuration->currentText(), "12小时");
    // Both times are counted in minutes: 1小时 is 60 and 12小时 is 720.
    EXPECT_EQ(View().Interval(), 60);
    EXPECT_EQ(View().ExecTime(), 720);
    EXPECT_FALSE(View().chkExpiration->isChecked());
    EXPECT_EQ(View().ExpirationDate(), "");
    EXPECT_TRUE(View().chkEnabled->isChecked());
    EXPECT_EQ(View().edtTemplateName->text(), "销售订单");
    EXPECT_EQ(View().windowTitle(), "计划任务");
    EXPECT_EQ(View().GetFormViewClassID(), "scheduledTaskView");
}

TEST_F(TScheduledTaskViewTest, saved_unchanged_the_task_keeps_its_row)
{
    const QMap<QString, QString> before = StoredTask();

    ASSERT_TRUE(View().DoSave(false));

    // The save may add the record's lock column; every stored value stays.
    const QMap<QString, QString> after = StoredTask();
    for (auto column = before.begin(); column != before.end(); ++column)
        EXPECT_EQ(after.value(column.key()), column.value()) << column.key().toStdString();
    // The row has two ways of holding nothing, an empty string for the expiry and null for the
    // months, and the save must not turn one into the other.
    EXPECT_EQ(before.value("m_expiration_time"), "\"\"");
    EXPECT_EQ(before.value("m_months_of_year"), "null");
}

TEST_F(TScheduledTaskViewTest, an_interval_of_thirty_minutes_and_ok_reach_the_server)
{
    View().cbbInterval->setCurrentText("30分钟");

    View().btnOK->click();

    EXPECT_EQ(StoredTask().value("m_task_interval"), "30");
    EXPECT_EQ(StoredTask().value("m_task_duration"), "720");
    EXPECT_TRUE(Hints().isEmpty());
}

TEST_F(TScheduledTaskViewTest, an_interval_of_zero_shows_one_hour_with_repetition_off)
{
    // Zero means no repetition. The box still shows 1小时 as a proposal, but it is disabled, and
    // both Interval() and ExecTime() give 0 while the tick is off, whatever the boxes say.
    View().SetInterval(0);

    EXPECT_FALSE(View().chkInterval->isChecked());
    EXPECT_EQ(View().cbbInterval->currentText(), "1小时");
    EXPECT_FALSE(View().cbbInterval->isEnabled());
    EXPECT_EQ(View().Interval(), 0);
    EXPECT_EQ(View().ExecTime(), 0);
    // A value other than zero ticks the box again. 90 is not a whole number of hours and is shown
    // in minutes.
    View().SetInterval(90);
    EXPECT_TRUE(View().chkInterval->isChecked());
    EXPECT_EQ(View().cbbInterval->currentText(), "90分钟");
    // For the duration, zero means without limit and does not switch the repetition off.
    View().SetExecTime(0);
    EXPECT_EQ(View().cbbDuration->currentText(), "无限期");
}

TEST_F(TScheduledTaskViewTest, typed_intervals_up_to_31_days_are_accepted)
{
    struct TCase
    {
        QString Typed;
        QStringList Hints;
    };
    // 31 days are 31 x 1440 = 44640 minutes, the last value accepted. 0 and 44641 parse but lie
    // outside the range, while abc does not parse at all and gets the other hint.
    const TCase cases[] = {
        {"44640", {}},
        {"44641", {"提示|重复任务间隔必须大于等于1分钟，且小于等于31天！"}},
        {"0", {"提示|重复任务间隔必须大于等于1分钟，且小于等于31天！"}},
        {"abc", {"提示|无效的时间格式！"}},
        {"2 小时", {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Type(*View().cbbInterval, c.Typed);

        EXPECT_EQ(View().CheckForm(), c.Hints.isEmpty());

        EXPECT_EQ(Hints(), c.Hints);
    }
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TScheduledTaskViewTest, a_duration_that_does_not_parse_is_refused)
{
    Type(*View().cbbDuration, "1小时30分钟");

    EXPECT_FALSE(View().CheckForm());

    EXPECT_EQ(Hints(), QStringList{"提示|无效的时间格式！"});
}

TEST_F(TScheduledTaskViewTest, leaving_a_list_with_typed_text_that_is_no_time_reports_it_and_keeps_the_focus)
{
    View().show();
    // The view must be the active window, otherwise setFocus would not move the focus and nothing
    // would be left.
    QApplication::setActiveWindow(&View());
    View().cbbInterval->setFocus();
    Type(*View().cbbInterval, "abc");

    View().edtName->setFocus();
    // The focus is brought back by a queued call, since it cannot be settled while the change is
    // still going on; the call has to be delivered here before the focus is looked at.
    QCoreApplication::sendPostedEvents(&View(), QEvent::MetaCall);

    EXPECT_EQ(Hints(), QStringList{"提示|无效的时间格式！"});
    EXPECT_TRUE(View().cbbInterval->hasFocus());
    // The check on leaving the box lets 无限期 through for the interval too.
    Type(*View().cbbInterval, "无限期");
    View().edtName->setFocus();
    QCoreApplication::sendPostedEvents(&View(), QEvent::MetaCall);
    EXPECT_TRUE(Hints().isEmpty());
    EXPECT_TRUE(View().edtName->hasFocus());
}

TEST_F(TScheduledTaskViewTest, the_name_then_the_template_must_be_given_and_nothing_is_posted_without)
{
    View().show();
    QApplication::setActiveWindow(&View());
    View().edtName->clear();
    View().edtTemplateName->clear();

    View().btnOK->click();

    // Both fields are empty but one hint appears: the check stops at the first fault, name before
    // template, and puts the focus there.
    EXPECT_EQ(Hints(), QStringList{"提示|任务名称不能为空！"});
    EXPECT_TRUE(View().edtName->hasFocus());
    View().edtName->setText("周报");
    View().btnOK->click();
    EXPECT_EQ(Hints(), QStringList{"提示|选择模版不能为空！"});
    EXPECT_TRUE(View().edtTemplateName->hasFocus());
    EXPECT_TRUE(Posts().isEmpty());
}

TEST_F(TScheduledTaskViewTest, a_week_needs_a_day_and_an_unknown_type_changes_nothing)
{
    View().SetDateType("Week");
    // All days are cleared first, so the result does not depend on what the type switch leaves
    // ticked.
    for (QCheckBox *day : View().chkWeekDays)
        day->setChecked(false);
    EXPECT_FALSE(View().btnOK->isEnabled());

    View().chkWeekDays[3]->setChecked(true);
    EXPECT_TRUE(View().btnOK->isEnabled());

    View().SetDateType("Year");
    EXPECT_EQ(View().DateType(), "Week");
    // Neither an unknown type nor a different spelling of the current one moves the form away from
    // Week.
    View().SetDateType("week");
    EXPECT_EQ(View().DateType(), "Week");
}

TEST_F(TScheduledTaskViewTest, a_week_saves_monday_to_saturday_then_sunday)
{
    View().SetDateType("Week");
    View().SetDateInterval(2);
    // Index 0 is Sunday and the stored number is the index plus one: 0, 1 and 6 become 1, 2 and 7.
    // Sunday is written last, hence [2,7,1].
    for (const std::size_t day : {0, 1, 6})
        View().chkWeekDays[day]->setChecked(true);

    ASSERT_TRUE(View().DoSave(false));

    const QMap<QString, QString> task = StoredTask();
    EXPECT_EQ(task.value("m_type"), "\"Week\"");
    EXPECT_EQ(task.value("m_interval"), "2");
    EXPECT_EQ(task.value("m_days_of_week"), "[2,7,1]");
    EXPECT_EQ(task.value("m_months_of_year"), "null");
}

TEST_F(TScheduledTaskViewTest, a_month_needs_months_and_days_or_weeks_with_week_days)
{
    View().SetDateType("Month");
    EXPECT_FALSE(View().btnOK->isEnabled());

    // Item 0 would be select-all, so 1 is the first single month.
    View().lstMonths->SetChecked(1, true);
    // Ticking a list from code does not fill its box. The text is copied by hand, as closing the
    // drop-down would do, and DoOnChange then works out the state of the OK button again.
    View().cbbMonths->setText(View().lstMonths->List().Text());
    View().DoOnChange();
    EXPECT_FALSE(View().btnOK->isEnabled());
    View().lstDays->SetChecked(0, true);
    View().cbbDays->setText(View().lstDays->List().Text());
    View().DoOnChange();
    EXPECT_TRUE(View().btnOK->isEnabled());
    View().rbMonthWeeks->click();
    EXPECT_FALSE(View().btnOK->isEnabled());
    // No list entry is ticked here: the texts in the boxes are enough to enable OK.
    View().cbbWeeks->setText("第一个");
    View().cbbWeekDays->setText("星期一");
    View().DoOnChange();
    EXPECT_TRUE(View().btnOK->isEnabled());
}

TEST_F(TScheduledTaskViewTest, the_month_lists_drop_down_under_their_boxes_and_fill_them_on_closing)
{
    View().SetDateType("Month");
    View().show();

    View().MonthcbbEditClick(*View().cbbMonths, *View().lstMonths);
    // While dropped down the list is a child of the popup, so its window is the popup. The cast
    // gives null if the list did not move.
    const QPointer<TOrviPopupView> popup = dynamic_cast<TOrviPopupView *>(View().lstMonths->window());
    ASSERT_TRUE(popup);
    View().lstMonths->item(0)->setCheckState(Qt::Checked);
    popup->close();
    // The popup deletes itself later, and the deletion must be delivered before the pointer can be
    // expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(View().cbbMonths->text(),
              "一月, 二月, 三月, 四月, 五月, 六月, 七月, 八月, 九月, 十月, 十一月, 十二月");
    EXPECT_EQ(View().lstMonths->parentWidget(), &View());
    EXPECT_FALSE(popup);
}

TEST_F(TScheduledTaskViewTest, a_month_by_days_keeps_the_last_day_in_its_own_column)
{
    View().SetDateType("Month");
    View().lstMonths->SetChecked(0, true);
    for (const std::int64_t day : {std::int64_t(1), std::int64_t(15), LastOfMonthValue})
        View().lstDays->CheckValue(day);
    View().cbbMonths->setText(View().lstMonths->List().Text());
    View().cbbDays->setText(View().lstDays->List().Text());

    ASSERT_TRUE(View().DoSave(false));

    const QMap<QString, QString> task = StoredTask();
    EXPECT_EQ(task.value("m_months_of_year"), "[12,11,10,9,8,7,6,5,4,3,2,1]");
    // Days 1 and 15 are saved from the last to the first. The last day of the month is no number
    // in this list and sets m_include_last_day instead. The weeks stay null because the task goes
    // by days.
    EXPECT_EQ(task.value("m_days_of_month"), "[15,1]");
    EXPECT_EQ(task.value("m_include_last_day"), "true");
    EXPECT_EQ(task.value("m_weeks_of_month"), "null");
    EXPECT_EQ(task.value("m_interval"), "0");
}

TEST_F(TScheduledTaskViewTest, a_loaded_month_task_shows_its_lists_and_its_mode)
{
    View().SetDateType("Month");
    View().rbMonthWeeks->click();
    // Only the lists are ticked and the test writes no text into the boxes, so the save has to
    // take its values from the lists.
    View().lstMonths->CheckValue(3);
    View().lstWeeks->CheckValue(2);
    View().lstWeeks->CheckValue(LastOfMonthValue);
    View().lstWeekDays->CheckValue(1);
    ASSERT_TRUE(View().DoSave(false));

    // A second view of the same path reads the saved row, so the texts in its boxes must come from
    // loading alone.
    const std::unique_ptr<TOrviScheduledTaskView> reopened = Open<TOrviScheduledTaskView>(TaskPath);

    EXPECT_EQ(reopened->DateType(), "Month");
    EXPECT_TRUE(reopened->rbMonthWeeks->isChecked());
    EXPECT_EQ(reopened->cbbMonths->text(), "三月");
    EXPECT_EQ(reopened->cbbWeeks->text(), "第二个");
    EXPECT_EQ(reopened->cbbWeekDays->text(), "星期日");
    EXPECT_EQ(reopened->cbbDays->text(), "");
}

TEST_F(TScheduledTaskViewTest, an_expiry_date_is_saved_only_while_ticked)
{
    // Setting a date ticks the box and setting an empty one clears it; without the tick
    // ExpirationDate() is empty.
    View().SetExpirationDate("2024-12-31 23:00:00");
    EXPECT_TRUE(View().chkExpiration->isChecked());
    EXPECT_EQ(View().ExpirationDate(), "2024-12-31 23:00:00");

    View().SetExpirationDate("");

    EXPECT_FALSE(View().chkExpiration->isChecked());
    EXPECT_EQ(View().ExpirationDate(), "");
}

TEST_F(TScheduledTaskViewTest, a_new_task_starts_enabled)
{
    // A path ending in new opens an empty task of type Time instead of a stored row.
    const std::unique_ptr<TOrviScheduledTaskView> task = Open<TOrviScheduledTaskView>("/app/计划任务/new");

    ASSERT_TRUE(task);
    EXPECT_TRUE(task->chkEnabled->isChecked());
    EXPECT_EQ(task->DateType(), "Time");
    EXPECT_TRUE(task->edtName->text().isEmpty());
}

TEST_F(TScheduledTaskViewTest, the_template_picker_opens_on_the_current_name_and_a_choice_replaces_it)
{
    QStringList shown;
    // Takes the place of the modal loop and plays the user: it notes the node the picker opened
    // on, moves to 客户档案, then answers OK the first time and Cancel the second. The caption must be
    // read before LocateTemplateNode changes the current node.
    SetShowModalForm([&](QDialog &AForm) {
        auto &picker = dynamic_cast<TTableSelectView &>(AForm);
        shown << AForm.windowTitle() + u'|' + picker.tvTable->CurNode()->Caption();
        picker.LocateTemplateNode("客户档案");
        picker.SetModalResult(shown.size() == 1 ? mrOk : mrCancel);
        return picker.GetModalResult();
    });

    View().edtTemplateNameBtnClick();
    EXPECT_EQ(View().edtTemplateName->text(), "客户档案");
    View().edtTemplateNameBtnClick();

    EXPECT_EQ(shown, (QStringList{"选择模板|销售订单", "选择模板|客户档案"}));
    EXPECT_EQ(View().edtTemplateName->text(), "客户档案");
}

// The view fills its page as the page window lays it out (its whole rect,
// bounded by the form's own size): in a page smaller than the form its
// boxes scroll and 确定 and 取消 stay where a click reaches them; a larger
// page keeps the form's size.
TEST_F(TScheduledTaskViewTest, ok_and_cancel_stay_in_view_in_a_page_smaller_than_the_form)
{
    const struct
    {
        const char *Page;
        QSize Size;
        QSize Form;
    } cases[] = {
        {"the page of the demo's window at its first size", DemoPageSize, QSize(560, DemoPageSize.height())},
        {"a small page", QSize(400, 260), QSize(400, 260)},
        {"a large page", QSize(1600, 1000), QSize(560, 520)},
    };
    QWidget page;
    // The view becomes a child before the page is shown, so showing the page shows it as well.
    View().setParent(&page);
    page.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Page);

        page.resize(c.Size);
        View().setGeometry(page.rect());
        // Layout changes are posted events, and the buttons have their final places only after
        // these have been handled.
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(View().size(), c.Form);
        for (QPushButton *button : {View().btnOK, View().btnCancel}) {
            const QRect shown(button->mapTo(&page, QPoint(0, 0)), button->size());
            EXPECT_TRUE(page.rect().contains(shown)) << button->text().toStdString();
            // childAt gives the widget on top at that point, so a button that lies inside the page
            // but is covered by another widget fails here.
            EXPECT_EQ(page.childAt(shown.center()), button) << button->text().toStdString();
        }
    }
    // The page would delete its children on leaving the scope, but the view belongs to FView.
    // Without this line it would be deleted twice.
    View().setParent(nullptr);
}
