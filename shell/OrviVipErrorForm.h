#pragma once
// The member login page of "quillgrid://viplogin" addresses: it relogs the
// member in (or first reads the member state), then goes on to the page the
// address names in "redirect", else the app list; a failure shows the error
// face "LoginErrUI" with a retry button. Parameters of the address:
// noInteraction=1 (no login window), noError=1 (a second attempt),
// checkLoginStatus=1 (read the member state first), redirect. The error
// face is the built-in shape document "LoginErrUI" on the page's draw panel.

#include "OrviShapeBaseView.h"
#include "spInterfacedObject.h"

class IOrviLoginService;
class TOrviPageApp;

namespace plat {
class JsonPtr;
}

struct TOrviVipLoginParams
{
    bool Interaction = true;
    bool NoError = false;
    bool CheckLoginStatus = false;
    QString Redirect;

    // The parameters of a member page address; a parameter-encoded query is
    // decoded first.
    static TOrviVipLoginParams FromUrl(const QString &AUrl);
};

class TOrviVipErrorForm : public TOrviShapeBaseView
{
    Q_OBJECT
public:
    explicit TOrviVipErrorForm(QWidget *AOwner);
    ~TOrviVipErrorForm() override;

    // Made inside the page window AForm and shown; the page window owns it.
    static TOrviVipErrorForm *Execute(QWidget &AForm);
    // As Execute, then logs in for the address AUrl.
    static void VipLogin(QWidget &AForm, const QString &AUrl);

    void Login(const QString &AUrl);
    // A result of the member login service.
    void LoginResult(const plat::JsonPtr &AResult);
    // The error face with AText.
    void ShowError(const QString &AText);
    const QString &Redirect() const { return FRedirect; }
    bool Interaction() const { return FInteraction; }

protected:
    QString DefaultDocument() const override;
    void ControlEvent(IOrviUIControl *ASender, const QString &AEventName) override;

private:
    TOrviPageApp *PageApp() const;
    void CloseService();
    void Stop();
    void CheckLoginStatus(bool ANoError);
    void RunLoginWindow(const QString &AErrorText);
    void WebLoginFailed(bool ANoError, const QString &ADescription);
    void GoOn(const QString &ARedirect);
    void ReloadWith(const QString &AUrl);

    bool FInteraction = true;
    QString FRedirect;
    QString FUrl;
    TspRef<IOrviLoginService> FLoginService;
};
