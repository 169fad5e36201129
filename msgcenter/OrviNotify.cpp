#include "OrviNotify.h"

#include "OrviGUIProxy.h"
#include "spDateTime.h"
#include "spJsonObject.h"

#include <QtCore/QDateTime>

#include <utility>

namespace {

// The common base of the notify's GUI tasks: they hold the proxy and run on
// the main thread. An error of theirs goes to the proxy, which takes none,
// so it ends there.
class TOrviTaskCustomSync : public TspCustomTask, public IThreadGUITask
{
public:
    explicit TOrviTaskCustomSync(IOrviGUIProxy *ANotify) : FNotify(ANotify) {}

protected:

    TspRef<IOrviGUIProxy> FNotify;
};

class TOrviTaskClearSessions final : public TOrviTaskCustomSync
{
public:
    using TOrviTaskCustomSync::TOrviTaskCustomSync;
    void Execute(ITaskService *) override { FNotify->ClearMsgs(); }
};

class TOrviTaskEemptyMsgs final : public TOrviTaskCustomSync
{
public:
    TOrviTaskEemptyMsgs(IOrviGUIProxy *ANotify, QString ASessionID)
        : TOrviTaskCustomSync(ANotify), FSessionID(std::move(ASessionID))
    {
    }
    void Execute(ITaskService *) override { FNotify->EemptyMsg(FSessionID); }

private:
    QString FSessionID;
};

class TOrviTaskCustomMsgs : public TOrviTaskCustomSync
{
public:
    TOrviTaskCustomMsgs(IOrviGUIProxy *ANotify, IDataObject *ASession, IDataArray *AMsgs)
        : TOrviTaskCustomSync(ANotify), FSession(ASession), FMsgs(AMsgs)
    {
    }

protected:

    TspRef<IDataObject> FSession;
    TspRef<IDataArray> FMsgs;
};

class TOrviTaskAddMsgs final : public TOrviTaskCustomMsgs
{
public:
    using TOrviTaskCustomMsgs::TOrviTaskCustomMsgs;
    void Execute(ITaskService *) override { FNotify->AddMsgs(FSession.get(), FMsgs.get()); }
};

class TOrviTaskPrevMsgs final : public TOrviTaskCustomMsgs
{
public:
    TOrviTaskPrevMsgs(IOrviGUIProxy *ANotify, IDataObject *ASession, IDataArray *AMsgs, std::int32_t ABookmark)
        : TOrviTaskCustomMsgs(ANotify, ASession, AMsgs), FBookmark(ABookmark)
    {
    }
    void Execute(ITaskService *) override { FNotify->PrevMsgs(FSession.get(), FBookmark, FMsgs.get()); }

private:
    std::int32_t FBookmark;
};

bool HasMsgs(IDataArray *AMsgs)
{
    return AMsgs && AMsgs->Length() > 0;
}

void PushGUITask(ITaskService *ATaskService, const TspRef<IThreadTask> &ATask, std::int32_t AKind)
{
    if (ATaskService)
        ATaskService->PushTask(ATask.get(), AKind);
}

} // namespace

TOrviNotify::TOrviNotify(IOrviGUIProxy *ANotify) : FNotify(ANotify) {}

void TOrviNotify::OnError(IErrorObject *, std::int32_t, const QString &)
{
    // The message centre shows no errors; the failed work leaves the windows as they were.
}

void TOrviNotify::ClearMsgs(ITaskService *ATaskService)
{
    PushGUITask(ATaskService, spNew<TOrviTaskClearSessions>(FNotify.get()), spTaskType::Urgent);
}

void TOrviNotify::OnEemptyMsg(ITaskService *ATaskService, const QString &ASessionID)
{
    PushGUITask(ATaskService, spNew<TOrviTaskEemptyMsgs>(FNotify.get(), ASessionID), spTaskType::Append);
}

void TOrviNotify::OnAddMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs)
{
    if (HasMsgs(AMsgs))
        PushGUITask(ATaskService, spNew<TOrviTaskAddMsgs>(FNotify.get(), ASession, AMsgs), spTaskType::Append);
}

void TOrviNotify::OnPrevMsgs(ITaskService *ATaskService, IDataObject *ASession, IDataArray *AMsgs,
                             std::int32_t ABookmark)
{
    if (HasMsgs(AMsgs))
        PushGUITask(ATaskService, spNew<TOrviTaskPrevMsgs>(FNotify.get(), ASession, AMsgs, ABookmark),
                    spTaskType::Append);
}

void TOrviNotify::Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle)
{
    PushGUITask(ATaskService, spNew<TOrviTaskSysLog>(FNotify.get(), AStr, ATitle), spTaskType::Append);
}

TOrviTaskSysLog::TOrviTaskSysLog(IOrviGUIProxy *ANotify, QString AStr, QString ATitle)
    : FNotify(ANotify), FStr(std::move(AStr)), FTitle(std::move(ATitle))
{
}

void TOrviTaskSysLog::Execute(ITaskService *)
{
    const QString log = QStringLiteral("Log");
    const TspRef<IDataObject> msg = TspJsonSupport::CreateObject();
    msg->SetS(QStringLiteral("conversation_id"), log);
    msg->SetS(QStringLiteral("type"), log);
    msg->SetS(QStringLiteral("title"), FTitle);
    msg->SetS(QStringLiteral("content"), FStr);
    msg->SetT(QStringLiteral("created_at"), TspDateTime::UTCToLocal(QDateTime::currentMSecsSinceEpoch()));
    const TspRef<IDataArray> msgs = TspJsonSupport::CreateArray(msg);
    const TspRef<IDataObject> session = TspJsonSupport::CreateObject();
    session->SetS(QStringLiteral("ID"), log);
    session->SetS(QStringLiteral("session_caption"), QStringLiteral("系统消息"));
    FNotify->AddMsgs(session.get(), msgs.get());
}
