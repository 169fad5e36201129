#include "SmallObjectPool.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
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

struct TSharedLists
{
    std::mutex Mutex;
    TFreeBlock *Free[ClassCount] = {};
    std::vector<std::unique_ptr<std::byte[]>> Chunks;
};

TSharedLists &Shared()
{
    static TSharedLists shared;
    return shared;
}

class TLocalLists
{
public:
    ~TLocalLists()
    {
        TSharedLists &shared = Shared();
        const std::lock_guard lock(shared.Mutex);
        for (std::size_t c = 0; c < ClassCount; ++c) {
            if (!FFree[c])
                continue;
            TFreeBlock *last = FFree[c];
            while (last->Next)
                last = last->Next;
            last->Next = shared.Free[c];
            shared.Free[c] = FFree[c];
        }
    }

    void *Allocate(std::size_t AClass)
    {
        if (!FFree[AClass])
            Refill(AClass);
        TFreeBlock *block = FFree[AClass];
        FFree[AClass] = block->Next;
        return block;
    }

    void Release(void *APointer, std::size_t AClass) { FFree[AClass] = new (APointer) TFreeBlock{FFree[AClass]}; }

private:
    void Refill(std::size_t AClass)
    {
        TSharedLists &shared = Shared();
        const std::lock_guard lock(shared.Mutex);
        std::swap(FFree[AClass], shared.Free[AClass]);
        if (FFree[AClass])
            return;
        const std::size_t size = (AClass + 1) * SizeStep;
        shared.Chunks.push_back(std::make_unique_for_overwrite<std::byte[]>(BlocksPerChunk * size));
        std::byte *chunk = shared.Chunks.back().get();
        // Pushed from the end, so blocks are handed out in address order.
        for (std::size_t i = BlocksPerChunk; i-- > 0;)
            Release(chunk + i * size, AClass);
    }

    TFreeBlock *FFree[ClassCount] = {};
};

TLocalLists &Local()
{
    thread_local TLocalLists lists;
    return lists;
}

} // namespace

void *AllocateSmallObject(std::size_t ASize)
{
    return ASize <= SmallObjectLimit ? Local().Allocate(ClassOf(ASize)) : ::operator new(ASize);
}

void ReleaseSmallObject(void *APointer, std::size_t ASize) noexcept
{
    if (ASize <= SmallObjectLimit)
        Local().Release(APointer, ClassOf(ASize));
    else
        ::operator delete(APointer);
}

} // namespace plat
