#include "ClientRegistration.h"

#include "GxAttachmentCell.h"
#include "GxGridChartShape.h"
#include "LogicRegistration.h"
#include "OrviColorEditors.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFormContent.h"
#include "OrviHorzExBizTable.h"
#include "OrviLayoutControlProxy.h"
#include "OrviLoginFormView.h"
#include "OrviSeriesRegiester.h"
#include "OrviShapeFormView.h"
#include "OrviServerUrlSetView.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviVertExBizTable.h"
#include "OrviVornGridDocument.h"

namespace ClientRegistrationModule {

bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    RegisterLogic();
    RegisterChartSeriesClasses();
    RegisterGridChartShapeFactory();
    RegisterSheetInfoKinds();
    RegisterOrviExcelXlsxHelper();
    RegisterOrviVornGridDocument();
    RegisterOrviColorEditors();
    RegisterFormContentLayouts();
    RegisterGxAttachmentCell();
    TOrviFieldTypeToCellStyle::RegisterFormListColumns();
    RegisterSingleBizObjectSet();
    RegisterVertExBizTable();
    RegisterHorzExBizTable();
    RegisterLayoutControlProxys();
    RegisterServerUrlSetPage();
    RegisterLoginFormView();
    RegisterShapeFormView();
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
