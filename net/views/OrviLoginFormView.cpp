#include "OrviLoginFormView.h"

#include "OrviBizContentProcess.h"
#include "OrviBizContentType.h"
#include "OrviBizHttpRequest.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviCipher.h"
#include "OrviControlUtils.h"
#include "OrviCookieStore.h"
#include "OrviDrawPanel.h"
#include "OrviDycPwdLoginView.h"
#include "OrviEdit.h"
#include "OrviHardwareId.h"
#include "OrviLoginClient.h"
#include "OrviLoginNotifys.h"
#include "OrviMessageLayer.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviPlatformSettings.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviResponseCheck.h"
#include "OrviShapeManager.h"
#include "OrviSystemTemplate.h"
#include "OrviUIResource.h"
#include "OrviUserCipher.h"
#include "OrviUserInfoReader.h"
#include "OrviUserTemplate.h"
#include "OrviViewEngine.h"

#include <GxFormulaValue.h>
#include <GxShape.h>
#include <JsonNode.h>
#include <Screen.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace OrviLoginFormViewModule {

const QString LoginInfoField = QStringLiteral("登录信息");
const QString WebLoginField = QStringLiteral("授权失败后跳转到Web会员网站登录");
const QString NoneStyle = QStringLiteral("none");
const QString SelfTarget = QStringLiteral("_self");
constexpr int DlgClientWidth = 377;
constexpr int DlgClientHeight = 194;
constexpr int LoginTimeout = 10000;
constexpr int AuthLoginTimeout = 20000;

// Enter (and, when asked, Tab) in a box runs its action instead of the
// box's own handling.
class TLoginKeyFilter : public QObject
{
public:
    enum TKeys { EnterOnly, EnterAndTab };

    TLoginKeyFilter(QWidget &ABox, TKeys AKeys, std::function<void()> AAction)
        : QObject(&ABox), FKeys(AKeys), FAction(std::move(AAction))
    {
        ABox.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (!enter && !(FKeys == EnterAndTab && key == Qt::Key_Tab))
            return false;
        FAction();
        return true;
    }

private:
    TKeys FKeys;
    std::function<void()> FAction;
};

QString RandomState()
{
    QByteArray bytes(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 4);
    return QString::fromLatin1(bytes.toHex());
}

bool HasParam(const QString &AUrl, const QString &AName)
{
    QStringList params;
    TOrviProtocol::GetParams(AUrl, &params);
    return std::any_of(params.begin(), params.end(), [&](const QString &AParam) {
        return AParam.section(u'=', 0, 0).compare(AName, Qt::CaseInsensitive) == 0;
    });
}

QString EditText(const TOrviEdit *AEdit)
{
    return AEdit ? AEdit->Text() : QString();
}

// The path of an http, https or quillgrid address, from the first "/" after
// its host; other addresses whole.
QString PathOfAddress(const QString &AUrl)
{
    if (!TOrviProtocol::IsHttpProtocol(AUrl) && !TOrviProtocol::IsHttpsProtocol(AUrl) &&
        !TOrviProtocol::IsOrviUrlProtocol(AUrl))
        return AUrl;
    const qsizetype host = AUrl.indexOf(QStringLiteral("://")) + 3;
    const qsizetype slash = AUrl.indexOf(u'/', host);
    return slash < 0 ? QStringLiteral("/") : AUrl.mid(slash);
}

// The login address a navigation goes to: behind "?redirect=" the address of
// the business view, so that the page comes back to it after the login.
QString NavigateAddress(const QString &ALoginUrl, TOrviBizView *ABizView)
{
    const QString marker = QStringLiteral("?redirect=");
    const qsizetype at = ALoginUrl.indexOf(marker);
    if (!ABizView || at < 0)
        return ALoginUrl;
    return ALoginUrl.left(at + marker.size()) + PathOfAddress(ABizView->GetFullUrl());
}

bool ShowAppLoginForm(const TOrviAppLoginClient &AClient)
{
    const QString url = AClient.LoginUrl();
    TOrviViewRequest request(0);
    request.SetUrl(url);
    TOrviStringResponse response;
    TOrviGetStrDataCmd command(url, request, response);
    TOrviHttpCmdExecute::Execute(command);
    TOrviBizView *bizView = TOrviBizView::GetRandomBizView();
    if (!TOrviBizContentTypeHelper::IsContentType(response.ContentType(), TOrviLoginFormView::ContentType()) ||
        !bizView)
        throw EOrviNavigateUrlException(NavigateAddress(url, bizView));
    TOrviLoginFormView view;
    view.SetCaption(QStringLiteral(" 重新登录"));
    view.InitPageService(bizView->GetPageService());
    view.InitDlgStyle(url);
    view.InitView(response, QString());
    return view.ShowDlg();
}

} // namespace OrviLoginFormViewModule


// Takes the controls the view works with by object name.
class TOrviLoginFormView::TBinder : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    explicit TBinder(TOrviLoginFormView &AView) : FView(AView) {}

    bool Visit(IOrviUIControl *AControl) override
    {
        const QString name = dynamic_cast<IOrviCtrlSupport &>(*AControl).GetName();
        if (auto *check = dynamic_cast<TOrviCheckBox *>(AControl); check && name == u"rememberPwdBox")
            FView.FRemember = check;
        else if (auto *edit = dynamic_cast<TOrviEdit *>(AControl); edit && name == u"userNameBox")
            FView.FUserNameBox = edit;
        else if (edit && name == u"passwordBox") {
            edit->SetPasswordChar(QStringLiteral("*"));
            FView.FPasswordBox = edit;
        } else if (auto *button = dynamic_cast<TOrviButton *>(AControl); button && name == u"submitBtn") {
            FView.FLoginBtn = button;
            if (button->SkinStyle() != ssColor)
                button->SetCaption(QString());
        }
        return false;
    }

private:
    TOrviLoginFormView &FView;
};

TOrviLoginFormView::TOrviLoginFormView(QWidget *AOwner)
    : TOrviBaseShapeFormView(AOwner), lblHint(new QLabel(QStringLiteral("正在登录......"), this)),
      pnlDlgBg(new QWidget(this)), cbbDlgNameBox(new QComboBox(pnlDlgBg)), edtDlgPWD(new QLineEdit(pnlDlgBg)),
      chkDlgRemeber(new QCheckBox(QStringLiteral("记住密码"), pnlDlgBg)),
      btnDlgLogin(new QPushButton(QStringLiteral("登录"), pnlDlgBg)), mmoHint(new QPlainTextEdit(pnlDlgBg)),
      pnlWait3rdAuthLogin(new QWidget(this))
{
    SetCaption(QStringLiteral("登录"));
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setAlignment(Qt::AlignCenter);
    DrawPanel().SetIsShowControlBox(false);
    DrawPanel().SetShowScrollBar(false);
    DrawPanel().SetStatus(ssRun);
    DrawPanel().OnControlInput = [this](TOrviDrawPanel *, GxNewShapeIntfs::IShape *AShape, const QString &, QWidget *&AControl) {
        AControl = CreateControlInput(AShape);
    };
    DrawPanel().OnGetInputStr = [](TOrviDrawPanel *, QWidget *AControl, QString &ACaption) {
        if (auto *combo = qobject_cast<QComboBox *>(AControl))
            ACaption = combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(AControl))
            ACaption = edit->text();
    };
    CreateDlgPanel();
    CreateWaitPanel();
}

TOrviLoginFormView::~TOrviLoginFormView()
{
    if (FLoginService)
        FLoginService->Close();
}

void TOrviLoginFormView::CreateDlgPanel()
{
    pnlDlgBg->setObjectName(QStringLiteral("pnlDlgBg"));
    pnlDlgBg->hide();
    (new QLabel(QStringLiteral("用户名:"), pnlDlgBg))->setGeometry(30, 24, 62, 26);
    (new QLabel(QStringLiteral("密    码:"), pnlDlgBg))->setGeometry(30, 60, 62, 26);
    cbbDlgNameBox->setObjectName(QStringLiteral("cbbDlgNameBox"));
    cbbDlgNameBox->setEditable(true);
    cbbDlgNameBox->setCompleter(nullptr);
    cbbDlgNameBox->lineEdit()->setPlaceholderText(QStringLiteral("请输入用户名"));
    cbbDlgNameBox->setGeometry(95, 24, 250, 26);
    edtDlgPWD->setObjectName(QStringLiteral("edtDlgPWD"));
    edtDlgPWD->setEchoMode(QLineEdit::Password);
    edtDlgPWD->setPlaceholderText(QStringLiteral("请输入密码"));
    edtDlgPWD->setGeometry(95, 60, 250, 26);
    chkDlgRemeber->setObjectName(QStringLiteral("chkDlgRemeber"));
    chkDlgRemeber->setGeometry(95, 96, 120, 24);
    btnDlgLogin->setObjectName(QStringLiteral("btnDlgLogin"));
    btnDlgLogin->setAutoDefault(false);
    btnDlgLogin->setGeometry(265, 94, 80, 28);
    mmoHint->setObjectName(QStringLiteral("mmoHint"));
    mmoHint->setReadOnly(true);
    mmoHint->setGeometry(30, 132, 315, 50);
    connect(cbbDlgNameBox, &QComboBox::currentTextChanged, this,
            [this](const QString &AAccount) { FillFromSaved(AAccount); });
    new OrviLoginFormViewModule::TLoginKeyFilter(*cbbDlgNameBox->lineEdit(), OrviLoginFormViewModule::TLoginKeyFilter::EnterOnly, [this] { TrySetFocus(edtDlgPWD); });
    new OrviLoginFormViewModule::TLoginKeyFilter(*edtDlgPWD, OrviLoginFormViewModule::TLoginKeyFilter::EnterOnly, [this] { AccountLogin(); });
    connect(btnDlgLogin, &QPushButton::clicked, this, [this] { AccountLogin(); });
}

void TOrviLoginFormView::CreateWaitPanel()
{
    pnlWait3rdAuthLogin->setObjectName(QStringLiteral("pnlWait3rdAuthLogin"));
    pnlWait3rdAuthLogin->hide();
    (new QLabel(QStringLiteral("正在外部授权登录....."), pnlWait3rdAuthLogin))->setGeometry(30, 40, 300, 24);
    auto *done = new QPushButton(QStringLiteral("确认已授权请点击我"), pnlWait3rdAuthLogin);
    done->setGeometry(30, 90, 180, 30);
    auto *cancel = new QPushButton(QStringLiteral("取消"), pnlWait3rdAuthLogin);
    cancel->setGeometry(230, 90, 100, 30);
    connect(done, &QPushButton::clicked, this, [this] { CloseDlg(mrOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseDlg(mrCancel); });
}

void TOrviLoginFormView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviBaseShapeFormView::resizeEvent(AEvent);
    for (QWidget *panel : {static_cast<QWidget *>(lblHint), pnlDlgBg, pnlWait3rdAuthLogin})
        panel->setGeometry(rect());
}

void TOrviLoginFormView::GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize)
{
    AWidth = OrviLoginFormViewModule::DlgClientWidth;
    AHeight = OrviLoginFormViewModule::DlgClientHeight;
    AIsClientRectSize = true;
}

bool TOrviLoginFormView::GetIsDlg() const
{
    return FIsDlgStyle || TOrviBaseShapeFormView::GetIsDlg();
}

void TOrviLoginFormView::InitDlgStyle(const QString &ALoginUrl)
{
    FIsDlgStyle = true;
    SetUrl(ALoginUrl);
    SetClientWidth(OrviLoginFormViewModule::DlgClientWidth);
    SetClientHeight(OrviLoginFormViewModule::DlgClientHeight);
}

bool TOrviLoginFormView::UsesDlgPanel() const
{
    return GetIsDlg() || FInitStyle == OrviLoginFormViewModule::NoneStyle;
}

QString TOrviLoginFormView::LoginUrl()
{
    return GetFullUrl();
}

void TOrviLoginFormView::UpdateDisplayCaption()
{
    if (!GetIsDlg())
        UpdateCaption(QStringLiteral("登录"));
}

// Loading.

void TOrviLoginFormView::ReadForm(const plat::JsonPtr &AFormJo)
{
    TOrviBaseShapeFormView::ReadForm(AFormJo);
    if (TOrviUserTemplate *formTemplate = ShapeForm().Template())
        if (TOrviTableMap *master = formTemplate->GetMasterTableMap())
            TOrviSystemTemplate::FixedLoginViewField(*master);
    const plat::JsonPtr init = InitValueList();
    if (!init || !init->IsKind(plat::TJsonKind::Object))
        return;
    FInitStyle = init->GetString(QStringLiteral("style"));
    FIsAutoClose = bool(init->Get(QStringLiteral("autoClose")));
    FRedirectUrl = init->GetString(QStringLiteral("redirect"));
    FHashType = HashTypeFromName(init->GetString(QStringLiteral("hashType")));
    const plat::JsonPtr openID = init->Get(QStringLiteral("openAppID"));
    FOpenID = openID && openID->IsKind(plat::TJsonKind::String) ? openID->AsString() : QString();
}

void TOrviLoginFormView::LoadStyle()
{
    FUserInfoReader = CreateUserInfoReader(LoginUrl());
    if (UsesDlgPanel())
        PrepareDlgPanel();
    else
        TOrviBaseShapeFormView::LoadStyle();
}

void TOrviLoginFormView::PrepareDlgPanel()
{
    DrawPanel().hide();
    pnlDlgBg->setGeometry(rect());
    QStringList accounts;
    FUserInfoReader->EnumAccounts(accounts);
    cbbDlgNameBox->clear();
    cbbDlgNameBox->addItems(accounts);
    FillSavedLogin(GetOrviCookieStore()->GetCookie(LoginUrl(), QStringLiteral("orviAccount")));
}

void TOrviLoginFormView::UpdateShapeStyle(const QString &AStyleData)
{
    lblHint->show();
    DrawPanel().hide();
    DrawPanel().SetAsJson(AStyleData.isEmpty() ? LoadUIResource(QStringLiteral("LoginUI")) : AStyleData);
    for (const char *name : {"SettingBtn", "CloseBtn", "urlBox"})
        if (auto *shape = dynamic_cast<TGxShape *>(ShapeRoot().FindByName(QString::fromLatin1(name)).get())) {
            shape->SetIsCanDelete(true);
            shape->Delete();
        }
    FUserNameBox = FPasswordBox = nullptr;
    FLoginBtn = nullptr;
    FRemember = nullptr;
    const auto binder = spNew<TBinder>(*this);
    ShapeRoot().EnumControls(binder.get());
    DrawPanel().update();
    FillSavedLogin(GetOrviCookieStore()->GetCookie(LoginUrl(), QStringLiteral("orviAccount")));
}

// The session's account when it is saved, else the first saved one.
void TOrviLoginFormView::FillSavedLogin(const QString &AAccount)
{
    QString account = AAccount;
    if (FUserInfoReader->IndexOfAccount(account) < 0 && FUserInfoReader->GetCount() > 0)
        account = FUserInfoReader->GetAccount(0);
    if (UsesDlgPanel())
        cbbDlgNameBox->setEditText(account);
    else if (FUserNameBox)
        FUserNameBox->SetText(account);
    FillFromSaved(account);
}

void TOrviLoginFormView::FillFromSaved(const QString &AAccount)
{
    // Saved passwords are kept per server; a form of a server nobody
    // configured gets none.
    const bool saved = FUserInfoReader && FUserInfoReader->IndexOfAccount(AAccount) >= 0
                       && IsPlatformServerUrl(LoginUrl());
    const QString password = saved ? FUserInfoReader->GetPassword(AAccount) : QString();
    const bool remember = saved && FUserInfoReader->GetRemember(AAccount);
    if (UsesDlgPanel()) {
        edtDlgPWD->setText(password);
        chkDlgRemeber->setChecked(remember);
        return;
    }
    if (FPasswordBox)
        FPasswordBox->SetText(password);
    if (FRemember)
        FRemember->SetChecked(remember);
}

void TOrviLoginFormView::UpdateToolBar()
{
    TOrviBaseShapeFormView::UpdateToolBar();
    if (FInitStyle == OrviLoginFormViewModule::NoneStyle) {
        FixedViewAfterLoginError(QString());
        return;
    }
    const QString loginData = MasterText(OrviLoginFormViewModule::LoginInfoField);
    if (!loginData.isEmpty())
        DataLogin(loginData);
    else if (!AuthLogin())
        FixedViewAfterLoginError(QString());
}

QString TOrviLoginFormView::MasterText(const QString &ACaption)
{
    TOrviBizObjectSet *master = GetMainBizObjectSet();
    TOrviBizField *field = master ? master->FindFieldByCaption(ACaption) : nullptr;
    if (!field || master->ObjectCount() == 0)
        return QString();
    return master->GetBizObject(0)->GetCellByField(field)->AsString();
}

bool TOrviLoginFormView::MasterFlag(const QString &ACaption)
{
    TOrviBizObjectSet *master = GetMainBizObjectSet();
    TOrviBizField *field = master ? master->FindFieldByCaption(ACaption) : nullptr;
    return field && master->ObjectCount() > 0 && master->GetBizObject(0)->GetCellByField(field)->AsBoolean();
}

// The in-place editors of the shape form.

QWidget *TOrviLoginFormView::CreateControlInput(GxNewShapeIntfs::IShape *AShape)
{
    auto *control = dynamic_cast<IOrviCtrlSupport *>(AShape);
    const QString name = control ? control->GetName() : QString();
    if (name == u"userNameBox") {
        auto *combo = new QComboBox;
        combo->setEditable(true);
        combo->setCompleter(nullptr);
        QStringList accounts;
        if (FUserInfoReader)
            FUserInfoReader->EnumAccounts(accounts);
        combo->addItems(accounts);
        combo->setEditText(OrviLoginFormViewModule::EditText(FUserNameBox));
        combo->lineEdit()->setPlaceholderText(QStringLiteral("请输入用户名"));
        connect(combo, &QComboBox::textActivated, this, [this](const QString &AAccount) { FillFromSaved(AAccount); });
        new OrviLoginFormViewModule::TLoginKeyFilter(*combo->lineEdit(), OrviLoginFormViewModule::TLoginKeyFilter::EnterAndTab, [this] {
            DrawPanel().EndInput();
            if (FPasswordBox)
                FPasswordBox->SetFocus();
        });
        return combo;
    }
    auto *edit = new QLineEdit;
    if (auto *box = dynamic_cast<TOrviEdit *>(AShape))
        edit->setText(box->Text());
    if (name == u"passwordBox") {
        edit->setEchoMode(QLineEdit::Password);
        edit->setPlaceholderText(QStringLiteral("请输入密码"));
        new OrviLoginFormViewModule::TLoginKeyFilter(*edit, OrviLoginFormViewModule::TLoginKeyFilter::EnterOnly, [this] {
            DrawPanel().EndInput();
            QMetaObject::invokeMethod(this, [this] { AccountLogin(); }, Qt::QueuedConnection);
        });
    } else
        new OrviLoginFormViewModule::TLoginKeyFilter(*edit, OrviLoginFormViewModule::TLoginKeyFilter::EnterOnly, [this] { DrawPanel().EndInput(); });
    return edit;
}

void TOrviLoginFormView::DoControlEvent(IOrviUIControl *AControl, const QString &AEventName)
{
    auto *control = dynamic_cast<IOrviCtrlSupport *>(AControl);
    if (control && control->GetName() == u"submitBtn" && AEventName == u"onClick")
        AccountLogin();
    else
        TOrviBaseShapeFormView::DoControlEvent(AControl, AEventName);
}

bool TOrviLoginFormView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    if (AName == u"url" || AName == u"ServerUrl")
        AData = TextValue(LoginUrl());
    else if (AName == u"sysLocked" || AName == u"sysReadOnly")
        AData = BooleanValue(AName == u"sysLocked");
    else if (AName == u"sysFormID")
        AData = TextValue(GetFormID());
    else if (AName == u"account")
        AData = TextValue(OrviLoginFormViewModule::EditText(FUserNameBox));
    else if (AName == u"password")
        AData = TextValue(OrviLoginFormViewModule::EditText(FPasswordBox));
    else if (AName == u"redirect")
        AData = TextValue(FRedirectUrl);
    else
        return false;
    return true;
}

// Logging in.

TspRef<IOrviLoginService> TOrviLoginFormView::NewLoginService()
{
    if (FLoginService)
        FLoginService->Close();
    const QPointer<TOrviLoginFormView> self(this);
    return spNew<TOrviLoginAPP>([self](const plat::JsonPtr &AResult) {
        if (self)
            self->LoginResult(AResult);
    });
}

void TOrviLoginFormView::EnableInputs(bool AEnabled)
{
    pnlDlgBg->setEnabled(AEnabled);
    if (FUserNameBox)
        FUserNameBox->SetEnabled(AEnabled);
    if (FPasswordBox)
        FPasswordBox->SetEnabled(AEnabled);
    if (FLoginBtn)
        FLoginBtn->SetEnabled(AEnabled);
}

// A login address with user-info names one host and goes to another: no
// login is sent for it.
bool TOrviLoginFormView::RefusesLoginUrl()
{
    if (!TOrviProtocol::HasUserInfo(LoginUrl()))
        return false;
    FCurLoginType = ltAccount;
    FixedViewAfterLoginError(TOrviProtocol::UserInfoRefusal(LoginUrl()));
    return true;
}

void TOrviLoginFormView::DataLogin(const QString &ALoginData)
{
    if (RefusesLoginUrl())
        return;
    FCurLoginType = ltData;
    FLoginService = NewLoginService();
    FLoginService->Login(LoginUrl(), ALoginData, QString(), OrviLoginFormViewModule::LoginTimeout);
}

bool TOrviLoginFormView::AuthLogin()
{
    if (RefusesLoginUrl())
        return true;
    FCurLoginType = ltAccount;
    if (OrviLoginFormViewModule::HasParam(LoginUrl(), QStringLiteral("authcode"))) {
        FIsAuthCode = true;
        RaiseOrviError(QStringLiteral("AauthCode登录还未支持，请联系开发人员检查!"));
    }
    if (FOpenID.isEmpty()) {
        FixedViewAfterLoginError(QString());
        return false;
    }
    FCurLoginType = ltAuthLogin;
    FIsAuthLogin = true;
    FLoginService = NewLoginService();
    FLoginService->OAuthLogin(LoginUrl(), FOpenID, OrviLoginFormViewModule::AuthLoginTimeout);
    return true;
}

void TOrviLoginFormView::AccountLogin()
{
    if (RefusesLoginUrl())
        return;
    const bool dlg = UsesDlgPanel();
    QString account = (dlg ? cbbDlgNameBox->currentText() : OrviLoginFormViewModule::EditText(FUserNameBox)).trimmed();
    if (account.isEmpty()) {
        ShowHintMsg(QStringLiteral("用户名不能为空"), QStringLiteral("提示"));
        if (dlg)
            TrySetFocus(cbbDlgNameBox);
        else if (FUserNameBox)
            FUserNameBox->SetFocus();
        return;
    }
    FCurLoginType = ltAccount;
    QString password = (dlg ? edtDlgPWD->text() : OrviLoginFormViewModule::EditText(FPasswordBox)).trimmed();
    const bool remember = dlg ? chkDlgRemeber->isChecked() : FRemember && FRemember->Checked();
    const QString rememberedPassword = remember ? password : QString();
    TOrviUserCipher::EncryptAccountAndPWD(account, password, FHashType);
    const plat::JsonPtr data = plat::TJsonNode::Object();
    data->SetString(QStringLiteral("account"), account);
    data->SetString(QStringLiteral("password"), password);
    data->SetString(QStringLiteral("dynPassword"), FDycCode);
    data->SetString(QStringLiteral("deviceId"), TOrviCipher::MD5_32AsHex(GetHardwareId()).toUpper());
    FLoginService = NewLoginService();
    FLoginService->Login(LoginUrl(), data->AsJson(), rememberedPassword, OrviLoginFormViewModule::LoginTimeout);
    EnableInputs(false);
}

void TOrviLoginFormView::LoginResult(const plat::JsonPtr &AResult)
{
    try {
        switch (AResult->GetInteger(QStringLiteral("code"))) {
        case 200:
            GoOn(AResult->GetString(QStringLiteral("redirect")), AResult->GetString(QStringLiteral("target")));
            break;
        case 5008:
        case 5010:
            AuthFailed();
            break;
        case 5101:
            // Only the platform's own demand, for a package of its own origin.
            if (IsPlatformServerUrl(LoginUrl())
                && IsSameOrigin(AResult->GetString(QStringLiteral("redirect")), LoginUrl()))
                UpdateClient(AResult);
            else
                FixedViewAfterLoginError(AResult->GetString(QStringLiteral("desc")));
            break;
        case 5103:
            AskDynamicCode();
            break;
        case 5106:
            EnableInputs(true);
            break;
        default:
            FixedViewAfterLoginError(AResult->GetString(QStringLiteral("desc")));
        }
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TOrviLoginFormView::AuthFailed()
{
    if (FIsAuthCode) {
        FIsAuthCode = false;
        if (FOpenID.isEmpty() || !AuthLogin())
            FixedViewAfterLoginError(QString());
        return;
    }
    if (!FIsAuthLogin) {
        ShowHintMsg(QStringLiteral("查询登录状态超时"), QStringLiteral("提示"));
        EnableInputs(true);
        return;
    }
    if (!WebAuthorize())
        FixedViewAfterLoginError(QString());
}

// The answer carries the update's version as its "target".
void TOrviLoginFormView::UpdateClient(const plat::JsonPtr &AResult)
{
    if (const auto &update = OrviResponseHooks().UpdateRequest)
        update(AResult->GetString(QStringLiteral("redirect")), AResult->GetString(QStringLiteral("target")),
               LoginUrl());
}

void TOrviLoginFormView::AskDynamicCode()
{
    QString code;
    if (!TDycCodeView::GetDYCCode(code)) {
        EnableInputs(true);
        return;
    }
    FDycCode = code;
    AccountLogin();
}

void TOrviLoginFormView::GoOn(const QString &ARedirect, const QString &ATarget)
{
    if (FIsRedirected)
        return;
    FIsRedirected = true;
    if (GetIsDlg()) {
        CloseDlg(mrOk);
        return;
    }
    if (FIsAutoClose) {
        CloseView(mrCancel);
        return;
    }
    const QString redirect = FRedirectUrl.isEmpty() ? ARedirect : FRedirectUrl;
    if (redirect.isEmpty() || !GetPageService())
        return;
    const QString target = ATarget.isEmpty() ? OrviLoginFormViewModule::SelfTarget : ATarget;
    GetPageService()->OpenUrl(redirect, QString(), target, false);
    if (target.compare(OrviLoginFormViewModule::SelfTarget, Qt::CaseInsensitive) != 0)
        CloseView(mrCancel);
}

void TOrviLoginFormView::FixedViewAfterLoginError(const QString &AMessage)
{
    if (FCurLoginType == ltData) {
        lblHint->setText(QStringLiteral("登录出错:") + AMessage + QStringLiteral(", 正在尝试授权登录..."));
        QCoreApplication::processEvents();
        if (AuthLogin())
            return;
    }
    if (!AMessage.isEmpty()) {
        if (UsesDlgPanel())
            mmoHint->setPlainText(AMessage);
        else
            ShowWarningMsg(AMessage, QStringLiteral("警告"));
    }
    EnableInputs(true);
    lblHint->hide();
    pnlWait3rdAuthLogin->hide();
    if (UsesDlgPanel()) {
        pnlDlgBg->setGeometry(rect());
        pnlDlgBg->show();
        pnlDlgBg->raise();
        return;
    }
    setAutoFillBackground(true);
    setPalette(QPalette(plat::ToQColor(DrawPanel().Color())));
    DrawPanel().show();
}

bool TOrviLoginFormView::WebAuthorize()
{
    if (!MasterFlag(OrviLoginFormViewModule::WebLoginField) || !GetPageService())
        return false;
    const bool dlg = GetIsDlg();
    const QString returnUrl =
        dlg ? TOrviProtocol::AppendUrlParams(LoginUrl(), QStringLiteral("autoClose=1")) : LoginUrl();
    const QString url = TOrviPlatformSettings::Current().ConsoleSite() +
                        QStringLiteral("/console/oauth2/authorize?response_type=code&client_id=") +
                        TOrviProtocol::ParamEncode(FOpenID) + QStringLiteral("&redirect_uri=") +
                        TOrviProtocol::ParamEncode(returnUrl) + QStringLiteral("&state=") + OrviLoginFormViewModule::RandomState();
    if (dlg) {
        lblHint->hide();
        pnlDlgBg->hide();
        pnlWait3rdAuthLogin->setGeometry(rect());
        pnlWait3rdAuthLogin->show();
        pnlWait3rdAuthLogin->raise();
    }
    GetPageService()->OpenUrl(url, QString(), dlg ? QStringLiteral("_blank") : OrviLoginFormViewModule::SelfTarget, false);
    return true;
}

void RegisterLoginFormView()
{
    RegisterContentTypeView<TOrviLoginFormView>();
    OrviLoginClientHooks().AppLogin = &OrviLoginFormViewModule::ShowAppLoginForm;
}
