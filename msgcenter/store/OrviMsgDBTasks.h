#pragma once
// The tasks that read the message store for the page. Their errors go to
// the notify, which discards them, so a failing store leaves the page as
// it was.

#include "spCustomTask.h"

#include <QtCore/QString>

#include <cstdint>

class IDataObject;
class IMsgDBService;
class IOrviNotify;

class TOrviTaskCustomDB : public TspCustomTask, public IErrorSupport
{
public:
    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;

protected:
    TOrviTaskCustomDB(IOrviNotify *ANotify, IMsgDBService *ADBService);

    TspRef<IOrviNotify> FNotify;
    TspRef<IMsgDBService> FDBService;
};

// After a synchronisation: the conversation's unread messages to the page.
class TOrviTaskSessionMsgs final : public TOrviTaskCustomDB
{
public:
    TOrviTaskSessionMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService, IDataObject *ASessionInfo);
    void Execute(ITaskService *ATaskService) override;

private:
    TspRef<IDataObject> FSessionInfo;
};

// The user paged back: the messages older than FBookmark, or "nothing older".
class TOrviTaskGetHistoryMsgs final : public TOrviTaskCustomDB
{
public:
    TOrviTaskGetHistoryMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService, QString ASessionID,
                            std::int32_t ABookmark, std::int32_t ACount);
    void Execute(ITaskService *ATaskService) override;

private:
    QString FSessionID;
    std::int32_t FBookmark;
    std::int32_t FCount;
};

// At login: the page emptied, then refilled from the store.
class TOrviTaskGetAllMsgs final : public TOrviTaskCustomDB
{
public:
    TOrviTaskGetAllMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService, std::int32_t ACount);
    void Execute(ITaskService *ATaskService) override;

private:
    std::int32_t FCount;
};
