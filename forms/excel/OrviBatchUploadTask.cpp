/*
 * Runs a batch picture upload on worker threads and reports it to the dialog through events queued
 * to the main thread. A list-load task queries the forms whose match field equals one of its rows'
 * values, pairs the records with the rows and pushes an upload task for each paired row. That task
 * sends the file, then loads the form, sets its picture field and saves it. The tasks share an
 * immutable context and one finish observer, whose destructor queues the end of the batch.
 * Stopping is cooperative: the steps test CanGoOn between network calls, and the transfer is
 * handed the same test.
 */
#include "OrviBatchUploadTask.h"

#include "BatchUpdateImageView.h"
#include "CacheCanvas.h"
#include "OrviAttachmentBuffer.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizViewUrl.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExceptionMessage.h"
#include "OrviFilterItem.h"
#include "OrviFormPersister.h"
#include "OrviListForm.h"
#include "OrviNetRequest.h"
#include "OrviQueryInfo.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviThread.h"

#include <Exception.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImageReader>

#include <cmath>

namespace OrviBatchUploadTaskImpl {

// Pictures beyond this many megabytes of pixels are not decoded.
constexpr int PictureAllocationLimitMB = 256;

} // namespace OrviBatchUploadTaskImpl

// The queued event owns a copy of the context, so it may outlive the task that posted it. Updates
// posted by one thread run in the order they were posted.
void PostToBatchView(const TOrviBatchImageContextPtr &AContext, std::function<void(TBatchUpdateImageView &)> AUpdate)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [AContext, AUpdate = std::move(AUpdate)] {
            // The tests run at delivery, because the dialog may have closed or started another
            // batch while the event waited. The weak pointer is read on the main thread, where
            // widgets are destroyed, so it cannot go stale between test and use.
            TBatchUpdateImageView *view = AContext->View.data();
            if (view && view->RunsBatch(AContext->Caller.get()) && AContext->Caller->GetAllowCallBack())
                AUpdate(*view);
        },
        Qt::QueuedConnection);
}

TOrviTaskFinishObserver::~TOrviTaskFinishObserver()
{
    // A task posts while it still holds its reference, so this event queues behind the tasks' row
    // updates. The event takes its own copy of FContext, which dies with this object.
    PostToBatchView(FContext, [](TBatchUpdateImageView &AView) { AView.EndBatch(); });
}

bool TOrviBaseTask::CanGoOn() const
{
    return FContext->Caller->GetAllowCallBack();
}

void TOrviBaseTask::Post(std::function<void(TBatchUpdateImageView &)> AUpdate) const
{
    // An early test that spares the queue; PostToBatchView tests again at delivery, since a stop
    // can come in between.
    if (CanGoOn())
        PostToBatchView(FContext, std::move(AUpdate));
}

void TOrviBaseTask::LogInfo(const TOrviBatchImageRow &ARow, const QString &AMsg) const
{
    const QString line = QStringLiteral("[信息]匹配项:%1:%2").arg(ARow.MatchValue, AMsg);
    Post([line](TBatchUpdateImageView &AView) { AView.AddLogLine(line); });
}

void TOrviBaseTask::LogError(const TOrviBatchImageRow &ARow, const QString &AMsg) const
{
    const QString line = QStringLiteral("[错误]匹配项:%1:%2").arg(ARow.MatchValue, AMsg);
    const int row = ARow.RowIndex;
    // One event carries both changes, so the log line and the row mark appear together or not at
    // all. The row is captured by index, as the task may be gone by then.
    Post([line, row, AMsg](TBatchUpdateImageView &AView) {
        AView.AddLogLine(line);
        AView.MarkRowError(row, AMsg);
    });
}

void TOrviBaseTask::SetStatus(const TOrviBatchImageRow &ARow, const QString &AMsg) const
{
    const int row = ARow.RowIndex;
    Post([row, AMsg](TBatchUpdateImageView &AView) { AView.SetRowStatus(row, AMsg); });
}

TOrviFormListLoadTask::TOrviFormListLoadTask(TOrviBatchImageContextPtr AContext,
                                             TspRef<TOrviTaskFinishObserver> AFinishObserver,
                                             std::vector<TOrviBatchImageRow> ARows)
    : TOrviBaseTask(std::move(AContext), std::move(AFinishObserver)), FRows(std::move(ARows))
{
}

QString TOrviFormListLoadTask::BuildQuery(const QString &AMatchFieldName, const std::vector<TOrviBatchImageRow> &ARows)
{
    TOrviQueryFormListInfo info;
    auto *item = new TOrviFilterItem;
    info.ParamFilterManager().Add(item);
    item->SetField(AMatchFieldName);
    // Finished rows and empty values add no condition: for A, empty, B the item holds A with true
    // and B with false. Count is read before the add, which is what makes the first one true.
    for (const TOrviBatchImageRow &row : ARows)
        if (!row.Succeeded && !row.MatchValue.isEmpty())
            item->AddFilterExpression(lfoEqual, row.MatchValue, item->Count() == 0);
    return item->Count() == 0 ? QString() : info.SaveToJsonJo()->AsJson();
}

void TOrviFormListLoadTask::Execute()
{
    if (!CanGoOn())
        return;
    const QString query = BuildQuery(FContext->MatchFieldName, FRows);
    // Without a value there is nothing to ask for, so the unfinished rows fail without a request.
    if (query.isEmpty())
        return FailUnfinished(QStringLiteral("没有匹配上"));
    std::vector<QString> formIds;
    try {
        TOrviListForm list(FContext->TemplateName, 0);
        list.InitPageService(FContext->BizPageService);
        list.QueryForm(FContext->FormListQueryUrl, query);
        if (!CanGoOn())
            return;
        formIds = MatchForms(list);
    } catch (const std::exception &) {
        // A failed query fails the whole block; no upload has been queued at this point.
        return FailUnfinished(QStringLiteral("加载匹配表单列表明出错"));
    }
    // formIds runs parallel to FRows. After a stop the remaining rows are neither queued nor
    // marked.
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        if (FRows[i].Succeeded || !CanGoOn())
            continue;
        // The upload task gets its reference to the finish observer before this task gives up its
        // own, so the batch cannot end between the two stages.
        if (formIds[i].isEmpty())
            LogError(FRows[i], QStringLiteral("没有匹配上"));
        else
            FContext->Pool->PushTask(spNew<TOrviUploadTask>(FContext, FFinishObserver, FRows[i], formIds[i]), 0);
    }
}

std::vector<QString> TOrviFormListLoadTask::MatchForms(const TOrviListForm &AList) const
{
    std::vector<QString> formIds(FRows.size());
    const TOrviDataTable &table = *AList.DataTable();
    const int matchCol = table.GetDataColumnIndex(FContext->MatchFieldName);
    const int idCol = table.GetDataColumnIndex(AList.TableMap()->ObjIdFieldName);
    for (int record = 0; record < table.GetDataRowCount(); ++record) {
        const QString value = table.DataRows(record)->GetAsString(matchCol);
        // The first row with the value takes the record and the search ends, so an unfinished
        // second row with the same value is later reported as unmatched. Among several records
        // with one value the last wins: ids 7 and 9 leave 9.
        for (std::size_t i = 0; i < FRows.size(); ++i) {
            if (FRows[i].MatchValue != value)
                continue;
            formIds[i] = table.DataRows(record)->GetAsString(idCol);
            const int row = FRows[i].RowIndex;
            Post([row, id = formIds[i]](TBatchUpdateImageView &AView) { AView.SetRowFormID(row, id); });
            break;
        }
    }
    return formIds;
}

void TOrviFormListLoadTask::FailUnfinished(const QString &AMsg) const
{
    for (const TOrviBatchImageRow &row : FRows)
        if (!row.Succeeded)
            LogError(row, AMsg);
}

TOrviUploadTask::TOrviUploadTask(TOrviBatchImageContextPtr AContext, TspRef<TOrviTaskFinishObserver> AFinishObserver,
                                 TOrviBatchImageRow ARow, QString AFormID)
    : TOrviBaseTask(std::move(AContext), std::move(AFinishObserver)), FRow(std::move(ARow)),
      FFormID(std::move(AFormID))
{
}

// Rounds to the nearest percent: 1 of 3 gives 33, and 999 of 1000 already gives 100, so 100 does
// not prove that the transfer has ended.
int TOrviUploadTask::ProgressOf(std::int64_t ASent, std::int64_t ATotal)
{
    if (ATotal <= 0)
        return 100;
    return int(std::lround(double(ASent) / double(ATotal) * 100.0));
}

void TOrviUploadTask::Execute()
{
    if (!CanGoOn())
        return;
    const int row = FRow.RowIndex;
    Post([row](TBatchUpdateImageView &AView) { AView.MarkRowStarting(row); });
    LogInfo(FRow, QStringLiteral("正在上传数据"));
    // A row that brings its attachment along skips the transfer, so a repeat after a failed save
    // redoes only the form step.
    QString attachment = FRow.AttachmentInfo;
    if (attachment.isEmpty())
        attachment = Upload();
    else
        Post([row](TBatchUpdateImageView &AView) { AView.SetRowProgress(row, 100); });
    // Upload returns empty after a reported failure or a stop; either way there is nothing to
    // submit.
    if (!attachment.isEmpty() && CanGoOn())
        Submit(attachment);
}

QString TOrviUploadTask::Upload()
{
    // Must live until PostFile returns: a thumbnail lies in this folder, and the destructor
    // deletes the folder with its content.
    QTemporaryDir folder;
    const QString file = FileToSend(folder);
    if (file.isEmpty() || !CanGoOn())
        return QString();
    TOrviNetWorkObserver observer;
    // Only the begin and the progress of sending are passed on; the begin of a read would
    // overwrite the total in FSize.
    observer.OnWorkEvent = [this](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t ACount) {
        if (!IsEnd && !IsRead)
            OnWork(IsBegin, ACount);
    };
    observer.OnObseveStopIO = [this] { return !CanGoOn(); };
    try {
        std::unique_ptr<TOrviAttachmentInfo> info;
        TOrviAttachmentBuffer::GetFileBuffer().PostFile(FContext->BizPageService, observer, info,
                                                        FContext->TemplateName, QFileInfo(file).fileName(), file);
        const QString attachment = info->SaveToJson();
        const int row = FRow.RowIndex;
        // Posted before the form is saved, so the row learns of the attachment even if Submit
        // fails.
        Post([row, attachment](TBatchUpdateImageView &AView) { AView.SetRowAttachment(row, attachment); });
        return attachment;
    } catch (const std::exception &E) {
        // An exception after a stop is taken as its consequence and not held against the row.
        if (CanGoOn())
            LogError(FRow, QStringLiteral("上传文件出错:") + ExceptionMessage(E));
        return QString();
    }
}

QString TOrviUploadTask::FileToSend(const QTemporaryDir &AFolder)
{
    const QString path = FRow.ImagePath;
    if (!QFileInfo(path).isFile()) {
        LogError(FRow, QStringLiteral("文件:%1不存在").arg(path));
        return QString();
    }
    // Without a limit the file goes out undecoded, so nothing here tests whether it is a picture.
    if (!FContext->UploadLimit)
        return path;
    const TOrviUploadLimit &limit = *FContext->UploadLimit;
    QImageReader reader(path);
    // A picture that needs more memory than this reads as null and is reported like an unreadable
    // one.
    reader.setAllocationLimit(OrviBatchUploadTaskImpl::PictureAllocationLimitMB);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        LogError(FRow, QStringLiteral("上传文件出错:") + reader.errorString());
        return QString();
    }
    // Both sides must fit: under a limit of 800 × 600 a picture of that size goes out unchanged,
    // while one of 600 × 800 does not.
    if (picture.width() <= limit.LimitWidth && picture.height() <= limit.LimitHeight)
        return path;
    if (limit.RestrictType == lrtError) {
        LogError(FRow, QStringLiteral("图片超过指定大小(%1 * %2)").arg(limit.LimitWidth).arg(limit.LimitHeight));
        return QString();
    }
    // Only a thumbnail needs the folder, so failing to create it does not hinder pictures sent as
    // they are.
    if (!AFolder.isValid()) {
        LogError(FRow, QStringLiteral("上传文件出错:") + AFolder.errorString());
        return QString();
    }
    TCacheCanvas canvas;
    canvas.Thumbnail(picture, limit.LimitWidth, limit.LimitHeight);
    // Only the last suffix is dropped: a.b.jpg becomes a.b_Thumbnail.png, and that is the name the
    // upload carries.
    const QString thumbnail = AFolder.filePath(QFileInfo(path).completeBaseName() + QStringLiteral("_Thumbnail.png"));
    canvas.SaveToFile(thumbnail);
    return thumbnail;
}

void TOrviUploadTask::OnWork(bool IsBegin, std::int64_t ACount)
{
    if (IsBegin) {
        FSize = ACount;
        return;
    }
    const int progress = ProgressOf(ACount, FSize);
    // Repeated percentages are dropped to keep the main thread's queue short: of 1000000 bytes,
    // 10000 and 12000 both give 1. FProgress starts at −1, so 0 percent is posted too.
    if (progress == FProgress)
        return;
    FProgress = progress;
    const int row = FRow.RowIndex;
    Post([row, progress](TBatchUpdateImageView &AView) {
        AView.SetRowProgress(row, progress);
        AView.SetRowStatus(row, QStringLiteral("%1%").arg(progress));
    });
}

// Reads the whole form and writes it back to the same URL with one field changed.
void TOrviUploadTask::Submit(const QString &AAttachmentInfo)
{
    const QString url = TOrviBizPageServiceUrl::GetFormUri(FContext->BizPageService,
                                                           OrviUrlPathSegment(FContext->TemplateName),
                                                           OrviUrlPathSegment(FFormID));
    TOrviMasterForm form;
    SetStatus(FRow, QStringLiteral("正在获取表单数据"));
    try {
        QString json;
        TOrviFormReader::LoadForm(*FContext->BizPageService.PageService, url, json);
        form.ReadFromJsonStr(json);
    } catch (const std::exception &E) {
        return LogError(FRow, QStringLiteral("加载表单出错:%1").arg(ExceptionMessage(E)));
    }
    SetStatus(FRow, QStringLiteral("成功获取表单数据"));
    // The last point at which a stop leaves the form unchanged; a save once begun is not
    // interrupted here.
    if (!CanGoOn())
        return;
    try {
        form.SetStrPropValue(FContext->ImageFieldName, AAttachmentInfo);
        QString contentType;
        TOrviFormSaver::SaveForm(*FContext->BizPageService.PageService, url, form, contentType);
    } catch (const std::exception &E) {
        return LogError(FRow, QStringLiteral("提交表单出错:%1").arg(ExceptionMessage(E)));
    }
    const int row = FRow.RowIndex;
    Post([row](TBatchUpdateImageView &AView) { AView.MarkRowSucceeded(row); });
}
