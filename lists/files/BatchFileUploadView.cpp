/*
 * Runs a batch upload behind a modal dialog: each pass prepares a worker thread whose action
 * reports back through the file notices, and the grid shows every file's state. PreparePass builds
 * the thread, and StartThread hands it over either from the timer after the first show or directly
 * on a retry. When the pass ends, a message posted to the dialog's own window leads to PassEnded,
 * which starts the closing countdown or offers a retry. FDone, with one flag per grid row, is the
 * shared record that decides about closing, retrying and asking before a stop.
 */
#include "BatchFileUploadView.h"

#include "OrviAttachmentInfo.h"
#include "OrviFormAttachmentFiller.h"
#include "OrviHttpThread.h"
#include "OrviExceptionMessage.h"
#include "OrviMessageLayer.h"
#include "OrviUploadAction.h"

#include <GxCell.h>
#include <GxCustomDataGrid.h>
#include <GxGridStyle.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace BatchFileUploadViewImpl {

// Backgrounds of the status cell. SetState overwrites the previous one, so a retried file loses
// its failed colour as soon as it starts again.
constexpr std::uint32_t StartedColor = 0x00FFFF;
constexpr std::uint32_t SucceededColor = 0x008000;
constexpr std::uint32_t FailedColor = 0x0000FF;

// The attachment panels' files of one template, each as an attachment.
class TAttachmentActionCreator : public IOrviUploadHttpActionCreator
{
public:
    TAttachmentActionCreator(const TOrviBizPageService &ABizPageService, const QString &ATemplateName)
        : FBizPageService(ABizPageService), FTemplateName(ATemplateName)
    {
    }

    // Called once per pass, so a retry gets a fresh action holding only the files that failed.
    TspRef<IOrviHttpThreadAction> CreateUploadAction(const QStringList &AFileList,
                                                     std::weak_ptr<IOrviUploadHttpObserver> AObserver) override
    {
        return spNew<TOrviUploadAttachmentInfoAction>(AFileList, std::move(AObserver), FBizPageService,
                                                      FTemplateName);
    }

private:
    TOrviBizPageService FBizPageService;
    QString FTemplateName;
};

bool UploadAttachments(const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                       const QStringList &AFileList, const TOrviAttachmentProc &ASuccUploadFileProc)
{
    // The dialog keeps only a reference to the creator. A local is enough because Execute is modal
    // and returns after the dialog has closed.
    TAttachmentActionCreator creator(ABizPageService, ATemplateName);
    return TBatchFileUploadView::Execute(
        QStringLiteral("上传文件"), creator, AFileList, [&](const QString &AFile, const TOrviUploadResult &AResult) {
            // A result of another type makes any_cast throw std::bad_any_cast, which FileSucceeded
            // catches and turns into a failed row. Without a callback the cast is not even tried.
            if (ASuccUploadFileProc)
                ASuccUploadFileProc(AFile, std::any_cast<const TOrviAttachmentInfo &>(AResult));
        });
}

} // namespace BatchFileUploadViewImpl

// The observer handle has an empty deleter because the dialog's lifetime is not its business; it
// exists so that the actions' weak pointers expire when it is reset. The order in the body
// matters: the window must exist before a pass can post to it, and the rows before a notice looks
// for them. No upload starts here, only its thread is prepared.
TBatchFileUploadView::TBatchFileUploadView(IOrviUploadHttpActionCreator &ACreator, const QStringList &AFileList,
                                           TOrviSuccUploadFileProc ASuccUploadFileProc)
    : grdFiles(new TGxCustomDataGrid(this)), btnCancel(new QPushButton(QStringLiteral("中止上传"), this)),
      btnRetry(new QPushButton(QStringLiteral("重新上传失败项"), this)),
      lblServer(new QLabel(QStringLiteral("向服务器提操作申请0%"), this)), imgLoad(new QLabel(this)),
      tmr1(new QTimer(this)), FUploadHttpActionCreator(ACreator), FSuccUploadFileProc(std::move(ASuccUploadFileProc)),
      FObserverHandle(this, [](IOrviUploadHttpObserver *) {})
{
    SetCaption(QStringLiteral("文件上传"));
    CreateControls();
    FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) {
        if (AMessage.Msg == PassEndedMessage)
            PassEnded();
    });
    FillGrid(AFileList);
    PreparePass(AFileList);
}

TBatchFileUploadView::~TBatchFileUploadView()
{
    // The actions' handle goes first: nothing of a pass reaches the dialog from here on.
    FObserverHandle.reset();
    // The window goes after the thread is let go, because the pass's events post to it.
    ReleaseThread();
    plat::DeallocateHWnd(FWindow);
}

void TBatchFileUploadView::CreateControls()
{
    setObjectName(QStringLiteral("BatchFileUploadView"));
    grdFiles->setObjectName(QStringLiteral("grdFiles"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnRetry->setObjectName(QStringLiteral("btnRetry"));
    lblServer->setObjectName(QStringLiteral("lblServer"));
    imgLoad->setObjectName(QStringLiteral("imgLoad"));
    tmr1->setObjectName(QStringLiteral("tmr1"));
    setFixedSize(503, 179);
    grdFiles->SetShowHeaderMenu(false);
    grdFiles->SetShowDefaultPopupMenu(false);
    grdFiles->SetOptions(TGridOptions{goRowSelect, goFixedRowShowNo});
    grdFiles->SetAllowEdit(false);
    // Column 0 carries the row number and has no title; the other three match TStatusColumn.
    grdFiles->SetColCount(4);
    grdFiles->SetRowCount(1);
    const int widths[] = {28, 110, 250, 90};
    const QString titles[] = {QString(), QStringLiteral("文件名"), QStringLiteral("全路经"), QStringLiteral("状态")};
    for (int col = 0; col < 4; ++col) {
        grdFiles->SetColWidths(col, widths[col]);
        grdFiles->GetCells(col, 0).SetText(titles[col]);
    }
    btnRetry->hide();
    imgLoad->hide();
    // One single-shot timer serves two waits of the same length: before the first pass starts and
    // before the dialog closes after full success. TimerTick tells them apart.
    tmr1->setInterval(CloseDelayMs);
    tmr1->setSingleShot(true);
    connect(tmr1, &QTimer::timeout, this, &TBatchFileUploadView::TimerTick);
    connect(btnCancel, &QPushButton::clicked, this, &TBatchFileUploadView::CancelClick);
    connect(btnRetry, &QPushButton::clicked, this, &TBatchFileUploadView::RetryClick);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(imgLoad);
    buttons->addWidget(lblServer);
    buttons->addStretch(1);
    buttons->addWidget(btnRetry);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(grdFiles, 1);
    layout->addLayout(buttons);
}

void TBatchFileUploadView::FillGrid(const QStringList &AFileList)
{
    // Row 0 is the header, so file i sits in row i + 1 while FDone and FProgressWrites use i. With
    // three files there are four rows, and the last file is row 3, entry 2.
    grdFiles->SetRowCount(int(AFileList.size()) + 1);
    for (int i = 0; i < AFileList.size(); ++i) {
        grdFiles->GetCells(colName, i + 1).SetText(QFileInfo(AFileList[i]).fileName());
        grdFiles->GetCells(colPath, i + 1).SetText(AFileList[i]);
        grdFiles->GetCells(colState, i + 1).SetText(QStringLiteral("准备上传"));
    }
    FDone.assign(std::size_t(AFileList.size()), false);
    FProgressWrites.assign(std::size_t(AFileList.size()), 0);
}

bool TBatchFileUploadView::Execute(const QString &ATitle, IOrviUploadHttpActionCreator &ACreator,
                                   const QStringList &AFileList, const TOrviSuccUploadFileProc &ASuccUploadFileProc)
{
    TBatchFileUploadView view(ACreator, AFileList, ASuccUploadFileProc);
    view.SetCaption(ATitle);
    return view.ShowDlg();
}

// Passes.

void TBatchFileUploadView::PreparePass(const QStringList &AFileList)
{
    // Set before the thread runs, so closing the dialog during the initial delay already asks the
    // question about an upload in progress.
    FIsPostingAction = true;
    FPendingThread = std::make_unique<TOrviActionHttpThread>(
        FUploadHttpActionCreator.CreateUploadAction(AFileList, FObserverHandle));
    TOrviActionHttpThread &thread = *FPendingThread;
    thread.OnActionResultEvent = [this](TOrviHttpThread &, const QString &, const QString &) {
        // Posted rather than called, so PassEnded runs from the message loop and not inside the
        // thread's event.
        plat::PostMessage(FWindow, PassEndedMessage);
    };
    thread.OnCancel = [this](TOrviHttpThread &) {
        // With this flag set, a later reject closes without asking again.
        FHasCancel = true;
        FIsStopDownload = true;
        TApiView::done(mrCancel);
    };
    // A failure outside the files' own handling ends the pass as it stands.
    thread.OnDownLoadErrorEvent = [this](TOrviHttpThread &, const QString &AErrorMsg) {
        ShowMsgOfType(AErrorMsg, QStringLiteral("错误"), mtError);
        plat::PostMessage(FWindow, PassEndedMessage);
    };
    // FOperateThread owns nothing; clearing it here keeps QueryStop from stopping a thread that
    // has already ended.
    thread.OnTerminate = [this](TOrviHttpThread &) { FOperateThread = nullptr; };
}

void TBatchFileUploadView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // Waits until the dialog is shown. A repeated show event neither restarts a running countdown
    // nor starts a second pass, since the pending thread is gone once started.
    if (FPendingThread && !tmr1->isActive())
        tmr1->start();
}

void TBatchFileUploadView::TimerTick()
{
    // A pending thread means this is the starting delay; otherwise it is the closing one.
    if (FPendingThread)
        return StartThread();
    if (IsAllDone())
        TApiView::done(mrOk);
}

void TBatchFileUploadView::StartThread()
{
    // The move empties FPendingThread, which is how TimerTick and showEvent know that the pass has
    // begun.
    if (FPendingThread)
        FOperateThread = TOrviHttpThread::Start(std::move(FPendingThread));
}

void TBatchFileUploadView::PassEnded()
{
    // On full success FIsPostingAction stays set, which does no harm: both callers of QueryStop
    // check IsAllDone first.
    if (IsAllDone()) {
        tmr1->start();
        return;
    }
    btnRetry->show();
    btnCancel->setText(QStringLiteral("退出"));
    FIsPostingAction = false;
}

void TBatchFileUploadView::ReleaseThread()
{
    // The timer stops first so that no tick can start the pending thread during the release.
    tmr1->stop();
    FPendingThread.reset();
    TOrviHttpThread::Forget(FOperateThread);
}

void TBatchFileUploadView::RetryClick()
{
    btnRetry->hide();
    btnCancel->setText(QStringLiteral("中止上传"));
    QStringList failed;
    // Rows stay in place and finished ones are left out. With FDone as true, false, true, only the
    // path in row 2 is uploaded again.
    for (std::size_t row = 0; row < FDone.size(); ++row)
        if (!FDone[row])
            failed << grdFiles->GetCells(colPath, int(row) + 1).GetText();
    PreparePass(failed);
    StartThread();
}

// Stopping.

bool TBatchFileUploadView::IsAllDone() const
{
    // An empty list counts as all done, so closing such a dialog asks nothing.
    return std::all_of(FDone.begin(), FDone.end(), [](bool ADone) { return ADone; });
}

bool TBatchFileUploadView::QueryStop()
{
    const QString question = FIsPostingAction ? QStringLiteral("正在上传文件,确定中止上传退出吗?")
                                              : QStringLiteral("还有未上传的文件,确定退出吗?");
    if (!QueryYesNoMsg(question, QStringLiteral("询问")))
        return false;
    FIsStopDownload = true;
    FHasCancel = true;
    // Tested after the answer, not before the question, because the thread may end while the
    // question is open.
    if (FOperateThread)
        FOperateThread->StopAndTerminate();
    FPendingThread.reset();
    tmr1->stop();
    return true;
}

void TBatchFileUploadView::CancelClick()
{
    // Once every file is up the button does nothing; the closing timer ends the dialog with mrOk
    // instead.
    if (!IsAllDone() && QueryStop())
        TApiView::done(mrCancel);
}

void TBatchFileUploadView::reject()
{
    if (FHasCancel || IsAllDone() || QueryStop())
        TApiView::reject();
}

// The pass's notices.

int TBatchFileUploadView::FindRow(const QString &AFile) const
{
    // Paths are compared as exact text and the first match wins, so notices must spell a file just
    // as the list did.
    for (int row = 1; row < grdFiles->RowCount(); ++row)
        if (grdFiles->GetCells(colPath, row).GetText() == AFile)
            return row;
    return -1;
}

void TBatchFileUploadView::SetState(int ARow, const QString &AText, std::uint32_t AColor)
{
    TGxCell &cell = grdFiles->GetCells(colState, ARow);
    cell.SetText(AText);
    cell.GetStyle().SetBgColor(AColor);
}

int TBatchFileUploadView::ProgressWrites(int ARow) const
{
    // Row 1 reads entry 0. Row 0 would wrap to a huge index, for which at() throws
    // std::out_of_range.
    return FProgressWrites.at(std::size_t(ARow - 1));
}

void TBatchFileUploadView::FileStarted(const QString &AFile)
{
    FCurUploadRow = FindRow(AFile);
    // No real percentage equals -1, so the file's first notice is written even when it is 0.
    FPercent = -1;
    if (FCurUploadRow < 0) {
        ShowWarningMsg(QStringLiteral("上传的文件%1不在列表中，请联系开发人员检查").arg(AFile), QStringLiteral("警告"));
        return;
    }
    // Removes the error note that a failed earlier attempt left on the name cell.
    grdFiles->GetCells(colName, FCurUploadRow).SetPostil(QString());
    SetState(FCurUploadRow, QStringLiteral("上传中"), BatchFileUploadViewImpl::StartedColor);
    grdFiles->ChangeCurrent(QPoint(colName, FCurUploadRow), true, true);
}

void TBatchFileUploadView::FileProgress(const QString &AFile, int APercent)
{
    // Drops notices after a stop, repeats of the same percentage and those of a file other than
    // the current one. The values 40, 40, 41 cause two cell writes.
    if (FIsStopDownload || FCurUploadRow < 0 || APercent == FPercent
        || grdFiles->GetCells(colPath, FCurUploadRow).GetText() != AFile)
        return;
    FPercent = APercent;
    SetState(FCurUploadRow, QStringLiteral("上传%1%").arg(APercent), BatchFileUploadViewImpl::StartedColor);
    ++FProgressWrites[std::size_t(FCurUploadRow - 1)];
}

void TBatchFileUploadView::FileFailed(const QString &AFile, const QString &AErrorMsg)
{
    const int row = FindRow(AFile);
    if (row < 0)
        return;
    // FDone is left false, which is what makes RetryClick pick the file up again.
    grdFiles->GetCells(colName, row).SetPostil(AErrorMsg);
    SetState(row, QStringLiteral("上传失败"), BatchFileUploadViewImpl::FailedColor);
}

void TBatchFileUploadView::FileSucceeded(const QString &AFile, const TOrviUploadResult &AResult)
{
    const int row = FindRow(AFile);
    if (row < 0)
        return;
    // A callback that fails makes the file a failed one, as an upload that fails does.
    try {
        if (FSuccUploadFileProc)
            FSuccUploadFileProc(AFile, AResult);
    } catch (const std::exception &E) {
        FileFailed(AFile, ExceptionMessage(E));
        return;
    }
    SetState(row, QStringLiteral("已上传"), BatchFileUploadViewImpl::SucceededColor);
    // Set only after the callback has returned, so a file whose callback threw is uploaded again
    // on a retry.
    FDone[std::size_t(row - 1)] = true;
}

void RegisterBatchFileUploadView()
{
    // Registers a plain function; each call of it builds its own creator and dialog.
    TOrviFormAttachmentFiller::SetBatchUploader(&BatchFileUploadViewImpl::UploadAttachments);
}
