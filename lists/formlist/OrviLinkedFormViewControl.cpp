/*
 * Shows, for the record handed to RenderLinkedForms, one embedded form list per linked form in the
 * page's tab control. The tab control, the master view and the linked form set must be given
 * first, because rendering reads all three. Each linked form then goes through LinkedView, which
 * finds or builds its tab, and its list gets an address made of the "formList" rule and the
 * record's join values.
 */
#include "OrviLinkedFormViewControl.h"

#include "FormListView.h"
#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviFormPersister.h"
#include "OrviLinkedFormConfig.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviTableMap.h"

#include <JsonNode.h>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QTabWidget>

// Constructor and destructor are defined here because the unique_ptr members hold types the header
// only forward declares.
TOrviLinkedFormViewControl::TOrviLinkedFormViewControl() = default;

TOrviLinkedFormViewControl::~TOrviLinkedFormViewControl() = default;

TOrviLinkedFormConfig &TOrviLinkedFormViewControl::LinkedFormConfig()
{
    if (!FLinkedFormConfig)
        FLinkedFormConfig = std::make_unique<TOrviLinkedFormConfig>();
    return *FLinkedFormConfig;
}

void TOrviLinkedFormViewControl::InitMasterBizView(IOrviBizView *ABizView)
{
    FBizView = ABizView;
    FOpenFormListUrleUrl = ABizView->GetResourceRule(QStringLiteral("formList"));
}

void TOrviLinkedFormViewControl::InitForeginFormSet(const plat::JsonPtr &AForeginFormSetJo,
                                                    const TOrviTableMap &AMasterTableMap)
{
    // The configuration is read against the clone, which this object owns, and not against the
    // caller's map.
    FTableMap = AMasterTableMap.Clone();
    LinkedFormConfig().ReadFromJson(AForeginFormSetJo, FTableMap.get());
}

QString TOrviLinkedFormViewControl::JoinQuery(const TOrviFormJoinOnManager &ALinkedForm, TOrviBizObject &AFormRow)
{
    QStringList pairs;
    for (const TOrviFieldJoinOnItem *item : ALinkedForm) {
        // A pair without an own field still sends its name, with an empty value: "dept" without a
        // field gives "?dept=", while "dept" with the value A&B gives "?dept=A%26B".
        const QString value =
            item->SelfField ? AFormRow.SafeGetStrValueByName(item->SelfField->Name(), QString()) : QString();
        pairs << TOrviProtocol::ParamEncode(item->LinkedFieldName) + u'=' + TOrviProtocol::ParamEncode(value);
    }
    return u'?' + pairs.join(u'&');
}

QString TOrviLinkedFormViewControl::FormListUrl(const TOrviFormJoinOnManager &ALinkedForm) const
{
    return TOrviFormUrl::GetUri(FOpenFormListUrleUrl, QStringLiteral("templateName"),
                                OrviUrlPathSegment(ALinkedForm.FormTemplateName));
}

TFormListView *TOrviLinkedFormViewControl::FindLinkedView(const QString &ATemplateName) const
{
    // LinkedView names each list after its template, so the object name is the key. Looking at
    // direct children only keeps lists nested deeper in a tab from matching.
    for (int i = 0; i < FPgcView->count(); ++i)
        if (auto *view = FPgcView->widget(i)->findChild<TFormListView *>(ATemplateName, Qt::FindDirectChildrenOnly))
            return view;
    return nullptr;
}

TFormListView &TOrviLinkedFormViewControl::LinkedView(const TOrviFormJoinOnManager &ALinkedForm)
{
    if (TFormListView *view = FindLinkedView(ALinkedForm.FormTemplateName))
        return *view;
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 1, 0, 0);
    auto *view = new TFormListView(tab);
    view->SetIsLinkedFormList(true);
    view->setObjectName(ALinkedForm.FormTemplateName);
    view->setWindowFlags(Qt::Widget);
    layout->addWidget(view);
    // This address carries no join values; they go only to DelayLoadView, so the page service made
    // once here serves later records too.
    const QString url = FormListUrl(ALinkedForm);
    TOrviPageService *service = FBizView->GetPageService();
    view->InitPageService(service->CreatePageService(service->GetFullTargetUrl(url), view));
    FPgcView->addTab(tab, ALinkedForm.Caption.isEmpty() ? ALinkedForm.FormTemplateName : ALinkedForm.Caption);
    // Qt can hide a widget whose window flags change, so the list is shown explicitly once it sits
    // in its tab.
    view->show();
    return *view;
}

void TOrviLinkedFormViewControl::RenderLinkedForms(TOrviBizObject &AFormRow)
{
    for (const TOrviFormJoinOnManager *linked : LinkedFormConfig()) {
        // Without join pairs the query would be a bare "?" and filter nothing, so such a form gets
        // no tab.
        if (linked->Count() == 0)
            continue;
        LinkedView(*linked).DelayLoadView(FormListUrl(*linked) + JoinQuery(*linked, AFormRow));
    }
}
