/*
 * Drives the query row's filter controller the way a user would, by typing into cells, clicking
 * the cell button and triggering menu entries. Open builds the form, fills the detail records and
 * connects the controller to the grid, the query row and the detail table. Typed text goes from
 * cell to set to controller, which attaches a filter item to the query field and runs the filters
 * over the records. The tests then read the outcome from the item's expressions, the records'
 * visibility and the visible counts that each run reports.
 */
#include "OrviQueryStatFilerRowController.h"

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "FilterTestKit.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCell.h"
#include "OrviExcelFilter.h"
#include "OrviFilterRow.h"
#include "OrviMenuItemConstructor.h"
#include "VornTreeView.h"

#include <QtGui/QImage>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

constexpr int QueryGridRow = 4;

// The sales order with a query row (row 4, the fields of 订单明细 by name
// and caption) above 订单明细, whose records hold 商品, 数量 and 单价.
class TQueryRowTest : public detailbandtest::TDetailBandTest
{
protected:
    // The map has to be in the template before Open calls Init, so that the manager already has a
    // set for the query row when Query asks for it.
    void SetUp() override
    {
        detailbandtest::TDetailBandTest::SetUp();
        std::unique_ptr<TOrviTableMap> query = Template->TableMaps().CreateTableMap();
        query->SetName(QStringLiteral("tableDefineQuery"));
        query->SetCaption(QStringLiteral("查询行"));
        query->GridName = QStringLiteral("main");
        // One row high, from column 1 to column 4.
        query->GridRange = {1, QueryGridRow, 4, QueryGridRow};
        for (int i = 0; i < Vert().Count(); ++i) {
            const TOrviFieldMap &source = *Vert().Items(i);
            std::unique_ptr<TOrviFieldMap> map = query->CreateDataField();
            map->SetName(source.Name());
            map->SetCaption(source.Caption());
            map->SetFieldType(source.FieldType());
            // Keeping the source's column puts each query cell above the column that it filters.
            map->Col = source.Col;
            map->Row = QueryGridRow;
            map->SetGridName(QStringLiteral("main"));
            query->Add(std::move(map));
        }
        Template->TableMaps().Add(std::move(query));
    }
    // The controller holds pointers to the grid and to both sets, so it has to go before the base
    // fixture takes them down.
    void TearDown() override
    {
        Controller.reset();
        detailbandtest::TDetailBandTest::TearDown();
    }
    // The tests count on 数量 running 1, 2, 3 down the rows, whatever goods are passed.
    TOrviVertExBizTable &Open(const QStringList &AGoods, const QList<double> &APrices = {})
    {
        Init();
        TOrviVertExBizTable &set = VertSet();
        filtertest::FillGoods(set, AGoods, APrices);
        Controller = std::make_unique<TOrviQueryStatFilerRowController>();
        Controller->InitGrid(&Grid);
        // Each filter run appends its visible count, so Counts shows how often the filters ran as
        // well as what they left.
        Controller->OnAfterExecuteFilter = [this](int AVisible) {
            Counts.push_back(AVisible);
            return AVisible;
        };
        Controller->InitQueryRow(&Query(), &set);
        return set;
    }
    // The index is the position of the query row's set in the manager. Casting to a reference
    // throws on a set of another type, so a changed order of sets fails here at once.
    TOrviSingleBizObjectSet &Query() const
    {
        return dynamic_cast<TOrviSingleBizObjectSet &>(*Manager->GetBizObjectSet(3));
    }
    TOrviBizField &QueryField(const char16_t *ACaption) const
    {
        return *Query().FindFieldByCaption(QString::fromUtf16(ACaption));
    }
    TGxCell &QueryCell(const char16_t *ACaption) const { return *Query().GridMap()->FindCell(&QueryField(ACaption)); }
    // What the user types into the query row's cell: the grid tells the
    // set, which tells the controller.
    void Type(const char16_t *ACaption, const QString &AText) { QueryCell(ACaption).SetText(AText); }
    // Null while the column has no filter.
    TOrviExcelFilterItem *ItemOf(const char16_t *ACaption) const
    {
        return static_cast<TOrviExcelFilterItem *>(TOrviQueryRowController::FilterItemOf(QueryField(ACaption)));
    }
    QList<bool> Visibles() const
    {
        QList<bool> result;
        for (int i = 0; i < VertSet().GetObjectCount(); ++i)
            result.append(Record(VertSet(), i).Visible());
        return result;
    }
    // Writes each expression as operator number, compare text and IsAnd, so "10 ab 0" is operator
    // 10 on "ab", not joined by and. The numbers are the enum's own values, and renumbering the
    // enum changes the expected strings.
    QStringList Expressions(const TOrviFilterItem &AItem) const
    {
        QStringList result;
        for (int i = 0; i < AItem.Count(); ++i) {
            const TOrviFilterExpression &e = *AItem.GetExpression(i);
            result.append(QStringLiteral("%1 %2 %3").arg(int(e.FilterOperator)).arg(e.CompareStrValue).arg(e.IsAnd));
        }
        return result;
    }
    // Writes an entry as its text and image index and a separator as "-". An action without an
    // image gives -1.
    QStringList MenuEntries()
    {
        QMenu menu;
        Controller->PopupQueryRowMenu(menu);
        QStringList result;
        for (QAction *action : menu.actions())
            result.append(action->isSeparator()
                              ? QStringLiteral("-")
                              : QStringLiteral("%1 %2").arg(action->text()).arg(TOrviMenuItemConstructor::ImageIndex(*action)));
        return result;
    }
    // The query row's current field is the one under the focused grid's
    // current cell.
    void SelectQueryCell(const char16_t *ACaption)
    {
        const TGxCell &cell = QueryCell(ACaption);
        Grid.show();
        Grid.activateWindow();
        Grid.setFocus();
        // Focus arrives through the event loop, so it is waited for before the current cell is
        // set.
        ASSERT_TRUE(filtertest::WaitFor([this] { return Grid.hasFocus(); }));
        Grid.Selection().SetCurrent(QPoint(cell.GetCol(), cell.GetRow()));
    }
    std::unique_ptr<TOrviQueryStatFilerRowController> Controller;
    std::vector<int> Counts;
};

} // namespace

TEST_F(TQueryRowTest, a_typed_float_keeps_the_rows_within_a_billionth)
{
    // The second price is 0.0000001 above 2.5 and falls outside the billionth; the third is
    // 0.0000000001 below it and stays inside.
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {2.5, 2.5000001, 2.4999999999});

    Type(u"单价", QStringLiteral("2.5"));

    ASSERT_NE(ItemOf(u"单价"), nullptr);
    // The typed 2.5 becomes two bounds, 2.5 plus and minus 0.000000001, with the second joined by
    // and.
    EXPECT_EQ(Expressions(*ItemOf(u"单价")), (QStringList{QStringLiteral("4 2.500000001 0"),
                                                         QStringLiteral("2 2.499999999 1")}));
    EXPECT_TRUE(ItemOf(u"单价")->UseCustomFilter);
    EXPECT_EQ(Visibles(), (QList<bool>{true, false, true}));
    EXPECT_EQ(Counts, std::vector<int>{2});
    EXPECT_FALSE(QueryCell(u"单价").Hint().isEmpty());
}

TEST_F(TQueryRowTest, typed_text_filters_by_containing_and_clearing_it_removes_the_filter)
{
    Open({QStringLiteral("xaby"), QStringLiteral("b"), QStringLiteral("ab")});

    Type(u"商品", QStringLiteral("ab"));

    EXPECT_EQ(Expressions(*ItemOf(u"商品")), QStringList{QStringLiteral("10 ab 0")});
    EXPECT_EQ(Visibles(), (QList<bool>{true, false, true}));

    Type(u"商品", QString());

    EXPECT_EQ(ItemOf(u"商品"), nullptr);
    EXPECT_EQ(Controller->FilterManager().Count(), 0);
    EXPECT_EQ(Visibles(), (QList<bool>{true, true, true}));
    // Clearing the text runs the filters once more, so a count of all three rows follows the 2.
    EXPECT_EQ(Counts, (std::vector<int>{2, 3}));
}

TEST_F(TQueryRowTest, a_typed_integer_filters_by_equality_and_many_values_change_nothing)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});

    // The many-values text makes no item and starts no run, which the empty Counts confirms.
    Type(u"数量", QStringLiteral("<...>"));
    EXPECT_EQ(ItemOf(u"数量"), nullptr);
    EXPECT_TRUE(Counts.empty());

    Type(u"数量", QStringLiteral("2"));
    EXPECT_EQ(Expressions(*ItemOf(u"数量")), QStringList{QStringLiteral("0 2 0")});
    EXPECT_EQ(Visibles(), (QList<bool>{false, true}));
}

TEST_F(TQueryRowTest, the_owner_may_take_a_typed_value)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    int handled = 0;
    Controller->OnHandleBizCellValueChanged = [&handled](TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *,
                                                         bool &IsHandle) {
        // Takes the first change and lets later ones through. A taken value never becomes a
        // filter, so typing "a" leaves no item while "b" makes one.
        IsHandle = ++handled == 1;
    };

    Type(u"商品", QStringLiteral("a"));
    EXPECT_EQ(ItemOf(u"商品"), nullptr);

    Type(u"商品", QStringLiteral("b"));
    EXPECT_NE(ItemOf(u"商品"), nullptr);
}

TEST_F(TQueryRowTest, the_cell_button_opens_the_value_view_whose_save_shows_the_caption)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    const TGxCell &cell = QueryCell(u"商品");

    Query().DoCellButtonClick(&Grid, cell.GetCol(), cell.GetRow());

    TExcelFilterView *view = Controller->ExcelFilterView();
    ASSERT_NE(view, nullptr);
    // The view's tree loads in the background; its nodes can be used only once it reports tsReady.
    ASSERT_TRUE(filtertest::WaitFor([view] { return view->TreeState() == TExcelFilterView::tsReady; }));
    EXPECT_EQ(view->CurFilterItem(), ItemOf(u"商品"));
    EXPECT_TRUE(view->isVisible());
    const QPoint cellBottomLeft = Grid.viewport()->mapToGlobal(cell.GetViewRect().bottomLeft());
    EXPECT_EQ(view->frameGeometry().left(), cellBottomLeft.x()) << "below the cell, left edges level";
    // QRect's bottom is the last pixel row inside the cell, so the first row below it is one
    // further down.
    EXPECT_EQ(view->frameGeometry().top(), cellBottomLeft.y() + 1);
    EXPECT_FALSE(view->btnSortAsc->isVisible()) << "no sort procedure";
    QStringList offered;
    view->CustomFilterView().OnGetFilerValues(ItemOf(u"商品"), offered);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    TGxTreeNode *root = view->tvCheck->Tree().VirtualRoot()->FirstChild();
    // Unticking b and c leaves only a, which the cell then shows as its caption.
    root->Items(1)->SetChecked(false);
    root->Items(2)->SetChecked(false);
    view->btnOK->click();

    EXPECT_EQ(QueryCell(u"商品").GetText(), QStringLiteral("a"));
    EXPECT_EQ(QueryCell(u"商品").Hint(), QStringLiteral("自定义筛选: 等于 a"));
    // Saving writes "a" into the cell, the same path that typing takes. If the controller took
    // that for input, it would replace the ticked values with a custom contains filter.
    EXPECT_FALSE(ItemOf(u"商品")->UseCustomFilter) << "the caption written back is no typed value";
    EXPECT_EQ(Visibles(), (QList<bool>{true, false, false}));
}

TEST_F(TQueryRowTest, the_second_columns_view_lists_the_rows_the_first_leaves)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    Type(u"商品", QStringLiteral("b"));
    // The null needs its cast because every element of the braced list must have the same type.
    // Without a grid the controller goes by field order to find which filters come first.
    for (TGxCustomGrid *grid : {static_cast<TGxCustomGrid *>(&Grid), static_cast<TGxCustomGrid *>(nullptr)}) {
        SCOPED_TRACE(grid ? "in column order" : "in field order");
        Controller->InitGrid(grid);

        Controller->ShowFilterView(QueryField(u"数量"));

        TExcelFilterView *view = Controller->ExcelFilterView();
        ASSERT_TRUE(filtertest::WaitFor([view] { return view->TreeState() == TExcelFilterView::tsReady; }));
        TGxTreeNode *root = view->tvCheck->Tree().VirtualRoot()->FirstChild();
        // "b" stands in the second row only, whose 数量 is 2, so a single value is left under the
        // root.
        ASSERT_EQ(root->ChildCount(), 1);
        EXPECT_EQ(root->Items(0)->Caption(), QStringLiteral("2"));
    }
}

TEST_F(TQueryRowTest, the_menu_offers_clearing_the_current_or_every_filter)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    SelectQueryCell(u"商品");
    EXPECT_TRUE(MenuEntries().isEmpty());

    Type(u"数量", QStringLiteral("1"));
    // 商品 is current but has no filter, so the entry for the current filter is missing and only the
    // one that clears them all is offered.
    EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("置空所选过滤项 52"), QStringLiteral("-")}));

    Type(u"商品", QStringLiteral("a"));
    EXPECT_EQ(MenuEntries(), (QStringList{QStringLiteral("清空过滤项 53"), QStringLiteral("置空所选过滤项 52"),
                                          QStringLiteral("-")}));

    QMenu menu;
    Controller->PopupQueryRowMenu(menu);
    // With 商品 filtered, the first entry clears the current field alone and 数量 keeps its filter.
    menu.actions().at(0)->trigger();
    EXPECT_EQ(ItemOf(u"商品"), nullptr);
    EXPECT_NE(ItemOf(u"数量"), nullptr);
    EXPECT_EQ(QueryCell(u"商品").GetText(), QString());

    QMenu again;
    Controller->PopupQueryRowMenu(again);
    // 商品 no longer has a filter, so the first entry is now the one that clears everything.
    again.actions().at(0)->trigger();
    EXPECT_EQ(ItemOf(u"数量"), nullptr);
    EXPECT_EQ(Controller->FilterManager().Count(), 0);
    EXPECT_EQ(Visibles(), (QList<bool>{true, true}));
}

TEST_F(TQueryRowTest, the_owner_adds_its_entries_after_the_filter_entries)
{
    Open({QStringLiteral("a")});
    Controller->OnPopupQueryRowMenu = [](void *, TOrviBizObject *, QMenu &AMenu) { AMenu.addAction(QStringLiteral("x")); };

    // With no filter set there are no filter entries and no separator, so the owner's entry stands
    // alone.
    EXPECT_EQ(MenuEntries(), QStringList{QStringLiteral("x -1")});
}

TEST_F(TQueryRowTest, a_filtered_query_cell_draws_red_corner_marks)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    Grid.show();
    const QRect rect = QueryCell(u"商品").GetViewRect();
    // Takes a fresh picture on each call, so the same check serves before and after the filter is
    // set.
    const auto redAt = [this, &rect] {
        const QImage image = Grid.viewport()->grab().toImage();
        return image.pixelColor(rect.left() + 2, rect.top() + 2) == QColor(Qt::red);
    };
    EXPECT_FALSE(redAt());

    Type(u"商品", QStringLiteral("a"));

    EXPECT_TRUE(redAt());
}

TEST_F(TQueryRowTest, filters_reattach_after_a_reload_by_name_else_by_caption)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    Type(u"商品", QStringLiteral("a"));
    Type(u"数量", QStringLiteral("1"));
    Type(u"单价", QStringLiteral("1"));
    TOrviExcelFilterItem *goods = ItemOf(u"商品");
    TOrviExcelFilterItem *count = ItemOf(u"数量");
    // Has to come before the changes below, because storing records the current names and captions
    // and would overwrite them.
    Controller->StoreFilterData();
    // The reloaded query row: 商品 renamed, 数量 recaptioned, 单价 gone.
    goods->StoreFieldName = QStringLiteral("old");
    count->StoreFieldCaption = QStringLiteral("旧数量");
    ItemOf(u"单价")->StoreFieldName = QStringLiteral("gone");
    ItemOf(u"单价")->StoreFieldCaption = QStringLiteral("没了");
    // Emptied so that an item found afterwards can only have been put back by the recovery.
    for (const char16_t *caption : {u"商品", u"数量", u"单价"})
        QueryField(caption).Data = nullptr;
    Counts.clear();

    // Passing true also runs the filters. Goods "a" and count 1 both fit only the first row, hence
    // the single count of 1.
    Controller->RecoveryFilterData(true);

    EXPECT_EQ(ItemOf(u"商品"), goods);
    EXPECT_EQ(ItemOf(u"数量"), count);
    // The item without a match is dropped from the manager as well, which then holds 2.
    EXPECT_EQ(ItemOf(u"单价"), nullptr);
    EXPECT_EQ(Controller->FilterManager().Count(), 2);
    EXPECT_EQ(goods->Field(), QueryField(u"商品").FieldMap());
    EXPECT_EQ(Counts, std::vector<int>{1});
}

TEST_F(TQueryRowTest, clearing_the_filter_data_empties_every_cell)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    Type(u"商品", QStringLiteral("a"));
    Type(u"数量", QStringLiteral("1"));

    // Passing false removes items, texts and hints without a filter run, so the second row stays
    // hidden from the earlier one.
    Controller->ClearFilterData(false);

    EXPECT_EQ(Controller->FilterManager().Count(), 0);
    EXPECT_EQ(QueryCell(u"商品").GetText(), QString());
    EXPECT_EQ(QueryCell(u"数量").Hint(), QString());
    EXPECT_EQ(Visibles(), (QList<bool>{true, false})) << "not run";
}

TEST(TOrviFilterRow, allows_editing_and_has_no_options)
{
    TOrviFilterRow row;

    EXPECT_TRUE(row.AllowEdit());
    EXPECT_EQ(row.GetOptions(), 0);
}

TEST_F(TQueryRowTest, a_controller_that_ends_leaves_the_query_row_without_its_items)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    Type(u"商品", QStringLiteral("a"));

    Controller.reset();

    // The query row's set outlives the controller, so both the item pointer and the change handler
    // have to be gone from it.
    EXPECT_EQ(QueryField(u"商品").Data, nullptr);
    EXPECT_FALSE(Query().OnValueChanged);
    // With the handler removed, typing has to pass without reaching the destroyed controller.
    Type(u"商品", QStringLiteral("b"));
}
