#include "OrviNotRefIntfObject.h"

namespace {

// What a component answers when it is not wrapped as a COM object.
constexpr std::int32_t NoCounting = -1;

} // namespace

std::int32_t TOrviNotRefIntfObject::_AddRef()
{
    if (!FHasRef)
        return NoCounting;
    return ++FRefCount;
}

std::int32_t TOrviNotRefIntfObject::_Release()
{
    if (!FHasRef)
        return NoCounting;
    const std::int32_t count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

TOrviNotRefIntfComponent::TOrviNotRefIntfComponent(QObject *AOwner)
    : QObject(AOwner)
{
}

std::int32_t TOrviNotRefIntfComponent::_AddRef()
{
    return NoCounting;
}

std::int32_t TOrviNotRefIntfComponent::_Release()
{
    return NoCounting;
}
