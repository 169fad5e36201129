// The scheduled task view's form: its controls, their layout and wiring.
#include "OrviScheduledTaskView.h"

#include "OrviCheckListBox.h"
#include "OrviFormatDateTime.h"
#include "OrviTemplateSelectView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

#include <utility>

namespace {

constexpr int TaskViewWidth = 560;
constexpr int TaskViewHeight = 520;
// The height of every drop-down list, however many items it has.
constexpr int CheckListHeight = 200;
// The upper end for days and weeks alike.
constexpr int MaxDateInterval = 999;

// The minutes become the items' data and are read back without parsing. The captions still have to
// be valid duration texts, because ComboBoxListExit parses whatever the list shows, item or not.
const std::pair<const char16_t *, int> IntervalItems[] = {
    {u"5分钟", 5}, {u"10分钟", 10}, {u"15分钟", 15}, {u"30分钟", 30}, {u"1小时", 60}};
// 0 is the data of "无限期", the one caption that is valid just where unlimited is allowed.
// CheckInterval parses this list's text even for an item, so each caption has to be readable:
// "12小时" gives 720.
const std::pair<const char16_t *, int> DurationItems[] = {{u"无限期", 0}, {u"15分钟", 15}, {u"30分钟", 30},
                                                          {u"1小时", 60}, {u"12小时", 720}, {u"1天", 1440}};
// In the order of TypeWords and of the stacked pages, since a button's index selects both.
const char16_t *const TypeCaptions[] = {u"一次(&N)", u"每天(&D)", u"每周(&W)", u"每月(&M)"};
// Sunday comes first because LoadWeekDays and CheckedWeekDays take a box's index plus 1 as the
// stored day.
const char16_t *const WeekDayCaptions[] = {u"星期日(&U)", u"星期一(&M)", u"星期二(&T)", u"星期三(&W)",
                                           u"星期四(&H)", u"星期五(&F)", u"星期六(&R)"};

// The array's length is deduced from the argument, so items can be added to a table without a
// count to keep.
template <std::size_t N>
QComboBox *ItemList(QWidget *AParent, const std::pair<const char16_t *, int> (&AItems)[N], int ADefault)
{
    auto *list = new QComboBox(AParent);
    list->setEditable(true);
    // Without this, Enter would add the typed text as an item without minutes, and ListMinutes
    // would then find it and answer 0.
    list->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &[caption, minutes] : AItems)
        list->addItem(QString::fromUtf16(caption), minutes);
    // The default has to be among the items; otherwise nothing is selected and the list starts
    // empty.
    list->setCurrentIndex(list->findData(ADefault));
    return list;
}

QLabel *BuddyLabel(const char16_t *AText, QWidget *ABuddy, QWidget *AParent)
{
    auto *label = new QLabel(QString::fromUtf16(AText), AParent);
    // The buddy makes the caption's mnemonic move the focus to the control.
    label->setBuddy(ABuddy);
    return label;
}

QSpinBox *IntervalBox(QWidget *AParent)
{
    auto *box = new QSpinBox(AParent);
    // The lower end of 1 means a daily or weekly task cannot be saved with an interval of 0, which
    // stands for the types without one.
    box->setRange(1, MaxDateInterval);
    return box;
}

// The edit's type cannot be deduced and is named by the caller, QDateEdit or QTimeEdit.
template <class TEdit>
TEdit *Picker(QWidget *AParent, const QString &AFormat)
{
    auto *picker = new TEdit(AParent);
    picker->setDisplayFormat(AFormat);
    return picker;
}

} // namespace

// Fills the view's control pointers and wires their signals. It is a temporary in the view's
// constructor, so the connections capture the view and not the builder, which is gone when they
// fire.
class TOrviScheduledTaskView::TBuilder
{
public:
    explicit TBuilder(TOrviScheduledTaskView &AView) : V(AView) {}

    void Build()
    {
        V.setWindowTitle(QStringLiteral("计划任务"));
        V.setMaximumSize(TaskViewWidth, TaskViewHeight);
        V.resize(TaskViewWidth, TaskViewHeight);
        auto *layout = new QVBoxLayout(&V);
        // The stretch gives all spare height to the scrolled content, so the button row keeps its
        // own height at the bottom.
        layout->addWidget(Content(), 1);
        layout->addLayout(Buttons());
        BuildCheckLists();
    }

private:
    // The task's boxes scroll in a page smaller than the form, so that
    // "确定" and "取消" below them stay in view.
    QScrollArea *Content()
    {
        auto *scroll = new QScrollArea(&V);
        scroll->setFrameShape(QFrame::NoFrame);
        // Lets the content follow the scroll area's width instead of staying at its own size hint.
        scroll->setWidgetResizable(true);
        auto *content = new QWidget(scroll);
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        V.edtName = new QLineEdit(content);
        layout->addLayout(Row({BuddyLabel(u"任务名称(&N):", V.edtName, content), V.edtName}));
        layout->addWidget(TypeGroup());
        layout->addWidget(AdvancedGroup());
        layout->addLayout(TemplateRow());
        layout->addStretch();
        // Comes after the layout is set and filled, as QScrollArea requires for the content to
        // show.
        scroll->setWidget(content);
        return scroll;
    }

    static QHBoxLayout *Row(std::initializer_list<QWidget *> AWidgets)
    {
        // Made without a parent; the layout that the caller adds it to takes ownership.
        auto *row = new QHBoxLayout;
        for (QWidget *widget : AWidgets)
            row->addWidget(widget);
        return row;
    }

    QGroupBox *TypeGroup()
    {
        // The view is a parent for the start; adding the group to the content's layout moves it
        // under the scrolled page.
        auto *group = new QGroupBox(QStringLiteral("设置"), &V);
        auto *layout = new QVBoxLayout(group);
        auto *types = new QHBoxLayout;
        for (std::size_t tag = 0; tag < V.rbType.size(); ++tag) {
            V.rbType[tag] = new QRadioButton(QString::fromUtf16(TypeCaptions[tag]), group);
            types->addWidget(V.rbType[tag]);
            // Wired to clicked, which setChecked does not emit, so SetDateType and the constructor
            // call the handler themselves.
            QObject::connect(V.rbType[tag], &QRadioButton::clicked, &V, [view = &V] { view->RadioBtnTypeClick(); });
        }
        layout->addLayout(types);
        V.dtpStartDate = Picker<QDateEdit>(group, TOrviFormatDateTime::GetDateFormat());
        V.dtpStartTime = Picker<QTimeEdit>(group, TOrviFormatDateTime::GetTimeFormat());
        layout->addLayout(Row({BuddyLabel(u"开始(&S):", V.dtpStartDate, group), V.dtpStartDate, V.dtpStartTime}));
        V.pgcType = new QStackedWidget(group);
        // An empty page for the once type, which has no settings of its own; it keeps the other
        // pages at their buttons' indexes.
        V.pgcType->addWidget(new QWidget(V.pgcType));
        V.pgcType->addWidget(DayPage());
        V.pgcType->addWidget(WeekPage());
        V.pgcType->addWidget(MonthPage());
        layout->addWidget(V.pgcType);
        return group;
    }

    // "每隔(&C):", the interval box and its unit, to the left.
    QHBoxLayout *IntervalRow(QWidget *APage, QSpinBox *&ABox, const QString &AUnit)
    {
        // ABox refers to the view's own pointer, so this assignment sets the member before the
        // label takes it as its buddy.
        ABox = IntervalBox(APage);
        auto *row = Row({BuddyLabel(u"每隔(&C):", ABox, APage), ABox, new QLabel(AUnit, APage)});
        row->addStretch();
        return row;
    }

    QWidget *DayPage()
    {
        auto *page = new QWidget(V.pgcType);
        auto *layout = new QVBoxLayout(page);
        layout->addLayout(IntervalRow(page, V.edtDayInterval, QStringLiteral("天发生一次")));
        layout->addStretch();
        return page;
    }

    QWidget *WeekPage()
    {
        auto *page = new QWidget(V.pgcType);
        auto *layout = new QGridLayout(page);
        layout->addLayout(IntervalRow(page, V.edtWeekInterval, QStringLiteral("周:")), 0, 0, 1, 4);
        for (std::size_t day = 0; day < V.chkWeekDays.size(); ++day) {
            V.chkWeekDays[day] = new QCheckBox(QString::fromUtf16(WeekDayCaptions[day]), page);
            // Four boxes to a row below the interval: Sunday to Wednesday in row 1, Thursday at
            // row 2, column 0, and Saturday at row 2, column 2.
            layout->addWidget(V.chkWeekDays[day], 1 + int(day) / 4, int(day) % 4);
            // Wired to toggled, unlike the type buttons, so that boxes set by LoadWeekDays also
            // update "确定". No box is toggled during the build, when DoOnChange would meet controls
            // not yet made.
            QObject::connect(V.chkWeekDays[day], &QCheckBox::toggled, &V, [view = &V] { view->DoOnChange(); });
        }
        return page;
    }

    // A read-only box with a drop-down button for its check list.
    QLineEdit *DropBox(QWidget *AParent, QGridLayout &ALayout, int ARow, int AColumn, TOrviCheckListBox *&AList)
    {
        auto *box = new QLineEdit(AParent);
        // The text can change just through the check list or a load, which lets DoOnChange take an
        // empty box for an empty choice.
        box->setReadOnly(true);
        auto *button = new QToolButton(AParent);
        button->setText(QStringLiteral("▼"));
        ALayout.addWidget(box, ARow, AColumn);
        ALayout.addWidget(button, ARow, AColumn + 1);
        // The list does not exist yet: BuildCheckLists makes it at the end. The member pointer is
        // therefore captured by reference and read at the click, while the box, a local pointer,
        // is captured by value.
        QObject::connect(button, &QToolButton::clicked, &V, [view = &V, box, &AList] { view->MonthcbbEditClick(*box, *AList); });
        return box;
    }

    QWidget *MonthPage()
    {
        auto *page = new QWidget(V.pgcType);
        auto *layout = new QGridLayout(page);
        V.cbbMonths = DropBox(page, *layout, 0, 1, V.lstMonths);
        layout->addWidget(BuddyLabel(u"月(&H):", V.cbbMonths, page), 0, 0);
        // The two mode buttons exclude each other through their common parent, the page. The type
        // buttons have the group as parent, so choosing a mode leaves the type alone.
        V.rbMonthDays = new QRadioButton(QStringLiteral("天(&A):"), page);
        layout->addWidget(V.rbMonthDays, 1, 0);
        V.cbbDays = DropBox(page, *layout, 1, 1, V.lstDays);
        V.rbMonthWeeks = new QRadioButton(QStringLiteral("在(&O):"), page);
        layout->addWidget(V.rbMonthWeeks, 2, 0);
        V.cbbWeeks = DropBox(page, *layout, 2, 1, V.lstWeeks);
        // Box and button take two columns, so the week days start at column 3, beside the weeks.
        V.cbbWeekDays = DropBox(page, *layout, 2, 3, V.lstWeekDays);
        for (QRadioButton *mode : {V.rbMonthDays, V.rbMonthWeeks})
            QObject::connect(mode, &QRadioButton::clicked, &V, [view = &V] { view->RadioBtnMonthClick(); });
        return page;
    }

    QGroupBox *AdvancedGroup()
    {
        auto *group = new QGroupBox(QStringLiteral("高级设置"), &V);
        auto *layout = new QGridLayout(group);
        V.chkInterval = new QCheckBox(QStringLiteral("重复任务间隔(&P):"), group);
        // The defaults are minutes, one hour here and one day below, and both are items of their
        // tables.
        V.cbbInterval = ItemList(group, IntervalItems, 60);
        V.cbbDuration = ItemList(group, DurationItems, 1440);
        V.chkExpiration = new QCheckBox(QStringLiteral("过期日期(&X):"), group);
        V.dtpExpirationDate = Picker<QDateEdit>(group, TOrviFormatDateTime::GetDateFormat());
        V.dtpExpirationTime = Picker<QTimeEdit>(group, TOrviFormatDateTime::GetTimeFormat());
        V.chkEnabled = new QCheckBox(QStringLiteral("启用"), group);
        layout->addWidget(V.chkInterval, 0, 0);
        layout->addWidget(V.cbbInterval, 0, 1);
        layout->addWidget(BuddyLabel(u"持续时间(&F):", V.cbbDuration, group), 0, 2);
        layout->addWidget(V.cbbDuration, 0, 3);
        layout->addWidget(V.chkExpiration, 1, 0);
        layout->addWidget(V.dtpExpirationDate, 1, 1);
        layout->addWidget(V.dtpExpirationTime, 1, 2);
        layout->addWidget(V.chkEnabled, 2, 0);
        // As with the type buttons, clicked does not follow setChecked, so the setters call these
        // handlers themselves.
        QObject::connect(V.chkInterval, &QCheckBox::clicked, &V, [view = &V] { view->chkIntervalClick(); });
        QObject::connect(V.chkExpiration, &QCheckBox::clicked, &V, [view = &V] { view->chkExpirationClick(); });
        // Sends the lists' focus changes through the view's eventFilter, which checks typed text
        // after the list is left.
        for (QComboBox *list : {V.cbbInterval, V.cbbDuration})
            list->installEventFilter(&V);
        return group;
    }

    QHBoxLayout *TemplateRow()
    {
        V.edtTemplateName = new QLineEdit(&V);
        // The name comes from the selection view or the loaded task and cannot be typed.
        V.edtTemplateName->setReadOnly(true);
        auto *button = new QToolButton(&V);
        button->setText(QStringLiteral("..."));
        QObject::connect(button, &QToolButton::clicked, &V, [view = &V] { view->edtTemplateNameBtnClick(); });
        return Row({BuddyLabel(u"选择模版(&S):", V.edtTemplateName, &V), V.edtTemplateName, button});
    }

    QHBoxLayout *Buttons()
    {
        // Whether it is enabled is left to DoOnChange, which the constructor runs once the build
        // is done.
        V.btnOK = new QPushButton(QStringLiteral("确定"), &V);
        V.btnCancel = new QPushButton(QStringLiteral("取消"), &V);
        QObject::connect(V.btnOK, &QPushButton::clicked, &V, [view = &V] { view->btnOKClick(); });
        QObject::connect(V.btnCancel, &QPushButton::clicked, &V, [view = &V] { view->btnCancelClick(); });
        auto *row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(V.btnOK);
        row->addWidget(V.btnCancel);
        return row;
    }

    // Hidden until they drop down under their boxes.
    void BuildCheckLists()
    {
        // Each pair holds a reference to a view member, so the assignment in the loop sets the
        // member itself, even through the const pair. This is the pointer that DropBox's click
        // handlers read.
        const std::pair<TOrviCheckListBox *&, TOrviCheckList> lists[] = {
            {V.lstMonths, MonthsCheckList()},
            {V.lstDays, DaysOfMonthCheckList()},
            {V.lstWeeks, WeeksOfMonthCheckList()},
            {V.lstWeekDays, DaysOfWeekCheckList()},
        };
        for (const auto &[list, items] : lists) {
            list = new TOrviCheckListBox(items, &V);
            list->resize(list->width(), CheckListHeight);
            // Hidden explicitly, as a child would otherwise appear together with the view when
            // that is shown.
            list->hide();
        }
    }

    TOrviScheduledTaskView &V;
};

TOrviScheduledTaskView::TOrviScheduledTaskView(QWidget *AOwner) : TOrviMasterFormDlg(AOwner)
{
    // Has to be first: everything below, and DoOnChange behind it, uses the controls made here.
    TBuilder(*this).Build();
    // The start state is a once task, with day mode preset on the month page.
    rbType[0]->setChecked(true);
    rbMonthDays->setChecked(true);
    // Setting the buttons from code ran no handler, so the three are called here. The once page
    // shows, "确定" is enabled since a once task needs no further choice, and the interval and
    // expiry controls are disabled because their boxes start unchecked.
    RadioBtnTypeClick();
    chkIntervalClick();
    chkExpirationClick();
}
