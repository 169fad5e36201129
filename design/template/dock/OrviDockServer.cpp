/*
 * Keeps docked windows in panels along a form's edges and fits those panels, their splitters and
 * the client panel into the form. Each panel is a dock site with its own dock tree. A change in a
 * tree, a panel size or a splitter size ends in ArrangePanels, as does a resize of the form. That
 * method alone decides which edge panels show and where they lie, so other code stores a size and
 * asks for a new arrangement.
 */
#include "OrviDockServer.h"

#include "OrviDockManager.h"
#include "OrviDock_p.h"

#include <QtCore/QEvent>
#include <QtGui/QMouseEvent>

#include <algorithm>

namespace {

// Indexed by the value of TOrviDockPanelSide, so the order has to follow that enum. FindPanel
// searches for these names, and a splitter builds its own from them, such as
// "LeftDockPanelSplitter".
const char *const DockPanelNames[] = {"LeftDockPanel", "RightDockPanel", "TopDockPanel", "BottomDockPanel",
                                      "CustomDockPanel"};

} // namespace

TOrviDockSite::TOrviDockSite(QWidget *AParent) : QWidget(AParent), FTree(this)
{
    TOrviDockManager::Instance().RegisterDockSite(this);
}

// The search starts at the parent, so a site passed in gives the site around it, not itself.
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
    // Realigning comes last, once the window is gone: the tree then reports through
    // DockTreeRealigned, and the server hides a panel that has lost its last window.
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

// Does nothing while the parent widget has no dock server.
void TOrviDockPanel::DockTreeRealigned()
{
    if (TOrviDockServer *server = TOrviDockServer::Of(parentWidget()))
        server->ArrangePanels();
}

TOrviDockSplitter::TOrviDockSplitter(TOrviDockPanel &APanel, QWidget *AParent) : QWidget(AParent), FPanel(APanel)
{
    setObjectName(APanel.objectName() + QStringLiteral("Splitter"));
    setCursor(Across() ? Qt::SplitVCursor : Qt::SplitHCursor);
    hide();
}

bool TOrviDockSplitter::Across() const
{
    return FPanel.Side() == TOrviDockPanelSide::Top || FPanel.Side() == TOrviDockPanelSide::Bottom;
}

void TOrviDockSplitter::SetSize(int AValue)
{
    FSize = std::max(AValue, 0);
    if (TOrviDockServer *server = TOrviDockServer::Of(parentWidget()))
        server->ArrangePanels();
}

void TOrviDockSplitter::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(AEvent);
    // Global coordinates, because the splitter itself moves along with the panel during the drag
    // and local ones would shift under the pointer.
    FPressPos = AEvent->globalPosition().toPoint();
    FPressSize = FPanel.DockSiteSize();
}

// Moving towards the room inside makes the panel larger.
void TOrviDockSplitter::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FPressSize < 0)
        return QWidget::mouseMoveEvent(AEvent);
    const QPoint moved = AEvent->globalPosition().toPoint() - FPressPos;
    const int along = Across() ? moved.y() : moved.x();
    const bool inward = FPanel.Side() == TOrviDockPanelSide::Left || FPanel.Side() == TOrviDockPanelSide::Top;
    // Measured from the press each time, so rounding or the lower limit never adds up over several
    // moves. A right panel of 200 whose splitter moves 50 to the left has along = -50 and becomes
    // 250; a left panel would become 150.
    FPanel.SetDockSiteSize(std::max(MinPanelSize, FPressSize + (inward ? along : -along)));
}

void TOrviDockSplitter::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FPressSize = -1;
    QWidget::mouseReleaseEvent(AEvent);
}

TOrviDockServer::TOrviDockServer(QWidget *AForm) : QObject(AForm)
{
    for (int i = 0; i < int(FPanels.size()); ++i)
        FPanels[i] = new TOrviDockPanel(TOrviDockPanelSide(i), AForm);
    // The first four panels are the edges, in enum order; the custom panel gets no splitter. The
    // panels must exist first, since a splitter keeps a reference to its own.
    for (std::size_t i = 0; i < FSplitters.size(); ++i)
        FSplitters[i] = new TOrviDockSplitter(*FPanels[i], AForm);
    AForm->installEventFilter(this);
}

bool TOrviDockServer::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == parent() && (AEvent->type() == QEvent::Resize || AEvent->type() == QEvent::Show ||
                                 AEvent->type() == QEvent::ContentsRectChange))
        ArrangePanels();
    // The event is only observed; the form still handles it.
    return false;
}

namespace {

struct TEdgeCut
{
    QRect Panel;
    QRect Splitter;
    QRect Room;
};

// The panel of ASize along its side of ARoom, its splitter of ABar inside
// it, and the room left inside both.
TEdgeCut CutEdge(const QRect &ARoom, TOrviDockPanelSide ASide, int ASize, int ABar)
{
    // QRect's right() and bottom() are the last pixel inside, hence the steps of 1. In a room 800
    // wide from x = 0, a left panel of 200 with a bar of 3 covers 0 to 199, the bar 200 to 202,
    // and the room left runs from 203 to 799.
    TEdgeCut cut{ARoom, ARoom, ARoom};
    switch (ASide) {
    case TOrviDockPanelSide::Left:
        cut.Panel.setWidth(ASize);
        cut.Splitter.setLeft(cut.Panel.right() + 1);
        cut.Splitter.setWidth(ABar);
        cut.Room.setLeft(cut.Splitter.right() + 1);
        break;
    case TOrviDockPanelSide::Right:
        cut.Panel.setLeft(ARoom.right() + 1 - ASize);
        cut.Splitter.setLeft(cut.Panel.left() - ABar);
        cut.Splitter.setWidth(ABar);
        cut.Room.setRight(cut.Splitter.left() - 1);
        break;
    case TOrviDockPanelSide::Top:
        cut.Panel.setHeight(ASize);
        cut.Splitter.setTop(cut.Panel.bottom() + 1);
        cut.Splitter.setHeight(ABar);
        cut.Room.setTop(cut.Splitter.bottom() + 1);
        break;
    case TOrviDockPanelSide::Bottom:
    case TOrviDockPanelSide::Custom:
        cut.Panel.setTop(ARoom.bottom() + 1 - ASize);
        cut.Splitter.setTop(cut.Panel.top() - ABar);
        cut.Splitter.setHeight(ABar);
        cut.Room.setBottom(cut.Splitter.top() - 1);
        break;
    }
    return cut;
}

// An edge panel is shown while it holds windows, its splitter while it has a size.
QRect PlaceEdge(const QWidget *AForm, TOrviDockPanel &APanel, TOrviDockSplitter &ASplitter, const QRect &ARoom)
{
    const bool shown = APanel.parentWidget() == AForm && APanel.HoldsWindows();
    APanel.setVisible(shown);
    ASplitter.setVisible(shown && ASplitter.Size() > 0);
    if (!shown)
        return ARoom;
    const bool across = APanel.Side() == TOrviDockPanelSide::Top || APanel.Side() == TOrviDockPanelSide::Bottom;
    // Never negative, as std::clamp needs its lower bound to be no greater than the upper one.
    const int room = std::max(across ? ARoom.height() : ARoom.width(), 0);
    // Only the placed size is limited. DockSiteSize keeps its value, so the panel grows back when
    // the form does.
    const int size = std::clamp(APanel.DockSiteSize(), 0, room);
    // The bar gets what the panel leaves: in a room of 201, a panel of 200 cuts a bar of 3 down to
    // 1.
    const TEdgeCut cut = CutEdge(ARoom, APanel.Side(), size, std::min(ASplitter.Size(), room - size));
    APanel.setGeometry(cut.Panel);
    ASplitter.setGeometry(cut.Splitter);
    return cut.Room;
}

} // namespace

void TOrviDockServer::ArrangePanels()
{
    auto *form = static_cast<QWidget *>(parent());
    QRect room = form->contentsRect();
    // The order gives top and bottom the full width. In 800 x 600 with a top panel of 100, a left
    // one of 200 and bars of 3, the left panel is 497 high and 597 x 497 remains for the custom
    // panel.
    for (const TOrviDockPanelSide side : {TOrviDockPanelSide::Top, TOrviDockPanelSide::Bottom,
                                          TOrviDockPanelSide::Left, TOrviDockPanelSide::Right})
        room = PlaceEdge(form, *FPanels[std::size_t(side)], *FSplitters[std::size_t(side)], room);
    if (TOrviDockPanel *custom = FPanels[std::size_t(TOrviDockPanelSide::Custom)]; custom->parentWidget() == form)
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
