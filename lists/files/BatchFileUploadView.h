#pragma once
// The small modal dialog "文件上传" of a batch upload: it lists the files
// (name, full path, state), uploads them one after another on a worker
// thread through an action its creator makes, shows each file's progress
// and outcome, offers to upload the failed ones again and closes itself
// half a second after a pass in which every file went up.
//
// The action tells the dialog of each file (started, progress, failed,
// succeeded) by posting to the main thread through a weak handle on the
// dialog, so nothing of a pass reaches a dialog that has gone; progress is
// coalesced on its way, so a flood of notices costs one cell write per
// percent. Stopping a pass asks the thread to terminate, which also aborts
// the file still being sent. Main thread.

#include "ApiView.h"

#include <spInterface.h>

#include <Window.h>

#include <QtCore/QStringList>

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IOrviHttpThreadAction;
class QLabel;
class QPushButton;
class QTimer;
class TGxCustomDataGrid;
class TOrviActionHttpThread;
class TOrviHttpThread;

// What the server made of one uploaded file: the attachment's description
// (TOrviAttachmentInfo) or the saved file record's main table
// (std::shared_ptr<TOrviDataTable>), as the action says.
using TOrviUploadResult = std::any;
// Told of each file uploaded, on the main thread.
using TOrviSuccUploadFileProc = std::function<void(const QString &AFile, const TOrviUploadResult &AResult)>;

// The dialog's side of a pass; actions call it on the main thread only.
class IOrviUploadHttpObserver
{
public:
    virtual ~IOrviUploadHttpObserver() = default;
    virtual void FileStarted(const QString &AFile) = 0;
    // The rounded percentage of the file's request sent so far.
    virtual void FileProgress(const QString &AFile, int APercent) = 0;
    virtual void FileFailed(const QString &AFile, const QString &AErrorMsg) = 0;
    virtual void FileSucceeded(const QString &AFile, const TOrviUploadResult &AResult) = 0;
};

// Makes the action of one pass over the files, reporting to AObserver
// while that lives.
class IOrviUploadHttpActionCreator
{
public:
    virtual ~IOrviUploadHttpActionCreator() = default;
    virtual TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                             std::weak_ptr<IOrviUploadHttpObserver> AObserver) = 0;
};

class TBatchFileUploadView : public TApiView, public IOrviUploadHttpObserver
{
    Q_OBJECT
public:
    // Posted to itself when a pass has ended.
    static constexpr unsigned PassEndedMessage = 0x0400 + 2008;
    static constexpr int CloseDelayMs = 500;

    TBatchFileUploadView(IOrviUploadHttpActionCreator &ACreator, const QStringList &AFileList,
                         TOrviSuccUploadFileProc ASuccUploadFileProc);
    ~TBatchFileUploadView() override;

    // Shows the dialog modally with the caption ATitle and returns when it
    // closes: true when every file was uploaded.
    static bool Execute(const QString &ATitle, IOrviUploadHttpActionCreator &ACreator, const QStringList &AFileList,
                        const TOrviSuccUploadFileProc &ASuccUploadFileProc);

    void FileStarted(const QString &AFile) override;
    void FileProgress(const QString &AFile, int APercent) override;
    void FileFailed(const QString &AFile, const QString &AErrorMsg) override;
    void FileSucceeded(const QString &AFile, const TOrviUploadResult &AResult) override;

    TGxCustomDataGrid &Grid() const { return *grdFiles; }
    QPushButton &CancelButton() const { return *btnCancel; }
    QPushButton &RetryButton() const { return *btnRetry; }
    QTimer &Timer() const { return *tmr1; }
    // The percentages written so far into the row's status cell.
    int ProgressWrites(int ARow) const;

    // Closing the window: at once after a stop or when every file is up,
    // otherwise when the user agrees to stop.
    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    enum TStatusColumn : int { colName = 1, colPath = 2, colState = 3 };

    void CreateControls();
    void FillGrid(const QStringList &AFileList);
    void PreparePass(const QStringList &AFileList);
    void StartThread();
    void TimerTick();
    void PassEnded();
    void ReleaseThread();
    void RetryClick();
    void CancelClick();
    // Asks whether to stop; yes stops the pass and closes with Cancel.
    bool QueryStop();
    bool IsAllDone() const;
    int FindRow(const QString &AFile) const;
    void SetState(int ARow, const QString &AText, std::uint32_t AColor);

    TGxCustomDataGrid *grdFiles;
    QPushButton *btnCancel;
    QPushButton *btnRetry;
    QLabel *lblServer;
    QLabel *imgLoad;
    QTimer *tmr1;

    int FCurUploadRow = -1;
    IOrviUploadHttpActionCreator &FUploadHttpActionCreator;
    std::unique_ptr<TOrviActionHttpThread> FPendingThread;
    TOrviHttpThread *FOperateThread = nullptr;
    bool FIsPostingAction = false;
    bool FHasCancel = false;
    bool FIsStopDownload = false;
    TOrviSuccUploadFileProc FSuccUploadFileProc;
    int FPercent = -1;
    std::vector<bool> FDone;
    std::vector<int> FProgressWrites;
    // The handle the actions hold weakly; it owns nothing.
    std::shared_ptr<IOrviUploadHttpObserver> FObserverHandle;
    plat::HWND FWindow = 0;
};

// Makes the dialog the attachment panels' uploader of several files.
void RegisterBatchFileUploadView();
