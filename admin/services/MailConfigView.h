#pragma once
// "邮件设置": the SMTP account through which the platform sends its mail
// notices, a system service record with the bean TOrviStmpConfig. Choosing
// a server entry applies its preset; showing a record selects the entry
// whose SMTP host is the record's (otherwise the choice stays). The port
// edit takes digits and backspace only. Checks are information boxes
// captioned "提示". Main thread.

#include "OrviMailInfo.h"
#include "OrviSystemServiceView.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class TOrviMailServerControls;

class TMailConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TMailConfigView(QWidget *AOwner = nullptr);
    ~TMailConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-mailconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("mailConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存邮件设置"); }
    // Host, port, address, sender, then the password, whatever the
    // authentication: the first empty one is refused.
    bool CheckForm() override;

    TOrviStmpConfig &StmpConfig() { return Define<TOrviStmpConfig>(); }
    void cbbMailServerChange(int AIndex);

    std::unique_ptr<TOrviMailServerControls> Mail;
    QLineEdit *edtSender;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
};
