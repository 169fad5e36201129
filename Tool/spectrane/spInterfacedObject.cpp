#include "spInterfacedObject.h"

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
