#pragma once
// "设置消息服务": the message gateway through which the platform sends short
// messages, a system service record with the bean TOrviMsgServiceDefine:
// the record's name, the gateway's address and account. The gateway's own
// service name and its message format are kept but not shown; the "..."
// buttons of the gateway edits have no action here. Checks are information
// boxes captioned "提示". Main thread.

#include "OrviMsgServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TMsgServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TMsgServiceConfigView(QWidget *AOwner = nullptr);
    ~TMsgServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-msgserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("msgServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("定义消息服务做了修改，是否保存?"); }
    // The name, the gateway address, then the account.
    bool CheckForm() override;

    TOrviMsgServiceDefine &MsgServiceDefine() { return Define<TOrviMsgServiceDefine>(); }

    QLineEdit *edtName;
    QLineEdit *edtUrl;
    QLineEdit *edtUserName;
    QLineEdit *edtPassword;
    QCheckBox *chkEnabled;
    // Hidden.
    QLineEdit *edtServiceName;
    QComboBox *cbbFormat;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};
