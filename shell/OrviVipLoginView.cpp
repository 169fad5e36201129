#include "OrviVipLoginView.h"

#include "FileLog.h"
#include "KypApp.h"
#include "OrviClientVipLoginView.h"
#include "KypFormDataObject.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviBrowserRecord.h"
#include "OrviException.h"
#include "OrviLoginClient.h"
#include "OrviLoginNotifys.h"
#include "OrviMainApp.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviPlatformSettings.h"
#include "OrviReporter.h"
#include "OrviUserCipher.h"
#include "OrviUserInfoReader.h"
#include "OrviVipErrorForm.h"
#include "OrviVipFace.h"
#include "OrviVipLoginHooks.h"

#include <JsonNode.h>

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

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

// A box's own Tab: the action, or nothing, which keeps the focus in the box.
// Boxes without one leave Tab to the window's focus chain.
class TTabKeyFilter : public QObject
{
public:
    TTabKeyFilter(QLineEdit &AEdit, std::function<void()> AOnTab) : QObject(&AEdit), FOnTab(std::move(AOnTab))
    {
        AEdit.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(AEvent)->key() != Qt::Key_Tab)
            return false;
        if (FOnTab)
            FOnTab();
        return true;
    }

private:
    std::function<void()> FOnTab;
};

} // namespace OrviVipLoginViewImpl

TOrviVipLoginView::TOrviVipLoginView(const TspRef<IOrviUserInfoReader> &AUserInfoReader)
    : FUserInfoReader(AUserInfoReader), FTmrVerifyCode(new QTimer(this))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("会员登录"));
    resize(692, 419);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    FTmrVerifyCode->setInterval(1000);
    connect(FTmrVerifyCode, &QTimer::timeout, this, [this] { tmrVerifyCodeTimer(); });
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
    LoadUI(OrviVipLoginViewImpl::LoginUI);
    if (FUserInfoReader && FUserInfoReader->GetCount() > 0) {
        if (FUserNameBox)
            FUserNameBox->setText(FUserInfoReader->GetAccount(0));
        if (FPasswordBox)
            FPasswordBox->setText(FUserInfoReader->GetPasswordFromIndex(0));
        if (FAutoLogin)
            FAutoLogin->setChecked(FUserInfoReader->GetRememberFromIndex(0));
    }
}

// Every point that is no control drags the window, as its caption would.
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
    ClearControls();
    try {
        const TOrviVipFaceInfo face = OrviVipFace::Load(*this, AName);
        setWindowTitle(face.Caption);
        setPalette(QPalette(face.Color));
        for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            BindControl(*control);
        resize(face.ContentSize);
    } catch (const Exception &e) {
        throw EOrviException(QStringLiteral("加载样式出错:%1").arg(e.Message()));
    }
    FFaceName = AName;
}

void TOrviVipLoginView::BindControl(QWidget &AControl)
{
    const QString name = AControl.objectName();
    if (auto *edit = qobject_cast<QLineEdit *>(&AControl)) {
        BindEdit(*edit);
    } else if (auto *button = qobject_cast<QPushButton *>(&AControl)) {
        connect(button, &QPushButton::clicked, this, [this, name] { TriggerEvent(name, QStringLiteral("onClick")); });
        if (name == u"submitBtn" || name == u"registerBtn")
            FLoginBtn = button;
        else if (name == u"getCodeBtn")
            FGetCodeBtn = button;
    } else if (auto *check = qobject_cast<QCheckBox *>(&AControl)) {
        if (name == u"autoLogincheckbox")
            FAutoLogin = check;
    }
}

// The boxes' keys: Enter and Tab move on or send, as each box's part in the
// face asks.
void TOrviVipLoginView::BindEdit(QLineEdit &AEdit)
{
    using namespace OrviVipLoginViewImpl;
    const QString name = AEdit.objectName();
    std::function<void()> onEnter;
    std::function<void()> onTab;
    bool ownTab = true;
    if (name == u"userNameBox") {
        FUserNameBox = &AEdit;
        AEdit.setPlaceholderText(QStringLiteral("请输入用户名"));
        onEnter = onTab = [this] { FocusBox(FDynamicCodeBox ? FDynamicCodeBox : FPasswordBox); };
    } else if (name == u"passwordBox") {
        FPasswordBox = &AEdit;
        AEdit.setEchoMode(QLineEdit::Password);
        AEdit.setPlaceholderText(QStringLiteral("请输入密码"));
        AEdit.setAttribute(Qt::WA_InputMethodEnabled, false);
        onEnter = [this] {
            if (FFaceName == RegisterUI)
                FocusBox(FUserNameBox);
            else
                PostMessage(LoginMessage);
        };
        onTab = [this] {
            if (FFaceName == RegisterUI)
                FocusBox(FUserNameBox);
        };
    } else if (name == u"dynamicCodeBox") {
        FDynamicCodeBox = &AEdit;
        AEdit.setAttribute(Qt::WA_InputMethodEnabled, false);
        onEnter = [this] { PostMessage(RegisterMessage); };
        ownTab = false;
    } else if (name == u"nicknameBox") {
        FNicknameBox = &AEdit;
    } else {
        onEnter = onTab = [this] { FocusBox(FPasswordBox); };
    }
    if (onEnter)
        connect(&AEdit, &QLineEdit::returnPressed, this, std::move(onEnter));
    if (ownTab)
        new TTabKeyFilter(AEdit, std::move(onTab));
}

void TOrviVipLoginView::FocusBox(QLineEdit *ABox)
{
    if (ABox)
        ABox->setFocus();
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
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setEnabled(AEnabled);
}

bool TOrviVipLoginView::CheckNotEmpty(QLineEdit *ABox, const QString &AText)
{
    if (ABox && !ABox->text().isEmpty())
        return true;
    FocusBox(ABox);
    OrviVipLoginViewImpl::ShowHint(AText);
    return false;
}

void TOrviVipLoginView::Login()
{
    if (!CheckNotEmpty(FUserNameBox, QStringLiteral("用户名不能为空")))
        return;
    const QString account = FUserNameBox->text().trimmed();
    const QString password = FPasswordBox ? FPasswordBox->text().trimmed() : QString();
    EnableInputs(false);
    try {
        if (FLoginService)
            FLoginService->Close();
        FLoginService = spNew<TOrviLoginVIP>([view = QPointer(this)](const plat::JsonPtr &AResult) {
            if (view)
                view->LoginResult(AResult);
        });
        // Only a ticked auto-login box keeps the password; a face without one keeps none.
        const QString remembered = FAutoLogin && FAutoLogin->isChecked() ? password : QString();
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
        form->AddRawValue(QStringLiteral("手机"), FUserNameBox->text().trimmed());
        form->AddRawValue(QStringLiteral("验证码"), FDynamicCodeBox->text().trimmed());
        form->AddRawValue(QStringLiteral("用户名"), FNicknameBox ? FNicknameBox->text().trimmed() : QString());
        form->AddRawValue(QStringLiteral("密码"), TOrviUserCipher::EncryptPWD(FPasswordBox->text().trimmed(), lhtMD5));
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
    FGetCodeBtn->setEnabled(false);
    try {
        const TspRef<TKypFormDataObject> form
            = TOrviOpenAPIAppCenter::Singleton().GetVip().NewBareFormDataObject(QStringLiteral("verifiApplication"));
        form->AddRawValue(QStringLiteral("serviceName"), QStringLiteral("注册栖格会员"));
        form->AddRawValue(QStringLiteral("passAccount"), FUserNameBox->text().trimmed());
        form->Save(false);
    } catch (const Exception &e) {
        OrviVipLoginViewImpl::ShowHint(QStringLiteral("获取校验码出错:") + e.Message());
        FGetCodeBtn->setEnabled(true);
        return;
    }
    StartVerifyCountdown();
}

void TOrviVipLoginView::StartVerifyCountdown()
{
    FVerifyCount = 0;
    FTmrVerifyCode->start();
    if (FGetCodeBtn)
        FGetCodeBtn->setText(QStringLiteral("获取中..."));
}

void TOrviVipLoginView::tmrVerifyCodeTimer()
{
    ++FVerifyCount;
    if (!FGetCodeBtn)
        return;
    if (FVerifyCount == OrviVipLoginViewImpl::VerifyCodeSeconds + 1) {
        FVerifyCount = 0;
        FTmrVerifyCode->stop();
        FGetCodeBtn->setText(QStringLiteral("重新发送"));
        FGetCodeBtn->setEnabled(true);
    } else {
        FGetCodeBtn->setText(QStringLiteral("%1秒后重发").arg(OrviVipLoginViewImpl::VerifyCodeSeconds - FVerifyCount));
    }
    FGetCodeBtn->repaint();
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
