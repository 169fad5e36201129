#include "UserResetPwdServiceView.h"

#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TUserResetPwdServiceView::TUserResetPwdServiceView(QWidget *AOwner) : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("用户重置密码服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviHintedEdit(this, "edtName", QStringLiteral("请输入服务名称"));
    edtVerifiCodeService = OrviHintedEdit(this, "edtVerifiCodeService", QStringLiteral("请输入注册时验证服务名称"));
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("校验服务"), edtVerifiCodeService);
    rows->addRow(chkEnabled);
    layout->addLayout(rows);
    layout->addStretch();
    AddDialogButtons(*layout);

    WatchChanges({edtName, edtVerifiCodeService, chkEnabled});
}

TUserResetPwdServiceView::~TUserResetPwdServiceView() = default;

std::unique_ptr<TOrviServiceDefine> TUserResetPwdServiceView::CreateServiceDefine()
{
    return std::make_unique<TOrviUserResetPwdDefine>();
}

void TUserResetPwdServiceView::UpdateFormView()
{
    edtName->setText(ServiceForm().Name());
    edtVerifiCodeService->setText(ResetPwdDefine().VerifiCodeServiceName);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
}

bool TUserResetPwdServiceView::CheckForm()
{
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"))
           && CheckEditNotEmpty(edtVerifiCodeService, QStringLiteral("校验服务不能为空，请检查!"));
}

void TUserResetPwdServiceView::BeforeSave()
{
    ServiceForm().SetName(edtName->text());
    ResetPwdDefine().VerifiCodeServiceName = edtVerifiCodeService->text();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
