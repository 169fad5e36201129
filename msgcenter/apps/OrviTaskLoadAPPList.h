#pragma once
// The application page's list and its icons. The list is built on the main
// thread from the login object's applications (local-server and cloud-space
// ones only) and the two fixed entries of the vendor's site; the icons are
// then downloaded in parallel, one request each, and reach the page one by
// one. An icon that fails, or whose answer exceeds MaxIconBytes, leaves the
// default icon.

#include "spCustomTask.h"
#include "spHTTPRequestTask.h"
#include "spLockCustom.h"
#include "spTaskService.h"

#include <QtCore/QString>

class ICookieService;
class IDataArray;
class IHTTPProxyService;
class IOrviNotify;

class TOrviTaskLoadAPPList final : public TspCustomTask, public IThreadGUITask
{
public:
    TOrviTaskLoadAPPList(IHTTPProxyService *AProxyService, ICookieService *ACookieService, IDataArray *AData,
                         IOrviNotify *ANotify);
    void Execute(ITaskService *ATaskService) override;

    // The list the page shows, for the vendor site AVendorSite ("host[:port]").
    static TspRef<IDataArray> PageList(IDataArray *AAPPs, const QString &AVendorSite);

private:
    TspRef<IDataArray> FData;
    TspRef<IOrviNotify> FNotify;
    TspRef<ICookieService> FCookieService;
    TspRef<IHTTPProxyService> FProxyService;
};

class TOrviTaskLoadIcons final : public TspCustomTask
{
public:
    TOrviTaskLoadIcons(IHTTPProxyService *AProxyService, IOrviNotify *ANotify, IDataArray *AAPPList,
                       ICookieService *ACookieService);
    void Execute(ITaskService *ATaskService) override;

private:
    TspRef<IDataArray> FAPPList;
    TspRef<IOrviNotify> FNotify;
    TspRef<ICookieService> FCookieService;
    TspRef<IHTTPProxyService> FProxyService;
};

class TOrviNotifyLoadIcon final : public TspLockCustom,
                                  public IErrorSupport,
                                  public IHTTPNotifySupport,
                                  public IProgressSupport
{
public:
    static constexpr std::int64_t MaxIconBytes = 1024 * 1024;

    TOrviNotifyLoadIcon(IOrviNotify *ANotify, QString AOpenID);

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;
    void OnResponse(ITaskService *ATaskService, IHTTPResponse *AResponse) override;
    bool OnHeaders(ITaskService *, const QString &, const QStringList &) override { return true; }
    bool OnRedirect(ITaskService *, const QString &) override { return true; }
    void OnWorkBegin(ITaskService *, TspWorkMode, std::int64_t) override {}
    // Aborts an answer that grows beyond MaxIconBytes.
    bool OnWork(ITaskService *, TspWorkMode AMode, std::int64_t ACount) override;
    void OnWorkEnd(ITaskService *) override {}

private:
    TspRef<IOrviNotify> FNotify;
    QString FOpenID;
};
