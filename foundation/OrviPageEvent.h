#pragma once
// How pages talk to their browser window, and the fan-out that tells every
// page component that a modal window opens and closes.

#include "OrviDataAccessType.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <vector>

using TNotifyEvent = std::function<void(QObject *Sender)>;
using TOrviOnCloseQuery = std::function<void(QObject *Sender, bool AIsRedirect, bool &ACanCloes)>;
using TOrviOnActivate = std::function<void(QObject *Sender, bool AIsActivate)>;
using TOrviOnRefresh = std::function<void(QObject *Sender, TOrviDataAccessType ADataAccessType)>;
using TOrviOnHistoryNavigate = std::function<void(QObject *Sender, int Index, bool &Handled)>;
using TOrviOnQuestButtonState =
    std::function<void(QObject *Sender, bool &bGoForward, bool &bGoBack, bool &bStop, bool &bRefresh)>;
using TOrviOnQueryHistoryList = std::function<void(QObject *Sender, QStringList &HistoryList)>;
using TOrviOnBookmark = std::function<void(QObject *Sender, const QString &ABookmark)>;
using TOrviOnRedirect =
    std::function<void(QObject *Sender, const QString &AUrl, const QString &ABookmark, const QString &Aheaders)>;
using TOrviOnSkin = std::function<void(QObject *Sender, const QString &ASkin)>;
using TOrviOnDesignMode = std::function<void(QObject *Sender, bool AIsDesign)>;
using TOrviOnMessage = std::function<void(QObject *Sender, const QString &AMsg)>;
using TOrviOnCommand =
    std::function<void(QObject *Sender, std::uint32_t ACommand, std::uint32_t AData, bool &AHandled)>;
using TOrviOnDelbug = std::function<void(QObject *Sender, std::uint32_t APID, const QString &ADelbugMsg)>;
using TOrviOnNavigate = std::function<void(QObject *Sender, const QString &AUrl, const QString &ABookmark,
                                           const QString &Aheaders, TOrviDataAccessType ADataAccessType)>;
using TOrviOnPageDlgQuery = std::function<void(QObject *Sender, bool &AHasDlg)>;

// The handlers through which a page talks to its browser window; the
// application shell fills and calls them.
struct TOrviPageEvents
{
    TOrviOnCloseQuery FOnCloseQuery;
    TOrviOnActivate FOnActivate;
    TOrviOnRefresh FOnRefreshUrl;
    TNotifyEvent FOnStop;
    TOrviOnHistoryNavigate FOnGoBack;
    TOrviOnHistoryNavigate FOnGoForward;
    TOrviOnQuestButtonState FOnQuestButtonState;
    TOrviOnQueryHistoryList FOnQueryBackHistory;
    TOrviOnQueryHistoryList FOnQueryForwardHistory;
    TOrviOnBookmark FOnBookmark;
    TOrviOnRedirect FOnRedirect;
    TOrviOnSkin FOnSkin;
    TOrviOnDesignMode FOnDesignMode;
    TOrviOnMessage FOnMessage;
    TOrviOnCommand FOnCommand;
    TOrviOnDelbug FOnDelbug;
    TNotifyEvent FOnUpdateWindow;
};

// A page component that wants to hear of modal windows; it registers itself
// with the process's caster when made and leaves it when freed.
class TOrviPageAppEvents : public QObject
{
public:
    explicit TOrviPageAppEvents(QObject *AOwner = nullptr);

    TNotifyEvent OnModalBegin;
    TNotifyEvent OnModalEnd;
};

// One per process, on the main thread. The application shell brackets every
// modal view with DoModalBegin and DoModalEnd; each registered component
// hears of it, the last registered first.
class TOrviMultiPageEventsCaster
{
public:
    // Made on first use, freed at exit.
    static TOrviMultiPageEventsCaster &Instance();

    // A component already registered is not added again.
    void AddAppEvent(TOrviPageAppEvents *AEvent);
    void DoModalBegin(QObject *AView);
    void DoModalEnd(QObject *AView);
    // Registered components still alive.
    int Count() const;

private:
    void Cast(QObject *AView, TNotifyEvent TOrviPageAppEvents::*AHandler);

    // Weak: a freed component drops out by itself.
    std::vector<QPointer<TOrviPageAppEvents>> FAppEvents;
};
