// The form list page opening from its answer: caption, grids, paging,
// default filters from its address, its data, loading more rows on
// scroll, and picking one form of an answer.
#include "FormListView.h"

#include "FormListPageFixture.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviColumnFieldMap.h"
#include "OrviDataRow.h"
#include "OrviDetailTableRowFunc.h"
#include "OrviFieldMap.h"
#include "OrviFilterItem.h"
#include "OrviHintView.h"
#include "OrviListForm.h"
#include "OrviPageInfo.h"
#include "OrviParamValueList.h"
#include "OrviViewHooks.h"
#include "VornTreeView.h"

#include <Exception.h>
#include <GxFormulaValue.h>

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

using namespace formlisttest;

namespace {

const QString ListStaff = QStringLiteral("员工");
// The field names a and b also serve as address parameters in the filter test, while the captions
// are what Column looks up.
const QString ListStaffFields =
    QStringLiteral(R"([{"name":"a","caption":"工号","type":0},{"name":"b","caption":"姓名","type":0}])");

// 员工 with rows ("<i>", "员工<i>") for i from 1 to ACount.
QString ListStaffRows(int ACount)
{
    // ListStaffRows(2) gives [["1","员工1"],["2","员工2"]]. Both %1 marks of a row are filled by the
    // one arg call, and a count of 0 gives an empty array.
    QStringList rows;
    for (int i = 1; i <= ACount; ++i)
        rows << QStringLiteral(R"(["%1","员工%1"])").arg(i);
    return u'[' + rows.join(u',') + u']';
}

plat::JsonPtr ListPageConfigJson(const QString &AJson)
{
    return plat::TJsonNode::Parse(AJson);
}

class TFormListViewTest : public TFormListPageFixture
{
protected:
    // The staff list in pages of ADefaultPageSize, loading ten more at a time.
    TFormListView &OpenStaff(int ACount, int ADefaultPageSize)
    {
        // The template has to be on the server before its list page can be opened.
        Seed(ListStaff, ListStaffFields, ListStaffRows(ACount));
        Open(ListPath(ListStaff), [&](const plat::JsonPtr &AAnswer) {
            ListConfig(AAnswer)->Set(
                "pageConfig",
                ListPageConfigJson(QStringLiteral(R"({"defaultPageSize":%1,"incRowCount":10,"pageMode":"addMore"})")
                                       .arg(ADefaultPageSize)));
        });
        // The page settings are put into the answer after the server has made it, so its rows were
        // not counted by them. Asking again brings the list to ADefaultPageSize rows, or to ACount
        // if that is less.
        FView->RefreshDataList();
        return *FView;
    }
    // The rows held by the view, which may be fewer than the total on the server.
    std::int32_t Loaded() const { return List().GetObjectCount(); }
    // Scrolling to the end, and the loading it queued.
    void ScrollToEnd(std::int32_t AExpectedRows) const
    {
        // The call returns before the rows are there. The wait is for an exact count, so loading
        // too many rows fails as well as loading too few.
        FView->DoScrollToEnd(&List());
        EXPECT_TRUE(quilltest::WaitFor([&] { return Loaded() == AExpectedRows; }));
    }
};

} // namespace

TEST_F(TFormListViewTest, the_caption_comes_from_the_list_settings_else_the_template_else_its_name)
{
    // Each case empties one more source: an empty caption counts as none, and the next source is
    // used.
    const struct
    {
        const char *Case;
        QString Config;
        QString Template;
        QString Expected;
    } cases[] = {
        {"list settings", QStringLiteral("销售订单列表"), QStringLiteral("订单"), QStringLiteral("销售订单列表")},
        {"template", QString(), QStringLiteral("订单"), QStringLiteral("订单")},
        {"template name", QString(), QString(), QStringLiteral("销售订单")},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Case);

        // Every case opens the page anew, as the caption is taken from the answer.
        Open(OrdersPath, [&](const plat::JsonPtr &AAnswer) {
            ListConfig(AAnswer)->SetString("caption", item.Config);
            AAnswer->SetString("caption", item.Template);
        });

        EXPECT_EQ(FView->GetCaption(), item.Expected);
    }
}

TEST_F(TFormListViewTest, the_demo_list_shows_its_three_orders_in_the_data_grid_with_a_query_row)
{
    Open();

    EXPECT_EQ(FView->GetCaption(), "销售订单列表");
    EXPECT_EQ(FView->ActiveGrid(), &FView->DataGrid());
    EXPECT_FALSE(FView->TreeGrid().isVisible());
    EXPECT_EQ(Column("订单编号"), (QStringList{"SO0001", "SO0002", "SO0003"}));
    EXPECT_NE(FView->QueryRowController(), nullptr);
    EXPECT_EQ(FView->DataGrid().GetCells(0, 1).GetText(), "查询");
    // The total equals the three rows loaded, which is why the list counts as complete.
    EXPECT_EQ(FView->GetPageInfo().Total, 3);
    EXPECT_TRUE(FView->IsComplete());
    // isVisibleTo asks whether the area would show within the view, whether or not the view itself
    // is on screen.
    EXPECT_TRUE(FView->SortTreeArea().isVisibleTo(FView.get()));
}

TEST_F(TFormListViewTest, a_customer_chosen_in_the_category_tree_filters_the_orders_and_prefills_a_new_one)
{
    Open();
    auto *tree = FView->SortTreeArea().findChild<TVornTreeView *>();
    ASSERT_NE(tree, nullptr);
    // Stays null if no node bears the customer's name, and the assertion below then stops the test
    // before the node is used.
    TGxTreeNode *huawei = nullptr;
    for (int index = 0; index < tree->Tree().Count(); ++index)
        if (tree->Tree().Items(index)->Caption() == u"华为")
            huawei = tree->Tree().Items(index);
    ASSERT_NE(huawei, nullptr);

    // The tree is a grid too, so a node is chosen by making its row current.
    tree->ChangeCurrent(QPoint(1, huawei->RowIndex()), true, true);

    // There is no wait here: the list must have been reloaded by the time the change of node
    // returns.
    EXPECT_EQ(Column("订单编号"), QStringList{"SO0001"});
    const plat::JsonPtr filter = LastQueryBody()->Get("filter");
    ASSERT_TRUE(filter && filter->Count() == 1) << LastQueryBody()->AsJson().toStdString();
    EXPECT_EQ(filter->At(0)->GetString("filterField"), "f2");
    EXPECT_TRUE(filter->At(0)->AsJson().contains(u"华为"));
    // The condition chosen in the tree also becomes a default value, so an order created now
    // starts with 华为 as its customer.
    const std::unique_ptr<TOrviParamValueList> params = FView->GetDefulatParamList();
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->GetStrValue(QStringLiteral("f2")), "华为");
}

TEST_F(TFormListViewTest, a_tree_template_uses_the_tree_grid_without_query_row_or_loading_on_scroll)
{
    // The key and parent fields are named by caption, not by f1 and f2. Row 1 is the root with
    // rows 2 and 3 below it, which makes three nodes.
    Seed(QStringLiteral("部门树"),
         QStringLiteral(R"([{"name":"f1","caption":"编号","type":0},{"name":"f2","caption":"上级","type":0}])"),
         QStringLiteral(R"([["1",""],["2","1"],["3","1"]])"),
         QStringLiteral(R"({"treeKeyField":"编号","treeParentKeyField":"上级"})"));
    Open(ListPath(QStringLiteral("部门树")));
    const int queries = int(ListQueries().size());

    FView->DoScrollToEnd(&List());
    Settle();
    // Counted before the refresh, whose own query would otherwise hide whether the scroll had
    // caused one.
    const int afterScroll = int(ListQueries().size());
    FView->RefreshDataList();

    EXPECT_EQ(FView->ActiveGrid(), &FView->TreeGrid());
    EXPECT_FALSE(FView->DataGrid().isVisible());
    EXPECT_EQ(FView->QueryRowController(), nullptr);
    EXPECT_EQ(FView->TreeGrid().Tree().Count(), 3);
    EXPECT_EQ(afterScroll, queries);
    // A tree is not loaded piece by piece, so its query asks for up to 10000 rows at once.
    EXPECT_EQ(LastQueryBody()->Get("pageInfo")->GetInteger("pageSize"), 10000);
}

TEST_F(TFormListViewTest, paging_settings_are_kept_within_their_bounds_and_turning_pages_asks_by_page)
{
    // The size is held between 5 and 3000: 2 is raised to 5, 5000 is lowered to 3000, and 20
    // passes unchanged. The page mode decides between asking by row index and asking by page.
    const struct
    {
        const char *Case;
        QString Config;
        int PageSize;
        bool UseRowIndex;
    } cases[] = {
        {"too small", QStringLiteral(R"({"defaultPageSize":2,"pageMode":"addMore"})"), 5, true},
        {"too large", QStringLiteral(R"({"defaultPageSize":5000,"pageMode":"addMore"})"), 3000, true},
        {"turning pages", QStringLiteral(R"({"defaultPageSize":20,"pageMode":"turnOver"})"), 20, false},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Case);
        Open(OrdersPath, [&](const plat::JsonPtr &AAnswer) {
            ListConfig(AAnswer)->Set("pageConfig", ListPageConfigJson(item.Config));
        });

        FView->RefreshDataList();

        EXPECT_EQ(FView->PageInfoConfig().DefPageSize, item.PageSize);
        const plat::JsonPtr page = LastQueryBody()->Get("pageInfo");
        EXPECT_EQ(page->GetInteger("pageSize"), item.PageSize);
        EXPECT_EQ(page->GetBoolean("isUseRowIndex"), item.UseRowIndex);
        // The paging tool bar is there only when pages are turned; a list that adds rows on scroll
        // goes without it.
        EXPECT_EQ(FView->PageToolBar().isVisibleTo(FView.get()), !item.UseRowIndex);
    }
}

TEST_F(TFormListViewTest, the_address_parameters_become_equality_filters_of_every_query)
{
    // Only the first row meets both conditions. The second matches just a=1 and the third just
    // b=2, so a filter that was lost or joined by "or" would let another row in.
    Seed(ListStaff, ListStaffFields, QStringLiteral(R"([["1","2"],["1","3"],["4","2"]])"));

    Open(ListPath(ListStaff) + "?a=1&b=2");
    // A second query after opening shows that the filters stay with the view and are not used up
    // by the first one.
    FView->RefreshDataList();

    EXPECT_EQ(Column("工号"), QStringList{"1"});
    EXPECT_EQ(LastQueryBody()->Get("filter")->AsJson(),
              QStringLiteral(R"([{"filterField":"a","expressionList":[{"operator":0,"isAnd":true,"value":"1"}]},)"
                             R"({"filterField":"b","expressionList":[{"operator":0,"isAnd":true,"value":"2"}]}])"));
}

TEST_F(TFormListViewTest, the_view_answers_what_it_is_and_the_template_style)
{
    Open();
    TGxFormulaValue isList;
    TGxFormulaValue style;
    TGxFormulaValue unknown;

    // The result tells whether the name is known, and the value comes back through the second
    // argument.
    const bool foundList = FView->FindData("prop_isFormListView", isList);
    const bool foundStyle = FView->FindData("orviFormStyle", style);
    const bool foundUnknown = FView->FindData("prop_noSuchThing", unknown);

    EXPECT_TRUE(foundList);
    EXPECT_EQ(isList.ValueType, fvBoolean);
    EXPECT_TRUE(isList.VBoolean);
    EXPECT_TRUE(foundStyle);
    EXPECT_EQ(style.VString, "page");
    EXPECT_FALSE(foundUnknown);
}

TEST_F(TFormListViewTest, scrolling_to_the_end_loads_the_next_rows_from_the_rows_already_loaded)
{
    OpenStaff(30, 12);
    ASSERT_EQ(Loaded(), 12);

    ScrollToEnd(22);

    const plat::JsonPtr page = LastQueryBody()->Get("pageInfo");
    // The request starts at the 12 rows already held and asks for incRowCount rows, 10, not for
    // the default page of 12 again.
    EXPECT_EQ(page->GetInteger("rowIndex"), 12);
    EXPECT_EQ(page->GetInteger("pageSize"), 10);
    EXPECT_EQ(page->GetInteger("pageIndex"), 1);
    EXPECT_TRUE(page->GetBoolean("isUseRowIndex"));
    ASSERT_NE(FView->HintView(), nullptr);
    EXPECT_EQ(FView->HintView()->Text(), "成功加载数据10条");
    // These four rows span the seam: 11 and 12 come from the first load, 13 and 14 from the
    // second, with no gap and no repeat.
    EXPECT_EQ(Column("工号").mid(10, 4), (QStringList{"11", "12", "13", "14"}));
}

TEST_F(TFormListViewTest, the_last_load_asks_for_the_rows_left_and_a_complete_list_loads_no_more)
{
    OpenStaff(30, 18);
    // 18 rows plus 10 make 28 of 30, which leaves less than one full step.
    ScrollToEnd(28);
    const int queries = int(ListQueries().size());

    ScrollToEnd(30);
    const plat::JsonPtr last = LastQueryBody()->Get("pageInfo");
    const int afterLast = int(ListQueries().size());
    FView->DoScrollToEnd(&List());
    // A complete list has nothing to wait for, so queued work is let run before the queries are
    // counted again.
    Settle();

    EXPECT_EQ(afterLast, queries + 1);
    // The step is cut to what is left: 30 - 28 = 2 rows, starting at row index 28.
    EXPECT_EQ(last->GetInteger("pageSize"), 2);
    EXPECT_EQ(last->GetInteger("rowIndex"), 28);
    EXPECT_TRUE(FView->IsComplete());
    EXPECT_EQ(int(ListQueries().size()), afterLast);
}

TEST_F(TFormListViewTest, picking_a_form_takes_a_single_row_at_once_and_shows_several_as_a_dialog)
{
    const auto pick = [this](const QString &AQuery, QString &AFormId) {
        return TFormListView::SelectForm(*FService, *Fetch(OrdersPath + AQuery), nullptr, AFormId);
    };
    // Plays the user when the dialog appears: it makes the last row current and confirms. The cast
    // to a reference throws if some other kind of view is shown.
    FSpy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TFormListView &>(AView);
        view.DataGrid().SetCurRow(view.DataGrid().RowCount() - 1);
        view.CloseDlg(mrOk);
    };
    // Both ids start as "x", so that an empty result proves the id was cleared and not merely left
    // alone.
    QString single = QStringLiteral("x");
    QString none = QStringLiteral("x");
    QString chosen;

    const bool isSingle = pick("?f1=SO0002", single);
    // Taken between the picks, to show that a single row was accepted without a dialog.
    const int dialogsAfterSingle = int(FSpy.Shown.size());
    const bool isNone = pick("?f1=SO9999", none);
    const bool isChosen = pick(QString(), chosen);

    EXPECT_TRUE(isSingle);
    EXPECT_EQ(single, "2");
    EXPECT_EQ(dialogsAfterSingle, 0);
    // An answer without rows counts as a successful pick of no form: the result is true and the id
    // empty.
    EXPECT_TRUE(isNone);
    EXPECT_EQ(none, QString());
    EXPECT_TRUE(isChosen);
    EXPECT_EQ(chosen, "3");
}

TEST_F(TFormListViewTest, the_client_picks_a_form_of_a_list_answer_through_the_view_hook)
{
    QString formId;

    // The hook gives the same pick without naming the view class. One row matches, so no dialog
    // has to be answered.
    const bool picked = OrviViewHooks().SelectListForm(*FService, *Fetch(OrdersPath + "?f1=SO0003"), formId);

    EXPECT_TRUE(picked);
    EXPECT_EQ(formId, "3");
}

TEST_F(TFormListViewTest, a_form_dialog_steps_through_the_list_and_loads_more_at_an_incomplete_end)
{
    OpenStaff(30, 12);
    // Index 11 is the last of the 12 rows loaded, while 18 more are still on the server.
    const QString last = List().GetBizObject(11)->GetObjectID();
    // GetNextForm and GetPreForm take the current id and replace it by the neighbour's, hence the
    // copies.
    QString next = last;
    QString end = List().GetBizObject(2)->GetObjectID();
    // Kept to show that loading more adds rows behind the existing objects and does not replace
    // them.
    const TOrviBizObject *before = List().GetBizObject(10);

    // True although no loaded row follows, because the list is not complete.
    const bool hasNext = FView->HasNextForm(last);
    const bool gotNext = FView->GetNextForm(next);
    QString previous = next;
    const bool gotPrevious = FView->GetPreForm(previous);

    EXPECT_TRUE(hasNext);
    EXPECT_TRUE(gotNext);
    // The step past the end loaded ten rows within the call: 12 + 10 = 22, checked without a wait.
    EXPECT_EQ(Loaded(), 22);
    EXPECT_EQ(next, List().GetBizObject(12)->GetObjectID());
    EXPECT_TRUE(gotPrevious);
    EXPECT_EQ(previous, last);
    EXPECT_EQ(List().GetBizObject(10), before);
    EXPECT_TRUE(FView->HasPreForm(end));
}

TEST_F(TFormListViewTest, a_form_dialog_at_the_end_of_a_complete_list_is_told_so)
{
    Open();
    QString formId = QStringLiteral("3");

    const bool hasNext = FView->HasNextForm(formId);
    const bool gotNext = FView->GetNextForm(formId);
    QString first = QStringLiteral("1");
    const bool gotPrevious = FView->GetPreForm(first);

    EXPECT_FALSE(hasNext);
    EXPECT_FALSE(gotNext);
    // A failed step leaves the id as it was, so the dialog still knows its own form.
    EXPECT_EQ(formId, "3");
    EXPECT_FALSE(gotPrevious);
    // HasNextForm says nothing to the user; the two messages come from the two failed steps, in
    // that order.
    EXPECT_EQ(FSpy.Shown, (QStringList{"提示|已经是最后一篇了!", "提示|打开上一篇失败"}));
}

TEST_F(TFormListViewTest, detail_table_operations_other_than_deleting_are_refused)
{
    Open();
    // The calls go through the interface the view implements for detail tables. Each refused one
    // throws, and RaisedMessage hands back the exception's text.
    IOrviDetailTableRowFunc &rows = *FView;

    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { rows.InsertRowsAtSelected("销售订单", true, 1); }),
              "总表中不支持在指定位置插入表单");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { rows.ClearRows("销售订单"); }), "总表中不支持清空操作");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { rows.RemoveEmptyObject("销售订单"); }),
              "总表中不支持删除空白行");
}

TEST(THintView, fades_by_its_close_time_and_keeps_its_text_without_a_new_one)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    THintView hint(&parent);
    hint.Init(&parent, lfpBottom, 1000);
    hint.ShowMsg(QStringLiteral("正在加载"));

    // An empty text starts the fading but leaves the message on show.
    hint.HideView(QString());
    int ticks = 0;
    // The timer's handler is called by hand and no events are processed in the loop, so the tick
    // count does not depend on real time. The limit of 100 ends the loop if the hint never hides.
    while (hint.isVisible() && ticks < 100) {
        hint.tmr1Timer();
        ++ticks;
    }

    EXPECT_EQ(hint.HideDecValue(), 15);
    EXPECT_EQ(hint.Text(), "正在加载");
    EXPECT_EQ(ticks, 12);
    EXPECT_FALSE(hint.FadeTimer().isActive());
    EXPECT_EQ(hint.width(), parent.width());
}

// The bar floats over the grid's last rows while it fades: a click there is
// the grid's, or the press never reaches the grid and only its release does.
TEST(THintView, lets_the_clicks_through_to_the_control_it_floats_over)
{
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    THintView hint(&parent);
    // The height is set before Init and ShowMsg, which place the bar by its size against the
    // parent's bottom edge.
    hint.resize(hint.width(), 25);
    hint.Init(&parent, lfpBottom, 1000);

    hint.ShowMsg(QStringLiteral("成功加载数据10条"));
    // widgetAt wants screen coordinates. The hint's geometry is already in them, as the comparison
    // with mapToGlobal below confirms.
    QWidget *under = QApplication::widgetAt(hint.geometry().center());

    // With the hint not on screen, the checks of what lies under its centre would pass without
    // proving anything.
    ASSERT_TRUE(hint.isVisible());
    EXPECT_EQ(hint.geometry().bottomLeft(), parent.mapToGlobal(parent.rect().bottomLeft()));
    EXPECT_NE(under, &hint);
    EXPECT_FALSE(hint.isAncestorOf(under));
}

TEST_F(TFormListViewTest, a_category_tree_definition_without_groups_leaves_the_area_hidden)
{
    Open(OrdersPath, [](const plat::JsonPtr &AAnswer) {
        ListConfig(AAnswer)->Set("sortTreeDefine", plat::TJsonNode::Parse(R"({"width":180,"groupList":[]})"));
    });

    // The definition is still read, so the helper exists; it is the empty group list that keeps
    // the area hidden.
    EXPECT_NE(FView->SortTreeHelper(), nullptr);
    EXPECT_FALSE(FView->SortTreeArea().isVisibleTo(FView.get()));
    EXPECT_EQ(List().GetObjectCount(), 3);
}

TEST_F(TFormListViewTest, every_order_row_shows_the_shipped_state_as_a_check_box)
{
    Open();

    TGxCustomDataGrid &grid = FView->DataGrid();
    // Stays -1 when no column maps to the field. The search starts after the fixed columns.
    std::int32_t shipped = -1;
    for (std::int32_t col = grid.FixedColCount(); col < grid.ColCount(); ++col)
        if (const TOrviFieldMap *field = OrviColumnFieldMap(grid.Columns(col)); field && field->Caption() == u"已发货")
            shipped = col;
    ASSERT_GE(shipped, 0);
    // Heading, query row and three orders make five rows, so the loop below starts at row 2, the
    // first order.
    ASSERT_EQ(grid.RowCount(), 5);
    for (std::int32_t row = 2; row < grid.RowCount(); ++row) {
        SCOPED_TRACE(row);
        // The type is compared for each order, so a check box in just the first or the current row
        // would not pass.
        EXPECT_EQ(int(grid.GetCellTypes(shipped, row)), int(cellCheckBox));
    }
}
