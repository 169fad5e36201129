#pragma once
// The view engines of the router. The default engine fetches http and https
// addresses and hands the answer to a content processor; what no processor
// takes is shown as a web page. The product-scheme engine runs push commands
// and fetches "quillgrid://" addresses from the configured platform server
// they name. The file engine shows local files as web pages and folders in
// the folder view. Each engine owns the page-service manager of its pages.

#include "OrviBizHttpRequest.h"
#include "OrviRoute.h"

#include <memory>

class TOrviPageService;
class TOrviPageServiceManager;
class TOrviStringResponse;

// The request of an engine: the business request for a kernel mode, with
// the version, Accept "application/x-orvi"; it always reads the body.
class TOrviViewRequest : public TOrviBizHttpRequest
{
public:
    explicit TOrviViewRequest(int AKernelMode);
    void ObserverHeadersAvailable(const QString &AContentType, const TOrviHeaderList &AHeaders,
                                  bool &VContinue) override;
};

class TOrviDefViewEngine : public TOrviViewEngine
{
public:
    TOrviDefViewEngine();
    ~TOrviDefViewEngine() override;

    void InitPageApp(TOrviPageApp *APageApp) override;
    bool OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                  const QString &AHeaders, TOrviDataAccessType ADataAccessType) override;

protected:
    // Fetches AUrl without following redirects into AResponse.
    static void Fetch(TOrviViewRequest &ARequest, const QString &AUrl, const QString &AHeaders,
                      TOrviStringResponse &AResponse);
    // Hands the answer to its content processor; false when none takes it.
    bool DispatchContent(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                         TOrviStringResponse &AResponse, TOrviDataAccessType ADataAccessType);
    TOrviPageService &PageServiceOf(IOrviViewContainer &AContainer, const QString &AUrl);

    std::unique_ptr<TOrviPageServiceManager> FPageServiceList;

private:
    void Load(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark, const QString &AHeaders,
              TOrviDataAccessType ADataAccessType, int AKernelMode);
};

class TOrviQuillgridViewEngine : public TOrviDefViewEngine
{
public:
    bool OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                  const QString &AHeaders, TOrviDataAccessType ADataAccessType) override;
};

class TOrviFileEngine : public TOrviViewEngine
{
public:
    TOrviFileEngine();
    ~TOrviFileEngine() override;

    void InitPageApp(TOrviPageApp *APageApp) override;
    bool OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                  const QString &AHeaders, TOrviDataAccessType ADataAccessType) override;

    // The local path of a file address: the decoded text after the scheme.
    static QString FilePathOf(const QString &AUrl);

private:
    std::unique_ptr<TOrviPageServiceManager> FPageServiceList;
};
