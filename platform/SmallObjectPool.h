#pragma once
// Memory for the many small objects a document is read into (hundreds of
// thousands at a time): blocks of a size class come from per-thread free
// lists carved from large chunks rather than one allocation each. A block
// freed on another thread joins that thread's list; the lists of a thread
// that ends go to shared lists for others to take. Chunks are kept for the
// life of the process. Blocks are aligned as operator new aligns.

#include <cstddef>

namespace plat {

// The largest size served from the pools; larger requests go to the global
// operator new.
inline constexpr std::size_t SmallObjectLimit = 128;

void *AllocateSmallObject(std::size_t ASize);
// ASize is the size given when the block was allocated.
void ReleaseSmallObject(void *APointer, std::size_t ASize) noexcept;

// A standard allocator over the pools, for containers of which there are
// very many small ones (a sheet's rows of a few cells each): their storage
// up to SmallObjectLimit bytes comes from the pools, larger storage from
// the global operator new.
template <class T> class TSmallObjectAllocator
{
public:
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    TSmallObjectAllocator() noexcept = default;
    template <class U> TSmallObjectAllocator(const TSmallObjectAllocator<U> &) noexcept {}

    T *allocate(std::size_t ACount) { return static_cast<T *>(AllocateSmallObject(ACount * sizeof(T))); }
    void deallocate(T *APointer, std::size_t ACount) noexcept { ReleaseSmallObject(APointer, ACount * sizeof(T)); }

    template <class U> friend bool operator==(TSmallObjectAllocator, TSmallObjectAllocator<U>) noexcept
    {
        return true;
    }
};

} // namespace plat
