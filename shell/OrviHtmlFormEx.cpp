/*
 * Connects the page window's commands to the web control and its history. The constructor binds
 * handlers into the Events of FApp, through which the window later asks for stop, refresh, back,
 * forward, button states and history titles. GoBy performs a history jump, HistoryTitles lists the
 * entries of one direction, and an accepted navigation passes its address on to the external
 * object.
 */
#include "OrviHtmlFormEx.h"

#include "OrviPageApp.h"
#include "OrviPageEvent.h"
#include "OrviWBExternal.h"
#include "WkeWebbrowser.h"

#include <QtCore/QStringList>
#include <QtWebEngineCore/QWebEngineHistory>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

namespace OrviHtmlFormExImpl {

constexpr int InternetExplorerUserAgent = 1;
constexpr int StateLoading = 1;

} // namespace OrviHtmlFormExImpl

// The base class must have created FWebbrowser before FExternalObj is built from it. FApp may be
// null here and BindPageEvents dereferences it, hence the test.
TOrviHtmlFormEx::TOrviHtmlFormEx(QWidget *AOwner)
    : TOrviCustomHtmlForm(AOwner, OrviHtmlFormExImpl::InternetExplorerUserAgent),
      FExternalObj(std::make_unique<TOrviWBExternal>(*FWebbrowser))
{
    FWebbrowser->SetScriptMessages(TWkeScriptMessages::Answered);
    if (FApp)
        BindPageEvents();
}

TOrviHtmlFormEx::~TOrviHtmlFormEx() = default;

void TOrviHtmlFormEx::Execute(IOrviViewContainer &AContainer, TOrviPageService &APageService, const QString &AUrl)
{
    ExecuteUrl<TOrviHtmlFormEx>(AContainer, APageService, AUrl);
}

bool TOrviHtmlFormEx::IsBusy() const
{
    return FWebbrowser->View().page()->isLoading();
}

void TOrviHtmlFormEx::BindPageEvents()
{
    TOrviPageEvents &events = FApp->Events;
    events.FOnCloseQuery = [this](QObject *, bool, bool &) {
        // Closing only stops a page that still loads; the answer parameter stays untouched, so
        // this handler does not refuse the close.
        if (IsBusy())
            FWebbrowser->Stop();
    };
    events.FOnRefreshUrl = [this](QObject *, TOrviDataAccessType) {
        if (!IsHandingOver())
            FWebbrowser->Refresh();
    };
    events.FOnStop = [this](QObject *) {
        // The hand-over is dropped even when the control is idle, so this stands outside the busy
        // test.
        ForgetHandOver();
        if (IsBusy())
            FWebbrowser->Stop();
    };
    events.FOnGoBack = [this](QObject *, int AIndex, bool &AHandled) {
        BindPageEvents();
        AHandled = GoBy(AIndex, TDirection::Back);
    };
    events.FOnGoForward = [this](QObject *, int AIndex, bool &AHandled) {
        BindPageEvents();
        AHandled = GoBy(AIndex, TDirection::Forward);
    };
    events.FOnQuestButtonState = [this](QObject *, bool &bGoForward, bool &bGoBack, bool &bStop, bool &bRefresh) {
        const QWebEngineHistory &history = *FWebbrowser->View().history();
        bGoForward = history.canGoForward();
        bGoBack = history.canGoBack();
        // Stop and refresh exclude each other: a loading page can be stopped, an idle one
        // refreshed.
        bStop = IsBusy();
        bRefresh = !bStop;
    };
    events.FOnQueryBackHistory = [this](QObject *, QStringList &AHistoryList) {
        AHistoryList.append(HistoryTitles(TDirection::Back));
    };
    events.FOnQueryForwardHistory = [this](QObject *, QStringList &AHistoryList) {
        AHistoryList.append(HistoryTitles(TDirection::Forward));
    };
}

bool TOrviHtmlFormEx::GoBy(int AIndex, TDirection ADirection)
{
    QWebEngineHistory &history = *FWebbrowser->View().history();
    const int steps = AIndex == 0 ? 1 : AIndex;
    // At most that many items are fetched, so the far end of the list is the target: for AIndex 3
    // going back they are the third, second and first back, and front() is the third. Fewer items
    // mean there is no such entry; a negative index fails on steps < 1.
    const QList<QWebEngineHistoryItem> items =
        ADirection == TDirection::Back ? history.backItems(steps) : history.forwardItems(steps);
    if (steps < 1 || items.size() < steps)
        return false;
    // Back items run from the oldest to the nearest, forward items from the
    // nearest on.
    history.goToItem(ADirection == TDirection::Back ? items.front() : items.back());
    if (FApp)
        FApp->UpdateState(OrviHtmlFormExImpl::StateLoading);
    return true;
}

QStringList TOrviHtmlFormEx::HistoryTitles(TDirection ADirection) const
{
    const QWebEngineHistory &history = *FWebbrowser->View().history();
    QList<QWebEngineHistoryItem> items =
        ADirection == TDirection::Back ? history.backItems(history.count()) : history.forwardItems(history.count());
    // Reversing puts the nearest back entry first, the order forwardItems already has.
    if (ADirection == TDirection::Back)
        std::reverse(items.begin(), items.end());
    QStringList titles;
    for (const QWebEngineHistoryItem &item : items)
        titles.append(item.title());
    return titles;
}

void TOrviHtmlFormEx::NavigationAccepted(const QString &AUrl)
{
    // The login service is closed before the external object is told the new address, so what the
    // previous page had open ends first.
    FExternalObj->CloseLoginService();
    FExternalObj->FollowNavigation(AUrl);
}

// A hidden page only runs its page's script: once loaded, it goes.
void TOrviHtmlFormEx::DocumentCompleted()
{
    if (FApp && FApp->IsHidePage())
        FApp->ClosePage();
}
