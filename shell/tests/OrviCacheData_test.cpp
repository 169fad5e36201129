/*
 * Checks named blocks of shared bytes, both as single TOrviResource objects and through a
 * TOrviResList that holds them by address. Objects opened under one name see each other's writes,
 * so the tests take separate names from TestBlockUrl and cannot disturb one another. The list also
 * keeps plain cache data under an address, apart from the blocks.
 */
#include "OrviCacheData.h"

#include "OrviError.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Blocks are named per user: each test process uses names of its own.
QString TestBlockUrl(const QString &AName)
{
    return QStringLiteral("http://h%1/").arg(::getpid()) + AName;
}

} // namespace

TEST(TOrviResList, a_held_block_keeps_its_size_a_look_up_makes_nothing_and_a_drop_answers_the_size)
{
    TOrviResList list;

    EXPECT_EQ(list.CreateResource(TestBlockUrl("a?x=1"), 16), 16u);
    // A held block keeps its first size: asking for 32 still answers 16.
    EXPECT_EQ(list.CreateResource(TestBlockUrl("a?x=1"), 32), 16u);
    // The size 0xFFFFFFFF only looks up, so an unknown name answers 0 and nothing is made.
    EXPECT_EQ(list.CreateResource(TestBlockUrl("unknown"), 0xFFFFFFFF), 0u);
    EXPECT_EQ(list.DestroyResource(TestBlockUrl("unknown")), 0u);
    // Request takes -1 as a look-up and 0 as a drop. Both answer 16, and the block is gone
    // afterwards, as the 0 from DestroyResource shows.
    EXPECT_EQ(list.Request(TestBlockUrl("a?x=1"), plat::WPARAM(-1)), 16);
    EXPECT_EQ(list.Request(TestBlockUrl("a?x=1"), 0), 16);
    EXPECT_EQ(list.DestroyResource(TestBlockUrl("a?x=1")), 0u);
}

TEST(TOrviResource, a_block_opened_by_name_shares_the_bytes_up_to_its_real_size)
{
    TOrviResource small(TestBlockUrl("b"), 10);
    // Opened under a size larger than the block was made with.
    TOrviResource large(TestBlockUrl("b"), 100);
    const TOrviResource missing(TestBlockUrl("none"), 10, TOrviResource::TOpen::Existing);

    // Of the 100 bytes only the 10 that the block really has are kept, and the write still
    // succeeds.
    EXPECT_TRUE(large.SetData(QByteArray(100, 'x')));
    EXPECT_EQ(small.GetData(), QByteArray(10, 'x'));
    EXPECT_EQ(large.GetData(), QByteArray(10, 'x'));
    // A shorter write leaves the rest as it was: two new bytes, then eight old ones.
    EXPECT_TRUE(small.SetData("ab"));
    EXPECT_EQ(large.GetData(), "ab" + QByteArray(8, 'x'));
    EXPECT_FALSE(missing.IsMapped());
}

TEST(TOrviResource, a_block_that_cannot_be_made_reports_code_5_and_reads_and_writes_nothing)
{
    TOrviError &reporter = GetAppErrorReporter();
    // Errors arrive later, not within the call. Waiting for a 4 first proves that the 5 below
    // comes from this block and not from an earlier one.
    PostAppError(4);
    ASSERT_TRUE(quilltest::WaitFor([&] { return reporter.LastError() == 4; }));

    TOrviResource block(TestBlockUrl("c"), 0);

    EXPECT_TRUE(quilltest::WaitFor([&] { return reporter.LastError() == 5; }));
    EXPECT_FALSE(block.IsMapped());
    EXPECT_FALSE(block.SetData("abc"));
    EXPECT_TRUE(block.GetData().isEmpty());
    TOrviResList list;
    EXPECT_EQ(list.CreateResource(TestBlockUrl("c"), 0), 0u);
}

TEST(TOrviResList, the_main_process_keeps_and_reads_back_its_own_cache_data)
{
    TOrviResList list;
    QByteArray data;

    EXPECT_TRUE(list.CreateCacheData(TestBlockUrl("d"), "abc"));
    EXPECT_TRUE(list.CreateCacheData(TestBlockUrl("d"), "longer"));
    EXPECT_FALSE(list.CreateCacheData(TestBlockUrl("e"), {}));
    ASSERT_TRUE(list.GetCacheData(TestBlockUrl("d"), data, false));
    EXPECT_EQ(data, "longer");
    // Reading with true also takes the entry out, so the next read finds nothing.
    EXPECT_TRUE(list.GetCacheData(TestBlockUrl("d"), data, true));
    EXPECT_FALSE(list.GetCacheData(TestBlockUrl("d"), data, false));
    EXPECT_EQ(list.CreateResource(TestBlockUrl("d"), 0xFFFFFFFF), 0u);
}
