#pragma once
// The registry of local pages: addresses of the own scheme whose page is
// built in a page window of the main process rather than in a page process.
// Entries keep their registration order, addresses lower-cased; the later
// of two registrations of one address wins. Filled once at start-up.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class TOrviPage;

// Builds the page in the page window AOwner.
using TOrviLocalPageClass = std::function<void(QWidget &AOwner)>;

// Nothing for an empty address.
void RegisterLocalPage(TOrviLocalPageClass APageClass, const QString &AUrl);
// Exact comparison: callers pass the lower-cased address.
bool IsLocalPage(const QString &AUrl);
// The registered addresses, in registration order.
QStringList LocalPageUrls();
// Builds the local page of AUrl in the page record's local page window;
// false when there is no record or no matching entry.
bool ShowLocalPage(const QString &AUrl, TOrviPage *APage);
void FreeLocalPages();

// "quillgrid://debug": the debug texts of the pages (1249) with their
// process ids.
inline constexpr char OrviDebugPageUrl[] = "quillgrid://debug";
void RegisterShellLocalPages();
