#include "UserRegisterConfigView.h"

#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

TUserRegisterConfigView::TUserRegisterConfigView(QWidget *AOwner)
    : TUserRegisterConfigView(AOwner, TOrviVerifiCodeRow::Shown)
{
}

TUserRegisterConfigView::TUserRegisterConfigView(QWidget *AOwner, TOrviVerifiCodeRow AVerifiCodeRow)
    : TOrviSystemServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("用户注册服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviHintedEdit(this, "edtName", QStringLiteral("请输入服务名称"));
    edtDefaultPost = OrviHintedEdit(this, "edtDefaultPost", QStringLiteral("岗位路径"));
    edtDefaultRole = OrviHintedEdit(this, "edtDefaultRole", QStringLiteral("角色名称"));
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("默认岗位"), edtDefaultPost);
    rows->addRow(QStringLiteral("默认角色"), edtDefaultRole);
    if (AVerifiCodeRow == TOrviVerifiCodeRow::Shown) {
        edtVerifiCodeService =
            OrviHintedEdit(this, "edtVerifiCodeService", QStringLiteral("请输入注册时验证服务名称"));
        rows->addRow(QStringLiteral("校验服务"), edtVerifiCodeService);
    }
    rows->addRow(chkEnabled);
    layout->addLayout(rows);
    layout->addStretch();
    AddDialogButtons(*layout);

    WatchChanges({edtName, edtDefaultPost, edtDefaultRole, chkEnabled});
    if (edtVerifiCodeService)
        WatchChanges({edtVerifiCodeService});
}

TUserRegisterConfigView::~TUserRegisterConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TUserRegisterConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviUserRegisterDefine>();
}

void TUserRegisterConfigView::UpdateFormView()
{
    const TOrviUserRegisterDefine &define = RegisterDefine();
    edtName->setText(ServiceForm().Name());
    edtDefaultRole->setText(define.DefaultRole);
    edtDefaultPost->setText(define.DefaultPostUrl);
    if (edtVerifiCodeService)
        edtVerifiCodeService->setText(define.VerifiCodeServiceName);
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
}

bool TUserRegisterConfigView::CheckForm()
{
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"))
           && CheckEditNotEmpty(edtDefaultRole, QStringLiteral("默认角色为空，请检查！"))
           && (!edtVerifiCodeService
               || CheckEditNotEmpty(edtVerifiCodeService, QStringLiteral("校验服务不能为空，请检查!")));
}

void TUserRegisterConfigView::BeforeSave()
{
    TOrviUserRegisterDefine &define = RegisterDefine();
    ServiceForm().SetName(edtName->text());
    define.DefaultRole = edtDefaultRole->text();
    define.DefaultPostUrl = edtDefaultPost->text();
    if (edtVerifiCodeService)
        define.VerifiCodeServiceName = edtVerifiCodeService->text();
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}

TAutoAuthServiceView::TAutoAuthServiceView(QWidget *AOwner)
    : TUserRegisterConfigView(AOwner, TOrviVerifiCodeRow::None)
{
    setWindowTitle(QStringLiteral("自动授权服务"));
}
