#include "MsgServiceConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// An edit with its "..." button, in a row of their own.
QWidget *GatewayButtonEdit(QWidget *AParent, QLineEdit *&AEdit, const char *AName)
{
    auto *row = new QWidget(AParent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    AEdit = OrviNamed(new QLineEdit(row), AName);
    auto *button = new QToolButton(row);
    button->setText(QStringLiteral("..."));
    layout->addWidget(AEdit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

TMsgServiceConfigView::TMsgServiceConfigView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("设置消息服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviNamed(new QLineEdit(this), "edtName");
    edtName->setPlaceholderText(QStringLiteral("请输入服务名称"));
    QWidget *urlRow = GatewayButtonEdit(this, edtUrl, "edtUrl");
    edtUrl->setPlaceholderText(QStringLiteral("请输入网关地址"));
    edtUserName = OrviNamed(new QLineEdit(this), "edtUserName");
    edtUserName->setPlaceholderText(QStringLiteral("输入网关对应的帐号"));
    edtPassword = OrviSecretEdit(this, "edtPassword");
    edtPassword->setPlaceholderText(QStringLiteral("输入帐号对应的密码"));
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    QWidget *serviceNameRow = GatewayButtonEdit(this, edtServiceName, "edtServiceName");
    serviceNameRow->hide();
    cbbFormat = OrviNamed(new QComboBox(this), "cbbFormat");
    cbbFormat->setEditable(true);
    cbbFormat->hide();
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("网关地址"), urlRow);
    rows->addRow(QStringLiteral("帐号"), edtUserName);
    rows->addRow(QStringLiteral("密码"), edtPassword);
    rows->addRow(chkEnabled);
    layout->addLayout(rows);
    layout->addWidget(serviceNameRow);
    layout->addWidget(cbbFormat);
    layout->addStretch();
    AddDialogButtons(*layout);

    WatchChanges({edtName, edtUrl, edtUserName, edtPassword, chkEnabled, edtServiceName, cbbFormat});
}

TMsgServiceConfigView::~TMsgServiceConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TMsgServiceConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviMsgServiceDefine>();
}

void TMsgServiceConfigView::UpdateFormView()
{
    const TOrviMsgServiceDefine &define = MsgServiceDefine();
    edtName->setText(ServiceForm().Name());
    edtUserName->setText(define.UserName);
    edtPassword->setText(define.Password);
    cbbFormat->setEditText(define.Format);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
    edtServiceName->setText(define.ServiceName);
    edtUrl->setText(define.Url);
}

bool TMsgServiceConfigView::CheckForm()
{
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"))
           && CheckEditNotEmpty(edtUrl, QStringLiteral("网关地址不能为空"))
           && CheckEditNotEmpty(edtUserName, QStringLiteral("用户名为空，请检查！"));
}

void TMsgServiceConfigView::BeforeSave()
{
    TOrviMsgServiceDefine &define = MsgServiceDefine();
    ServiceForm().SetName(edtName->text());
    define.UserName = edtUserName->text();
    define.Password = edtPassword->text();
    define.Format = cbbFormat->currentText().trimmed();
    define.Url = edtUrl->text().trimmed();
    define.ServiceName = edtServiceName->text().trimmed();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
