/*
 * Fills the client's registries and hooks in one fixed sequence of calls, so that lower libraries
 * can reach the client's views, tables and procedures without naming their classes.
 * RegisterClientLibrary calls the registration routines one after another, puts function pointers
 * into a few hooks between them, and sets a flag at the end. IsClientLibraryRegistered only reads
 * that flag. The flag does not guard the routine, so a second call would run the whole sequence
 * again; the caller has to keep to one call.
 */
#include "ClientRegistration.h"

#include "AdminRegistration.h"
#include "AppNavigateView.h"
#include "BarcodeDlg.h"
#include "BatchFileUploadView.h"
#include "BrowserDockSheetUnitView.h"
#include "CallCenterToolBarView.h"
#include "ChartEditorRegistration.h"
#include "CustomTemplateView.h"
#include "DataSpecDesignRegistration.h"
#include "DataSpecSelectView.h"
#include "FileFormView.h"
#include "FileListView.h"
#include "FormListView.h"
#include "GridDockSheetUnitView.h"
#include "GxAttachmentCell.h"
#include "GxGridChartShape.h"
#include "GxPivotLabelCell.h"
#include "LogicDesignerRegistration.h"
#include "LogicRegistration.h"
#include "OrviClientInfo.h"
#include "OrviColorEditors.h"
#include "OrviCrossBizTable.h"
#include "OrviDeviceDefine.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFileListBizTable.h"
#include "OrviFolderView.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFormContent.h"
#include "OrviHorzExBizTable.h"
#include "OrviImportDataSetView.h"
#include "OrviLayoutControlProxy.h"
#include "OrviSpaceLayoutProxies.h"
#include "OrviLoginFormView.h"
#include "OrviMainApp.h"
#include "OrviMultiBizObjectPivotTableView.h"
#include "OrviScheduledTaskView.h"
#include "OrviSeriesRegiester.h"
#include "OrviShapeFormClientEventAnalyser.h"
#include "OrviShapeFormView.h"
#include "ShapeFormDesignView.h"
#include "OrviServerUrlSetView.h"
#include "OrviSheetInfo.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviUserTemplateDesignHelper.h"
#include "OrviVertExBizTable.h"
#include "OrviVornGridDocument.h"
#include "UserFormOutputHooks.h"
#include "UserFormView.h"
#include "TemplateDesignView.h"
#include "WorkflowRegistration.h"
#include "OrviListSelectViews.h"
#include "QueryStatView.h"
#include "QueryStatDesignView.h"
#include "OrviSortTreeViewHelper.h"
#include "OrviUploadFileProcedure.h"
#include "FolderPropView.h"

namespace ClientRegistrationModule {

// A plain bool without locking: the routine and whoever asks for the flag must share a thread or
// be ordered by the caller.
bool Registered = false;

} // namespace ClientRegistrationModule

void RegisterClientLibrary()
{
    // The order of the calls shows from outside, since a registry that answers its rows in
    // registration order takes that order from here and the registration tests can compare it. Put
    // a new call where its rows belong.
    RegisterLogic();
    RegisterLogicDesigner();
    RegisterSysDevices();
    FixedClientFormulaHook() = &TOrviFixedClientFormulaAssignProcedure::Fixed;
    RegisterChartSeriesClasses();
    RegisterGridChartShapeFactory();
    RegisterChartEditors();
    RegisterSheetInfoKinds();
    RegisterOrviExcelXlsxHelper();
    RegisterOrviVornGridDocument();
    RegisterOrviColorEditors();
    RegisterFormContentLayouts();
    RegisterGxAttachmentCell();
    RegisterPivotLabelCells();
    RegisterPivotTableRender();
    TOrviFieldTypeToCellStyle::RegisterFormListColumns();
    RegisterSingleBizObjectSet();
    RegisterVertExBizTable();
    RegisterHorzExBizTable();
    RegisterCrossBizTable();
    RegisterFileListBizTable();
    RegisterLayoutControlProxys();
    RegisterSpaceLayoutProxys();
    RegisterServerUrlSetPage();
    RegisterLoginFormView();
    RegisterFileFormView();
    RegisterFileListView();
    RegisterShapeFormView();
    RegisterShapeFormDesignView();
    RegisterUserFormView();
    RegisterGridDockSheetUnitView();
    RegisterCallCenterToolBarView();
    RegisterUserFormOutputHooks();
    RegisterScheduledTaskView();
    RegisterCustomTemplateView();
    RegisterBrowserDockSheetUnitView();
    RegisterBarcodeDlg();
    RegisterFormListView();
    RegisterAdministration();
    RegisterBatchFileUploadView();
    // The base view gets its analyser through this maker, so it need not know the client's class.
    TOrviBaseShapeFormView::SetEventAnalyserMaker(&TOrviShapeFormClientEventAnalyser::Make);
    RegisterAppNavigateView();
    RegisterFolderView();
    RegisterTemplateDesignViews();
    RegisterWorkflow();
    TImportDataSetView::Register();
    RegisterListSelectViews();
    RegisterQueryStatView();
    RegisterSortTreeView();
    RegisterDataSpecDesignViews();
    RegisterUploadFileCellHook();
    RegisterFolderPropView();
    OrviMainAppHooks().StatisticsStart = &TOrviClientInfo::PushOpen;
    OrviMainAppHooks().StatisticsEnd = &TOrviClientInfo::PushClose;
    RegisterQueryStatDesignView();
    TDataSpecSelectView::Register();
    // Set last, so a registration that throws leaves the flag false.
    ClientRegistrationModule::Registered = true;
}

bool IsClientLibraryRegistered()
{
    return ClientRegistrationModule::Registered;
}
