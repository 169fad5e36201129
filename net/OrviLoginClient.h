#pragma once
// The logins a page request demands when the platform server answers that a
// login is required: the app login of a platform server and the member
// login. Both run on the main thread. What they show (the login page with
// its login form view, the member login dialog) and the router's rule belong
// to the layers above, which install them in OrviLoginClientHooks() at
// start; a login that nobody installed declines.

#include <JsonNode.h>

#include <QtCore/QString>

#include <functional>

class TOrviLoginClient
{
public:
    virtual ~TOrviLoginClient() = default;

    // Runs the login; HasLogined then tells whether the user logged in.
    virtual void Login() = 0;
    bool HasLogined() const { return FHasLogined; }
    // {"HasLogined"} and the fields of the kind of login.
    virtual plat::JsonPtr ToJson() const;

protected:
    bool FHasLogined = false;
};

class TOrviAppLoginClient : public TOrviLoginClient
{
public:
    // APropmtMsg is the server's message for the user; console requests pass none.
    TOrviAppLoginClient(const QString &ALoginUrl, bool AIsConsole, const QString &APropmtMsg);

    // While a navigation runs, the router's rule raises instead, so that the
    // page goes to the login address.
    void Login() override;
    plat::JsonPtr ToJson() const override;

    const QString &LoginUrl() const { return FLoginUrl; }
    bool IsConsole() const { return FIsConsole; }
    const QString &PropmtMsg() const { return FPropmtMsg; }

private:
    QString FLoginUrl;
    bool FIsConsole = false;
    QString FPropmtMsg;
};

class TOrviVipLoginClient : public TOrviLoginClient
{
public:
    void Login() override;
};

struct TOrviLoginClientHooks
{
    // Raises when a navigation is running in the process (the router's rule).
    std::function<void(const TOrviAppLoginClient &AClient)> WhileRouting;
    // The app login outside a navigation; true when the user logged in.
    std::function<bool(const TOrviAppLoginClient &AClient)> AppLogin;
    // The member login dialog; true when it ended with OK.
    std::function<bool()> VipLogin;
};
// Installed at start, before any login runs; read on the main thread.
TOrviLoginClientHooks &OrviLoginClientHooks();
