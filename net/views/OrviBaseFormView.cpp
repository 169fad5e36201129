#include "OrviBaseFormView.h"

#include "OrviBizViewBroadcastMsg.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"

bool TOrviBaseFormView::CanClose()
{
    if (FHasDelCmd)
        return true;
    StopFormEdit();
    if (!GetIsChanged())
        return true;
    switch (QueryMsg(GetCheckSaveHint(), QStringLiteral("询问"), mbCancel, OrviButtons({mbYes, mbNo, mbCancel}))) {
    case mrYes:
        return Save();
    case mrNo:
        return true;
    default:
        return false;
    }
}

QString TOrviBaseFormView::GetCheckSaveHint()
{
    return QStringLiteral("已做了修改，退出前是否先进行保存?");
}

void TOrviBaseFormView::InitViewBroadcaster(TOrviBizViewMsgBroadcaster &ABroadcaster)
{
    TOrviPageService *service = GetPageService();
    ABroadcaster.Init(service, service ? service->GetFullTargetUrl(Url()) : Url());
}
