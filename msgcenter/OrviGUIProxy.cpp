#include "OrviGUIProxy.h"

#include "OrviNotify.h"
#include "frmMain.h"
#include "frmMsgPage.h"

TOrviGUIProxy::TOrviGUIProxy(TfrmMain *AForm) : FForm(AForm) {}

void TOrviGUIProxy::ClearMsgs()
{
    if (FForm)
        FForm->MsgPage()->ClearMsgs();
}

void TOrviGUIProxy::NewMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    if (FForm)
        FForm->MsgPage()->NewMsgs(ASession, AMsgs);
}

void TOrviGUIProxy::AddMsgs(IDataObject *ASession, IDataArray *AMsgs)
{
    if (FForm)
        FForm->MsgPage()->AddMsgs(ASession, AMsgs);
}

void TOrviGUIProxy::PrevMsgs(IDataObject *ASession, std::int32_t, IDataArray *AMsgs)
{
    if (FForm)
        FForm->MsgPage()->PrevMsgs(ASession, AMsgs);
}

void TOrviGUIProxy::EemptyMsg(const QString &ASessionID)
{
    if (FForm)
        FForm->MsgPage()->EmptyMsgs(ASessionID);
}

void TOrviGUIProxy::ShowForm()
{
    if (FForm)
        FForm->show();
}

void TOrviGUIProxy::FreeGUI()
{
    FForm.clear();
}

void TOrviGUIProxy::Log(ITaskService *ATaskService, const QString &AStr, const QString &ATitle)
{
    if (FForm && ATaskService)
        ATaskService->PushTask(spNew<TOrviTaskSysLog>(this, AStr, ATitle).get(), spTaskType::Append);
}
