#include "OrviAboutFormView.h"

#include "OrviLocalPages.h"
#include "OrviPageApp.h"
#include "OrviUIResource.h"
#include "OrviViewContainer.h"

#include <GxShape.h>

void TOrviAboutFormView::Execute(QWidget &AOwner)
{
    auto *view = new TOrviAboutFormView(&AOwner);
    view->InitializeStyle(QString());
    view->FillPage(AOwner);
}

QString TOrviAboutFormView::DefaultDocument() const
{
    return GetAboutUI();
}

// The page shows no close button of its own: its tab closes it.
void TOrviAboutFormView::AfterInitialize(OrviShapeControl::TOrviShapeControl &)
{
    if (GxNewShapeIntfs::IShape *close = FindShape(QStringLiteral("CloseBtn"))) {
        if (auto *shape = dynamic_cast<TGxShape *>(close))
            shape->SetIsCanDelete(true);
        if (const auto parent = close->GetParent())
            parent->RemoveChild(close);
    }
    if (auto *page = dynamic_cast<IOrviPageWindow *>(parentWidget())) {
        page->PageApp().SetCaption(QStringLiteral("关于"));
        page->PageApp().UpdateIcon(-1);
    }
}

void RegisterAboutPage()
{
    RegisterLocalPage([](QWidget &AOwner) { TOrviAboutFormView::Execute(AOwner); }, QStringLiteral("quillgrid://about"));
}
