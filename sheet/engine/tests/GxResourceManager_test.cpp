#include "GxGridResObject.h"
#include "GxResourceManager.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>
#include <cstdint>

namespace {

using TData = std::array<std::uint8_t, 4>;

class TCountingHandle : public TGxGridResObject
{
public:
    void Changed() override { ++ChangeCount; }
    int ChangeCount = 0;
};

} // namespace

TEST(TGxResourceManager, hash_rotates_left_by_five_and_xors_each_byte)
{
    const std::uint8_t one[] = {0x01};
    const std::uint8_t two[] = {0x01, 0x02};
    const std::uint8_t wrap[] = {0xFF, 0x00, 0x00, 0x00};

    EXPECT_EQ(GxResourceHash(one, 1), 0x0001);
    EXPECT_EQ(GxResourceHash(two, 2), 0x0022);
    // 0xFF rotated by 15 bits in total: the top bit of the byte wraps round to bit 0.
    EXPECT_EQ(GxResourceHash(wrap, 4), 0x807F);
}

TEST(TGxResourceManager, equal_data_is_interned_once_and_counted)
{
    TGxResourceManager manager(4);
    const TData a{1, 2, 3, 4}, b{4, 3, 2, 1};

    const PResource first = manager.AllocResource(a.data());
    const PResource second = manager.AllocResource(a.data());
    const PResource other = manager.AllocResource(b.data());

    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    EXPECT_EQ(first->RefCount, 2);
    EXPECT_EQ(manager.Count(), 2);
    manager.FreeResource(first);
    EXPECT_EQ(manager.Count(), 2);
    manager.FreeResource(second);
    manager.FreeResource(nullptr);
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(manager.AllocResource(b.data()), other);
}

TEST(TGxResourceManager, records_with_the_same_hash_stay_apart)
{
    TGxResourceManager manager(2);
    // 0x01,0x00 hashes as 0x0020, and so does 0x00,0x20.
    const std::uint8_t a[] = {0x01, 0x00}, b[] = {0x00, 0x20};
    ASSERT_EQ(GxResourceHash(a, 2), GxResourceHash(b, 2));

    const PResource ra = manager.AllocResource(a);
    const PResource rb = manager.AllocResource(b);
    manager.FreeResource(ra);

    EXPECT_NE(ra, rb);
    EXPECT_EQ(manager.AllocResource(b), rb);
    EXPECT_EQ(rb->RefCount, 2);
    EXPECT_EQ(manager.Count(), 1);
}

TEST(TGxResourceManager, change_and_assign_fire_changed_only_for_a_different_record)
{
    TGxResourceManager manager(4);
    const TData a{1, 1, 1, 1}, b{2, 2, 2, 2};
    TCountingHandle handle;

    manager.ChangeResource(handle, a.data());
    const PResource ra = handle.ResHandle();
    manager.ChangeResource(handle, a.data());
    EXPECT_EQ(handle.ChangeCount, 1);
    EXPECT_EQ(ra->RefCount, 1);

    const PResource rb = manager.AllocResource(b.data());
    manager.AssignResource(handle, rb);
    manager.AssignResource(handle, rb);

    EXPECT_EQ(handle.ChangeCount, 2);
    EXPECT_EQ(rb->RefCount, 2);
    EXPECT_EQ(manager.Count(), 1); // the first record went with its last handle
    manager.FreeResource(rb);
    manager.FreeResource(rb);
    EXPECT_EQ(manager.Count(), 0);
}

TEST(TGxResourceManager, format_list_starts_with_the_builtin_formats)
{
    TGxResourceManager manager(4);

    EXPECT_EQ(manager.FormatStringCount(), 50);
    EXPECT_EQ(manager.FormatString(0), QString());
    EXPECT_EQ(manager.FormatString(21), "h:mm:SS");
    EXPECT_EQ(manager.FormatString(30), QString());
    EXPECT_EQ(manager.FormatString(43), "_(* #,##0.00_);_(* (#,##0.00);_(* \"-\"??_);_(@_)");
    EXPECT_EQ(manager.FormatString(48), "# #0.0E+0");
    EXPECT_EQ(manager.FormatString(49), "@");
    EXPECT_EQ(manager.FormatString(50), QString());
}

TEST(TGxResourceManager, format_texts_are_found_exactly_and_appended_once)
{
    TGxResourceManager manager(4);

    EXPECT_EQ(manager.AddFormatString("GENERAL"), 0);
    EXPECT_EQ(manager.AddFormatString("general"), 0);
    EXPECT_EQ(manager.AddFormatString(""), 0);
    EXPECT_EQ(manager.AddFormatString("h:mm:SS"), 21);
    EXPECT_EQ(manager.AddFormatString("0.000"), 50);
    EXPECT_EQ(manager.AddFormatString("0.000"), 50);
    EXPECT_EQ(manager.AddFormatString("yyyy\"年\""), 51);
    EXPECT_EQ(manager.FormatString(51), "yyyy\"年\"");
    EXPECT_EQ(manager.AddFormatString("H:MM:ss"), 52);
}

TEST(TGxResourceManager, threads_interning_the_same_records_keep_the_counts_right)
{
    TGxResourceManager manager(4);
    constexpr int threadCount = 4, rounds = 2000;
    auto work = [&] {
        for (int i = 0; i < rounds; ++i) {
            const TData data{std::uint8_t(i % 7), 0, 0, 0};
            const PResource a = manager.AllocResource(data.data());
            const PResource b = manager.AllocResource(data.data());
            EXPECT_EQ(a, b);
            manager.FreeResource(a);
            manager.FreeResource(b);
        }
    };

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back(work);
    for (std::thread &t : threads)
        t.join();

    EXPECT_EQ(manager.Count(), 0);
}
