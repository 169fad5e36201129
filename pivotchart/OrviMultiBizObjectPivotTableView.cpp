/*
 * Shows a set of records as a pivot and keeps the pivot's source in step with that set. Record
 * events set a flag, and UpdateDataSrc spends it before a new pivot is computed. Show ties the
 * steps together: read the configuration if its text changed, update the source, fill the
 * configuration panel, compute the grid. Configuration labels point at the fields made in the
 * constructor, which the JSON reader finds through this object. Export, preview and print work on
 * the resulting grid.
 */
#include "OrviMultiBizObjectPivotTableView.h"

#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxPrintGridRange.h"
#include "OrviBizColGridMap.h"
#include "OrviBizField.h"
#include "OrviException.h"
#include "OrviExcelParams.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviPivotTableControler.h"
#include "OrviPrintParams.h"
#include "OrviPropDefine.h"
#include "OrviToolBar.h"
#include "PivotTableConfigView.h"
#include "VornSheetPageSetup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QScopeGuard>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <filesystem>

TOrviMultiBizObjectPivotTableView::TOrviMultiBizObjectPivotTableView(QWidget *AParent,
                                                                     const TOrviConifgViewParams &AConifgViewParams,
                                                                     const TOrviPivotTableOptions &ADefPivotTableOptions,
                                                                     const TOrviBizDataSrcParams &ADataSrc)
    : FBizObjectSet(ADataSrc.BizObjectSet), FIsFloatConfigView(AConifgViewParams.IsFloatConfigView)
{
    FDataSrcGridSrc = std::make_unique<TOrviPivotTableDataSrc>(ADataSrc);
    for (const auto &item : FDataSrcGridSrc->BizColGridMap()) {
        const TOrviBizField &bizField = *item->BizField();
        auto field = std::make_unique<TOrviField>();
        field->SetFieldType(bizField.FieldType());
        field->BareSetCaption(bizField.Caption());
        field->SetName(bizField.FieldName());
        // A borrowed pointer beside the owning one: the field sits on the heap, so its address
        // holds while both lists grow.
        FFieldRefs.push_back(field.get());
        FFieldList.push_back(std::move(field));
    }
    FBizObjectSet->RegiesterObserver(this);
    // The panel starts hidden, so record changes before the first Show are only noted.
    FBgPanel = new QWidget(AParent);
    FBgPanel->setObjectName(QStringLiteral("pivotTableBgPanel"));
    FBgPanel->hide();
    CreateGridAndControler(*FBgPanel, *FDataSrcGridSrc);
    if (AParent && AParent->layout())
        AParent->layout()->addWidget(FBgPanel);
    // These options last until a configuration is read, as reading clears the options first.
    PivotTableConfig().SetOptions(ADefPivotTableOptions);
    CreateConfigView(*FBgPanel, FIsFloatConfigView);
}

TOrviMultiBizObjectPivotTableView::~TOrviMultiBizObjectPivotTableView()
{
    // Null once BizObjectSetDestroying has run; the set must not be touched after that.
    if (FBizObjectSet)
        FBizObjectSet->FreeRegiesterObserver(this);
    // The QPointer is null if the parent widget has already deleted the panel, and deleting null
    // does nothing.
    delete FBgPanel.data();
}

// Showing -----------------------------------------------------------------------------------------

void TOrviMultiBizObjectPivotTableView::ReadConfig(const QString &AConfigJson)
{
    PivotTableConfig().ReadFromJson(plat::TJsonNode::Parse(AConfigJson), this);
}

void TOrviMultiBizObjectPivotTableView::Show(const QString &AParam)
{
    // The same text is not read twice, so edits made since then stay. FLastParam starts empty: a
    // first Show with an empty text reads nothing and keeps the constructor's options.
    if (AParam != FLastParam) {
        FLastParam = AParam;
        ReadConfig(AParam);
    }
    FBgPanel->show();
    UpdateDataSrc();
    UpdatePrvotConfigView(FFieldRefs);
    // Its own UpdateDataSrc call finds the flag already cleared, unless a record has changed
    // since.
    RefreshPivotTableGridData();
    if (FIsFloatConfigView)
        ShowFloatConfigView();
}

void TOrviMultiBizObjectPivotTableView::Hide()
{
    // Takes back the caption and image set by UpdateToolBar; without an earlier UpdateToolBar
    // there is no button to reset.
    if (FPivotTableBtn) {
        FPivotTableBtn->SetCaption(QStringLiteral("数据透视表"));
        FPivotTableBtn->SetImageIndex(49);
        FPivotTableBtn->Update();
    }
    FBgPanel->hide();
    if (FIsFloatConfigView && PivotTableConfigView())
        PivotTableConfigView()->hide();
}

void TOrviMultiBizObjectPivotTableView::Rebuild()
{
    // Drops the configuration only if the last Show text was not empty. After a Show with an empty
    // text and then LoadConfig, the texts are equal and the loaded configuration stays.
    Show(QString());
}

// Showing the pivot again keeps its configuration: the user's editing is
// not thrown away when the page comes back.
void TOrviMultiBizObjectPivotTableView::ActivateView(bool IsAcitve)
{
    if (!FIsFloatConfigView)
        return;
    // Passing the stored text makes the comparison in Show come out equal, so ReadConfig is
    // skipped while pending record changes are still taken in.
    if (IsAcitve)
        Show(FLastParam);
    else if (PivotTableConfigView())
        PivotTableConfigView()->hide();
}

void TOrviMultiBizObjectPivotTableView::UpdateDataSrc()
{
    if (!FNeedUpdateDataSrc)
        return;
    // Cleared before the update, so that a change reported while it runs sets the flag again and
    // is not lost.
    FNeedUpdateDataSrc = false;
    FDataSrcGridSrc->Update();
}

void TOrviMultiBizObjectPivotTableView::RefreshPivotTableGridData()
{
    UpdateDataSrc();
    TOrviPivotTableShowHelper::RefreshPivotTableGridData();
}

void TOrviMultiBizObjectPivotTableView::ShowFloatConfigView()
{
    TPivotTableConfigView *panel = PivotTableConfigView();
    TVornDataGrid *grid = PivotTableGrid();
    if (!panel || !grid)
        return;
    const QRect screen = grid->screen() ? grid->screen()->geometry() : QRect(0, 0, 1920, 1080);
    const QPoint gridTopRight = grid->mapToGlobal(QPoint(grid->width(), 0));
    // The panel starts at the grid's right edge or is pushed left to fit. On a 1920 wide screen, a
    // grid ending at 1800 and a 300 wide panel give min(1800, 1620) = 1620.
    const int left = std::min(gridTopRight.x(), screen.width() - panel->width());
    const int gridBottom = gridTopRight.y() + grid->height();
    // A grid ending at 1100 on a 1080 high screen gives 1080, so a 600 high panel starts at 480.
    const int bottom = gridBottom < screen.height() ? gridBottom : screen.height();
    panel->move(left, bottom - panel->height());
    panel->show();
    panel->raise();
}

void TOrviMultiBizObjectPivotTableView::LoadConfig(const QString &AConfigJson)
{
    // FLastParam is left alone, so a later Show with that same text keeps the configuration loaded
    // here.
    ReadConfig(AConfigJson);
    // Reading has destroyed the old labels, so the panel is brought up to the new ones before the
    // pivot follows.
    if (PivotTableConfigView())
        PivotTableConfigView()->UpdateLabelView();
    DoConfigChanged(PivotTableConfig());
}

void TOrviMultiBizObjectPivotTableView::DoConfigChanged(TOrviPivotTableConfig &AConfig)
{
    // Pending record changes go in first, so that the new configuration is computed over current
    // records.
    UpdateDataSrc();
    TOrviPivotTableShowHelper::DoConfigChanged(AConfig);
}

void TOrviMultiBizObjectPivotTableView::UpdateSysConfigList(const QStringList &ASysConfigs)
{
    if (PivotTableConfigView())
        PivotTableConfigView()->UpdateSysConfigList(ASysConfigs);
}

void TOrviMultiBizObjectPivotTableView::UpdateSysConfig(const QString &ASysConfig)
{
    if (PivotTableConfigView())
        PivotTableConfigView()->UpdateSysConfig(ASysConfig);
}

void TOrviMultiBizObjectPivotTableView::DoSysConfigChanged(const QString &ASysConfig)
{
    if (FOnSysConfigChanged)
        FOnSysConfigChanged(ASysConfig);
}

void TOrviMultiBizObjectPivotTableView::DoPopupMenu(QMenu &AMenu)
{
    if (FOnPopupMenu)
        FOnPopupMenu(AMenu, *this);
}

// Fields ------------------------------------------------------------------------------------------

TOrviField *TOrviMultiBizObjectPivotTableView::FindFieldByName(const QString &AName) const
{
    // The first match wins. Null matters to the configuration reader, which drops an ordinary
    // label whose field is not found.
    for (TOrviField *field : FFieldRefs)
        if (field->Name() == AName)
            return field;
    return nullptr;
}

TOrviField *TOrviMultiBizObjectPivotTableView::FindFieldByCaption(const QString &ACaption) const
{
    for (TOrviField *field : FFieldRefs)
        if (field->Caption() == ACaption)
            return field;
    return nullptr;
}

// The record set ------------------------------------------------------------------------------------

void TOrviMultiBizObjectPivotTableView::DataSetChanged()
{
    FNeedUpdateDataSrc = true;
    // isHidden tells of an explicit hide, not of what is on screen: a shown pivot on a page that
    // is itself hidden still updates at once. Only the source is updated here, the grid is not
    // computed again.
    if (!FBgPanel->isHidden())
        UpdateDataSrc();
}

void TOrviMultiBizObjectPivotTableView::BizObjectSetAction(TOrviBizObjectSet *, int)
{
    DataSetChanged();
}

void TOrviMultiBizObjectPivotTableView::BizObjectInserted(TOrviBizObjectSet *, TOrviBizObject *)
{
    DataSetChanged();
}

// The record still belongs to the set here; it is left out once removed.
void TOrviMultiBizObjectPivotTableView::BizObjectRemoving(TOrviBizObjectSet *, TOrviBizObject *)
{
    // DataSetChanged is not called here: with the pivot showing, it would read the leaving record
    // in again. BizObjectRemoved makes up for it.
    FNeedUpdateDataSrc = true;
}

void TOrviMultiBizObjectPivotTableView::BizObjectRemoved(TOrviBizObjectSet *, TOrviBizObject *)
{
    DataSetChanged();
}

void TOrviMultiBizObjectPivotTableView::BizObjectValueChanged(TOrviBizObjectSet *, TOrviBizObject *, TOrviBizField *)
{
    DataSetChanged();
}

void TOrviMultiBizObjectPivotTableView::BizObjectSetEndUpdate(TOrviBizObjectSet *)
{
    DataSetChanged();
}

void TOrviMultiBizObjectPivotTableView::BizObjectSetDestroying(TOrviBizObjectSet *ASet)
{
    // The set can still be called now; the destructor later sees null and leaves it alone.
    ASet->FreeRegiesterObserver(this);
    FBizObjectSet = nullptr;
}

// Toolbar ---------------------------------------------------------------------------------------------

void TOrviMultiBizObjectPivotTableView::UpdateToolBar(TOrviToolbarManager &AToolBar)
{
    // An entry is null if the toolbar lacks that button, and then matches nothing in the loop
    // below.
    const TOrviToolBarBtn *kept[] = {AToolBar.FindBtn(QStringLiteral("s_refresh")),
                                     AToolBar.FindBtn(QStringLiteral("s_exportExcel")),
                                     AToolBar.FindBtn(QStringLiteral("s_openDudedododQueryPage"))};
    // Kept for Hide, so the toolbar's button must outlive its use there.
    FPivotTableBtn = AToolBar.FindBtn(QStringLiteral("s_pivotTable"));
    AToolBar.BeginUpdate();
    // Pairs with BeginUpdate on every way out of the method.
    const auto endUpdate = qScopeGuard([&AToolBar] { AToolBar.EndUpdate(); });
    if (FPivotTableBtn) {
        FPivotTableBtn->SetCaption(QStringLiteral("数据列表"));
        FPivotTableBtn->SetImageIndex(50);
        FPivotTableBtn->Update();
    }
    for (int i = 0; i < AToolBar.BtnCount(); ++i) {
        TOrviToolBarBtn *btn = AToolBar.Btns(i);
        // Hidden buttons are passed over and keep their enabled state.
        if (btn == FPivotTableBtn || std::find(std::begin(kept), std::end(kept), btn) != std::end(kept) || !btn->Visible())
            continue;
        btn->SetEnabled(false);
        btn->Update();
    }
}

// Export, preview and print -----------------------------------------------------------------------------

void TOrviMultiBizObjectPivotTableView::SaveThroughTempFile(const QString &AFileName,
                                                            const std::function<void(const QString &)> &ASave)
{
    const QFileInfo target(AFileName);
    // In the target's folder, so that the rename stays on one file system, and with a fresh UUID,
    // so that two exports do not share a file. The suffix is kept: a.xlsx gets a temporary name
    // that also ends in .xlsx.
    const QString temp = target.absolutePath() + QStringLiteral("/.~") +
                         QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".") + target.suffix();
    // Clears up when ASave throws or the rename fails; after a good rename nothing is left under
    // this name.
    const auto removeTemp = qScopeGuard([&temp] { QFile::remove(temp); });
    ASave(temp);
    std::error_code error;
    // Replaces an existing target. If ASave returns without having written a file, it shows here
    // as an error.
    std::filesystem::rename(temp.toStdString(), target.absoluteFilePath().toStdString(), error);
    if (error)
        RaiseOrviErrorFmt(QStringLiteral("保存文件%1出错:%2"), AFileName, QString::fromStdString(error.message()));
}

void TOrviMultiBizObjectPivotTableView::SaveToExcel(const IOrviExcelSaveParams &ASaveParams,
                                                    IOrviExportExcelContentParams *AContentParams)
{
    const QString fileName = ASaveParams.GetFileName(), sheetName = ASaveParams.GetSheetName();
    TVornDataGrid &grid = *PivotTableGrid();
    // Report.XLSX has the suffix XLSX and matches. A name without a suffix goes to the grid's own
    // export, which is not given AContentParams.
    const bool isXlsx = QFileInfo(fileName).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0;
    SaveThroughTempFile(fileName, [&](const QString &ATemp) {
        if (isXlsx)
            TOrviExcelXlsxHelper::SaveSheetToXlsx(grid, sheetName, ATemp, AContentParams);
        else
            grid.SaveToExcel(ATemp, sheetName);
    });
}

void TOrviMultiBizObjectPivotTableView::SaveToCSV(const IOrviExcelSaveParams &)
{
    throw EOrviDevMethodNoImpException(QStringLiteral("PivotTableView"), QStringLiteral("SaveToCSV"));
}

void TOrviMultiBizObjectPivotTableView::UpdatePrintGridPrintRange()
{
    const QRect range = PivotTableControler()->GetPivotRange();
    TGxPrintGridRange &print = PivotTableGrid()->PageSetup().PrintRange();
    const int rowLabels = PivotTableConfig().RowLabelList().Count();
    print.TopTitleRow = range.top();
    print.TopTitleRowCount = rowLabels;
    // Without row labels the print area and its flags stay as they were; only the title rows have
    // been set, to a count of 0.
    if (rowLabels < 1)
        return;
    print.SetIsPrintAll(false);
    print.SetIsPrintSelection(false);
    print.LeftCol = range.left();
    // Both edges belong to the range: columns 1 to 5 give 5 - 1 + 1 = 5.
    print.ColCount = range.right() - range.left() + 1;
    print.TopRow = range.top();
    print.RowCount = range.bottom() - range.top() + 1;
}

template <class TWork>
void TOrviMultiBizObjectPivotTableView::WithFloatPanelHidden(TWork AWork)
{
    // Settled once, so that hiding and showing again go together; the guard shows the panel even
    // if AWork throws.
    const bool floating = FIsFloatConfigView && PivotTableConfigView();
    if (floating)
        PivotTableConfigView()->hide();
    const auto showAgain = qScopeGuard([this, floating] {
        if (floating)
            ShowFloatConfigView();
    });
    AWork();
}

void TOrviMultiBizObjectPivotTableView::Preview(TGxCustomGridPrinter &APrinterContainer, IOrviPreviewParams *)
{
    // Another kind of printer is passed over without an error.
    if (!dynamic_cast<TVornGridPrinter *>(&APrinterContainer))
        return;
    WithFloatPanelHidden([&] {
        // Worked out for each job, since the pivot's extent can change with its configuration and
        // records.
        UpdatePrintGridPrintRange();
        TOrviGridPrinterHelper::Preview(*PivotTableGrid(), APrinterContainer);
    });
}

void TOrviMultiBizObjectPivotTableView::Print(TGxCustomGridPrinter &APrinterContainer, const IOrviPrintParams &APrintParams)
{
    if (!dynamic_cast<TVornGridPrinter *>(&APrinterContainer))
        return;
    WithFloatPanelHidden([&] {
        UpdatePrintGridPrintRange();
        TOrviGridPrinterHelper::Print(*PivotTableGrid(), APrinterContainer, APrintParams);
    });
}

void RegisterPivotTableRender()
{
    TOrviMultiBizObjectSetRenderToggle::SetPivotRenderFactory(
        [](TOrviMultiBizObjectSetRenderToggle &AToggle) -> std::unique_ptr<IOrviBizObjectSetRender> {
            auto view = std::make_unique<TOrviMultiBizObjectPivotTableView>(
                AToggle.RenderParent(), AToggle.ViewParams(), AToggle.PivotTableOptions(), AToggle.DataSrcParams());
            // The handler holds a reference to the toggle, so the toggle must outlive the view.
            view->SetOnPopupMenu([&AToggle](QMenu &AMenu, IOrviBizObjectSetRender &) { AToggle.PivotPopupMenu(AMenu); });
            return view;
        });
}
