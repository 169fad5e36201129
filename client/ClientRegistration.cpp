#include "ClientRegistration.h"

#include "OrviSeriesRegiester.h"
#include "OrviSheetInfo.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterChartSeriesClasses();
    RegisterSheetInfoKinds();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
