#include "DirectoryChanges.h"

#include <QtCore/QFile>

#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace DirectoryChangesImpl {

constexpr std::uint32_t kMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM
                                | IN_MOVED_TO | IN_ONLYDIR;
// The other half of a move lands in the queue right after the first; it is
// looked for this long when a read ends between them.
constexpr int kMovePairMs = 20;

TDirectoryAction ActionOf(std::uint32_t AMask)
{
    if (AMask & IN_CREATE)
        return TDirectoryAction::Added;
    if (AMask & IN_DELETE)
        return TDirectoryAction::Removed;
    return TDirectoryAction::Modified;
}

} // namespace DirectoryChangesImpl

TDirectoryChanges::TDirectoryChanges(const QString &AFolder)
{
    FNotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    FWake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FNotify < 0 || FWake < 0 || AFolder.isEmpty())
        return;
    FWatch = ::inotify_add_watch(FNotify, QFile::encodeName(AFolder).constData(), DirectoryChangesImpl::kMask);
}

TDirectoryChanges::~TDirectoryChanges()
{
    if (FNotify >= 0)
        ::close(FNotify);
    if (FWake >= 0)
        ::close(FWake);
}

void TDirectoryChanges::Wake()
{
    const std::uint64_t one = 1;
    // The counter stays readable from here on; a full counter is readable too.
    if (FWake >= 0 && ::write(FWake, &one, sizeof one) < 0)
        return;
}

bool TDirectoryChanges::WaitReadable(int ATimeoutMs) const
{
    pollfd fds[2] = {{FNotify, POLLIN, 0}, {FWake, POLLIN, 0}};
    for (;;) {
        const int ready = ::poll(fds, 2, ATimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        return ready > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & POLLIN);
    }
}

std::vector<TDirectoryChange> TDirectoryChanges::Wait()
{
    std::vector<TDirectoryChange> batch;
    if (!IsOpen() || !WaitReadable(-1))
        return batch;
    // The cookie of each record's move, 0 for other records.
    std::vector<std::uint32_t> cookies;
    ReadInto(batch, cookies);
    if (!cookies.empty() && cookies.back() != 0 && batch.back().Action == TDirectoryAction::RenamedOldName
        && WaitReadable(DirectoryChangesImpl::kMovePairMs))
        ReadInto(batch, cookies);
    // Halves of a move without their partner.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const bool pairedOld = batch[i].Action == TDirectoryAction::RenamedOldName && i + 1 < batch.size()
                               && batch[i + 1].Action == TDirectoryAction::RenamedNewName
                               && cookies[i + 1] == cookies[i];
        const bool pairedNew = batch[i].Action == TDirectoryAction::RenamedNewName && i > 0
                               && batch[i - 1].Action == TDirectoryAction::RenamedOldName
                               && cookies[i - 1] == cookies[i];
        if (batch[i].Action == TDirectoryAction::RenamedOldName && !pairedOld)
            batch[i].Action = TDirectoryAction::Removed;
        else if (batch[i].Action == TDirectoryAction::RenamedNewName && !pairedNew)
            batch[i].Action = TDirectoryAction::Modified;
    }
    return batch;
}

void TDirectoryChanges::ReadInto(std::vector<TDirectoryChange> &ABatch, std::vector<std::uint32_t> &ACookies)
{
    alignas(inotify_event) char buffer[4096 + sizeof(inotify_event) + NAME_MAX + 1];
    for (;;) {
        const ssize_t size = ::read(FNotify, buffer, sizeof buffer);
        if (size <= 0)
            return;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= size;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char *name = buffer + at + sizeof event;
            at += ssize_t(sizeof event + event.len);
            if (at > size)
                break;
            if (event.mask & IN_Q_OVERFLOW) {
                ABatch.push_back({TDirectoryAction::Modified, QString()});
                ACookies.push_back(0);
                continue;
            }
            if (event.len == 0)
                continue;
            const QString entry = QFile::decodeName(QByteArray(name, qsizetype(::strnlen(name, event.len))));
            TDirectoryAction action = DirectoryChangesImpl::ActionOf(event.mask);
            if (event.mask & IN_MOVED_FROM)
                action = TDirectoryAction::RenamedOldName;
            else if (event.mask & IN_MOVED_TO)
                action = TDirectoryAction::RenamedNewName;
            ABatch.push_back({action, entry});
            ACookies.push_back((event.mask & (IN_MOVED_FROM | IN_MOVED_TO)) ? event.cookie : 0);
        }
    }
}

} // namespace plat
