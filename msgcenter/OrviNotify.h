#pragma once
// The notifications of the workers (store tasks, synchronisation, push
// link) to the windows. Each call, from any thread, only wraps itself into
// a GUI task of the task service, which runs it on the main thread through
// the GUI proxy in the order queued; ClearMsgs alone jumps the queue and is
// done before it returns, so a page is empty before the next load arrives.
// Errors handed to the notify end here: the message centre shows none.

#include "spCustomObject.h"
#include "spCustomTask.h"
#include "spTaskService.h"

#include <QtCore/QString>

#include <cstdint>

class IDataArray;
class IDataObject;
class IOrviGUIProxy;

class IOrviNotify : public virtual IInterface
{
public:
    virtual void ClearMsgs(ITaskService *ATaskService) = 0;
    virtual void OnEemptyMsg(ITaskService *ATaskService, const QString &ASessionID) = 0;
    virtual void OnAddMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs) = 0;
    virtual void OnPrevMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs,
                            std::int32_t ABookmark) = 0;
    virtual void Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle) = 0;
};

class TOrviNotify final : public TspCustomObject, public IErrorSupport, public IOrviNotify
{
public:
    explicit TOrviNotify(IOrviGUIProxy *ANotify);

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

    void ClearMsgs(ITaskService *ATaskService) override;
    void OnEemptyMsg(ITaskService *ATaskService, const QString &ASessionID) override;
    // Pushes nothing for an empty or missing array.
    void OnAddMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs) override;
    void OnPrevMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs,
                    std::int32_t ABookmark) override;
    void Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle) override;

private:
    TspRef<IOrviGUIProxy> FNotify;
};

// Shows a text as the newest message of the page-only conversation "Log"
// ("系统消息"), stamped with the current local time.
class TOrviTaskSysLog final : public TspCustomTask, public IThreadGUITask
{
public:
    TOrviTaskSysLog(IOrviGUIProxy *ANotify, QString AStr, QString ATitle);
    void Execute(ITaskService *ATaskService) override;

private:
    TspRef<IOrviGUIProxy> FNotify;
    QString FStr;
    QString FTitle;
};
