/*
 * Runs the load, save and test steps shared by the designers, branching on whether an owner
 * template is set. ExecuteOwned sets the owner, feeds the caller's definition to the view as JSON,
 * as if a page had answered, and runs the dialog; SaveForm then skips the base save and raises
 * FSavedDataSpec, which decides whether the edited copy is read back. Without an owner, SaveForm
 * goes through the base save and the managing view is told.
 */
#include "OrviDataSpecDesignBaseView.h"

#include "ErrorView.h"
#include "JsonNode.h"
#include "OrviBizViewIntf.h"
#include "OrviDataSpecDefine.h"
#include "OrviDesignerScopes_p.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviTemplateFuncTest.h"
#include "OrviTemplateFunctions.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateController.h"
#include "OrviUserTemplate.h"
#include "OrviViewUtils.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace OrviDataSpecDesignBaseViewP {

// No rule gives an empty array rather than null, so the content carries the key either way.
plat::JsonPtr ResourceRuleJson(const TOrviResourceRule *ARule)
{
    plat::JsonPtr rules = plat::TJsonNode::Array();
    if (!ARule)
        return rules;
    for (const TOrviResourceItem &item : ARule->Items()) {
        plat::JsonPtr rule = plat::TJsonNode::Object();
        rule->SetString(QStringLiteral("name"), item.Name);
        rule->SetString(QStringLiteral("url"), item.Url);
        rule->SetString(QStringLiteral("caption"), item.Caption);
        rules->Append(rule);
    }
    return rules;
}

} // namespace OrviDataSpecDesignBaseViewP

using OrviDataSpecDesignBaseViewP::ResourceRuleJson;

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
    // One arg call fills both places at once, so a "%1" inside the owner id isn't replaced again.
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
    // The interface's own name goes along so that its present caption isn't taken for a duplicate.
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
    // Clearing and filling emit currentIndexChanged, and on a second call MarkChanged is already
    // connected; the scope keeps that from counting as an edit.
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
    // Takes the item's stored value; an unfilled box would give 0, so InitAccessPrivilege has to
    // run first.
    FDataSpecForm->AccessPrivilege = TOrviAccessPrivilege(ACombo->currentData().toInt());
}

void TOrviDataSpecDesignBaseView::InitTestButton(QPushButton *AButton)
{
    AButton->setVisible(!IsOwnedByTemplate());
    // A repeated call adds no second connection, so one click runs one test.
    connect(AButton, &QPushButton::clicked, this, &TOrviDataSpecDesignBaseView::TestDataSpec, Qt::UniqueConnection);
}

void TOrviDataSpecDesignBaseView::TestDataSpec()
{
    if ((IsNewSpec() || GetIsChanged()) && !DoSave(false))
        return;
    ShowingException([this] { ShowTestView(); });
}

void TOrviDataSpecDesignBaseView::ShowTestView()
{
    TOrviTemplateFuncTest::Execute(this, CreateBizPageService(), *FDataSpecForm);
}

bool TOrviDataSpecDesignBaseView::ExecuteOwned(const TOrviBizPageService &ABizPageService, TOrviUserTemplate *AOwner,
                                               TOrviDataSpecDefine &ADataSpecDefine)
{
    FSavedDataSpec = false;
    // Has to precede InitView and the dialog, since IsOwnedByTemplate steers the access box, the
    // test button and the save.
    SetOwnerTemplate(AOwner);
    TOrviPageService *under = ABizPageService.PageService;
    // The designer captions the tab while it runs; closed, it gives the tab
    // back the caption of the page under it.
    const QString underCaption = under ? under->Caption() : QString();
    // The guard holds its own copy of the caption and runs however the function is left, also by
    // an exception.
    const auto restoreCaption = qScopeGuard([under, underCaption] {
        if (under)
            under->SetCaption(underCaption);
    });
    if (under)
        InitPageService(under->CreatePageService(ABizPageService.Url, this));
    // The view reads the record's rules with the definition, as from a page's answer.
    const plat::JsonPtr content = ADataSpecDefine.SaveToJson();
    content->Set(QStringLiteral("resourceRule"), ResourceRuleJson(ABizPageService.ResourceRule));
    TOrviStringResponse response;
    response.Update(ABizPageService.Url, QString(), content->AsJson());
    InitView(response, QString());
    ShowDlg();
    // A save that kept the dialog open counts too, so closing later still writes back; without a
    // save the caller's definition is left alone.
    if (FSavedDataSpec)
        ADataSpecDefine.ReadFromJson(FDataSpecForm->SaveToJson());
    return FSavedDataSpec;
}

bool TOrviDataSpecDesignBaseView::GetTemplateAlias(const TOrviUserTemplate *ATemplate, QString &AAlias)
{
    // The null test keeps a missing template from matching the missing owner of a stand-alone
    // interface. AAlias is set only on true.
    if (!ATemplate || ATemplate != FOwnerTemplate)
        return false;
    AAlias = OwnTemplateAlias;
    return true;
}

TOrviTableMap *TOrviDataSpecDesignBaseView::GetOwnerTableMap(const QString &ATablePath) const
{
    return TOrviTemplateFuncHelper::GetTableMap(FOwnerTemplate, ATablePath);
}

QString TOrviDataSpecDesignBaseView::GetOwnerTablePath(const TOrviTableMap *ATable) const
{
    QString path;
    TOrviTemplateFuncHelper::BuildOwnerTablePath(FOwnerTemplate, ATable, path, OwnTemplateAlias);
    return path;
}

bool TOrviDataSpecDesignBaseView::IsOwnerFormTemplate() const
{
    return IsOwnedByTemplate() && FOwnerTemplate->GetTemplateType() == u"form";
}

void TOrviDataSpecDesignBaseView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent,
                                              const QString &ABookmark)
{
    // The base goes first, so the title read afterwards is the one its loading left.
    TOrviBaseFormDlg::InitBizView(AData, AContent, ABookmark);
    UpdateCaption(windowTitle());
}

void TOrviDataSpecDesignBaseView::SaveForm()
{
    // Removes inner spaces too: "A B" becomes "AB". Caption and class template name are set before
    // the base save so that it works on the final values.
    FDataSpecForm->Caption.remove(u' ');
    FDataSpecForm->SetClassTemplateName(GetDataSpecTypeCaption(FDataSpecForm->DataSpecType()));
    if (!IsOwnedByTemplate())
        TOrviBaseFormDlg::SaveForm();
    // Not reached when the base save throws, so the flag then keeps its old value.
    FSavedDataSpec = true;
}

void TOrviDataSpecDesignBaseView::NotifyManagerView()
{
    IOrviBizViewManager *manager = ManagerView();
    if (!IsOwnedByTemplate() && manager)
        manager->FormSaved(TemplateName(), FDataSpecForm->GetName(), FDataSpecForm->Caption);
}
