// A user's day in the demo, in one client on a virtual X display, driven
// through the X server as a person does: on the order list a quick edit of
// SO0003's 联系人 keeps its 订单编号; after 多选 a row ticks and 发货 ships
// it; a new order is saved under the number it showed and opens from the
// list, and deleting it from the list deletes it on the server; SO0002's
// 部门经理审批 and SO0001's 审批 reach the order's workflow and its 流程状态;
// and 客户档案 is saved by Ctrl+S and by its 保存 button. Each step checks
// the screen and what the server stored.

#include "FormListX11.h"

#include <gtest/gtest.h>

#include <QtCore/QUrl>

namespace DemoDayListsX11_test {

using formlistx11::HasText;
using formlistx11::IsUnfiltered;
using formlistx11::kCaption;
using formlistx11::TListGrid;
using quilltest::BoxButtons;
using quilltest::BoxRect;
using quilltest::IsDark;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

const QString kOrders = QStringLiteral("/app/销售订单/");
// The order number rule gave the three stored orders theirs: a new order takes the next.
const QString kNewNumber = QStringLiteral("SO0004");

// The list's function tool bar: 编辑, 刷新, 快捷修改, 多选, 删除, 批量导入, 发货.
enum TListButton { lbEdit, lbRefresh, lbQuickEdit, lbMultiCheck, lbDelete, lbBatchImport, lbShip, lbCount };

int DarkPixels(const QImage &AImage, const QRect &AArea)
{
    int count = 0;
    const QRect area = AArea & AImage.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += IsDark(AImage.pixel(x, y));
    return count;
}

class DemoDayListsX11 : public formlistx11::TFormListX11Test
{
protected:
    // The running client follows the address as a link: a window of its own.
    void Follow(const QString &APath, const QString &ACaption)
    {
        ASSERT_EQ(FClient->HandOver("quillgrid://" + FServer.HostPort() + APath), 0);
        ASSERT_TRUE(Shows(ACaption)) << CaptionsText();
        FPage = SettledPage();
    }
    // The top-level window holding AWindow.
    qulonglong TopLevelOf(qulonglong AWindow) const
    {
        static const QRegularExpression root(R"(Root window id: (0x[0-9a-f]+))");
        static const QRegularExpression parent(R"(Parent window id: (0x[0-9a-f]+))");
        for (qulonglong window = AWindow;;) {
            const QString tree = FDisplay.Tool("xwininfo", {"-id", QString::number(window), "-tree"});
            const QString up = parent.match(tree).captured(1);
            if (up.isEmpty() || up == root.match(tree).captured(1))
                return window;
            window = up.toULongLong(nullptr, 16);
        }
    }
    // The first window's tab 销售订单列表 brought to the front again: its
    // window raised (there is no window manager), then the tab clicked, the
    // first on the tab bar above the address bar over the page.
    void BackToList()
    {
        ASSERT_TRUE(XDoTool({"windowraise", QString::number(TopLevelOf(FList.Id))}));
        ASSERT_TRUE(ClickAt(FList.Screen.topLeft() + QPoint(50, -51)));
        FPage = FList;
        ASSERT_FALSE(SettledAfter(QImage()).isNull()) << "the list does not settle";
    }
    QImage Page() const { return XwdImage(Picture(FPage.Id)); }
    bool Keys(const QStringList &AKeys) const { return XDoTool(QStringList{"key", "--delay", "150"} + AKeys); }
    bool Type(const QString &AText) const { return XDoTool({"type", "--delay", "60", AText}); }
    // The buttons of the tool bar at the top of the page, left to right, each
    // one run of its icon and caption.
    QList<QRect> ToolButtons(int AHeight, int AGap = 10) const
    {
        const QImage page = Page();
        return TextRuns(page, QRect(0, 0, page.width() * 2 / 3, AHeight), AGap);
    }
    // The first button of the box the page shows (是, or the only one), once shown.
    bool AnswerBox() const
    {
        QList<QRect> buttons;
        WaitFor([&] { return !(buttons = BoxButtons(Page())).isEmpty(); }, quilltest::DemoEventBound);
        return !buttons.isEmpty() && Click(buttons.front().center());
    }
    bool BoxGone() const
    {
        return WaitFor([&] { return BoxRect(Page()).isEmpty(); }, std::chrono::seconds(30));
    }

    // The first record of the stored form's table ACaption (its first when empty), by field.
    QMap<QString, plat::JsonPtr> Stored(const QString &APath, const QString &ACaption = {}) const
    {
        QMap<QString, plat::JsonPtr> values;
        const plat::JsonPtr form = FServer.Get(APath);
        const plat::JsonPtr tables = form ? form->Get("dataTableList") : plat::JsonPtr();
        for (const plat::JsonPtr &table : tables ? tables->Elements() : std::vector<plat::JsonPtr>()) {
            if (!ACaption.isEmpty() && table->GetString("tableCaption") != ACaption)
                continue;
            const plat::JsonPtr rows = table->Get("valueList");
            if (!rows || rows->Count() == 0)
                return values;
            for (int i = 0; i < int(table->Get("fieldList")->Count()); ++i)
                values.insert(table->Get("fieldList")->At(i)->AsString(), rows->At(0)->At(i));
            return values;
        }
        return values;
    }
    QString StoredText(const QString &APath, const QString &AField, const QString &ACaption = {}) const
    {
        const plat::JsonPtr value = Stored(APath, ACaption).value(AField);
        return value ? value->AsString() : QStringLiteral("<none>");
    }
    // The listed orders' form ids (their master records' object ids) by 订单编号.
    QMap<QString, QString> ListedOrders() const
    {
        QMap<QString, QString> orders;
        const plat::JsonPtr master = FServer.Get(kOrders + "list")->Get("dataTableList")->At(0);
        const auto fields = master->Get("fieldList")->Elements();
        const auto column = [&](const char *AName) {
            return int(std::find_if(fields.begin(), fields.end(), [&](const plat::JsonPtr &AField) {
                           return AField->AsString() == QLatin1String(AName);
                       }) - fields.begin());
        };
        for (const plat::JsonPtr &row : master->Get("valueList")->Elements())
            orders.insert(row->At(column("f1"))->AsString(), row->At(column("orviId"))->AsString());
        return orders;
    }
    // The workflow states of the stored order, "step|status|operator|has time".
    QStringList WorkflowStates(const QString &AFormId) const
    {
        QStringList states;
        const plat::JsonPtr workflow = FServer.Get(kOrders + AFormId)->Get("workflow");
        const plat::JsonPtr list = workflow ? workflow->Get("stateList") : plat::JsonPtr();
        for (const plat::JsonPtr &state : list ? list->Elements() : std::vector<plat::JsonPtr>())
            states << QStringLiteral("%1|%2|%3|%4")
                          .arg(state->GetInteger("step"))
                          .arg(state->GetString("status"), state->GetString("operatorName"))
                          .arg(state->GetString("opreateDateTime").isEmpty() ? "-" : "time");
        return states;
    }
    // The ink of the n-th card (from 0) of the 流程状态 panel at the bottom of the page.
    int CardInk(int AIndex) const
    {
        const QImage page = Page();
        return DarkPixels(page, QRect(10 + 258 * AIndex, page.height() - 85, 240, 60));
    }
    bool ShowsCard(int AIndex) const
    {
        return WaitFor([&] { return CardInk(AIndex) > 50; }, std::chrono::seconds(30));
    }

    // The list of the first window, its grid and its tool bar's buttons.
    testpeer::TXWindow FList;
    TListGrid FListGrid{QImage()};
    QList<QRect> FListButtons;

    void QuickEditKeepsTheOrderNumber(const TListGrid &AGrid, const QList<QRect> &AButtons);
    void TickedRowIsShipped(const TListGrid &AGrid, const QList<QRect> &AButtons);
    void NewOrderKeepsItsNumber(QString &AFormId);
    void DeletedOrderIsGone(const QString &AFormId);
    void ApprovalsReachTheWorkflow();
    void CustomerIsSaved();
};

// 快捷修改, then a new 联系人 for SO0003 (the list's fifth column) and Enter:
// the cell alone is saved, the number stays on the list and on the server.
void DemoDayListsX11::QuickEditKeepsTheOrderNumber(const TListGrid &AGrid, const QList<QRect> &AButtons)
{
    QImage before = Page();
    ASSERT_TRUE(ClickButton(AButtons[lbQuickEdit]));
    before = SettledAfter(before);
    ASSERT_TRUE(Click(AGrid.Cell(5, 3).center()));
    SettledAfter(before);
    ASSERT_TRUE(Type("Bob") && Keys({"Return"}));

    EXPECT_TRUE(WaitFor([&] { return StoredText(kOrders + "3", "f3") == u"Bob"; }, std::chrono::seconds(30)))
        << FServer.Paths().join(u'\n').toStdString();
    EXPECT_EQ(StoredText(kOrders + "3", "f1"), "SO0003");
    EXPECT_TRUE(ShowsText(AGrid.Cell(1, 3))) << "the list lost SO0003's number";
    ASSERT_TRUE(ClickButton(AButtons[lbQuickEdit]));
}

// 多选 puts the check column 选择 in front; a click ticks SO0001, a click and
// Space tick and untick SO0003, and 发货 ships the ticked order alone. A
// tick is the dark mark inside the check box, whose frame is grey.
void DemoDayListsX11::TickedRowIsShipped(const TListGrid &AGrid, const QList<QRect> &AButtons)
{
    const QImage before = Page();
    ASSERT_TRUE(ClickButton(AButtons[lbMultiCheck]));
    ASSERT_FALSE(SettledAfter(before).isNull()) << "no check column";
    const auto box = [&](int ARow) { return QRect(AGrid.Cell(1, ARow).topLeft() + QPoint(21, 6), QSize(9, 9)); };
    const auto ticked = [&](int ARow) { return DarkPixels(Page(), box(ARow)) > 5; };
    // Until the column is drawn, SO0001's number lies where its box comes.
    ASSERT_TRUE(WaitFor([&] { return !ticked(1); }, quilltest::DemoEventBound)) << "no check column, SO0001 unticked";

    ASSERT_TRUE(Click(box(1).center()));
    ASSERT_TRUE(WaitFor([&] { return ticked(1); }, std::chrono::seconds(30))) << "SO0001 did not tick";
    ASSERT_TRUE(Click(box(3).center()));
    ASSERT_TRUE(WaitFor([&] { return ticked(3); }, std::chrono::seconds(30))) << "SO0003 did not tick";
    ASSERT_TRUE(Keys({"space"}));
    ASSERT_TRUE(WaitFor([&] { return !ticked(3); }, std::chrono::seconds(30))) << "Space did not untick SO0003";
    ASSERT_TRUE(ClickButton(AButtons[lbShip]));
    ASSERT_TRUE(AnswerBox()) << "no question";

    EXPECT_TRUE(WaitFor([&] { return StoredText(kOrders + "1", "f7") == u"true"; }, std::chrono::seconds(30)))
        << FServer.Paths().join(u'\n').toStdString();
    EXPECT_NE(StoredText(kOrders + "3", "f7"), "true");
    EXPECT_NE(StoredText(kOrders + "2", "f7"), "true");
    EXPECT_TRUE(BoxGone());
}

// 新建销售订单 shows the rule's next number; the order saved by Ctrl+S is
// stored and captioned with it, listed with it, and opens from the list.
void DemoDayListsX11::NewOrderKeepsItsNumber(QString &AFormId)
{
    ASSERT_NO_FATAL_FAILURE(Follow(kOrders + "new", QStringLiteral("新建:销售订单")));
    ASSERT_TRUE(FServer.Paths().contains("POST /app/query/销售订单/func_code1")) << "the sheet got no number";
    // 联系人's cell, right of its caption in the second row of the sheet.
    ASSERT_TRUE(Click(QPoint(520, 85)) && Type("Eve") && Keys({"Return", "ctrl+s"}));

    ASSERT_TRUE(Shows("编辑:销售订单[" + kNewNumber + "]")) << CaptionsText();
    ASSERT_TRUE(ListedOrders().contains(kNewNumber)) << ListedOrders().keys().join(u' ').toStdString();
    AFormId = ListedOrders().value(kNewNumber);
    EXPECT_EQ(StoredText(kOrders + AFormId, "f1"), kNewNumber);
    EXPECT_EQ(StoredText(kOrders + AFormId, "f3"), "Eve");

    // The order's own window goes to the list by its address bar, where a
    // double click opens the order again.
    const TXWindow form = FPage;
    const QString list = "quillgrid://" + FServer.HostPort() + QUrl::toPercentEncoding("/app/销售订单/list", "/");
    ASSERT_TRUE(ClickAt(form.Screen.topLeft() + QPoint(300, -21)) && Keys({"ctrl+a"}) && Type(list)
                && Keys({"Return"}));
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    TListGrid grid(QImage{});
    ASSERT_TRUE(WaitFor([&] {
        FPage = SettledPage();
        grid = TListGrid(Page());
        return grid.IsFound() && HasText(Page(), grid.Cell(1, 4));
    }, quilltest::DemoEventBound)) << "the list shows no fourth order";
    // A click makes the row current and the list asks for its details, while
    // the page drops clicks: a double click then lost its second click.
    const qsizetype requests = FServer.Paths().size();
    ASSERT_TRUE(Click(grid.Cell(1, 4).center()));
    ASSERT_TRUE(SettledLoad([&] { return DetailsAskedAfter(requests); })) << "no details of the fourth order";
    const qsizetype opened = FServer.Paths().count("GET " + kOrders + AFormId);
    ASSERT_TRUE(Click(grid.Cell(1, 4).center(), 2));
    EXPECT_TRUE(Shows("编辑:销售订单[" + kNewNumber + "]")) << CaptionsText();
    EXPECT_GT(FServer.Paths().count("GET " + kOrders + AFormId), opened);
}

// The new order selected on a list, 删除, 是: 删除成功, and after 刷新 it is
// gone from the list as from the server.
void DemoDayListsX11::DeletedOrderIsGone(const QString &AFormId)
{
    ASSERT_NO_FATAL_FAILURE(BackToList());
    const TListGrid &grid = FListGrid;
    const QList<QRect> &buttons = FListButtons;
    qsizetype queries = Queries().size();
    qsizetype requests = FServer.Paths().size();
    ASSERT_TRUE(ClickButton(buttons[lbRefresh]));
    ASSERT_TRUE(NextQuery(queries, &IsUnfiltered)) << "刷新 asked nothing";
    // The rows, then the first order's details: on a slower page a click
    // between the two came while it waited for the details, and was lost.
    ASSERT_TRUE(SettledLoad([&] { return LoadedQueryAfter(requests); })) << "刷新 loaded no details";
    // Right of the check column and its dark edge: the new order's 客户 to 联系人 (Eve).
    const QRect fourth(grid.Cell(2, 4).topLeft(), QSize(grid.Cell(1, 4).width() * 4, grid.Cell(1, 4).height()));
    ASSERT_TRUE(ShowsText(fourth)) << "the list shows no fourth order";
    ASSERT_TRUE(ShowsEnabled(buttons[lbRefresh])) << "the list stays busy after 刷新";
    // 删除 deletes the current row, which the row's number cell marks: a
    // slower page showed the clicked order's details while the first row
    // stayed current, and 删除 took SO0001.
    const QRect number(grid.Left(), fourth.top(), fourth.left() - grid.Left(), fourth.height());
    requests = FServer.Paths().size();
    ASSERT_TRUE(Click(fourth.center()));
    ASSERT_TRUE(WaitFor([&] { return quilltest::MarkedBox(Page(), number).isValid(); }, quilltest::DemoEventBound))
        << "the new order did not become current";
    ASSERT_TRUE(SettledLoad([&] { return DetailsAskedAfter(requests); })) << "the new order's details were not asked";
    ASSERT_TRUE(ClickButton(buttons[lbDelete]));
    ASSERT_TRUE(AnswerBox()) << "no question";
    ASSERT_TRUE(WaitFor([&] { return Stored(kOrders + AFormId).isEmpty(); }, std::chrono::seconds(30)))
        << "the server still holds the order";
    // From here on the list alone asks for orders: after 删除成功 it shows the next current one's details.
    requests = FServer.Paths().size();
    ASSERT_TRUE(AnswerBox()) << "no 删除成功";
    ASSERT_TRUE(BoxGone());
    ASSERT_TRUE(SettledLoad([&] { return DetailsAskedAfter(requests); })) << "no details after the delete";
    queries = Queries().size();
    ASSERT_TRUE(ClickButton(buttons[lbRefresh]));

    ASSERT_TRUE(NextQuery(queries, &IsUnfiltered)) << "刷新 asked nothing";
    EXPECT_TRUE(ShowsNoText(fourth)) << "the deleted order is back";
    EXPECT_TRUE(ShowsText(grid.Cell(1, 3)));
    EXPECT_FALSE(ListedOrders().contains(kNewNumber));
}

// SO0002's 部门经理审批 with 同意 signs its step and adds 财务审批's signer;
// SO0001's 审批 with 通过 adds a step signed by 王五. Each shows as a third
// card of 流程状态, the second after a reload.
void DemoDayListsX11::ApprovalsReachTheWorkflow()
{
    ASSERT_NO_FATAL_FAILURE(Follow(kOrders + "2", QStringLiteral("编辑:销售订单[SO0002]")));
    // 保存, 导出Excel, 保存到文件, 加载表单文件, 审批, 发货, then the workflow's
    // 部门经理审批, 撤销 and 抄送.
    QList<QRect> buttons = ToolButtons(28);
    ASSERT_EQ(buttons.size(), 9);
    EXPECT_EQ(CardInk(2), 0);
    ASSERT_TRUE(Click(buttons[6].center()));
    ASSERT_TRUE(AnswerBox()) << "no approval dialog";

    EXPECT_TRUE(WaitFor([&] { return WorkflowStates("2").size() == 3; }, std::chrono::seconds(30)))
        << FServer.Paths().join(u'\n').toStdString();
    EXPECT_EQ(WorkflowStates("2"), QStringList({"0|start|管理员|time", "1|yes|a1|time", "2||a2|-"}));
    EXPECT_TRUE(ShowsCard(2)) << "流程状态 shows no new step";

    ASSERT_NO_FATAL_FAILURE(Follow(kOrders + "1", QStringLiteral("编辑:销售订单[SO0001]")));
    buttons = ToolButtons(28);
    ASSERT_GE(buttons.size(), 5);
    EXPECT_EQ(CardInk(2), 0);
    ASSERT_TRUE(Click(buttons[4].center()));
    QRect dialog;
    ASSERT_TRUE(WaitFor([&] { return !(dialog = BoxRect(Page())).isEmpty(); }, std::chrono::seconds(30)))
        << "no approval dialog";
    // 执行意见 opens on its first choice, 通过; then 确定.
    ASSERT_TRUE(Click(dialog.topLeft() + QPoint(dialog.width() / 2, 42)) && Keys({"Return"}));
    ASSERT_TRUE(Click(QPoint(dialog.right() - 107, dialog.bottom() - 27)));

    EXPECT_TRUE(WaitFor([&] { return WorkflowStates("1").size() == 3; }, std::chrono::seconds(30)))
        << FServer.Paths().join(u'\n').toStdString();
    EXPECT_EQ(WorkflowStates("1").value(2), "2|yes|王五|time");
    ASSERT_TRUE(BoxGone());
    ASSERT_TRUE(Keys({"F5"}));
    EXPECT_TRUE(ShowsCard(2)) << "流程状态 shows no new step after a reload";
}

// 客户档案 C0001: a new 客户名称 saved by Ctrl+S, a new phone by 保存.
void DemoDayListsX11::CustomerIsSaved()
{
    const QString customer = QStringLiteral("/app/客户档案/1");
    ASSERT_NO_FATAL_FAILURE(Follow(customer, QStringLiteral("编辑:客户档案[C0001]")));
    const QList<QRect> buttons = ToolButtons(28);
    ASSERT_EQ(buttons.size(), 1) << "no 保存 on the tool bar";

    ASSERT_TRUE(Click(QPoint(180, 83)) && Type("Huawei") && Keys({"Return", "ctrl+s"}));
    // The server stores the sheet before the page has its answer: a slower
    // page dropped the next click, and the phone went into 客户编号.
    EXPECT_TRUE(SettledLoad([&] { return StoredText(customer, "f2") == u"Huawei"; }))
        << FServer.Paths().join(u'\n').toStdString();
    ASSERT_TRUE(ShowsEnabled(buttons[0])) << "the sheet stays busy after Ctrl+S";

    ASSERT_TRUE(Click(QPoint(170, 223)) && Type("110") && Keys({"Return"}));
    ASSERT_TRUE(Click(buttons[0].center()));
    EXPECT_TRUE(WaitFor([&] { return StoredText(customer, "f4", QStringLiteral("联系人")) == u"110"; },
                        std::chrono::seconds(30)))
        << FServer.Paths().join(u'\n').toStdString();
    EXPECT_EQ(StoredText(customer, "f1"), "C0001");
}

} // namespace DemoDayListsX11_test

using namespace DemoDayListsX11_test;

TEST_F(DemoDayListsX11, a_day_with_the_orders_their_approvals_and_a_customer)
{
    QImage opened;
    ASSERT_NO_FATAL_FAILURE(OpenList(opened));
    FList = FPage;
    FListGrid = TListGrid(opened);
    const TListGrid &grid = FListGrid;
    ASSERT_TRUE(grid.IsFound()) << "no current row or column marked on the list";
    FListButtons = TextRuns(opened, QRect(0, 0, opened.width(), grid.Header(1).top() - 2), 8);
    const QList<QRect> &buttons = FListButtons;
    ASSERT_EQ(buttons.size(), lbCount);
    QString newOrder;

    ASSERT_NO_FATAL_FAILURE(QuickEditKeepsTheOrderNumber(grid, buttons));
    ASSERT_NO_FATAL_FAILURE(TickedRowIsShipped(grid, buttons));
    ASSERT_NO_FATAL_FAILURE(NewOrderKeepsItsNumber(newOrder));
    ASSERT_NO_FATAL_FAILURE(DeletedOrderIsGone(newOrder));
    ASSERT_NO_FATAL_FAILURE(ApprovalsReachTheWorkflow());
    ASSERT_NO_FATAL_FAILURE(CustomerIsSaved());
}

