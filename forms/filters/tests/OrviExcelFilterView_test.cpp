/*
 * Drives the value view as a user would and checks the filter items, the visible rows and the
 * texts that result. Open fills the table and wires the view to the shared manager, Item asks that
 * manager for a column's filter, and Show waits until the worker's value tree has arrived.
 * Pressing OK or deleting the filter reaches the save handler, which notes the kind of save and
 * runs all filters over the table. Tests that look only at the menu call UpdateFilterItem without
 * waiting for the tree.
 */
#include "OrviExcelFilterView.h"

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "FilterTestKit.h"
#include "GxFormulaEnvironment.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCell.h"
#include "OrviExcelFilter.h"
#include "OrviMessageLayer.h"
#include "ScreenCursor.h"
#include "ShellFormDriver.h"
#include "VornTreeView.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// 订单明细 with one record per text of 商品 (数量 1, 2, ...), the value view
// over it and the filters run on every save.
class TExcelFilterViewTest : public detailbandtest::TDetailBandTest
{
protected:
    void TearDown() override
    {
        // The view goes first, while the table it was given still exists; the base class cleans up
        // last.
        View.reset();
        TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System());
        detailbandtest::TDetailBandTest::TearDown();
    }
    TOrviVertExBizTable &Open(const QStringList &AGoods)
    {
        Init();
        TOrviVertExBizTable &set = VertSet();
        filtertest::FillGoods(set, AGoods);
        View = std::make_unique<TExcelFilterView>();
        View->SetAutoHide(false);
        View->InitParam(&set, &Filters);
        View->OnGetBeforeFilterItemList = [this](TOrviExcelFilterItem *AItem,
                                                 std::vector<TOrviExcelFilterItem *> &ABefore) {
            // Plays the controller's part: all items but the one being shown limit the rows whose
            // values are offered.
            for (TOrviExcelFilterItem *item : Filters)
                if (item != AItem)
                    ABefore.push_back(item);
        };
        // Records true for a deletion and false for a save. The captured reference names the
        // fixture's table and not a local object, so it stays valid after Open returns.
        View->OnSaveFilterItem = [this, &set](TOrviFilterItem *, bool IsDel) {
            Saves.push_back(IsDel);
            Filters.ExecuteFilter(set);
        };
        return set;
    }
    TOrviExcelFilterItem &Item(const char16_t *ACaption)
    {
        return *Filters.ConstuctFiterItem(FieldMap(Vert(), ACaption));
    }
    // Shows the item and waits for its value tree.
    void Show(TOrviExcelFilterItem &AItem)
    {
        // UpdateFilterItem starts the building of the tree, whose result needs the event loop to
        // get here. A failed ASSERT leaves just this helper, so the calling test goes on after a
        // timeout.
        View->UpdateFilterItem(&AItem);
        View->show();
        ASSERT_TRUE(filtertest::WaitFor([this] { return View->TreeState() == TExcelFilterView::tsReady; }));
    }
    // Null while the tree is empty; Values allows for that, Node does not.
    TGxTreeNode *Root() const { return View->tvCheck->Tree().VirtualRoot()->FirstChild(); }
    // An unticked value gets a trailing minus, so one list checks order, text and tick together:
    // "a" is ticked, "(空白)-" is not.
    QStringList Values() const
    {
        QStringList result;
        for (int i = 0; Root() && i < Root()->ChildCount(); ++i)
            result.append(Root()->Items(i)->Caption() + (Root()->Items(i)->Checked() ? QString() : QStringLiteral("-")));
        return result;
    }
    // Needs a root node, and returns null for a caption that is not there.
    TGxTreeNode *Node(const QString &ACaption) const
    {
        for (int i = 0; i < Root()->ChildCount(); ++i)
            if (Root()->Items(i)->Caption() == ACaption)
                return Root()->Items(i);
        return nullptr;
    }
    QList<bool> Visibles(TOrviMultiBizObjectSet &ASet) const
    {
        QList<bool> result;
        for (int i = 0; i < ASet.GetObjectCount(); ++i)
            result.append(Record(ASet, i).Visible());
        return result;
    }
    QAction *MenuEntry(const QString &ACaption) const
    {
        for (QAction *action : View->mnuCustomFilter->actions())
            if (action->text() == ACaption)
                return action;
        return nullptr;
    }
    // Separators appear as "-", so that the grouping of the menu is compared along with its
    // entries.
    QStringList MenuCaptions() const
    {
        QStringList result;
        for (QAction *action : View->mnuCustomFilter->actions())
            result.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return result;
    }
    QStringList CheckedEntries() const
    {
        QStringList result;
        for (QAction *action : View->mnuCustomFilter->actions())
            if (action->isChecked())
                result.append(action->text());
        return result;
    }
    static void PinToday(const QDate &ADate)
    {
        // Noon of the given day, as a day count from 30 December 1899: 19 January 2025 becomes
        // 45676.5.
        const double serial = double(QDate(1899, 12, 30).daysTo(ADate)) + 0.5;
        TGxFormulaEnvironment::Set({[serial] { return serial; }, [] { return 0.0L; }});
    }
    // Makes a field map for types the table's own columns do not supply. The caller owns it and
    // has to keep it while an item made from it is in use.
    std::unique_ptr<TOrviFieldMap> ExtraField(TOrviFieldType AType)
    {
        std::unique_ptr<TOrviFieldMap> map = Vert().CreateDataField();
        map->SetFieldType(AType);
        map->SetCaption(QStringLiteral("日期"));
        map->SetName(QStringLiteral("fx"));
        return map;
    }

    // Declared before View and therefore destroyed after it, since the view holds a pointer to the
    // manager.
    TOrviExcelFilterManager Filters;
    std::unique_ptr<TExcelFilterView> View;
    std::vector<bool> Saves;
};

} // namespace

TEST_F(TExcelFilterViewTest, values_differing_in_case_show_once_and_empty_cells_as_blank)
{
    Open({QStringLiteral("a"), QStringLiteral("A"), QString()});

    Show(Item(u"商品"));

    ASSERT_NE(Root(), nullptr);
    EXPECT_EQ(Root()->Caption(), QStringLiteral("全部"));
    EXPECT_EQ(Root()->CheckState(), csChecked);
    // "a" and "A" fold into the form met first, and the empty cell comes last under its own
    // caption.
    EXPECT_EQ(Values(), (QStringList{QStringLiteral("a"), QStringLiteral("(空白)")}));
    EXPECT_TRUE(TExcelFilterView::IsEmptyValueNode(*Node(QStringLiteral("(空白)"))));
    EXPECT_TRUE(Root()->GetExpanded());
    // The item has no filter yet, so there is nothing to delete.
    EXPECT_FALSE(View->btnDeleteFilter->isVisible());
}

TEST_F(TExcelFilterViewTest, unticking_blank_hides_exactly_the_empty_rows)
{
    TOrviVertExBizTable &set = Open({QStringLiteral("a"), QStringLiteral("A"), QString(), QStringLiteral("a")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    Show(goods);

    Node(QStringLiteral("(空白)"))->SetChecked(false);
    EXPECT_EQ(Root()->CheckState(), csPartiallyChecked);
    View->btnOK->click();

    EXPECT_EQ(Saves, std::vector<bool>{false});
    // Only the third row, the empty one, goes. The "A" row stays although the tree lists just "a",
    // because values are matched without regard to case.
    EXPECT_EQ(Visibles(set), (QList<bool>{true, true, false, true}));
    // A single value is left ticked, so the caption can name it; the filter comes from ticks,
    // hence no custom conditions.
    EXPECT_EQ(goods.GetCaption(), QStringLiteral("a"));
    EXPECT_FALSE(goods.UseCustomFilter);
    EXPECT_FALSE(View->isVisible());

    Show(goods);
    // The blank entry is still offered, now unticked: the item's own filter does not narrow its
    // own list.
    EXPECT_EQ(Values(), (QStringList{QStringLiteral("a"), QStringLiteral("(空白)-")}));
    EXPECT_TRUE(View->btnDeleteFilter->isVisible());
}

TEST_F(TExcelFilterViewTest, ticked_values_name_the_hint)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    Show(goods);

    Node(QStringLiteral("c"))->SetChecked(false);
    View->btnOK->click();

    // Two ticked against one hidden: the hint names the ticked ones. The caption has no room for
    // more than one value and falls back to the placeholder that the query row refuses as input.
    EXPECT_EQ(goods.GetHint(), QStringLiteral("自定义筛选: 等于 a ,b"));
    EXPECT_EQ(goods.GetCaption(), QStringLiteral("<...>"));
}

TEST_F(TExcelFilterViewTest, one_hidden_value_among_many_is_hinted_as_not_equal)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("x")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    Show(goods);

    Node(QStringLiteral("x"))->SetChecked(false);
    View->btnOK->click();

    // Four ticked against one hidden: here the hint names the hidden value instead.
    EXPECT_EQ(goods.GetHint(), QStringLiteral("自定义筛选: 不等于 x"));
}

TEST_F(TExcelFilterViewTest, the_second_column_lists_only_rows_the_first_leaves)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    Show(goods);
    // 数量 holds 1, 2, 3 in row order. Hiding "a" removes rows one and three, so only the 2 that
    // belongs to "b" is left to offer.
    Node(QStringLiteral("a"))->SetChecked(false);
    View->btnOK->click();

    Show(Item(u"数量"));

    EXPECT_EQ(Values(), QStringList{QStringLiteral("2")});
}

TEST_F(TExcelFilterViewTest, clearing_the_tree_disables_ok_and_clearing_the_filter_deletes_it)
{
    Open({QStringLiteral("a"), QStringLiteral("b")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    Show(goods);

    Root()->SetChecked(false);
    // With nothing ticked the filter would hide every row, so OK is not available until a value is
    // ticked again.
    EXPECT_FALSE(View->btnOK->isEnabled());
    Root()->SetChecked(true);
    EXPECT_TRUE(View->btnOK->isEnabled());

    View->btnDeleteFilter->trigger();
    // The single entry is true: the tick changes before it were never confirmed and so saved
    // nothing.
    EXPECT_EQ(Saves, std::vector<bool>{true});
}

TEST_F(TExcelFilterViewTest, between_is_saved_as_two_conditions_and_marked_when_reopened)
{
    Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
          QStringLiteral("f")});
    TOrviExcelFilterItem &count = Item(u"数量");
    Show(count);
    EXPECT_EQ(View->subItemCustomFilter->text(), QStringLiteral("数字筛选"));
    EXPECT_EQ(MenuCaptions(), (QStringList{QStringLiteral("等于"), QStringLiteral("不等于"), QStringLiteral("-"),
                                           QStringLiteral("大于"), QStringLiteral("大于或等于"),
                                           QStringLiteral("小于"), QStringLiteral("小于或等于"),
                                           QStringLiteral("介于"), QStringLiteral("-"),
                                           QStringLiteral("自定义筛选")}));

    MenuEntry(QStringLiteral("介于"))->trigger();
    TFilterView &dialog = View->CustomFilterView();
    ASSERT_TRUE(dialog.isVisible());
    dialog.SetAutoHide(false);
    EXPECT_EQ(dialog.cbbOperator1->currentText(), QStringLiteral("大于或等于"));
    // The dialog words this operator differently from the menu's 小于或等于, so the two literals have
    // to be kept apart.
    EXPECT_EQ(dialog.cbbOperator2->currentText(), QStringLiteral("小于或者等于"));
    dialog.cbbValue1->setCurrentText(QStringLiteral("1"));
    dialog.cbbValue2->setCurrentText(QStringLiteral("5"));
    dialog.btnOK->click();

    ASSERT_EQ(count.Count(), 2);
    EXPECT_EQ(count.GetExpression(0)->FilterOperator, lfoGreaterEqual);
    EXPECT_EQ(count.GetExpression(0)->CompareStrValue, QStringLiteral("1"));
    EXPECT_EQ(count.GetExpression(1)->FilterOperator, lfoLessEqual);
    EXPECT_EQ(count.GetExpression(1)->CompareStrValue, QStringLiteral("5"));
    EXPECT_TRUE(count.UseCustomFilter);
    // The six rows hold 1 to 6. Both bounds are included, so 1 and 5 stay visible and only 6 is
    // hidden.
    EXPECT_EQ(Visibles(VertSet()), (QList<bool>{true, true, true, true, true, false}));

    Show(count);
    // The pair of conditions is recognised as one entry; neither 大于或等于 nor 小于或等于 may be marked on
    // its own.
    EXPECT_EQ(CheckedEntries(), QStringList{QStringLiteral("介于")});
    EXPECT_TRUE(View->subItemCustomFilter->isChecked());
}

TEST_F(TExcelFilterViewTest, not_like_opens_the_dialog_preset_to_it)
{
    Open({QStringLiteral("a")});
    Show(Item(u"商品"));
    EXPECT_EQ(View->subItemCustomFilter->text(), QStringLiteral("文本筛选"));

    MenuEntry(QStringLiteral("不包含"))->trigger();

    EXPECT_TRUE(View->CustomFilterView().isVisible());
    // The entry closes the value view and leaves the dialog in its place. The test stops there and
    // hides the dialog without saving.
    EXPECT_FALSE(View->isVisible());
    EXPECT_EQ(View->CustomFilterView().cbbOperator1->currentText(), QStringLiteral("不包含"));
    View->CustomFilterView().hide();
}

TEST_F(TExcelFilterViewTest, choosing_equal_marks_its_entry)
{
    Open({QStringLiteral("a")});
    TOrviExcelFilterItem &count = Item(u"数量");
    Show(count);

    MenuEntry(QStringLiteral("等于"))->trigger();
    TFilterView &dialog = View->CustomFilterView();
    // Equality with an empty value is stored under an operator of its own, lfoEqualEmpty, and the
    // menu has to map it back to the same entry.
    dialog.cbbValue1->setCurrentText(QString());
    dialog.btnOK->click();
    ASSERT_EQ(count.GetExpression(0)->FilterOperator, lfoEqualEmpty);

    Show(count);
    EXPECT_EQ(CheckedEntries(), QStringList{QStringLiteral("等于")});
}

TEST_F(TExcelFilterViewTest, date_time_columns_offer_only_custom_and_booleans_nothing)
{
    Open({QStringLiteral("a")});
    const std::unique_ptr<TOrviFieldMap> stamp = ExtraField(lftTimestamp);
    const std::unique_ptr<TOrviFieldMap> flag = ExtraField(lftBoolean);

    View->UpdateFilterItem(Filters.ConstuctFiterItem(*stamp));
    EXPECT_EQ(View->subItemCustomFilter->text(), QStringLiteral("日期筛选"));
    // A column with date and time gets no quick ranges, unlike the plain date column in the tests
    // below.
    EXPECT_EQ(MenuCaptions(), QStringList{QStringLiteral("自定义筛选")});

    View->UpdateFilterItem(Filters.ConstuctFiterItem(*flag));
    EXPECT_FALSE(View->subItemCustomFilter->isVisible());
}

TEST_F(TExcelFilterViewTest, a_date_item_holding_a_quick_range_marks_its_entry)
{
    struct TCase
    {
        QDate Today, From, To;
        QString Entry;
    };
    // The cases cover a Wednesday and a Sunday of one week, a quarter that ends at the turn of the
    // year, the quarter after it, and a last month that lies in the previous year.
    const TCase cases[] = {
        {QDate(2025, 1, 15), QDate(2025, 1, 13), QDate(2025, 1, 20), QStringLiteral("本周")},
        {QDate(2025, 1, 19), QDate(2025, 1, 13), QDate(2025, 1, 20), QStringLiteral("本周")},
        {QDate(2025, 11, 20), QDate(2025, 10, 1), QDate(2026, 1, 1), QStringLiteral("本季度")},
        {QDate(2025, 11, 20), QDate(2026, 1, 1), QDate(2026, 4, 1), QStringLiteral("下季度")},
        {QDate(2026, 1, 10), QDate(2025, 12, 1), QDate(2026, 1, 1), QStringLiteral("上月")},
    };
    Open({QStringLiteral("a")});
    const std::unique_ptr<TOrviFieldMap> day = ExtraField(lftDate);
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Entry.toStdString() + " " + test.Today.toString(Qt::ISODate).toStdString());
        PinToday(test.Today);
        TOrviExcelFilterItem &item = *Filters.ConstuctFiterItem(*day);
        item.AddFilterExpression(lfoGreaterEqual, test.From.toString(Qt::ISODate), true);
        // The upper bound is strict, so To is the first day outside the range: the week from 13
        // January is stored as less than 20 January.
        item.AddFilterExpression(lfoLess, test.To.toString(Qt::ISODate), true);

        View->UpdateFilterItem(&item);
        EXPECT_TRUE(CheckedEntries().isEmpty()) << "only custom conditions mark";
        item.UseCustomFilter = true;
        // The marks are worked out while the item is taken in, so the view has to be given the
        // item again after the flag has changed.
        View->UpdateFilterItem(&item);

        EXPECT_EQ(CheckedEntries(), QStringList{test.Entry});
    }
}

TEST_F(TExcelFilterViewTest, a_range_entry_fills_the_dialog_with_its_range)
{
    // A Sunday, so the week must reach back to Monday the 13th.
    PinToday(QDate(2025, 1, 19));
    Open({QStringLiteral("a")});
    const std::unique_ptr<TOrviFieldMap> day = ExtraField(lftDate);
    TOrviExcelFilterItem &item = *Filters.ConstuctFiterItem(*day);
    View->UpdateFilterItem(&item);
    // Compares only the head of the menu, up to the first week entry; later entries may change
    // without failing here.
    EXPECT_EQ(MenuCaptions().mid(0, 5), (QStringList{QStringLiteral("明天"), QStringLiteral("今天"),
                                                     QStringLiteral("昨天"), QStringLiteral("-"),
                                                     QStringLiteral("下周")}));

    MenuEntry(QStringLiteral("本周"))->trigger();
    TFilterView &dialog = View->CustomFilterView();
    dialog.SetAutoHide(false);
    dialog.btnOK->click();

    EXPECT_TRUE(item.UseCustomFilter);
    // The conditions must match the range exactly, with the Monday after it as the excluded end.
    EXPECT_TRUE(item.CheckSelectedDate(QDate(2025, 1, 13), QDate(2025, 1, 20)));
}

TEST_F(TExcelFilterViewTest, ok_while_the_tree_initialises_says_there_is_nothing_to_filter)
{
    Open({QStringLiteral("a")});
    const std::unique_ptr<TOrviFieldMap> missing = ExtraField(lftString);
    View->UpdateFilterItem(Filters.ConstuctFiterItem(*missing));
    View->show();
    // Nothing has run the event loop since UpdateFilterItem, so no queued result can have replaced
    // the placeholder node yet.
    ASSERT_EQ(View->TreeState(), TExcelFilterView::tsInitialising);
    EXPECT_EQ(Root()->Caption(), QStringLiteral("正在初始化过滤数据"));
    QString text, title;
    // Has to be registered before the click, because the message form is answered from within this
    // callback.
    WhenShown<TMessageForm>([&](TMessageForm &AForm) {
        text = AForm.Message()->text();
        title = AForm.windowTitle();
        AForm.reject();
    });

    View->btnOK->click();

    EXPECT_EQ(text, QStringLiteral("没有选择过滤数据"));
    EXPECT_EQ(title, QStringLiteral("提示"));
    // An OK that finds no values neither saves nor closes the view, so the user can still wait for
    // the tree.
    EXPECT_TRUE(Saves.empty());
    EXPECT_TRUE(View->isVisible());
}

TEST_F(TExcelFilterViewTest, a_failing_snapshot_leaves_a_ready_empty_tree_and_the_cursor_restored)
{
    Open({QStringLiteral("a")});
    // Taking the handler away is what makes the snapshot fail. The view must still become ready,
    // or Show would run into its timeout.
    View->OnGetBeforeFilterItemList = nullptr;

    Show(Item(u"商品"));

    EXPECT_EQ(Root(), nullptr);
    // A busy cursor left behind by the failure would stay in force for the whole application.
    EXPECT_FALSE(plat::ScreenCursor().has_value());
}

TEST_F(TExcelFilterViewTest, sort_buttons_call_the_sort_procedure_with_the_field)
{
    Open({QStringLiteral("a")});
    // The buttons stay hidden until a sort procedure is given, since they would have nothing to
    // call.
    EXPECT_FALSE(View->btnSortAsc->isVisible());
    std::vector<std::pair<QString, bool>> sorts;
    View->InitSortProc([&sorts](TOrviBizField *AField, bool IsDesc) { sorts.emplace_back(AField->FieldName(), IsDesc); });
    Show(Item(u"商品"));

    View->btnSortDesc->trigger();

    EXPECT_TRUE(View->btnSortAsc->isVisible());
    // Descending order arrives as true, together with the list field that belongs to the shown
    // item.
    EXPECT_EQ(sorts, (std::vector<std::pair<QString, bool>>{{QStringLiteral("f1"), true}}));
    EXPECT_FALSE(View->isVisible());
}

TEST_F(TExcelFilterViewTest, a_view_closed_while_its_builder_runs_gets_nothing)
{
    QStringList goods;
    for (int i = 0; i < 300; ++i)
        goods.append(QString::number(i));
    Open(goods);
    TOrviExcelFilterItem &item = Item(u"商品");
    for (int round = 0; round < 5; ++round) {
        // Two updates in each of five rounds make ten requests, each overtaking the one before, so
        // that several results may still be under way when the view is destroyed.
        View->UpdateFilterItem(&item);
        View->UpdateFilterItem(&item);
    }

    View.reset();
    // A second view over the same table gives the event loop a definite point to reach, during
    // which late results for the first one may come in. The test proves itself by not crashing, as
    // a delivery to the destroyed view would touch freed memory.
    auto witness = std::make_unique<TExcelFilterView>();
    witness->InitParam(&VertSet(), &Filters);
    // An empty handler and not a missing one, because a missing one makes the snapshot fail.
    witness->OnGetBeforeFilterItemList = [](TOrviExcelFilterItem *, std::vector<TOrviExcelFilterItem *> &) {};
    witness->UpdateFilterItem(&item);

    EXPECT_TRUE(filtertest::WaitFor([&] { return witness->TreeState() == TExcelFilterView::tsReady; }));
    QCoreApplication::processEvents();
}

TEST_F(TExcelFilterViewTest, the_dialog_offers_the_list_tables_distinct_trimmed_values_blank_first)
{
    Open({QStringLiteral(" a"), QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("  ")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    QStringList offered;

    View->CustomFilterView().OnGetFilerValues(&goods, offered);

    // " a" is trimmed to "a" and absorbs "A"; the cell of two spaces becomes the blank value,
    // which is placed before the others.
    EXPECT_EQ(offered, (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b")}));
}
