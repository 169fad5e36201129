#include "spInterfacedObject.h"

#include "SmallObjectPool.h"

std::int32_t TspInterfacedObject::_AddRef()
{
    return ++FRefCount;
}

std::int32_t TspInterfacedObject::_Release()
{
    const std::int32_t count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

void *TspInterfacedObject::operator new(std::size_t ASize)
{
    return plat::AllocateSmallObject(ASize);
}

void TspInterfacedObject::operator delete(void *APointer, std::size_t ASize)
{
    plat::ReleaseSmallObject(APointer, ASize);
}
