#pragma once
// The member login window: a frameless white window with a login face and a
// registration face drawn from the built-in definitions "LoginVIPUI" and
// "RegisterUI". It logs in through the member login service of the main
// process; registration and the verification code go to the member
// application. The window can be dragged by any point that is no control.
// Main thread of the main process.

#include "spInterfacedObject.h"

#include <QtWidgets/QDialog>

class IOrviLoginService;
class IOrviUserInfoReader;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace plat {
class JsonPtr;
}

class TOrviVipLoginView : public QDialog
{
public:
    // The saved member logins AUserInfoReader fill the boxes on show; none
    // leaves them empty.
    explicit TOrviVipLoginView(const TspRef<IOrviUserInfoReader> &AUserInfoReader);
    ~TOrviVipLoginView() override;

    // Shows the window modally; true when the member logged in.
    static bool Execute();

    // Loads a face; raises EOrviException "加载样式出错:%s" when it fails.
    void LoadUI(const QString &AName);
    const QString &FaceName() const { return FFaceName; }
    QTimer &VerifyCodeTimer() const { return *FTmrVerifyCode; }

    // The events of the face's controls, by object name ("onClick" only).
    void TriggerEvent(const QString &AName, const QString &AEventName);
    void Login();
    void Register();
    void GetVerifyCode();
    // A result of the member login service.
    void LoginResult(const plat::JsonPtr &AResult);
    // The code is on its way: the code button counts down before it may ask again.
    void StartVerifyCountdown();
    // One second of the countdown (the timer's handler).
    void tmrVerifyCodeTimer();

protected:
    void showEvent(QShowEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;

private:
    void ClearControls();
    void BindControl(QWidget &AControl);
    void BindEdit(QLineEdit &AEdit);
    void FocusBox(QLineEdit *ABox);
    void PostMessage(int AMessage);
    void EnableInputs(bool AEnabled);
    // The empty box gets the focus and the text is shown; false then.
    bool CheckNotEmpty(QLineEdit *ABox, const QString &AText);
    void CloseButton();

    TspRef<IOrviLoginService> FLoginService;
    TspRef<IOrviUserInfoReader> FUserInfoReader;
    QTimer *FTmrVerifyCode;
    int FVerifyCount = 0;
    QString FFaceName;
    QLineEdit *FUserNameBox = nullptr;
    QLineEdit *FPasswordBox = nullptr;
    QLineEdit *FNicknameBox = nullptr;
    QLineEdit *FDynamicCodeBox = nullptr;
    QPushButton *FLoginBtn = nullptr;
    QPushButton *FGetCodeBtn = nullptr;
    QCheckBox *FAutoLogin = nullptr;
};

// Opens AUrl in a new page of the active browser window.
void OpenInActiveBrowser(const QString &AUrl);

// Installs the member login window and page in the browser window's hooks
// and in the login clients' member login; run by RegisterShell.
void InstallVipLoginViews();
