/*
 * Shows, prints and exports a detail table's records, and switches between renderings by name. The
 * sheet rendering hands showing, printing and Excel output to the set's grid or its helpers, but
 * builds CSV text itself from the records. A toggle resolves the name through FindRender, hides
 * the current rendering and shows the next, with an event before and after. The pivot and query
 * renderings are made on first use and then kept, so the Init methods, which merely store values,
 * must run before the first switch to them.
 */
#include "OrviBizObjectSetRender.h"

#include "CodePage.h"
#include "ErrorView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxGridExcelRW.h"
#include "OrviBizField.h"
#include "OrviDudedododQueryView.h"
#include "OrviExcelParams.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviException.h"
#include "OrviFileDlg.h"
#include "OrviMenuItemConstructor.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviPrintParams.h"
#include "OrviToolBar.h"
#include "WholeFile.h"


void TOrviMultiBizObjectSetRender::Show(const QString &)
{
    if (TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid())
        grid->setVisible(true);
}

void TOrviMultiBizObjectSetRender::Hide()
{
    if (TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid())
        grid->setVisible(false);
}

void TOrviMultiBizObjectSetRender::UpdateToolBar(TOrviToolbarManager &AToolBar)
{
    AToolBar.BeginUpdate();
    for (int i = 0; i < AToolBar.BtnCount(); ++i) {
        TOrviToolBarBtn *btn = AToolBar.Btns(i);
        if (!btn->Visible())
            continue;
        btn->SetEnabled(true);
        btn->Update();
    }
    AToolBar.EndUpdate();
}

void TOrviMultiBizObjectSetRender::Preview(TGxCustomGridPrinter &APrinterContainer, IOrviPreviewParams *)
{
    TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid();
    if (grid && dynamic_cast<TVornGridPrinter *>(&APrinterContainer))
        TOrviGridPrinterHelper::Preview(*grid, APrinterContainer);
}

void TOrviMultiBizObjectSetRender::Print(TGxCustomGridPrinter &APrinterContainer, const IOrviPrintParams &APrintParams)
{
    TGxCustomDataGrid *grid = FBizObjectSet.FormDataGrid();
    if (grid && dynamic_cast<TVornGridPrinter *>(&APrinterContainer))
        TOrviGridPrinterHelper::Print(*grid, APrinterContainer, APrintParams);
}

// FCurrRender reads the member because the parameter has already been moved from. This relies on
// FDefRender being declared first in the class, as members are initialised in declaration order.
TOrviBizObjectSetRenderToggle::TOrviBizObjectSetRenderToggle(std::unique_ptr<IOrviBizObjectSetRender> ADefRender)
    : FDefRender(std::move(ADefRender)), FCurrRender(FDefRender.get())
{
}

TOrviBizObjectSetRenderToggle::~TOrviBizObjectSetRenderToggle() = default;

void TOrviBizObjectSetRenderToggle::Init(QWidget *ARenderParent, const TOrviBizDataSrcParams &ADataSrcParams)
{
    FRenderParent = ARenderParent;
    FDataSrcParams = ADataSrcParams;
}

void TOrviBizObjectSetRenderToggle::Toggle(const QString &ARenderName, const QString &AParam, bool IsNegateToDef)
{
    if (GetCurrRenderName().compare(ARenderName, Qt::CaseInsensitive) == 0) {
        // Lets one command switch a rendering on and off. The nested Toggle gets the default's
        // name and a false flag, so it does not come back here.
        if (IsNegateToDef && FCurrRender != FDefRender.get())
            ToggleToDef();
        return;
    }
    // Runs before the name is resolved, so a handler also hears of a switch that then fails on an
    // unknown name.
    if (OnBeforeToggle)
        OnBeforeToggle(FCurrRender, ARenderName);
    // Resolved before anything is hidden: an unknown name raises while the current rendering is
    // still on screen.
    IOrviBizObjectSetRender &next = FindRender(ARenderName);
    if (FCurrRender)
        FCurrRender->Hide();
    next.Show(AParam);
    // Changed after Show returns, so during Show CurrRender() still gives the previous rendering;
    // OnAfterToggle already sees the new one.
    FCurrRender = &next;
    if (OnAfterToggle)
        OnAfterToggle(FCurrRender);
}

void TOrviBizObjectSetRenderToggle::ToggleToDef()
{
    // Goes through FindRender like any switch, so FindRender must know the default's own name.
    // Does nothing when the default is already current.
    Toggle(FDefRender->GetRenderName(), QString(), false);
}

void TOrviBizObjectSetRenderToggle::Show(const QString &AParam)
{
    if (FCurrRender)
        FCurrRender->Show(AParam);
}

void TOrviBizObjectSetRenderToggle::Update()
{
    if (FCurrRender)
        FCurrRender->Rebuild();
}

void TOrviBizObjectSetRenderToggle::ActivateView(bool IsAcitve)
{
    if (FCurrRender)
        FCurrRender->ActivateView(IsAcitve);
}

QString TOrviBizObjectSetRenderToggle::GetCurrRenderName() const
{
    return FCurrRender ? FCurrRender->GetRenderName() : QString();
}

bool TOrviBizObjectSetRenderToggle::GetIsDefView() const
{
    return GetCurrRenderName().compare(FDefRender->GetRenderName(), Qt::CaseInsensitive) == 0;
}

QString TOrviMultiBizObjectSetRender::CsvField(const QString &AText, TOrviCsvValue AValue)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // Only the first character counts. The text -5 gets the apostrophe, while the same characters
    // from a number cell do not.
    const bool formulaLike = AValue == TOrviCsvValue::Text && !AText.isEmpty() && formulaStarts.contains(AText[0]);
    // The apostrophe is added before quoting, so it ends up inside the quotes: =A1,"x" is written
    // as "'=A1,""x""".
    const QString text = formulaLike ? u'\'' + AText : AText;
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString TOrviMultiBizObjectSetRender::CsvField(const TGxCell &ACell)
{
    // A number displayed as -1,234 gets no apostrophe, but its comma still causes it to be quoted.
    return CsvField(ACell.GetDisplayText(true), ACell.IsNumberValue() ? TOrviCsvValue::Number : TOrviCsvValue::Text);
}

void TOrviMultiBizObjectSetRender::SaveToCSV(const IOrviExcelSaveParams &AParams)
{
    QString text;
    for (int i = 0; i < FBizObjectSet.GetObjectCount(); ++i) {
        TOrviDetailBizObject *record = FBizObjectSet.GetDetailBizObject(i);
        if (record->IsEmpty(true))
            continue;
        QStringList fields;
        // The map's present order sets the column order, so a SortByGridPos beforehand changes the
        // file's layout. Each line has one field per mapped item.
        for (const auto &item : FBizObjectSet.BizColMap())
            fields << CsvField(record->GetGridSrcCell(item->BizField()));
        // The last line ends in CRLF too; if all records are empty, the file is written with no
        // text.
        text += fields.join(u',') + QStringLiteral("\r\n");
    }
    QString error;
    if (!plat::WriteWholeFile(AParams.GetFileName(), plat::ToAnsi(text), error))
        throw EOrviException(QStringLiteral("无法写入文件 ") + AParams.GetFileName());
}

void TOrviMultiBizObjectSetRender::SaveToExcel(const IOrviExcelSaveParams &ASaveParams,
                                               IOrviExportExcelContentParams *AContentParams)
{
    // The set must have its grid here; unlike Show and Print, this method does not test for one.
    TGxCustomDataGrid &grid = *FBizObjectSet.FormDataGrid();
    const bool whole = FBizObjectSet.IsOnlyMapedOneTable();
    const QRect range = FBizObjectSet.GetGridSrcRange(ASaveParams.GetTitleRowCount());
    QString fileName = ASaveParams.GetFileName();
    // AContentParams takes effect on this path alone; the .xls path below ignores it.
    if (fileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)) {
        if (whole)
            TOrviExcelXlsxHelper::SaveSheetToXlsx(grid, ASaveParams.GetSheetName(), fileName, AContentParams);
        else
            TOrviExcelXlsxHelper::SaveSheetToXlsx(grid, range, ASaveParams.GetSheetName(), fileName, AContentParams);
        return;
    }
    // The ending is appended, not replaced: report becomes report.xls and data.csv becomes
    // data.csv.xls, while A.XLS stays as it is.
    if (!fileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".xls");
    if (whole) {
        grid.SaveToExcel(fileName, ASaveParams.GetSheetName());
        return;
    }
    TGxGridExcelRW writer;
    writer.WriteSheet(grid, ASaveParams.GetSheetName(), range, 0, 0);
    writer.Save(fileName);
}

void TOrviBizObjectSetRenderToggle::InitPivotParams(const TOrviConifgViewParams &AViewParams,
                                                    const TOrviPivotTableOptions &APivotTableOptions)
{
    // Copied, so that a pivot factory can read them from the toggle whenever it makes the
    // rendering.
    FViewParams = AViewParams;
    FPivotTableOptions = APivotTableOptions;
}

namespace {

TOrviPivotRenderFactory &PivotRenderFactory()
{
    // Built on the first call, so installing a factory during static initialisation does not
    // depend on the order of source files. All toggles share this one factory.
    static TOrviPivotRenderFactory factory;
    return factory;
}

} // namespace

TOrviMultiBizObjectSetRenderToggle::~TOrviMultiBizObjectSetRenderToggle() = default;

void TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory(TOrviPivotRenderFactory AFactory)
{
    // A new factory serves pivots made from now on; a toggle that already has its pivot keeps it.
    PivotRenderFactory() = std::move(AFactory);
}

bool TOrviMultiBizObjectSetRenderToggle::HasPivotRenderFactory()
{
    return bool(PivotRenderFactory());
}

IOrviBizObjectSetRender &TOrviMultiBizObjectSetRenderToggle::FindRender(const QString &ARenderName)
{
    if (ARenderName.compare(DefRender().GetRenderName(), Qt::CaseInsensitive) == 0)
        return DefRender();
    // Without a factory this test fails and the name falls through to the exception at the end.
    if (ARenderName.compare(QLatin1String("pivotTableView"), Qt::CaseInsensitive) == 0 && PivotRenderFactory()) {
        // The factory must return a rendering, as the result is dereferenced at once. It is made
        // once per toggle, so later switches show the same object again.
        if (!FPivotTableRender)
            FPivotTableRender = PivotRenderFactory()(*this);
        return *FPivotTableRender;
    }
    if (ARenderName.compare(QLatin1String("dudedododQueryView"), Qt::CaseInsensitive) == 0) {
        // The host control and page service are read at this moment; a later Init or
        // InitPageServce does not change what was passed.
        if (!FDudedododQueryRender)
            FDudedododQueryRender = std::make_unique<TOrviDudedododQueryView>(RenderParent(), PageService());
        return *FDudedododQueryRender;
    }
    throw EOrviException(QStringLiteral("明细区域的显示器[%1]未实现，请联系开始人员检查！").arg(ARenderName));
}

void TOrviMultiBizObjectSetRenderToggle::PivotPopupMenu(QMenu &AMenu)
{
    if (!FPivotTableRender || CurrRender() != FPivotTableRender.get())
        return;
    // The handlers capture this, so the toggle must outlive the menu's actions.
    TOrviMenuItemConstructor::NewMenuItem(AMenu, QStringLiteral("返回数据列表"), 50, [this](QAction *) { ToggleToDef(); });
    TOrviMenuItemConstructor::NewMenuItem(AMenu, QStringLiteral("导出Excel"), 7, [this](QAction *) {
        try {
            ExportPivotToExcel();
        } catch (const std::exception &E) {
            // Shown here so that a failed export does not throw out of the menu handler into Qt's
            // event handling.
            ShowException(E);
        }
    });
}

void TOrviMultiBizObjectSetRenderToggle::ExportPivotToExcel()
{
    // Reached from the pivot's own menu, which is filled only once FPivotTableRender exists, so
    // the pointer is used below without a test.
    const TOrviMultiBizObjectSet *set = DataSrcParams().BizObjectSet;
    // With no set, the proposed name and the title are empty.
    const QString caption = set ? set->GetBizClassCaption() : QString();
    QString fileName;
    if (TOrviFileDlg::GetSaveExcelFile(caption, fileName))
        FPivotTableRender->SaveToExcel(TOrviExcelSaveParams(fileName, caption, 1), nullptr);
}
