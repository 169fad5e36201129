#pragma once
// What the login model needs of the application shell, which installs the
// link at start: the main window (target of the cookie message 1214 and the
// login messages 1251 to 1259), the process pool, whether this process is a
// second instance, the member services after a member login, and stopping a
// named service (1141). Without a link those steps are left out.

#include "OrviThreadIntfs.h"
#include "spInterface.h"

#include <Window.h>

#include <QtCore/QString>

class IOrviAppInfoSupport;

class IOrviMainAppLink : public virtual IInterface
{
public:
    virtual plat::HWND GetMainWindow() = 0;
    virtual TspRef<OrviThreadIntfs::IThreadService> GetThreadPool() = 0;
    // Started with -MultiInstance or as a shadow process: the member login
    // belongs to the first process.
    virtual bool IsSecondaryInstance() = 0;
    // Called on a pool thread after a member login.
    virtual void StartMemberService(const QString &AAccount, const TspRef<IOrviAppInfoSupport> &AApp) = 0;
    virtual void StopService(const QString &AName) = 0;
};

TspRef<IOrviMainAppLink> GetOrviMainAppLink();
void SetOrviMainAppLink(const TspRef<IOrviMainAppLink> &ALink);
