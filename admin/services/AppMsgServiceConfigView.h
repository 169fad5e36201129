#pragma once
// "设置消息服务" of a mobile application: its push service, a system service
// record with the bean TOrviAppMsgServiceDefine. The gateway is the
// platform's default ("默认网关", no address: the address edit is hidden)
// or one of the user's ("自定义网关" with its address); switching back to
// the default saves no address, whatever the hidden edit still holds.
// Checks are information boxes captioned "提示". Main thread.

#include "OrviMsgServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TAppMsgServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    enum TGateway { agDefault, agCustom };

    explicit TAppMsgServiceConfigView(QWidget *AOwner = nullptr);
    ~TAppMsgServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-appmsgserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("AppMsgServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("定义APP消息服务做了修改，是否保存?"); }
    // The name, then the account.
    bool CheckForm() override;

    TOrviAppMsgServiceDefine &AppMsgServiceDefine() { return Define<TOrviAppMsgServiceDefine>(); }
    // Shows the address edit for "自定义网关" only.
    void cbbGatewayChange();

    QLineEdit *edtName;
    QComboBox *cbbGateway;
    QLineEdit *edtUrl;
    QLineEdit *edtUserName;
    QLineEdit *edtPassword;
    QLineEdit *edtAppName;
    QLineEdit *edtAppKey;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};
