#include "OrviDockServer.h"

namespace {

const char *const DockPanelNames[] = {"LeftDockPanel", "RightDockPanel", "TopDockPanel", "BottomDockPanel",
                                      "CustomDockPanel"};

} // namespace

TOrviDockPanel::TOrviDockPanel(TOrviDockPanelSide ASide, QWidget *AParent)
    : QWidget(AParent), FSide(ASide), FTree(this)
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

TOrviDockServer *TOrviDockServer::Of(const QWidget *AForm)
{
    if (!AForm)
        return nullptr;
    for (QObject *child : AForm->children())
        if (auto *server = dynamic_cast<TOrviDockServer *>(child))
            return server;
    return nullptr;
}

TOrviDockPanel *TOrviDockServer::FindPanel(const QString &AName) const
{
    for (TOrviDockPanel *panel : FPanels)
        if (panel && panel->objectName() == AName)
            return panel;
    return nullptr;
}
