/*
 * Watches real folders through TDirectoryChanges, whose Wait blocks until it has a batch of
 * changes or has been woken. One test moves files within, out of and into the folder; the other
 * wakes the watcher from a second thread.
 */
#include "DirectoryChanges.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include <thread>

using plat::TDirectoryAction;
using plat::TDirectoryChange;
using plat::TDirectoryChanges;

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace DirectoryChanges_test {

void Touch(const QString &APath)
{
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}


TEST(TDirectoryChanges, moves_pair_inside_the_folder_and_read_as_removed_or_modified_across_it)
{
    // Emptied first: a repeated run would find its own moved files there.
    const QString folder = quilltest::MakeEmptyTempDir("changes");
    const QString outside = quilltest::MakeEmptyTempDir("changes-outside");
    Touch(folder + "a");
    Touch(outside + "b");
    // Opened only after the files exist, so that creating them is not reported.
    TDirectoryChanges changes(folder);
    ASSERT_TRUE(changes.IsOpen());

    ASSERT_TRUE(QFile::rename(folder + "a", folder + "c"));
    ASSERT_TRUE(QFile::rename(folder + "c", outside + "c"));
    ASSERT_TRUE(QFile::rename(outside + "b", folder + "b"));

    std::vector<TDirectoryChange> seen;
    // The changes may arrive in several batches, so they are collected until all four are there.
    // An empty batch would mean a wake and stops the test.
    while (seen.size() < 4) {
        const std::vector<TDirectoryChange> batch = changes.Wait();
        ASSERT_FALSE(batch.empty());
        seen.insert(seen.end(), batch.begin(), batch.end());
    }
    // Only the move inside the folder gives an old and a new name. Moving out reads as Removed,
    // moving in as Modified.
    EXPECT_EQ(seen, (std::vector<TDirectoryChange>{{TDirectoryAction::RenamedOldName, "a"},
                                                   {TDirectoryAction::RenamedNewName, "c"},
                                                   {TDirectoryAction::Removed, "c"},
                                                   {TDirectoryAction::Modified, "b"}}));
}

TEST(TDirectoryChanges, a_wake_ends_the_wait_and_every_later_one)
{
    TDirectoryChanges changes(quilltest::MakeTempDir("changes-woken"));
    std::thread waker([&] { changes.Wake(); });

    // The wake may come before or during this wait; both must end it. It is not used up either, so
    // the wait after the join returns empty too.
    EXPECT_TRUE(changes.Wait().empty());
    waker.join();
    EXPECT_TRUE(changes.Wait().empty());
    EXPECT_FALSE(TDirectoryChanges(quilltest::TempRoot() + "no-such-folder/").IsOpen());
}

} // namespace DirectoryChanges_test
