#pragma once
// Follows one file through the change notices of the folder that holds it
// and reports, on the main thread, when that file is written, created,
// deleted or renamed.
//
// While active and with a handler, one worker thread waits for the
// folder's notices (plat::TDirectoryChanges) and hands each batch to the
// main thread, where it is read against the watched path. A write is
// reported once per change of the file's stamp: its last write time in two
// seconds' steps, or a new file put in its place (a save that renames a
// fresh copy over it), however many notices one save gives; notices that
// arrive once the file is gone report nothing. A rename of
// the watched file is reported and the file is followed under its new name
// (WatchedDir keeps the path it was given). Paths compare exactly.
// Stopping (deactivation, a new handler, destruction) ends the thread
// before it returns, and nothing is delivered afterwards. The sub-tree flag
// and the filters are kept but change nothing: only the file's own folder
// is watched, for every kind of change.

#include <FormatSettings.h>
#include <OrviComponent.h>

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace plat {
struct TDirectoryChange;
}

enum TFileOperation : std::uint8_t { foAdded, foRemoved, foModified, foRenamed };

enum TNotifyFilter : std::uint8_t {
    nfFileNameChange,
    nfDirNameChange,
    nfAttributeChange,
    nfSizeChange,
    nfWriteChange,
    nfAccessChange,
    nfCreationDateChange,
    nfSecurityChange
};
// A set of filters, one bit each.
using TNotifyFilters = std::uint8_t;
constexpr TNotifyFilters NotifyFilterBit(TNotifyFilter AFilter) { return TNotifyFilters(1u << AFilter); }

class TFileSystemWatcher;
class TShellChangeThread;

// foAdded, foRemoved: the watched path and ""; foModified: the entry the
// notice named and the watched path; foRenamed: the old and the new path.
using TFileDealMethod = std::function<void(TFileSystemWatcher &ASender, TFileOperation AFileOperation,
                                           const QString &AFileName1, const QString &AFileName2)>;

class TFileSystemWatcher : public TOrviComponent
{
public:
    TFileSystemWatcher();
    ~TFileSystemWatcher() override;

    bool Actived() const { return FActived; }
    void SetActived(bool AValue);
    // The watched file's path (the folder watched is its folder).
    const QString &WatchedDir() const { return FFileName; }
    void SetWatchedDir(const QString &AValue);
    bool WatchSubTree() const { return FWatchSubTree; }
    void SetWatchSubTree(bool AValue);
    TNotifyFilters NotifyFilters() const { return FFilters; }
    void SetNotifyFilters(TNotifyFilters AValue);
    const TFileDealMethod &OnChange() const { return FOnChange; }
    void SetOnChange(TFileDealMethod AValue);

    // Whether a worker thread runs.
    bool IsWatching() const { return FThread != nullptr; }

private:
    // The watched file's stamp: what a write must change to be reported.
    struct TFileStamp
    {
        plat::TDateTime WriteTime = 0;
        std::uint64_t Inode = 0;
        bool operator==(const TFileStamp &) const = default;
    };
    static TFileStamp StampOf(const QString &APath);

    void ApplyOptions();
    void Start();
    void Stop();
    // Runs on the main thread; batches of an older watch are dropped.
    void DeliverBatch(std::uint64_t AGeneration, const std::vector<plat::TDirectoryChange> &ABatch);
    // False once the handler stopped or replaced the watch.
    bool Raise(std::uint64_t AGeneration, TFileOperation AOperation, const QString &AFileName1,
               const QString &AFileName2);
    bool RaiseIfStampChanged(std::uint64_t AGeneration, const QString &AEntry);

    bool FActived = false;
    QString FFileName;
    std::unique_ptr<TShellChangeThread> FThread;
    TFileDealMethod FOnChange;
    bool FWatchSubTree = true;
    TNotifyFilters FFilters = NotifyFilterBit(nfWriteChange);
    // The watch's own state: the folder, the file it follows, its stamp as
    // last seen, and whether it delivers.
    QString FDirectory;
    QString FFollowed;
    TFileStamp FLastStamp;
    bool FThreadActived = false;
    std::uint64_t FGeneration = 0;
    // Batches are queued to it, so that none arrives once the watcher is gone.
    std::unique_ptr<QObject> FReceiver;
};
