#include "OrviVipErrorForm.h"

#include "OrviDrawPanel.h"
#include "OrviLabel.h"
#include "OrviLoginNotifys.h"
#include "OrviMainApp.h"
#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviUIResource.h"
#include "OrviViewContainer.h"
#include "OrviVipLoginHooks.h"

#include <JsonNode.h>

#include <QtCore/QPointer>

namespace OrviVipErrorFormImpl {

const QString VipLoginUrl = QStringLiteral("quillgrid://viplogin");
const QString AppListUrl = QStringLiteral("quillgrid://applist");
constexpr int ReloginTimeoutMs = 20000;
// The member has to log in on the web first (its result carries "redirect").
constexpr int WebLoginCode = 5109;
constexpr int LoginWindowCode = 5111;
constexpr int LoginFailedCode = 5106;
constexpr int PageIconKind = 8;

} // namespace OrviVipErrorFormImpl

TOrviVipLoginParams TOrviVipLoginParams::FromUrl(const QString &AUrl)
{
    TOrviVipLoginParams params;
    const qsizetype mark = AUrl.indexOf(u'?');
    if (mark < 0)
        return params;
    const QString query = AUrl.mid(mark + 1);
    const bool encoded = TOrviProtocol::IsParamsEncode(query);
    for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equal = pair.indexOf(u'=');
        const QString name = pair.left(equal);
        const QString value = equal < 0 ? QString() : pair.mid(equal + 1);
        const QString text = encoded ? TOrviProtocol::QueryStringDecode(value) : value;
        if (name == u"noInteraction")
            params.Interaction = text != u"1";
        else if (name == u"noError")
            params.NoError = text == u"1";
        else if (name == u"checkLoginStatus")
            params.CheckLoginStatus = text == u"1";
        else if (name == u"redirect")
            params.Redirect = text;
    }
    return params;
}

TOrviVipErrorForm::TOrviVipErrorForm(QWidget *AOwner) : TOrviShapeBaseView(AOwner)
{
    setWindowTitle(QStringLiteral("会员登陆"));
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    DrawPanel().SetIsShowControlBox(false);
    DrawPanel().SetShowScrollBar(false);
    TOrviPageApp *app = PageApp();
    if (!app)
        return;
    app->UpdateIcon(OrviVipErrorFormImpl::PageIconKind);
    app->Events.FOnRefreshUrl = [form = QPointer(this)](QObject *, TOrviDataAccessType) {
        if (form)
            form->Login(form->FUrl);
    };
    app->Events.FOnStop = [form = QPointer(this)](QObject *) {
        if (form)
            form->Stop();
    };
}

// The page's login service ends with the page.
TOrviVipErrorForm::~TOrviVipErrorForm()
{
    CloseService();
    if (TOrviPageApp *app = PageApp()) {
        app->Events.FOnRefreshUrl = {};
        app->Events.FOnStop = {};
    }
}

TOrviVipErrorForm *TOrviVipErrorForm::Execute(QWidget &AForm)
{
    auto *form = new TOrviVipErrorForm(&AForm);
    form->show();
    return form;
}

void TOrviVipErrorForm::VipLogin(QWidget &AForm, const QString &AUrl)
{
    Execute(AForm)->Login(AUrl);
}

TOrviPageApp *TOrviVipErrorForm::PageApp() const
{
    auto *page = dynamic_cast<IOrviPageWindow *>(parent());
    return page ? &page->PageApp() : nullptr;
}

void TOrviVipErrorForm::CloseService()
{
    if (FLoginService)
        FLoginService->Close();
    FLoginService = {};
}

void TOrviVipErrorForm::Stop()
{
    CloseService();
    if (TOrviPageApp *app = PageApp()) {
        app->SetCaption(QStringLiteral("会员登录"));
        app->UpdateState(2);
    }
}

void TOrviVipErrorForm::Login(const QString &AUrl)
{
    CloseService();
    FLoginService = spNew<TOrviLoginVIP>([form = QPointer(this)](const plat::JsonPtr &AResult) {
        if (form)
            form->LoginResult(AResult);
    });
    FUrl = AUrl;
    if (TOrviPageApp *app = PageApp()) {
        app->UpdateState(1);
        app->SetCaption(QStringLiteral("正在登陆会员..."));
        app->SetUrl(AUrl, true);
    }
    const TOrviVipLoginParams params = TOrviVipLoginParams::FromUrl(AUrl);
    FInteraction = params.Interaction;
    FRedirect = params.Redirect;
    if (params.CheckLoginStatus)
        CheckLoginStatus(params.NoError);
    else
        FLoginService->Relogin(QString(), OrviVipErrorFormImpl::ReloginTimeoutMs);
}

void TOrviVipErrorForm::CheckLoginStatus(bool ANoError)
{
    using namespace OrviVipErrorFormImpl;
    const TOrviMainApp *mainApp = TOrviMainApp::MainApp();
    const TspRef<IOrviLoginInfo> state
        = mainApp && mainApp->AppMgr() ? mainApp->AppMgr()->GetCurrentLoginUser() : TspRef<IOrviLoginInfo>();
    const std::int32_t code = state ? state->GetErrorCode() : LoginNone;
    switch (code) {
    case LoginRunning:
    case LoginNone:
        FLoginService->Relogin(QString(), ReloginTimeoutMs);
        break;
    case LoginDone:
        GoOn(FRedirect);
        break;
    case WebLoginCode:
        if (mainApp->AppMgr()->WebLogin(FRedirect))
            GoOn(FRedirect);
        else
            WebLoginFailed(ANoError, state->GetDescription());
        break;
    case LoginWindowCode:
        RunLoginWindow(QString());
        break;
    default:
        ShowError(state->GetDescription());
    }
}

// The member login window runs its own event loop, in which the page (and this
// form with it) may close; a refused login shows AErrorText unless it is empty.
void TOrviVipErrorForm::RunLoginWindow(const QString &AErrorText)
{
    const QPointer<TOrviVipErrorForm> alive(this);
    const bool ok = ExecuteVipLoginView();
    if (!alive)
        return;
    if (ok)
        GoOn(FRedirect);
    else if (!AErrorText.isEmpty())
        ShowError(AErrorText);
}

// A second failure shows the error; the first reloads the page to try once more.
void TOrviVipErrorForm::WebLoginFailed(bool ANoError, const QString &ADescription)
{
    using namespace OrviVipErrorFormImpl;
    if (!FInteraction && !FRedirect.isEmpty())
        ReloadWith(VipLoginUrl + QStringLiteral("?redirect=") + FRedirect);
    else if (ANoError)
        ShowError(ADescription);
    else if (!FRedirect.isEmpty())
        ReloadWith(VipLoginUrl + QStringLiteral("?noError=1&redirect=") + FRedirect);
    else
        ReloadWith(VipLoginUrl + QStringLiteral("?noError=1"));
}

void TOrviVipErrorForm::LoginResult(const plat::JsonPtr &AResult)
{
    using namespace OrviVipErrorFormImpl;
    switch (AResult->GetInteger(QStringLiteral("code"))) {
    case LoginNone:
    case LoginTimeoutCode:
        ShowError(QStringLiteral("查询登录状态超时"));
        break;
    case LoginDone:
        GoOn(FRedirect);
        break;
    case LoginFailedCode:
    case LoginWindowCode:
        RunLoginWindow(QStringLiteral("登录错误"));
        break;
    case WebLoginCode:
        if (FInteraction) {
            const QString params = FRedirect.isEmpty() ? QStringLiteral("checkLoginStatus=1")
                                                       : QStringLiteral("checkLoginStatus=1&redirect=") + FRedirect;
            GoOn(AResult->GetString(QStringLiteral("redirect")) + VipLoginUrl + u'?'
                 + TOrviProtocol::ParamsEncode(params));
        } else {
            GoOn(FRedirect);
        }
        break;
    default:
        if (FInteraction)
            ShowError(AResult->GetString(QStringLiteral("desc")));
        else
            GoOn(FRedirect);
    }
}

void TOrviVipErrorForm::GoOn(const QString &ARedirect)
{
    TOrviPageApp *app = PageApp();
    if (!app)
        return;
    app->SetCaption(QStringLiteral("会员登录"));
    app->UpdateState(0);
    app->UpdateState(2);
    app->Navigate(ARedirect.isEmpty() ? OrviVipErrorFormImpl::AppListUrl : ARedirect, QString(), QString());
}

void TOrviVipErrorForm::ReloadWith(const QString &AUrl)
{
    if (TOrviPageApp *app = PageApp())
        app->Navigate(AUrl, QString(), QString());
}

QString TOrviVipErrorForm::DefaultDocument() const
{
    return LoadUIResource(QStringLiteral("LoginErrUI"));
}

void TOrviVipErrorForm::ShowError(const QString &AText)
{
    InitializeStyle(QString());
    if (auto *label = dynamic_cast<TOrviLabel *>(FindShape(QStringLiteral("错误信息"))))
        label->SetText(AText);
    if (TOrviPageApp *app = PageApp()) {
        app->SetCaption(QStringLiteral("会员登录"));
        app->UpdateState(2);
    }
}

// The button stays alive while its click runs, also when the new login's
// result shows the error face again in its place.
void TOrviVipErrorForm::ControlEvent(IOrviUIControl *ASender, const QString &AEventName)
{
    const GxNewShapeIntfs::TShapeRef sender(ASender);
    if (AEventName == u"onClick" && dynamic_cast<IOrviCtrlSupport &>(*ASender).GetName() == u"重试按钮")
        Login(FUrl);
}
