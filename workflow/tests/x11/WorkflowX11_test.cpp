// The demo's workflow pages in the real program on a virtual X display: the
// progress page of SO0002 with its steps' names in its picture, the process designer
// drawing the demo rule 销售订单审批 (a click inside its end event selects it,
// also when a flow runs across it) and saving a task added from its palette
// and made an approval task in its task view, and the approval of
// SO0002 through its button 审批, driven with the keys and the mouse as a
// user does, read back from the approval and the approval record the server
// stores.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace WorkflowX11_test {

using quilltest::BoxRect;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

class WorkflowX11 : public quilltest::TDemoClientX11Test
{
protected:
    // The records of ATemplate (percent-encoded) the server holds, each as
    // the values of AFields joined by "|".
    QStringList Records(const char *ATemplate, const QStringList &AFields) const
    {
        QStringList rows;
        const plat::JsonPtr list = FServer.Get(QStringLiteral("/app/%1/list").arg(QLatin1String(ATemplate)));
        const plat::JsonPtr tables = list ? list->Get("dataTableList") : plat::JsonPtr();
        if (!tables || tables->Count() == 0)
            return rows;
        const plat::JsonPtr master = tables->At(0);
        QStringList fields;
        for (const plat::JsonPtr &field : master->Get("fieldList")->Elements())
            fields << field->AsString();
        for (const plat::JsonPtr &row : master->Get("valueList")->Elements()) {
            QStringList values;
            for (const QString &field : AFields)
                values << (fields.contains(field) ? row->At(int(fields.indexOf(field)))->AsString() : QString());
            rows << values.join(u'|');
        }
        return rows;
    }
    // The approvals (审批单) as "result|comment|task".
    QStringList Approvals() const
    {
        return Records("%E5%AE%A1%E6%89%B9%E5%8D%95",
                       {"m_approval_results", "m_approval_comments", "m_return_to_taskcode"});
    }
    // The approval records (审批记录) as "order|result|comment|task".
    QStringList ApprovalRecords() const
    {
        return Records("%E5%AE%A1%E6%89%B9%E8%AE%B0%E5%BD%95", {"m_order_code", "m_result", "m_comment", "m_return_task"});
    }
    bool Keys(const QStringList &AKeys) const { return XDoTool(QStringList{"key", "--delay", "150"} + AKeys); }
};

} // namespace WorkflowX11_test

using namespace WorkflowX11_test;

TEST_F(WorkflowX11, the_progress_link_shows_the_orders_steps)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/2/progress");

    ASSERT_TRUE(Shows(QStringLiteral("销售订单的进度"))) << CaptionsText();
    const TXWindow page = SettledPage();
    ASSERT_FALSE(page.Screen.isEmpty()) << "no page window";

    // The picture's boxes below the steps, done, waiting and to come, each
    // with its step's name in it: ink darker than the grey line that joins them.
    const QImage picture = XwdImage(Picture(page.Id));
    const auto ink = [](QRgb APixel) { return qGray(APixel) < 64; };
    for (const QRgb fill : {qRgb(0x3C, 0xB3, 0x71), qRgb(0xFF, 0xA5, 0x00), qRgb(0xC8, 0xC8, 0xC8)}) {
        SCOPED_TRACE(QColor(fill).name().toStdString());
        QRect box;
        for (int y = picture.height() * 3 / 4; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == fill)
                    box |= QRect(x, y, 1, 1);
        ASSERT_GT(box.width(), 40) << "no box of that colour below the steps";
        EXPECT_GT(quilltest::BoxOf(picture, box, ink).width(), 20) << "a box without its name";
    }
}

TEST_F(WorkflowX11, an_approval_of_so0002_fails_it_back_to_the_finance_task)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/2");
    ASSERT_TRUE(Shows(QStringLiteral("编辑:销售订单[SO0002]"))) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage form = XwdImage(Picture(page.Id));
    // 保存, 导出Excel, 保存到文件, 加载表单文件, 审批 on the view's tool bar,
    // each one run of its icon and caption.
    const QList<QRect> buttons = TextRuns(form, QRect(0, 0, form.width() * 2 / 3, 28), 10);
    ASSERT_GE(buttons.size(), 5) << "the tool bar shows no button 审批";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + buttons[4].center()));
    QRect dialog;
    ASSERT_TRUE(WaitFor([&] { return !(dialog = BoxRect(XwdImage(Picture(SettledPage().Id)))).isEmpty(); },
                        std::chrono::seconds(30)))
        << "no approval dialog";
    const QPoint at = page.Screen.topLeft();
    // 执行意见 has the focus when the dialog opens from its first field: 不通过.
    ASSERT_TRUE(ClickAt(at + dialog.topLeft() + QPoint(dialog.width() / 2, 42)) && Keys({"Down", "Return"}));
    SettledPage();
    // "..." at the end of the row 退回到, and the list of tasks over the page.
    ASSERT_TRUE(ClickAt(at + QPoint(dialog.right() - 23, dialog.top() + 77)));
    QRect list;
    ASSERT_TRUE(WaitFor([&] {
        list = BoxRect(XwdImage(Picture(SettledPage().Id)));
        return !list.isEmpty() && list != dialog;
    }, std::chrono::seconds(30))) << "no list of tasks";
    // The second task, 财务审批, chosen with a double click.
    const QPoint task = at + list.topLeft() + QPoint(90, 115);
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(task.x()), QString::number(task.y()), "click", "--repeat",
                         "2", "--delay", "80", "1"}));
    ASSERT_TRUE(WaitFor([&] { return BoxRect(XwdImage(Picture(SettledPage().Id))) == dialog; },
                        std::chrono::seconds(30))) << "the list did not close";
    // The comment, then 确定.
    ASSERT_TRUE(ClickAt(at + dialog.topLeft() + QPoint(178, 174)) && XDoTool({"type", "--delay", "60", "ok  "}));
    ASSERT_TRUE(ClickAt(at + QPoint(dialog.right() - 107, dialog.bottom() - 27)));

    ASSERT_TRUE(WaitFor([&] { return !ApprovalRecords().isEmpty(); }, std::chrono::seconds(30)))
        << "no approval record committed";
    EXPECT_EQ(ApprovalRecords(), QStringList({"SO0002|不通过|ok|T2"}));
    EXPECT_EQ(Approvals(), QStringList({"不通过|ok|T2"}));
}

namespace WorkflowX11_test {

// The most runs of yellowish pixels (the fill of BPMN elements) that one row
// of the picture crosses.
int MostYellowRuns(const QImage &APicture)
{
    const auto yellow = [](QRgb APixel) { return qRed(APixel) > 200 && qGreen(APixel) > 200 && qBlue(APixel) < 140; };
    int most = 0;
    for (int y = 0; y < APicture.height(); ++y) {
        int runs = 0;
        for (int x = 0; x < APicture.width(); ++x)
            if (yellow(APicture.pixel(x, y)) && (x == 0 || !yellow(APicture.pixel(x - 1, y))))
                ++runs;
        most = std::max(most, runs);
    }
    return most;
}

bool IsElementFill(QRgb APixel)
{
    return qRed(APixel) > 200 && qGreen(APixel) > 200 && qBlue(APixel) < 140;
}

// The boxes of the elements' yellow fill in the drawing (the upper half of
// the page's left part), left to right: the runs of columns holding that
// fill, the arrows between them holding none.
QList<QRect> ElementBoxes(const QImage &APicture)
{
    const QRect area(0, 30, APicture.width() * 60 / 100, APicture.height() / 2);
    QList<QRect> boxes;
    bool inside = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool filled = false;
        for (int y = area.top(); y <= area.bottom() && !filled; ++y)
            filled = IsElementFill(APicture.pixel(x, y));
        if (filled && !inside)
            boxes.append(QRect(x, area.top(), 1, area.height()));
        else if (filled)
            boxes.back().setRight(x);
        inside = filled;
    }
    for (QRect &box : boxes)
        box = quilltest::BoxOf(APicture, box, &IsElementFill);
    return boxes;
}

// The box of the red marks of the selection in the drawing.
QRect SelectionMarks(const QImage &APicture)
{
    const QRect area(0, 30, APicture.width() * 60 / 100, APicture.height() / 2);
    return quilltest::BoxOf(APicture, area,
                            [](QRgb APixel) { return qRed(APixel) > 200 && qGreen(APixel) < 80 && qBlue(APixel) < 80; });
}

// The tasks of the demo rule 销售订单审批 as the server holds them, "id|activity type".
QStringList StoredTasks(const quilltest::TPlatformServer &AServer)
{
    QStringList tasks;
    const plat::JsonPtr rule =
        AServer.Get(QStringLiteral("/design/%1?type=application%2Fx-orvi-processrule")
                        .arg(QLatin1String("%E9%94%80%E5%94%AE%E8%AE%A2%E5%8D%95%E5%AE%A1%E6%89%B9")));
    const plat::JsonPtr list = rule ? rule->Get("taskList") : plat::JsonPtr();
    for (const plat::JsonPtr &task : list ? list->Elements() : std::vector<plat::JsonPtr>()) {
        const plat::JsonPtr assignee = task->Get("assigneeConfig");
        tasks << task->GetString("id") + u'|' + (assignee ? assignee->GetString("activityType") : QString());
    }
    return tasks;
}

} // namespace WorkflowX11_test

TEST_F(WorkflowX11, the_process_designer_link_draws_the_sales_order_approval)
{
    Start("quillgrid://" + FServer.HostPort() + "/design/销售订单审批?type=application%2Fx-orvi-processrule");

    ASSERT_TRUE(Shows(QStringLiteral("设计工作流:销售订单审批"))) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage picture = XwdImage(Picture(page.Id));
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";

    // Start, three tasks and end side by side.
    EXPECT_GE(MostYellowRuns(picture), 5);
}

TEST_F(WorkflowX11, a_task_added_from_the_palette_becomes_an_approval_task_and_is_saved)
{
    Start("quillgrid://" + FServer.HostPort() + "/design/销售订单审批?type=application%2Fx-orvi-processrule");
    ASSERT_TRUE(Shows(QStringLiteral("设计工作流:销售订单审批"))) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage drawing = XwdImage(Picture(page.Id));
    // 元素:, 开始, 任务, 判断, 结束 on the left of the tool bar, 删除, 保存, 退出 on its right.
    const QList<QRect> tools = TextRuns(drawing, QRect(0, 0, drawing.width(), 28));
    ASSERT_EQ(tools.size(), 8) << "the tool bar shows other buttons";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools[2].center()));
    const QImage added = XwdImage(Picture(SettledPage().Id));
    // The task view under 元素信息: 任务表单, 任务摘要, 任务类型, 执行人 and the tab arrows.
    const QList<QRect> tabs = TextRuns(added, QRect(added.width() / 2, 308, added.width() / 2, 16));
    ASSERT_GE(tabs.size(), 4) << "no task view";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tabs[2].center()));
    SettledPage();
    // 审批任务, the second radio of the page.
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(tabs[0].left() + 40, tabs[0].center().y() + 60)));
    SettledPage();
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools[6].center()));

    QStringList tasks;
    ASSERT_TRUE(WaitFor([&] { return (tasks = StoredTasks(FServer)).size() == 4; }, std::chrono::seconds(30)))
        << tasks.join(u' ').toStdString();
    EXPECT_EQ(tasks.mid(0, 3), QStringList({"usertask1|normal", "usertask2|normal", "usertask3|normal"}));
    EXPECT_TRUE(tasks[3].endsWith(u"|approval")) << tasks[3].toStdString();
}

TEST_F(WorkflowX11, a_click_inside_the_end_event_selects_it_not_the_flow_of_a_task_added_beyond_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/design/销售订单审批?type=application%2Fx-orvi-processrule");
    ASSERT_TRUE(Shows(QStringLiteral("设计工作流:销售订单审批"))) << CaptionsText();
    TXWindow page = SettledPage();
    // Start, 部门经理审批, 财务审批, 总经理审批 and end.
    const QList<QRect> elements = ElementBoxes(XwdImage(Picture(page.Id)));
    ASSERT_EQ(elements.size(), 5) << "the drawing shows other elements";
    const QRect last = elements[3];
    const QRect end = elements[4];
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + last.center()));
    page = SettledPage();
    // The selected task's palette at its right: a new task, connected to it, its first cell.
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + QPoint(last.right() + 13, last.top() + 9)));
    ASSERT_TRUE(WaitFor([&] {
        const QList<QRect> boxes = ElementBoxes(XwdImage(Picture(SettledPage().Id)));
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const QRect &ABox) { return ABox.left() > end.right() && ABox.width() > 10; });
    }, std::chrono::seconds(30))) << "no task added beyond the end event";

    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + end.center()));

    const QRect marks = SelectionMarks(XwdImage(Picture(SettledPage().Id)));
    EXPECT_GT(marks.height(), end.height() / 2) << "a flow's marks, not the end event's frame";
    EXPECT_TRUE(marks.contains(end.center()));
}
