// The form view's output: print, preview, export and form files, handed to
// the form's controller, and the export split button.
#include "UserFormView.h"

#include "OrviCodeBlockContext.h"
#include "OrviExcelParams.h"
#include "OrviFileDlg.h"
#include "OrviUserFormController.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace UserFormViewOutputImpl {

// Hands printing, preview, export and form files to the controller, and builds the split button
// that starts an export. Without a controller the output calls do nothing. Saving and loading ask
// for a file when they get no usable name, and a cancelled dialog ends them quietly. The button's
// two menu entries both run through ExportBy, which makes the chosen entry the button's default
// and then calls SaveToExcel.
const QString FormFileFilter = QStringLiteral("表单文件|*.OrviForm|所有文件|*");

} // namespace UserFormViewOutputImpl

void TUserFormView::Print(IOrviCodeBlockContext *AContext, const QString &ADocName,
                          const TOrviPrintItemList &APrintItemList, bool IsShowDlg)
{
    if (FFormController)
        FFormController->Print(AContext, ADocName, IsShowDlg, APrintItemList);
}

void TUserFormView::Preview(IOrviCodeBlockContext *AContext, const QString &ADocName, const QString &AViewAreaName)
{
    if (FFormController)
        FFormController->Preview(AContext, ADocName, AViewAreaName);
}

void TUserFormView::SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam)
{
    if (!FFormController)
        return;
    // The content parameters matter for Excel alone; the CSV export drops them. The button's
    // exports pass an empty reference.
    if (IsCSV)
        FFormController->ExportToCSV();
    else
        FFormController->ExportToExcel(AExcelContentParam.get());
}

void TUserFormView::SaveToFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat)
{
    QString fileName = AFileName;
    // The dialog opens just for an empty name, thanks to the short circuit, and writes its choice
    // into the local copy.
    if (fileName.isEmpty()
        && !TOrviFileDlg::GetSaveFile(QStringLiteral("保存表单到文件"), UserFormViewOutputImpl::FormFileFilter,
                                      QString(), QStringLiteral("OrviForm"), fileName))
        return;
    if (FFormController)
        FFormController->SaveToFile(fileName, AFormat);
}

void TUserFormView::LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat)
{
    QString fileName = AFileName;
    // Loading also asks when a name was given but no such file exists, whereas saving accepts a
    // name that does not exist yet.
    if ((fileName.isEmpty() || !QFileInfo::exists(fileName))
        && !TOrviFileDlg::GetOpenFile(QStringLiteral("加载文件到表单"), UserFormViewOutputImpl::FormFileFilter,
                                      QStringLiteral("OrviForm"), fileName))
        return;
    // A file's data go into the open form's template.
    if (!FFormController || !FFormController->Form())
        return;
    FFormController->LoadFromFile(fileName, AFormat);
    // The tool bars, extra information and caption are refreshed after the load so that they
    // reflect the loaded data; an exception from the load skips them.
    UpdateToolBars(false, true);
    FFormController->UpdatgeFormExInfo();
    UpdateDisplayCaption();
}

// Brings the chart view of the table's class up to date once values have been assigned; a null
// table is ignored.
void TUserFormView::DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable)
{
    if (FFormController && ABizTable)
        FFormController->UpdateChartView(ABizTable->GetBizClassName());
}

void TUserFormView::CreateExportButton()
{
    btnExport = new QToolButton(toolBarComm);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    // With this mode a click on the button's main part triggers the default action, and the arrow
    // beside it opens the menu.
    btnExport->setPopupMode(QToolButton::MenuButtonPopup);
    btnExport->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *items = new QMenu(btnExport);
    btnExportExcel = items->addAction(QStringLiteral("导出Excel"));
    btnExportExcel->setObjectName(QStringLiteral("btnExportExcel"));
    btnExportCSV = items->addAction(QStringLiteral("导出明细CSV"));
    btnExportCSV->setObjectName(QStringLiteral("btnExportCSV"));
    connect(btnExportExcel, &QAction::triggered, this, [this] { ExportBy(btnExportExcel, false); });
    connect(btnExportCSV, &QAction::triggered, this, [this] { ExportBy(btnExportCSV, true); });
    btnExport->setMenu(items);
    btnExport->setDefaultAction(btnExportExcel);
    // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
    // that action is kept. The button starts hidden.
    btnExportAction = toolBarComm->addWidget(btnExport);
    btnExportAction->setVisible(false);
}

void TUserFormView::ExportBy(QAction *AItem, bool IsCSV)
{
    // Set before the export runs, so the choice stays the button's default even when the export
    // fails.
    btnExport->setDefaultAction(AItem);
    try {
        SaveToExcel(IsCSV, {});
    } catch (const std::exception &E) {
        // ExportBy runs from a Qt signal, and an exception must not travel through Qt's event
        // loop, so it is reported here.
        HandleException(E);
    }
}
