#include "SimpleProcedureViews.h"

#include "ErrorView.h"
#include "ExpressView.h"
#include "OrviAttachmentProcedures.h"
#include "OrviExpressViewBuilder.h"
#include "OrviFlowProcedures.h"
#include "OrviLoginFormProcedure.h"
#include "OrviMediaPlayDefine.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviVoipProcedures.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace SimpleProcedureViewsP {

// An expression edit that also takes typing.
QLineEdit *Typable(QLineEdit *AEdit)
{
    AEdit->setReadOnly(false);
    return AEdit;
}

} // namespace SimpleProcedureViewsP

TLoginAppProcedureView::TLoginAppProcedureView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("登陆应用"))
{
    btnEdtAppUrl = AddExpressionEdit(QStringLiteral("应用URL"), "btnEdtAppUrl", "btnAppUrl");
    btnEdtOpenID = AddExpressionEdit(QStringLiteral("OpenID"), "btnEdtOpenID", "btnOpenID");
    btnEdtAccount = AddExpressionEdit(QStringLiteral("帐号"), "btnEdtAccount", "btnAccount");
    btnEdtPassword = AddExpressionEdit(QStringLiteral("密码"), "btnEdtPassword", "btnPassword");
    btnEdtPassword->setEchoMode(QLineEdit::Password);
    btnEdtRedirectUrl =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("跳转URL"), "btnEdtRedirectUrl", "btnRedirectUrl");
    OrviProcedureViewControls::EditOnDoubleClick(*btnEdtRedirectUrl);
    btnEdtRedirectUrl->parentWidget()->findChild<QToolButton *>()->hide();
    btnEdtRedirectUrl->setPlaceholderText(QStringLiteral("登陆后的跳转URL,如果为空，则默认转跳到文件夹导航主页"));
    rbStandard = WidgetKit::Captioned<QRadioButton>(*this, "rbStandard", QStringLiteral("帐号密码"));
    rbAuthCode = WidgetKit::Captioned<QRadioButton>(*this, "rbAuthCode", QStringLiteral("授权登陆"));
    rbStandard->setChecked(true);
    layout()->addWidget(WidgetKit::Row(*this, "pnlLoginType", {rbStandard, rbAuthCode}));
    cbbRedirectTarget = WidgetKit::Named<QComboBox>(*this, "cbbRedirectTarget");
    cbbRedirectTarget->addItems({QStringLiteral("当前页面"), QStringLiteral("新建标签页")});
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlRedirectTarget", {WidgetKit::Label(*this, QStringLiteral("跳转视图")), cbbRedirectTarget}));
    Body().addStretch();
    const auto changed = [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); };
    connect(rbAuthCode, &QRadioButton::toggled, this, changed);
    connect(cbbRedirectTarget, &QComboBox::currentIndexChanged, this, changed);
}

void TLoginAppProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviLoginFormProcedure>();
    btnEdtAppUrl->setText(procedure.AppUrl);
    btnEdtOpenID->setText(procedure.OpenID);
    btnEdtAccount->setText(procedure.Account);
    btnEdtPassword->setText(procedure.Password);
    btnEdtRedirectUrl->setText(procedure.RedirectUrl);
    (procedure.IsLoginByAuthCode ? rbAuthCode : rbStandard)->setChecked(true);
    cbbRedirectTarget->setCurrentIndex(procedure.RedirectTarget == QLatin1String("page") ? 1 : 0);
}

void TLoginAppProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviLoginFormProcedure>();
    procedure.AppUrl = btnEdtAppUrl->text().trimmed();
    procedure.OpenID = btnEdtOpenID->text().trimmed();
    procedure.Account = btnEdtAccount->text().trimmed();
    procedure.Password = btnEdtPassword->text().trimmed();
    procedure.RedirectUrl = btnEdtRedirectUrl->text().trimmed();
    procedure.IsLoginByAuthCode = rbAuthCode->isChecked();
    procedure.RedirectTarget = cbbRedirectTarget->currentIndex() == 1 ? QStringLiteral("page") : QStringLiteral("_self");
}

TMakeCallProcedureView::TMakeCallProcedureView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("打电话"))
{
    const WidgetKit::TButtonEdit number = WidgetKit::ButtonEdit(*this, "btnEdtNumber", "btnNumber");
    btnEdtNumber = SimpleProcedureViewsP::Typable(number.Edit);
    QWidget *row = WidgetKit::Row(
        *this, "pnlNumber", {WidgetKit::Label(*this, QStringLiteral("电话号码")), btnEdtNumber, number.Button});
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(btnEdtNumber, 1);
    layout()->addWidget(row);
    Body().addStretch();
    connect(btnEdtNumber, &QLineEdit::textChanged, this, [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    connect(number.Button, &QToolButton::clicked, this, [this] { ShowingException([this] { EditNumber(); }); });
    WidgetKit::OnDoubleClick(*btnEdtNumber, [button = number.Button] { button->click(); });
}

TMakeCallProcedureView::~TMakeCallProcedureView() = default;

void TMakeCallProcedureView::InitOwnView()
{
    btnEdtNumber->setText(Operated<TOrviVoipMackCallProcedure>().Number);
}

void TMakeCallProcedureView::EditNumber()
{
    if (!FNumberExpressView) {
        if (!SrcTemplate())
            return;
        FNumberExpressView =
            TOrviExpressViewBuilder::CreateSelfFormExpressView(this, GetBizPageService(), *SrcTemplate(), etClientValue);
        UpdateEventParams(Event(), FNumberExpressView.get());
    }
    if (FNumberExpressView->ShowDlg())
        btnEdtNumber->setText(FNumberExpressView->ExpressStr().trimmed());
}

void TMakeCallProcedureView::SaveOwn()
{
    Operated<TOrviVoipMackCallProcedure>().Number = btnEdtNumber->text();
}

TFileSystemFileProcedureView::TFileSystemFileProcedureView(QWidget *AOwner, const QString &ACaption)
    : TCaptionedProcedureView(AOwner, ACaption)
{
    btnEdtFileSystemName = AddExpressionEdit(QStringLiteral("文件系统名"), "btnEdtFileSystemName", "btnFileSystemName");
    btnEdtFileID = AddExpressionEdit(QStringLiteral("文件ID"), "btnEdtFileID", "btnFileID");
}

void TFileSystemFileProcedureView::InitOwnView()
{
    const auto &procedure = Operated<TOrviFileSystemFileFormProcedure>();
    btnEdtFileSystemName->setText(procedure.FFileSystemName);
    btnEdtFileID->setText(procedure.FFileID);
}

void TFileSystemFileProcedureView::SaveOwn()
{
    auto &procedure = Operated<TOrviFileSystemFileFormProcedure>();
    procedure.FFileSystemName = btnEdtFileSystemName->text().trimmed();
    procedure.FFileID = btnEdtFileID->text().trimmed();
}

TOpenFileProcedureView::TOpenFileProcedureView(QWidget *AOwner)
    : TFileSystemFileProcedureView(AOwner, QStringLiteral("查看文件"))
{
    SimpleProcedureViewsP::Typable(btnEdtFileSystemName)->setPlaceholderText(QStringLiteral("请输入文件系统名称"));
    SimpleProcedureViewsP::Typable(btnEdtFileID)->setPlaceholderText(QStringLiteral("请输入文件ID"));
    Body().addStretch();
}

void TOpenFileProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    TCaptionedProcedureView::InitProcedure(dynamic_cast<TOrviOpenFileProcedure &>(AProcedure));
}

TDownloadFileProcedureView::TDownloadFileProcedureView(QWidget *AOwner)
    : TFileSystemFileProcedureView(AOwner, QStringLiteral("下载文件"))
{
    btnEdtFileName = AddExpressionEdit(QStringLiteral("默认文件名"), "btnEdtFileName", "btnFileName");
    btnEdtFileName->setPlaceholderText(QStringLiteral("请输入保存文件时的默认名称"));
    btnEdtDefaultExt = AddExpressionEdit(QStringLiteral("默认扩展名"), "btnEdtDefaultExt", "btnDefaultExt");
    btnEdtDefaultExt->setPlaceholderText(QStringLiteral("请输入保存时文件的默认扩展名"));
    Body().addStretch();
}

void TDownloadFileProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    TCaptionedProcedureView::InitProcedure(dynamic_cast<TOrviDownloadFileProcedure &>(AProcedure));
}

void TDownloadFileProcedureView::InitOwnView()
{
    TFileSystemFileProcedureView::InitOwnView();
    const auto &procedure = Operated<TOrviDownloadFileProcedure>();
    btnEdtFileName->setText(procedure.FFileName);
    btnEdtDefaultExt->setText(procedure.FDefaultExt);
}

void TDownloadFileProcedureView::SaveOwn()
{
    TFileSystemFileProcedureView::SaveOwn();
    auto &procedure = Operated<TOrviDownloadFileProcedure>();
    procedure.FFileName = btnEdtFileName->text().trimmed();
    procedure.FDefaultExt = btnEdtDefaultExt->text().trimmed();
}

TMediaPlayDefineView::TMediaPlayDefineView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("文件处理"))
{
    btnEdtFileName = OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文件"), "btnEdtFileName", "btnFileName");
    btnEdtFileName->setPlaceholderText(QStringLiteral("本地音乐文件或者网上音乐资源"));
    Body().addStretch();
}

void TMediaPlayDefineView::InitOwnView()
{
    btnEdtFileName->setText(Operated<TOrviMediaPlayDefine>().FileName);
}

void TMediaPlayDefineView::SaveOwn()
{
    Operated<TOrviMediaPlayDefine>().FileName = btnEdtFileName->text().trimmed();
}

TExitProcedureView::TExitProcedureView(QWidget *AOwner) : TCaptionedProcedureViewOf(AOwner, QStringLiteral("退出"))
{
    cbbModalResult = WidgetKit::Named<QComboBox>(*this, "cbbModalResult");
    cbbModalResult->addItems({QStringLiteral("常量.是"), QStringLiteral("常量.否")});
    layout()->addWidget(WidgetKit::Row(
        *this, "pnlModalResult", {WidgetKit::Label(*this, QStringLiteral("退出代码：")), cbbModalResult}));
    layout()->addWidget(WidgetKit::Label(
        *this, QStringLiteral("当新建表单(打开表单)做为数据源时，退出代码为[常量.是]才会返回数据源")));
    Body().addStretch();
    connect(cbbModalResult, &QComboBox::currentIndexChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
}

void TExitProcedureView::InitOwnView()
{
    cbbModalResult->setCurrentIndex(Operated<TOrviExitProcedure>().ModalResult == lmrOk ? 0 : 1);
}

void TExitProcedureView::SaveOwn()
{
    Operated<TOrviExitProcedure>().ModalResult = cbbModalResult->currentIndex() == 0 ? lmrOk : lmrCancel;
}
