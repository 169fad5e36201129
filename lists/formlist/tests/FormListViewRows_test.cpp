// The form list page at work on the demo's sales orders: the current
// order's detail tables and its customer's linked list, and what other
// pages' saves and deletions do to the list.
#include "FormListView.h"

#include "FormListPageFixture.h"
#include "GxCustomDataGrid.h"
#include "OrviFilterItem.h"
#include "OrviFormPersister.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviMessages.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTabWidget>

using namespace formlisttest;

namespace {

// The helpers look a tab up by its caption at each call, because the tabs are made some time after
// an order becomes current and may change with it. A test therefore waits for the tabs before it
// asks for a grid or list on one of them.
class TFormListViewRowsTest : public TFormListPageFixture
{
protected:
    QStringList TabCaptions() const
    {
        QStringList captions;
        for (int i = 0; i < FView->DetailTabs().count(); ++i)
            captions << FView->DetailTabs().tabText(i);
        return captions;
    }
    // The tabs of the current order once they were made.
    QStringList WaitForTabs(qsizetype ACount) const
    {
        // An EXPECT and not an ASSERT, so that after a timeout the captions found are still
        // returned and the caller's comparison shows them as well.
        EXPECT_TRUE(quilltest::WaitFor([&] { return TabCaptions().size() == ACount; }))
            << TabCaptions().join(u',').toStdString();
        return TabCaptions();
    }
    // Null when no tab bears the caption, and also when its page holds no grid. Tests that call
    // through the result inside a wait have made sure of the tab first.
    TGxCustomDataGrid *DetailGrid(const QString &ACaption) const
    {
        QTabWidget &tabs = FView->DetailTabs();
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i) == ACaption)
                return tabs.widget(i)->findChild<TGxCustomDataGrid *>();
        return nullptr;
    }
    TFormListView *LinkedList(const QString &ACaption) const
    {
        QTabWidget &tabs = FView->DetailTabs();
        for (int i = 0; i < tabs.count(); ++i)
            if (tabs.tabText(i) == ACaption) {
                // Unlike DetailGrid, this changes the page on show: the tab is turned to before
                // the list is looked for, as a user would do it. The list may still be loading on
                // return, so callers wait for its data.
                tabs.setCurrentIndex(i);
                return tabs.widget(i)->findChild<TFormListView *>();
            }
        return nullptr;
    }
    // Grid rows 0 and 1 are the heading and the query row, so order AIndex stands in row 2 +
    // AIndex: SelectOrder(2) makes row 4, the third order, current.
    void SelectOrder(int AIndex) const { FView->DataGrid().ChangeCurrent(QPoint(1, 2 + AIndex), true, true); }
    // Saves the order's master row with a new 客户.
    void SaveCustomer(const QString &AFormId, const QString &ACode, const QString &ACustomer) const
    {
        // A record's values are matched to fieldList by position. The arguments therefore go in as
        // code, customer, id, which is not the order of the method's parameters.
        QString commit =
            QStringLiteral(R"({"dataTableList":[{"tableCaption":"销售订单","fieldList":["f1","f2","orviId"],)"
                           R"("updatedRecList":[["%1","%2","%3"]]}]})")
                .arg(ACode, ACustomer, AFormId);
        QString contentType;
        // The save goes to the server without passing through the view, which keeps its old row
        // until a test broadcasts the change.
        TOrviFormSaver::SaveForm(*FService, FServer.Url("/app/销售订单/" + AFormId), commit, contentType);
    }
};

} // namespace

TEST_F(TFormListViewRowsTest, the_current_order_shows_its_detail_tables_read_only_and_its_customer)
{
    Open();

    EXPECT_EQ(WaitForTabs(3), (QStringList{"订单明细", "收款计划", "客户档案"}));
    TGxCustomDataGrid *details = DetailGrid("订单明细");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->RowCount(), 4);
    EXPECT_EQ(details->GetCells(1, 1).GetText(), "笔记本");
    EXPECT_FALSE(details->AllowEdit());
    EXPECT_TRUE(FView->DetailArea().isVisibleTo(FView.get()));

    // The first order's detail grid has 4 rows and the third's has 3, so the row count alone tells
    // when the new details have arrived.
    SelectOrder(2);

    EXPECT_TRUE(quilltest::WaitFor([&] { return DetailGrid("订单明细")->RowCount() == 3; }));
    // The same grid object is filled again for the next order; the tab is not torn down and
    // rebuilt.
    EXPECT_EQ(DetailGrid("订单明细"), details);
    EXPECT_EQ(details->GetCells(1, 2).GetText(), "网线");
}

// A click whose press went to another window reaches the grid as a release
// alone: the current row, which 删除 and 编辑 act on, stays, and so must the
// details; a whole click on the grid still shows the clicked order.
TEST_F(TFormListViewRowsTest, the_details_follow_the_current_row_when_a_release_comes_without_its_press)
{
    Open();
    WaitForTabs(3);
    TOrviDataGrid &grid = FView->DataGrid();
    QWidget *surface = grid.viewport();
    // The centre of the cell in column 1, row 4, which is the third order, while the first order
    // in row 2 is current.
    const QPoint third = grid.CalcRangeRect(QRect(1, 4, 1, 1)).center();

    QTest::mouseRelease(surface, Qt::LeftButton, {}, third);
    // That nothing happens cannot be waited for as a condition, so queued work gets its chance to
    // run before the state is checked.
    Settle();

    EXPECT_EQ(grid.CurRow(), 2);
    // The details go by the last selected object and the commands by the selection; both must
    // still name the same order.
    EXPECT_EQ(List().LastSelObject(), List().GetSelect());
    EXPECT_EQ(DetailGrid("订单明细")->RowCount(), 4);

    QTest::mousePress(surface, Qt::LeftButton, {}, third);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, third);

    EXPECT_EQ(grid.CurRow(), 4);
    EXPECT_EQ(List().LastSelObject(), List().GetBizObject(2));
    EXPECT_TRUE(quilltest::WaitFor([&] { return DetailGrid("订单明细")->RowCount() == 3; }));
}

TEST_F(TFormListViewRowsTest, the_linked_list_shows_the_customer_of_the_current_order)
{
    Open();
    WaitForTabs(3);

    TFormListView *customers = LinkedList("客户档案");

    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->IsLinkedFormList());
    // The data set is tested for null first, since the list has none until its answer is in. On a
    // timeout the requests made, the messages shown and the list's address tell how far it got.
    ASSERT_TRUE(quilltest::WaitFor([&] {
        return customers->GetDataListSet() && customers->GetDataListSet()->GetObjectCount() == 1;
    })) << FServer.Paths().join(u'\n').toStdString()
        << FSpy.Shown.join(u'\n').toStdString() << customers->Url().toStdString();
    EXPECT_EQ(customers->GetDataListSet()->GetBizObject(0)->GetStrValue("客户名称"), "华为");
    // The order's customer is joined to the linked template's field f2, so it travels as an
    // address parameter of the list page.
    EXPECT_TRUE(FServer.Paths().contains("GET /app/客户档案/list?f2=华为"))
        << FServer.Paths().join(u'\n').toStdString();
}

TEST_F(TFormListViewRowsTest, a_join_value_with_an_ampersand_reaches_the_linked_list_as_one_value)
{
    // The callback changes the answer before the view reads it; the orders stored on the server
    // stay as they are.
    Open(OrdersPath, [](const plat::JsonPtr &AAnswer) {
        const plat::JsonPtr master = AAnswer->Get("dataTableList")->At(0);
        // Values are stored by position, so the place of f2 has to be looked up in fieldList.
        const int column = [&] {
            const plat::JsonPtr fields = master->Get("fieldList");
            for (int i = 0; i < fields->Count(); ++i)
                if (fields->At(i)->AsString() == u"f2")
                    return i;
            return -1;
        }();
        // An ampersand separates address parameters. Left unescaped, f2=a&b would arrive as f2
        // with the value a and a second parameter b.
        master->Get("valueList")->At(0)->SetAt(column, plat::TJsonNode::String("a&b"));
    });
    WaitForTabs(3);

    TFormListView *customers = LinkedList("客户档案");

    ASSERT_NE(customers, nullptr);
    // The load itself is awaited, because the expected count of 0 would look the same before the
    // list has loaded.
    ASSERT_TRUE(quilltest::WaitFor([&] { return customers->IsLoad(); }));
    TOrviFilterManager &filters = customers->DefFilterManager();
    // One filter holding the whole of a&b shows the value was not split.
    ASSERT_EQ(filters.Count(), 1);
    EXPECT_EQ(filters.Items(0)->FieldName(), "f2");
    EXPECT_EQ(filters.Items(0)->GetExpression(0)->CompareStrValue, "a&b");
    EXPECT_EQ(customers->GetDataListSet()->GetObjectCount(), 0);
}

TEST_F(TFormListViewRowsTest, a_linked_form_without_join_pairs_gets_no_tab)
{
    Open(OrdersPath, [](const plat::JsonPtr &AAnswer) {
        // This replaces the demo's linked list by one whose joinOnList is empty. With nothing to
        // tie it to the order, only the two detail tables get tabs.
        ListConfig(AAnswer)->Set(
            "linkedFormList",
            plat::TJsonNode::Parse(R"([{"templateName":"客户档案","caption":"客户","joinOnList":[]}])"));
    });

    EXPECT_EQ(WaitForTabs(2), (QStringList{"订单明细", "收款计划"}));
}

TEST_F(TFormListViewRowsTest, a_detail_table_the_template_lost_frees_its_tab)
{
    Open();
    // The tab must exist before its table is taken away, or the test would not show that it is
    // freed.
    WaitForTabs(3);
    plat::JsonPtr order = FServer.Get("/app/销售订单/template");
    const plat::JsonPtr tables = plat::TJsonNode::Array();
    for (const plat::JsonPtr &table : order->Get("tableMapList")->Elements())
        if (table->GetString("tableCaption") != u"收款计划")
            tables->Append(table);
    order->Set("tableMapList", tables);
    QString designed = order->AsJson();
    QString contentType;
    // The template is saved whole, with every table but 收款计划, so the server's next answers carry
    // the shorter table list.
    TOrviFormSaver::SaveForm(*FService, FServer.Url("/app/销售订单/design"), designed, contentType);

    // The open page learns of the new design only by loading another order's form.
    SelectOrder(1);

    EXPECT_EQ(WaitForTabs(2), (QStringList{"订单明细", "客户档案"}));
}

TEST_F(TFormListViewRowsTest, a_form_that_fails_to_load_hides_the_detail_area_and_says_so)
{
    QStringList errors;
    // The hook is set before Open, as the failing load starts with the page. It copies the texts
    // while the view is being shown, so nothing depends on that view living on.
    FSpy.OnView = [&errors](TApiView &AView) {
        for (const QPlainTextEdit *text : AView.findChildren<QPlainTextEdit *>())
            errors << text->toPlainText();
    };
    Open(OrdersPath, [](const plat::JsonPtr &AAnswer) {
        const plat::JsonPtr master = AAnswer->Get("dataTableList")->At(0);
        int column = 0;
        // The search has no end test: it relies on the master table having an orviId field.
        while (master->Get("fieldList")->At(column)->AsString() != u"orviId")
            ++column;
        // The demo's orders have the ids 1 to 3, so the first row now points to a form that cannot
        // be loaded.
        master->Get("valueList")->At(0)->SetAt(column, plat::TJsonNode::String("999"));
    });

    ASSERT_TRUE(quilltest::WaitFor([&] { return !errors.isEmpty(); }));

    EXPECT_TRUE(errors.join(u'\n').contains("打开表单出错，请重新打开!")) << errors.join(u'\n').toStdString();
    EXPECT_FALSE(FView->DetailArea().isVisibleTo(FView.get()));
}

TEST_F(TFormListViewRowsTest, a_form_saved_elsewhere_that_the_list_lacks_reloads_it_from_the_first_page)
{
    Open();

    HearBroadcast([](TOrviBizViewMsgBroadcaster &ABroadcaster) { ABroadcaster.BroadcastUpdateForm("销售订单", "77"); });
    // The broadcast only marks the list as out of date; the reload is left to the activation that
    // follows.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->NeedRefreshData(); }));
    FView->ActivateView();
    // Timer state and query count are read before the next wait, which runs the event loop and so
    // lets the 500 ms timer fire.
    const bool waits = FView->RefreshDataTimer().isActive();
    const int interval = FView->RefreshDataTimer().interval();
    const int queries = int(ListQueries().size());

    // The timer's own run reloads the list: a run of the handler here would
    // race it, the timer firing while the handler waits for the server.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FView->NeedRefreshData(); }));

    EXPECT_TRUE(waits);
    EXPECT_EQ(interval, 500);
    EXPECT_TRUE(FView->ModifiedFormIDList().isEmpty());
    // Exactly one more query shows that the activation and the timer did not both reload.
    EXPECT_EQ(int(ListQueries().size()), queries + 1);
    EXPECT_EQ(LastQueryBody()->Get("pageInfo")->GetInteger("pageIndex"), 0);
}

TEST_F(TFormListViewRowsTest, a_listed_form_saved_elsewhere_updates_only_its_row_at_the_next_activation)
{
    Open();
    SaveCustomer("2", "SO0002", "ACME公司");
    // Forgets the requests made so far, so that the single list query counted below is the one for
    // the changed row.
    FServer.Reset();

    HearBroadcast([](TOrviBizViewMsgBroadcaster &ABroadcaster) { ABroadcaster.BroadcastUpdateForm("销售订单", "2"); });
    ASSERT_TRUE(quilltest::WaitFor([&] { return FView->ModifiedFormIDList() == QStringList{"2"}; }));
    // Read after the broadcast but before the activation, to prove that the old customer stays
    // until the page is activated.
    const QStringList before = Column("客户");
    FView->ActivateView();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Column("客户").value(1) == u"ACME公司"; }));
    EXPECT_EQ(before, (QStringList{"华为", "ACME", "中兴"}));
    EXPECT_EQ(Column("客户"), (QStringList{"华为", "ACME公司", "中兴"}));
    ASSERT_EQ(ListQueries().size(), 1);
    const plat::JsonPtr body = QueryBody(ListQueries().first());
    EXPECT_EQ(body->Get("pageInfo")->GetInteger("pageIndex"), 0);
    // The row is asked for by its id instead of by page: the filter holds one expression for the
    // one modified form, "2".
    EXPECT_EQ(body->Get("pageInfo")->GetInteger("pageSize"), 0);
    EXPECT_EQ(
        body->Get("filter")->AsJson(),
        QStringLiteral(R"([{"filterField":"orviId","expressionList":[{"operator":0,"isAnd":false,"value":"2"}]}])"));
    EXPECT_TRUE(FView->ModifiedFormIDList().isEmpty());
}

TEST_F(TFormListViewRowsTest, a_form_deleted_elsewhere_leaves_the_list_and_a_deleted_template_closes_the_page)
{
    Open();

    HearBroadcast([](TOrviBizViewMsgBroadcaster &ABroadcaster) { ABroadcaster.BroadcastDelForm("销售订单", "2"); });
    // A deletion takes the row out at once, with no activation in between, unlike a save.
    ASSERT_TRUE(quilltest::WaitFor([&] { return List().GetObjectCount() == 2; }));
    // Kept now, because the next broadcast deletes the template and closes the page.
    const QStringList left = Column("订单编号");
    HearBroadcast([](TOrviBizViewMsgBroadcaster &ABroadcaster) {
        ABroadcaster.BroadcastDelTemplate("c1", "销售订单", "销售订单", "1001");
    });

    EXPECT_EQ(left, (QStringList{"SO0001", "SO0003"}));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !BrowserMessages(orviMsg::ClosePage).empty(); }));
    EXPECT_EQ(BrowserMessages(orviMsg::ClosePage).front().Message.WParam, 0u);
}

TEST_F(TFormListViewRowsTest, a_double_click_on_an_order_opens_it_through_the_list_event)
{
    Open();
    // Only copy-data messages that ask for a page to be activated count as openings, so other
    // traffic to the browser does not end the wait.
    const auto openings = [this] { return BrowserMessages(plat::WM_COPYDATA, orviMsg::ActivatePage); };

    FView->DoBizObjectDblClick(&List(), List().GetBizObject(0), nullptr);

    ASSERT_TRUE(quilltest::WaitFor([&] { return !openings().empty(); }));
    const QStringList lines = DecodeCopyDataLines(openings().front().Text());
    ASSERT_FALSE(lines.isEmpty());
    // The first line is the encoded address. It is decoded before the comparison and must end in
    // the id of the order clicked, 1.
    EXPECT_TRUE(TOrviProtocol::UrlDecode(lines.first()).endsWith("/1")) << lines.first().toStdString();
}
