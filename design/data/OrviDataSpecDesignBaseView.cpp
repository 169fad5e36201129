#include "OrviDataSpecDesignBaseView.h"

#include "OrviBizViewIntf.h"
#include "OrviDataSpecDefine.h"
#include "OrviDesignerScopes_p.h"
#include "OrviTemplateFunctions.h"
#include "OrviUpdateController.h"
#include "OrviUserTemplate.h"
#include "OrviViewUtils.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

TOrviDataSpecDesignBaseView::TOrviDataSpecDesignBaseView(TOrviDataSpecDefine &ADataSpecForm, QWidget *AOwner)
    : TOrviBaseFormDlg(AOwner), FDataSpecForm(&ADataSpecForm)
{
}

TOrviForm *TOrviDataSpecDesignBaseView::GetForm()
{
    return FDataSpecForm;
}

QString TOrviDataSpecDesignBaseView::TemplateName()
{
    QString ownerId = FDataSpecForm->OwnerId;
    if (ownerId.isEmpty())
        ownerId = IsOwnedByTemplate() ? QStringLiteral("self") : QStringLiteral("0");
    return QStringLiteral("t/%1/%2").arg(ownerId, GetDataSpecTypeCaption(FDataSpecForm->DataSpecType()));
}

bool TOrviDataSpecDesignBaseView::IsNewSpec() const
{
    return IsOwnedByTemplate() ? FDataSpecForm->GetName().isEmpty() : FDataSpecForm->IsNew();
}

bool TOrviDataSpecDesignBaseView::CheckCaption(QLineEdit *AEdit)
{
    if (!CheckEditNotEmpty(AEdit, QStringLiteral("名称不能为空,请输入一个正确的名称")))
        return false;
    const QString caption = AEdit->text().trimmed();
    if (IsOwnedByTemplate() && FOwnerTemplate->Functions().IsCaptionExist(FDataSpecForm->GetName(), caption)) {
        FocusEditWithHint(AEdit, QStringLiteral("名称%1已经存存,请输入一个其他的名称").arg(caption));
        return false;
    }
    return true;
}

void TOrviDataSpecDesignBaseView::MarkChanged()
{
    if (!GetUpdateCtrl().IsUpdating())
        SetIsChanged(true);
}

void TOrviDataSpecDesignBaseView::InitAccessPrivilege(QComboBox *ACombo)
{
    const TOrviViewUpdateScope update(*this);
    ACombo->clear();
    ACombo->addItem(QStringLiteral("公开"), int(apPublic));
    ACombo->addItem(QStringLiteral("私有"), int(apPrivate));
    ACombo->setEnabled(IsOwnedByTemplate());
    ACombo->setCurrentIndex(FDataSpecForm->AccessPrivilege == apPrivate ? 1 : 0);
    connect(ACombo, &QComboBox::currentIndexChanged, this, &TOrviDataSpecDesignBaseView::MarkChanged,
            Qt::UniqueConnection);
}

void TOrviDataSpecDesignBaseView::ReadAccessPrivilege(QComboBox *ACombo)
{
    FDataSpecForm->AccessPrivilege = TOrviAccessPrivilege(ACombo->currentData().toInt());
}

void TOrviDataSpecDesignBaseView::InitTestButton(QPushButton *AButton)
{
    AButton->setVisible(!IsOwnedByTemplate());
}

void TOrviDataSpecDesignBaseView::SaveForm()
{
    FDataSpecForm->Caption.remove(u' ');
    FDataSpecForm->SetClassTemplateName(GetDataSpecTypeCaption(FDataSpecForm->DataSpecType()));
    if (!IsOwnedByTemplate())
        TOrviBaseFormDlg::SaveForm();
    FSavedDataSpec = true;
}

void TOrviDataSpecDesignBaseView::NotifyManagerView()
{
    IOrviBizViewManager *manager = ManagerView();
    if (!IsOwnedByTemplate() && manager)
        manager->FormSaved(TemplateName(), FDataSpecForm->GetName(), FDataSpecForm->Caption);
}
