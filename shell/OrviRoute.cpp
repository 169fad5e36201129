#include "OrviRoute.h"

#include "ApiView.h"
#include "FileLog.h"
#include "OrviExceptionMessage.h"
#include "OrviHttpException.h"
#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviUpdateController.h"

namespace OrviRouteModule {

constexpr int MaxRedirects = 4;

std::unique_ptr<TOrviUpdateController> &UpdateController()
{
    static std::unique_ptr<TOrviUpdateController> controller;
    return controller;
}

// Open while a navigation runs; navigations nest.
class TRouteBracket
{
public:
    TRouteBracket()
    {
        if (!UpdateController())
            TOrviRoute::CreateUpdateController();
        UpdateController()->BeginUpdate();
    }
    ~TRouteBracket()
    {
        if (UpdateController())
            UpdateController()->EndUpdate();
    }
    TRouteBracket(const TRouteBracket &) = delete;
    TRouteBracket &operator=(const TRouteBracket &) = delete;
};

} // namespace OrviRouteModule

TOrviRoute::TOrviRoute() = default;
TOrviRoute::~TOrviRoute() = default;

void TOrviRoute::InitDefViewEngine(std::unique_ptr<TOrviViewEngine> AViewEngine)
{
    FDefViewEngine = std::move(AViewEngine);
}

void TOrviRoute::Regeist(const QString &AScheme, std::unique_ptr<TOrviViewEngine> AViewEngine)
{
    for (const auto &entry : FViewEngineList)
        if (entry.first == AScheme)
            throw EListError(QStringLiteral("Duplicates not allowed"));
    FViewEngineList.emplace_back(AScheme, std::move(AViewEngine));
}

TOrviViewEngine *TOrviRoute::FindEngine(const QString &AUrl) const
{
    for (const auto &entry : FViewEngineList)
        if (AUrl.startsWith(entry.first))
            return entry.second.get();
    return FDefViewEngine.get();
}

void TOrviRoute::Navigate(IOrviViewContainer &APage, const QString &AUrl, const QString &ABookmark,
                          const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    WriteLog(QStringLiteral("Route.Navigate"), TLogLevel::Info);
    if (FPageApp)
        FPageApp->UpdateState(1);
    struct TLoadingEnd
    {
        TOrviPageApp *PageApp;
        ~TLoadingEnd()
        {
            if (PageApp)
                PageApp->UpdateState(2);
        }
    } loadingEnd{FPageApp};
    const OrviRouteModule::TRouteBracket bracket;
    try {
        Follow(APage, AUrl, ABookmark, AHeaders, ADataAccessType);
    } catch (const EOrviException &) {
        throw;
    } catch (const std::exception &E) {
        throw Exception(QStringLiteral("路由加载%1时打开失败, 原因%2").arg(AUrl, ExceptionMessage(E)));
    }
    WriteLog(QStringLiteral("Route.Navigated"), TLogLevel::Info);
}

void TOrviRoute::Follow(IOrviViewContainer &APage, const QString &AUrl, const QString &ABookmark,
                        const QString &AHeaders, TOrviDataAccessType ADataAccessType)
{
    QString url = AUrl;
    QString bookmark = ABookmark;
    int redirects = 0;
    for (;;) {
        if (redirects > OrviRouteModule::MaxRedirects)
            throw EOrviException(QStringLiteral("目前只支持跳转4次, 目前跳转到Url[%1]").arg(url));
        TOrviViewEngine *engine = FindEngine(url);
        if (!engine)
            return;
        try {
            WriteLog(QStringLiteral("ViewEngine.OpenView"), TLogLevel::Info);
            engine->OpenView(APage, url, bookmark, AHeaders, ADataAccessType);
            if (redirects > 0 && FPageApp)
                FPageApp->SetUrl(url, true);
            return;
        } catch (const EOrviRedirectException &E) {
            if (TOrviProtocol::IsOrviUrlProtocol(E.RedirectUrl))
                throw EOrviNavigateUrlException(E.RedirectUrl, false);
            QString fullUrl;
            TOrviProtocol::GetFullUrl(url, E.RedirectUrl, fullUrl, bookmark);
            url = fullUrl;
            ++redirects;
        } catch (const EOrviKernelModeException &) {
            // The engine stored another kernel for the site: open it again.
        }
    }
}

bool TOrviRoute::GetIsInRoute()
{
    const auto &controller = OrviRouteModule::UpdateController();
    return controller && controller->IsUpdating();
}

void TOrviRoute::CreateUpdateController()
{
    OrviRouteModule::UpdateController() = std::make_unique<TOrviUpdateController>();
}

void TOrviRoute::FreeUpdateController()
{
    OrviRouteModule::UpdateController().reset();
}
