#include "OrviDockClient.h"

#include "OrviDockConjoinHostForm.h"
#include "OrviDock_p.h"
#include "OrviDockStyle.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

TOrviDockClient::TOrviDockClient(QWidget *AForm) : QObject(AForm)
{
    AForm->installEventFilter(this);
}

bool TOrviDockClient::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == parent() && AEvent->type() == QEvent::Hide && OnFormHide)
        OnFormHide();
    return false;
}

TOrviDockClient *TOrviDockClient::Of(const QWidget *AForm)
{
    return OrviDockChildOf<TOrviDockClient>(AForm);
}

QWidget *TOrviDockClient::Form() const
{
    return static_cast<QWidget *>(parent());
}

void TOrviDockClient::InitDockObserver(IOrviFormDockObserver *AObserver)
{
    FDockObserver = AObserver;
    if (FDockObserver && FDockObserver->IsRunTime()) {
        CanFloat = false;
        EnableDock = false;
    }
}

void TOrviDockClient::CopySettingsTo(TOrviDockClient &AClient) const
{
    AClient.CanFloat = CanFloat;
    AClient.EnableDock = EnableDock;
    AClient.EnableCloseButton = EnableCloseButton;
    AClient.DockLeft = DockLeft;
    AClient.DockRight = DockRight;
    AClient.DockTop = DockTop;
    AClient.DockBottom = DockBottom;
    AClient.DockCustom = DockCustom;
    AClient.LRDockWidth = LRDockWidth;
    AClient.TBDockHeight = TBDockHeight;
    AClient.SlidePaneWidth = SlidePaneWidth;
}

QWidget *OrviHostDockSite(const QWidget *AForm)
{
    for (QWidget *parent = AForm ? AForm->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (dynamic_cast<TOrviDockSite *>(parent) || dynamic_cast<TOrviDockTabPageControl *>(parent))
            return parent;
    return nullptr;
}

void OrviUnDockWindow(QWidget *AForm)
{
    QWidget *host = OrviHostDockSite(AForm);
    if (auto *site = dynamic_cast<TOrviDockSite *>(host))
        site->RemoveDockClient(AForm);
    else if (auto *pages = dynamic_cast<TOrviDockTabPageControl *>(host))
        pages->RemovePage(pages->IndexOfControl(AForm));
}

void TOrviDockClient::UnDock()
{
    OrviUnDockWindow(Form());
}

void TOrviDockClient::MakeFloat(const QPoint &AGlobalPos)
{
    if (!CanFloat)
        return;
    QWidget *form = Form();
    const QSize size = form->size();
    UnDock();
    form->setParent(nullptr, Qt::Tool);
    form->setGeometry(QRect(AGlobalPos, size));
    form->show();
}

namespace {

// The host takes the place and then the undocked size of the window it replaces.
void PlaceHost(QWidget &AHost, QWidget &AControl)
{
    AHost.setGeometry(QRect(AControl.mapToGlobal(QPoint(0, 0)), AControl.size()));
    AHost.resize(AControl.size());
}

} // namespace

TOrviDockConjoinHostForm *TOrviDockClient::CreateConjoinHostAndDockControl(QWidget *AControl1, QWidget *AControl2,
                                                                          TOrviDockAlign ADockType)
{
    auto *host = new TOrviDockConjoinHostForm;
    host->InitDockObserver(FDockObserver);
    host->DockClient()->SetDockStyle(FDockStyle);
    auto *panel = new TOrviDockVIDConjoinPanel;
    panel->DockClient()->SetDockStyle(FDockStyle);
    panel->SetDockStyle(FDockStyle);
    host->InitConjoinPanel(panel);
    PlaceHost(*host, *AControl1);
    OrviUnDockWindow(AControl1);
    OrviUnDockWindow(AControl2);
    panel->DockManager().InsertControl(AControl1, TOrviDockAlign::None);
    panel->DockManager().InsertControl(AControl2, ADockType);
    return host;
}

TOrviDockTabHostForm *TOrviDockClient::CreateTabHostAndDockControl(QWidget *AControl1, QWidget *AControl2)
{
    auto *host = new TOrviDockTabHostForm;
    host->InitDockObserver(FDockObserver);
    CopySettingsTo(*host->DockClient());
    host->DockClient()->SetDockStyle(FDockStyle);
    auto *pages = new TOrviDockTabPageControl;
    if (FDockStyle)
        FDockStyle->InitTabPageControl(*pages);
    host->InitPageControl(pages);
    PlaceHost(*host, *AControl1);
    OrviUnDockWindow(AControl1);
    OrviUnDockWindow(AControl2);
    host->AddTab(AControl1);
    host->AddTab(AControl2);
    return host;
}
