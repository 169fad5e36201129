#include "OrviDockServer.h"

#include "OrviDockManager.h"
#include "OrviDock_p.h"

namespace {

const char *const DockPanelNames[] = {"LeftDockPanel", "RightDockPanel", "TopDockPanel", "BottomDockPanel",
                                      "CustomDockPanel"};

} // namespace

TOrviDockSite::TOrviDockSite(QWidget *AParent) : QWidget(AParent), FTree(this)
{
    TOrviDockManager::Instance().RegisterDockSite(this);
}

TOrviDockSite *TOrviDockSite::Of(const QWidget *AControl)
{
    for (QWidget *parent = AControl ? AControl->parentWidget() : nullptr; parent; parent = parent->parentWidget())
        if (auto *site = dynamic_cast<TOrviDockSite *>(parent))
            return site;
    return nullptr;
}

void TOrviDockSite::RemoveDockClient(QWidget *AControl)
{
    FTree.RemoveControlZone(AControl);
    AControl->hide();
    AControl->setParent(nullptr);
    FTree.Realign();
}

TOrviDockPanel::TOrviDockPanel(TOrviDockPanelSide ASide, QWidget *AParent)
    : TOrviDockSite(AParent), FSide(ASide)
{
    setObjectName(QString::fromLatin1(DockPanelNames[int(ASide)]));
}

int TOrviDockPanel::DockSiteSize() const
{
    return FSide == TOrviDockPanelSide::Top || FSide == TOrviDockPanelSide::Bottom ? height() : width();
}

void TOrviDockPanel::SetDockSiteSize(int AValue)
{
    if (FSide == TOrviDockPanelSide::Top || FSide == TOrviDockPanelSide::Bottom)
        resize(width(), AValue);
    else
        resize(AValue, height());
}

TOrviDockServer::TOrviDockServer(QWidget *AForm) : QObject(AForm)
{
    for (int i = 0; i < int(FPanels.size()); ++i)
        FPanels[i] = new TOrviDockPanel(TOrviDockPanelSide(i), AForm);
}

void TOrviDockServer::SetDockStyle(TOrviDockStyle *AValue)
{
    for (TOrviDockPanel *panel : FPanels)
        panel->SetDockStyle(AValue);
}

TOrviDockServer *TOrviDockServer::Of(const QWidget *AForm)
{
    return OrviDockChildOf<TOrviDockServer>(AForm);
}

TOrviDockPanel *TOrviDockServer::FindPanel(const QString &AName) const
{
    for (TOrviDockPanel *panel : FPanels)
        if (panel && panel->objectName() == AName)
            return panel;
    return nullptr;
}
