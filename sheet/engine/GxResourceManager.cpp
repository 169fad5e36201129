/*
 * Interns byte records of one fixed size with reference counts, and keeps a list of number-format
 * texts with masks parsed on first use. AllocResource finds or creates a record and counts it, and
 * FreeResource uncounts it and unlinks it at zero. AssignResource and ChangeResource exchange an
 * object's record and release the old one through FreeResource. The record operations share a
 * recursive lock, so they can call one another while holding it.
 */
#include "GxResourceManager.h"

#include "GxGridResObject.h"
#include "GxNumberFormatMask.h"
#include "GxStyleRecord.h"

#include <cstring>
#include <new>

std::uint16_t GxResourceHash(const void *AData, std::size_t ASize)
{
    const auto *bytes = static_cast<const std::uint8_t *>(AData);
    std::uint16_t hash = 0;
    // The bytes 01 02 give 1, then 1 rotated to 32 xor 2, which is 34. The shift runs in int, so
    // the cast drops the bits above 16.
    for (std::size_t i = 0; i < ASize; ++i)
        hash = static_cast<std::uint16_t>(((hash << 5) | (hash >> 11)) ^ bytes[i]);
    return hash;
}

void TResourceDeleter::operator()(TResource *AResource) const
{
    // The block is larger than a TResource and was constructed in place by NewResource, so
    // destruction and release are separate steps.
    AResource->~TResource();
    ::operator delete(AResource);
}

namespace {

std::unique_ptr<TResource, TResourceDeleter> NewResource(const void *AData, std::uint16_t ASize, std::uint16_t AHash)
{
    void *block = ::operator new(sizeof(TResource) + ASize);
    std::unique_ptr<TResource, TResourceDeleter> record(new (block) TResource);
    // RefCount stays 0 here; AllocResource adds the first count.
    record->HashCode = AHash;
    std::memcpy(record->Data(), AData, ASize);
    return record;
}

} // namespace

TGxResourceManager::TGxResourceManager(std::uint16_t AResDataSize)
    : FResDataSize(AResDataSize)
{
    // Appended as they are: the built-in list repeats the empty text.
    for (const QString &text : GxBuiltInFormatStrings())
        Append(text);
}

TGxResourceManager::~TGxResourceManager() = default;

PResource TGxResourceManager::Find(std::uint16_t AHash, const void *AResData) const
{
    const auto [first, last] = FIndex.equal_range(AHash);
    for (auto it = first; it != last; ++it) {
        // Different data can share a 16-bit hash, so only the byte comparison decides.
        if (std::memcmp(it->second->Data(), AResData, FResDataSize) == 0)
            return it->second.get();
    }
    return nullptr;
}

PResource TGxResourceManager::AllocResource(const void *AResData)
{
    const std::uint16_t hash = GxResourceHash(AResData, FResDataSize);
    std::lock_guard guard(FLock);
    PResource found = Find(hash, AResData);
    if (!found) {
        auto record = NewResource(AResData, FResDataSize, hash);
        // Stays valid after the move below, which hands over ownership without moving the block.
        found = record.get();
        FIndex.emplace(hash, std::move(record));
    }
    ++found->RefCount;
    return found;
}

void TGxResourceManager::FreeResource(PResource AResource)
{
    if (!AResource)
        return;
    std::unique_ptr<TResource, TResourceDeleter> unlinked; // freed once the lock is left
    {
        std::lock_guard guard(FLock);
        if (--AResource->RefCount > 0)
            return;
        // The hash stored in the record leads to its bucket, so HashCode must not change while the
        // record is linked.
        const auto [first, last] = FIndex.equal_range(AResource->HashCode);
        for (auto it = first; it != last; ++it) {
            if (it->second.get() == AResource) {
                unlinked = std::move(it->second);
                FIndex.erase(it);
                break;
            }
        }
    }
}

void TGxResourceManager::AssignResource(TGxGridResObject &AObject, PResource AResource)
{
    std::lock_guard guard(FLock);
    if (AResource == AObject.FResource)
        return;
    // Counted before the old record is released, so the object never holds an uncounted record.
    ++AResource->RefCount;
    const PResource old = AObject.FResource;
    AObject.FResource = AResource;
    // Runs with the lock held and the old record still alive.
    AObject.Changed();
    FreeResource(old);
}

void TGxResourceManager::ChangeResource(TGxGridResObject &AObject, const void *AResData)
{
    std::lock_guard guard(FLock);
    // Interning comes before the release: for equal data the count goes from 1 to 2 and back to 1,
    // and the record is never freed in between.
    const PResource fresh = AllocResource(AResData);
    const PResource old = AObject.FResource;
    AObject.FResource = fresh;
    if (fresh != old)
        AObject.Changed();
    FreeResource(old);
}

int TGxResourceManager::Count() const
{
    std::lock_guard guard(FLock);
    return static_cast<int>(FIndex.size());
}

int TGxResourceManager::AddFormatString(const QString &AValue)
{
    // Literal text in a format keeps its case, so texts match exactly.
    if (const auto it = FFormatLookup.constFind(AValue); it != FFormatLookup.cend())
        return it.value();
    // Only this one word ignores case; other texts that differ in case get indexes of their own.
    if (AValue.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return 0;
    return Append(AValue);
}

int TGxResourceManager::Append(const QString &AValue)
{
    FFormatStrings.append(AValue);
    const int index = static_cast<int>(FFormatStrings.size()) - 1;
    if (!FFormatLookup.contains(AValue)) // the first index of a text wins
        FFormatLookup.insert(AValue, index);
    return index;
}

QString TGxResourceManager::FormatString(int AIndex) const
{
    return AIndex >= 0 && AIndex < FFormatStrings.size() ? FFormatStrings.at(AIndex) : QString();
}

const TGxNumberFormatMask &TGxResourceManager::FormatMask(int AIndex)
{
    // Growing the vector moves the pointers and not the masks, so references returned earlier stay
    // valid.
    if (FMasks.size() < static_cast<std::size_t>(FFormatStrings.size()))
        FMasks.resize(FFormatStrings.size());
    std::unique_ptr<TGxNumberFormatMask> &slot = FMasks.at(AIndex);
    if (!slot) {
        auto mask = std::make_unique<TGxNumberFormatMask>();
        mask->SetMask(FFormatStrings.at(AIndex));
        mask->SetIndex(AIndex);
        // Stored only after parsing succeeded; if SetMask throws, the slot stays empty and the
        // next call parses again.
        slot = std::move(mask);
    }
    return *slot;
}

TGxResourceManager &GridResourceManager()
{
    static TGxResourceManager manager(sizeof(TGxStyleRecord));
    return manager;
}
