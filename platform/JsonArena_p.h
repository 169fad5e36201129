#pragma once
// The memory of one document read from text: its nodes, its containers'
// child slots and the bytes of its texts and keys. Nodes and slots are carved
// one after another from a few large chunks, so a document is a handful of
// allocations and its nodes lie in reading order; the texts stay where the
// reader decoded them, in the arena's copy of the document's text. The keys
// are numbered, each made a QString once.
//
// Nodes count their handles as any node does; the arena counts its living
// nodes and frees everything when the last one dies (a node taken from a
// document keeps the document's memory). Nothing is freed before that: a
// node that dies only leaves its block unused. While every node but the root
// is held only by its parent and none owns memory of its own, the root's
// death is the document's: the arena is freed without visiting the nodes.
// The reader allocates from one thread; nodes may die on any.

#include "JsonNode.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace plat {

// Whether UTF-8 bytes read as the text they spell: whether they are valid.
bool ReadsAsItsBytes(QByteArrayView AUtf8);

// The text that UTF-8 bytes of a JSON text spell: invalid bytes read as
// U+FFFD, and a U+FEFF at the start is kept, as it is a character of the text
// (QString::fromUtf8 drops it as a byte order mark).
QString DecodeJsonText(QByteArrayView AUtf8);

struct TJsonArenaChunk
{
    std::unique_ptr<std::byte[]> Bytes;
    std::size_t Size;
};

class alignas(32) TJsonArena
{
public:
    // A key of the document: its text, and its bytes while they are what the
    // text is written as (valid UTF-8 without a byte order mark).
    struct TKey
    {
        QString Text;
        std::optional<QByteArrayView> Utf8;
    };

    // An arena holding a NUL-terminated copy of AText, for the reader to
    // decode in place, followed by more NUL bytes so that the reader may
    // read a word from any byte up to the end. The reader holds it until
    // EndReading.
    static constexpr std::size_t TextPadding = 16;
    static TJsonArena *Create(QByteArrayView AText);

    char *Text() { return FText; }

    // Room for ACount objects of type T, aligned for it.
    template <class T>
    T *Allocate(std::size_t ACount)
    {
        static_assert(alignof(T) <= Alignment);
        return static_cast<T *>(AllocateBytes(ACount * sizeof(T)));
    }
    // Room for a node, counted as living.
    void *AllocateNode(std::size_t ABytes)
    {
        ++FNodes;
        return AllocateBytes(ABytes);
    }

    // The key's number; keys are numbered from 0 in the order they are added.
    std::uint32_t AddKey(QByteArrayView AUtf8);
    const TKey &Key(std::uint32_t ANumber) const { return FKeys[ANumber]; }

    // The reader lets go: the arena lives on while its nodes do.
    void EndReading() noexcept;
    // ADied nodes of the arena have died.
    void Forget(std::size_t ADied) noexcept;

    // From now on the nodes are visited when the document dies.
    void MustVisit() noexcept
    {
        if (!FVisits.load(std::memory_order_relaxed))
            FVisits.store(true, std::memory_order_relaxed);
    }
    bool Visits() const noexcept { return FVisits.load(std::memory_order_relaxed); }
    // The root died while no node needed a visit: all of them died with it.
    void Free() noexcept;

    TJsonArena(const TJsonArena &) = delete;
    TJsonArena &operator=(const TJsonArena &) = delete;

private:
    static constexpr std::size_t Alignment = 8;
    // Counted as living while the reader works, so that nodes dying then
    // (a duplicate key's earlier value) never bring the count to zero.
    static constexpr std::int64_t ReaderHold = std::int64_t(1) << 62;

    explicit TJsonArena(QByteArrayView AText);
    ~TJsonArena();
    // Called for every node: the usual case stays inline.
    void *AllocateBytes(std::size_t ABytes)
    {
        const std::size_t rounded = (ABytes + Alignment - 1) / Alignment * Alignment;
        if (std::size_t(FEnd - FFree) < rounded)
            NewChunk(rounded);
        return std::exchange(FFree, FFree + rounded);
    }
    void NewChunk(std::size_t AAtLeast);

    std::atomic<std::int64_t> FLiving{ReaderHold};
    std::atomic<bool> FVisits{false};
    std::size_t FNodes = 0;
    std::vector<TJsonArenaChunk> FChunks;
    std::byte *FFree = nullptr;
    std::byte *FEnd = nullptr;
    std::size_t FNextChunkBytes;
    char *FText;
    std::vector<TKey> FKeys;
};

// Inline, as the reader makes every node of a document with it.
inline TJsonNode *TJsonNode::MakeIn(TJsonArena &AArena, TStore AStore, TData AData, std::uint32_t ASize)
{
    auto *node = ::new (AArena.AllocateNode(sizeof(TJsonNode))) TJsonNode(AStore, AData, ASize);
    node->FTagged |= reinterpret_cast<std::uintptr_t>(&AArena);
    return node;
}

} // namespace plat
