#pragma once
// window.external of the first kernel's pages: the client's own login
// service for a web page of a configured platform server. The object sits on
// a web channel that the page reaches only in its main frame and only while
// that frame shows a configured server's page: the channel follows every
// accepted main-frame navigation, and every member checks the page's origin
// again. A user script (at document creation, main world, main frame) makes
// the channel's object window.external. Main thread of the page process.

#include "spInterface.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class IOrviLoginService;
class QWebChannel;
class TOrviCustomLoginAPP;
class TWkeWebbrowser;

namespace plat {
class JsonPtr;
}

class TOrviWBExternal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString UserAgent READ UserAgent CONSTANT)

public:
    explicit TOrviWBExternal(TWkeWebbrowser &AControl);
    // Closes the login service.
    ~TOrviWBExternal() override;

    // Each member registers ACallback, then starts the login service's
    // action; ATimeOut in milliseconds. A page that is no configured
    // server's, or a callback that is no script name, starts nothing.
    Q_INVOKABLE void ovLogin(const QString &AURL, const QString &ALoginData, const QString &APassword,
                             const QString &ACallback, int ATimeOut);
    Q_INVOKABLE void ovOAuthLogin(const QString &AURL, const QString &AOpenAppID, const QString &ACallback,
                                  int ATimeOut);
    Q_INVOKABLE void ovRelogin(const QString &AURL, const QString &ACallback, int ATimeOut);
    Q_INVOKABLE void ovLogout(const QString &AURL, const QString &ACallback, int ATimeOut);
    QString UserAgent() const;

    // Closes a login service still open, opens a new one whose result goes
    // to ACallback, and answers the time-out to hand it: ATimeOut when
    // greater than 0, else -1 (no limit).
    int RegisterLoginCallback(int ATimeOut, const QString &ACallback);
    void CloseLoginService();
    // The page's main frame goes to AUrl: the channel is the page's only for
    // a configured platform server.
    void FollowNavigation(const QString &AUrl);

Q_SIGNALS:
    // The login result for the page: the user script calls the function
    // named ACallback with the parsed AResult.
    void LoginResult(const QString &ACallback, const QString &AResult);

private:
    // The members' common gate: the page is a configured server's and the
    // callback a script name; logs and refuses otherwise.
    bool MayRun(const QString &AMember, const QString &ACallback) const;
    // Registers ACallback and runs the service's action with the time-out
    // the registration answers.
    void Start(const QString &AMember, const QString &ACallback, int ATimeOut,
               const std::function<void(IOrviLoginService &AService, int ATimeOut)> &AAction);
    void DoObserveLogin(const plat::JsonPtr &AResult);

    TWkeWebbrowser &FControl;
    std::unique_ptr<QWebChannel> FChannel;
    TspRef<TOrviCustomLoginAPP> FLoginService;
    QString FLoginCallback;
};
