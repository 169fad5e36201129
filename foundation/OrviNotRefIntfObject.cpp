#include "OrviNotRefIntfObject.h"

namespace {

// The answer of an object whose lifetime no reference controls.
constexpr std::int32_t NoCounting = -1;

} // namespace

std::int32_t TOrviNotRefIntfObject::_AddRef()
{
    return FHasRef ? TspInterfacedObject::_AddRef() : NoCounting;
}

std::int32_t TOrviNotRefIntfObject::_Release()
{
    return FHasRef ? TspInterfacedObject::_Release() : NoCounting;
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
