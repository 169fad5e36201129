#include "spInterfacedObject.h"

#include "SmallObjectPool.h"
#include "spDocumentArena_p.h"

std::int32_t TspInterfacedObject::_AddRef()
{
    return ++FRefCount;
}

std::int32_t TspInterfacedObject::_Release()
{
    // Nobody can take a new reference while the last one is being dropped,
    // so the last release needs no atomic decrement: a whole document's
    // values are freed at a time, and each atomic operation stalls on the
    // memory it waits for.
    const bool last = FRefCount.load(std::memory_order_acquire) == 1;
    const std::int32_t count = last ? 0 : --FRefCount;
    if (count == 0) {
        const TspDocumentArena::TReleaseBatch batch;
        delete this;
    }
    return count;
}

void *TspInterfacedObject::operator new(std::size_t ASize)
{
    if (void *block = TspDocumentArena::Allocate(ASize))
        return block;
    return plat::AllocateSmallObject(ASize);
}

void TspInterfacedObject::operator delete(void *APointer, std::size_t ASize)
{
    if (!TspDocumentArena::Release(APointer, ASize))
        plat::ReleaseSmallObject(APointer, ASize);
}
