#include "GxRuntimeError.h"
#include "GxSparseList.h"
#include "GxStreamBytes.h"

#include <QtCore/QBuffer>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace {

void *P(std::intptr_t AValue)
{
    return reinterpret_cast<void *>(AValue);
}

// Records the hook calls a grid list relies on.
class TRecordingList : public TGxSparseList
{
public:
    using TGxSparseList::TGxSparseList;

    std::vector<std::pair<int, int>> renumerated;
    std::vector<void *> destroyed;

protected:
    void Renumerate(int AFrom, int ATo) override { renumerated.emplace_back(AFrom, ATo); }
    void DestroyItem(void *AItem) override { destroyed.push_back(AItem); }
};

using TModel = std::map<int, std::intptr_t>;

// The list holds exactly the model's values, HighBound is the highest of them,
// and nothing is visible above it.
void ExpectInvariants(const TGxSparseList &AList, const TModel &AModel)
{
    EXPECT_EQ(AList.HighBound(), AModel.empty() ? -1 : AModel.rbegin()->first);
    EXPECT_EQ(AList.Empty(), AModel.empty());
    TModel seen;
    int previous = -1;
    AList.ForAll([&](int AIndex, void *AValue) {
        EXPECT_GT(AIndex, previous);
        previous = AIndex;
        seen[AIndex] = reinterpret_cast<std::intptr_t>(AValue);
        return 0;
    });
    EXPECT_EQ(seen, AModel);
    for (const auto &[index, value] : AModel) {
        EXPECT_EQ(AList.GetItem(index), P(value)) << "index " << index;
        EXPECT_EQ(AList.GetItem(index), P(value)) << "cached index " << index;
    }
    EXPECT_EQ(AList.GetItem(AList.HighBound() + 1), nullptr);
    EXPECT_EQ(AList.GetItem(-1), nullptr);
}

TModel Shifted(const TModel &AModel, int AFrom, int ADelta)
{
    TModel result;
    for (const auto &[index, value] : AModel)
        result[index >= AFrom ? index + ADelta : index] = value;
    return result;
}

void ModelSet(TModel &AModel, int AIndex, std::intptr_t AValue)
{
    if (AValue)
        AModel[AIndex] = AValue;
    else
        AModel.erase(AIndex);
}

std::intptr_t ModelGet(const TModel &AModel, int AIndex)
{
    const auto it = AModel.find(AIndex);
    return it == AModel.end() ? 0 : it->second;
}

QByteArray Saved(const TGxSparseList &AList)
{
    return WrittenBytes([&](QIODevice &AStream) { AList.StreamSave(AStream); });
}

void Load(TGxSparseList &AList, const QByteArray &ABytes)
{
    ReadBytes(ABytes, [&](QIODevice &AStream) { AList.StreamLoad(AStream); });
}

} // namespace

TEST(TGxSparseList, new_list_is_empty)
{
    TGxSparseList list;

    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.HighBound(), -1);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.SectionSize(), 16);
}

TEST(TGxSparseList, far_index_allocates_one_section_on_a_large_list_and_is_refused_on_a_small_one)
{
    TGxSparseList large(true);
    TGxSparseList small;

    large.SetItem(100000, P(7));

    EXPECT_EQ(large.HighBound(), 100000);
    EXPECT_TRUE(large.SectionAllocated(390));
    EXPECT_FALSE(large.SectionAllocated(389));
    EXPECT_EQ(large.GetItem(100000), P(7));
    EXPECT_THROW(small.SetItem(100000, P(7)), ERangeError);
    EXPECT_TRUE(small.Empty());
    EXPECT_EQ(small.GetItem(100000), nullptr);
}

TEST(TGxSparseList, storing_nil_into_an_empty_slot_allocates_nothing)
{
    TGxSparseList list;

    list.SetItem(40, nullptr);

    EXPECT_FALSE(list.SectionAllocated(2));
    EXPECT_EQ(Saved(list).size(), 9);
}

TEST(TGxSparseList, storing_nil_at_the_top_lowers_high_bound_unless_auto_reset_is_off)
{
    struct TCase { bool disableAutoReset; int expectedBeforeReset; };
    for (const TCase c : {TCase{false, 3}, TCase{true, 20}}) {
        SCOPED_TRACE(c.disableAutoReset);
        TGxSparseList list(false, c.disableAutoReset);
        list.SetItem(3, P(1));
        list.SetItem(20, P(2));

        list.SetItem(20, nullptr);

        EXPECT_EQ(list.HighBound(), c.expectedBeforeReset);
        list.ResetHighBound();
        EXPECT_EQ(list.HighBound(), 3);
        list.SetItem(3, nullptr);
        list.ResetHighBound();
        EXPECT_EQ(list.HighBound(), -1);
    }
}

TEST(TGxSparseList, insert_moves_values_up_and_reports_the_moved_range_then_the_new_slot)
{
    TRecordingList list;
    list.SetItem(0, P(10));
    list.SetItem(5, P(15));

    list.Insert(0, P(99));

    ExpectInvariants(list, {{0, 99}, {1, 10}, {6, 15}});
    const std::vector<std::pair<int, int>> expected{{1, 6}, {0, 0}};
    EXPECT_EQ(list.renumerated, expected);
}

TEST(TGxSparseList, counted_insert_moves_the_values_up_by_the_count_and_reports_the_moved_range_once)
{
    TRecordingList list;
    list.SetItem(0, P(10));
    list.SetItem(5, P(15));
    list.SetItem(40, P(50));

    list.Insert(3, 100);
    list.Insert(141, 7);

    ExpectInvariants(list, {{0, 10}, {105, 15}, {140, 50}});
    const std::vector<std::pair<int, int>> expected{{103, 140}};
    EXPECT_EQ(list.renumerated, expected);
}

// A count as large as a whole list costs the values moved, not the count:
// a crafted file's fixed-column count once took minutes here.
TEST(TGxSparseList, counted_insert_of_a_whole_lists_worth_moves_the_few_values_or_is_refused_whole)
{
    TGxSparseList large(true);
    large.SetItem(0, P(1));
    large.SetItem(9, P(2));
    TGxSparseList small;
    small.SetItem(0, P(1));
    small.SetItem(9, P(2));

    large.Insert(0, (1 << 20) - 10);
    EXPECT_THROW(small.Insert(0, 65530), ERangeError);

    ExpectInvariants(large, {{(1 << 20) - 10, 1}, {(1 << 20) - 1, 2}});
    ExpectInvariants(small, {{0, 1}, {9, 2}});
}

TEST(TGxSparseList, single_delete_drops_the_value_while_counted_delete_destroys_each)
{
    TRecordingList list;
    for (int i = 0; i < 6; ++i)
        list.SetItem(i, P(100 + i));

    list.Delete(3);
    list.Delete(40);

    EXPECT_TRUE(list.destroyed.empty());
    ExpectInvariants(list, {{0, 100}, {1, 101}, {2, 102}, {3, 104}, {4, 105}});
    list.Delete(1, 2);
    const std::vector<void *> destroyed{P(102), P(101)};
    EXPECT_EQ(list.destroyed, destroyed);
    ExpectInvariants(list, {{0, 100}, {1, 104}, {2, 105}});
}

TEST(TGxSparseList, insert_into_a_full_list_is_refused_before_anything_moves)
{
    TGxSparseList list;
    list.SetItem(0, P(1));
    list.SetItem(65535, P(2));

    EXPECT_THROW(list.Insert(0, P(3)), ERangeError);

    ExpectInvariants(list, {{0, 1}, {65535, 2}});
}

TEST(TGxSparseList, index_arithmetic_beyond_32_bits_raises_overflow)
{
    TGxSparseList list;
    list.SetItem(1, P(1));

    EXPECT_THROW(list.Insert(INT_MAX, P(1)), EIntOverflow);
    EXPECT_THROW(list.Delete(INT_MAX, 2), EIntOverflow);
    EXPECT_THROW(list.Modify(0, INT_MIN), EIntOverflow);
    EXPECT_THROW(list.MovePair(INT_MAX, 0), EIntOverflow);
    ExpectInvariants(list, {{1, 1}});
}

TEST(TGxSparseList, set_count_destroys_values_at_and_above_it)
{
    TRecordingList list;
    list.SetItem(2, P(1));
    list.SetItem(7, P(2));
    list.SetItem(30, P(3));

    list.SetCount(7);

    EXPECT_EQ(list.Count(), 7);
    const std::vector<void *> destroyed{P(3), P(2)};
    EXPECT_EQ(list.destroyed, destroyed);
    ExpectInvariants(list, {{2, 1}});
}

TEST(TGxSparseList, end_update_resets_a_stale_high_bound_once_the_last_lock_ends)
{
    TGxSparseList list(false, true);
    list.SetItem(9, P(1));
    list.BeginUpdate();
    list.BeginUpdate();
    list.SetItem(9, nullptr);

    list.EndUpdate();
    EXPECT_EQ(list.HighBound(), 9);
    list.EndUpdate();

    EXPECT_EQ(list.HighBound(), -1);
}

TEST(TGxSparseList, for_all_stops_at_the_first_non_zero_result)
{
    TGxSparseList list;
    for (int i : {1, 4, 50})
        list.SetItem(i, P(i));
    std::vector<int> visited;

    const int result = list.ForAll([&](int AIndex, void *) {
        visited.push_back(AIndex);
        return AIndex == 4 ? 42 : 0;
    });

    EXPECT_EQ(result, 42);
    EXPECT_EQ(visited, (std::vector<int>{1, 4}));
}

TEST(TGxSparseList, random_edits_keep_the_list_equal_to_a_plain_map)
{
    for (const bool large : {false, true}) {
        SCOPED_TRACE(large);
        TGxSparseList list(large);
        TModel model;
        std::mt19937 random(large ? 7 : 11);
        auto pick = [&](int AMax) { return int(random() % unsigned(AMax)); };
        for (int step = 0; step < 1500; ++step) {
            const int index = pick(700);
            const std::intptr_t value = pick(4) == 0 ? 0 : 1 + pick(1000);
            switch (pick(7)) {
            case 0:
                list.SetItem(index, P(value));
                ModelSet(model, index, value);
                break;
            case 1:
                list.Insert(index, P(value));
                model = Shifted(model, index, 1);
                ModelSet(model, index, value);
                break;
            case 2:
                if (index <= list.HighBound()) {
                    model.erase(index);
                    model = Shifted(model, index + 1, -1);
                }
                list.Delete(index);
                break;
            case 3: {
                const int other = pick(700);
                const std::intptr_t a = ModelGet(model, index), b = ModelGet(model, other);
                list.Exchange(index, other);
                ModelSet(model, index, b);
                ModelSet(model, other, a);
                break;
            }
            case 4: {
                const int target = pick(700);
                const std::intptr_t moved = ModelGet(model, index);
                list.Move(index, target);
                if (index != target) {
                    if (!model.empty() && index <= model.rbegin()->first) {
                        model.erase(index);
                        model = Shifted(model, index + 1, -1);
                    }
                    model = Shifted(model, target, 1);
                    ModelSet(model, target, moved);
                }
                break;
            }
            case 5: {
                const int count = 1 + pick(50);
                list.Insert(index, count);
                model = Shifted(model, index, count);
                break;
            }
            default: {
                const int target = pick(700);
                const std::intptr_t a = ModelGet(model, index), b = ModelGet(model, index + 1);
                list.MovePair(index, target);
                if (index != target) {
                    model.erase(index);
                    model.erase(index + 1);
                    model = Shifted(model, index + 2, -2);
                    model = Shifted(model, target, 2);
                    ModelSet(model, target, a);
                    ModelSet(model, target + 1, b);
                }
                break;
            }
            }
            ExpectInvariants(list, model);
            if (testing::Test::HasFailure())
                FAIL() << "after step " << step;
        }
    }
}

TEST(TGxSparseList, saves_allocated_sections_and_loads_them_back)
{
    TIntegerSList list;
    list.SetItem(0, -5);
    list.SetItem(300, 8);
    list.SetCount(400);

    const QByteArray bytes = Saved(list);

    ASSERT_EQ(bytes.size(), 145);
    EXPECT_EQ(bytes.left(9), QByteArray::fromHex("00" "90010000" "02000000"));
    EXPECT_EQ(bytes.mid(9, 8), QByteArray::fromHex("00000000" "fbffffff"));
    EXPECT_EQ(bytes.mid(77, 4), QByteArray::fromHex("12000000"));
    TIntegerSList loaded(true);
    Load(loaded, bytes);
    EXPECT_EQ(loaded.HighBound(), 300);
    EXPECT_EQ(loaded.Count(), 400);
    EXPECT_EQ(loaded.SectionSize(), 16);
    EXPECT_EQ(loaded.GetItem(0), -5);
    EXPECT_EQ(loaded.GetItem(300), 8);
    EXPECT_EQ(loaded.GetItem(299), 0);
    EXPECT_EQ(Saved(loaded), bytes);
}

TEST(TGxSparseList, damaged_streams_raise_a_clear_error)
{
    const QByteArray header = QByteArray::fromHex("00" "00000000");
    const QByteArray oneSection = QByteArray::fromHex("00000000") + QByteArray(64, '\0');
    struct TCase { const char *name; QByteArray bytes; bool rangeError; };
    const TCase cases[] = {
        {"empty", QByteArray(), false},
        {"short header", header, false},
        {"huge section count", header + QByteArray::fromHex("ffffff7f") + oneSection, false},
        {"negative section count", header + QByteArray::fromHex("ffffffff"), true},
        {"truncated section", header + QByteArray::fromHex("01000000") + oneSection.left(30), false},
        {"section beyond the directory", header + QByteArray::fromHex("01000000")
                                             + QByteArray::fromHex("00100000") + QByteArray(64, '\0'),
         true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        TGxSparseList list;

        if (c.rangeError)
            EXPECT_THROW(Load(list, c.bytes), ERangeError);
        else
            EXPECT_THROW(Load(list, c.bytes), EReadError);
    }
}

TEST(TGxSparseList, pointer_values_that_do_not_fit_32_bits_are_not_saved)
{
    TGxSparseList list;
    int value = 0;
    list.SetItem(0, &value);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);

    EXPECT_THROW(list.StreamSave(buffer), ERangeError);
    EXPECT_TRUE(buffer.data().isEmpty());
}
