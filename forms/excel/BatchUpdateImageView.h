#pragma once
// The batch picture upload of a form list: the user collects rows of a
// match value and a picture file (from a folder or a spreadsheet), and each
// picture is uploaded into the picture field of the form whose match field
// equals the value. A start is one batch on a pool of four workers with a
// fresh caller as its stop signal; pausing or closing stops the caller and
// drops the pool without waiting for its workers.
//
// Grid: column 0 the row numbers, then MatchDataCol, ImageDataCol (the
// uploaded attachment description is the cell's note), ImagePathCol (its
// data is 1 once the row succeeded) and ProgressCol (the status text; its
// data is the progress percentage). A row's tag holds its matched form id.
// Main thread only.

#include "OrviBaseDlg.h"
#include "OrviInputConfig.h"
#include "OrviResourceRule.h"

#include <spInterfacedObject.h>

#include <QtCore/QString>

#include <memory>
#include <optional>

class IOrviBizView;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TOrviCaller;
class TOrviFieldMap;
class TOrviThreadPool;
class TVornDataGrid;

class TBatchUpdateImageView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    static constexpr int MatchDataCol = 1;
    static constexpr int ImageDataCol = 2;
    static constexpr int ImagePathCol = 3;
    static constexpr int ProgressCol = 4;
    static constexpr int BlockRowCount = 10;
    static constexpr int WorkerCount = 4;

    explicit TBatchUpdateImageView(QWidget *AOwner = nullptr);
    ~TBatchUpdateImageView() override;

    // Sets the dialog up, shows it modally; true when a row succeeded.
    static bool Execute(IOrviBizView &ABizView, const TOrviFieldMap *AMatchField, const TOrviFieldMap *AImageField);
    // Raises EOrviException when the fields do not fit a batch upload.
    void Setup(IOrviBizView &ABizView, const TOrviFieldMap *AMatchField, const TOrviFieldMap *AImageField);

    QString GetHabitKey() const override { return QStringLiteral("batchUpdateFormImage"); }
    void DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose) override;

    // The buttons' actions.
    void LoadByImageFile(bool IsAskClear);
    void LoadByExcel(bool IsAskClear);
    void InsertBottomRow();
    void InsertFilterDataRow();
    void DeleteSelectedRows();
    void ExecuteClick();

    // Rows from the pictures directly in AFolder, sorted by name ignoring case.
    void LoadFromFolder(const QString &AFolder);
    bool IsRunning() const { return bool(FPool); }
    bool HasSuccUploaded() const { return FHasSuccUploaded; }
    const TOrviUploadLimit *UploadLimit() const;
    TVornDataGrid &Grid() const { return *gridData; }
    QPlainTextEdit &Log() const { return *mmoLog; }
    QPushButton &ExecuteButton() const { return *btnExecute; }
    QStackedWidget &Pages() const { return *FPages; }
    // The pool of the running batch, for those who must see its end.
    TOrviThreadPool *Pool() const { return FPool.get(); }

    // The green bar over a status cell: the progress share of its width, or
    // empty for finished rows and rows without progress.
    QRect ProgressBarRect(int ARow, const QRect &ACellRect);

    // What a batch's tasks post, on the main thread.
    bool RunsBatch(const TOrviCaller *ACaller) const;
    void AddLogLine(const QString &ALine);
    void SetRowStatus(int ARow, const QString &AMsg);
    void SetRowProgress(int ARow, int AProgress);
    void MarkRowStarting(int ARow);
    void MarkRowError(int ARow, const QString &AMsg);
    void SetRowFormID(int ARow, const QString &AFormID);
    void SetRowAttachment(int ARow, const QString &AAttachmentInfo);
    void MarkRowSucceeded(int ARow);
    void EndBatch();

    static bool IsRowSucceeded(TVornDataGrid &AGrid, int ARow);

private:
    void CreateControls();
    QWidget *CreateWizard();
    QWidget *CreateDataPanel();
    void InitGrid();
    void ReadUploadLimit(const TOrviFieldMap &AImageField);
    bool AskClear(bool IsAskClear);
    void ShowDataPanel();
    void StartBatch();
    void StopBatch();
    void SetToolbarRunning(bool IsRunning);
    void DeleteEmptyRows();
    void SetRowColor(int ARow, std::uint32_t AColor);
    QString CellText(int ACol, int ARow) const;

    QStackedWidget *FPages = nullptr;
    QToolButton *btnByImageFile2 = nullptr;
    QToolButton *btnByExcel2 = nullptr;
    QToolButton *btnInsertBottomRow = nullptr;
    QToolButton *btnInsertFilterDataRow = nullptr;
    QToolButton *btnDelRow = nullptr;
    QPushButton *btnExecute = nullptr;
    TVornDataGrid *gridData = nullptr;
    QPlainTextEdit *mmoLog = nullptr;

    bool FHasSuccUploaded = false;
    QString FTemplateName;
    QString FFormListQueryUrl;
    TOrviBizPageService FBizPageService;
    std::optional<TOrviUploadLimit> FUploadLimit;
    TspRef<TOrviThreadPool> FPool;
    TspRef<TOrviCaller> FCaller;
    const TOrviFieldMap *FImageField = nullptr;
    const TOrviFieldMap *FMatchField = nullptr;
};
