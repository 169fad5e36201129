#include "ClientRegistration.h"

#include "OrviSheetInfo.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterSheetInfoKinds();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
