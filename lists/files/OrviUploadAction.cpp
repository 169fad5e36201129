/*
 * Uploads a list of files on a worker thread and reports to a dialog on the main thread. Execute
 * hands the files in order to the subclass's UploadFile, with an observer that turns transfer
 * counts into percentages, and posts start, success, failure and progress as queued calls. These
 * run in posting order, so a file's start reaches the dialog before its percentages and its
 * outcome. The two threads share the lock-guarded progress record; the dialog is reached through a
 * weak pointer locked on the main thread.
 */
#include "OrviUploadAction.h"

#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviDataTable.h"
#include "OrviExceptionMessage.h"
#include "OrviFileFormHelper.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>

#include <cmath>
#include <mutex>

// The percentage of the file in progress, written by the worker and taken
// by the main thread; a post is in flight while Posted is set.
struct TOrviUploadBaseAction::TProgress
{
    std::mutex Lock;
    QString File;
    int Percent = 0;
    bool Posted = false;
    // Worker only: the size of the request being sent and the last percentage.
    std::int64_t Size = 0;
    // -1 matches no percentage, so a first 0 is reported too.
    int LastPercent = -1;
};

TOrviUploadBaseAction::TOrviUploadBaseAction(const QStringList &AFileList,
                                             std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                                             const TOrviBizPageService &ABizPageService)
    : FFileList(AFileList), FUploadHttpObserver(std::move(AObserver)), FBizPageService(ABizPageService),
      FProgress(std::make_shared<TProgress>())
{
    if (ABizPageService.ResourceRule)
        FResourceRule.Assign(*ABizPageService.ResourceRule);
    // The copied record still points at the caller's rules, which may go before the worker ends;
    // from here it points at the action's own, left as constructed when the caller had none.
    FBizPageService.ResourceRule = &FResourceRule;
}

TOrviUploadBaseAction::~TOrviUploadBaseAction() = default;

bool TOrviUploadBaseAction::Stopped() const
{
    return FThread && FThread->Terminated();
}

QString TOrviUploadBaseAction::Execute(const TOrviNetWorkObserver &AObserver, QString &)
{
    const TOrviNetWorkObserver observer = FileObserver(AObserver);
    for (const QString &file : FFileList) {
        if (Stopped())
            break;
        // Set before UploadFile, because the progress callback reads it to tell whose percentage
        // it has.
        FCurFile = file;
        Post([file](IOrviUploadHttpObserver &AUploadObserver) { AUploadObserver.FileStarted(file); });
        try {
            TOrviUploadResult result = UploadFile(file, observer);
            Post([file, result = std::move(result)](IOrviUploadHttpObserver &AUploadObserver) {
                AUploadObserver.FileSucceeded(file, result);
            });
        } catch (const std::exception &E) {
            // A stop aborts the file being sent; it is no failure of the file.
            if (Stopped())
                break;
            // The exception ends here and the loop goes on, so Execute returns normally and the
            // dialog learns of the failure through FileFailed.
            FErrorMessage = ExceptionMessage(E);
            Post([file, message = FErrorMessage](IOrviUploadHttpObserver &AUploadObserver) {
                AUploadObserver.FileFailed(file, message);
            });
        }
    }
    return QString();
}

void TOrviUploadBaseAction::Post(std::function<void(IOrviUploadHttpObserver &AObserver)> ANotice) const
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // The application object as context makes the notice run in its thread's event loop, never
    // inside this call.
    QMetaObject::invokeMethod(
        app,
        [observer = FUploadHttpObserver, notice = std::move(ANotice)] {
            if (const std::shared_ptr<IOrviUploadHttpObserver> target = observer.lock())
                notice(*target);
        },
        Qt::QueuedConnection);
}

TOrviNetWorkObserver TOrviUploadBaseAction::FileObserver(const TOrviNetWorkObserver &AObserver) const
{
    TOrviNetWorkObserver observer;
    observer.OnObseveStopIO = AObserver.OnObseveStopIO;
    // Captures this, so the observer must not outlive the action; the progress record is shared
    // because a posted notice can run after the action is gone.
    observer.OnWorkEvent = [this, progress = FProgress](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t ACount) {
        if (IsRead || IsEnd || Stopped())
            return;
        if (IsBegin) {
            progress->Size = ACount;
            progress->LastPercent = -1;
            return;
        }
        if (progress->Size <= 0)
            return;
        // nearbyint sends halves to the even neighbour in the default rounding mode: 1 of 8 bytes
        // is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
        const int percent = int(std::nearbyint(double(ACount) / double(progress->Size) * 100));
        if (percent == progress->LastPercent)
            return;
        progress->LastPercent = percent;
        std::lock_guard lock(progress->Lock);
        // A post still pending from an earlier file was queued ahead of this file's FileStarted,
        // so it does not count and a new one is queued behind that notice.
        const bool inFlight = progress->Posted && progress->File == FCurFile;
        progress->File = FCurFile;
        progress->Percent = percent;
        if (inFlight)
            return;
        progress->Posted = true;
        Post([progress](IOrviUploadHttpObserver &AUploadObserver) {
            QString file;
            int value = 0;
            {
                // Posted is cleared under the same lock as the read: a percentage stored later
                // finds it false and queues its own post, so the last value is not lost.
                std::lock_guard taking(progress->Lock);
                progress->Posted = false;
                file = progress->File;
                value = progress->Percent;
            }
            AUploadObserver.FileProgress(file, value);
        });
    };
    return observer;
}

TOrviUploadAttachmentInfoAction::TOrviUploadAttachmentInfoAction(const QStringList &AFileList,
                                                                 std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                                                                 const TOrviBizPageService &ABizPageService,
                                                                 const QString &ATemplateName)
    : TOrviUploadBaseAction(AFileList, std::move(AObserver), ABizPageService), FTemplateName(ATemplateName)
{
}

TOrviUploadResult TOrviUploadAttachmentInfoAction::UploadFile(const QString &AFile,
                                                              const TOrviNetWorkObserver &AObserver)
{
    std::unique_ptr<TOrviAttachmentInfo> info;
    TOrviAttachmentBuffer::GetFileBuffer().PostFile(BizPageService(), AObserver, info, FTemplateName,
                                                    QFileInfo(AFile).fileName(), AFile);
    // A null info still counts as success and yields an empty record.
    return info ? *info : TOrviAttachmentInfo();
}

TOrviUploadAction::TOrviUploadAction(const QStringList &AFileList, std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                                     const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                                     const QString &ACurFolderID, const QString &AFolderPath)
    : TOrviUploadBaseAction(AFileList, std::move(AObserver), ABizPageService), FCurFolderID(ACurFolderID),
      FFolderPath(AFolderPath), FTemplateName(ATemplateName)
{
}

TOrviUploadResult TOrviUploadAction::UploadFile(const QString &AFile, const TOrviNetWorkObserver &AObserver)
{
    std::shared_ptr<TOrviDataTable> saved;
    TOrviFileFormHelper::NewFileForm(BizPageService(), FTemplateName, FCurFolderID, FFolderPath, AFile, AObserver,
                                     [&saved](std::unique_ptr<TOrviDataTable> ATable, TOrviDataRow &) {
                                         // The table becomes shared because the posted notice sits
                                         // in a std::function, whose captures must be copyable.
                                         saved = std::move(ATable);
                                     });
    return saved;
}
