/*
 * Tests how the builder turns one column's cells into the distinct values that a filter list
 * offers. The fixture fills a detail table, snapshots a column together with the filter items that
 * stand before it, and collects the snapshot directly in the test. The last two tests go through
 * Start instead, whose result comes by callback, so they wait with WaitFor. Both ways take a
 * TOrviCaller, and switching off its callbacks is how a run is cancelled.
 */
#include "OrviFitlerItemValueTreeBuilder.h"

#include "../../../model/forms/tests/DetailBandFixture.h"
#include "FilterTestKit.h"
#include "OrviBizCell.h"
#include "OrviThread.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <memory>
#include <optional>

using namespace detailbandtest;

namespace {

using TBuilder = TOrviFitlerItemValueTreeBuilder;

// A value that isn't Visible gets a trailing "-", so an unticked C reads as "C-" and one list
// comparison checks the order and the marks together.
QStringList Texts(const TBuilder::TValues &AValues)
{
    QStringList texts;
    for (const TBuilder::TValue &value : AValues.Values)
        texts.append(value.Text + (value.Visible ? QString() : QStringLiteral("-")));
    return texts;
}

using filtertest::WaitFor;

class TValueTreeBuilderTest : public TDetailBandTest
{
protected:
    // Leaves exactly one record per entry of AGoods, whatever number Init produced.
    TOrviVertExBizTable &Open(const QStringList &AGoods, const QStringList &ACounts)
    {
        Init();
        TOrviVertExBizTable &set = VertSet();
        while (set.GetObjectCount() < AGoods.count())
            set.AddBizObject();
        for (int i = 0; i < AGoods.count(); ++i) {
            Record(set, i).GetCellByField(Field(set, u"商品"))->SetAsString(AGoods[i]);
            // QStringList::value returns an empty string past the end, so a test may pass no
            // counts at all.
            Record(set, i).GetCellByField(Field(set, u"数量"))->SetAsString(ACounts.value(i));
        }
        // Typing into the last record appends one.
        while (set.GetObjectCount() > AGoods.count())
            set.DelObject(set.GetObjectCount() - 1);
        return set;
    }
    TOrviExcelFilterItem &Item(const char16_t *ACaption) { return *Filters.ConstuctFiterItem(FieldMap(Vert(), ACaption)); }
    TBuilder::TValues Build(TOrviVertExBizTable &ASet, const char16_t *ACaption, TOrviExcelFilterItem &AItem,
                            const std::vector<TOrviExcelFilterItem *> &ABefore = {})
    {
        TspRef<TOrviCaller> caller(new TOrviCaller);
        return TBuilder::Collect(TBuilder::Snapshot(ASet, *Field(ASet, ACaption), AItem, ABefore), *caller);
    }

    TOrviExcelFilterManager Filters;
};

} // namespace

// "a" and "A" fold into the single entry "a". The blank row gives no entry and only raises
// HasEmptyValue; it counts as checked because the item holds no filter values.
TEST_F(TValueTreeBuilderTest, values_are_distinct_ignoring_case_in_the_form_first_met)
{
    TOrviVertExBizTable &set = Open({QStringLiteral("a"), QStringLiteral("A"), QString()}, {});

    const TBuilder::TValues values = Build(set, u"商品", Item(u"商品"));

    EXPECT_EQ(Texts(values), QStringList{QStringLiteral("a")});
    EXPECT_TRUE(values.HasEmptyValue);
    EXPECT_TRUE(values.CheckedEmptyValue);
}

TEST_F(TValueTreeBuilderTest, values_are_sorted_and_marked_by_the_current_item)
{
    TOrviVertExBizTable &set = Open({QStringLiteral("b"), QString(), QStringLiteral("C"), QStringLiteral("a")}, {});
    TOrviExcelFilterItem &goods = Item(u"商品");
    // An item's filter values are the ones it hides. The lower-case "c" unticks the cell "C", so
    // this match ignores case as well.
    goods.AddFilterValue(QStringLiteral("c"));
    // The empty string among the filter values stands for the blank rows and clears
    // CheckedEmptyValue below.
    goods.AddFilterValue(QString());

    const TBuilder::TValues values = Build(set, u"商品", goods);

    // "C" comes last only because sorting ignores case; by character code it would precede "a".
    EXPECT_EQ(Texts(values), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("C-")}));
    EXPECT_TRUE(values.HasEmptyValue);
    EXPECT_FALSE(values.CheckedEmptyValue);
}

TEST_F(TValueTreeBuilderTest, the_second_column_lists_only_rows_the_first_filter_leaves)
{
    TOrviVertExBizTable &set = Open({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")},
                                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    TOrviExcelFilterItem &goods = Item(u"商品");
    // Hiding "a" drops the first and third rows, so of the counts 1, 2 and 3 only 2 is left to
    // list.
    goods.AddFilterValue(QStringLiteral("a"));

    const TBuilder::TValues values = Build(set, u"数量", Item(u"数量"), {&goods});

    EXPECT_EQ(Texts(values), QStringList{QStringLiteral("2")});
    EXPECT_FALSE(values.HasEmptyValue);
}

TEST(TOrviFitlerItemValueTreeBuilder, long_lists_keep_the_order_first_met)
{
    std::vector<TBuilder::TCellText> snapshot;
    // Counts down, so the order first met differs from a sorted one, which couldn't begin with the
    // largest number.
    for (int i = TBuilder::SortLimit; i > 0; --i)
        snapshot.push_back({QString::number(i), false});
    TspRef<TOrviCaller> caller(new TOrviCaller);

    const TBuilder::TValues values = TBuilder::Collect(snapshot, *caller);

    ASSERT_EQ(values.Values.size(), std::size_t(TBuilder::SortLimit));
    EXPECT_EQ(values.Values.front().Text, QString::number(TBuilder::SortLimit));
}

TEST(TOrviFitlerItemValueTreeBuilder, results_reach_a_living_receiver_on_the_main_thread)
{
    QObject receiver;
    TspRef<TOrviCaller> caller(new TOrviCaller);
    std::optional<TBuilder::TValues> delivered;
    bool onMainThread = false;

    TBuilder::Start(caller, {{QStringLiteral("x"), false}, {QStringLiteral("X"), true}}, &receiver,
                    [&](const TBuilder::TValues &AValues) {
                        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
                        delivered = AValues;
                    });

    ASSERT_TRUE(WaitFor([&] { return delivered.has_value(); }));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(Texts(*delivered), QStringList{QStringLiteral("x")});
}

TEST(TOrviFitlerItemValueTreeBuilder, a_cancelled_or_orphaned_builder_delivers_nothing)
{
    for (bool isCancel : {true, false}) {
        SCOPED_TRACE(isCancel);
        auto receiver = std::make_unique<QObject>();
        TspRef<TOrviCaller> caller(new TOrviCaller);
        // The long snapshot gives the cancel, or the receiver's end, time to come before the first
        // run is through.
        std::vector<TBuilder::TCellText> snapshot(200000, {QStringLiteral("v"), false});
        bool delivered = false;
        // A second builder on a receiver that stays shows when the first
        // one's queued call would have come.
        QObject witness;
        TspRef<TOrviCaller> witnessCaller(new TOrviCaller);
        bool witnessDone = false;

        TBuilder::Start(caller, snapshot, receiver.get(), [&](const TBuilder::TValues &) { delivered = true; });
        if (isCancel)
            caller->SetAllowCallBack(false);
        else
            receiver.reset();
        TBuilder::Start(witnessCaller, snapshot, &witness, [&](const TBuilder::TValues &) { witnessDone = true; });

        ASSERT_TRUE(WaitFor([&] { return witnessDone; }));
        // Runs whatever is still queued once the witness has reported, so a late delivery would
        // show in the check below.
        QCoreApplication::processEvents();
        EXPECT_FALSE(delivered);
    }
}
