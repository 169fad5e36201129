#include "spDocumentArena_p.h"

#include <mutex>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace {

constexpr std::size_t ArenaChunkBytes = TspDocumentArena::ChunkBytes;
constexpr std::size_t ArenaHeaderBytes = TspDocumentArena::Rounded(sizeof(TspDocumentArena::TChunk));
constexpr std::size_t ArenaRegionBytes = TspDocumentArena::RegionBytes;

} // namespace

// The chunks: carved in order from the range, and those that arenas gave
// back, kept for the next documents for the life of the process, as the
// small-object pools keep theirs. The range asks for huge pages, which spare
// the system a page fault for every 4 KB of a fresh chunk. Never destroyed:
// objects of static storage may be freed while the program exits.
class TspArenaRegion
{
public:
    TspArenaRegion()
    {
        void *range = mmap(nullptr, ArenaRegionBytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (range == MAP_FAILED)
            return;
        madvise(range, ArenaRegionBytes, MADV_HUGEPAGE);
        FFresh = static_cast<std::byte *>(range);
        FEnd = FFresh + ArenaRegionBytes;
        TspDocumentArena::FRegionBase.store(std::uintptr_t(range), std::memory_order_release);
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

namespace {

TspArenaRegion &Region()
{
    static TspArenaRegion *region = new TspArenaRegion;
    return *region;
}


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

TspDocumentArena::TReleaseBatch::TReleaseBatch() { ++FBatchDepth; }

TspDocumentArena::TReleaseBatch::~TReleaseBatch()
{
    if (--FBatchDepth == 0 && FBatchArena)
        std::exchange(FBatchArena, nullptr)->Drop(std::exchange(FBatchCount, 0));
}

void TspDocumentArena::ReleaseOutsideBatch(TspDocumentArena *AArena) noexcept
{
    if (FBatchDepth == 0) {
        AArena->Drop(1);
        return;
    }
    if (FBatchArena)
        FBatchArena->Drop(FBatchCount);
    FBatchArena = AArena;
    FBatchCount = 1;
}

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
