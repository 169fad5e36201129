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

std::size_t ClassOf(std::size_t ASize)
{
    return (std::max(ASize, std::size_t(1)) + SizeStep - 1) / SizeStep - 1;
}

// Lists any thread may take from, under the mutex. Never destroyed: objects
// of static storage may release their blocks while the program exits.
class TSharedLists
{
public:
    TSharedLists() { FGrowth.fill(1); }

    // The whole shared list of the class, or a new chunk's blocks.
    TFreeBlock *TakeList(std::size_t AClass)
    {
        const std::lock_guard lock(FMutex);
        return TakeListLocked(AClass);
    }

    void GiveList(std::size_t AClass, TFreeBlock *AFirst, TFreeBlock *ALast)
    {
        const std::lock_guard lock(FMutex);
        ALast->Next = FFree[AClass];
        FFree[AClass] = AFirst;
    }

    // One block, for a thread whose own lists have ended.
    void *Allocate(std::size_t AClass)
    {
        const std::lock_guard lock(FMutex);
        if (!FFree[AClass])
            FFree[AClass] = TakeListLocked(AClass);
        TFreeBlock *block = FFree[AClass];
        FFree[AClass] = block->Next;
        return block;
    }

    void Release(void *APointer, std::size_t AClass)
    {
        TFreeBlock *block = new (APointer) TFreeBlock{nullptr};
        GiveList(AClass, block, block);
    }

private:
    TFreeBlock *TakeListLocked(std::size_t AClass)
    {
        if (TFreeBlock *list = std::exchange(FFree[AClass], nullptr))
            return list;
        const std::size_t size = (AClass + 1) * SizeStep;
        const std::size_t blocks = BlocksPerChunk * FGrowth[AClass];
        if (FGrowth[AClass] < MaxChunkGrowth)
            FGrowth[AClass] *= 2;
        FChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(blocks * size));
        std::byte *chunk = FChunks.back().get();
        AdviseHugePages(chunk, blocks * size);
        // Linked from the end, so blocks are handed out in address order.
        TFreeBlock *list = nullptr;
        for (std::size_t i = blocks; i-- > 0;)
            list = new (chunk + i * size) TFreeBlock{list};
        return list;
    }

    // A large chunk is filled at once: huge pages spare the system a page
    // fault for every 4 KB of it, the bulk of the cost of a fresh chunk.
    static void AdviseHugePages(std::byte *AChunk, std::size_t ABytes)
    {
        const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const std::uintptr_t start = (std::uintptr_t(AChunk) + page - 1) / page * page;
        const std::uintptr_t end = std::uintptr_t(AChunk + ABytes) / page * page;
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    }

    std::mutex FMutex;
    TFreeBlock *FFree[ClassCount] = {};
    // How many times BlocksPerChunk the class's next chunk holds.
    std::array<std::size_t, ClassCount> FGrowth;
    std::vector<std::unique_ptr<std::byte[]>> FChunks;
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
            if (!FFree[c])
                continue;
            TFreeBlock *last = FFree[c];
            while (last->Next)
                last = last->Next;
            Shared().GiveList(c, FFree[c], last);
        }
        LocalListsEnded = true;
    }

    void *Allocate(std::size_t AClass)
    {
        if (!FFree[AClass])
            FFree[AClass] = Shared().TakeList(AClass);
        TFreeBlock *block = FFree[AClass];
        FFree[AClass] = block->Next;
        return block;
    }

    void Release(void *APointer, std::size_t AClass) { FFree[AClass] = new (APointer) TFreeBlock{FFree[AClass]}; }

private:
    TFreeBlock *FFree[ClassCount] = {};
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
        return ::operator new(ASize);
    TLocalLists *local = Local();
    return local ? local->Allocate(ClassOf(ASize)) : Shared().Allocate(ClassOf(ASize));
}

void ReleaseSmallObject(void *APointer, std::size_t ASize) noexcept
{
    if (ASize > SmallObjectLimit) {
        ::operator delete(APointer);
        return;
    }
    if (TLocalLists *local = Local())
        local->Release(APointer, ClassOf(ASize));
    else
        Shared().Release(APointer, ClassOf(ASize));
}

} // namespace plat
