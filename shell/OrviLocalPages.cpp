#include "OrviLocalPages.h"

#include "OrviAboutFormView.h"
#include "OrviFavoritesForm.h"
#include "OrviPage.h"
#include "OrviPageApp.h"
#include "OrviViewContainer.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <utility>
#include <vector>

namespace OrviLocalPagesImpl {

using TEntry = std::pair<QString, TOrviLocalPageClass>;

std::vector<TEntry> &Entries()
{
    static std::vector<TEntry> entries;
    return entries;
}

const TOrviLocalPageClass *Find(const QString &AUrl)
{
    const std::vector<TEntry> &entries = Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (entry->first == AUrl)
            return &entry->second;
    return nullptr;
}

// The debug page: one line per text, "[process id] text".
void ExecuteDebugPage(QWidget &AOwner)
{
    auto *view = new QPlainTextEdit(&AOwner);
    view->setObjectName(QStringLiteral("DebugView"));
    view->setReadOnly(true);
    auto *layout = new QVBoxLayout(&AOwner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    if (auto *page = dynamic_cast<IOrviPageWindow *>(&AOwner)) {
        page->PageApp().Events.FOnDelbug = [view](QObject *, std::uint32_t AProcessId, const QString &AText) {
            view->appendPlainText(QStringLiteral("[%1] %2").arg(AProcessId).arg(AText));
        };
        page->PageApp().SetCaption(QStringLiteral("Debug"));
    }
}

} // namespace OrviLocalPagesImpl

void RegisterLocalPage(TOrviLocalPageClass APageClass, const QString &AUrl)
{
    if (!AUrl.isEmpty())
        OrviLocalPagesImpl::Entries().emplace_back(AUrl.toLower(), std::move(APageClass));
}

QStringList LocalPageUrls()
{
    QStringList urls;
    for (const OrviLocalPagesImpl::TEntry &entry : OrviLocalPagesImpl::Entries())
        urls << entry.first;
    return urls;
}

bool IsLocalPage(const QString &AUrl)
{
    return OrviLocalPagesImpl::Find(AUrl) != nullptr;
}

bool ShowLocalPage(const QString &AUrl, TOrviPage *APage)
{
    const TOrviLocalPageClass *pageClass = OrviLocalPagesImpl::Find(AUrl);
    if (!APage || !pageClass)
        return false;
    const TOrviLocalPageClass execute = *pageClass;
    if (IOrviLocalPageWindow *window = APage->LocalPage(AUrl))
        execute(window->Widget());
    return true;
}

void FreeLocalPages()
{
    OrviLocalPagesImpl::Entries().clear();
}

void RegisterShellLocalPages()
{
    RegisterLocalPage(OrviLocalPagesImpl::ExecuteDebugPage, QString::fromLatin1(OrviDebugPageUrl));
    RegisterFavoritesPage();
    RegisterAboutPage();
}
