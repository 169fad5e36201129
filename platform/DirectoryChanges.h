#pragma once
// The changes of the entries of one folder (not of its sub-folders),
// through inotify, numbered as the Windows change notices number them.
//
// A batch is what one wake-up brings. A move inside the folder comes as a
// pair (old name, then new name); a move out of the folder reads as a
// removal and a move into it, whose old name is unknown, as a modification;
// so does a lost queue (overflow), with an empty name. Writes, closes after
// writing and attribute changes (time stamps among them) are
// modifications. Names are exact: another letter case is another entry.
//
// Wait runs on one thread; Wake may be called from any thread, and ends a
// running Wait and every later one at once.

#include <QtCore/QString>

#include <cstdint>
#include <vector>

namespace plat {

enum class TDirectoryAction : std::uint8_t { Added = 1, Removed, Modified, RenamedOldName, RenamedNewName };

struct TDirectoryChange
{
    TDirectoryAction Action;
    QString Name;

    bool operator==(const TDirectoryChange &) const = default;
};

class TDirectoryChanges
{
public:
    // Not open when the folder does not exist or cannot be watched.
    explicit TDirectoryChanges(const QString &AFolder);
    ~TDirectoryChanges();
    TDirectoryChanges(const TDirectoryChanges &) = delete;
    TDirectoryChanges &operator=(const TDirectoryChanges &) = delete;

    bool IsOpen() const { return FWatch >= 0; }
    // The next batch; empty once woken (or when not open).
    std::vector<TDirectoryChange> Wait();
    void Wake();

private:
    // Waits for the notices or the wake-up; false when woken or failed.
    bool WaitReadable(int ATimeoutMs) const;
    void ReadInto(std::vector<TDirectoryChange> &ABatch, std::vector<std::uint32_t> &ACookies);

    int FNotify = -1;
    int FWake = -1;
    int FWatch = -1;
};

} // namespace plat
