#pragma once
// The login form a platform server answers with
// "application/x-orvi-loginform+json": a shape form its designers laid out
// (the built-in "LoginUI" when the template has no style), or the compact
// account panel for the style "none" and for the dialog a page request
// shows when it meets a login demand. It logs in by account and password,
// by login data the server handed over in the master field "登录信息", or by
// an authorisation code of the member account, through an app login
// service of the main process, then goes on to the address the server
// names. A one-time code demand asks through TDycCodeView and repeats the
// login. Main thread.

#include "OrviBaseShapeFormView.h"
#include "OrviHashType.h"

#include <spInterface.h>

#include <memory>

class IOrviLoginService;
class IOrviUserInfoReader;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TOrviButton;
class TOrviCheckBox;
class TOrviEdit;

namespace plat {
class JsonPtr;
}
namespace GxNewShapeIntfs {
class IShape;
}

enum TOrviLoginType : std::uint8_t { ltData, ltAuthLogin, ltAccount };

class TOrviLoginFormView : public TOrviBaseShapeFormView
{
    Q_OBJECT
public:
    explicit TOrviLoginFormView(QWidget *AOwner = nullptr);
    ~TOrviLoginFormView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-loginform+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("loginView"); }
    // 377 x 194 as client size.
    void GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize) override;
    bool GetIsDlg() const override;

    // The view becomes the dialog of a login demand at that address.
    void InitDlgStyle(const QString &ALoginUrl);
    // "url", "ServerUrl", "sysLocked", "sysReadOnly", "sysFormID", "account",
    // "password" and "redirect".
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;

    // Button, Enter, the submit event and message 1025 start it.
    void AccountLogin();
    // A result of the login service.
    void LoginResult(const plat::JsonPtr &AResult);

    TOrviLoginType CurLoginType() const { return FCurLoginType; }
    TOrviHashType HashType() const { return FHashType; }

    QLabel *lblHint;
    QWidget *pnlDlgBg;
    QComboBox *cbbDlgNameBox;
    QLineEdit *edtDlgPWD;
    QCheckBox *chkDlgRemeber;
    QPushButton *btnDlgLogin;
    QPlainTextEdit *mmoHint;
    QWidget *pnlWait3rdAuthLogin;

protected:
    void UpdateToolBar() override;
    void ApplyCatalogStyle() override {}
    void DoControlEvent(IOrviUIControl *AControl, const QString &AEventName) override;
    void UpdateDisplayCaption() override;
    void ReadForm(const plat::JsonPtr &AFormJo) override;
    void LoadStyle() override;
    void UpdateShapeStyle(const QString &AStyleData) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    class TBinder;

    void CreateDlgPanel();
    void CreateWaitPanel();
    void PrepareDlgPanel();
    bool UsesDlgPanel() const;
    QString LoginUrl();
    QString MasterText(const QString &ACaption);
    bool MasterFlag(const QString &ACaption);
    void FillSavedLogin(const QString &AAccount);
    void FillFromSaved(const QString &AAccount);
    QWidget *CreateControlInput(GxNewShapeIntfs::IShape *AShape);
    void EnableInputs(bool AEnabled);
    TspRef<IOrviLoginService> NewLoginService();

    void DataLogin(const QString &ALoginData);
    // Shows the refusal of a login address with user-info; true then.
    bool RefusesLoginUrl();
    // False when it did not start.
    bool AuthLogin();
    void AuthFailed();
    void GoOn(const QString &ARedirect, const QString &ATarget);
    void UpdateClient(const plat::JsonPtr &AResult);
    void AskDynamicCode();
    void FixedViewAfterLoginError(const QString &AMessage);
    // True when the member console's authorisation page was opened.
    bool WebAuthorize();

    TOrviEdit *FUserNameBox = nullptr;
    TOrviEdit *FPasswordBox = nullptr;
    TOrviButton *FLoginBtn = nullptr;
    QString FOpenID;
    TOrviLoginType FCurLoginType = ltAccount;
    bool FIsRedirected = false;
    QString FDycCode;
    TOrviHashType FHashType = lhtMD5;
    QString FInitStyle;
    bool FIsAutoClose = false;
    bool FIsAuthLogin = false;
    bool FIsAuthCode = false;
    QString FRedirectUrl;
    TOrviCheckBox *FRemember = nullptr;
    TspRef<IOrviLoginService> FLoginService;
    TspRef<IOrviUserInfoReader> FUserInfoReader;
    bool FIsDlgStyle = false;
    bool FDataLoginFailed = false;
};

// Registers the view for its content type and installs the app login of a
// page request's login demand; run by the client's registration step.
void RegisterLoginFormView();
