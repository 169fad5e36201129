#include "ClientRegistration.h"

#include "LogicRegistration.h"
#include "OrviColorEditors.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviSeriesRegiester.h"
#include "OrviSheetInfo.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterLogic();
    RegisterChartSeriesClasses();
    RegisterSheetInfoKinds();
    RegisterOrviExcelXlsxHelper();
    RegisterOrviColorEditors();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
