#pragma once
// "用户重置密码服务": the verification code service with which users reset
// their passwords, a system service record with the bean
// TOrviUserResetPwdDefine, whose condition no control shows and which is
// written back as read. Checks are information boxes captioned "提示".
// Main thread.

#include "OrviAccountServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QLineEdit;

class TUserResetPwdServiceView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TUserResetPwdServiceView(QWidget *AOwner = nullptr);
    ~TUserResetPwdServiceView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-userresetpwdserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("userResetPwdConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("用户重置密码服务做了修改，是否保存?"); }
    // The name, then the verification service.
    bool CheckForm() override;

    TOrviUserResetPwdDefine &ResetPwdDefine() { return Define<TOrviUserResetPwdDefine>(); }

    QLineEdit *edtName;
    QLineEdit *edtVerifiCodeService;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};
