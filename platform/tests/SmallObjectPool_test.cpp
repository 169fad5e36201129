#include "SmallObjectPool.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include <unistd.h>

using plat::AllocateSmallObject;
using plat::ReleaseSmallObject;

TEST(SmallObjectPool, blocks_of_every_size_are_aligned_distinct_and_whole)
{
    for (const std::size_t size : {std::size_t(1), std::size_t(16), std::size_t(17), std::size_t(56),
                                   std::size_t(64), std::size_t(127), plat::SmallObjectLimit,
                                   plat::SmallObjectLimit + 1}) {
        SCOPED_TRACE(size);
        std::vector<void *> blocks;
        for (int i = 0; i < 5000; ++i) { // more than one chunk
            void *block = AllocateSmallObject(size);
            std::memset(block, i & 0xFF, size);
            blocks.push_back(block);
        }

        for (std::size_t i = 0; i < blocks.size(); ++i) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks[i]) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            const auto *bytes = static_cast<const unsigned char *>(blocks[i]);
            EXPECT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == (i & 0xFF); }));
        }
        EXPECT_EQ(std::set<void *>(blocks.begin(), blocks.end()).size(), blocks.size());
        for (void *block : blocks)
            ReleaseSmallObject(block, size);
    }
}

// Blocks of a huge page or more are backed by huge pages and freed to the
// system as they were made.
TEST(SmallObjectPool, blocks_of_a_huge_page_or_more_are_whole)
{
    for (const std::size_t size : {std::size_t(2) << 20, (std::size_t(5) << 20) + 8}) {
        SCOPED_TRACE(size);
        auto *block = static_cast<unsigned char *>(AllocateSmallObject(size));
        std::memset(block, 0x5A, size);

        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
        EXPECT_TRUE(std::all_of(block, block + size, [](unsigned char b) { return b == 0x5A; }));
        ReleaseSmallObject(block, size);
    }
}

// Blocks made by a thread that has ended are freed on four others, which
// then take blocks at the same time: no block is handed to two of them.
TEST(SmallObjectPool, blocks_freed_on_other_threads_and_by_ended_threads_are_used_again_once)
{
    constexpr std::size_t size = 48;
    constexpr int threads = 4;
    std::vector<void *> made;
    std::thread([&] {
        for (int i = 0; i < 10000; ++i)
            made.push_back(AllocateSmallObject(size));
    }).join();

    std::atomic<int> written{0};
    std::atomic<int> damaged{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < made.size(); i += threads)
                ReleaseSmallObject(made[i], size);
            std::vector<void *> again;
            for (int i = 0; i < 5000; ++i) {
                again.push_back(AllocateSmallObject(size));
                std::memset(again.back(), t + 1, size);
            }
            ++written;
            while (written < threads)
                std::this_thread::yield();
            for (void *block : again) {
                const auto *bytes = static_cast<const unsigned char *>(block);
                if (!std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == t + 1; }))
                    ++damaged;
                ReleaseSmallObject(block, size);
            }
        });
    }
    for (std::thread &w : workers)
        w.join();

    EXPECT_EQ(damaged, 0);
}

namespace SmallObjectPoolTest {

std::int64_t ResidentBytes()
{
    std::int64_t size = 0;
    std::int64_t resident = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%" SCNd64 " %" SCNd64, &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace SmallObjectPoolTest

// Many threads that each want a block at the same time share the chunks and
// give back what they did not use: one chunk each, each larger than the
// last, would be resident when the ending threads link their rest, or at
// 2 MB each from the first block on huge pages.
TEST(SmallObjectPool, threads_that_each_take_a_block_share_the_chunks)
{
    constexpr std::size_t size = 120;
    constexpr int threads = 64;
    const std::int64_t before = SmallObjectPoolTest::ResidentBytes();
    std::vector<void *> blocks(threads);
    std::atomic<int> taken{0};
    std::vector<std::thread> workers;

    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            blocks[t] = AllocateSmallObject(size);
            std::memset(blocks[t], 0x5A, size);
            ++taken;
            while (taken < threads)
                std::this_thread::yield();
        });
    }
    for (std::thread &w : workers)
        w.join();

    EXPECT_LT(SmallObjectPoolTest::ResidentBytes() - before, std::int64_t(32) << 20);
    EXPECT_EQ(std::set<void *>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void *block : blocks)
        ReleaseSmallObject(block, size);
}

namespace SmallObjectPoolTest {

// Holds a block until the program's static objects go, as a process-wide
// registry holding pooled objects does.
struct TExitHolder
{
    void *Block = nullptr;

    ~TExitHolder()
    {
        if (!Block)
            return;
        std::memset(Block, 0xAB, 64);
        ReleaseSmallObject(Block, 64);
    }
};

} // namespace SmallObjectPoolTest

// Run by the test below as a second process.
TEST(DISABLED_SmallObjectPoolPeer, holds_a_block_until_exit)
{
    static SmallObjectPoolTest::TExitHolder holder;
    holder.Block = AllocateSmallObject(64);
    void *another = AllocateSmallObject(64); // a block taken after the holder's
    ReleaseSmallObject(another, 64);
}

TEST(SmallObjectPool, a_block_released_while_the_program_exits_is_still_the_programs)
{
    QProcess peer;
    peer.start(QCoreApplication::applicationFilePath(),
               {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_SmallObjectPoolPeer.*"});

    ASSERT_TRUE(peer.waitForFinished(60000));
    EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
}
