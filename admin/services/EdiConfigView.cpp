/*
 * Fills the controls from one record and writes them back to it, leaving the mail box part to the
 * embedded MailBox. Beside the record it keeps the JSON text and the password of the last load or
 * save, and GetIsChanged compares against these copies.
 */
#include "EdiConfigView.h"

#include "OrviEdiConfig.h"
#include "OrviServiceControls_p.h"
#include "OrviViewUtils.h"
#include "Pop3ConfigView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TEdiConfigView::TEdiConfigView(QWidget *AOwner) : TOrviBaseFormDlg(AOwner), FEdiConfig(std::make_unique<TOrviEdiConfig>())
{
    setWindowTitle(QStringLiteral("EDI设置"));
    auto *layout = new QVBoxLayout(this);
    auto *rows = new QFormLayout;
    edtName = OrviNamed(new QLineEdit(this), "edtName");
    edtName->setPlaceholderText(QStringLiteral("请输入EDI名称"));
    cbbType = OrviNamed(new QComboBox(this), "cbbType");
    // The only entry; the box is not read back, since LoadForm sets the type.
    cbbType->addItem(QStringLiteral("邮件"));
    rows->addRow(QStringLiteral("名称"), edtName);
    rows->addRow(QStringLiteral("类型"), cbbType);
    layout->addLayout(rows);
    auto *mailBoxPanel = OrviNamed(new QWidget(this), "pnlMailBox");
    MailBox = TOrviIMAPConfigView::BuildView(*mailBoxPanel);
    layout->addWidget(mailBoxPanel);
    layout->addStretch();
    auto *bottom = new QHBoxLayout;
    chkEnabled = OrviNamed(new QCheckBox(QStringLiteral("启用"), this), "chkEnabled");
    bottom->addWidget(chkEnabled);
    const TOrviServiceButtons buttons = OrviServiceButtons(*this);
    bottom->addWidget(buttons.Panel, 1);
    layout->addLayout(bottom);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

TEdiConfigView::~TEdiConfigView() = default;

TOrviForm *TEdiConfigView::GetForm()
{
    return FEdiConfig.get();
}

void TEdiConfigView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark)
{
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

void TEdiConfigView::LoadForm(const plat::JsonPtr &AFormJson)
{
    TOrviBaseFormDlg::LoadForm(AFormJson);
    // Set before the copies are taken, so a record that came with another type does not count as
    // changed straight after loading.
    FEdiConfig->EdiType = QStringLiteral("Email");
    KeepSavedState();
}

void TEdiConfigView::KeepSavedState()
{
    FSavedJson = FEdiConfig->SaveToJsonStr();
    // Kept apart because the JSON comparison ignores letter case: a password changed from "Abc" to
    // "abc" is caught by this exact copy.
    FSavedPassword = FEdiConfig->MailConfig.Password;
}

void TEdiConfigView::UpdateFormView()
{
    edtName->setText(FEdiConfig->Name);
    chkEnabled->setChecked(FEdiConfig->Enabled);
    MailBox->UpdatePop3Config(FEdiConfig->MailConfig);
}

bool TEdiConfigView::GetIsChanged()
{
    if (FSavedJson.isEmpty())
        return false;
    // The question has a side effect: the record now holds what the controls show, and only the
    // saved copies still hold the earlier state.
    BeforeSave();
    return FEdiConfig->SaveToJsonStr().compare(FSavedJson, Qt::CaseInsensitive) != 0
           || FEdiConfig->MailConfig.Password != FSavedPassword;
}

bool TEdiConfigView::CheckForm()
{
    // An empty name ends the check, so the mail box is not checked.
    return CheckEditNotEmpty(edtName, QStringLiteral("EDI名称不能为空!")) && MailBox->Check();
}

void TEdiConfigView::BeforeSave()
{
    FEdiConfig->Name = edtName->text();
    FEdiConfig->Enabled = chkEnabled->isChecked();
    MailBox->SavePop3Config(FEdiConfig->MailConfig);
}

void TEdiConfigView::UpdateUrlAfterSave()
{
    KeepSavedState();
}
