#include "Pop3ConfigView.h"

#include "OrviControlUtils.h"
#include "OrviMailServerControls.h"
#include "OrviMessageLayer.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

TPop3ConfigView::TPop3ConfigView(QWidget *AParent, TOrviMailProtocol AProtocol) : QWidget(AParent), FProtocol(AProtocol)
{
    setWindowTitle(QStringLiteral("邮件Pop"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Mail = std::make_unique<TOrviMailServerControls>(*this, *layout, AProtocol, QStringLiteral("邮件服务器选择"));
    connect(Mail->cbbMailServer, &QComboBox::activated, this, &TPop3ConfigView::UpdateMailConfig);
    connect(Mail->edtHost, &QLineEdit::textChanged, this, [this](const QString &AText) { FMailInfo.Host = AText; });
    connect(Mail->edtPort, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FMailInfo.Port = AText.trimmed(); });
    connect(Mail->edtAddress, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FMailInfo.Address = AText; });
    connect(Mail->edtPassword, &QLineEdit::textChanged, this,
            [this](const QString &AText) { FMailInfo.Password = AText; });
    connect(Mail->chkSSL, &QCheckBox::toggled, this, [this](bool AChecked) { FMailInfo.IsEncryption = AChecked; });
    for (QRadioButton *button : Mail->rbCredential)
        connect(button, &QRadioButton::toggled, this, [this](bool AChecked) {
            if (AChecked)
                FMailInfo.CredentialType = Mail->CredentialType();
        });
    FMailInfo.Port = Mail->edtPort->text();
    FMailInfo.CredentialType = Mail->CredentialType();
}

TPop3ConfigView::~TPop3ConfigView() = default;

void TPop3ConfigView::PlaceView(TPop3ConfigView &AView, QWidget &AParent)
{
    if (!AParent.layout()) {
        auto *layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    AParent.layout()->addWidget(&AView);
    AView.show();
}

void TPop3ConfigView::UpdateMailConfig(int AMailIndex)
{
    Mail->ApplyPreset(AMailIndex);
}

void TPop3ConfigView::UpdatePop3Config(const TOrviMailInfo &APop3Config)
{
    FMailInfo.Assigned(APop3Config);
    const TOrviMailInfo shown = FMailInfo;
    Mail->edtHost->setText(shown.Host);
    Mail->cbbMailServer->setCurrentIndex(OrviFindMailPreset(shown.Host, FProtocol));
    Mail->edtPort->setText(shown.Port);
    Mail->ShowCredentialType(shown.CredentialType);
    Mail->chkSSL->setChecked(shown.IsEncryption);
    Mail->edtAddress->setText(shown.Address);
    Mail->edtPassword->setText(shown.Password);
}

void TPop3ConfigView::SavePop3Config(TOrviMailInfo &APop3Config) const
{
    APop3Config.Assigned(FMailInfo);
}

bool TPop3ConfigView::Check()
{
    if (!CheckEditNotEmpty(Mail->edtHost, QStringLiteral("邮件服务器不能为空!"))
        || !CheckEditNotEmpty(Mail->edtPort, QStringLiteral("端口不能为空!!")))
        return false;
    bool isInteger = false;
    FMailInfo.Port.toInt(&isInteger);
    if (!isInteger) {
        TrySetFocus(Mail->edtPort);
        ShowWarningMsg(QStringLiteral("请输入有效的端口号"), QStringLiteral("警告"));
        return false;
    }
    return CheckEditNotEmpty(Mail->edtAddress, QStringLiteral("邮件地址不能为空!"));
}

TOrviIMAPConfigView::TOrviIMAPConfigView(QWidget *AParent) : TPop3ConfigView(AParent, TOrviMailProtocol::Imap) {}

TOrviIMAPConfigView *TOrviIMAPConfigView::BuildView(QWidget &AParent)
{
    auto *view = new TOrviIMAPConfigView(&AParent);
    PlaceView(*view, AParent);
    return view;
}
