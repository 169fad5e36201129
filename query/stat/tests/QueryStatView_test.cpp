/*
 * Runs the statistics page against a demo server, from loading the answer to sorting, filtering,
 * printing, markers and the pivot table. The fixture fetches the page's answer, gives it to a new
 * view and keeps that view until the next opening or the end of the test. Tests change the
 * server's answers through its test address, mostly before opening, since the view loads its
 * template then. They compare three sides: the records, the cells and footer of the grid, and the
 * queries the server received.
 */
#include "QueryStatView.h"

#include "ClientRegistration.h"
#include "CurrentPrinter.h"
#include "PdfOracle.h"
#include "Registry.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "ListPageQueries.h"
#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviConditionRowStyle.h"
#include "OrviCopyData.h"
#include "OrviDataGrid.h"
#include "OrviFormListConfig.h"
#include "OrviPivotTableConfig.h"
#include "OrviGridHelper.h"
#include "OrviGridMarkerController.h"
#include "OrviFormActionExecutor.h"
#include "OrviMultiBizObjectPivotTableView.h"
#include "OrviMessages.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviQueryInfo.h"
#include "OrviQueryStatTemplate.h"
#include "OrviQueryStateParamCtrlsBar.h"
#include "OrviFormListBizTableManager.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviVertExBizTable.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

const QString StatPath = QStringLiteral("/app/销售统计/list");

// The demo statistics 销售统计 over the six order lines of the three demo
// orders, opened as its page opens it.
class TQueryStatViewTest : public TPageAppTestBed
{
protected:
    TQueryStatViewTest() : TPageAppTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        StartPageApp(StatPath);
        TOrviBizContentProcessRegister::Create();
        // Both registers must exist before the client library is registered. The library is
        // registered once, while the registers are made anew for each test.
        TOrviContentTypeMapViewRegister::Create();
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
    }
    void TearDown() override
    {
        // The view goes first, while the registers, the service and the page application it was
        // opened with still exist.
        FView.reset();
        FServer.Get("/_test/querystat?rows=0");
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    TQueryStatView &Open(const QString &APath = StatPath)
    {
        // The answer is fetched as the page would fetch it, before the view exists. The view then
        // needs its service and address before InitView, because it loads the template and its
        // style while it handles the answer.
        TOrviStringResponse answer;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), answer);
        // A second call replaces the view, so references from an earlier call are no longer valid.
        FView = std::make_unique<TQueryStatView>();
        FView->resize(900, 600);
        FView->InitPageService(FService);
        FView->SetUrl(FServer.Url(APath));
        FView->InitView(answer, QString());
        FView->InitPageEvents(FApp->Events);
        FView->show();
        return *FView;
    }
    TOrviVertExBizTable &List() const { return *FView->GetDataListSet(); }
    QStringList Column(const QString &ACaption) const { return liststest::ColumnTexts(List(), ACaption); }
    // The footer texts of 数量, 单价, 金额 and 商品, empty for a column without
    // footer cell or without a total (单价, a unit price).
    QStringList Footer() const
    {
        QStringList texts;
        TGxCustomDataGrid &grid = FView->Grid();
        for (const char16_t *caption : {u"数量", u"单价", u"金额", u"商品"}) {
            const int col = ColumnOf(QString::fromUtf16(caption));
            // Without a footer row there is no cell to ask for; the column then gives an empty
            // text, just as one without a total does.
            TGxCell *cell = grid.FooterRowCount() > 0 ? grid.GetFooterCells(col, 0) : nullptr;
            // Ten significant digits print 1650.5 as such, without the digits of a binary
            // fraction.
            texts << (cell && !cell->IsEmpty() ? QString::number(double(cell->GetAsFloat()), 'g', 10) : QString());
        }
        return texts;
    }
    int ColumnOf(const QString &ACaption) const
    {
        TOrviBizColGridMapItem *item = List().BizColMap().FindItemByCaption(ACaption);
        // Gives the grid column of the field, or -1 when the list has none of that caption.
        return item ? item->GetSrcPos() : -1;
    }
    QList<plat::JsonPtr> Queries() const { return liststest::ListQueries(FServer); }

    std::unique_ptr<TQueryStatView> FView;
};

} // namespace

TEST_F(TQueryStatViewTest, opens_with_the_template_caption_rows_and_footer)
{
    TQueryStatView &view = Open();

    EXPECT_EQ(view.GetCaption(), QStringLiteral("销售统计"));
    EXPECT_EQ(List().GetObjectCount(), 6);
    // 单价 stays empty because unit prices are not totalled, and 商品 is a count, so it equals the six
    // records.
    EXPECT_EQ(Footer(), (QStringList{"17", "", "1650.5", "6"}));
    EXPECT_EQ(view.FilterCountStr(), QStringLiteral("销售统计(共6条)"));
    EXPECT_EQ(view.Template()->PageInfoConfig().PageMode, TOrviPageMode::pmTurnOver);
    EXPECT_EQ(view.Template()->PivotTableConfigManager().Count(), 1);
    EXPECT_TRUE(view.MarkerController());
}

TEST_F(TQueryStatViewTest, address_parameters_are_sent_as_equality_filters)
{
    TQueryStatView &view = Open(StatPath + QStringLiteral("?客户=中兴"));

    view.RefreshByQuery();

    const plat::JsonPtr body = liststest::LastQueryBody(FServer);
    ASSERT_TRUE(body->Contains("paramList"));
    // The address parameter goes into "filter" as a field with an expression, while "paramList" is
    // sent beside it.
    const plat::JsonPtr filter = body->Get("filter");
    ASSERT_EQ(filter->Count(), 1);
    EXPECT_EQ(filter->At(0)->GetString("filterField"), QStringLiteral("客户"));
    EXPECT_EQ(filter->At(0)->Get("expressionList")->At(0)->GetInteger("operator"), 0);
    EXPECT_EQ(Column("客户"), (QStringList{"中兴", "中兴"}));
    // The server has filtered the rows, so the footer covers the two rows of 中兴 alone.
    EXPECT_EQ(Footer(), (QStringList{"9", "", "150", "2"}));
}

TEST_F(TQueryStatViewTest, only_rows_meeting_the_row_style_take_its_colour)
{
    // The first round uses the style with an empty row formula, the second gives it one. Both must
    // colour the 笔记本 row and no other.
    for (const char *formula : {"", "金额>500"}) {
        SCOPED_TRACE(formula);
        if (*formula)
            FServer.Get("/_test/querystat?rowFormula=" + QUrl::toPercentEncoding(QString::fromUtf8(formula)));
        // Opened again in each round, after the server was told the formula, as the template is
        // loaded on opening.
        TQueryStatView &view = Open();
        const plat::TColor bg = view.Template()->RowStyleSetManager().First()->BgColor;
        EXPECT_EQ(view.Template()->RowStyleSetManager().First()->RowFormula, QString::fromUtf8(formula));

        for (int i = 0; i < List().GetObjectCount(); ++i) {
            auto *record = static_cast<TOrviDetailBizObject *>(List().GetBizObject(i));
            // A record's index is not its grid row; SrcPos gives the row.
            const bool styled = view.Grid().GetRowObject(record->SrcPos()).Style().BgColor() == bg;
            EXPECT_EQ(styled, record->GetStrValue("商品") == u"笔记本") << record->GetStrValue("商品").toStdString();
        }
    }
}

TEST_F(TQueryStatViewTest, hiding_aggregated_columns_drops_their_footer)
{
    TQueryStatView &view = Open();

    view.Grid().SetColVisible(ColumnOf("金额"), false);
    // The footer is worked out again from the columns visible now: 金额 loses its total and 数量 keeps
    // 17.
    view.UpdateFooter();
    EXPECT_EQ(Footer()[2], QString());
    EXPECT_EQ(Footer()[0], QStringLiteral("17"));

    for (const char *caption : {"数量", "单价", "商品"})
        view.Grid().SetColVisible(ColumnOf(QString::fromUtf8(caption)), false);
    view.UpdateFooter();
    // With no aggregated column left to show, the footer row itself goes, rather than staying
    // empty.
    EXPECT_EQ(view.Grid().FooterRowCount(), 0);
}

TEST_F(TQueryStatViewTest, a_paged_sort_asks_the_server_once_sorted_by_the_column)
{
    TQueryStatView &view = Open();
    // The test looks at the difference, so queries sent while opening do not count.
    const int before = Queries().size();
    TOrviBizField *amount = List().FindFieldByCaption("金额");

    bool handled = false;
    view.DoSortList(&List(), amount, true, handled);

    // Exactly one query: the sort must not ask once for the order and again for the rows.
    ASSERT_EQ(Queries().size(), before + 1);
    const plat::JsonPtr sort = liststest::QueryBody(Queries().last())->Get("sortList");
    ASSERT_EQ(sort->Count(), 1);
    EXPECT_TRUE(sort->At(0)->GetBoolean("isDesc"));
    // The server is given the field's name, not the caption 金额 the user sees.
    EXPECT_EQ(sort->At(0)->GetString("field"), QStringLiteral("f6"));
    EXPECT_EQ(Column("商品"), (QStringList{"笔记本", "显示器", "鼠标", "耳机", "网线", "键盘"}));
}

TEST_F(TQueryStatViewTest, a_failing_query_keeps_the_rows)
{
    TQueryStatView &view = Open();
    netviewstest::TModalSpy spy;
    // Set after opening, so that the first answer succeeds and there are rows to keep.
    FServer.Get("/_test/querystat?fail=1");

    // The failure reaches the caller as an exception, and the rows of the last good answer remain
    // in the list.
    EXPECT_ANY_THROW(view.RefreshByQuery());

    EXPECT_EQ(List().GetObjectCount(), 6);
}

TEST_F(TQueryStatViewTest, pivot_needs_captions_of_the_template)
{
    TQueryStatView &view = Open();
    netviewstest::TModalSpy spy;

    view.ToggleRender(QStringLiteral("pivotTableView"), QString(), false);
    // The template has a single pivot view, 按客户. An unknown caption is reported and leaves the
    // page in the pivot render it had just switched to.
    view.ApplyPivotConfig(QStringLiteral("按区域"));

    EXPECT_EQ(view.GetCurrRenderName(), QStringLiteral("pivotTableView"));
    ASSERT_EQ(spy.Shown.size(), 1);
    EXPECT_EQ(spy.Shown[0], QStringLiteral("提示|按区域配置未找到"));
}

TEST_F(TQueryStatViewTest, a_template_update_elsewhere_asks_on_the_next_activation)
{
    TQueryStatView &view = Open();
    TOrviUpdateTemplateBroadcastMsg update;
    update.FTemplateName = QStringLiteral("销售统计");
    netviewstest::TModalSpy spy;
    // Queued beforehand, because the question is asked inside ActivateView and needs its answer
    // there.
    spy.Answers.push_back(mrNo);

    // The message arrives while the view may be in the background, so it is remembered and the
    // user is asked once the view becomes active.
    view.DoObserveViewMsg(update);
    view.ActivateView();

    ASSERT_EQ(spy.Shown.size(), 1);
    EXPECT_EQ(spy.Shown[0], QStringLiteral("询问|查询统计[销售统计]的模板已做修改，是否重新加载!"));
}

TEST_F(TQueryStatViewTest, the_parameter_bar_sends_the_customer_typed_in)
{
    TQueryStatView &view = Open();
    ASSERT_TRUE(view.ParamCtrlsBar());
    ASSERT_EQ(view.ParamCtrlsBar()->ParamCtrlList().size(), 1u);
    // The one parameter of the demo is edited in a line edit; the cast fails for another kind of
    // control, and the test then stops before using it.
    auto *edit = qobject_cast<QLineEdit *>(view.ParamCtrlsBar()->ParamCtrlList()[0]);
    ASSERT_TRUE(edit);

    edit->setText(QStringLiteral("ACME"));
    // The typed text is collected when the query is built, so it takes effect with this call.
    view.RefreshByQuery();

    const plat::JsonPtr params = liststest::LastQueryBody(FServer)->Get("paramList");
    ASSERT_EQ(params->Count(), 1);
    EXPECT_EQ(params->At(0)->GetString("value"), QStringLiteral("ACME"));
    // ACME has one order line, of 300, so the quantity and the count are both 1.
    EXPECT_EQ(Footer(), (QStringList{"1", "", "300", "1"}));
    view.ParamCtrlsBar()->Clear();
    // Clear removes the parameter controls, but one action of the toolbar stays.
    EXPECT_EQ(view.ParamToolBar().actions().size(), 1);
}

TEST_F(TQueryStatViewTest, a_header_sort_click_asks_the_server)
{
    TQueryStatView &view = Open();
    const int before = Queries().size();
    // The view hooks itself into the grid's header event. Calling an empty function object would
    // throw, so this is checked first.
    ASSERT_TRUE(view.Grid().OnHeaderMenuClick);

    bool handled = false;
    view.Grid().OnHeaderMenuClick(&view.Grid(), ColumnOf("金额"), handled);

    // Set by the view to tell the grid that the click has been dealt with.
    EXPECT_TRUE(handled);
    EXPECT_EQ(Queries().size(), before + 1);
}

TEST_F(TQueryStatViewTest, unpaged_sorts_and_filters_work_on_the_rows_in_the_grid)
{
    // Must come before opening: the page mode is part of the template, and it decides whether
    // sorts go to the server or stay in the grid.
    FServer.Get("/_test/querystat?paged=0");
    TQueryStatView &view = Open();
    const int before = Queries().size();

    bool handled = false;
    view.DoSortList(&List(), List().FindFieldByCaption("金额"), true, handled);

    // The rows are all in the grid, so the sort is done there and the server hears nothing of it.
    EXPECT_EQ(Queries().size(), before);
    QStringList shown;
    // Starts at row 2, because row 0 holds the titles and row 1 is the filter row, which must not
    // move with the sort.
    for (std::int32_t row = 2; row < view.Grid().RowCount(); ++row)
        shown << view.Grid().GetCells(ColumnOf("商品"), row).GetText();
    EXPECT_EQ(shown, (QStringList{"笔记本", "显示器", "鼠标", "耳机", "网线", "键盘"}));

    TOrviSingleBizObjectSet &query = *view.BizTableManager()->QueryRowObjectSet();
    // Writing into the filter row's cell is enough to filter; no further call is made before the
    // checks.
    query.GridMap()->FindCell(query.FindFieldByCaption("客户"))->SetText(QStringLiteral("中兴"));

    // The caption gains the prefix 筛选 and counts the visible rows, 2 in place of 6.
    EXPECT_EQ(view.FilterCountStr(), QStringLiteral("筛选销售统计(共2条)"));
    // The same totals as when the server filters by this customer: the footer leaves out rows that
    // the filter hides.
    EXPECT_EQ(Footer(), (QStringList{"9", "", "150", "2"}));
    EXPECT_EQ(Queries().size(), before);
}

TEST_F(TQueryStatViewTest, an_unpaged_sort_takes_the_records_along_in_both_directions)
{
    FServer.Get("/_test/querystat?paged=0");
    TQueryStatView &view = Open();
    // Reads the cells from the grid, while Column reads the records. The two agree only if the
    // sort moves the records together with their rows.
    const auto gridTexts = [&] {
        QStringList shown;
        for (std::int32_t row = 2; row < view.Grid().RowCount(); ++row)
            shown << view.Grid().GetCells(ColumnOf("商品"), row).GetText();
        return shown;
    };

    for (const bool desc : {false, true}) {
        SCOPED_TRACE(desc);
        bool handled = false;
        view.DoSortList(&List(), List().FindFieldByCaption("金额"), desc, handled);

        // 网线 and 键盘 tie: each direction keeps its own order of the two.
        EXPECT_EQ(gridTexts(), desc ? (QStringList{"笔记本", "显示器", "鼠标", "耳机", "网线", "键盘"})
                                    : (QStringList{"键盘", "网线", "耳机", "鼠标", "显示器", "笔记本"}));
        EXPECT_EQ(Column("商品"), gridTexts());
        // A sort changes the order of the rows, not the sums over them.
        EXPECT_EQ(Footer(), (QStringList{"17", "", "1650.5", "6"}));
    }
}

TEST_F(TQueryStatViewTest, sums_and_counts_stay_the_same_over_locally_sorted_rows)
{
    // 60 made rows: 数量 i mod 9 + 1, 单价 i mod 50 + 0.5, 金额 their
    // product, 商品 counted.
    FServer.Get("/_test/querystat?rows=60&paged=0");
    TQueryStatView &view = Open();
    // Counted from 0, the quantities make six runs of 1 to 9 and one of 1 to 6: 6 * 45 + 21 = 291.
    // The count of 商品 is the 60 rows.
    const QStringList totals{"291", "", "6314.5", "60"};
    ASSERT_EQ(Footer(), totals);

    // One column with a total, one without and one text column, each in both directions, sorted
    // one after another in the same view.
    for (const char16_t *caption : {u"金额", u"单价", u"商品"}) {
        for (const bool desc : {true, false}) {
            SCOPED_TRACE((QString::fromUtf16(caption) + (desc ? " desc" : " asc")).toStdString());
            bool handled = false;
            view.DoSortList(&List(), List().FindFieldByCaption(QString::fromUtf16(caption)), desc, handled);

            // Worked out again over the moved rows; a record left tied to its former row would
            // show up in the totals.
            view.UpdateFooter();

            EXPECT_EQ(Footer(), totals);
        }
    }
}

TEST(TQueryStatView, the_pivot_asks_for_a_query_first)
{
    // Built without the fixture, so no answer was ever loaded and there are no records to turn
    // into a pivot table.
    TQueryStatView view;
    netviewstest::TModalSpy spy;

    view.ToggleRender(QStringLiteral("pivotTableView"), QString(), false);

    EXPECT_EQ(spy.Shown, QStringList{"提示|请先查询数据!"});
}

TEST_F(TQueryStatViewTest, the_pivot_view_totals_the_amount_by_customer)
{
    TQueryStatView &view = Open();

    view.ToggleRender(QStringLiteral("pivotTableView"), QString(), false);
    // The configuration goes into the pivot render, so the page is switched to that render first.
    view.ApplyPivotConfig(QStringLiteral("按客户"));

    // The cast also proves that the switch took place, since the list's current render would be of
    // another type otherwise.
    auto *pivot = dynamic_cast<TOrviMultiBizObjectPivotTableView *>(List().RenderToggle().CurrRender());
    ASSERT_TRUE(pivot);
    TVornDataGrid &grid = *pivot->PivotTableGrid();
    QStringList rows;
    // Each grid row becomes one text of its filled cells, so that "华为 1200.5" is found only when
    // customer and amount stand next to each other in the same row.
    for (std::int32_t row = 0; row < grid.RowCount(); ++row) {
        QStringList cells;
        for (std::int32_t col = 0; col < grid.ColCount(); ++col)
            if (const QString text = grid.GetCells(col, row).GetText(); !text.isEmpty())
                cells << text;
        if (!cells.isEmpty())
            rows << cells.join(u' ');
    }
    // The customers add up to the last line: 1200.5 + 300 + 150 = 1650.5. Each text must occur in
    // exactly one row.
    for (const char *line : {"华为 1200.5", "ACME 300", "中兴 150", "1650.5"})
        EXPECT_TRUE(rows.filter(QString::fromUtf8(line)).size() == 1) << line << ": " << rows.join(" | ").toStdString();
    EXPECT_TRUE(rows.filter(QStringLiteral("汇总")).size() >= 1) << rows.join(" | ").toStdString();
}

TEST_F(TQueryStatViewTest, a_print_holds_the_rows_but_not_the_filter_row)
{
    TQueryStatView &view = Open();
    const QString file = quilltest::MakeEmptyTempDir("querystat-print") + "print.pdf";
    plat::CurrentPrinter::SelectPdf(file);
    // The selected printer and its stored settings outlive the test, so they are put back even
    // when an assertion leaves the function early.
    const auto unselect = qScopeGuard([] {
        plat::CurrentPrinter::SelectNone();
        plat::TRegistry().DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\PDF"));
    });

    view.Print(false);

    ASSERT_GE(quilltest::PdfPageCount(file), 1);
    const QString text = quilltest::PdfPageText(file, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("笔记本"))) << text.toStdString();
    // 筛选 is looked for as the mark of the filter row, which is hidden while printing.
    EXPECT_FALSE(text.contains(QStringLiteral("筛选"))) << text.toStdString();
    // Row 1 has to be visible again afterwards, or the user could no longer filter.
    EXPECT_TRUE(view.Grid().GetRowVisible(1));
}

TEST_F(TQueryStatViewTest, a_pivot_default_view_opens_in_the_pivot_render)
{
    // Given in capitals, so this also covers that the default view is read without regard to case.
    FServer.Get("/_test/querystat?defaultView=PIVOTTABLE");

    TQueryStatView &view = Open();

    EXPECT_EQ(view.Template()->DefaultView, qssPivotTable);
    // The page reaches the pivot render by opening alone; the test does not toggle it.
    EXPECT_EQ(view.GetCurrRenderName(), QStringLiteral("pivotTableView"));
}

TEST_F(TQueryStatViewTest, markers_of_the_demo_are_keyed_by_order_and_goods)
{
    TQueryStatView &view = Open();
    TOrviGridMarkerController &markers = *view.MarkerController();
    // Markers work with grid rows, so the index of a record has to be turned into the row it
    // stands in.
    const auto rowOf = [&](int AIndex) { return static_cast<TOrviDetailBizObject *>(List().GetBizObject(AIndex))->SrcPos(); };

    markers.SetMarkerBgColor(&view.Grid().GetColumns(ColumnOf("金额")), rowOf(0), 0x0000FFFF);

    EXPECT_TRUE(markers.IsMarkerCell(view.Grid().GetCells(ColumnOf("金额"), rowOf(0))));
    // The key fields come from the template's marker configuration: order number first, then
    // goods.
    EXPECT_EQ(markers.Definitions().First()->KeyValueData->AsJson(), QStringLiteral(R"(["SO0001","笔记本"])"));
    // Takes the marker back, so that no definition of this test remains for a later opening of the
    // same statistics.
    markers.ClearRowMarker(rowOf(0));
    EXPECT_EQ(markers.Definitions().Count(), 0);
}

TEST_F(TQueryStatViewTest, a_template_deleted_elsewhere_closes_the_page)
{
    TQueryStatView &view = Open();
    // The first message names another template and must leave the page open; the second names this
    // page's own.
    TOrviDelTempateBroadcastMsg other;
    other.FTemplateName = QStringLiteral("销售订单");
    TOrviDelTempateBroadcastMsg deleted;
    deleted.FTemplateName = QStringLiteral("销售统计");
    // Counts the close requests that the browser side has received so far.
    const auto closes = [&] {
        const auto received = FBrowser.Received();
        return std::count_if(received.begin(), received.end(),
                             [](const TProxyMessage &AMessage) { return AMessage.Message.Msg == orviMsg::ClosePage; });
    };

    view.DoObserveViewMsg(other);
    EXPECT_EQ(closes(), 0);
    view.DoObserveViewMsg(deleted);

    // The request travels to the browser as a message, so the test waits for it instead of looking
    // once.
    EXPECT_TRUE(quilltest::WaitFor([&] { return closes() == 1; }));
}

TEST_F(TQueryStatViewTest, the_client_shows_its_content_type_in_the_page_and_the_page_answers_its_properties)
{
    // The client registers its views once a process; a register made anew meanwhile starts empty.
    const QString type = QStringLiteral("application/x-orvi-list-querystat+json");
    if (!TOrviContentTypeMapViewRegister::FindViewClass(type))
        RegisterQueryStatView();
    // Asked for again, because the registration above may just have added the class.
    const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(type);
    ASSERT_TRUE(viewClass);
    EXPECT_EQ(viewClass->Name, QStringLiteral("QueryStatView"));
    TQueryStatView &view = Open();

    const auto property = [&](const char *AName) {
        TGxFormulaValue value;
        // FindData tells by its result whether it knows the name; the value alone would not show
        // that.
        EXPECT_TRUE(view.FindData(QString::fromLatin1(AName), value)) << AName;
        return value;
    };

    EXPECT_EQ(view.GetFormViewClassID(), QStringLiteral("queryStatFormView"));
    EXPECT_FALSE(property("prop_isTreeShow").VBoolean);
    EXPECT_EQ(property("prop_tempFormViewClassID").VString, QStringLiteral("queryStatDefineView"));
    EXPECT_FALSE(property("prop_isInPivotTableView").VBoolean);
    TGxFormulaValue other;
    // A name the page does not know gives false, so the caller can look for it elsewhere.
    EXPECT_FALSE(view.FindData(QStringLiteral("prop_other"), other));
}

namespace {

// Adds what the grid's mouse, colour and selection tests need: a click sent as real events and the
// texts shown in the status bar.
class TQueryStatGridTest : public TQueryStatViewTest
{
protected:
    // The texts of the status bar's second panel shown so far.
    QStringList StatusTexts() const { return TPageAppRig::StatusTexts(2); }
    static void ClickCell(TGxCustomDataGrid &AGrid, int ACol, int ARow)
    {
        // The last two numbers of the rectangle are a width and a height in cells, so it spans
        // exactly one cell.
        const QPoint at = AGrid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // A release reports no button as held any more, which is how Qt describes it; the
            // press reports the left one.
            QMouseEvent event(type, at, AGrid.viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(AGrid.viewport(), &event);
        }
    }
};

} // namespace

TEST_F(TQueryStatGridTest, the_corner_cell_selects_as_the_select_all_item_does)
{
    TQueryStatView &view = Open();
    TGxCustomDataGrid &grid = view.Grid();
    ASSERT_GE(grid.RowCount(), 3);
    const QList<QAction *> actions = view.findChildren<QAction *>();
    // The action is a private member, so it is found by the text the user sees.
    const auto selectAll = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction *AAction) { return AAction->text() == QStringLiteral("全选"); });
    ASSERT_NE(selectAll, actions.end());
    // A single cell is selected first, so that the whole selection afterwards must come from the
    // action.
    grid.SelectRange(2, 3, 2, 3);
    (*selectAll)->trigger();
    const QRect all = grid.Selection().Bounds();
    // Back to one cell, or the click could do nothing and the comparison would still hold.
    grid.SelectRange(2, 3, 2, 3);

    ClickCell(grid, 0, 0);
    // Gives work that the click has put into the event queue its turn before the selection is
    // read.
    QCoreApplication::processEvents();

    EXPECT_EQ(grid.Selection().Bounds(), all);
    // Ties the selection to the grid's size; the two ways being equal would not show that they
    // reach the last cell.
    EXPECT_EQ(all.bottomRight(), QPoint(grid.ColCount() - 1, grid.RowCount() - 1));
}

TEST_F(TQueryStatGridTest, leaving_the_view_ends_a_selection_the_mouse_began)
{
    TQueryStatView &view = Open();
    TGxCustomDataGrid &grid = view.Grid();
    const QPoint at = grid.CalcRangeRect(QRect(2, 3, 1, 1)).center();
    // Only the press is sent. The grid is left in the middle of a selection, as when the view is
    // left with the button still down.
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &press);
    ASSERT_TRUE(grid.Selection().Selecting());

    // The release may never reach a view that is no longer active, so leaving has to end the
    // selection, or later mouse moves would go on extending it.
    view.DeActivateView();

    EXPECT_FALSE(grid.Selection().Selecting());
    EXPECT_EQ(grid.State(), gsNormal);
}

TEST_F(TQueryStatGridTest, the_row_above_the_lock_row_is_white)
{
    TQueryStatView &view = Open();
    TGxCustomDataGrid &grid = view.Grid();
    // With the lock at row 3 the row above it is row 2, and that one alone turns white.
    grid.SetViewLockRow(3);
    const int col = ColumnOf(QStringLiteral("数量"));

    for (const int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        // A colour other than white, so that rows the view does not touch can be told from the one
        // it sets.
        TColor color = 0x123456;

        grid.DoCellGetColor(QPoint(col, row), color);

        EXPECT_EQ(color, row == 2 ? TColor(0xFFFFFF) : TColor(0x123456));
    }
}

TEST_F(TQueryStatGridTest, the_selection_statistics_follow_each_selection_change_within_a_row)
{
    TQueryStatView &view = Open();
    TGxCustomDataGrid &grid = view.Grid();
    const int quantity = ColumnOf(QStringLiteral("数量"));
    const int amount = ColumnOf(QStringLiteral("金额"));
    ASSERT_GT(grid.RowCount(), 3);
    grid.SelectRange(quantity, 3, quantity, 3);
    const QString single = TOrviGridHelper::StatSelectInfo(grid, false) + QStringLiteral("  ");

    // Both selections lie in row 3, so only the columns change. The smaller column goes first
    // because the order of the two is not taken for granted.
    grid.SelectRange(std::min(quantity, amount), 3, std::max(quantity, amount), 3);

    // The texts travel through a sender thread: wait for the last one.
    const QString expected = TOrviGridHelper::StatSelectInfo(grid, false) + QStringLiteral("  ");
    // If both selections gave the same text, the wait below could be satisfied by the one shown
    // for the first.
    ASSERT_NE(expected, single);
    EXPECT_TRUE(quilltest::WaitFor([&] {
        const QStringList texts = StatusTexts();
        // Compares the beginning only, so the panel may show more after the statistics.
        return !texts.isEmpty() && texts.last().startsWith(expected);
    })) << StatusTexts().join(u'|').toStdString();
}
