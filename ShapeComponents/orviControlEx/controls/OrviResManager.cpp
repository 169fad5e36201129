/*
 * Keeps the picture resources of a document in one list per manager and decodes them on a loader
 * thread. Initial fills the list with placeholders that carry hexadecimal text, and controls take
 * references to them by identifier and leave a waiter in GetStream. A load pass then decodes the
 * placeholders somebody holds, drops the others and has the waiters told on the main thread.
 * Manager and streams share the list and its recursive lock. Each stream also has a plain mutex
 * for its content; where both are needed, the list's lock is taken first.
 */
#include "OrviResManager.h"

#include "MainThreadCall.h"
#include "OrviCipherCommon.h"
#include "OrviBitmap.h"
#include "OrviResUtils.h"
#include "OrviVCLQuote.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <thread>

// The shell has a list class of the same name: this one lives in the unit's namespace.
namespace OrviResManager {

// The list of a manager, shared with its streams so that a stream released
// on one thread can reach the lock while its manager ends on another.
class TOrviResList
{
public:
    struct TEntry
    {
        TOrviCustomResStream *Stream;
        // Set for a placeholder until its load pass: the list's own reference.
        TspRef<TOrviCustomResStream> Hold;
    };

    std::recursive_mutex Lock;
    std::vector<TEntry> Entries;

    // The caller holds Lock.
    void Add(const std::shared_ptr<TOrviResList> &ASelf, TOrviCustomResStream *AStream,
             TspRef<TOrviCustomResStream> AHold = nullptr)
    {
        // ASelf must be the pointer that owns this very list. A held placeholder and the list then
        // own each other, through Hold and FOwner, until a load pass or DetachAll breaks the ring.
        AStream->FOwner.store(ASelf);
        Entries.push_back({AStream, std::move(AHold)});
    }

    void Forget(TOrviCustomResStream *AStream)
    {
        // The caller keeps its own reference to the list, because this store may drop the last
        // other one while the list's lock is held.
        AStream->FOwner.store(nullptr);
        std::erase_if(Entries, [AStream](const TEntry &AEntry) { return AEntry.Stream == AStream; });
    }

    // Empties the list; the placeholders' references are handed back, to be
    // released once the lock is no longer held.
    std::vector<TspRef<TOrviCustomResStream>> DetachAll()
    {
        std::vector<TspRef<TOrviCustomResStream>> holds;
        for (TEntry &entry : Entries) {
            // Without an owner, a stream still used by a control lives on unmanaged, and its last
            // release no longer looks for the list.
            entry.Stream->FOwner.store(nullptr);
            if (entry.Hold)
                holds.push_back(std::move(entry.Hold));
        }
        Entries.clear();
        return holds;
    }

    // The newest listed stream that satisfies APredicate.
    template <class TPredicate>
    TOrviCustomResStream *FindLast(TPredicate APredicate)
    {
        // Searching from the end makes the newest entry win. Initial lists the array backwards, so
        // of two elements with the same identifier the one that stands first in the document is
        // found.
        const auto found = std::find_if(Entries.rbegin(), Entries.rend(),
                                        [&](const TEntry &AEntry) { return APredicate(AEntry.Stream); });
        return found == Entries.rend() ? nullptr : found->Stream;
    }

    // Held outside the list; read under Lock, where every count of a listed
    // stream reaches zero.
    static bool IsReferenced(const TEntry &AEntry) { return AEntry.Stream->RefCount() > (AEntry.Hold ? 1 : 0); }

    // The first half of a load pass, newest first: referenced streams are
    // loaded and no longer held, the others leave the list. The caller holds
    // Lock and releases the returned references once it no longer does.
    std::vector<TspRef<TOrviCustomResStream>> LoadReferenced()
    {
        std::vector<TspRef<TOrviCustomResStream>> dropped;
        for (auto entry = Entries.rbegin(); entry != Entries.rend(); ++entry) {
            // A placeholder with a count of 1 has only the list's own Hold and is dropped, while a
            // count of 2 means a control has it too. Without a Hold, a count of 1 is already an
            // outside reference.
            if (IsReferenced(*entry)) {
                entry->Stream->Load();
                // The outside reference just seen keeps this from being the last release, so
                // Forget does not erase from Entries in the middle of the loop.
                entry->Hold.reset();
                continue;
            }
            // Cleared before the reference is handed back, so that the later release, made without
            // the lock, does not come back to this list.
            entry->Stream->FOwner.store(nullptr);
            dropped.push_back(std::move(entry->Hold));
            // Only marked here and erased after the loop, since erasing now would invalidate the
            // iterator.
            entry->Stream = nullptr;
        }
        std::erase_if(Entries, [](const TEntry &AEntry) { return !AEntry.Stream; });
        return dropped;
    }
};

} // namespace OrviResManager

namespace OrviResManagerImpl {

// The next block of up to ABlock bytes; empty at the end.
QByteArray ReadBlock(IStream *AStream, std::uint32_t ABlock)
{
    QByteArray block(ABlock, Qt::Uninitialized);
    std::uint32_t count = 0;
    // A failed read counts as the end of the stream, which lets a comparing loop finish.
    if (AStream->Read(block.data(), ABlock, &count) < 0)
        count = 0;
    block.truncate(count);
    return block;
}

std::uint64_t StreamSize(IStream *AStream)
{
    // A stream that cannot tell its size counts as 0, so two of them pass the size test and are
    // compared by their bytes alone.
    TStatStg stat;
    return AStream->Stat(&stat, 1) == S_OK ? stat.Size : 0;
}

std::unique_lock<std::recursive_mutex> LockOf(OrviResManager::TOrviResList *AList)
{
    // An unmanaged stream has no list and gets an empty lock. The caller must keep the list alive
    // longer than the lock, as GetStream does by declaring its list pointer first.
    return AList ? std::unique_lock(AList->Lock) : std::unique_lock<std::recursive_mutex>();
}

template <class T>
TspRef<OrviResIntfs::IStreamSupport> AsSupport(const TspRef<T> &AStream)
{
    return TspRef<OrviResIntfs::IStreamSupport>(AStream.get());
}

} // namespace OrviResManagerImpl

using namespace OrviResManagerImpl;

// ---- TOrviCustomResStream

TOrviCustomResStream::~TOrviCustomResStream() = default;

std::int32_t TOrviCustomResStream::_Release()
{
    // The local pointer keeps the list and its mutex alive even if the manager ends on another
    // thread during this call.
    const std::shared_ptr<OrviResManager::TOrviResList> list = FOwner.load();
    if (!list)
        return TspInterfacedObject::_Release();
    // Under the lock, so that the load pass sees every count as it is.
    const std::lock_guard lock(list->Lock);
    // The owner is read again because the list may have been detached while this thread waited for
    // the lock. A count of 1 means this release is the last one, so the entry must go before the
    // object does.
    if (FOwner.load() == list && RefCount() == 1)
        list->Forget(this);
    return TspInterfacedObject::_Release();
}

QString TOrviCustomResStream::Name()
{
    const std::lock_guard lock(FContentLock);
    return NameLocked();
}

// FContentLock is not recursive, so code that already holds it must call this and not Name, which
// would lock it a second time.
QString TOrviCustomResStream::NameLocked()
{
    if (FName.isEmpty())
        FName = CalcName();
    return FName;
}

QString TOrviCustomResStream::CalcName()
{
    return FStream ? OrviResUtils::MD5OfStream(FStream.get()) : QString(OrviResUtils::NoContentId);
}

std::shared_ptr<const TOrviBitmap> TOrviCustomResStream::Picture()
{
    const std::lock_guard lock(FContentLock);
    return FPicture;
}

bool TOrviCustomResStream::HasContent()
{
    const std::lock_guard lock(FContentLock);
    return bool(FStream);
}

plat::JsonPtr TOrviCustomResStream::GetAsJson()
{
    const std::lock_guard lock(FContentLock);
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("id"), NameLocked());
    if (!IsManaged() && FStream)
        json->SetString(QStringLiteral("data"), StreamToStr(FStream.get()));
    return json;
}

TspRef<IStream> TOrviCustomResStream::GetStream(OrviResIntfs::IResourceNotify *ANotify)
{
    const std::shared_ptr<OrviResManager::TOrviResList> list = FOwner.load();
    // The load pass decodes under this same lock, so a caller either finds the content or has its
    // waiter stored before the pass that decodes it goes on to notify. With the content lock
    // alone, the list's order of locking would not be kept.
    const auto listLock = LockOf(list.get());
    const std::lock_guard lock(FContentLock);
    if (!ANotify || FStream)
        return FStream;
    // The stored reference keeps the waiter alive until it is notified or ForgetWaiters takes it
    // away.
    FNotify.emplace_back(ANotify);
    return nullptr;
}

plat::JsonPtr TOrviCustomResStream::GetDataJson()
{
    const std::lock_guard lock(FContentLock);
    return DataJsonLocked();
}

plat::JsonPtr TOrviCustomResStream::DataJsonLocked()
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    if (!FStream) {
        json->SetString(QStringLiteral("id"), QString(OrviResUtils::NoContentId));
        return json;
    }
    json->SetString(QStringLiteral("id"), NameLocked());
    json->SetString(QStringLiteral("data"), StreamToStr(FStream.get()));
    return json;
}

void TOrviCustomResStream::SaveToFile(const QString &AFileName)
{
    const std::lock_guard lock(FContentLock);
    if (!FStream)
        return;
    // The content lock is held during the write, so the stream's position is not moved by another
    // method here. A file that cannot be opened is not reported.
    QFile file(AFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(OrviResUtils::ReadWholeStream(FStream.get()));
}

bool TOrviCustomResStream::IsSameByFileName(const QString &)
{
    return false;
}

bool TOrviCustomResStream::IsSameByName(const QString &AName)
{
    return Name() == AName;
}

bool TOrviCustomResStream::IsSame(TOrviCustomResStream *AResStream)
{
    // Each Name call takes and gives up its own stream's lock, so the two content locks are not
    // held together and comparing a stream with itself does not block.
    return Name() == AResStream->Name();
}

std::vector<TspRef<OrviResIntfs::IResourceNotify>> TOrviCustomResStream::TakeWaiters()
{
    const std::lock_guard lock(FContentLock);
    return std::exchange(FNotify, {});
}

void TOrviCustomResStream::NotifyWaiters()
{
    std::vector<TspRef<OrviResIntfs::IResourceNotify>> waiters;
    bool content = false;
    {
        const std::lock_guard lock(FContentLock);
        // The waiters are taken out under the lock and called after it, because ResourceChanged
        // may well ask this stream for its content, which needs the same lock. Each registration
        // is thus served at most once.
        waiters.swap(FNotify);
        content = bool(FStream);
    }
    // Without content the waiters are let go untold; a control that still wants the picture has to
    // register again.
    if (!content)
        return;
    for (auto waiter = waiters.rbegin(); waiter != waiters.rend(); ++waiter)
        (*waiter)->ResourceChanged(this);
}

QString TOrviCustomResStream::StreamToStr(IStream *AStream)
{
    return AStream ? BytesToHex(OrviResUtils::ReadWholeStream(AStream)) : QString();
}

TspRef<IStream> TOrviCustomResStream::StrToStream(const QString &AStr)
{
    return AStr.isEmpty() ? nullptr : OrviResUtils::MemoryStream(OrviResUtils::HexToBytes(AStr));
}

bool TOrviCustomResStream::IsSameStream(IStream *AStream1, IStream *AStream2)
{
    if (!AStream1 || !AStream2)
        return !AStream1 && !AStream2;
    // The cheap test comes first, so streams of different size are not read at all.
    if (StreamSize(AStream1) != StreamSize(AStream2))
        return false;
    bool same = true;
    OrviResUtils::FromStreamStart(AStream1, [&] {
        OrviResUtils::FromStreamStart(AStream2, [&] {
            for (;;) {
                const QByteArray block1 = ReadBlock(AStream1, 1024);
                const QByteArray block2 = ReadBlock(AStream2, 1024);
                // Two memory streams of 1500 equal bytes are compared in blocks of 1024, 476 and 0
                // bytes, and the empty pair ends the loop with the result still true.
                same = block1 == block2;
                if (!same || block1.isEmpty())
                    break;
            }
        });
    });
    return same;
}

// ---- the three kinds of stream

TOrviFileResStream::TOrviFileResStream(const QString &AFileName) : FFileName(AFileName)
{
    QByteArray bytes;
    // FName stays empty here, so the first call of Name works it out as the identifier for no
    // content.
    if (!OrviResUtils::ReadResourceFile(AFileName, bytes))
        return;
    // The content is a copy in memory, so a later change of the file does not reach the controls
    // that show it.
    FStream = OrviResUtils::MemoryStream(bytes);
    FName = OrviResUtils::MD5OfBuffer(bytes);
}

QString TOrviFileResStream::FileName()
{
    const std::lock_guard lock(FContentLock);
    return FFileName;
}

bool TOrviFileResStream::IsSameByFileName(const QString &AFileName)
{
    const std::lock_guard lock(FContentLock);
    if (FFileName.isEmpty() || AFileName.compare(FFileName, Qt::CaseInsensitive) != 0)
        return false;
    // The digest is compared only after the names match, which spares reading the file for every
    // other listed stream. If the file now has other bytes, LoadFormFile goes on and lists a new
    // stream for them. Should the old bytes return later, AddUnique finds this stream again by its
    // identifier.
    if (OrviResUtils::MD5OfFile(AFileName) == NameLocked())
        return true;
    // The file changed on disk: this stream keeps the old bytes for its holders.
    FFileName.clear();
    return false;
}

TOrviDelayResStream::TOrviDelayResStream(const QString &AName, const QString &AString) : FData(AString)
{
    // The document's identifier is taken as it stands, without a digest, so FindStream can find
    // the placeholder before anything is decoded.
    FName = AName;
}

bool TOrviDelayResStream::HasPendingData()
{
    const std::lock_guard lock(FContentLock);
    return !FData.isEmpty();
}

// The picture is decoded here too, before anyone else can read the new
// stream, which is left at its start as it came.
void TOrviDelayResStream::Load()
{
    const std::lock_guard lock(FContentLock);
    // The pending text doubles as the state: once it is cleared, a further load pass leaves this
    // stream alone and HasPendingData is false.
    if (FData.isEmpty())
        return;
    FStream = StrToStream(FData);
    FData.clear();
    if (!FStream)
        return;
    FPicture = BitmapFromStream(FStream.get());
    FStream->Seek(0, STREAM_SEEK_SET, nullptr);
}

plat::JsonPtr TOrviDelayResStream::DataJsonLocked()
{
    // Until the load pass the document's own text is written back unchanged, so saving early
    // neither loses the resource nor decodes it. Afterwards FData is empty and the base encodes
    // the content.
    if (FData.isEmpty())
        return TOrviCustomResStream::DataJsonLocked();
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("id"), FName);
    json->SetString(QStringLiteral("data"), FData);
    return json;
}

TOrviMemResStream::TOrviMemResStream(const TspRef<IStream> &AStream)
{
    FStream = AStream;
    // Worked out once, with no lock since nobody else knows the object yet. Bytes written to the
    // caller's stream later would not change the identifier.
    FName = CalcName();
}

TOrviMemResStream::TOrviMemResStream(QIODevice *AStream)
{
    // A null device, or one that cannot seek to its start, gives a stream without content.
    if (AStream && AStream->seek(0))
        FStream = OrviResUtils::MemoryStream(AStream->readAll());
    FName = CalcName();
}

TOrviMemResStream::TOrviMemResStream(const QString &AName, const QString &AHexText)
{
    FStream = StrToStream(AHexText);
    // The given name is kept without comparing it with the content's digest.
    FName = AName;
}

TOrviMemResStream::TOrviMemResStream(const QString &AHexText)
{
    FStream = StrToStream(AHexText);
    FName = CalcName();
}

TOrviMemResStream::TOrviMemResStream(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    FName = AJson->GetString(QStringLiteral("id"));
    if (!AJson->Contains(QStringLiteral("data")))
        return;
    FStream = StrToStream(AJson->GetString(QStringLiteral("data")));
    // Replaces the "id" read above, so that the identifier always follows the decoded bytes. An
    // empty "data" gives no content, and then the identifier for no content.
    FName = CalcName();
}

// ---- TOrviResManager

TOrviResManager::TOrviResManager() : FStreams(std::make_shared<OrviResManager::TOrviResList>()) {}

TOrviResManager::~TOrviResManager()
{
    // Declared outside the block so that the references go after the lock is released; freeing a
    // placeholder also releases its waiters, which can run a control's code.
    std::vector<TspRef<TOrviCustomResStream>> holds;
    {
        const std::lock_guard lock(FStreams->Lock);
        holds = FStreams->DetachAll();
    }
}

// The caller holds the list's lock from the search to the return, so two threads cannot both list
// the same identifier, and the stream found cannot lose its last reference before the result holds
// one.
TspRef<TOrviCustomResStream> TOrviResManager::AddUnique(const TspRef<TOrviCustomResStream> &AStream)
{
    if (TOrviCustomResStream *listed = FStreams->FindLast([&](TOrviCustomResStream *AListed) {
            return AListed->IsSame(AStream.get());
        }))
        return listed;
    FStreams->Add(FStreams, AStream.get());
    return AStream;
}

TspRef<OrviResIntfs::IStreamSupport> TOrviResManager::LoadFormFile(const QString &AFileName)
{
    const std::lock_guard lock(FStreams->Lock);
    if (TOrviCustomResStream *listed = FStreams->FindLast([&](TOrviCustomResStream *AListed) {
            return AListed->IsSameByFileName(AFileName);
        }))
        return TspRef<OrviResIntfs::IStreamSupport>(listed);
    // Missing files, directories and files over the size limit end here, before anything is read.
    const QFileInfo info(AFileName);
    if (!info.isFile() || info.size() > OrviResUtils::MaxResourceFileSize)
        return nullptr;
    // Two files with the same bytes share one stream: loading a copy returns the stream of the
    // first file, which keeps the first name.
    return AsSupport(AddUnique(spNew<TOrviFileResStream>(AFileName)));
}

TspRef<OrviResIntfs::IStreamSupport> TOrviResManager::LoadFormJson(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return nullptr;
    // Decoding and digest are done before the lock is taken, so that other threads wait only for
    // the search.
    const auto stream = spNew<TOrviMemResStream>(AJson);
    const std::lock_guard lock(FStreams->Lock);
    // An object with only an "id" serves as a key here: it finds a listed resource, even a
    // placeholder that is not decoded yet.
    if (TOrviCustomResStream *listed = FStreams->FindLast([&](TOrviCustomResStream *AListed) {
            return AListed->IsSame(stream.get());
        }))
        return TspRef<OrviResIntfs::IStreamSupport>(listed);
    // An identifier that is not listed and brings no data has nothing to show or to wait for.
    if (!stream->HasContent())
        return nullptr;
    FStreams->Add(FStreams, stream.get());
    return AsSupport(stream);
}

TspRef<OrviResIntfs::IStreamSupport> TOrviResManager::LoadFormStream(const TspRef<IStream> &AStream)
{
    if (!AStream)
        return nullptr;
    const auto stream = spNew<TOrviMemResStream>(AStream);
    const std::lock_guard lock(FStreams->Lock);
    return AsSupport(AddUnique(stream));
}

TspRef<OrviResIntfs::IStreamSupport> TOrviResManager::LoadFormMem(QIODevice *AStream)
{
    if (!AStream)
        return nullptr;
    const auto stream = spNew<TOrviMemResStream>(AStream);
    const std::lock_guard lock(FStreams->Lock);
    return AsSupport(AddUnique(stream));
}

plat::JsonPtr TOrviResManager::SaveJson()
{
    plat::JsonPtr array = plat::TJsonNode::Array();
    const std::lock_guard lock(FStreams->Lock);
    // Going backwards restores the document's order. Initial turns the array A, B into the entries
    // B, A; if C is then added, the saved array is C, A, B.
    for (auto entry = FStreams->Entries.rbegin(); entry != FStreams->Entries.rend(); ++entry) {
        // Placeholders without data and streams without content are left out. The list's lock
        // keeps a load pass from decoding a stream between the two questions.
        if (entry->Stream->HasContent() || entry->Stream->HasPendingData())
            array->Append(entry->Stream->GetDataJson());
    }
    return array;
}

void TOrviResManager::Initial(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Array))
        return;
    // Declared before the lock and so destroyed after it: the old placeholders are released with
    // the list unlocked.
    std::vector<TspRef<TOrviCustomResStream>> released;
    const std::lock_guard lock(FStreams->Lock);
    released = FStreams->DetachAll();
    const std::vector<plat::JsonPtr> &elements = AJson->Elements();
    for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
        const plat::JsonPtr &item = *element;
        // An element without an identifier could not be found by any control.
        if (!item->IsKind(plat::TJsonKind::Object) || item->GetString(QStringLiteral("id")).isEmpty())
            continue;
        const auto placeholder = spNew<TOrviDelayResStream>(item->GetString(QStringLiteral("id")),
                                                            item->GetString(QStringLiteral("data")));
        // The second argument keeps the stream alive and the third makes the list hold it; without
        // the third, the placeholder would leave the list again at the end of this turn of the
        // loop.
        FStreams->Add(FStreams, placeholder.get(), placeholder);
    }
}

void TOrviResManager::LoadRes(const plat::JsonPtr &AJson)
{
    // AJson only decides whether a pass starts; its content is not read. The reference given to
    // the thread keeps the manager alive until the pass ends, so the manager may be destroyed on
    // the loader thread.
    if (AJson)
        TOrviLoadResThread::Start(TspRef<OrviResIntfs::IListSupport>(this));
}

void TOrviResManager::LoadJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    // The pass starts right after the list is filled, and placeholders that nobody references when
    // it gets the lock are dropped. A caller whose controls must find their resources first calls
    // Initial, lets them do so, and then calls LoadRes.
    Initial(AJson);
    TOrviLoadResThread::Start(TspRef<OrviResIntfs::IListSupport>(this));
}

TspRef<OrviResIntfs::IResStreamObject> TOrviResManager::FindStream(const QString &AName)
{
    if (AName.isEmpty())
        return nullptr;
    // The returned reference is also what makes the next load pass decode a placeholder instead of
    // dropping it.
    const std::lock_guard lock(FStreams->Lock);
    return TspRef<OrviResIntfs::IResStreamObject>(
        FStreams->FindLast([&](TOrviCustomResStream *AListed) { return AListed->IsSameByName(AName); }));
}

void TOrviResManager::LoadAll()
{
    // The list's lock is given up before the main thread is asked, because a control there may
    // need it to release a stream or to call GetStream.
    DecodeReferenced();
    plat::RunOnMainThread([this] { NotifyLoaded(); });
}

void TOrviResManager::DecodeReferenced()
{
    std::vector<TspRef<TOrviCustomResStream>> dropped;
    const std::lock_guard lock(FStreams->Lock);
    // The dropped references are released after the lock, because the vector is declared before
    // it.
    dropped = FStreams->LoadReferenced();
}

void TOrviResManager::ForgetWaiters()
{
    // Collected here and released after the lock, since letting go of a waiter may destroy a
    // control that in turn releases its streams.
    std::vector<TspRef<OrviResIntfs::IResourceNotify>> waiters;
    const std::lock_guard lock(FStreams->Lock);
    for (const OrviResManager::TOrviResList::TEntry &entry : FStreams->Entries)
        for (TspRef<OrviResIntfs::IResourceNotify> &waiter : entry.Stream->TakeWaiters())
            waiters.push_back(std::move(waiter));
}

void TOrviResManager::NotifyLoaded()
{
    const std::lock_guard lock(FStreams->Lock);
    // A callback may release streams or load new ones and so change Entries. The copied references
    // keep the loop valid and each stream alive until it has been notified; the recursive lock
    // lets callbacks on this thread use the manager.
    std::vector<TspRef<TOrviCustomResStream>> listed;
    for (auto entry = FStreams->Entries.rbegin(); entry != FStreams->Entries.rend(); ++entry)
        listed.emplace_back(entry->Stream);
    for (const TspRef<TOrviCustomResStream> &stream : listed)
        stream->NotifyWaiters();
}

// ---- TOrviLoadResThread

namespace OrviResManagerImpl {

// The loader threads of the process: finished ones are joined when the next
// starts, the rest when the program ends (a pass waiting for the main thread
// then gives up, since the application is gone).
class TLoadThreadRegistry
{
public:
    ~TLoadThreadRegistry()
    {
        // A std::thread that is still joinable when destroyed would terminate the program, so
        // every remaining loader is waited for.
        for (TLoader &loader : FLoaders)
            loader.Thread.join();
    }

    void Start(TspRef<OrviResIntfs::IListSupport> AList)
    {
        const std::lock_guard lock(FLock);
        JoinFinished();
        // The flag is shared because FLoaders moves its elements as it grows, so the thread must
        // not refer to one of them.
        auto finished = std::make_shared<std::atomic<bool>>(false);
        FLoaders.push_back({std::thread([list = std::move(AList), finished]() mutable {
                                // The reference is moved into Run and released when it returns, so
                                // a loader counts as finished only after it has let go of its
                                // manager.
                                Run(std::move(list));
                                *finished = true;
                            }),
                            finished});
    }

    int RunningCount()
    {
        const std::lock_guard lock(FLock);
        return int(std::count_if(FLoaders.begin(), FLoaders.end(), [](const TLoader &ALoader) {
            return !*ALoader.Finished;
        }));
    }

private:
    struct TLoader
    {
        std::thread Thread;
        std::shared_ptr<std::atomic<bool>> Finished;
    };

    // Errors of a pass are not reported: its controls keep no picture.
    static void Run(TspRef<OrviResIntfs::IListSupport> AList)
    {
        // An exception leaving a thread's function would terminate the program; caught here, it
        // also lets the thread set its finished flag.
        try {
            AList->LoadAll();
        } catch (...) {
        }
    }

    void JoinFinished()
    {
        std::erase_if(FLoaders, [](TLoader &ALoader) {
            if (!*ALoader.Finished)
                return false;
            // Joined before the element is overwritten or erased, which a joinable thread would
            // not survive. The wait is short, as setting the flag is the last thing the thread
            // does.
            ALoader.Thread.join();
            return true;
        });
    }

    std::mutex FLock;
    std::vector<TLoader> FLoaders;
};

TLoadThreadRegistry &LoadThreads()
{
    // Created on first use, even when several threads arrive at once, and destroyed at program
    // exit, where its destructor joins the remaining loaders.
    static TLoadThreadRegistry registry;
    return registry;
}

} // namespace OrviResManagerImpl

void TOrviLoadResThread::Start(TspRef<OrviResIntfs::IListSupport> AResManager)
{
    LoadThreads().Start(std::move(AResManager));
}

int TOrviLoadResThread::RunningCount()
{
    return LoadThreads().RunningCount();
}
