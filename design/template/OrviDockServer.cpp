#include "OrviDockServer.h"

#include "OrviDockManager.h"
#include "OrviDock_p.h"

#include <QtCore/QEvent>

#include <algorithm>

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

bool TOrviDockSite::HoldsWindows()
{
    return FTree.TopZone() && !FTree.TopZone()->ChildZones().empty();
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

void TOrviDockPanel::SetDockSiteSize(int AValue)
{
    FDockSiteSize = AValue;
    if (FSide == TOrviDockPanelSide::Top || FSide == TOrviDockPanelSide::Bottom)
        resize(width(), AValue);
    else
        resize(AValue, height());
    DockTreeRealigned();
}

void TOrviDockPanel::DockTreeRealigned()
{
    if (TOrviDockServer *server = TOrviDockServer::Of(parentWidget()))
        server->ArrangePanels();
}

TOrviDockServer::TOrviDockServer(QWidget *AForm) : QObject(AForm)
{
    for (int i = 0; i < int(FPanels.size()); ++i)
        FPanels[i] = new TOrviDockPanel(TOrviDockPanelSide(i), AForm);
    AForm->installEventFilter(this);
}

bool TOrviDockServer::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == parent() && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show))
        ArrangePanels();
    return false;
}

void TOrviDockServer::ArrangePanels()
{
    auto *form = static_cast<QWidget *>(parent());
    QRect room = form->rect();
    const auto edge = [form](TOrviDockPanel *APanel, int ARoom) {
        const bool shown = APanel->parentWidget() == form && APanel->HoldsWindows();
        APanel->setVisible(shown);
        return shown ? std::clamp(APanel->DockSiteSize(), 0, std::max(ARoom, 0)) : 0;
    };
    const auto [left, right, top, bottom, custom] = FPanels;
    if (const int height = edge(top, room.height()); !top->isHidden()) {
        top->setGeometry(room.left(), room.top(), room.width(), height);
        room.setTop(room.top() + height);
    }
    if (const int height = edge(bottom, room.height()); !bottom->isHidden()) {
        bottom->setGeometry(room.left(), room.bottom() + 1 - height, room.width(), height);
        room.setBottom(room.bottom() - height);
    }
    if (const int width = edge(left, room.width()); !left->isHidden()) {
        left->setGeometry(room.left(), room.top(), width, room.height());
        room.setLeft(room.left() + width);
    }
    if (const int width = edge(right, room.width()); !right->isHidden()) {
        right->setGeometry(room.right() + 1 - width, room.top(), width, room.height());
        room.setRight(room.right() - width);
    }
    if (custom->parentWidget() == form)
        custom->setGeometry(room);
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
