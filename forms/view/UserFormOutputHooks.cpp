/*
 * Fills the shared hook table of the user-form controller in place, so that the controller reaches
 * the export chooser, the file value converter and the table builder through callables.
 */
#include "UserFormOutputHooks.h"

#include "ExportFormToExcelView.h"
#include "OrviFormDataTableBuilder.h"
#include "OrviFormFileValueConvert.h"
#include "OrviUserFormController.h"
#include "OrviUserTemplate.h"

void RegisterUserFormOutputHooks()
{
    TOrviUserFormControllerHooks &hooks = OrviUserFormControllerHooks();
    hooks.ExportChooser = [](const TspRef<IOrviSessionInfo> &ASessionInfo, TOrviUserTemplate &ATemplate,
                             TOrviUserFormBizTableManager &ABizTableManager, bool IsCSV,
                             IOrviExportExcelContentParams *AExcelContentParam) {
        // The hook receives its arguments in another order than Execute takes them, and Execute's
        // result is dropped.
        TExportFormToExcelView::Execute(ASessionInfo, ATemplate, AExcelContentParam, IsCSV, ABizTableManager);
    };
    hooks.FormFileValueConverter = &TOrviFormFileValueConvert::Convert;
    hooks.NameValueTableBuilder = [](TOrviUserTemplate &ATemplate, const plat::JsonPtr &ANameValueJo) {
        return TOrviFormDataTableBuilder::Execute(ATemplate, ANameValueJo);
    };
}
