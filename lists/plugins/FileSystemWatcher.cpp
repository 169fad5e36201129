/*
 * Turns the change notices of a folder into events about one file. A TShellChangeThread blocks on
 * the folder and queues each batch to the watcher's receiver, where DeliverBatch compares the
 * names with the followed path and calls the handler. The setters lead to ApplyOptions, which
 * works out paths and stamp anew and hands the worker the folder under a new generation number. A
 * batch carries the number it was read under, so one still queued from an earlier watch is
 * recognised and dropped.
 */
#include "FileSystemWatcher.h"

#include "OrviPluginSysUtils.h"

#include <DirectoryChanges.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using plat::TDirectoryAction;
using plat::TDirectoryChange;

// The worker of one watch: waits for the folder's notices and hands each
// batch to the main thread (queued to the receiver), waiting until it was
// taken, or the thread is told to stop, in steps of a time-out.
class TShellChangeThread
{
public:
    using TChangeEvent = std::function<void(std::uint64_t AGeneration, const std::vector<TDirectoryChange> &ABatch)>;

    TShellChangeThread(QObject *AReceiver, TChangeEvent AChangeEvent)
        : FReceiver(AReceiver), FChangeEvent(std::move(AChangeEvent)), FThread([this] { Run(); })
    {
    }

    // The flag is set under the lock so that a worker about to wait cannot miss it. Wake ends a
    // blocking Wait, the notification ends a wait for options, and HandOver sees the flag at its
    // next time-out. So the join also returns when the main thread gets here from inside the
    // handler.
    ~TShellChangeThread()
    {
        {
            std::lock_guard guard(FLock);
            FStop = true;
            if (FChanges)
                FChanges->Wake();
        }
        FChanged.notify_all();
        FThread.join();
    }

    // Watches AFolder from now on (none when empty or missing); its batches
    // carry AGeneration.
    void SetDirectory(const QString &AFolder, std::uint64_t AGeneration)
    {
        // The new watch is opened before the lock is taken, so the worker is not held up
        // meanwhile.
        auto changes = AFolder.isEmpty() ? nullptr : std::make_shared<plat::TDirectoryChanges>(AFolder);
        {
            std::lock_guard guard(FLock);
            // Ends the worker's Wait on the old folder, so that it comes back for the new one.
            if (FChanges)
                FChanges->Wake();
            FChanges = changes && changes->IsOpen() ? std::move(changes) : nullptr;
            // Changed under the same lock as FChanges, so the worker takes a folder and a number
            // that belong together.
            FGeneration = AGeneration;
        }
        FChanged.notify_all();
    }

private:
    // State shared by the worker and one queued call. Both hold it through a shared_ptr, as the
    // call may run after a stopped worker has left HandOver.
    struct THandOver
    {
        std::mutex Lock;
        std::condition_variable Done;
        bool IsDone = false;
    };

    void Run()
    {
        for (;;) {
            std::shared_ptr<plat::TDirectoryChanges> changes;
            std::uint64_t generation = 0;
            {
                std::unique_lock lock(FLock);
                FChanged.wait(lock, [this] { return FStop || FChanges; });
                if (FStop)
                    return;
                changes = FChanges;
                generation = FGeneration;
            }
            // Waits without FLock, or SetDirectory and the destructor could not get in to wake it.
            // The local pointer keeps the watch alive even when FChanges is replaced meanwhile.
            std::vector<TDirectoryChange> batch = changes->Wait();
            if (batch.empty()) {
                // Woken, or the watch failed: wait for new options.
                std::unique_lock lock(FLock);
                // Without this wait a failed watch would be asked again and again in a busy loop.
                // As changes is still held, a new watch cannot have the same address, so the
                // comparison is reliable.
                FChanged.wait(lock, [&] { return FStop || FChanges != changes; });
                continue;
            }
            HandOver(generation, std::move(batch));
        }
    }

    void HandOver(std::uint64_t AGeneration, std::vector<TDirectoryChange> ABatch)
    {
        auto handOver = std::make_shared<THandOver>();
        QMetaObject::invokeMethod(
            FReceiver,
            [event = FChangeEvent, AGeneration, batch = std::move(ABatch), handOver] {
                event(AGeneration, batch);
                // Locked only after the event has run, so the handler never runs under this lock.
                std::lock_guard guard(handOver->Lock);
                handOver->IsDone = true;
                handOver->Done.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock lock(handOver->Lock);
        // The destructor does not notify Done, so the time-out of 50 milliseconds is what lets a
        // stop be noticed here.
        while (!handOver->IsDone && !FStop)
            handOver->Done.wait_for(lock, std::chrono::milliseconds(50));
    }

    QObject *FReceiver;
    TChangeEvent FChangeEvent;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::shared_ptr<plat::TDirectoryChanges> FChanges;
    std::uint64_t FGeneration = 0;
    // Atomic because HandOver reads it without holding FLock.
    std::atomic<bool> FStop = false;
    // Declared last: the thread starts in the constructor and uses the members above, which must
    // be ready by then.
    std::thread FThread;
};

TFileSystemWatcher::TFileSystemWatcher() : FReceiver(std::make_unique<QObject>()) {}

TFileSystemWatcher::~TFileSystemWatcher()
{
    Stop();
}

void TFileSystemWatcher::SetActived(bool AValue)
{
    if (AValue == FActived)
        return;
    FActived = AValue;
    ApplyOptions();
    if (FActived)
        Start();
    else
        Stop();
}

void TFileSystemWatcher::SetWatchedDir(const QString &AValue)
{
    if (AValue == FFileName)
        return;
    FFileName = AValue;
    ApplyOptions();
}

void TFileSystemWatcher::SetWatchSubTree(bool AValue)
{
    if (AValue == FWatchSubTree)
        return;
    FWatchSubTree = AValue;
    ApplyOptions();
}

void TFileSystemWatcher::SetNotifyFilters(TNotifyFilters AValue)
{
    if (AValue == FFilters)
        return;
    FFilters = AValue;
    ApplyOptions();
}

void TFileSystemWatcher::SetOnChange(TFileDealMethod AValue)
{
    FOnChange = std::move(AValue);
    // Start does nothing when a thread already runs, so a changed handler keeps the worker; the
    // ApplyOptions below then gives it a new generation, and batches queued before are dropped.
    if (FOnChange && FActived)
        Start();
    else
        Stop();
    ApplyOptions();
}

TFileSystemWatcher::TFileStamp TFileSystemWatcher::StampOf(const QString &APath)
{
    // An empty path or a failed stat gives the zero stamp, which stands for no file. The inode
    // tells a file put in place of the old one even when both have the same write time.
    struct stat status {};
    if (APath.isEmpty() || ::stat(QFile::encodeName(APath).constData(), &status) != 0)
        return {};
    return {GetFileLastWriteTime(APath), std::uint64_t(status.st_ino)};
}

void TFileSystemWatcher::ApplyOptions()
{
    if (!FThread)
        return;
    // Names are compared as exact texts, so the path is made absolute and freed of dots:
    // "/data/x/../a.txt" is followed as "/data/a.txt" in "/data/". This starts from FFileName
    // again, also after a rename had moved FFollowed.
    FFollowed = FFileName.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(FFileName).absoluteFilePath());
    FDirectory = FFollowed.isEmpty() ? QString() : QFileInfo(FFollowed).path() + u'/';
    // The starting point for later comparisons: a notice about a write made before this moment
    // finds the stamp unchanged.
    FLastStamp = StampOf(FFollowed);
    FThreadActived = FActived;
    FThread->SetDirectory(FDirectory, ++FGeneration);
}

void TFileSystemWatcher::Start()
{
    if (!FOnChange || FThread)
        return;
    FThread = std::make_unique<TShellChangeThread>(
        FReceiver.get(), [this](std::uint64_t AGeneration, const std::vector<TDirectoryChange> &ABatch) {
            DeliverBatch(AGeneration, ABatch);
        });
    ApplyOptions();
}

void TFileSystemWatcher::Stop()
{
    FThread.reset();
    FThreadActived = false;
    // The worker has ended, but a batch may still be queued; the new number makes DeliverBatch
    // drop it.
    ++FGeneration;
}

void TFileSystemWatcher::DeliverBatch(std::uint64_t AGeneration, const std::vector<TDirectoryChange> &ABatch)
{
    if (AGeneration != FGeneration || !FThreadActived)
        return;
    // The kind of the notice before, needed to pair the two halves of a rename. It and oldName
    // start anew with each batch.
    TFileOperation previous = foModified;
    QString oldName;
    for (const TDirectoryChange &change : ABatch) {
        const QString entry = change.Name.isEmpty() ? QString() : FDirectory + change.Name;
        bool goesOn = true;
        switch (change.Action) {
        case TDirectoryAction::Added:
        case TDirectoryAction::Removed:
            previous = change.Action == TDirectoryAction::Added ? foAdded : foRemoved;
            if (entry == FFollowed)
                goesOn = Raise(AGeneration, previous, FFollowed, QString());
            break;
        case TDirectoryAction::Modified:
            previous = foModified;
            // The entry is not compared: a notice for any name in the folder leads to a look at
            // the followed file, and its stamp decides.
            goesOn = RaiseIfStampChanged(AGeneration, entry);
            break;
        case TDirectoryAction::RenamedOldName:
            oldName = entry;
            previous = foRenamed;
            break;
        case TDirectoryAction::RenamedNewName:
            if (previous != foRenamed)
                break;
            if (oldName == FFollowed) {
                // Set before the handler is called, so that later notices of this batch are
                // compared with the new name. The stamp can stay, as a rename keeps inode and
                // write time.
                FFollowed = entry;
                goesOn = Raise(AGeneration, foRenamed, oldName, entry);
            } else if (entry == FFollowed) {
                // A new file saved over the watched one.
                goesOn = RaiseIfStampChanged(AGeneration, entry);
            }
            break;
        }
        if (!goesOn)
            return;
    }
}

bool TFileSystemWatcher::RaiseIfStampChanged(std::uint64_t AGeneration, const QString &AEntry)
{
    // A file that is gone was not written: its removal has a notice of its own.
    const TFileStamp stamp = StampOf(FFollowed);
    if (stamp == TFileStamp() || stamp == FLastStamp)
        return true;
    // Stored before the handler runs, so further notices of the same save find an equal stamp and
    // stay silent.
    FLastStamp = stamp;
    return Raise(AGeneration, foModified, AEntry, FFollowed);
}

bool TFileSystemWatcher::Raise(std::uint64_t AGeneration, TFileOperation AOperation, const QString &AFileName1,
                               const QString &AFileName2)
{
    if (!FThreadActived || !FOnChange)
        return true;
    // A copy, because the handler may call SetOnChange and replace FOnChange while it is running.
    const TFileDealMethod handler = FOnChange;
    handler(*this, AOperation, AFileName1, AFileName2);
    // The handler may have changed an option or stopped the watch; either raises FGeneration, and
    // the rest of the batch is then given up.
    return AGeneration == FGeneration && FThreadActived;
}
