#include "OrviMsgDBTasks.h"

#include "OrviMsgDBService.h"
#include "OrviNotify.h"

#include <utility>

TOrviTaskCustomDB::TOrviTaskCustomDB(IOrviNotify *ANotify, IMsgDBService *ADBService)
    : FNotify(ANotify), FDBService(ADBService)
{
}

void TOrviTaskCustomDB::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    if (auto *receiver = dynamic_cast<IErrorSupport *>(FNotify.get()))
        receiver->OnError(AErrObj, ACode, AMsg);
}

TOrviTaskSessionMsgs::TOrviTaskSessionMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService,
                                           IDataObject *ASessionInfo)
    : TOrviTaskCustomDB(ANotify, ADBService), FSessionInfo(ASessionInfo)
{
}

void TOrviTaskSessionMsgs::Execute(ITaskService *ATaskService)
{
    if (const TspRef<IDataArray> msgs = FDBService->GetSessionMsgs(FSessionInfo->GetS(QStringLiteral("ID"))))
        FNotify->OnAddMsgs(ATaskService, FSessionInfo.get(), msgs.get());
}

TOrviTaskGetHistoryMsgs::TOrviTaskGetHistoryMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService,
                                                 QString ASessionID, std::int32_t ABookmark, std::int32_t ACount)
    : TOrviTaskCustomDB(ANotify, ADBService), FSessionID(std::move(ASessionID)), FBookmark(ABookmark),
      FCount(ACount)
{
}

void TOrviTaskGetHistoryMsgs::Execute(ITaskService *ATaskService)
{
    const TspRef<IDataObject> session = FDBService->GetSessionInfo(FSessionID);
    const TspRef<IDataArray> msgs = session ? FDBService->GetSessionMsgs(FSessionID, FBookmark, FCount) : nullptr;
    if (msgs)
        FNotify->OnPrevMsgs(ATaskService, session.get(), msgs.get(), FBookmark);
    else
        FNotify->OnEemptyMsg(ATaskService, FSessionID);
}

TOrviTaskGetAllMsgs::TOrviTaskGetAllMsgs(IOrviNotify *ANotify, IMsgDBService *ADBService, std::int32_t ACount)
    : TOrviTaskCustomDB(ANotify, ADBService), FCount(ACount)
{
}

void TOrviTaskGetAllMsgs::Execute(ITaskService *ATaskService)
{
    FNotify->ClearMsgs(ATaskService);
    FDBService->GetMsgs(ATaskService, FNotify.get(), FCount);
}
