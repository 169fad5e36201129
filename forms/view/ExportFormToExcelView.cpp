/*
 * Builds a list of exportable entries and runs the export that fits the chosen one. Execute first
 * tries the shortcut for a single table in one grid; otherwise it creates the view, whose
 * constructor decides between table and grid entries, and either acts on the sole entry or shows
 * the dialog. ActOnEntry is the common way in for the buttons, the double click and Execute, and
 * it catches export errors. List rows and FEntries share their indexes, so both must keep the same
 * order.
 */
#include "ExportFormToExcelView.h"

#include "OrviExceptionMessage.h"
#include "OrviExportExcel.h"
#include "GxCustomDataGrid.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviReporter.h"
#include "OrviSession.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

TExportFormToExcelView::TExportFormToExcelView(const TspRef<IOrviSessionInfo> &ASessionInfo,
                                               TOrviUserTemplate &ATemplate,
                                               IOrviExportExcelContentParams *AExcelContentParam, bool IsCSV,
                                               TOrviUserFormBizTableManager &ABizTableManager)
    : FBizTableManager(ABizTableManager), FExcelContentParam(AExcelContentParam), FIsCSV(IsCSV),
      FSessionInfo(ASessionInfo), FTemplate(ATemplate)
{
    // The controls and their signal connections must exist before the list is filled: selecting
    // row 0 at the end runs SelectEntry. FIsTableArea must be set by then too, as SelectEntry
    // reads it.
    CreateControls();
    FIsTableArea = FIsCSV || FBizTableManager.IsInOneGrid();
    if (FIsTableArea)
        FillTableArea();
    else
        FillGridArea();
    for (const TEntry &entry : FEntries)
        lstExportArea->addItem(entry.Caption);
    if (!FEntries.empty())
        lstExportArea->setCurrentRow(0);
}

TExportFormToExcelView::~TExportFormToExcelView() = default;

void TExportFormToExcelView::CreateControls()
{
    setWindowTitle(QStringLiteral("导出选择"));
    // Shown as a layer of the page, it paints its own background.
    setAutoFillBackground(true);
    lblHint = new QLabel(QStringLiteral("请选择导出的数据"), this);
    lstExportArea = new QListWidget(this);
    lstExportArea->setObjectName(QStringLiteral("lstExportArea"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    lblTitleRowCount = new QLabel(QStringLiteral("标题行行数"), this);
    cbbTitleRowConunt = new QComboBox(this);
    cbbTitleRowConunt->setObjectName(QStringLiteral("cbbTitleRowConunt"));
    // The items run from 0 to 9 in order, so an item's index is also its number; ExportTable
    // relies on this when it reads currentIndex. One title row is preset.
    for (int i = 0; i <= 9; ++i)
        cbbTitleRowConunt->addItem(QString::number(i));
    cbbTitleRowConunt->setCurrentIndex(1);
    lblTitleRowCount->hide();
    cbbTitleRowConunt->hide();
    connect(lstExportArea, &QListWidget::currentRowChanged, this, &TExportFormToExcelView::SelectEntry);
    connect(lstExportArea, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *AItem) { ActOnEntry(lstExportArea->row(AItem)); });
    // With nothing selected the current row is -1, which ActOnEntry turns down.
    connect(btnOk, &QPushButton::clicked, this, [this] { ActOnEntry(lstExportArea->currentRow()); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblTitleRowCount);
    buttons->addWidget(cbbTitleRowConunt);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblHint);
    layout->addWidget(lstExportArea, 1);
    layout->addLayout(buttons);
    resize(320, 300);
}

void TExportFormToExcelView::FillTableArea()
{
    // A CSV list has no whole-form entry, so each of its entries has a table, which ExportCSV uses
    // without a null check.
    if (!FIsCSV)
        FEntries.push_back({QStringLiteral("整张表单")});
    // Tables without a fill direction and system tables are not offered.
    for (const TOrviTableMap *table : FTemplate.TableMaps())
        if (table->GetFillDirection() != lfdNone && !TOrviUserTemplateDesignHelper::IsSysTable(FTemplate, table))
            FEntries.push_back({table->Caption(), table});
}

void TExportFormToExcelView::FillGridArea()
{
    TOrviGridCaptions grids;
    FBizTableManager.GetGridCaptions(grids);
    for (const TOrviGridCaption &grid : grids)
        FEntries.push_back({grid.Caption, nullptr, grid.Grid});
}

void TExportFormToExcelView::SelectEntry(int AIndex)
{
    // Row 0 is the whole form when a workbook is made from tables, so the title row count applies
    // only from row 1 on. It stays hidden for CSV and for grid entries.
    const bool showTitleRows = FIsTableArea && AIndex > 0 && !FIsCSV;
    lblTitleRowCount->setVisible(showTitleRows);
    cbbTitleRowConunt->setVisible(showTitleRows);
}

bool TExportFormToExcelView::ActOnEntry(int AIndex)
{
    // Also covers the -1 of an empty selection; the chooser then stays open.
    if (AIndex < 0 || AIndex >= EntryCount())
        return false;
    try {
        // The dialog is closed only when the export returns without an exception. After a failure
        // it stays open, and another entry can be tried.
        ExportEntry(FEntries[std::size_t(AIndex)]);
    } catch (const std::exception &E) {
        OrviReporter().ShowMessage(TOrviMsgKind::Warning, QStringLiteral("导出出错:") + ExceptionMessage(E));
        return false;
    }
    done(mrOk);
    return true;
}

void TExportFormToExcelView::ExportEntry(const TEntry &AEntry)
{
    // CSV is tested first because FIsTableArea is true for it as well. Of the table entries, the
    // one without a table is the whole form, which is exported from the form's single grid; if
    // there is no such grid, nothing is written.
    if (FIsCSV)
        ExportCSV(AEntry);
    else if (!FIsTableArea)
        TOrviExportExcel::ExportFormExcel(FSessionInfo, *AEntry.Grid, AEntry.Caption, FExcelContentParam);
    else if (AEntry.TableMap)
        ExportTable(AEntry);
    else if (TGxCustomDataGrid *grid = OneGrid())
        TOrviExportExcel::ExportFormExcel(FSessionInfo, *grid, FTemplate.GetName(), FExcelContentParam);
}

void TExportFormToExcelView::ExportCSV(const TEntry &AEntry)
{
    TOrviUserFormBizObjectSet *set = FBizTableManager.GetFormObjectSet(AEntry.TableMap->Name());
    QString fileName;
    // Cancelling the file dialog is a normal return, so ActOnEntry then closes the chooser as
    // after an export.
    if (!TOrviFileDlg::GetSaveCSVFile(TOrviExportExcel::DefaultFileName(AEntry.Caption), fileName))
        return;
    // "list" becomes "list.csv", while "list.CSV" is kept as typed.
    if (!fileName.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".csv");
    set->SaveToCSV(fileName);
}

void TExportFormToExcelView::ExportTable(const TEntry &AEntry)
{
    TOrviUserFormBizObjectSet *set = FBizTableManager.GetFormObjectSet(AEntry.TableMap->Name());
    QString fileName;
    // Dots in the path would read as a file extension, so a path "a.b" is proposed as "a_b".
    if (!TOrviFileDlg::GetSaveExcelFile(TOrviExportExcel::DefaultFileName(set->GetPath().replace(u'.', u'_')),
                                        fileName))
        return;
    const int titleRows = cbbTitleRowConunt->currentIndex();
    // Only a multi-record set takes the content parameters; other sets are saved without them.
    if (auto *records = dynamic_cast<TOrviMultiBizObjectSet *>(set))
        records->SaveToExcel(fileName, AEntry.Caption, titleRows, FExcelContentParam);
    else
        set->SaveToExcel(fileName, AEntry.Caption, titleRows);
}

TGxCustomDataGrid *TExportFormToExcelView::OneGrid() const
{
    // Stays null when the manager reports no single grid, which ExportEntry checks for.
    TGxCustomDataGrid *grid = nullptr;
    FBizTableManager.IsInOneGrid(grid);
    return grid;
}

bool TExportFormToExcelView::Execute(const TspRef<IOrviSessionInfo> &ASessionInfo, TOrviUserTemplate &ATemplate,
                                     IOrviExportExcelContentParams *AExcelContentParam, bool IsCSV,
                                     TOrviUserFormBizTableManager &ABizTableManager)
{
    TGxCustomDataGrid *grid = nullptr;
    // Decided before a view is built. A null grid is passed over without an export, and the result
    // is true all the same.
    if (ATemplate.TableMaps().Count() <= 1 && ABizTableManager.IsInOneGrid(grid)) {
        if (grid)
            TOrviExportExcel::ExportFormExcel(ASessionInfo, *grid, ATemplate.GetName(), AExcelContentParam);
        return true;
    }
    TExportFormToExcelView view(ASessionInfo, ATemplate, AExcelContentParam, IsCSV, ABizTableManager);
    // The view is never shown for a single entry, but ActOnEntry still reports an error by
    // message. An empty list is shown like a list of several.
    if (view.EntryCount() == 1)
        view.ActOnEntry(0);
    else
        view.ShowDlg();
    return true;
}
