/*
 * Wraps a TTableSelectView as a template picker. Both constructors hand it a template buffer and
 * then share Init, which loads the catalogue, so that cost falls on construction and not on
 * SelectTemplate. The same view serves later calls, and TOrviTemplateNameSelectView puts a
 * name-in, name-out form on top.
 */
#include "OrviTemplateSelectView.h"

#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "TableSelectView.h"

TOrviTemplateSelectView::TOrviTemplateSelectView(QWidget *AOwner, const TOrviBizPageService &ABizPageService)
    : FTableSelectView(std::make_unique<TTableSelectView>(AOwner))
{
    FTableSelectView->InitTemplateBuffer(std::make_unique<TOrviUserTemplateBuffer>(ABizPageService));
    Init(ABizPageService);
}

TOrviTemplateSelectView::TOrviTemplateSelectView(QWidget *AOwner, const TOrviBizPageService &ABizPageService,
                                                 TOrviUserTemplateBuffer *ABuffer, bool AOwned)
    : FTableSelectView(std::make_unique<TTableSelectView>(AOwner))
{
    FTableSelectView->InitTemplateBuffer(ABuffer, AOwned);
    Init(ABizPageService);
}

void TOrviTemplateSelectView::Init(const TOrviBizPageService &ABizPageService)
{
    TTableSelectView &view = *FTableSelectView;
    view.setWindowFlags(Qt::Dialog);
    view.SetCaption(QStringLiteral("选择模板"));
    view.SetOnlyShowTemplateName(true);
    view.InitBizPageService(ABizPageService);
    // Comes last: in TTableSelectBaseView the tree build reads both the page service and the
    // template-only flag.
    view.InitCatalogTree();
}

// Defaulted here because the header only forward-declares TTableSelectView, and unique_ptr needs
// the complete type to delete it.
TOrviTemplateSelectView::~TOrviTemplateSelectView() = default;

bool TOrviTemplateSelectView::SelectTemplate(TOrviUserTemplate *&ATemplate)
{
    return FTableSelectView->ShowModalGetTemplate(ATemplate);
}

bool TOrviTemplateSelectView::SelectTemplate(const QString &ADefaultName, TOrviUserTemplate *&ATemplate)
{
    FTableSelectView->LocateTemplateNode(ADefaultName);
    return SelectTemplate(ATemplate);
}

void TOrviTemplateSelectView::UpdateTitle(const QString &ATitle)
{
    FTableSelectView->SetCaption(ATitle);
}

bool TOrviTemplateNameSelectView::SelectTemplate(QString &AName)
{
    TOrviUserTemplate *templ = nullptr;
    // The two-argument overload from the base class is meant. On cancel AName is untouched:
    // entering with "A" and choosing "B" gives "B", cancelling leaves "A".
    if (!SelectTemplate(AName, templ) || !templ)
        return false;
    AName = templ->GetName();
    return true;
}
