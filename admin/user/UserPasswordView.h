#pragma once
// "修改密码": the logged-in user changes the own password. The old and the
// new password travel as DES of their MD5 digests to the view's own
// address; the server checks the old one and stays the authority on the
// rules. Main thread.

#include "OrviBizView.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TUserPasswordView : public TOrviBizView
{
    Q_OBJECT
public:
    explicit TUserPasswordView(QWidget *AOwner = nullptr);
    ~TUserPasswordView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-userpassword+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("userPasswordView"); }
    static int PwdMaxSize() { return 30; }
    // The rules a new password must meet, as its editors show them: the
    // check below refuses fewer than three classes, so the hint says so.
    static QString PwdRuleHint()
    {
        return QStringLiteral("6-30字符, 区分大小写, 不能有中文, 大写/小写/数字/特殊字符至少三种");
    }
    // How many of digits, capitals, small letters and other characters
    // the password uses.
    static int PwdCharClassCount(const QString &APwd);

    // Length, double-byte characters, equality and at least three of the
    // classes digits, capitals, small letters and others; each failure
    // calls ABeforeErrorPorc (when given), shows its message and gives false.
    static bool CheckPwd(const QString &APwd1, const QString &APwd2,
                         const std::function<void()> &ABeforeErrorPorc = {});
    // Checks, sends, reports; true when the password was changed.
    bool Save() override;

    QLineEdit *edtOldPwd = nullptr;
    QLineEdit *edtNewPwd = nullptr;
    QLineEdit *edtConfirmPwd = nullptr;
    QToolButton *btnShowOldPwd = nullptr;
    QToolButton *btnShowNewPwd = nullptr;
    QToolButton *btnShowConfirmPwd = nullptr;
    QLabel *lblTooLong = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void ConnectKeys();
};
