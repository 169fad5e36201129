#include "spDocumentArena_p.h"

#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

struct TspDocumentArena::TChunk
{
    TspDocumentArena *Arena;
    TChunk *Next; // the arena's next chunk, or the next free one
};

namespace {

constexpr std::size_t ArenaChunkBytes = std::size_t(64) << 10;
constexpr std::size_t ArenaHeaderBytes = TspDocumentArena::Rounded(sizeof(TspDocumentArena::TChunk));
// Addresses only: pages are backed when an arena first writes to them.
constexpr std::size_t ArenaRegionBytes = std::size_t(16) << 30;

// Where the range starts, 0 until it is reserved; every block release looks.
std::atomic<std::uintptr_t> RegionBase{0};

// The chunks: carved in order from the range, and those that arenas gave
// back, kept for the next documents for the life of the process, as the
// small-object pools keep theirs. The range asks for huge pages, which spare
// the system a page fault for every 4 KB of a fresh chunk. Never destroyed:
// objects of static storage may be freed while the program exits.
class TArenaRegion
{
public:
    TArenaRegion()
    {
        void *range = mmap(nullptr, ArenaRegionBytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED)
            return;
        madvise(range, ArenaRegionBytes, MADV_HUGEPAGE);
        FFresh = static_cast<std::byte *>(range);
        FEnd = FFresh + ArenaRegionBytes;
        RegionBase.store(std::uintptr_t(range), std::memory_order_release);
    }

    bool Usable() const { return FEnd != nullptr; }

    TspDocumentArena::TChunk *Take()
    {
        const std::lock_guard lock(FMutex);
        if (FFree)
            return std::exchange(FFree, FFree->Next);
        if (FFresh == FEnd)
            return nullptr;
        return reinterpret_cast<TspDocumentArena::TChunk *>(std::exchange(FFresh, FFresh + ArenaChunkBytes));
    }

    void Give(TspDocumentArena::TChunk *AChunks) noexcept
    {
        const std::lock_guard lock(FMutex);
        while (AChunks) {
            TspDocumentArena::TChunk *chunk = std::exchange(AChunks, AChunks->Next);
            chunk->Next = std::exchange(FFree, chunk);
        }
    }

private:
    std::mutex FMutex;
    std::byte *FFresh = nullptr;
    std::byte *FEnd = nullptr;
    TspDocumentArena::TChunk *FFree = nullptr;
};

TArenaRegion &Region()
{
    static TArenaRegion *region = new TArenaRegion;
    return *region;
}


// The open release batches of this thread, and the releases they hold back.
thread_local int BatchDepth = 0;
thread_local TspDocumentArena *BatchArena = nullptr;
thread_local std::int64_t BatchCount = 0;

} // namespace

TspDocumentArena::TScope::TScope()
{
    if (FOpen || !Region().Usable())
        return;
    FArena = new TspDocumentArena;
    FOpen = FArena;
}

TspDocumentArena::TScope::~TScope()
{
    if (!FArena)
        return;
    FOpen = nullptr;
    FArena->Drop(Open - FArena->FMade);
}

TspDocumentArena::TReleaseBatch::TReleaseBatch() { ++BatchDepth; }

TspDocumentArena::TReleaseBatch::~TReleaseBatch()
{
    if (--BatchDepth == 0 && BatchArena)
        std::exchange(BatchArena, nullptr)->Drop(std::exchange(BatchCount, 0));
}

bool TspDocumentArena::Release(void *APointer, std::size_t ASize) noexcept
{
    const std::uintptr_t base = RegionBase.load(std::memory_order_relaxed);
    const std::uintptr_t offset = std::uintptr_t(APointer) - base;
    if (base == 0 || offset >= ArenaRegionBytes)
        return false;
    ASAN_POISON_MEMORY_REGION(APointer, ASize);
    TspDocumentArena *arena = reinterpret_cast<TChunk *>(base + offset / ArenaChunkBytes * ArenaChunkBytes)->Arena;
    if (BatchDepth == 0) {
        arena->Drop(1);
    } else if (arena == BatchArena) {
        ++BatchCount;
    } else {
        if (BatchArena)
            BatchArena->Drop(BatchCount);
        BatchArena = arena;
        BatchCount = 1;
    }
    return true;
}

thread_local TspDocumentArena *TspDocumentArena::FOpen = nullptr;

void *TspDocumentArena::TakeFromNewChunk(std::size_t ASize)
{
    if (!AddChunk())
        return nullptr;
    void *block = std::exchange(FCursor, FCursor + Rounded(ASize));
    ++FMade;
    ASAN_UNPOISON_MEMORY_REGION(block, ASize);
    return block;
}

bool TspDocumentArena::AddChunk()
{
    TChunk *chunk = Region().Take();
    if (!chunk)
        return false;
    chunk->Arena = this;
    chunk->Next = std::exchange(FChunks, chunk);
    FCursor = reinterpret_cast<std::byte *>(chunk) + ArenaHeaderBytes;
    FEnd = reinterpret_cast<std::byte *>(chunk) + ArenaChunkBytes;
    ASAN_POISON_MEMORY_REGION(FCursor, std::size_t(FEnd - FCursor));
    return true;
}

void TspDocumentArena::Drop(std::int64_t ACount) noexcept
{
    if (FLive.fetch_sub(ACount, std::memory_order_acq_rel) != ACount)
        return;
    Region().Give(FChunks);
    delete this;
}
