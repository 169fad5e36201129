/*
 * Edits the settings of a message service: name, account, app data and gateway. The choice of
 * gateway has no field of its own but follows from the address: an empty Url means the default
 * gateway, any other text a custom one. UpdateFormView derives the combo box from the address, and
 * BeforeSave turns the combo box back into an address, so the two must keep to the same rule.
 */
#include "AppMsgServiceConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviUpdateController.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TAppMsgServiceConfigView::TAppMsgServiceConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("设置消息服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviNamed(new QLineEdit(this), "edtName");
    edtName->setPlaceholderText(QStringLiteral("请输入服务名称"));
    cbbGateway = OrviNamed(new QComboBox(this), "cbbGateway");
    // The order matters: agDefault and agCustom are used as indexes into these items.
    cbbGateway->addItems({QStringLiteral("默认网关"), QStringLiteral("自定义网关")});
    edtUrl = OrviNamed(new QLineEdit(this), "edtUrl");
    // Hidden to match the combo box, which starts on its first item, the default gateway.
    edtUrl->hide();
    auto *gateway = new QHBoxLayout;
    gateway->addWidget(cbbGateway);
    gateway->addWidget(edtUrl, 1);
    edtUserName = OrviNamed(new QLineEdit(this), "edtUserName");
    edtPassword = OrviSecretEdit(this, "edtPassword");
    edtPassword->setPlaceholderText(QStringLiteral("输入帐号对应的密码"));
    edtAppName = OrviNamed(new QLineEdit(this), "edtAppName");
    edtAppName->setPlaceholderText(QStringLiteral("输入AppID"));
    edtAppKey = OrviSecretEdit(this, "edtAppKey");
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("网关地址"), gateway);
    rows->addRow(QStringLiteral("帐号"), edtUserName);
    rows->addRow(QStringLiteral("密码"), edtPassword);
    rows->addRow(QStringLiteral("AppID"), edtAppName);
    rows->addRow(QStringLiteral("AppKey"), edtAppKey);
    rows->addRow(chkEnabled);
    layout->addLayout(rows);
    layout->addStretch();
    AddDialogButtons(*layout);

    // Connected after the items are added, because adding them to an empty combo box changes the
    // current index and would already call the slot.
    connect(cbbGateway, &QComboBox::currentIndexChanged, this, &TAppMsgServiceConfigView::cbbGatewayChange);
    WatchChanges({edtName, cbbGateway, edtUrl, edtUserName, edtPassword, edtAppName, edtAppKey, chkEnabled});
}

TAppMsgServiceConfigView::~TAppMsgServiceConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TAppMsgServiceConfigView::CreateServiceDefine()
{
    // Makes the kind of define that holds the address, account and app fields this view edits; the
    // caller takes ownership.
    return std::make_unique<TOrviAppMsgServiceDefine>();
}

void TAppMsgServiceConfigView::cbbGatewayChange()
{
    // During an update the slot keeps out, and UpdateFormView sets the visibility itself. Only the
    // visibility changes here, so a typed address survives switching to the default gateway and
    // back.
    if (!GetUpdateCtrl().IsUpdating())
        edtUrl->setVisible(cbbGateway->currentIndex() == agCustom);
}

void TAppMsgServiceConfigView::UpdateFormView()
{
    const TOrviAppMsgServiceDefine &define = AppMsgServiceDefine();
    edtName->setText(ServiceForm().Name());
    edtUrl->setText(define.Url);
    // Both lines test the same address: with a text in Url the edit is shown and the custom
    // gateway selected, with an empty one the edit is hidden and the default selected.
    edtUrl->setVisible(!define.Url.isEmpty());
    cbbGateway->setCurrentIndex(define.Url.isEmpty() ? agDefault : agCustom);
    edtUserName->setText(define.UserName);
    edtPassword->setText(define.Password);
    edtAppName->setText(define.AppName);
    edtAppKey->setText(define.AppKey);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
}

bool TAppMsgServiceConfigView::CheckForm()
{
    // The && stops at the first empty field, so the user gets one message at a time, the name
    // before the account.
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"))
           && CheckEditNotEmpty(edtUserName, QStringLiteral("用户名为空，请检查！"));
}

void TAppMsgServiceConfigView::BeforeSave()
{
    TOrviAppMsgServiceDefine &define = AppMsgServiceDefine();
    ServiceForm().SetName(edtName->text());
    define.UserName = edtUserName->text();
    define.Password = edtPassword->text();
    define.AppName = edtAppName->text();
    define.AppKey = edtAppKey->text();
    // With the default gateway the address is stored as empty, even if the hidden edit still holds
    // a text; otherwise the next opening would show a custom gateway.
    define.Url = cbbGateway->currentIndex() == agCustom ? edtUrl->text().trimmed() : QString();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
