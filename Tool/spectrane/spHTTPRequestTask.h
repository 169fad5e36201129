#pragma once
// Runs one HTTP request as a task on a worker thread and reports the
// answer, its progress, redirects and failures to a notify interface, on
// that worker thread. Cookies come from and go to a cookie service; the
// proxy comes from a proxy service.

#include "spCustomTask.h"
#include "spHTTPResponse.h"
#include "spProxyService.h"

class ITaskService;

namespace plat {
struct THttpRequestData;
struct THttpEvents;
struct THttpProxy;
struct THttpResult;
} // namespace plat

class IHTTPNotifySupport : public virtual IInterface
{
public:
    virtual void OnResponse(ITaskService *ATaskService, IHTTPResponse *AResponse) = 0;
    // False stops before the body is read. AHeaders holds "name=value" items.
    virtual bool OnHeaders(ITaskService *ATaskService, const QString &AContentType, const QStringList &AHeaders) = 0;
    // True follows the redirect to AURL.
    virtual bool OnRedirect(ITaskService *ATaskService, const QString &AURL) = 0;
};

enum TspWorkMode : std::uint8_t { wmRead, wmWrite };

class IProgressSupport : public virtual IInterface
{
public:
    virtual void OnWorkBegin(ITaskService *ATaskService, TspWorkMode AMode, std::int64_t AExpected) = 0;
    // False aborts the exchange.
    virtual bool OnWork(ITaskService *ATaskService, TspWorkMode AMode, std::int64_t ACount) = 0;
    virtual void OnWorkEnd(ITaskService *ATaskService) = 0;
};

class TspHTTPRequestTask : public TspCustomTask
{
public:
    // AURL is normalised with TspURL::URLEncode.
    TspHTTPRequestTask(const QString &AURL, IHTTPRequest *ARequest, IHTTPNotifySupport *ANotify,
                       IHTTPProxyService *AProxyService, ICookieService *ACookieService);

    void Execute(ITaskService *ATaskService) override;
    QString URL() const { return FURL; }

    static constexpr std::int32_t DefaultReadTimeout = 120000;
    static constexpr std::int32_t DefaultConnectTimeout = 180000;

protected:
    virtual void BeforeRequest(IHTTPRequest *ARequest, IHTTPNotifySupport *ANotify);
    virtual void DoError(const plat::THttpResult &AResult, IHTTPNotifySupport *ANotify, TspHTTPResponse *AResponse);
    virtual void DoResponse(ITaskService *ATaskService, IHTTPNotifySupport *ANotify, IHTTPResponse *AResponse);

private:
    void Run(ITaskService *ATaskService);
    plat::THttpRequestData ApplyRequest();
    plat::THttpEvents ConfigureHTTP(ITaskService *ATaskService);
    QString CookiesFor(const QString &AURL) const;
    plat::THttpProxy ProxyFor(const QString &AURL) const;
    void StoreCookies(const plat::THttpResult &AResult, TspHTTPResponse *AResponse);

    TspRef<IHTTPRequest> FRequest;
    TspRef<IHTTPNotifySupport> FNotify;
    TspRef<IProgressSupport> FProgress;
    TspRef<IHTTPProxyService> FProxyService;
    TspRef<ICookieService> FCookieService;
    QString FURL;
};
