#pragma once
// "短信设置": the SMS modem on a serial port of the server machine, a system
// service record with the bean TOrviSMSConfig; its enabled box switches the
// SMS notices. A stored baud rate that is none of the list's selects
// nothing, and the record cannot be saved until one is chosen. Checks are
// information boxes captioned "提示". Main thread.

#include "OrviMsgServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TSMSConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TSMSConfigView(QWidget *AOwner = nullptr);
    ~TSMSConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-smsconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("smsConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存短信通知设置"); }
    // The port, the baud rate, then the maker.
    bool CheckForm() override;

    TOrviSMSConfig &SMSConfig() { return Define<TOrviSMSConfig>(); }

    QLineEdit *edtPort;
    QComboBox *cbbBaudRate;
    QComboBox *cbbManuFacturer;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};
