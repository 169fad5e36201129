// The form list base view on lists of the local platform server: its
// query row, its server-side sort, tree lists and lists without query row.
#include "OrviBaseFormListView.h"

#include "FormListViewFixture.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventAnalyser.h"
#include "OrviClipboardCtrl.h"
#include "OrviCodeBlockContext.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceProxy.h"
#include "OrviInnerProcedureHandler.h"
#include "OrviFilterItem.h"
#include "OrviFilterView.h"
#include "OrviFormlistQueryRowController.h"

#include <GxFormulaValue.h>

using namespace liststest;

namespace {

const QString Staff = QStringLiteral("员工");
// The type decides how typed text filters: 0 is compared as text by contains, 1 as a number by
// equal. The two rows with age 5 also give the sort test a tie.
const QString StaffFields =
    QStringLiteral(R"([{"name":"f1","caption":"工号","type":0},{"name":"f2","caption":"年龄","type":1},)"
                   R"({"name":"f3","caption":"备注","type":0}])");
const QString StaffRows = QStringLiteral(R"([["a1",30,"甲"],["abc",5,"乙"],["x",5,"丙"]])");

class TBaseFormListViewTest : public TFormListViewFixture
{
protected:
    // The list is only seeded here; a test opens it itself, because the kind of list and the query
    // row are chosen in Open.
    void SetUp() override
    {
        TFormListViewFixture::SetUp();
        Seed(Staff, StaffFields, StaffRows);
    }

    // This is the view's live manager, whereas FilterText and SortText read the last query the
    // server received. Call those two after the action that is meant to reload, and save their
    // text before the next one replaces it.
    TOrviFilterManager &RowFilters() const { return View->QueryInfo.RowFilterManager(); }
    QString FilterText() const { return LastQueryBody()->Get("filter")->AsJson(); }
    QString SortText() const { return LastQueryBody()->Get("sortList")->AsJson(); }
    void ClickHeader(const QString &AFieldName) const { View->Grid->DoHeaderMenuClick(ColumnOf(AFieldName)); }
    TGxColumnSortType SortMark(const QString &AFieldName) const
    {
        return View->Grid->Columns(ColumnOf(AFieldName)).SortType();
    }
};

} // namespace

// Filters of several cells add up: the second query carries f1 with operator 10 (contains) and f2
// with operator 0 (equal). The number is sent as the string "5".
TEST_F(TBaseFormListViewTest, typed_text_filters_by_contains_and_typed_numbers_by_equal)
{
    Open(TListKind::Flat, Staff);

    Type(u"工号"_qs, u"abc"_qs);
    const QString textFilter = FilterText();
    const QStringList afterText = Texts(u"工号"_qs);
    Type(u"年龄"_qs, u"5"_qs);

    EXPECT_EQ(textFilter, QStringLiteral(R"([{"filterField":"f1","expressionList":)"
                                         R"([{"operator":10,"isAnd":true,"value":"abc"}]}])"));
    EXPECT_EQ(afterText, QStringList{u"abc"_qs});
    EXPECT_EQ(FilterText(), QStringLiteral(R"([{"filterField":"f1","expressionList":)"
                                           R"([{"operator":10,"isAnd":true,"value":"abc"}]},)"
                                           R"({"filterField":"f2","expressionList":)"
                                           R"([{"operator":0,"isAnd":true,"value":"5"}]}])"));
    // One query for opening the list and one for each of the two typed cells.
    EXPECT_EQ(ListQueries().size(), 3);
    EXPECT_EQ(QueryCell(u"工号"_qs).GetText(), u"abc"_qs);
    EXPECT_FALSE(QueryCell(u"工号"_qs).Hint().isEmpty());
}

// The text <...> is a mark for a filter set in the filter view, so typing it must neither reload
// the list nor add an item: the count stays at 1, for 工号 alone. Clearing 工号 then removes that
// item, and the one reload brings back the three rows.
TEST_F(TBaseFormListViewTest, the_filter_view_text_changes_nothing_and_a_cleared_cell_drops_its_filter_with_one_reload)
{
    Open(TListKind::Flat, Staff);
    Type(u"工号"_qs, u"abc"_qs);
    const qsizetype queries = ListQueries().size();

    Type(u"备注"_qs, u"<...>"_qs);
    const qsizetype afterMark = ListQueries().size();
    const int itemsAfterMark = RowFilters().Count();
    Type(u"工号"_qs, QString());

    EXPECT_EQ(afterMark, queries);
    EXPECT_EQ(itemsAfterMark, 1);
    EXPECT_EQ(ListQueries().size(), queries + 1);
    EXPECT_EQ(RowFilters().Count(), 0);
    // Data points to the cell's filter item, so it has to become null when the item is dropped, or
    // it would point to a deleted one.
    EXPECT_EQ(QueryField(u"工号"_qs).Data, nullptr);
    EXPECT_EQ(QueryCell(u"工号"_qs).GetText(), QString());
    EXPECT_EQ(QueryCell(u"工号"_qs).Hint(), QString());
    EXPECT_EQ(Texts(u"工号"_qs).size(), 3);
}

// The new table map covers three cases: f1 keeps its name, 年龄 moves from f2 to g2 and is found by
// its caption, and 备注 is gone, so its filter goes too. Of three items two remain, in their old
// order.
TEST_F(TBaseFormListViewTest, a_new_query_row_keeps_filters_by_name_else_by_caption_and_drops_those_of_gone_fields)
{
    Seed(u"员工新"_qs,
         QStringLiteral(R"([{"name":"f1","caption":"工号","type":0},{"name":"g2","caption":"年龄","type":1},)"
                        R"({"name":"f4","caption":"部门","type":0}])"),
         QStringLiteral("[]"));
    Open(TListKind::Flat, Staff);
    Type(u"工号"_qs, u"abc"_qs);
    Type(u"年龄"_qs, u"5"_qs);
    Type(u"备注"_qs, u"乙"_qs);
    const QString ageHint = QueryCell(u"年龄"_qs).Hint();
    const std::unique_ptr<TOrviListForm> changed = ListOf(u"员工新"_qs);

    // The loaded flag is taken back first, so that the view treats the map as a new table and
    // builds its query row again.
    View->SetHasLoadBizTable(false);
    View->LoadBizTable(*changed->TableMap());

    ASSERT_EQ(RowFilters().Count(), 2);
    EXPECT_EQ(RowFilters().Items(0)->FieldName(), u"f1"_qs);
    EXPECT_EQ(RowFilters().Items(1)->FieldName(), u"g2"_qs);
    // The rebuilt query fields must point to the kept items, otherwise later typing would work on
    // a filter the cell no longer shows.
    EXPECT_EQ(QueryField(u"工号"_qs).Data, RowFilters().Items(0));
    EXPECT_EQ(QueryField(u"年龄"_qs).Data, RowFilters().Items(1));
    EXPECT_EQ(QueryCell(u"工号"_qs).GetText(), u"abc"_qs);
    EXPECT_EQ(QueryCell(u"年龄"_qs).GetText(), u"5"_qs);
    EXPECT_EQ(QueryCell(u"年龄"_qs).Hint(), ageHint);
}

// A first click sorts descending. By f2 the ages 30, 5, 5 give a1, abc, x, the tied rows staying
// as seeded; the click on f1 then replaces that key instead of adding to it, which gives x, abc,
// a1.
TEST_F(TBaseFormListViewTest, header_clicks_on_a_flat_list_reload_it_sorted_by_the_last_column_alone)
{
    Open(TListKind::Flat, Staff);

    ClickHeader(u"f2"_qs);
    const QString firstSort = SortText();
    const QStringList firstOrder = Texts(u"工号"_qs);
    ClickHeader(u"f1"_qs);

    EXPECT_EQ(ListQueries().size(), 3);
    EXPECT_EQ(firstSort, QStringLiteral(R"([{"field":"f2","isDesc":true}])"));
    EXPECT_EQ(firstOrder, (QStringList{u"a1"_qs, u"abc"_qs, u"x"_qs}));
    EXPECT_EQ(SortText(), QStringLiteral(R"([{"field":"f1","isDesc":true}])"));
    EXPECT_EQ(Texts(u"工号"_qs), (QStringList{u"x"_qs, u"abc"_qs, u"a1"_qs}));
    ASSERT_EQ(View->GetSortInfoManager().Count(), 1);
    EXPECT_TRUE(View->GetSortInfoManager().First()->IsDesc);
    // The grid marks one column at a time.
    EXPECT_EQ(SortMark(u"f1"_qs), cstDescending);
    EXPECT_NE(SortMark(u"f2"_qs), cstDescending);
    EXPECT_NE(SortMark(u"f3"_qs), cstDescending);
}

// The list is sorted by f3, then changes to a template that has only f1, so the key must not be
// sent for a column that no longer exists.
TEST_F(TBaseFormListViewTest, a_sort_key_whose_column_left_the_table_map_leaves_the_sort_list)
{
    Seed(u"员工新"_qs, QStringLiteral(R"([{"name":"f1","caption":"工号","type":0}])"), QStringLiteral(R"([["b"],["a"]])"));
    Open(TListKind::Flat, Staff);
    ClickHeader(u"f3"_qs);
    const int keysBefore = View->GetSortInfoManager().Count();

    // The template and the flag are set before the refresh, which then loads the new table map
    // along with its rows.
    View->Template = u"员工新"_qs;
    View->SetHasLoadBizTable(false);
    View->RefreshDataList();

    EXPECT_EQ(keysBefore, 1);
    EXPECT_EQ(View->GetSortInfoManager().Count(), 0);
    // Descending by f1 would also put b before a, so the row order alone proves nothing; the
    // missing mark and the empty sort list show that no key was carried over.
    EXPECT_NE(SortMark(u"f1"_qs), cstDescending);
    EXPECT_EQ(Texts(u"工号"_qs), (QStringList{u"b"_qs, u"a"_qs}));
}

// Each row names its parent by 编号: 华东区 has parent 2, which is 销售部, and that one has parent 1, 总部.
// The formula on the parent form therefore has to give 销售部 for the row 华东区.
TEST_F(TBaseFormListViewTest, a_tree_list_sorts_in_the_grid_and_its_formulas_reach_the_parent_row)
{
    Seed(u"部门"_qs,
         QStringLiteral(R"([{"name":"f1","caption":"编号","type":0},{"name":"f2","caption":"名称","type":0},)"
                        R"({"name":"f3","caption":"上级部门","type":0}])"),
         QStringLiteral(R"([["1","总部",""],["2","销售部","1"],["3","华东区","2"]])"),
         QStringLiteral(R"({"treeKeyField":"编号","treeParentKeyField":"上级部门","treeColumnField":"名称"})"));
    Open(TListKind::Tree, u"部门"_qs, false);
    const qsizetype queries = ListQueries().size();
    TOrviVertExBizObject *east = nullptr;
    // The record is looked up by its name, so the test doesn't depend on the order in which the
    // tree list holds its rows.
    for (int i = 0; i < List().GetObjectCount(); ++i)
        if (List().GetBizObject(i)->GetStrValue(u"名称"_qs) == u"华东区")
            east = static_cast<TOrviVertExBizObject *>(List().GetBizObject(i));
    ASSERT_NE(east, nullptr);

    ClickHeader(u"f1"_qs);
    // The position is read after the click, as sorting in the grid can move the row, and the row
    // is made current before the context whose formulas refer to it is created.
    View->Grid->SetCurRow(east->SrcPos());
    const TspRef<IOrviCodeBlockContext> context = View->CreateExceuteContext(nullptr);

    // The header click adds no query and no sort key, unlike on a flat list, where it does both.
    EXPECT_EQ(ListQueries().size(), queries);
    EXPECT_EQ(View->GetSortInfoManager().Count(), 0);
    EXPECT_EQ(context->CalcString(u"父表单.名称"_qs), u"销售部"_qs);
    EXPECT_EQ(context->CalcString(u"本表单.名称"_qs), u"华东区"_qs);
}

// Without a query row these three accessors return null, so their callers must check for it; the
// rows themselves load as usual.
TEST_F(TBaseFormListViewTest, a_list_without_query_row_has_no_controller_and_no_filter_view)
{
    Open(TListKind::Flat, Staff, false);

    EXPECT_EQ(View->QueryRowController(), nullptr);
    EXPECT_EQ(View->GetQueryRowFilterView(), nullptr);
    EXPECT_EQ(View->BizTableManager()->QueryRowObjectSet(), nullptr);
    EXPECT_EQ(Texts(u"工号"_qs).size(), 3);
}

TEST_F(TBaseFormListViewTest, a_list_with_query_row_has_a_fuzzy_filter_view_of_its_own)
{
    Open(TListKind::Flat, Staff);

    TOrviBaseFilerView *view = View->GetQueryRowFilterView();

    ASSERT_NE(View->QueryRowController(), nullptr);
    // The controller works on the view's own manager, not on a copy, so filters typed in the row
    // are those the view sends.
    EXPECT_EQ(View->QueryRowController()->RowFilterManager(), &RowFilters());
    auto *filterView = dynamic_cast<TFilterView *>(view);
    ASSERT_NE(filterView, nullptr);
    EXPECT_TRUE(filterView->AllowFuzzyFilter());
    EXPECT_FALSE(filterView->AutoHide());
    EXPECT_EQ(filterView->GetCaption(), u"自定义自动筛选方式"_qs);
}

// The columns follow the form's col values and not the order of the fields or their rows: f1 at 3,
// f3 at 4 and f2 at 6 become grid columns 1, 2 and 3. The fourth column of the count is column 0,
// which stands before them.
TEST_F(TBaseFormListViewTest, a_list_whose_table_map_keeps_form_positions_opens_with_its_query_row)
{
    Seed(u"员工卡"_qs,
         QStringLiteral(R"([{"name":"f1","caption":"工号","type":0,"col":3,"row":2},)"
                        R"({"name":"f2","caption":"年龄","type":1,"col":6,"row":2},)"
                        R"({"name":"f3","caption":"备注","type":0,"col":4,"row":5}])"),
         StaffRows);

    Open(TListKind::Flat, u"员工卡"_qs);

    EXPECT_EQ((std::vector{ColumnOf(u"f1"_qs), ColumnOf(u"f3"_qs), ColumnOf(u"f2"_qs)}), (std::vector{1, 2, 3}));
    EXPECT_EQ(View->Grid->ColCount(), 4);
    EXPECT_EQ(Texts(u"备注"_qs), (QStringList{u"甲"_qs, u"乙"_qs, u"丙"_qs}));
    // Typing has to reach the right field although the columns are in another order than the
    // fields.
    Type(u"工号"_qs, u"abc"_qs);
    EXPECT_EQ(Texts(u"工号"_qs), QStringList{u"abc"_qs});
}

namespace {

// The list's analyser: clipboard and device handlers of the test.
class TListAnalyser : public TOrviClientEventAnalyser
{
public:
    using TOrviClientEventAnalyser::AddClipboardEvent;
    using TOrviClientEventAnalyser::AddDeviceNotifyEvent;
    using TOrviClientEventAnalyser::TOrviClientEventAnalyser;

    // The handler is bound to this analyser, so the analyser has to outlive it.
    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override
    {
        return std::make_unique<TOrviInnerProcedureHandler>(*this);
    }
};

} // namespace

TEST_F(TBaseFormListViewTest, a_clipboard_change_and_a_device_event_run_the_list_analyser_s_handlers_once_each)
{
    Open(TListKind::Flat, Staff);
    TListAnalyser analyser(*View);
    // The view must have its analyser before the two actions below, as they look up the handlers
    // there.
    View->Analyser = &analyser;
    TOrviConditionCodeBlock block;
    TOrviClipboardChangedEventHandler clipboardHandler;
    // A trigger is matched by its names: w1 and 订单 are those of the clipboard control below, scale
    // and 订单 those of the device and of the data in its message.
    clipboardHandler.SetTriggerObjList(plat::TJsonNode::Parse(R"({"name":"w1","dataName":"订单"})"));
    clipboardHandler.Add(&block);
    analyser.AddClipboardEvent(&clipboardHandler);
    TOrviDeviceNotifyEventHandler deviceHandler;
    deviceHandler.SetTriggerObjList(plat::TJsonNode::Parse(R"({"name":"d1","deviceName":"scale","dataName":"订单"})"));
    deviceHandler.Add(&block);
    analyser.AddDeviceNotifyEvent(&deviceHandler);
    TOrviClipboardCtrl clipboard(u"w1"_qs, false, u"订单"_qs);
    TOrviDeviceProxy device(View.get(), u"scale"_qs);

    View->ClipboardAction(clipboard, u"复制的文字"_qs);
    const int afterClipboard = View->Contexts;
    View->DeviceEventAction(device, QStringLiteral(R"({"quillgrid":{"version":1,"dataName":"订单"},"dataSet":[]})"));

    // The count goes up by one per run, so 1 and then 2 show that neither event ran the other's
    // handler or its own twice.
    EXPECT_EQ(afterClipboard, 1);
    EXPECT_EQ(View->Contexts, 2);
}

namespace {

// Two pages with rules of their own.
class TListFuncResultViewTest : public ::testing::Test
{
protected:
    TListFuncResultViewTest()
    {
        FirstRule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"query","url":"/first/query/{templateName}"}])"));
        SecondRule.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"query","url":"/second/query/{templateName}"}])"));
        First.Init(QStringLiteral("http://127.0.0.1:1/first"), &FirstRule, nullptr);
        Second.Init(QStringLiteral("http://127.0.0.1:1/second"), &SecondRule, nullptr);
    }

    // The services keep pointers to these rules, so the rules are declared first and thereby
    // destroyed last.
    TOrviResourceRule FirstRule;
    TOrviResourceRule SecondRule;
    TOrviBizPageService First;
    TOrviBizPageService Second;
};

} // namespace

// Both views have the same kind and template, so the record given to each is the one thing that
// can tell their answers apart. The second is set up before the first is asked, which would expose
// a record shared between views.
TEST_F(TListFuncResultViewTest, each_view_answers_from_the_record_of_its_own_page)
{
    TTestListView first(TListKind::Flat, u"员工"_qs);
    TTestListView second(TListKind::Flat, u"员工"_qs);

    first.InitBizPageService(First);
    second.InitBizPageService(Second);

    EXPECT_EQ(first.GetResourceRule(u"query"_qs), u"/first/query/{templateName}"_qs);
    EXPECT_EQ(second.GetResourceRule(u"query"_qs), u"/second/query/{templateName}"_qs);
    EXPECT_EQ(first.CreateBizPageService().Url, First.Url);
    EXPECT_EQ(second.CreateBizPageService().ResourceRule, &SecondRule);
}

TEST_F(TListFuncResultViewTest, a_view_never_given_a_record_has_no_page_service_and_no_rules)
{
    TTestListView view(TListKind::Flat, u"员工"_qs);

    EXPECT_EQ(view.GetPageService(), nullptr);
    EXPECT_EQ(view.CreateBizPageService().ResourceRule, nullptr);
    // A missing rule set raises an exception instead of giving an empty address, while
    // CreateBizPageService still returns a record, with a null rule in it.
    EXPECT_THROW(view.GetResourceRule(u"query"_qs), EOrviException);
}
