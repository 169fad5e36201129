#include "ClientRegistration.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
