#pragma once
// The member's login as the windows and the link see it: the store of the
// account that is open, the push link of the current login, and the
// applications the member may open.

#include "spCustomTask.h"

#include <QtCore/QString>

#include <cstdint>

class ICookieService;
class IDataObject;
class IHTTPProxyService;
class ITaskService;

class IOrviLoginInfo : public virtual IInterface
{
public:
    // Opens the store of AAccount unless it is the open one; true when a store is open.
    virtual bool LoginVIP(ITaskService *ATaskService, const QString &AAccount) = 0;
    virtual void Login(ITaskService *ATaskService, IHTTPProxyService *AProxyService, ICookieService *ACookieService,
                       IDataObject *AData) = 0;
    virtual void Loginout() = 0;
    // The task that pages the messages older than ABookmark, or none without a store.
    virtual TspRef<IThreadTask> GetHistoryMsgsTask(const QString &ASessionID, std::int32_t ABookmark,
                                                   std::int32_t ACount) = 0;
    // The application's base address, or empty.
    virtual QString GetURLFromOpenID(const QString &AOpenID) = 0;
};
