#include "OrviLocalForm.h"

#include "OrviPageForm.h"

#include <QtWidgets/QVBoxLayout>

TOrviLocalForm::TOrviLocalForm(QWidget *AOwner)
{
    // Parented after construction: a dialog made with a parent is a window.
    setParent(AOwner);
    setWindowTitle(QStringLiteral("OrviLocalForm"));
    resize(635, 300);
    if (auto *page = qobject_cast<TOrviPageForm *>(AOwner))
        setGeometry(page->ViewRect());
    else if (AOwner)
        setGeometry(AOwner->rect());
    TOrviPageForm::HideAllSideBar(AOwner);
}

void TOrviLocalForm::FillPage(QWidget &APage)
{
    if (!APage.layout()) {
        auto *fill = new QVBoxLayout(&APage);
        fill->setContentsMargins(0, 0, 0, 0);
    }
    APage.layout()->addWidget(this);
    show();
}
