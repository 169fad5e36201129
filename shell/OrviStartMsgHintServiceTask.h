#pragma once
// Starts the message centre for the member: after a member login (and each
// token update) this task, on a pool thread, asks the main window to
// initialise the service "OrviCenter" for the member account, finds the
// member's message service in the member's application list (the last row
// of type "消息服务"), logs into it with an authorisation code of the member
// and, once that login succeeded, hands the centre the login. Both requests
// are message 1140 to the main window; the task touches no window itself.
// A member logout stops the service through the main application's link.

#include "OrviLoginIntfs.h"
#include "spInterfacedObject.h"

#include <Window.h>

class TOrviOpenAPIAppCenter;

class TOrviStartMsgHintServiceTask : public TspInterfacedObject,
                                     public OrviThreadIntfs::IThreadTask,
                                     public IOrviLoginNotify
{
public:
    // AMainWindow: the main application's window, 0 when there is none.
    TOrviStartMsgHintServiceTask(const QString &AVIPAccount, const TspRef<IOrviAppInfoSupport> &ACallerAPP,
                                 plat::HWND AMainWindow, TOrviOpenAPIAppCenter &ACenter);

    void Execute() override;
    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) override;

private:
    void QueryMsgService();
    void SendRequest(const QString &APath, const plat::JsonPtr &AData) const;

    QString FMsgServiceUrl;
    QString FVIPAccount;
    plat::JsonPtr FAppListDataJO;
    TspRef<IOrviAppInfoSupport> FCallerAPP;
    plat::HWND FMainWindow;
    TOrviOpenAPIAppCenter &FCenter;
};

// Makes every member login of the main application start the task.
void InstallMsgHintService();
