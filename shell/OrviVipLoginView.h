#pragma once
// The member login window: a frameless white window that draws the
// built-in shape documents "LoginVIPUI" (the login face) and "RegisterUI"
// (the registration face) on a draw panel in run status and binds their
// controls by object name. The boxes are typed into through in-place
// editors; the other controls report their clicks. It logs in through the
// member login service of the main process; registration and the
// verification code go to the member application. The window can be
// dragged by any point that is no control. Main thread of the main process.

#include "spInterfacedObject.h"

#include <QtWidgets/QDialog>

#include <memory>

class IOrviLoginService;
class IOrviUIControl;
class IOrviUserInfoReader;
class QLineEdit;
class QTimer;
class TOrviButton;
class TOrviCheckBox;
class TOrviDrawPanel;
class TOrviEdit;
class TOrviEventRepeater;

namespace GxNewShapeIntfs {
class IShape;
class IShapeManager;
}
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

    // Loads a face and sizes the window to it; raises EOrviException
    // "加载样式出错:%s" when it fails.
    void LoadUI(const QString &AName);
    const QString &FaceName() const { return FFaceName; }
    QTimer &VerifyCodeTimer() const { return *FTmrVerifyCode; }
    TOrviDrawPanel &DrawPanel() const { return *FDrawPanel; }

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
    class TBinder;

    void ClearControls();
    void ControlEvent(IOrviUIControl *ASender, const QString &AEventName);
    // The in-place editor of a box, with the keys its part in the face asks for.
    QWidget *CreateControlInput(GxNewShapeIntfs::IShape *AShape);
    QLineEdit *CreateBoxEditor(TOrviEdit &ABox);
    // Ends the open input, so that its text goes back to its box.
    void CommitInput();
    void FocusBox(TOrviEdit *ABox);
    void PostMessage(int AMessage);
    void EnableInputs(bool AEnabled);
    // The empty box gets the focus and the text is shown; false then.
    bool CheckNotEmpty(TOrviEdit *ABox, const QString &AText);
    void CloseButton();

    TspRef<IOrviLoginService> FLoginService;
    TspRef<IOrviUserInfoReader> FUserInfoReader;
    QTimer *FTmrVerifyCode;
    int FVerifyCount = 0;
    QString FFaceName;
    // Declared so that the shapes go before the panel and the panel before
    // the repeater, which the controls hold without counting.
    std::unique_ptr<TOrviEventRepeater> FEventRepeater;
    std::unique_ptr<TOrviDrawPanel> FDrawPanel;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
    TOrviEdit *FUserNameBox = nullptr;
    TOrviEdit *FPasswordBox = nullptr;
    TOrviEdit *FNicknameBox = nullptr;
    TOrviEdit *FDynamicCodeBox = nullptr;
    TOrviButton *FLoginBtn = nullptr;
    TOrviButton *FGetCodeBtn = nullptr;
    TOrviCheckBox *FAutoLogin = nullptr;
};

// Opens AUrl in a new page of the active browser window.
void OpenInActiveBrowser(const QString &AUrl);

// Installs the member login window and page in the browser window's hooks
// and in the login clients' member login; run by RegisterShell.
void InstallVipLoginViews();
