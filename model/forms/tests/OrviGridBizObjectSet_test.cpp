#include "OrviGridBizObjectSet.h"

#include "GxComboBoxCell.h"
#include "GxComboItems.h"
#include "OrviBizField.h"
#include "OrviClipboardBitmapGettor.h"
#include "OrviDataGrid.h"
#include "OrviException.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A set with no records of its own that claims a rectangle of one grid
// (when asked to) and counts the clicks and value changes it receives.
class TProbeSet : public TOrviGridBizObjectSet
{
public:
    TProbeSet(TGxCustomGrid *AGrid, QRect AClaim, bool IsClaiming = true)
        : FGrid(AGrid), FClaim(AClaim), FIsClaiming(IsClaiming)
    {
    }

    TOrviBizObject *GetBizObject(int) const override { return nullptr; }
    int GetObjectCount() const override { return 0; }
    bool IsInMapGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override
    {
        return FIsClaiming ? AGrid == FGrid && FClaim.contains(ACol, ARow) : TOrviGridBizObjectSet::IsInMapGrid(AGrid, ACol, ARow);
    }
    void DoCellClick(TGxCustomGrid *, std::int32_t, std::int32_t) override { ++Clicks; }
    void DoCellValueChanged(TGxCustomGrid *, std::int32_t, std::int32_t) override { ++Changes; }

    int Clicks = 0;
    int Changes = 0;

private:
    TGxCustomGrid *FGrid;
    QRect FClaim;
    bool FIsClaiming;
};

class TOrviGridBizObjectSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(8);
        Grid.SetRowCount(8);
        Grid.resize(400, 300);
        Events->InitGrid(Grid);
    }

    TProbeSet &Observe(const QRect &AClaim, bool IsClaiming = true)
    {
        Sets.push_back(std::make_unique<TProbeSet>(&Grid, AClaim, IsClaiming));
        Sets.back()->InitGridEventManager(*Events);
        return *Sets.back();
    }

    // Posted clicks arrive once the event loop ran.
    void Click(std::int32_t ACol, std::int32_t ARow)
    {
        Events->DoCellClick(&Grid, ACol, ARow);
        for (int i = 0; i < 100 && Events->PendingClickCount() > 0; ++i)
            QCoreApplication::processEvents();
    }

    TOrviDataGrid Grid;
    std::unique_ptr<TOrviFormGridEvents> Events = TOrviProxy::Create<TOrviFormGridEvents>();
    std::vector<std::unique_ptr<TProbeSet>> Sets;
};

} // namespace

TEST_F(TOrviGridBizObjectSetTest, a_cell_two_sets_claim_reaches_only_the_first_registered)
{
    TProbeSet &first = Observe(QRect(QPoint(1, 1), QPoint(4, 4)));
    TProbeSet &second = Observe(QRect(QPoint(3, 3), QPoint(5, 5)));

    Click(3, 4);
    Grid.OnCellValueChanged2(&Grid, 3, 4);

    EXPECT_EQ(first.Clicks, 1);
    EXPECT_EQ(first.Changes, 1);
    EXPECT_EQ(second.Clicks, 0);
    EXPECT_EQ(second.Changes, 0);
}

TEST_F(TOrviGridBizObjectSetTest, a_set_that_does_not_answer_is_in_map_grid_gets_no_cell_events)
{
    TProbeSet &silent = Observe(QRect(QPoint(0, 0), QPoint(7, 7)), false);

    Click(2, 2);
    Grid.OnCellValueChanged2(&Grid, 2, 2);

    EXPECT_EQ(silent.Clicks, 0);
    EXPECT_EQ(silent.Changes, 0);
}

TEST_F(TOrviGridBizObjectSetTest, a_paste_asks_the_set_whether_it_allows_editing)
{
    TProbeSet &set = Observe(QRect(QPoint(0, 0), QPoint(7, 7)));
    Grid.SetCurCol(2);
    Grid.SetCurRow(2);

    for (const bool allowEdit : {false, true}) {
        SCOPED_TRACE(allowEdit);
        set.SetAllowEdit(allowEdit);
        bool allow = !allowEdit;

        Grid.OnPaste(&Grid, QRect(2, 2, 1, 1), allow);

        EXPECT_EQ(allow, allowEdit);
    }
}

TEST_F(TOrviGridBizObjectSetTest, the_grid_level_defaults_stop_enter_and_pass_mouse_leave_on)
{
    TProbeSet &set = Observe(QRect());
    bool stop = false;
    bool accept = false;
    bool handled = true;
    QString text;

    set.DoGridEnter(&Grid, stop);
    set.DoCellTextChanging(&Grid, 1, 1, text, accept);
    set.DoClipboardBitmapPaste(&Grid, QRect(), TOrviClipboardBitmapGettor(), handled);

    EXPECT_TRUE(stop);
    EXPECT_TRUE(accept);
    EXPECT_FALSE(handled);
    set.DoMouseLeave(&Grid, stop);
    EXPECT_FALSE(stop);
    EXPECT_FALSE(set.IsInFullDataRange(&Grid, QRect()));
}

TEST_F(TOrviGridBizObjectSetTest, an_empty_popup_menu_is_not_shown_and_a_filled_one_is)
{
    TProbeSet &set = Observe(QRect());
    Grid.show();

    EXPECT_FALSE(set.ShowPopupMenu(Grid, 5, 5));
    set.InitPopupMenu();
    EXPECT_FALSE(set.ShowPopupMenu(Grid, 5, 5));
    set.PopupMenu()->addAction(QStringLiteral("项"));
    EXPECT_TRUE(set.ShowPopupMenu(Grid, 5, 5));
    set.PopupMenu()->close();

    set.InitPopupMenu();
    EXPECT_TRUE(set.PopupMenu()->actions().isEmpty());
}

TEST_F(TOrviGridBizObjectSetTest, the_operations_a_layout_must_answer_raise_not_implemented)
{
    TProbeSet &set = Observe(QRect());
    TOrviGridBizObjectList list;
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"DelSelectCol", [&] { set.DelSelectCol(); }},
        {"DelSelectRow", [&] { set.DelSelectRow(); }},
        {"GetSelect", [&] { set.GetSelect(); }},
        {"GetSelectField", [&] { set.GetSelectField(); }},
        {"GetSelects", [&] { set.GetSelects(list); }},
        {"Preview", [&] { set.Preview(nullptr, QString(), nullptr); }},
        {"Print", [&] { set.Print(nullptr, QString(), nullptr, nullptr); }},
    };
    for (const auto &[name, call] : calls) {
        SCOPED_TRACE(name);
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const EOrviDevMethodNoImpException &E) {
            EXPECT_EQ(E.Message(), QStringLiteral("GridBizObjectSet的方法%1未实现，请联系开发人员检查!").arg(name));
        }
    }
}

TEST_F(TOrviGridBizObjectSetTest, resize_and_the_quiet_operations_of_an_empty_set_do_nothing)
{
    TProbeSet &set = Observe(QRect());

    set.Resize();
    set.FinishEdit();
    set.FixedSelect();
    set.SetFocus(nullptr);

    EXPECT_EQ(set.GetObjectCount(), 0);
}

TEST_F(TOrviGridBizObjectSetTest, a_set_freed_before_the_events_leaves_later_events_safe)
{
    TProbeSet &kept = Observe(QRect(QPoint(0, 0), QPoint(7, 7)));
    Observe(QRect(QPoint(0, 0), QPoint(7, 7)));
    std::swap(Sets.front(), Sets.back());

    Sets.front().reset();
    Grid.OnCellValueChanged2(&Grid, 1, 1);
    Click(1, 1);

    EXPECT_EQ(Events->ObserverCount(), 1);
    EXPECT_EQ(kept.Changes, 1);
    EXPECT_EQ(kept.Clicks, 1);
}

TEST(TOrviCellComboItems, wraps_the_cells_item_list_and_its_drop_down_rows)
{
    TGxComboItems items;
    TGxComboBoxCell *noCell = nullptr;
    TOrviCellComboItems wrapped(noCell, items);

    EXPECT_EQ(wrapped.Add(QStringLiteral("甲")), 0);
    wrapped.Add(QStringLiteral("乙"), QStringLiteral("b"));
    wrapped.SetDropItemCount(12);

    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.Item(1).Key, QStringLiteral("b"));
    EXPECT_EQ(wrapped.DropItemCount(), 0);
    wrapped.Clear();
    EXPECT_EQ(items.GetCount(), 0);
}
