#include "OrviGUIProxy.h"

#include "OrviNotify.h"
#include "frmAppPage.h"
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

void TOrviGUIProxy::LoadAPPList(IDataArray *AAPPs)
{
    if (FForm)
        FForm->AppPage()->LoadAPPList(AAPPs);
}

void TOrviGUIProxy::LoadAPPIcon(const QString &AOpenID, std::int32_t AIconIndex)
{
    if (FForm)
        FForm->AppPage()->LoadAPPIcon(AOpenID, AIconIndex);
}

void TOrviGUIProxy::LoadAPPIcon(const QString &AOpenID, const QByteArray &APicture)
{
    if (FForm)
        FForm->AppPage()->LoadAPPIcon(AOpenID, APicture);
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
