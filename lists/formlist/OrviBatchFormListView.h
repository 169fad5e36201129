#pragma once
// The dialog "批量保存": the user enters or imports many records of a
// template's master table in one grid and saves them to the server in
// batches of BatchSize rows. Rows the server rejects stay, painted red, with
// their error text (shown in the error tab when such a row becomes
// current); saved and empty rows leave the grid at the end of the run.
//
// The grid: column 0 the row numbers, column 1 the hidden check column
// "已提交", from column 2 one column per master field that is no state
// field, in field order; a read-only field's column is locked. A row's Data
// word is its mark of the running save (none, done, rejected), its Tag the
// rejection's text.
//
// The checks and uploads before saving let messages run (user input
// excluded, the dialog disabled) and stop once the dialog is gone. Pictures
// named by a local path are uploaded once per path; only files that decode
// as JPEG, PNG or BMP of at most PictureLimit bytes are sent. Main thread
// only.

#include "ApiView.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class IOrviBizView;
class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class TGxCell;
class TOrviBatchDeltDataTable;
class TOrviBatchForm;
class TOrviFieldMap;
class TOrviTableMap;
class TOrviUserTemplate;
class TVornDataGrid;

// A picture uploaded from this dialog.
struct TOrviBatchImageBufferItem
{
    QString FileInfo;
    int ImageIndex = -1;
};

// Uploaded pictures by local path.
using TOrviBatchImageBuffer = QHash<QString, TOrviBatchImageBufferItem>;

class TBatchFormListView : public TApiView
{
    Q_OBJECT
public:
    static constexpr int BatchSize = 500;
    static constexpr int CheckStatusStep = 200;
    static constexpr qint64 PictureLimit = qint64(20) << 20;
    // The state column's grid column and the first field column.
    static constexpr int StateCol = 1;
    static constexpr int FirstFieldCol = 2;

    explicit TBatchFormListView(QWidget *AOwner = nullptr);
    ~TBatchFormListView() override;

    // The dialog for the view's template, shown modally; its result.
    static int Execute(IOrviBizView &ABizView);
    // Loads a new form of the view's template and builds the grid; the
    // batches go to the view's address.
    void InitView(IOrviBizView &ABizView);

    TVornDataGrid &Grid() const { return *gridFormList; }
    QCheckBox &SkipCheckBox() const { return *chkSkipCheck; }
    QCheckBox &UpdateWhenDuplicateBox() const { return *chkUpdateWhenDuplicate; }
    QPlainTextEdit &ErrorMemo() const { return *mmoError; }
    QTabWidget &ErrorPages() const { return *pgc1; }
    QString StateInfo() const;
    // The field of a grid column; none for the first two.
    TOrviFieldMap *ColumnField(int ACol) const;

    // The toolbar's commands.
    void InsertRowClick();
    void InsertBottomRowClick();
    void DelRowClick();
    void OpenClick();
    // Imports the file into the grid as "导入文件" does once it is chosen.
    void ImportFile(const QString &AFileName);
    void SaveClick();

private:
    enum TRowMark : std::uintptr_t { rmNone, rmDone, rmRejected };
    enum class TBatchEnd { Next, Stop };

    void CreateControls();
    void CreateToolBars(QWidget &AParent);
    void InitGrid();
    void BindGridEvents();
    void CurrentRowChanged(int ARow);
    void SetEditing(bool IsEnabled);
    void SetStateInfo(const QString &AText);
    bool IsDataRowEmpty(int ARow) const;
    TRowMark RowMark(int ARow) const;
    void SetRowMark(int ARow, TRowMark AMark, const QString &ATag);
    void LocateCell(int ACol, int ARow);

    // Saving (OrviBatchFormListViewSave.cpp).
    bool CheckRows();
    bool CheckRow(int ARow);
    // False after the warning when the path names no uploadable picture.
    bool CheckPictureFile(const QString &APath, int ACol, int ARow);
    void ResetRun();
    TBatchEnd SaveBatch(int AFirst, int ALast);
    // The records of the rows; -1 when a picture stopped the batch.
    int BuildBatch(int AFirst, int ALast);
    bool BuildRecord(TOrviBatchDeltDataTable &ATable, int ARow);
    bool UploadPicture(TGxCell &ACell, int ACol, int ARow);
    void EncipherUser(TOrviBatchDeltDataTable &ATable, int ARecord);
    TBatchEnd ReadRejected(const QString &AAnswer, int AFirst, int ALast);
    void EndRun(int ALastRow);

    QToolBar *toolBarComm;
    QAction *btnInsertRow;
    QAction *btnInsertBottomRow;
    QAction *btnDelRow;
    QAction *btnOpen;
    QToolBar *toolBar1;
    QCheckBox *chkDisableClientFormula;
    QCheckBox *chkSkipCheck;
    QCheckBox *chkUpdateWhenDuplicate;
    QAction *btnSave;
    TVornDataGrid *gridFormList;
    QTabWidget *pgc1;
    QPlainTextEdit *mmoError;
    QLabel *lblStateInfo;

    IOrviBizView *FBizView = nullptr;
    QString FSaveUrl;
    std::unique_ptr<TOrviBatchForm> FForm;
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviTableMap *FMainTableMap = nullptr;
    // The field of each grid column from FirstFieldCol on.
    std::vector<TOrviFieldMap *> FColumnFields;
    bool FSplitSave = false;
    bool FIgnoreErrorSave = false;
    bool FSaveResultHasError = false;
    bool FSeverError = false;
    bool FIsDragFilling = false;
    bool FIsUserSysTemplate = false;
    TOrviBatchImageBuffer FBatchImageBuffer;
};
