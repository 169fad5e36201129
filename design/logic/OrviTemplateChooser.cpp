/*
 * Runs the template row and the lookups behind it. The box and its button start the host's choose
 * action, SelectOther asks the picker for a different template, and LoadOrAsk resolves a stored
 * name. The picker works over the template cache, and both are created on first use.
 */
#include "OrviTemplateChooser.h"

#include "ErrorView.h"
#include "OrviBizClass.h"
#include "OrviClientProcedureView.h"
#include "OrviMessageLayer.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplateSelectView.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

TOrviTemplateChooser::TOrviTemplateChooser(TParamProcedureView &AView, const QString &AHint,
                                           std::function<void()> AOnChoose)
    : FView(AView), FOnChoose(std::move(AOnChoose))
{
    using namespace WidgetKit;
    pnlTemplateBox = Named<QWidget>(AView, "pnlTemplateBox");
    const TButtonEdit box = ButtonEdit(*pnlTemplateBox, "edtBtnTemplate", "btnTemplate");
    edtBtnTemplate = box.Edit;
    btnTemplate = box.Button;
    auto *boxLayout = new QHBoxLayout(pnlTemplateBox);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(0);
    boxLayout->addWidget(edtBtnTemplate);
    boxLayout->addWidget(btnTemplate);
    lblTempHint = Label(AView, AHint);
    lblTempHint->setObjectName(QStringLiteral("lblTempHint"));
    lblTempHint->hide();
    pnlTemplate = Row(AView, "pnlTemplate", {Label(AView, QStringLiteral("表单模板")), pnlTemplateBox, lblTempHint});
    AView.layout()->addWidget(pnlTemplate);
    // The action goes through ShowingException because an exception must not escape from a slot
    // into Qt's event loop.
    const auto choose = [this] { ShowingException(FOnChoose); };
    QObject::connect(btnTemplate, &QToolButton::clicked, &AView, choose);
    OnDoubleClick(*edtBtnTemplate, choose);
}

TOrviTemplateChooser::~TOrviTemplateChooser()
{
    // The QPointer turns null once Qt has deleted the box. A box still inside pnlTemplate is left
    // to Qt's parent-child deletion, and one under another parent is deleted here.
    if (pnlTemplateBox && pnlTemplateBox->parentWidget() != pnlTemplate)
        delete pnlTemplateBox.data();
}

TOrviUserTemplateBuffer &TOrviTemplateChooser::TemplateBuffer()
{
    if (!FTemplateBuffer)
        FTemplateBuffer = std::make_unique<TOrviUserTemplateBuffer>(FView.GetBizPageService());
    return *FTemplateBuffer;
}

TOrviTemplateSelectView &TOrviTemplateChooser::TemplateSelectView()
{
    if (!FTemplateSelectView) {
        // The picker receives a pointer to the cache. FTemplateBuffer is declared before
        // FTemplateSelectView, so the picker is destroyed first; keep that member order.
        FTemplateSelectView =
            std::make_unique<TOrviTemplateSelectView>(&FView, FView.GetBizPageService(), &TemplateBuffer(), false);
        // The title is applied only at creation, so SetPickerTitle has to be called before the
        // first pick.
        if (!FPickerTitle.isEmpty())
            FTemplateSelectView->UpdateTitle(FPickerTitle);
    }
    return *FTemplateSelectView;
}

TOrviUserTemplate *TOrviTemplateChooser::SelectOther(const IOrviBizTemplate *ACurrent)
{
    TOrviUserTemplate *picked = nullptr;
    // With no current template the picker starts from an empty name, and IsSame below is given
    // null.
    const QString current = ACurrent ? ACurrent->GetName() : QString();
    if (!TemplateSelectView().SelectTemplate(current, picked) || !picked ||
        static_cast<const IOrviBizTemplate *>(picked)->IsSame(ACurrent))
        return nullptr;
    return picked;
}

TOrviUserTemplate *TOrviTemplateChooser::LoadOrAsk(const QString &AName)
{
    try {
        return TemplateBuffer().GetTemplate(AName);
    } catch (const std::exception &) {
        // The cache's record of its last failure, not the exception type, tells a missing template
        // from other errors. The bare throw passes those on unchanged.
        if (!TemplateBuffer().LastFailureMissing())
            throw;
    }
    if (QueryYesNoMsg(
            QStringLiteral("表单模板[%1]无法找到,请指定一个新的模板，否则模板的过滤数据将丢失!").arg(AName),
            QStringLiteral("询问")))
        FOnChoose();
    // The choose action may already have given the host another template, so null means that AName
    // was not resolved, not that nothing is chosen.
    return nullptr;
}

void TOrviTemplateChooser::ShowTemplate(const QString &AText, bool IsChosen)
{
    edtBtnTemplate->setText(AText);
    lblTempHint->setVisible(!IsChosen);
}

void TOrviTemplateChooser::ShowTemplate(const IOrviBizTemplate *ATemplate)
{
    ShowTemplate(ATemplate ? ATemplate->GetName() : QString(), ATemplate != nullptr);
}
