#pragma once
// "应用超时配置": the time after which an idle application session ends,
// entered in whole minutes and stored in seconds (TOrviAppTimeoutConfig).
// The record is always saved enabled and named "应用超时配置". Checks are
// information boxes captioned "提示". Main thread.

#include "OrviBrowserServiceDefine.h"
#include "OrviSystemServiceView.h"

class QLineEdit;

class TAppTimeoutConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    explicit TAppTimeoutConfigView(QWidget *AOwner = nullptr);
    ~TAppTimeoutConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-apptimeoutconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("appTimeoutConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("应用超时做了修改，是否保存?"); }
    // Filled in, an integer, at least 1.
    bool CheckForm() override;

    TOrviAppTimeoutConfig &TimeoutConfig() { return Define<TOrviAppTimeoutConfig>(); }

    // Minutes; digits only.
    QLineEdit *edtTimeout;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;
};
