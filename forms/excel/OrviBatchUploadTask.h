#pragma once
// The tasks of a batch picture upload. A batch is one start of the batch
// dialog: list-load tasks (one per block of ten rows) find the forms of the
// rows' match values and queue one upload task per matched row on the same
// pool; an upload task sends the picture and saves it into its form.
//
// Tasks never touch the dialog: every status, progress, log line, row mark
// and attachment note is posted to the main thread, tagged with the batch's
// caller, and dropped there unless the dialog still lives, still runs that
// batch and the caller still allows callbacks. The rows a task works on are
// copied when the batch starts, so workers read nothing the user may edit.
// Every task holds the batch's finish observer; the last release posts the
// end of the batch.

#include "OrviInputConfig.h"
#include "OrviResourceRule.h"
#include "OrviThreadIntfs.h"
#include "spInterfacedObject.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBatchUpdateImageView;
class TOrviCaller;
class TOrviListForm;
class QTemporaryDir;

// A data row as the batch found it.
struct TOrviBatchImageRow
{
    int RowIndex = 0;
    QString MatchValue;
    QString ImagePath;
    // The attachment description an earlier run uploaded; empty for none.
    QString AttachmentInfo;
    bool Succeeded = false;
};

// What every task of one batch shares, fixed when the batch starts.
struct TOrviBatchImageContext
{
    QPointer<TBatchUpdateImageView> View;
    TspRef<TOrviCaller> Caller;
    // Borrowed: only tasks running on the pool's workers, which hold it,
    // use it, and holding it here would keep queued tasks alive in a cycle.
    OrviThreadIntfs::IThreadService *Pool = nullptr;
    TOrviBizPageService BizPageService;
    QString TemplateName;
    QString FormListQueryUrl;
    QString MatchFieldName;
    QString ImageFieldName;
    // None uploads the pictures as they are.
    std::optional<TOrviUploadLimit> UploadLimit;
};
using TOrviBatchImageContextPtr = std::shared_ptr<const TOrviBatchImageContext>;

// Runs AUpdate on the main thread with the dialog, unless the dialog is
// gone, runs another batch or the batch was stopped. Any thread.
void PostToBatchView(const TOrviBatchImageContextPtr &AContext, std::function<void(TBatchUpdateImageView &)> AUpdate);

// Its last release ends the batch on the main thread.
class TOrviTaskFinishObserver : public TspInterfacedObject
{
public:
    explicit TOrviTaskFinishObserver(TOrviBatchImageContextPtr AContext) : FContext(std::move(AContext)) {}
    ~TOrviTaskFinishObserver() override;

private:
    TOrviBatchImageContextPtr FContext;
};

class TOrviBaseTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviBaseTask(TOrviBatchImageContextPtr AContext, TspRef<TOrviTaskFinishObserver> AFinishObserver)
        : FContext(std::move(AContext)), FFinishObserver(std::move(AFinishObserver))
    {
    }

protected:
    bool CanGoOn() const;
    // Posted to the row: an information or an error line of the log; an
    // error also becomes the row's status, on red.
    void LogInfo(const TOrviBatchImageRow &ARow, const QString &AMsg) const;
    void LogError(const TOrviBatchImageRow &ARow, const QString &AMsg) const;
    void SetStatus(const TOrviBatchImageRow &ARow, const QString &AMsg) const;
    void Post(std::function<void(TBatchUpdateImageView &)> AUpdate) const;

    TOrviBatchImageContextPtr FContext;
    TspRef<TOrviTaskFinishObserver> FFinishObserver;
};

// One block of rows: finds their forms and queues their uploads.
class TOrviFormListLoadTask final : public TOrviBaseTask
{
public:
    TOrviFormListLoadTask(TOrviBatchImageContextPtr AContext, TspRef<TOrviTaskFinishObserver> AFinishObserver,
                          std::vector<TOrviBatchImageRow> ARows);

    void Execute() override;

    // The query body: one filter item on the match field, an equality per
    // non-empty match value of the unfinished rows (the first with isAnd
    // true, the rest false); empty when there is no such value.
    static QString BuildQuery(const QString &AMatchFieldName, const std::vector<TOrviBatchImageRow> &ARows);

private:
    // Each record's form id goes to the first row of its match value.
    std::vector<QString> MatchForms(const TOrviListForm &AList) const;
    void FailUnfinished(const QString &AMsg) const;

    std::vector<TOrviBatchImageRow> FRows;
};

// One row: uploads its picture (unless an earlier run did) and saves the
// picture field of its form.
class TOrviUploadTask final : public TOrviBaseTask
{
public:
    TOrviUploadTask(TOrviBatchImageContextPtr AContext, TspRef<TOrviTaskFinishObserver> AFinishObserver,
                    TOrviBatchImageRow ARow, QString AFormID);

    void Execute() override;

    // The share sent in whole percents; a total of 0 counts as all sent.
    static int ProgressOf(std::int64_t ASent, std::int64_t ATotal);

private:
    // The attachment description, or empty after a reported failure.
    QString Upload();
    // The file to send: the picture, or its thumbnail in AFolder (private
    // to the task, so no file of the user's is touched) when the limit
    // scales it down; empty after a reported failure.
    QString FileToSend(const QTemporaryDir &AFolder);
    // A report of the sending: the begin gives the total, later ones the
    // bytes sent.
    void OnWork(bool IsBegin, std::int64_t ACount);
    void Submit(const QString &AAttachmentInfo);

    TOrviBatchImageRow FRow;
    QString FFormID;
    int FProgress = -1;
    std::int64_t FSize = 0;
};
