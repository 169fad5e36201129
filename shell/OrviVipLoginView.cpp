#include "OrviVipLoginView.h"

#include "FileLog.h"
#include "KypApp.h"
#include "KypFormDataObject.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviBrowserRecord.h"
#include "OrviButton.h"
#include "OrviCheckBox.h"
#include "OrviClientVipLoginView.h"
#include "OrviDrawPanel.h"
#include "OrviEdit.h"
#include "OrviEventRepeater.h"
#include "OrviException.h"
#include "OrviLoginClient.h"
#include "OrviLoginNotifys.h"
#include "OrviMainApp.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviPlatformSettings.h"
#include "OrviReporter.h"
#include "OrviShapeManager.h"
#include "OrviUIResource.h"
#include "OrviUserCipher.h"
#include "OrviUserInfoReader.h"
#include "OrviVipErrorForm.h"
#include "OrviVipLoginHooks.h"

#include <JsonNode.h>
#include <Screen.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace OrviVipLoginViewImpl {

// The window's own messages, posted to itself.
enum : int { LoginMessage = 1025, RegisterMessage = 1026 };

// The saved logins of the member account live under this pseudo server.
const QString VipUserInfoKey = QStringLiteral("OrviVIP");
const QString LoginUI = QStringLiteral("LoginVIPUI");
const QString RegisterUI = QStringLiteral("RegisterUI");
constexpr int VerifyCodeSeconds = 30;

void ShowHint(const QString &AText)
{
    OrviReporter().ShowMessage(TOrviMsgKind::Information, AText);
}

// An editor's Enter and Tab run their actions in place of the editor's own
// handling; a key without an action is left to the editor.
class TBoxKeys : public QObject
{
public:
    TBoxKeys(QLineEdit &AEdit, std::function<void()> AOnEnter, std::function<void()> AOnTab)
        : QObject(&AEdit), FOnEnter(std::move(AOnEnter)), FOnTab(std::move(AOnTab))
    {
        AEdit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        const std::function<void()> &action
            = key == Qt::Key_Return || key == Qt::Key_Enter ? FOnEnter : key == Qt::Key_Tab ? FOnTab : FNone;
        if (!action)
            return false;
        action();
        return true;
    }

private:
    std::function<void()> FOnEnter;
    std::function<void()> FOnTab;
    std::function<void()> FNone;
};

} // namespace OrviVipLoginViewImpl

// Takes the controls the window works with by object name: the four boxes
// are remembered, every other control reports its events to the window.
class TOrviVipLoginView::TBinder : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    explicit TBinder(TOrviVipLoginView &AView) : FView(AView) {}

    bool Visit(IOrviUIControl *AControl) override
    {
        const QString name = dynamic_cast<IOrviCtrlSupport &>(*AControl).GetName();
        if (auto *box = dynamic_cast<TOrviEdit *>(AControl); box && BindBox(*box, name))
            return false;
        AControl->SetEventRepeater(FView.FEventRepeater.get());
        if (auto *button = dynamic_cast<TOrviButton *>(AControl)) {
            if (name == u"submitBtn" || name == u"registerBtn")
                FView.FLoginBtn = button;
            else if (name == u"getCodeBtn")
                FView.FGetCodeBtn = button;
        } else if (auto *check = dynamic_cast<TOrviCheckBox *>(AControl); check && name == u"autoLogincheckbox") {
            FView.FAutoLogin = check;
        }
        return false;
    }

private:
    bool BindBox(TOrviEdit &ABox, const QString &AName)
    {
        if (AName == u"userNameBox")
            FView.FUserNameBox = &ABox;
        else if (AName == u"passwordBox") {
            ABox.SetPasswordChar(QStringLiteral("*"));
            FView.FPasswordBox = &ABox;
        } else if (AName == u"dynamicCodeBox")
            FView.FDynamicCodeBox = &ABox;
        else if (AName == u"nicknameBox")
            FView.FNicknameBox = &ABox;
        else
            return false;
        return true;
    }

    TOrviVipLoginView &FView;
};

TOrviVipLoginView::TOrviVipLoginView(const TspRef<IOrviUserInfoReader> &AUserInfoReader)
    : FUserInfoReader(AUserInfoReader), FTmrVerifyCode(new QTimer(this)),
      FEventRepeater(std::make_unique<TOrviEventRepeater>()), FDrawPanel(std::make_unique<TOrviDrawPanel>(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("会员登录"));
    resize(692, 419);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    FTmrVerifyCode->setInterval(1000);
    connect(FTmrVerifyCode, &QTimer::timeout, this, [this] { tmrVerifyCodeTimer(); });
    FDrawPanel->SetStatus(ssRun);
    FDrawPanel->SetShowScrollBar(false);
    FDrawPanel->SetIsShowControlBox(false);
    FDrawPanel->OnControlInput = [this](TOrviDrawPanel *, GxNewShapeIntfs::IShape *AShape, const QString &,
                                        QWidget *&AControl) { AControl = CreateControlInput(AShape); };
    FShapeManager = FDrawPanel->ShapeManager();
    FEventRepeater->OnEvent = [this](IOrviUIControl *ASender, const QString &AEventName) {
        ControlEvent(ASender, AEventName);
    };
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(FDrawPanel.get());
}

TOrviVipLoginView::~TOrviVipLoginView()
{
    if (FLoginService)
        FLoginService->Close();
}

bool TOrviVipLoginView::Execute()
{
    TOrviVipLoginView view(CreateUserInfoReader(OrviVipLoginViewImpl::VipUserInfoKey));
    if (const QScreen *screen = QApplication::primaryScreen())
        view.move(screen->availableGeometry().center() - view.rect().center());
    return view.exec() == QDialog::Accepted;
}

void TOrviVipLoginView::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    if (!FFaceName.isEmpty())
        return;
    try {
        LoadUI(OrviVipLoginViewImpl::LoginUI);
    } catch (const Exception &e) {
        OrviReporter().ShowMessage(TOrviMsgKind::Error, e.Message());
        return;
    }
    if (FUserInfoReader && FUserInfoReader->GetCount() > 0) {
        if (FUserNameBox)
            FUserNameBox->SetText(FUserInfoReader->GetAccount(0));
        if (FPasswordBox)
            FPasswordBox->SetText(FUserInfoReader->GetPasswordFromIndex(0));
        if (FAutoLogin)
            FAutoLogin->SetChecked(FUserInfoReader->GetRememberFromIndex(0));
    }
}

// Every point that no control takes drags the window, as its caption would:
// the draw panel leaves such presses to the window.
void TOrviVipLoginView::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QDialog::mousePressEvent(AEvent);
}

void TOrviVipLoginView::ClearControls()
{
    FUserNameBox = FPasswordBox = FNicknameBox = FDynamicCodeBox = nullptr;
    FLoginBtn = FGetCodeBtn = nullptr;
    FAutoLogin = nullptr;
}

void TOrviVipLoginView::LoadUI(const QString &AName)
{
    FTmrVerifyCode->stop();
    FDrawPanel->EndInput();
    ClearControls();
    const QString document = LoadUIResource(AName);
    if (document.isEmpty())
        throw EOrviException(QStringLiteral("加载样式出错:%1").arg(QStringLiteral("找不到样式 %1").arg(AName)));
    FDrawPanel->SetAsJson(document);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(FDrawPanel->Color()));
    setPalette(palette);
    const auto binder = spNew<TBinder>(*this);
    dynamic_cast<TOrviShapeManager &>(*FShapeManager).EnumControls(binder.get());
    resize(FDrawPanel->ShapeControl()->CententSize());
    FFaceName = AName;
}

// The sender stays alive while its event runs, also when the event loads
// another face in its place.
void TOrviVipLoginView::ControlEvent(IOrviUIControl *ASender, const QString &AEventName)
{
    const GxNewShapeIntfs::TShapeRef sender(ASender);
    TriggerEvent(dynamic_cast<IOrviCtrlSupport &>(*ASender).GetName(), AEventName);
}

// The boxes' in-place editors: Enter and Tab commit and move on or send, as
// each box's part in the face asks.
QWidget *TOrviVipLoginView::CreateControlInput(GxNewShapeIntfs::IShape *AShape)
{
    auto *box = dynamic_cast<TOrviEdit *>(AShape);
    return box ? CreateBoxEditor(*box) : nullptr;
}

QLineEdit *TOrviVipLoginView::CreateBoxEditor(TOrviEdit &ABox)
{
    using namespace OrviVipLoginViewImpl;
    auto *edit = new QLineEdit(ABox.Text());
    edit->setFrame(false);
    const QString name = ABox.GetName();
    std::function<void()> onEnter;
    std::function<void()> onTab;
    if (name == u"userNameBox") {
        edit->setPlaceholderText(QStringLiteral("请输入用户名"));
        onEnter = onTab = [this] {
            CommitInput();
            FocusBox(FDynamicCodeBox ? FDynamicCodeBox : FPasswordBox);
        };
    } else if (name == u"passwordBox") {
        edit->setEchoMode(QLineEdit::Password);
        edit->setPlaceholderText(QStringLiteral("请输入密码"));
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        onEnter = [this] {
            CommitInput();
            if (FFaceName == RegisterUI)
                FocusBox(FUserNameBox);
            else
                PostMessage(LoginMessage);
        };
        // Tab keeps the login face's password box; the registration face goes on.
        onTab = [this] {
            if (FFaceName != RegisterUI)
                return;
            CommitInput();
            FocusBox(FUserNameBox);
        };
    } else if (name == u"dynamicCodeBox") {
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        onEnter = [this] {
            CommitInput();
            PostMessage(RegisterMessage);
        };
    } else if (name == u"nicknameBox") {
        onEnter = onTab = [this] { CommitInput(); };
    } else {
        onEnter = onTab = [this] {
            CommitInput();
            FocusBox(FPasswordBox);
        };
    }
    new TBoxKeys(*edit, std::move(onEnter), std::move(onTab));
    return edit;
}

void TOrviVipLoginView::CommitInput()
{
    FDrawPanel->EndInput();
}

void TOrviVipLoginView::FocusBox(TOrviEdit *ABox)
{
    if (ABox)
        ABox->SetFocus();
}

void TOrviVipLoginView::PostMessage(int AMessage)
{
    QTimer::singleShot(0, this, [this, AMessage] {
        if (AMessage == OrviVipLoginViewImpl::LoginMessage)
            Login();
        else
            Register();
    });
}

void TOrviVipLoginView::TriggerEvent(const QString &AName, const QString &AEventName)
{
    if (AEventName != u"onClick")
        return;
    try {
        if (AName == u"submitBtn")
            Login();
        else if (AName == u"CloseBtn")
            CloseButton();
        else if (AName == u"registerBtn")
            Register();
        else if (AName == u"getCodeBtn")
            GetVerifyCode();
        else if (AName == u"regBtn")
            LoadUI(OrviVipLoginViewImpl::RegisterUI);
        else if (AName == u"resetPwdBtn") {
            OpenInActiveBrowser(TOrviPlatformSettings::Current().ConsoleSite() + QStringLiteral("/console/resetPwd"));
            reject();
        }
    } catch (const Exception &e) {
        OrviReporter().ShowMessage(TOrviMsgKind::Error, e.Message());
    }
}

// Closing the login face forgets the saved member logins, so that the next
// start logs in no member by itself.
void TOrviVipLoginView::CloseButton()
{
    if (FFaceName == OrviVipLoginViewImpl::RegisterUI) {
        LoadUI(OrviVipLoginViewImpl::LoginUI);
        return;
    }
    reject();
    CreateUserInfoWriter(OrviVipLoginViewImpl::VipUserInfoKey)->SetJson(plat::JsonPtr());
}

void TOrviVipLoginView::EnableInputs(bool AEnabled)
{
    const std::initializer_list<TOrviCustomControl *> inputs
        = {FUserNameBox, FPasswordBox, FNicknameBox, FDynamicCodeBox, FLoginBtn, FAutoLogin};
    for (TOrviCustomControl *input : inputs)
        if (input)
            input->SetEnabled(AEnabled);
}

bool TOrviVipLoginView::CheckNotEmpty(TOrviEdit *ABox, const QString &AText)
{
    if (ABox && !ABox->Text().isEmpty())
        return true;
    FocusBox(ABox);
    OrviVipLoginViewImpl::ShowHint(AText);
    return false;
}

void TOrviVipLoginView::Login()
{
    if (!CheckNotEmpty(FUserNameBox, QStringLiteral("用户名不能为空")))
        return;
    const QString account = FUserNameBox->Text().trimmed();
    const QString password = FPasswordBox ? FPasswordBox->Text().trimmed() : QString();
    EnableInputs(false);
    try {
        if (FLoginService)
            FLoginService->Close();
        FLoginService = spNew<TOrviLoginVIP>([view = QPointer(this)](const plat::JsonPtr &AResult) {
            if (view)
                view->LoginResult(AResult);
        });
        // Only a ticked auto-login box keeps the password; a face without one keeps none.
        const QString remembered = FAutoLogin && FAutoLogin->Checked() ? password : QString();
        FLoginService->Login(QString(), TKypApp::BuildLoginData(account, password, QString()), remembered, -1);
    } catch (...) {
        EnableInputs(true);
        throw;
    }
    EnableInputs(true);
}

void TOrviVipLoginView::LoginResult(const plat::JsonPtr &AResult)
{
    switch (AResult->GetInteger(QStringLiteral("code"))) {
    case LoginNone:
        reject();
        break;
    case LoginDone:
        accept();
        break;
    case 5109:
        OpenInActiveBrowser(AResult->GetString(QStringLiteral("redirect")));
        reject();
        break;
    default:
        OrviReporter().ShowMessage(TOrviMsgKind::Information, AResult->GetString(QStringLiteral("desc")));
    }
}

void TOrviVipLoginView::Register()
{
    if (!CheckNotEmpty(FPasswordBox, QStringLiteral("密码不能为空"))
        || !CheckNotEmpty(FUserNameBox, QStringLiteral("手机号码不能为空"))
        || !CheckNotEmpty(FDynamicCodeBox, QStringLiteral("验证码不能为空")))
        return;
    EnableInputs(false);
    try {
        const TspRef<TKypFormDataObject> form
            = TOrviOpenAPIAppCenter::Singleton().GetVip().NewBareFormDataObject(QStringLiteral("userRegister"));
        form->AddRawValue(QStringLiteral("className"), QStringLiteral("userRegister"));
        form->AddRawValue(QStringLiteral("注册类型"), QStringLiteral("localServer"));
        form->AddRawValue(QStringLiteral("手机"), FUserNameBox->Text().trimmed());
        form->AddRawValue(QStringLiteral("验证码"), FDynamicCodeBox->Text().trimmed());
        form->AddRawValue(QStringLiteral("用户名"), FNicknameBox ? FNicknameBox->Text().trimmed() : QString());
        form->AddRawValue(QStringLiteral("密码"), TOrviUserCipher::EncryptPWD(FPasswordBox->Text().trimmed(), lhtMD5));
        form->Save(true);
    } catch (const Exception &e) {
        EnableInputs(true);
        OrviReporter().ShowMessage(TOrviMsgKind::Warning, QStringLiteral("注册失败:") + e.Message());
        return;
    }
    EnableInputs(true);
    LoadUI(OrviVipLoginViewImpl::LoginUI);
}

void TOrviVipLoginView::GetVerifyCode()
{
    if (!CheckNotEmpty(FUserNameBox, QStringLiteral("手机号码不能为空")) || !FGetCodeBtn)
        return;
    FGetCodeBtn->SetEnabled(false);
    try {
        const TspRef<TKypFormDataObject> form
            = TOrviOpenAPIAppCenter::Singleton().GetVip().NewBareFormDataObject(QStringLiteral("verifiApplication"));
        form->AddRawValue(QStringLiteral("serviceName"), QStringLiteral("注册栖格会员"));
        form->AddRawValue(QStringLiteral("passAccount"), FUserNameBox->Text().trimmed());
        form->Save(false);
    } catch (const Exception &e) {
        OrviVipLoginViewImpl::ShowHint(QStringLiteral("获取校验码出错:") + e.Message());
        FGetCodeBtn->SetEnabled(true);
        return;
    }
    StartVerifyCountdown();
}

void TOrviVipLoginView::StartVerifyCountdown()
{
    FVerifyCount = 0;
    FTmrVerifyCode->start();
    if (FGetCodeBtn)
        FGetCodeBtn->SetCaption(QStringLiteral("获取中..."));
}

void TOrviVipLoginView::tmrVerifyCodeTimer()
{
    ++FVerifyCount;
    if (!FGetCodeBtn)
        return;
    if (FVerifyCount == OrviVipLoginViewImpl::VerifyCodeSeconds + 1) {
        FVerifyCount = 0;
        FTmrVerifyCode->stop();
        FGetCodeBtn->SetCaption(QStringLiteral("重新发送"));
        FGetCodeBtn->SetEnabled(true);
    } else {
        FGetCodeBtn->SetCaption(QStringLiteral("%1秒后重发").arg(OrviVipLoginViewImpl::VerifyCodeSeconds - FVerifyCount));
    }
    FGetCodeBtn->Invalidate();
}

void OpenInActiveBrowser(const QString &AUrl)
{
    const TOrviMainApp *mainApp = TOrviMainApp::MainApp();
    const TOrviBrowserRecord *record = mainApp ? mainApp->GetActiveBrowser() : nullptr;
    if (!record) {
        WriteLog(QStringLiteral("member login: no browser window for [%1]").arg(AUrl), TLogLevel::Warn);
        return;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<TOrviBrowserForm *>(widget);
        if (form && form->Handle() == record->Handle() && form->Browser()) {
            form->Browser()->NewPage(AUrl, QStringLiteral("_blank"), true, QString(), QString());
            return;
        }
    }
}

void InstallVipLoginViews()
{
    OrviVipLoginHooks().Execute = &TOrviVipLoginView::Execute;
    OrviVipLoginHooks().VipLogin = &TOrviVipErrorForm::VipLogin;
    OrviLoginClientHooks().VipLogin = &TClientVipLoginView::Login;
}
