/*
 * Edits the name and the enabled flag of a service record and offers a help link whose address
 * comes from a configuration file. UpdateFormView copies the record into the controls, CheckForm
 * tests the name and BeforeSave copies the controls back. The view creates the configuration bean
 * but shows nothing of it.
 */
#include "PhoneMonitorServiceConfigView.h"

#include "OrviPageService.h"
#include "OrviPath.h"
#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"

#include <IniFile.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

// The address is read once for each view, so a change to the file shows in views opened later.
// Without the key it is empty, which hides the link below.
TPhoneMonitorServiceConfigView::TPhoneMonitorServiceConfigView(QWidget *AOwner)
    : TOrviSystemServiceView(AOwner),
      FHelpUrl(plat::TIniFile(TOrviPath::GetPathObj().GetAllUsersServiceConf())
                   .ReadString(QStringLiteral("Settings"), QStringLiteral("PhoneBoxHelpUrl"), QString()))
{
    setWindowTitle(QStringLiteral("电话盒子服务"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviHintedEdit(this, "edtName", QStringLiteral("请输入服务名称"));
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    // The target "help" only makes the label emit linkActivated; OpenHelp ignores it and opens
    // FHelpUrl.
    lblHelp = OrviNamed(new QLabel(QStringLiteral("<a href=\"help\">(点击我查看)电话盒子服务说明</a>"), this), "lblHelp");
    lblHelp->setVisible(!FHelpUrl.isEmpty());
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(chkEnabled);
    rows->addRow(lblHelp);
    layout->addLayout(rows);
    layout->addStretch();
    AddDialogButtons(*layout);

    connect(lblHelp, &QLabel::linkActivated, this, [this] { OpenHelp(); });
    WatchChanges({edtName, chkEnabled});
}

TPhoneMonitorServiceConfigView::~TPhoneMonitorServiceConfigView() = default;

std::unique_ptr<TOrviServiceDefine> TPhoneMonitorServiceConfigView::CreateServiceDefine()
{
    return std::make_unique<TOrviPhoneMonitorServiceDefine>();
}

// In a new page. The address is the installation's setting, so only the
// schemes a page may open are followed.
void TPhoneMonitorServiceConfigView::OpenHelp()
{
    // Without a page service a click on the link does nothing.
    if (TOrviPageService *service = GetPageService(); service && !FHelpUrl.isEmpty())
        service->OpenLinkUrl(FHelpUrl, QString(), QStringLiteral("_blank"), false);
}

void TPhoneMonitorServiceConfigView::UpdateFormView()
{
    edtName->setText(ServiceForm().Name());
    chkEnabled->setChecked(ServiceForm().ServiceEnable());
}

bool TPhoneMonitorServiceConfigView::CheckForm()
{
    // The edit is checked and not the record, which still holds the former name until BeforeSave
    // runs.
    return CheckEditNotEmpty(edtName, QStringLiteral("名称不能为空，请检查!"));
}

void TPhoneMonitorServiceConfigView::BeforeSave()
{
    // These calls set fields of the form only; the table row receives them in SaveToJson. The name
    // is stored as typed, without trimming.
    ServiceForm().SetName(edtName->text());
    ServiceForm().SetServiceEnable(chkEnabled->isChecked());
}
