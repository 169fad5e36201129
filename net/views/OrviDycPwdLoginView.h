#pragma once
// The one-time code dialog of a login that the server answered with "需要动态密码":
// a read-only hint memo above the edit for the code and the button "登录".
// The memo shows only with a hint and grows with its lines (18 for one,
// 32 for two, 48 for more, scrolling from four on); the client height
// follows it. Main thread.

#include "ApiView.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TDycCodeView : public TApiView
{
    Q_OBJECT
public:
    explicit TDycCodeView(QWidget *AOwner = nullptr);

    // Asks for the code with the hint "请输入动态码"; true, with the trimmed
    // code in ACode, when the dialog closed with OK.
    static bool GetDYCCode(QString &ACode);

    void SetHint(const QString &AHint);
    QString Code() const;

    QPlainTextEdit *mmoHint;
    QLineEdit *edtDycPwd;
    QPushButton *btnLogin;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    // Closes with OK for a code; otherwise asks for one in the memo.
    void btnLoginClick();
    void LayoutPanels();

    QWidget *FMainPanel;
};
