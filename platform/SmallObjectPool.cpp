#include "SmallObjectPool.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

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

std::size_t ClassOf(std::size_t ASize)
{
    return (std::max(ASize, std::size_t(1)) + SizeStep - 1) / SizeStep - 1;
}

// Lists any thread may take from, under the mutex. Never destroyed: objects
// of static storage may release their blocks while the program exits.
class TSharedLists
{
public:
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
        FChunks.push_back(std::make_unique_for_overwrite<std::byte[]>(BlocksPerChunk * size));
        std::byte *chunk = FChunks.back().get();
        // Linked from the end, so blocks are handed out in address order.
        TFreeBlock *list = nullptr;
        for (std::size_t i = BlocksPerChunk; i-- > 0;)
            list = new (chunk + i * size) TFreeBlock{list};
        return list;
    }

    std::mutex FMutex;
    TFreeBlock *FFree[ClassCount] = {};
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
