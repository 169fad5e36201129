#include "ClientRegistration.h"

#include "OrviSeriesRegiester.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterChartSeriesClasses();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
