#pragma once
// "用户注册服务": the defaults that self-registered users get (role and
// post) and the verification code service they register with, a system
// service record with the bean TOrviUserRegisterDefine. "自动授权服务"
// (TAutoAuthServiceView) gives the same defaults to users authorised
// automatically and has no verification service of its own: the bean's
// is written back as read. Checks are information boxes captioned "提示".
// Main thread.

#include "OrviAccountServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QLineEdit;

class TUserRegisterConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TUserRegisterConfigView(QWidget *AOwner = nullptr);
    ~TUserRegisterConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-userregisterserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("userRegisterConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("用户注册服务做了修改，是否保存?"); }
    // The name, the default role, then the verification service.
    bool CheckForm() override;

    TOrviUserRegisterDefine &RegisterDefine() { return Define<TOrviUserRegisterDefine>(); }

    QLineEdit *edtName;
    QLineEdit *edtDefaultPost;
    QLineEdit *edtDefaultRole;
    // Null in the automatic authorisation view.
    QLineEdit *edtVerifiCodeService = nullptr;
    QCheckBox *chkEnabled;

protected:
    enum class TOrviVerifiCodeRow { Shown, None };
    TUserRegisterConfigView(QWidget *AOwner, TOrviVerifiCodeRow AVerifiCodeRow);

    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};

class TAutoAuthServiceView : public TUserRegisterConfigView
{
    Q_OBJECT
public:
    explicit TAutoAuthServiceView(QWidget *AOwner = nullptr);

    static QString ContentType() { return QStringLiteral("application/x-orvi-autoauthserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("autoAuthServiceView"); }
};
