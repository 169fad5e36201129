#include "SmallObjectPool.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace plat {

namespace {

struct TFreeBlock
{
    TFreeBlock *Next;
};

// Sizes are rounded up to this, which keeps every block as aligned as
// operator new's memory.
constexpr std::size_t SizeStep = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t ClassCount = SmallObjectLimit / SizeStep;
constexpr std::size_t BlocksPerChunk = 4096;
// A class's later chunks grow up to this many times the first one.
constexpr std::size_t MaxChunkGrowth = 16;
constexpr std::size_t HugePageBytes = std::size_t(2) << 20;
// A thread takes fresh blocks from the shared chunk this many bytes at a
// time: enough that it seldom comes back, few enough that a thread wanting a
// handful leaves the rest to the others. Were a thread to take the whole
// chunk, each thread would begin a chunk of its own, each larger than the
// last, and a chunk on huge pages costs 2 MB at its first block.
constexpr std::size_t SliceBytes = std::size_t(64) << 10;

std::size_t ClassOf(std::size_t ASize)
{
    return (std::max(ASize, std::size_t(1)) + SizeStep - 1) / SizeStep - 1;
}

// Blocks of one class not yet handed out: a free list, then a range of
// fresh chunk memory carved one block at a time. Carving on demand touches
// each block once, when it is handed out, rather than linking a whole fresh
// chunk up front and reading every link back later from cold memory.
struct TClassStock
{
    TFreeBlock *Free = nullptr;
    std::byte *Carve = nullptr;
    std::byte *CarveEnd = nullptr;

    bool Empty() const { return !Free && Carve == CarveEnd; }

    void *Take(std::size_t ABlockSize)
    {
        if (TFreeBlock *block = Free) {
            Free = block->Next;
            // The list runs through cold memory; reading the next link in
            // time keeps the following allocation from waiting on it.
            __builtin_prefetch(Free);
            return block;
        }
        return std::exchange(Carve, Carve + ABlockSize);
    }

    // The blocks still to carve join the free list.
    void LinkCarveRange(std::size_t ABlockSize)
    {
        for (; Carve != CarveEnd; Carve += ABlockSize)
            Free = new (Carve) TFreeBlock{Free};
    }
};

std::size_t BlockSize(std::size_t AClass)
{
    return (AClass + 1) * SizeStep;
}

// A block of a huge page or more (a chunk, a long sheet's list of rows) is
// filled at once: huge pages spare the system a page fault for every 4 KB
// of it, the bulk of the cost of fresh memory.
void *AllocateLarge(std::size_t ASize)
{
    if (ASize < HugePageBytes)
        return ::operator new(ASize);
    void *block = ::operator new(ASize, std::align_val_t(HugePageBytes));
    madvise(block, ASize, MADV_HUGEPAGE);
    return block;
}

void ReleaseLarge(void *APointer, std::size_t ASize) noexcept
{
    if (ASize < HugePageBytes)
        ::operator delete(APointer);
    else
        ::operator delete(APointer, std::align_val_t(HugePageBytes));
}

// Stock any thread may take from, under the mutex. Never destroyed: objects
// of static storage may release their blocks while the program exits.
class TSharedLists
{
public:
    TSharedLists() { FGrowth.fill(1); }

    // A thread's next stock of the class.
    TClassStock TakeStock(std::size_t AClass)
    {
        const std::lock_guard lock(FMutex);
        return TakeStockLocked(AClass);
    }

    void GiveList(std::size_t AClass, TFreeBlock *AFirst, TFreeBlock *ALast)
    {
        const std::lock_guard lock(FMutex);
        ALast->Next = FStock[AClass].Free;
        FStock[AClass].Free = AFirst;
    }

    // The stock of a thread that ends. Its range still to carve stays a
    // range where the shared stock has none, rather than being linked.
    void GiveStock(std::size_t AClass, TClassStock AStock)
    {
        const std::lock_guard lock(FMutex);
        TClassStock &shared = FStock[AClass];
        if (shared.Carve == shared.CarveEnd) {
            shared.Carve = std::exchange(AStock.Carve, nullptr);
            shared.CarveEnd = std::exchange(AStock.CarveEnd, nullptr);
        }
        AStock.LinkCarveRange(BlockSize(AClass));
        if (!AStock.Free)
            return;
        TFreeBlock *last = AStock.Free;
        while (last->Next)
            last = last->Next;
        last->Next = shared.Free;
        shared.Free = AStock.Free;
    }

    // One block, for a thread whose own stock has ended.
    void *Allocate(std::size_t AClass)
    {
        const std::lock_guard lock(FMutex);
        if (FStock[AClass].Empty())
            FStock[AClass] = NewChunkStock(AClass);
        return FStock[AClass].Take(BlockSize(AClass));
    }

    void Release(void *APointer, std::size_t AClass)
    {
        TFreeBlock *block = new (APointer) TFreeBlock{nullptr};
        GiveList(AClass, block, block);
    }

private:
    // The shared free list whole, else a slice of the shared chunk (a new
    // chunk when that is used up).
    TClassStock TakeStockLocked(std::size_t AClass)
    {
        TClassStock &shared = FStock[AClass];
        if (shared.Free)
            return TClassStock{std::exchange(shared.Free, nullptr), nullptr, nullptr};
        if (shared.Carve == shared.CarveEnd)
            shared = NewChunkStock(AClass);
        const std::size_t block = BlockSize(AClass);
        const std::size_t blocks = std::max<std::size_t>(SliceBytes / block, 1);
        std::byte *start = shared.Carve;
        shared.Carve += std::min(blocks, std::size_t(shared.CarveEnd - start) / block) * block;
        return TClassStock{nullptr, start, shared.Carve};
    }

    TClassStock NewChunkStock(std::size_t AClass)
    {
        const std::size_t bytes = ChunkBytes(BlocksPerChunk * FGrowth[AClass] * BlockSize(AClass));
        if (FGrowth[AClass] < MaxChunkGrowth)
            FGrowth[AClass] *= 2;
        std::byte *chunk = NewChunk(bytes);
        return TClassStock{nullptr, chunk, chunk + bytes / BlockSize(AClass) * BlockSize(AClass)};
    }

    // A chunk of a huge page or more is a whole number of them, so that it
    // can be backed by huge pages from end to end.
    static std::size_t ChunkBytes(std::size_t AWanted)
    {
        return AWanted < HugePageBytes ? AWanted : (AWanted + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
    }

    std::byte *NewChunk(std::size_t ABytes)
    {
        FChunks.push_back(TChunk(static_cast<std::byte *>(AllocateLarge(ABytes)), TChunkDelete{ABytes}));
        return FChunks.back().get();
    }

    struct TChunkDelete
    {
        std::size_t Bytes;
        void operator()(std::byte *AChunk) const noexcept { ReleaseLarge(AChunk, Bytes); }
    };
    using TChunk = std::unique_ptr<std::byte, TChunkDelete>;

    std::mutex FMutex;
    TClassStock FStock[ClassCount];
    // How many times BlocksPerChunk the class's next chunk holds.
    std::array<std::size_t, ClassCount> FGrowth;
    std::vector<TChunk> FChunks;
};

TSharedLists &Shared()
{
    static TSharedLists *shared = new TSharedLists;
    return *shared;
}

// Set when this thread's lists have gone to the shared ones; later calls of
// the thread (static destructors on the main thread) use the shared lists.
thread_local bool LocalListsEnded = false;

class TLocalLists
{
public:
    ~TLocalLists()
    {
        for (std::size_t c = 0; c < ClassCount; ++c) {
            if (!FStock[c].Empty())
                Shared().GiveStock(c, FStock[c]);
        }
        LocalListsEnded = true;
    }

    void *Allocate(std::size_t AClass)
    {
        if (FStock[AClass].Empty())
            FStock[AClass] = Shared().TakeStock(AClass);
        return FStock[AClass].Take(BlockSize(AClass));
    }

    void Release(void *APointer, std::size_t AClass)
    {
        FStock[AClass].Free = new (APointer) TFreeBlock{FStock[AClass].Free};
    }

private:
    TClassStock FStock[ClassCount];
};

TLocalLists *Local()
{
    if (LocalListsEnded)
        return nullptr;
    thread_local TLocalLists lists;
    return &lists;
}

} // namespace

void *AllocateSmallObject(std::size_t ASize)
{
    if (ASize > SmallObjectLimit)
        return AllocateLarge(ASize);
    TLocalLists *local = Local();
    return local ? local->Allocate(ClassOf(ASize)) : Shared().Allocate(ClassOf(ASize));
}

void ReleaseSmallObject(void *APointer, std::size_t ASize) noexcept
{
    if (ASize > SmallObjectLimit) {
        ReleaseLarge(APointer, ASize);
        return;
    }
    if (TLocalLists *local = Local())
        local->Release(APointer, ClassOf(ASize));
    else
        Shared().Release(APointer, ClassOf(ASize));
}

} // namespace plat
