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
    if (FRefCount.load(std::memory_order_acquire) == 1) {
        delete this;
        return 0;
    }
    const std::int32_t count = --FRefCount;
    if (count == 0)
        delete this;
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
