#include "OrviViewEngine.h"

#include "ApiView.h"
#include "FileLog.h"
#include "OrviExceptionMessage.h"
#include "OrviBizContentProcess.h"
#include "OrviDisPositionHandler.h"
#include "OrviHttpException.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"
#include "OrviViewContainer.h"
#include "OrviViewHooks.h"
#include "OrviWebKernelResourseDB.h"

#include <Folders.h>

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>

namespace OrviViewEngineModule {

constexpr int WebKernelMode = 2;
const QString WideAccept = QStringLiteral("application/x-orvi,text/html,*/*;q=0.8");

int KernelModeOf(TOrviDataAccessType AType)
{
    switch (AType) {
    case datCommIE: return 1;
    case datCommChrome: return 2;
    default: return 0;
    }
}

} // namespace OrviViewEngineModule

TOrviViewRequest::TOrviViewRequest(int AKernelMode) : TOrviBizHttpRequest(AKernelMode, TOrviHasVersion::With)
{}

void TOrviViewRequest::ObserverHeadersAvailable(const QString &AContentType, const TOrviHeaderList &AHeaders,
                                                bool &VContinue)
{
    Q_UNUSED(AContentType);
    Q_UNUSED(AHeaders);
    VContinue = true;
}

TOrviDefViewEngine::TOrviDefViewEngine() : FPageServiceList(std::make_unique<TOrviPageServiceManager>())
{}

TOrviDefViewEngine::~TOrviDefViewEngine() = default;

void TOrviDefViewEngine::InitPageApp(TOrviPageApp *APageApp)
{
    TOrviViewEngine::InitPageApp(APageApp);
    FPageServiceList->InitPageApp(APageApp);
}

TOrviPageService &TOrviDefViewEngine::PageServiceOf(IOrviViewContainer &AContainer, const QString &AUrl)
{
    return *FPageServiceList->GetPageService(AUrl, AContainer.GetComponent());
}

void TOrviDefViewEngine::Fetch(TOrviViewRequest &ARequest, const QString &AUrl, const QString &AHeaders,
                               TOrviStringResponse &AResponse)
{
    // An address with user-info names one host and goes to another.
    if (TOrviProtocol::HasUserInfo(AUrl))
        throw EOrviException(TOrviProtocol::UserInfoRefusal(AUrl));
    ARequest.SetUrl(AUrl);
    ARequest.GetHeaderList().AddHeaders(AHeaders);
    ARequest.IsHandleRedirect = false;
    WriteLog(QStringLiteral("GetData:") + AUrl, TLogLevel::Info);
    TOrviGetStrDataCmd cmd(AUrl, ARequest, AResponse);
    TOrviHttpCmdExecute::Execute(cmd);
    WriteLog(QStringLiteral("GotData:") + AUrl, TLogLevel::Info);
}

bool TOrviDefViewEngine::DispatchContent(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                                         TOrviStringResponse &AResponse, TOrviDataAccessType ADataAccessType)
{
    std::unique_ptr<TOrviBizContentProcessor> processor =
        TOrviBizContentProcessRegister::GetProcessor(AResponse.ContentType());
    if (!processor)
        return false;
    WriteLog(QStringLiteral("ContentProcessor.Execute"), TLogLevel::Info);
    processor->ChooseKernelMode(AResponse.Url(), OrviViewEngineModule::KernelModeOf(ADataAccessType));
    TOrviPageService &pageService = PageServiceOf(AContainer, AResponse.Url());
    processor->Execute(AContainer, pageService, AResponse.Url(), ABookmark, AResponse);
    if (AUrl != AResponse.Url() && FPageApp)
        FPageApp->SetUrl(AResponse.Url(), true);
    WriteLog(QStringLiteral("ContentProcessor.Executed"), TLogLevel::Info);
    return true;
}

bool TOrviDefViewEngine::OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                                  const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    WriteLog(QStringLiteral("viewEngine.openView"), TLogLevel::Info);
    // Never searched for on the web: the text may come from a page.
    if (!TOrviProtocol::IsValidUrl(AUrl))
        throw EOrviException(QStringLiteral("无效的Url[%1]").arg(AUrl));
    const int kernelMode = TOrviWebKernelResourseDB::GetKernelMode(AUrl, 0);
    try {
        Load(AContainer, AUrl, ABookmark, AHeaders, ADataAccessType, kernelMode);
    } catch (const EOrviNotOrviSSLException &) {
        TOrviHTMLSupport::Execute(AContainer, PageServiceOf(AContainer, AUrl), OrviViewEngineModule::WebKernelMode,
                                  AUrl);
    } catch (const EOrviServerInnerException &E) {
        if (E.ErrorCode == 406 && kernelMode == 0) {
            TOrviWebKernelResourseDB::SetKernelMode(AUrl, OrviViewEngineModule::WebKernelMode);
            throw EOrviKernelModeException(OrviViewEngineModule::WebKernelMode);
        }
        if (E.ContentType != u"text/html")
            throw;
        TOrviHTMLSupport::ExecuteHTML(AContainer, PageServiceOf(AContainer, AUrl), OrviViewEngineModule::WebKernelMode,
                                      AUrl, E.ServerErrorMsg);
    } catch (const EOrviException &) {
        throw;
    } catch (const std::exception &E) {
        throw EOrviException(ExceptionMessage(E));
    }
    return true;
}

void TOrviDefViewEngine::Load(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                              const QString &AHeaders, TOrviDataAccessType ADataAccessType, int AKernelMode)
{
    TOrviViewRequest request(AKernelMode);
    request.Accept = AKernelMode != 0 ? OrviViewEngineModule::WideAccept : QStringLiteral("application/x-orvi");
    TOrviStringResponse response;
    Fetch(request, AUrl, AHeaders, response);
    WriteLog(QStringLiteral("DisPositionHandler.Handle"), TLogLevel::Info);
    QByteArray content = response.ContentBytes();
    QBuffer contentBuffer(&content);
    contentBuffer.open(QIODevice::ReadOnly);
    if (TOrviDisPositionHandler::Handle(response, contentBuffer))
        throw EOrviClosePageException(1);
    if (DispatchContent(AContainer, AUrl, ABookmark, response, ADataAccessType))
        return;
    TOrviHTMLSupport::Execute(AContainer, PageServiceOf(AContainer, AUrl), OrviViewEngineModule::WebKernelMode, AUrl);
}

bool TOrviQuillgridViewEngine::OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                                        const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    if (AUrl.left(16).toLower() == u"quillgrid://push") {
        const QString decoded = TOrviProtocol::UrlDecode(AUrl);
        OrviViewHooks().ExecutePushCmd(FPageApp, AContainer, PageServiceOf(AContainer, decoded), decoded.mid(17));
        return true;
    }
    const QString url = TOrviProtocol::AnalyzeUrlProtocol(AUrl, nullptr);
    // A link may name any host; only a configured platform server is asked.
    if (!IsPlatformServerUrl(url))
        throw EOrviException(QStringLiteral("服务器[%1]未配置，无法打开[%2]").arg(TOrviProtocol::GetDomain(url), AUrl));
    TOrviViewRequest request(0);
    TOrviStringResponse response;
    Fetch(request, url, AHeaders, response);
    DispatchContent(AContainer, url, ABookmark, response, ADataAccessType);
    return true;
}

TOrviFileEngine::TOrviFileEngine() : FPageServiceList(std::make_unique<TOrviPageServiceManager>())
{}

TOrviFileEngine::~TOrviFileEngine() = default;

void TOrviFileEngine::InitPageApp(TOrviPageApp *APageApp)
{
    TOrviViewEngine::InitPageApp(APageApp);
    FPageServiceList->InitPageApp(APageApp);
}

QString TOrviFileEngine::FilePathOf(const QString &AUrl)
{
    const QString rest = TOrviProtocol::DeleteProtocol(AUrl);
    return rest.isEmpty() ? QString() : plat::ToFilePath(TOrviProtocol::UrlDecode(rest));
}

bool TOrviFileEngine::OpenView(IOrviViewContainer &AContainer, const QString &AUrl, const QString &ABookmark,
                               const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    Q_UNUSED(ABookmark);
    Q_UNUSED(AHeaders);
    Q_UNUSED(ADataAccessType);
    TOrviPageService &pageService = *FPageServiceList->GetPageService(AUrl, AContainer.GetComponent());
    const QString path = FilePathOf(AUrl);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        TOrviHTMLSupport::Execute(AContainer, pageService, OrviViewEngineModule::WebKernelMode, AUrl);
    else
        OrviViewHooks().ShowFolder(AContainer, pageService, AUrl);
    return true;
}
