#include "OrviViewHooks.h"

#include "FileLog.h"
#include "OrviPageService.h"

#include <QtCore/QString>

namespace OrviViewHooksDefaults {

void Missing(const QString &AWhat, const QString &AUrl)
{
    WriteLog(QStringLiteral("%1: no view installed for [%2]").arg(AWhat, AUrl), TLogLevel::Warn);
}

TOrviViewHooks Make()
{
    TOrviViewHooks hooks;
    hooks.ShowWebPage = [](IOrviViewContainer &, TOrviPageService &, int, const QString &AUrl) {
        Missing(QStringLiteral("WebView"), AUrl);
    };
    hooks.ShowHTML = [](IOrviViewContainer &, TOrviPageService &, int, const QString &AUrl, const QString &) {
        Missing(QStringLiteral("WebView"), AUrl);
    };
    hooks.ShowFolder = [](IOrviViewContainer &, TOrviPageService &, const QString &AUrl) {
        Missing(QStringLiteral("FolderView"), AUrl);
    };
    hooks.ExecutePushCmd = [](TOrviPageApp *, IOrviViewContainer &, TOrviPageService &, const QString &ACmd) {
        Missing(QStringLiteral("PushCmd"), ACmd);
    };
    hooks.SelectListForm = [](TOrviPageService &, TOrviStringResponse &, QString &) {
        Missing(QStringLiteral("FormListSelect"), QString());
        return false;
    };
    hooks.CreateImageViewer = [] {
        Missing(QStringLiteral("ImageViewer"), QString());
        return std::unique_ptr<IOrviImageViewer>();
    };
    return hooks;
}

} // namespace OrviViewHooksDefaults

TOrviViewHooks &OrviViewHooks()
{
    static TOrviViewHooks hooks = OrviViewHooksDefaults::Make();
    return hooks;
}

void TOrviHTMLSupport::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                               const QString &AUrl)
{
    APageService.UpdateKernelMode(AKernelMode);
    OrviViewHooks().ShowWebPage(AContainer, APageService, AKernelMode, AUrl);
}

void TOrviHTMLSupport::ExecuteHTML(IOrviViewContainer &AContainer, TOrviPageService &APageService, int AKernelMode,
                                   const QString &AUrl, const QString &AHTML)
{
    APageService.UpdateKernelMode(AKernelMode);
    OrviViewHooks().ShowHTML(AContainer, APageService, AKernelMode, AUrl, AHTML);
}
