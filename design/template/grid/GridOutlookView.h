#pragma once
// "工作表设置" of the outline: a sheet grid's row and column counts, its
// fixed rows with the title rows ("表头设置"), its fixed columns with the
// row titles ("行头设置"), and per data column its name, title, formula,
// read-only and hidden flags ("列设置"). Pages are prepared lazily, each at
// most once; a prepared page's grid follows the counts typed meanwhile. The
// titles of "列设置" and the last title row of "表头设置" are kept in step.
// Nothing reaches the sheet before OK. Main thread only.

#include "ApiView.h"

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviGridCopyHelper;
class TOrviGridFormatToolBar;
class TVornDataGrid;

enum TGridTableSetPage : std::uint8_t { gtsOption, gtsTableColTitle, gtsTableRowTitle, gtsColSet };

class TGridOutlookView : public TApiView
{
    Q_OBJECT
public:
    // The columns of the column list.
    enum : std::int32_t { ColSetName = 1, ColSetTitle, ColSetFormula, ColSetReadOnly, ColSetHidden };

    explicit TGridOutlookView(QWidget *AOwner = nullptr);
    ~TGridOutlookView() override;

    // Runs the dialog on a sheet grid, starting on ADefPage: true when it
    // closed with OK and the settings were written back; false at once,
    // showing nothing, for no grid.
    static bool Execute(TGxCustomDataGrid *AGrid, TGridTableSetPage ADefPage);

    // The edits show the sheet's counts; nothing is prepared yet.
    void LoadGrid(TGxCustomDataGrid &AGrid);
    // Selects the page (any other value: "表头设置") and prepares it.
    void LocateToPage(TGridTableSetPage ADefPage);
    // The counts are whole numbers, the counts above 0 and the fixed counts
    // below them; a failure is shown, its edit focused with its text
    // selected, and answers false.
    bool CheckSave();
    void SaveSetting();

    bool ColTitlesPrepared() const { return FGridColTitleCopyHelper != nullptr; }
    bool RowTitlesPrepared() const { return FGridRowTitleCopyHelper != nullptr; }
    bool ColListFilled() const { return FColListFilled; }
    TVornDataGrid &ColTitleGrid() const { return *gridColTitle; }
    TVornDataGrid &RowTitleGrid() const { return *gridRowTitle; }
    TVornDataGrid &ColSetGrid() const { return *gridColSet; }
    TOrviGridFormatToolBar &ToolBar() const { return *tlb1; }

private:
    void CreateControls();
    QWidget *CreateColTitlePage();
    QWidget *CreateRowTitlePage();
    QWidget *CreateColSetPage();
    QLineEdit *CreateCountEdit(const char *AName, QWidget *AParent);
    void ConnectCountEdits();
    void PageChanged();
    void MoveToolBar(QWidget &APage, TVornDataGrid &AGrid);
    void PrepareColTitles();
    void PrepareRowTitles();
    void FillColList();
    void FillColListRow(std::int32_t ARow, std::int32_t ACol);
    void WriteColumn(std::int32_t ACol, std::int32_t ARow);
    void FixedRowCountChanged();
    void FixedColCountChanged();
    void RowCountChanged();
    void ColCountChanged();
    std::int32_t AskFixedCount(QLineEdit &AEdit, const QString &AQuestion);
    std::int32_t SheetCount(QLineEdit &AEdit, std::int32_t ASheetCount);
    std::int32_t ShowCount(QLineEdit &AEdit, std::int32_t AValue);
    bool CheckCountPair(QLineEdit &ACount, QLineEdit &AFixed);
    void ColTitleTextChanged(std::int32_t ACol, std::int32_t ARow);
    void ColListTextChanged(std::int32_t ACol, std::int32_t ARow);
    std::int32_t EditValue(const QLineEdit &AEdit, std::int32_t ADefault) const;

    bool FIsLoad = false;
    bool FColListFilled = false;
    TGxCustomDataGrid *FSrcGrid = nullptr;
    std::unique_ptr<TOrviGridCopyHelper> FGridColTitleCopyHelper;
    std::unique_ptr<TOrviGridCopyHelper> FGridRowTitleCopyHelper;
    QLineEdit *edtRowCount = nullptr;
    QLineEdit *edtColCount = nullptr;
    QLineEdit *edtFixedRowCount = nullptr;
    QLineEdit *edtFixedColCount = nullptr;
    QTabWidget *pgcTable = nullptr;
    QWidget *tsGridColTitle = nullptr;
    QWidget *tsGridRowTitle = nullptr;
    QWidget *tsGridColSet = nullptr;
    TOrviGridFormatToolBar *tlb1 = nullptr;
    TVornDataGrid *gridColTitle = nullptr;
    TVornDataGrid *gridRowTitle = nullptr;
    TVornDataGrid *gridColSet = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
};
