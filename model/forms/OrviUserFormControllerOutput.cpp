// The controller's output: charts, export, form files, print and preview.
#include "OrviUserFormController.h"

#include "CurrentPrinter.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPrinterRoutines.h"
#include "OrviBizObject.h"
#include "OrviBizView.h"
#include "OrviChartShapeViewController.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviPrintParams.h"
#include "OrviPropValueConvert.h"
#include "OrviRangeForm.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTemplate.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormFiller.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "VornSheetPageSetup.h"
#include "WholeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>

namespace OrviFormFileImpl {

// SaveToFile() writes this mark in front of the JSON and ReadFormFile() strips it, so saved files
// can be loaded again.
constexpr QByteArrayView ByteOrderMark("\xEF\xBB\xBF");
// Larger files are refused unread.
constexpr qint64 MaxFormFileSize = qint64(64) << 20;

// The file's object; none for a file that cannot be read, is too large or
// holds no JSON object. A leading byte-order mark is skipped.
plat::JsonPtr ReadFormFile(const QString &AFormFile)
{
    QFile file(AFormFile);
    // A file of exactly 67108864 bytes (64 << 20) is still read. A missing file has size 0, passes
    // the first test and is turned away by open.
    if (file.size() > MaxFormFileSize || !file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(ByteOrderMark))
        bytes.remove(0, ByteOrderMark.size());
    const plat::JsonPtr data = plat::TJsonNode::ParseUtf8(bytes);
    return data && data->IsKind(plat::TJsonKind::Object) ? data : plat::JsonPtr();
}

// An object whose detail tables, where it has them, are arrays of objects.
bool IsFormShape(const TOrviUserTemplate &ATemplate, const plat::JsonPtr &AData)
{
    // Null stands for every way ReadFormFile() can fail, so LoadFromFile() needs a single check
    // and a single error for all of them.
    if (!AData)
        return false;
    for (const TOrviTableMap *table : ATemplate.TableMaps()) {
        // The master table is passed over, as is a detail table absent from the data. With a
        // detail table captioned Items, "Items": [] passes, "Items": {} fails, and so does
        // "Items": [1], because its element is no object.
        const plat::JsonPtr records = table == ATemplate.GetMasterTableMap() ? plat::JsonPtr() : AData->Get(table->Caption());
        if (!records)
            continue;
        if (!records->IsKind(plat::TJsonKind::Array))
            return false;
        for (const plat::JsonPtr &record : records->Elements())
            if (!record->IsKind(plat::TJsonKind::Object))
                return false;
    }
    return true;
}

} // namespace OrviFormFileImpl

// Charts.

void TOrviUserFormController::InitChartView(TOrviUserTemplate &ATemplate)
{
    // A later template is handed to the existing controller. The callbacks and the pointer given
    // to FFormFiller below therefore stay valid and are set up once.
    if (FChartViewCtrl) {
        FChartViewCtrl->UpdateTemplate(&ATemplate);
        return;
    }
    // Both callbacks capture this and read FFormFiller when they are called, so the filler must
    // exist whenever a chart renders.
    FChartViewCtrl = std::make_unique<TOrviChartShapeViewController>(
        &ATemplate, &FLayout->ContentSheetInfoList(),
        [this](const QString &AClass) { return BuildChartSrcDataTable(AClass); },
        [this](TOrviDataTableList &ATables) { FFormFiller->BuildFormData(ATables); });
    FFormFiller->InitChartViewCtrl(FChartViewCtrl.get());
}

void TOrviUserFormController::RenderCharts()
{
    if (FChartViewCtrl && FChartViewCtrl->HasChart())
        FChartViewCtrl->ForceRender();
}

// The debounced render asks from its timer: a table the form lacks gives
// none rather than an error in the event loop.
TOrviDataTable *TOrviUserFormController::BuildChartSrcDataTable(const QString &ABizClassName) const
{
    if (!FBizTableManager || !FBizTableManager->FindFormObjectSet(ABizClassName))
        return nullptr;
    // release() gives up ownership, so whoever receives this raw pointer has to free the table.
    return FFormFiller->BuildSrcDataTable(ABizClassName, false).release();
}

void TOrviUserFormController::UpdateChartView(const QString &AChangedBizClassName)
{
    // Renders for the one changed table, where RenderCharts() forces a full render.
    if (FChartViewCtrl && FChartViewCtrl->HasChart())
        FChartViewCtrl->RenderByBizTable(AChangedBizClassName);
}

// Export.

void TOrviUserFormController::ExportToExcel(IOrviExportExcelContentParams *AExcelContentParam)
{
    Export(false, AExcelContentParam);
}

void TOrviUserFormController::ExportToCSV()
{
    Export(true, nullptr);
}

void TOrviUserFormController::Export(bool IsCSV, IOrviExportExcelContentParams *AExcelContentParam)
{
    // The export itself is done by an installed hook. Without the hook, a template or a table
    // manager the request ends quietly.
    const auto &chooser = OrviUserFormControllerHooks().ExportChooser;
    if (chooser && Template() && FBizTableManager)
        chooser(FViewAccess.GetSessionInfo(), *Template(), *FBizTableManager, IsCSV, AExcelContentParam);
}

// Form files.

plat::JsonPtr TOrviUserFormController::ConvertFormFile(const plat::JsonPtr &AFormValueJson,
                                                       const TOrviImportMapConfigItem *AFormat, bool IsSaveFileConver)
{
    // Conversion is optional: without data, a format or an installed hook the value comes back as
    // it went in, null included. The last flag is true when saving and false when loading.
    const auto &convert = OrviUserFormControllerHooks().FormFileValueConverter;
    return AFormValueJson && AFormat && convert ? convert(AFormValueJson, *AFormat, IsSaveFileConver) : AFormValueJson;
}

void TOrviUserFormController::SaveToFile(const QString &AFormFile, const TOrviImportMapConfigItem *AFormat)
{
    // No data means that neither the folder nor the file is touched.
    const plat::JsonPtr data = ConvertFormFile(GetFormData(lctNameValueJson), AFormat, true);
    if (!data)
        return;
    const QString folder = QFileInfo(AFormFile).absolutePath();
    // mkpath makes all missing parent folders and also succeeds when the folder is already there.
    if (!QDir().mkpath(folder))
        RaiseOrviError(QStringLiteral("创建目录[%1]时出错").arg(folder));
    QString error;
    if (!plat::WriteWholeFile(AFormFile,
                              OrviFormFileImpl::ByteOrderMark.toByteArray() + data->AsJsonUtf8(plat::TJsonForm::Indented),
                              error))
        RaiseOrviError(QStringLiteral("保存文件%1出错:%2").arg(AFormFile, error));
}

void TOrviUserFormController::LoadFromFile(const QString &AFormFile, const TOrviImportMapConfigItem *AFormat)
{
    if (!Template())
        return;
    // The conversion comes before the shape check, so a file in a foreign layout is judged by its
    // converted result.
    const plat::JsonPtr data = ConvertFormFile(OrviFormFileImpl::ReadFormFile(AFormFile), AFormat, false);
    // Checked before UpdateFormData(), so a rejected file leaves the form's current data as it
    // was.
    if (!OrviFormFileImpl::IsFormShape(*Template(), data))
        RaiseOrviError(QStringLiteral("文件%1不是正确的表单格式，请检查!").arg(AFormFile));
    UpdateFormData(lctNameValueJson, data);
    if (OnChanged)
        OnChanged();
}

// Printing and preview.

void TOrviUserFormController::Print(IOrviCodeBlockContext *AContext, const QString &ADocName, bool IsShowDlg,
                                    const TOrviPrintItemList &APrintItemList)
{
    // CalcPrintMacro() reads this context while pages are produced. The guard clears it on each
    // way out, exceptions included, so a printer that outlives the call keeps no stale pointer.
    FCurPrintContext = AContext;
    const auto endPrint = qScopeGuard([this] { FCurPrintContext = nullptr; });
    const QString docName = PrintDocName(ADocName);
    if (APrintItemList.empty())
        PrintTopGrid(docName, IsShowDlg);
    else
        PrintItems(docName, IsShowDlg, APrintItemList);
}

void TOrviUserFormController::Preview(IOrviCodeBlockContext *AContext, const QString &ADocName,
                                      const QString &AViewAreaName)
{
    if (FLayout->ContentSheetInfoList().Count() == 0)
        return;
    QString areaName = AViewAreaName;
    int topCount = 0;
    TGxCustomDataGrid *top = TOrviGridSheetHelper::GetTopGridAndCount(&FLayout->ContentSheetInfoList(), topCount);
    // A single top grid serves as the default area. With none or several the name stays empty and
    // the error below is raised, whereas a given name that matches no grid just ends the preview.
    if (areaName.isEmpty() && topCount == 1)
        areaName = top->objectName();
    if (areaName.isEmpty())
        RaiseOrviError(QStringLiteral("还未配置表单的打印预览，请联系设计人员检查！"));
    TGxCustomDataGrid *grid = FLayout->FindGrid(areaName);
    if (!grid)
        return;
    FCurPrintContext = AContext;
    const auto endPreview = qScopeGuard([this] { FCurPrintContext = nullptr; });
    TVornGridPrinter &printer = GridPrinter();
    printer.DocumentName = PrintDocName(ADocName);
    TOrviGridPrinterHelper::Preview(*grid, printer);
}

QString TOrviUserFormController::PrintDocName(const QString &ADocName) const
{
    // A given name wins. Otherwise the master's key values come first, each followed by an
    // underscore: keys A01 and 7 with template Order give "A01_7_Order". A key field missing from
    // the object adds just its underscore.
    const TOrviUserTemplate *formTemplate = Template();
    if (!ADocName.isEmpty() || !formTemplate)
        return ADocName;
    QString name;
    TOrviBizObject *master = FBizTableManager ? FBizTableManager->GetMainBizObject() : nullptr;
    if (const TOrviTableMap *masterTable = formTemplate->GetMasterTableMap(); master && masterTable)
        for (const TOrviFieldMap *key : TOrviTableMapHelper::BuildPrimaryKeyFieldList(*masterTable)) {
            const int index = master->FindFieldIndexByName(key->Name());
            name += (index < 0 ? QString() : master->GetCell(index)->AsString()) + u'_';
        }
    return name + formTemplate->GetName();
}

// Made on first use and then shared by Preview() and PrintTopGrid(). Settings from one call
// survive into the next, so callers set the document name and whatever else they depend on.
TVornGridPrinter &TOrviUserFormController::GridPrinter()
{
    if (!FGridPrinter) {
        FGridPrinter = std::make_unique<TVornGridPrinter>();
        FGridPrinter->OnCalcCustomMacroValue = [this](TGxCustomGridPrinter &, const QString &AName, QString &AValue) {
            CalcPrintMacro(AName, AValue);
        };
    }
    return *FGridPrinter;
}

// Each item gets a printer of its own instead of the shared one, because PrintItems() holds
// several built reports at once, each with its own start page.
std::unique_ptr<TVornGridPrinter> TOrviUserFormController::CreateItemPrinter(TGxCustomDataGrid &AGrid,
                                                                             const QString &ADocName)
{
    auto printer = std::make_unique<TVornGridPrinter>();
    printer->DocumentName = ADocName;
    printer->SetGrid(&AGrid);
    // Taken once, so that a rebuild keeps the numbering and the grid lines set here.
    printer->Assign(AGrid.PageSetup());
    printer->IsUseGridPageSetup = false;
    printer->SetPrintGridLines(false);
    printer->OnCalcCustomMacroValue = [this](TGxCustomGridPrinter &, const QString &AName, QString &AValue) {
        CalcPrintMacro(AName, AValue);
    };
    return printer;
}

void TOrviUserFormController::CalcPrintMacro(const QString &AName, QString &AValue) const
{
    // The page total is answered first and needs no context. Other names are evaluated as
    // expressions in the context set by Print() or Preview(), and raise an error outside them.
    if (AName.compare(QStringLiteral("TotalPages"), Qt::CaseInsensitive) == 0) {
        AValue = QString::number(FPrintTotalPageCount);
        return;
    }
    if (!FCurPrintContext)
        RaiseOrviError(QStringLiteral("打印相关操作的上下文丢失，请联系开发人员检查"));
    AValue = TOrviPropValueConvert::ToStr(FCurPrintContext->CalcExpression(AName));
}

// Works in two passes: the first builds every report to learn its pages, the second prints. The
// total is known only after the first pass, and a configuration error there stops the job before
// anything is sent to the printer.
void TOrviUserFormController::PrintItems(const QString &ADocName, bool IsShowDlg,
                                         const TOrviPrintItemList &APrintItemList)
{
    struct TItemPrint
    {
        std::unique_ptr<TVornGridPrinter> Printer;
        int StartPage;
    };
    std::vector<TItemPrint> prints;
    int lastPage = 0;
    int totalPages = 0;
    for (const TOrviRunTimePrintItem &item : APrintItemList) {
        if (item.ViewAreaName.isEmpty())
            RaiseOrviError(QStringLiteral("还未配置表单的打印预览，请联系设计人员检查！"));
        // An item whose grid is not found is skipped and leaves the page numbering untouched.
        TGxCustomDataGrid *grid = FLayout->FindGrid(item.ViewAreaName);
        if (!grid)
            continue;
        TItemPrint print{CreateItemPrinter(*grid, ADocName), item.CalcPageNumber(lastPage)};
        // The start page is set before BuildReport(), and the page count is read after it.
        print.Printer->SetStartPageNumber(print.StartPage);
        print.Printer->BuildReport();
        const int pageCount = print.Printer->PageCount();
        // Start page 1 with 3 pages makes the last page 3. If the next item then starts at 4 with
        // 2 pages, the last page is 5 and the total is 5. The total adds up pages, so it stays
        // right even when an item restarts its numbering.
        lastPage = print.StartPage + pageCount - 1;
        totalPages += pageCount;
        prints.push_back(std::move(print));
    }
    FPrintTotalPageCount = totalPages;
    if (IsShowDlg) {
        // With dialogs, each item goes out through its own Print call; without them, all items
        // share the one document begun below.
        for (const TItemPrint &print : prints)
            TOrviGridPrinterHelper::Print(*print.Printer->Grid(), *print.Printer, TOrviPrintParams(print.StartPage, true));
        return;
    }
    // Every item may have been skipped. Leaving here avoids an empty document and a front() call
    // on an empty vector.
    if (prints.empty())
        return;
    // The first item's paper is set before BeginDoc, so that the document's first sheet already
    // has it.
    prints.front().Printer->SetPrinterPaperProperty();
    if (!plat::CurrentPrinter::BeginDoc(ADocName))
        throw EPrinter(QStringLiteral("Printing in progress"));
    // Created after BeginDoc has succeeded, so EndDoc is not called for a job that never began,
    // yet still runs if printing an item throws.
    const auto endDoc = qScopeGuard([] { plat::CurrentPrinter::EndDoc(); });
    // Starts false because the first item prints on the sheet that BeginDoc opened, with its paper
    // already set.
    bool needNewPage = false;
    for (const TItemPrint &print : prints) {
        // A paper set while the job runs is the paper of its next sheet: each
        // item's pages go out on its own grid's paper.
        if (needNewPage)
            print.Printer->SetPrinterPaperProperty();
        TOrviGridPrinterHelper::SeriesPrint(*print.Printer->Grid(), *print.Printer, print.StartPage, needNewPage);
    }
}

void TOrviUserFormController::PrintTopGrid(const QString &ADocName, bool IsShowDlg)
{
    int topCount = 0;
    TGxCustomDataGrid *grid = TOrviGridSheetHelper::GetTopGridAndCount(&FLayout->ContentSheetInfoList(), topCount);
    // No top grid is refused as well as several, so grid is used below just for a count of 1.
    if (topCount != 1)
        RaiseOrviError(QStringLiteral("还未配置表单的打印，请联系设计人员检查！"));
    TVornGridPrinter &printer = GridPrinter();
    printer.DocumentName = ADocName;
    printer.SetGrid(grid);
    // The shared printer may carry settings from earlier use, so the grid and start page are set
    // again before the pages are counted.
    printer.SetStartPageNumber(1);
    // Stored before printing, so that CalcPrintMacro() can answer TotalPages while the pages go
    // out.
    FPrintTotalPageCount = printer.PageCount();
    TOrviGridPrinterHelper::Print(*grid, printer, TOrviPrintParams(1, IsShowDlg));
}
