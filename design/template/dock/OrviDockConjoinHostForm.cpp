#include "OrviDockConjoinHostForm.h"

#include "OrviDockClient.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

TOrviDockVIDConjoinPanel::TOrviDockVIDConjoinPanel(QWidget *AParent)
    : TOrviDockSite(AParent), FDockClient(new TOrviDockClient(this))
{
}

TOrviDockConjoinHostForm::TOrviDockConjoinHostForm(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool), FDockClient(new TOrviDockClient(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TOrviDockConjoinHostForm::InitDockObserver(IOrviFormDockObserver *AObserver)
{
    FDockObserver = AObserver;
    FDockClient->InitDockObserver(AObserver);
}

void TOrviDockConjoinHostForm::InitConjoinPanel(TOrviDockVIDConjoinPanel *APanel)
{
    FPanel = APanel;
    layout()->addWidget(FPanel);
}

void TOrviDockConjoinHostForm::UnDockClient()
{
    if (!FPanel)
        return;
    const std::vector<QWidget *> views = FPanel->DockManager().Controls();
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        FPanel->RemoveDockClient(*view);
}

void TOrviDockConjoinHostForm::DoDock(QWidget *)
{
    if (FDockObserver)
        FDockObserver->ViewDocked(this);
}

void TOrviDockConjoinHostForm::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() == QEvent::ActivationChange && isActiveWindow() && FDockObserver)
        FDockObserver->ViewActivated(this);
}
