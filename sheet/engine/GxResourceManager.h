#pragma once
// The process-wide store of interned records and of number-format texts.

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class TGxGridResObject;
class TGxNumberFormatMask;

// One interned record: equal data is stored once and counted. The header and
// the record's bytes are one block, the bytes right after the header.
struct TResource
{
    std::int32_t RefCount = 0;
    std::uint16_t HashCode = 0;

    const std::uint8_t *Data() const { return reinterpret_cast<const std::uint8_t *>(this + 1); }
    std::uint8_t *Data() { return reinterpret_cast<std::uint8_t *>(this + 1); }
};
using PResource = TResource *;

struct TResourceDeleter
{
    void operator()(TResource *AResource) const;
};

// The 16-bit record hash: per byte, rotate left by 5 and xor the byte in.
std::uint16_t GxResourceHash(const void *AData, std::size_t ASize);

// Records are kept in a hash index keyed by their 16-bit hash; since equal
// data is interned once, at most one record matches a lookup, and it is the
// one a newest-first list walk would find. Interning costs one hash of the
// record plus the byte comparisons within one hash bucket.
//
// The format list maps format indexes to texts (the 50 built-in ones first);
// a parsed mask is cached per index since the text of an index never changes.
class TGxResourceManager
{
public:
    explicit TGxResourceManager(std::uint16_t AResDataSize);
    ~TGxResourceManager();
    TGxResourceManager(const TGxResourceManager &) = delete;
    TGxResourceManager &operator=(const TGxResourceManager &) = delete;

    std::uint16_t ResDataSize() const { return FResDataSize; }

    // The interned record equal to AResData (ResDataSize bytes), counted once more.
    PResource AllocResource(const void *AResData);
    // Drops one count; the last release frees the record. Null is ignored.
    void FreeResource(PResource AResource);
    // Lets AObject share an interned record; sharing its own record does nothing.
    void AssignResource(TGxGridResObject &AObject, PResource AResource);
    // Gives AObject the interned copy of AResData; Changed fires only for a different record.
    void ChangeResource(TGxGridResObject &AObject, const void *AResData);

    void Lock() { FLock.lock(); }
    void Unlock() { FLock.unlock(); }

    // Number of interned records.
    int Count() const;

    // The index of a format text, appending it when new; "General" is 0.
    int AddFormatString(const QString &AValue);
    // The text at AIndex, empty beyond the list.
    QString FormatString(int AIndex) const;
    // Whether the list holds a text that is not empty at AIndex (no copy made).
    bool HasFormatText(int AIndex) const
    {
        return AIndex >= 0 && AIndex < FFormatStrings.size() && !FFormatStrings.at(AIndex).isEmpty();
    }
    int FormatStringCount() const { return static_cast<int>(FFormatStrings.size()); }
    // The parsed mask of the text at AIndex (which must be in the list).
    // Raises EGxError for a text the mask refuses.
    const TGxNumberFormatMask &FormatMask(int AIndex);

private:
    PResource Find(std::uint16_t AHash, const void *AResData) const;
    int Append(const QString &AValue);

    mutable std::recursive_mutex FLock;
    std::uint16_t FResDataSize;
    std::unordered_multimap<std::uint16_t, std::unique_ptr<TResource, TResourceDeleter>> FIndex;

    QStringList FFormatStrings;
    QHash<QString, int> FFormatLookup; // text -> first index
    std::vector<std::unique_ptr<TGxNumberFormatMask>> FMasks;
};

// The one process-wide manager of style records.
TGxResourceManager &GridResourceManager();
