#pragma once
// Memory for the objects one large JSON text is read into. Taken one by one
// from the small-object pools, a document's few hundred thousand values,
// members and containers land wherever earlier documents left holes, and
// making, reading and freeing them waits on memory for every object. While a
// TspDocumentArena::TScope is open, the reference-counted objects its thread
// makes come one after the other from 64 KB chunks of the scope's arena
// instead, as RapidJSON lays out its documents. Each object is still freed
// on its own, by its last reference, on any thread; the arena takes its
// chunks back once every object made in it has been freed, so one object
// kept alive keeps its whole document's chunks. Free chunks are kept for the
// next documents.
//
// Chunks are carved from one range of addresses reserved on first use (pages
// are backed only when touched), so whether a block belongs to an arena is a
// comparison of its address; each chunk starts with its arena. Without the
// range (the system refused it, or it is used up) objects come from the pools.

#include "SmallObjectPool.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(AAddress, ASize) ((void)(AAddress), (void)(ASize))
#define ASAN_UNPOISON_MEMORY_REGION(AAddress, ASize) ((void)(AAddress), (void)(ASize))
#endif

class TspDocumentArena
{
public:
    class TScope
    {
    public:
        TScope();
        ~TScope();
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;

    private:
        TspDocumentArena *FArena = nullptr;
    };

    // While one lives on a thread, releases there are counted and taken from
    // their arena together when the outermost one ends: an object frees the
    // objects it holds on the way, a whole document in one go, and each
    // count taken on its own is an atomic operation.
    class TReleaseBatch
    {
    public:
        TReleaseBatch();
        ~TReleaseBatch();
        TReleaseBatch(const TReleaseBatch &) = delete;
        TReleaseBatch &operator=(const TReleaseBatch &) = delete;
    };

    // ASize bytes from the open arena of this thread, aligned as operator new
    // aligns; none when no arena is open or ASize is larger than a pool block.
    // Inline: a document's objects are made one after the other, each a
    // bump of the cursor.
    static void *Allocate(std::size_t ASize)
    {
        TspDocumentArena *arena = FOpen;
        return arena && ASize <= plat::SmallObjectLimit ? arena->Take(ASize) : nullptr;
    }
    // Frees a block of ASize bytes if an arena gave it; false when it did
    // not. Inline too: a document's objects are freed one after the other,
    // mostly into one release batch.
    static bool Release(void *APointer, std::size_t ASize) noexcept
    {
        const std::uintptr_t base = FRegionBase.load(std::memory_order_relaxed);
        const std::uintptr_t offset = std::uintptr_t(APointer) - base;
        if (base == 0 || offset >= RegionBytes)
            return false;
        ASAN_POISON_MEMORY_REGION(APointer, ASize);
        TspDocumentArena *arena = reinterpret_cast<TChunk *>(base + offset / ChunkBytes * ChunkBytes)->Arena;
        if (FBatchDepth != 0 && arena == FBatchArena)
            ++FBatchCount;
        else
            ReleaseOutsideBatch(arena);
        return true;
    }

    // The start of every chunk.
    struct TChunk
    {
        TspDocumentArena *Arena;
        TChunk *Next; // the arena's next chunk, or the next free one
    };
    static constexpr std::size_t ChunkBytes = std::size_t(64) << 10;
    // Addresses only: pages are backed when an arena first writes to them.
    static constexpr std::size_t RegionBytes = std::size_t(16) << 30;

    // ASize rounded up to the alignment of every block.
    static constexpr std::size_t Rounded(std::size_t ASize)
    {
        constexpr std::size_t align = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
        return (ASize + align - 1) / align * align;
    }

private:
    // While the scope is open the count holds this much more than the
    // objects alive, so that it cannot reach zero before the scope closes.
    static constexpr std::int64_t Open = std::int64_t(1) << 62;

    TspDocumentArena() = default;
    void *Take(std::size_t ASize)
    {
        if (std::size_t(FEnd - FCursor) < Rounded(ASize))
            return TakeFromNewChunk(ASize);
        void *block = std::exchange(FCursor, FCursor + Rounded(ASize));
        ++FMade;
        ASAN_UNPOISON_MEMORY_REGION(block, ASize);
        return block;
    }
    void *TakeFromNewChunk(std::size_t ASize);
    bool AddChunk();
    // Takes ACount from the count; the arena and its chunks go at zero.
    void Drop(std::int64_t ACount) noexcept;

    friend class TspArenaRegion;

    static void ReleaseOutsideBatch(TspDocumentArena *AArena) noexcept;

    // Where the range of chunks starts, 0 until it is reserved.
    static inline std::atomic<std::uintptr_t> FRegionBase{0};
    // The arena whose scope is open on this thread.
    static inline thread_local TspDocumentArena *FOpen = nullptr;
    // The open release batches of this thread, and the releases they hold back.
    static inline thread_local int FBatchDepth = 0;
    static inline thread_local TspDocumentArena *FBatchArena = nullptr;
    static inline thread_local std::int64_t FBatchCount = 0;

    std::atomic<std::int64_t> FLive{Open};
    TChunk *FChunks = nullptr;
    std::byte *FCursor = nullptr;
    std::byte *FEnd = nullptr;
    // Objects made, counted by the arena's own thread while the scope is open.
    std::int64_t FMade = 0;
};
