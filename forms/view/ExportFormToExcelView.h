#pragma once
// The export chooser "导出选择" of a sheet form: what goes to a workbook or
// a CSV file, the whole form as laid out on its sheet, one detail table's
// records, or one of the form's grids. It asks only when there is a choice:
// with one entry it acts at once, and a template of one table in one grid
// is exported whole without it (as a workbook even when CSV was asked).
//
// Entries are tables (when exporting CSV or when the whole form lies in one
// grid: "整张表单" first unless exporting CSV, then each detail table that
// is no system table) or grids (one per grid of the form, by its caption).
// An export that fails says "导出出错:<message>" and the chooser stays
// open. Main thread only.

#include "ApiView.h"
#include "spInterface.h"

#include <vector>

class IOrviExportExcelContentParams;
class IOrviSessionInfo;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TGxCustomDataGrid;
class TOrviTableMap;
class TOrviUserFormBizTableManager;
class TOrviUserTemplate;

class TExportFormToExcelView : public TApiView
{
    Q_OBJECT
public:
    TExportFormToExcelView(const TspRef<IOrviSessionInfo> &ASessionInfo, TOrviUserTemplate &ATemplate,
                           IOrviExportExcelContentParams *AExcelContentParam, bool IsCSV,
                           TOrviUserFormBizTableManager &ABizTableManager);
    ~TExportFormToExcelView() override;

    // True.
    static bool Execute(const TspRef<IOrviSessionInfo> &ASessionInfo, TOrviUserTemplate &ATemplate,
                        IOrviExportExcelContentParams *AExcelContentParam, bool IsCSV,
                        TOrviUserFormBizTableManager &ABizTableManager);

    int EntryCount() const { return int(FEntries.size()); }
    // Exports the entry; true when it succeeded, else the error was shown.
    bool ActOnEntry(int AIndex);

    QLabel *lblHint = nullptr;
    QListWidget *lstExportArea = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *lblTitleRowCount = nullptr;
    QComboBox *cbbTitleRowConunt = nullptr;

private:
    // A table entry holds its table ("整张表单" none), a grid entry its grid.
    struct TEntry
    {
        QString Caption;
        const TOrviTableMap *TableMap = nullptr;
        TGxCustomDataGrid *Grid = nullptr;
    };

    void CreateControls();
    void FillTableArea();
    void FillGridArea();
    void SelectEntry(int AIndex);
    void ExportEntry(const TEntry &AEntry);
    void ExportCSV(const TEntry &AEntry);
    void ExportTable(const TEntry &AEntry);
    TGxCustomDataGrid *OneGrid() const;

    TOrviUserFormBizTableManager &FBizTableManager;
    IOrviExportExcelContentParams *FExcelContentParam;
    bool FIsCSV;
    bool FIsTableArea = false;
    TspRef<IOrviSessionInfo> FSessionInfo;
    TOrviUserTemplate &FTemplate;
    std::vector<TEntry> FEntries;
};
