#pragma once
// "工作表设置": edits the title rows of a sheet grid (its fixed rows, whose
// last row titles the data columns) in a grid of its own, with row
// insertion and deletion and the formatting tool bar. Nothing reaches the
// sheet before OK, which writes the rows back and makes the sheet's fixed
// row count their number. Main thread only.

#include "ApiView.h"

#include <memory>

class QLabel;
class QPushButton;
class QTabWidget;
class TGxCustomDataGrid;
class TOrviGridCopyHelper;
class TOrviGridFormatToolBar;
class TVornDataGrid;

class TSheetSettingView : public TApiView
{
    Q_OBJECT
public:
    explicit TSheetSettingView(QWidget *AOwner = nullptr);
    ~TSheetSettingView() override;

    // Runs the dialog on a sheet grid: true when it closed with OK and the
    // rows were written back; false at once, showing nothing, for none.
    static bool Execute(TGxCustomDataGrid *AGrid);

    // Copies the sheet's title rows (its data columns) into the title grid.
    void LoadGrid(TGxCustomDataGrid &AGrid);
    // Nothing to validate.
    bool CheckSave() const { return true; }
    // The title rows go back to the sheet's rows 0 onwards, from its first
    // data column on, and the fixed row count becomes their number. With no
    // title row left the sheet keeps only the one header row the grid
    // cannot do without, and nothing is copied, so its data rows survive; a
    // sheet without data columns is left as it is.
    void SaveSetting();

    TVornDataGrid &ColTitleGrid() const { return *gridColTitle; }
    TOrviGridFormatToolBar &ToolBar() const { return *tlb1; }

private:
    void CreateControls();
    void UpInsertRow();
    void DownInsertRow();
    void DeleteRows();

    TGxCustomDataGrid *FSrcGrid = nullptr;
    std::unique_ptr<TOrviGridCopyHelper> FGridColTitleCopyHelper;
    QTabWidget *pgcTable = nullptr;
    TOrviGridFormatToolBar *tlb1 = nullptr;
    TVornDataGrid *gridColTitle = nullptr;
    QPushButton *btnUpInsertCol = nullptr;
    QPushButton *btnDownInsertCol = nullptr;
    QPushButton *btnDelRow = nullptr;
    QLabel *lbl5 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
