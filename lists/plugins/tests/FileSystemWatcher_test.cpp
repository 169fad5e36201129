/*
 * Checks a watcher of a single file against real files in a temporary folder: which changes it
 * reports, in what order, and when it must stay silent. The fixture starts FWatcher on a.txt, and
 * its callback collects the changes in FChanges. Tests wait until the expected changes are in
 * before making the next one, so that neighbouring changes stay apart. To show that something is
 * not reported, they make a later change that must be, then compare what was collected.
 */
#include "FileSystemWatcher.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <vector>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace FileSystemWatcher_test {

// One call of the change callback. The second name is empty for an added or removed file and the
// new name for a renamed one.
struct TChange
{
    TFileOperation Operation;
    QString FileName1;
    QString FileName2;

    bool operator==(const TChange &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TChange.
void PrintTo(const TChange &AChange, std::ostream *AStream)
{
    *AStream << int(AChange.Operation) << ' ' << AChange.FileName1.toStdString() << ' '
             << AChange.FileName2.toStdString();
}

// A watched file "a.txt" in a folder of its own, with a stamp of its own.
class TFileSystemWatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int folders = 0;
        // The counter is shared by the tests of this process, so each gets a folder name of its
        // own: "watched1", "watched2" and so on.
        FFolder = quilltest::MakeTempDir(QStringLiteral("watched%1").arg(++folders));
        FWatched = FFolder + "a.txt";
        // Written before the watch starts, so the creation is not reported and kStamp is the state
        // later writes are measured against.
        Write(FWatched, "first", kStamp);
        Watch(FWatcher, FChanges);
    }

    void Watch(TFileSystemWatcher &AWatcher, std::vector<TChange> &AChanges)
    {
        AWatcher.SetWatchedDir(FWatched);
        // AChanges is captured by reference and must outlive the watcher's deliveries. The handler
        // is set before activation, so that no change can come without one.
        AWatcher.SetOnChange([&AChanges](TFileSystemWatcher &, TFileOperation AOperation, const QString &AName1,
                                         const QString &AName2) { AChanges.push_back({AOperation, AName1, AName2}); });
        AWatcher.SetActived(true);
    }

    // Some writes, then the file's times set to AStamp (seconds since 1970).
    static void Write(const QString &APath, const QByteArray &AText, qint64 AStamp)
    {
        QFile file(APath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        // Each flush is a separate write to the file, so one save can raise several system notices
        // that the watcher has to merge.
        for (int i = 0; i < 3; ++i) {
            file.write(AText);
            file.flush();
        }
        file.close();
        // Set after closing, because a later write would move the modification time again.
        SetStamp(APath, AStamp);
    }

    static void SetStamp(const QString &APath, qint64 AStamp)
    {
        const timespec times[2] = {{AStamp, 0}, {AStamp, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(APath).constData(), times, 0), 0);
    }

    // Deletes the watched file and waits for its removal, the last change.
    void RemoveAndWait()
    {
        ASSERT_TRUE(QFile::remove(FWatched));
        // Changes reported before the removal stay in FChanges, so the caller can still compare
        // the whole list.
        ASSERT_TRUE(quilltest::WaitFor([&] { return !FChanges.empty() && FChanges.back().Operation == foRemoved; }));
    }

    static constexpr qint64 kStamp = 1704103200;
    QString FFolder;
    QString FWatched;
    std::vector<TChange> FChanges;
    // Declared last and so destroyed first: its callback refers to FChanges, which must still
    // exist then.
    TFileSystemWatcher FWatcher;
};


TEST_F(TFileSystemWatcherTest, each_save_with_a_new_stamp_is_one_modification)
{
    for (int save = 1; save <= 2; ++save) {
        Write(FWatched, "more", kStamp + 10 * save);
        // Waiting here keeps the two saves, stamped 10 and 20 seconds after kStamp, from merging
        // into one change.
        ASSERT_TRUE(quilltest::WaitFor([&] { return FChanges.size() == std::size_t(save); }));
    }
    RemoveAndWait();

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foModified, FWatched, FWatched},
                                              {foModified, FWatched, FWatched},
                                              {foRemoved, FWatched, QString()}}));
}

TEST_F(TFileSystemWatcherTest, writes_that_keep_the_stamp_are_no_modification)
{
    // The stamp does move by one second here, and still no modification is expected; the saves
    // that must be reported move it by at least ten.
    Write(FWatched, "same", kStamp + 1);
    // The removal serves as an end mark: a modification reported for the write would stand before
    // it in the list.
    RemoveAndWait();

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foRemoved, FWatched, QString()}}));
}

TEST_F(TFileSystemWatcherTest, a_fresh_copy_renamed_over_the_file_is_one_modification)
{
    const QString copy = FFolder + "a.txt.tmp";
    // Even with the old stamp: the file is another one now.
    Write(copy, "saved", kStamp);

    // The C function replaces an existing target in one step, whereas QFile::rename refuses to
    // overwrite one.
    ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(FWatched).constData()), 0);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FChanges.empty(); }));
    RemoveAndWait();

    // The entry a notice named may be the copy.
    ASSERT_EQ(FChanges.size(), 2u);
    EXPECT_EQ(FChanges[0].Operation, foModified);
    EXPECT_EQ(FChanges[0].FileName2, FWatched);
    EXPECT_EQ(FChanges[1], (TChange{foRemoved, FWatched, QString()}));
}

TEST_F(TFileSystemWatcherTest, a_renamed_file_is_followed_under_its_new_name)
{
    const QString renamed = FFolder + "b.txt";

    ASSERT_TRUE(QFile::rename(FWatched, renamed));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FChanges.empty(); }));
    // Written under the new name, so this change arrives only if the watcher has followed the
    // file.
    Write(renamed, "more", kStamp + 10);
    ASSERT_TRUE(quilltest::WaitFor([&] { return FChanges.size() == 2; }));

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foRenamed, FWatched, renamed}, {foModified, renamed, renamed}}));
    // Following a rename does not alter the configured path.
    EXPECT_EQ(FWatcher.WatchedDir(), FWatched);
}

TEST_F(TFileSystemWatcherTest, other_files_created_written_or_deleted_give_nothing)
{
    const QString other = FFolder + "other.txt";
    // Differs from the watched name in case only, so the test needs a case-sensitive file system.
    const QString otherCase = FFolder + "A.txt";

    for (const QString &path : {other, otherCase}) {
        Write(path, "x", kStamp + 10);
        ASSERT_TRUE(QFile::remove(path));
    }
    RemoveAndWait();

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foRemoved, FWatched, QString()}}));
}

TEST_F(TFileSystemWatcherTest, a_created_file_is_added_then_modified)
{
    ASSERT_TRUE(QFile::remove(FWatched));
    // The removal must be in before the file is made again, or the two could be seen as one
    // replacement.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FChanges.size() == 1; }));

    Write(FWatched, "new", kStamp + 10);
    // A single save brings two changes here, the added file and then its modification, which makes
    // three with the removal.
    ASSERT_TRUE(quilltest::WaitFor([&] { return FChanges.size() == 3; }));

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foRemoved, FWatched, QString()},
                                              {foAdded, FWatched, QString()},
                                              {foModified, FWatched, FWatched}}));
}

TEST_F(TFileSystemWatcherTest, nothing_arrives_after_deactivation_and_the_thread_has_ended)
{
    // A batch already on its way is dropped too.
    Write(FWatched, "before", kStamp + 10);
    FWatcher.SetActived(false);
    EXPECT_FALSE(FWatcher.IsWatching());
    // A second watcher on the same file shows when the later write has been noticed; silence from
    // the first one means something only after that.
    TFileSystemWatcher witness;
    std::vector<TChange> seen;
    Watch(witness, seen);

    Write(FWatched, "after", kStamp + 20);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !seen.empty(); }));
    // Runs whatever is still queued in this thread, so a late delivery would show up in FChanges.
    QCoreApplication::processEvents();

    EXPECT_TRUE(FChanges.empty());
}

TEST_F(TFileSystemWatcherTest, a_destroyed_watcher_delivers_nothing)
{
    std::vector<TChange> changes;
    auto watcher = std::make_unique<TFileSystemWatcher>();
    Watch(*watcher, changes);
    Write(FWatched, "before", kStamp + 10);

    watcher.reset();
    // The fixture's own watcher is the witness here: it has seen the write that the destroyed one
    // must not deliver.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FChanges.empty(); }));
    QCoreApplication::processEvents();

    EXPECT_TRUE(changes.empty());
}

TEST_F(TFileSystemWatcherTest, a_missing_folder_leaves_the_watch_idle_until_set_again)
{
    FWatcher.SetWatchedDir(FFolder + "missing/a.txt");
    Write(FWatched, "more", kStamp + 10);
    // Setting the path again resumes the watch without another activation and takes the file as it
    // is now, so the write made meanwhile is not reported, only the next one.
    FWatcher.SetWatchedDir(FWatched);

    Write(FWatched, "more", kStamp + 20);
    ASSERT_TRUE(quilltest::WaitFor([&] { return !FChanges.empty(); }));
    RemoveAndWait();

    EXPECT_EQ(FChanges, (std::vector<TChange>{{foModified, FWatched, FWatched}, {foRemoved, FWatched, QString()}}));
}

} // namespace FileSystemWatcher_test
