/*
 * Records the notices a grid sends to its registered sinks and compares the journal line by line.
 * The recording sinks and the event handlers write into the same journal, so it shows the order
 * between them as well as their number. The fixture gives the grid far more rows than fit its
 * height, which makes the vertical scroll notices possible.
 */
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridEventSink.h"
#include "Screen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes every notice it hears into a shared journal; the second form also
// hears scrolls.
template <class TInterface>
class TGxRecordingSinkOf : public TInterface
{
public:
    TGxRecordingSinkOf(QStringList &AJournal, QString AName) : FJournal(AJournal), FName(std::move(AName)) {}

    void ScrollInfoChanged(TGxCustomGrid *, std::int32_t ABar, std::int32_t AReserved, const TScrollInfo &AInfo) override
    {
        // Only whether the maximum is above 0 is written, as 1 or 0, so the journal does not
        // depend on the exact scroll range.
        FJournal << QStringLiteral("%1 info %2 %3 max>0:%4").arg(FName).arg(ABar).arg(AReserved).arg(AInfo.nMax > 0);
    }
    void CellValueChanged(TGxCustomGrid *, TGxCell *ACell) override
    {
        FJournal << QStringLiteral("%1 cell %2").arg(FName, ACell->RefName());
    }

protected:
    QStringList &FJournal;
    QString FName;
};

using TGxRecordingSink = TGxRecordingSinkOf<IGxGridEventSink>;

// A sink of the second form still hears cell and bar notices through the shared base; it adds the
// calls before and after a scroll.
class TGxRecordingSink2 : public TGxRecordingSinkOf<IGxGridEventSink2>
{
public:
    using TGxRecordingSinkOf::TGxRecordingSinkOf;

    void ScrollNotify(TGxCustomGrid *, std::int32_t AAxis, bool AAfter) override
    {
        FJournal << QStringLiteral("%1 scroll %2 %3").arg(FName).arg(AAxis).arg(AAfter ? "after" : "before");
    }
};

class TGxGridEventSinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scale is fixed before the grid is sized and shown.
        plat::PinPixelsPerInch(96);
        Grid.SetRowCount(100);
        Grid.resize(300, 200);
        Grid.show();
        QCoreApplication::processEvents();
    }

    TGxCustomGrid Grid;
    QStringList Journal;
};

} // namespace

TEST_F(TGxGridEventSinkTest, a_sink_registered_twice_hears_twice_until_unregistered_once)
{
    auto sink = std::make_shared<TGxRecordingSink>(Journal, QStringLiteral("a"));
    EXPECT_FALSE(Grid.HasEventSinks());
    Grid.RegisterEventSink(sink, true);
    Grid.RegisterEventSink(sink, true);

    Grid.GetCells(1, 1).SetValue(5);
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("a cell A1"), QStringLiteral("a cell A1")}));

    Journal.clear();
    // Each registration counts on its own and false takes back one of them, so the sink is still
    // heard once after this.
    Grid.RegisterEventSink(sink, false);
    Grid.GetCells(1, 1).SetValue(6);
    EXPECT_EQ(Journal, QStringList{QStringLiteral("a cell A1")});

    Grid.RegisterEventSink(sink, false);
    Grid.RegisterEventSink(sink, false); // never registered any more: nothing
    EXPECT_FALSE(Grid.HasEventSinks());
}

TEST_F(TGxGridEventSinkTest, sinks_hear_of_client_cells_after_the_events)
{
    // No other owner keeps this sink, so it lives on through the pointer handed to the grid.
    Grid.RegisterEventSink(std::make_shared<TGxRecordingSink>(Journal, QStringLiteral("a")), true);
    Grid.OnCellValueChanged = [this](TGxCell *) { Journal << QStringLiteral("event"); };
    Grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t) { Journal << QStringLiteral("event2"); };

    Grid.GetCells(2, 3).SetValue(QStringLiteral("x"));
    // Column 0 is a header column: the change reaches neither the events nor the sink and leaves
    // no line in the journal.
    Grid.GetCells(0, 3).SetValue(QStringLiteral("header"));

    EXPECT_EQ(Journal, (QStringList{QStringLiteral("event"), QStringLiteral("event2"), QStringLiteral("a cell B3")}));
}

TEST_F(TGxGridEventSinkTest, a_scroll_is_announced_to_second_form_sinks_around_the_new_bar)
{
    Grid.RegisterEventSink(std::make_shared<TGxRecordingSink>(Journal, QStringLiteral("a")), true);
    Grid.RegisterEventSink(std::make_shared<TGxRecordingSink2>(Journal, QStringLiteral("b")), true);
    Grid.OnVertScroll = [this](TGxCustomGrid *, std::int32_t ARow) { Journal << QStringLiteral("vert %1").arg(ARow); };

    Grid.SetTopRow(5);

    // Sink a has no scroll notice and hears just the new bar information. The before and after
    // calls to b enclose the information for both sinks, and OnVertScroll comes last with the new
    // top row.
    EXPECT_EQ(Journal, (QStringList{QStringLiteral("b scroll 1 before"), QStringLiteral("a info 1 -1 max>0:1"),
                                    QStringLiteral("b info 1 -1 max>0:1"), QStringLiteral("b scroll 1 after"),
                                    QStringLiteral("vert 5")}));
}

TEST_F(TGxGridEventSinkTest, a_hidden_bar_still_hands_its_information_to_the_sinks)
{
    Grid.RegisterEventSink(std::make_shared<TGxRecordingSink>(Journal, QStringLiteral("a")), true);

    Grid.SetOptionsEx(Grid.OptionsEx() + TGridOptionsEx{goxHideVertScrollBar});

    // The sinks get the real range while the grid's own bar information reads 0, so a sink can
    // still follow a bar that is not shown.
    EXPECT_TRUE(Journal.contains(QStringLiteral("a info 1 -1 max>0:1")));
    EXPECT_EQ(Grid.ScrollInfo(true).nMax, 0);
    EXPECT_FALSE(Grid.IsScrollBarVisible(true));
}
