#pragma once
// The actions of a batch upload pass (TBatchFileUploadView). On the worker
// thread an action uploads its files one after another; a failed file
// never ends the pass, a stop of the thread ends it before the next file.
// What one upload means is the subclass's: an attachment of a template, or
// a new record of a folder's file template.
//
// An action keeps its own copies of what it works with (the paths, the
// page's record with its resource rules) and only a weak handle on the
// dialog: each notice is posted to the main thread and dropped there when
// the dialog has gone. Progress is posted as the rounded percentage of the
// file's request, one post in flight per file, so the main thread writes
// each percentage once however many notices the transfer sends.

#include "BatchFileUploadView.h"
#include "OrviHttpThread.h"
#include "OrviResourceRule.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TOrviUploadBaseAction : public TOrviHttpThreadActionAction
{
public:
    TOrviUploadBaseAction(const QStringList &AFileList, std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                          const TOrviBizPageService &ABizPageService);
    ~TOrviUploadBaseAction() override;

    // The worker's pass; its result is empty.
    QString Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType) override;

protected:
    // One file, on the worker; raises when it did not go up.
    virtual TOrviUploadResult UploadFile(const QString &AFile, const TOrviNetWorkObserver &AObserver) = 0;
    // The calling page's record, pointing at the action's copy of its rules.
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

private:
    struct TProgress;

    void Post(std::function<void(IOrviUploadHttpObserver &AObserver)> ANotice) const;
    // The observer of one file's request: the stop of the thread's, and
    // the percentages for the dialog.
    TOrviNetWorkObserver FileObserver(const TOrviNetWorkObserver &AObserver) const;
    bool Stopped() const;

    QString FCurFile;
    QStringList FFileList;
    QString FErrorMessage;
    std::weak_ptr<IOrviUploadHttpObserver> FUploadHttpObserver;
    TOrviResourceRule FResourceRule;
    TOrviBizPageService FBizPageService;
    std::shared_ptr<TProgress> FProgress;
};

// Each file as an attachment of ATemplateName through the process's
// attachment buffer; the result is its TOrviAttachmentInfo.
class TOrviUploadAttachmentInfoAction : public TOrviUploadBaseAction
{
public:
    TOrviUploadAttachmentInfoAction(const QStringList &AFileList, std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                                    const TOrviBizPageService &ABizPageService, const QString &ATemplateName);

protected:
    TOrviUploadResult UploadFile(const QString &AFile, const TOrviNetWorkObserver &AObserver) override;

private:
    QString FTemplateName;
};

// Each file as a new record of the folder's file template ATemplateName;
// the result is the saved main table (std::shared_ptr<TOrviDataTable>).
class TOrviUploadAction : public TOrviUploadBaseAction
{
public:
    TOrviUploadAction(const QStringList &AFileList, std::weak_ptr<IOrviUploadHttpObserver> AObserver,
                      const TOrviBizPageService &ABizPageService, const QString &ATemplateName,
                      const QString &ACurFolderID, const QString &AFolderPath);

protected:
    TOrviUploadResult UploadFile(const QString &AFile, const TOrviNetWorkObserver &AObserver) override;

private:
    QString FCurFolderID;
    QString FFolderPath;
    QString FTemplateName;
};
