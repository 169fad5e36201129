#pragma once
// "电话盒子服务": the telephone monitoring box attached to the platform,
// which needs only a name and an enabled flag (TOrviPhoneMonitorService-
// Define writes "{}"). The link to the box's help page shows only where the
// installation names one: the setting PhoneBoxHelpUrl of [Settings] in the
// all-users Service.ini. Main thread.

#include "OrviBrowserServiceDefine.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TPhoneMonitorServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TPhoneMonitorServiceConfigView(QWidget *AOwner = nullptr);
    ~TPhoneMonitorServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-phonemoniterserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("phoneMonintorServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("电话盒子服务做了修改，是否保存?"); }
    bool CheckForm() override;

    // The help page's address, read from the settings when the view is made.
    const QString &HelpUrl() const { return FHelpUrl; }
    // Opens the help page in a new page.
    void OpenHelp();

    QLineEdit *edtName;
    QCheckBox *chkEnabled;
    // "(点击我查看)电话盒子服务说明".
    QLabel *lblHelp;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;

private:
    QString FHelpUrl;
};
