#include "UserTemplateInfoPages_p.h"

#include "DataKeyFilter_p.h"
#include "ExpressView.h"
#include "OrviFieldMap.h"
#include "OrviTeamWork.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "SideBarConfigView.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoOtherP {

// The number of a text; ADefault for any other text.
int NumberOr(const QString &AText, int ADefault)
{
    bool isNumber = false;
    const int value = AText.trimmed().toInt(&isNumber);
    return isNumber ? value : ADefault;
}

} // namespace UserTemplateInfoOtherP

// The lock page.

TTemplateInfoLockPage::TTemplateInfoLockPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsLockExpress", QStringLiteral("锁定条件"))
{
    using namespace WidgetKit;
    mmoLockCondition = Named<QPlainTextEdit>(Page(), "mmoLockCondition");
    mmoLockCondition->setReadOnly(true);
    btnLockCondition = Captioned<QPushButton>(Page(), "btnLockCondition", QStringLiteral("设置"));
    chcAllowManualLock = Captioned<QCheckBox>(Page(), "chcAllowManualLock", QStringLiteral("允许手动加解锁"));
    auto *layout = new QVBoxLayout(&Page());
    layout->addWidget(Row(Page(), "pnlLockTitle", {Label(Page(), QStringLiteral("锁定表达式")), btnLockCondition}));
    layout->addWidget(mmoLockCondition, 1);
    layout->addWidget(Label(Page(), QStringLiteral("满足上列条件的表单将被锁定，不能修改和删除")));
    layout->addWidget(chcAllowManualLock);
    QObject::connect(btnLockCondition, &QPushButton::clicked, btnLockCondition, [this] { EditCondition(); });
    QObject::connect(chcAllowManualLock, &QCheckBox::clicked, chcAllowManualLock, [this] { Edited(); });
}

QWidget *TTemplateInfoLockPage::StartControl() const
{
    return mmoLockCondition;
}

void TTemplateInfoLockPage::Load()
{
    mmoLockCondition->setPlainText(Operate().LockCondition);
    chcAllowManualLock->setChecked(Operate().AllowManualLock);
}

void TTemplateInfoLockPage::EditCondition()
{
    TExpressView *express = FContext.ExpressView;
    if (!express)
        return;
    express->SetExpressStr(mmoLockCondition->toPlainText().trimmed());
    express->SetExtratFieldProp(false);
    express->SetIsBindFieldFuncs(true);
    express->SetExpressionType(etServerWhere);
    if (!express->ShowDlg())
        return;
    mmoLockCondition->setPlainText(express->ExpressStr().trimmed());
    Edited();
}

void TTemplateInfoLockPage::Save()
{
    Operate().LockCondition = mmoLockCondition->toPlainText().trimmed();
    Operate().AllowManualLock = chcAllowManualLock->isChecked();
}

// The attachment page.

TTemplateInfoAttachmentPage::TTemplateInfoAttachmentPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsAttachment", QStringLiteral("附件"))
{
    using namespace WidgetKit;
    chkAllowUseAccecssory = Captioned<QCheckBox>(Page(), "chkAllowUseAccecssory", QStringLiteral("允许添加附件"));
    chkAttachmentPnlAutoHeight =
        Captioned<QCheckBox>(Page(), "chkAttachmentPnlAutoHeight", QStringLiteral("附件面板自动调整高度"));
    edtAttachmentPnlMaxHeight = Named<QLineEdit>(Page(), "edtAttachmentPnlMaxHeight");
    edtAttachmentPnlMaxHeight->setPlaceholderText(QStringLiteral("不限高"));
    edtAttachmentPnlDefHeight = Named<QLineEdit>(Page(), "edtAttachmentPnlDefHeight");
    for (QLineEdit *edit : {edtAttachmentPnlMaxHeight, edtAttachmentPnlDefHeight}) {
        DataKeyFilter::Install(*edit, DataKeyFilter::IsDigitKey);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Edited(); });
    }
    chkShowAttachmentPnlTitleRow =
        Captioned<QCheckBox>(Page(), "chkShowAttachmentPnlTitleRow", QStringLiteral("显示内容标题栏"));
    FMaxHeightRow = Row(Page(), "pnlAttachmentMaxHeight", {Label(Page(), QStringLiteral("最大高度")), edtAttachmentPnlMaxHeight});
    FDefHeightRow = Row(Page(), "pnlAttachmentDefHeight", {Label(Page(), QStringLiteral("面板高度")), edtAttachmentPnlDefHeight});
    auto *layout = new QVBoxLayout(&Page());
    for (QWidget *widget : {static_cast<QWidget *>(chkAllowUseAccecssory), static_cast<QWidget *>(chkAttachmentPnlAutoHeight),
                            FMaxHeightRow, FDefHeightRow, static_cast<QWidget *>(chkShowAttachmentPnlTitleRow)})
        layout->addWidget(widget);
    layout->addStretch();
    for (QCheckBox *box : {chkAllowUseAccecssory, chkAttachmentPnlAutoHeight, chkShowAttachmentPnlTitleRow})
        QObject::connect(box, &QCheckBox::clicked, box, [this] {
            UpdateVisible();
            Edited();
        });
}

QWidget *TTemplateInfoAttachmentPage::StartControl() const
{
    return chkAllowUseAccecssory;
}

void TTemplateInfoAttachmentPage::Load()
{
    const TOrviAttachmentPnlConfig &config = Operate().AttachmentPnlConfig();
    chkAllowUseAccecssory->setChecked(Operate().GetAllowAddAttachment());
    chkAttachmentPnlAutoHeight->setChecked(config.AutoHeight);
    edtAttachmentPnlMaxHeight->setText(config.MaxHeight > 0 ? QString::number(config.MaxHeight) : QString());
    edtAttachmentPnlDefHeight->setText(QString::number(config.DefHeight));
    chkShowAttachmentPnlTitleRow->setChecked(config.ShowTitleRow);
    UpdateVisible();
}

void TTemplateInfoAttachmentPage::UpdateVisible()
{
    const bool allowed = chkAllowUseAccecssory->isChecked();
    const bool autoHeight = chkAttachmentPnlAutoHeight->isChecked();
    chkAttachmentPnlAutoHeight->setVisible(allowed);
    FMaxHeightRow->setVisible(allowed && autoHeight);
    FDefHeightRow->setVisible(allowed && !autoHeight);
    chkShowAttachmentPnlTitleRow->setVisible(allowed);
}

void TTemplateInfoAttachmentPage::Save()
{
    TOrviUserTemplate &templ = Operate();
    if (!chkAllowUseAccecssory->isChecked()) {
        TOrviUserTemplateDesignHelper::DelAttachmentTable(templ);
        return;
    }
    TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);
    TOrviAttachmentPnlConfig &config = templ.AttachmentPnlConfig();
    config.AutoHeight = chkAttachmentPnlAutoHeight->isChecked();
    config.ShowTitleRow = chkShowAttachmentPnlTitleRow->isChecked();
    if (config.AutoHeight)
        config.MaxHeight = UserTemplateInfoOtherP::NumberOr(edtAttachmentPnlMaxHeight->text(), -1);
    else
        config.DefHeight = UserTemplateInfoOtherP::NumberOr(edtAttachmentPnlDefHeight->text(), 100);
}

// The side bar page.

TTemplateInfoSideBarPage::TTemplateInfoSideBarPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsSideBar", QStringLiteral("边栏设置"))
{
    new QVBoxLayout(&Page());
}

void TTemplateInfoSideBarPage::PageShown()
{
    if (FSideBarView || !FContext.OperateTemplate)
        return;
    FSideBarView = new TSideBarConfigView(&Page());
    FSideBarView->setWindowFlags(Qt::Widget);
    FSideBarView->InitBizPageService(FContext.BizPageService);
    FSideBarView->Init(&Operate().SideBarConfig());
    FSideBarView->OnChanged = [this](TOrviBizConfigView &) { Edited(); };
    Page().layout()->addWidget(FSideBarView);
    FSideBarView->show();
}

void TTemplateInfoSideBarPage::Save()
{
    if (FSideBarView)
        FSideBarView->Save();
}

// The team-work page.

TTemplateInfoTeamworkPage::TTemplateInfoTeamworkPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsTeamwork", QStringLiteral("协同开发"))
{
    chkDesignByTeamWork =
        WidgetKit::Captioned<QCheckBox>(Page(), "chkDesignByTeamWork", QStringLiteral("允许其他开发者修改"));
    auto *layout = new QVBoxLayout(&Page());
    layout->addWidget(chkDesignByTeamWork);
    layout->addStretch();
    QObject::connect(chkDesignByTeamWork, &QCheckBox::clicked, chkDesignByTeamWork, [this] { Edited(); });
}

void TTemplateInfoTeamworkPage::Load()
{
    chkDesignByTeamWork->setChecked(Operate().TeamWork().DesignByTeamWork);
}

void TTemplateInfoTeamworkPage::Save()
{
    Operate().TeamWork().DesignByTeamWork = chkDesignByTeamWork->isChecked();
}
