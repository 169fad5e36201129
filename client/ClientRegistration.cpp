#include "ClientRegistration.h"

#include "LogicRegistration.h"
#include "OrviSeriesRegiester.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterLogic();
    RegisterChartSeriesClasses();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
