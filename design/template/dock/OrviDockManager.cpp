#include "OrviDockManager.h"

#include "OrviDockClient.h"
#include "OrviDockServer.h"
#include "OrviDockStyle.h"
#include "OrviDockTabPageControl.h"

#include <QtGui/QCursor>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

class TOrviDockDropIndicator : public QWidget
{
public:
    TOrviDockDropIndicator()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowTransparentForInput)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("DockDropIndicator"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(51, 153, 255, 96));
        painter.setPen(QPen(QColor(0, 102, 204), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

namespace {

QRect GlobalRect(const QWidget &AWidget)
{
    return QRect(AWidget.mapToGlobal(QPoint(0, 0)), AWidget.size());
}

int Depth(const QWidget *AWidget)
{
    int depth = 0;
    for (; AWidget; AWidget = AWidget->parentWidget())
        ++depth;
    return depth;
}

// The side of ARect nearest to APos and that half of the rectangle.
std::pair<TOrviDockAlign, QRect> NearestHalf(const QRect &ARect, const QPoint &APos)
{
    const int left = APos.x() - ARect.left();
    const int right = ARect.right() - APos.x();
    const int top = APos.y() - ARect.top();
    const int bottom = ARect.bottom() - APos.y();
    const int nearest = std::min({left, right, top, bottom});
    QRect half = ARect;
    if (nearest == left) {
        half.setWidth(ARect.width() / 2);
        return {TOrviDockAlign::Left, half};
    }
    if (nearest == right) {
        half.setLeft(ARect.left() + ARect.width() / 2);
        return {TOrviDockAlign::Right, half};
    }
    if (nearest == top) {
        half.setHeight(ARect.height() / 2);
        return {TOrviDockAlign::Top, half};
    }
    half.setTop(ARect.top() + ARect.height() / 2);
    return {TOrviDockAlign::Bottom, half};
}

// The strip of ASize (at most half the room) along the ASide edge of ARoom.
QRect EdgeStrip(const QRect &ARoom, TOrviDockPanelSide ASide, int ASize)
{
    const bool across = ASide == TOrviDockPanelSide::Top || ASide == TOrviDockPanelSide::Bottom;
    const int size = std::clamp(ASize, 0, (across ? ARoom.height() : ARoom.width()) / 2);
    switch (ASide) {
    case TOrviDockPanelSide::Left:
        return QRect(ARoom.left(), ARoom.top(), size, ARoom.height());
    case TOrviDockPanelSide::Right:
        return QRect(ARoom.right() + 1 - size, ARoom.top(), size, ARoom.height());
    case TOrviDockPanelSide::Top:
        return QRect(ARoom.left(), ARoom.top(), ARoom.width(), size);
    case TOrviDockPanelSide::Bottom:
    case TOrviDockPanelSide::Custom:
        break;
    }
    return QRect(ARoom.left(), ARoom.bottom() + 1 - size, ARoom.width(), size);
}

void DockInto(const TOrviDockTarget &ATarget, QWidget *AControl)
{
    if (auto *pages = dynamic_cast<TOrviDockTabPageControl *>(ATarget.Site)) {
        OrviUnDockWindow(AControl);
        pages->AddTabSheet(AControl);
        pages->SetActivePageIndex(pages->PageCount() - 1);
        return;
    }
    auto *site = static_cast<TOrviDockSite *>(ATarget.Site);
    if (!site->DockManager().FindControlZone(AControl))
        OrviUnDockWindow(AControl);
    site->DockManager().InsertControl(AControl, ATarget.Align, ATarget.DropControl);
}

} // namespace

TOrviDockManager &TOrviDockManager::Instance()
{
    static TOrviDockManager manager;
    return manager;
}

TOrviDockManager::TOrviDockManager() = default;

TOrviDockManager::~TOrviDockManager() = default;

void TOrviDockManager::RegisterDockSite(QWidget *ASite)
{
    std::erase_if(FSites, [](const QPointer<QWidget> &ASite) { return !ASite; });
    if (ASite && std::find(FSites.begin(), FSites.end(), ASite) == FSites.end())
        FSites.emplace_back(ASite);
}

void TOrviDockManager::BeginDrag(QWidget *AControl, bool AImmediate, int AThreshold)
{
    const TOrviDockClient *client = TOrviDockClient::Of(AControl);
    if (!AControl || (client && !client->EnableDock && !client->CanFloat))
        return;
    EndDrag();
    FControl = AControl;
    FStart = QCursor::pos();
    FThreshold = AThreshold;
    qApp->installEventFilter(this);
    if (AImmediate)
        MoveTo(FStart + QPoint(AThreshold, AThreshold));
}

QWidget *TOrviDockManager::DropIndicator() const
{
    return FIndicator && FIndicator->isVisible() ? FIndicator.data() : nullptr;
}

// A docking panel takes the windows whose dock client allows its side.
bool TOrviDockManager::MayDock(QWidget *ASite) const
{
    const TOrviDockClient *client = TOrviDockClient::Of(FControl);
    if (!client)
        return true;
    if (!client->EnableDock)
        return false;
    const auto *panel = dynamic_cast<const TOrviDockPanel *>(ASite);
    switch (panel ? panel->Side() : TOrviDockPanelSide::Custom) {
    case TOrviDockPanelSide::Left:
        return client->DockLeft;
    case TOrviDockPanelSide::Right:
        return client->DockRight;
    case TOrviDockPanelSide::Top:
        return client->DockTop;
    case TOrviDockPanelSide::Bottom:
        return client->DockBottom;
    case TOrviDockPanelSide::Custom:
        break;
    }
    return !panel || client->DockCustom;
}

// An empty edge panel has no room on the form: its docking rectangle is the
// strip along its form's edge that it would take, reached by pointing within
// EdgeDropMargin of that edge.
TOrviDockTarget TOrviDockManager::EmptyEdgeAt(const QPoint &AGlobalPos) const
{
    for (const QPointer<QWidget> &site : FSites) {
        auto *panel = dynamic_cast<TOrviDockPanel *>(site.data());
        QWidget *form = panel ? panel->parentWidget() : nullptr;
        if (!form || !form->isVisible() || panel->Side() == TOrviDockPanelSide::Custom || panel->HoldsWindows() ||
            !GlobalRect(*form).contains(AGlobalPos))
            continue;
        const QRect room = GlobalRect(*form);
        const QRect strip = EdgeStrip(room, panel->Side(), panel->DockSiteSize());
        if (!EdgeStrip(room, panel->Side(), EdgeDropMargin).contains(AGlobalPos))
            continue;
        TOrviDockTarget target;
        target.Site = panel;
        target.Rect = strip;
        target.Allowed = MayDock(panel);
        return target;
    }
    return {};
}

TOrviDockTarget TOrviDockManager::TargetAt(const QPoint &AGlobalPos) const
{
    if (TOrviDockTarget edge = EmptyEdgeAt(AGlobalPos); edge.Site)
        return edge;
    QWidget *best = nullptr;
    for (const QPointer<QWidget> &site : FSites)
        if (site && site->isVisible() && GlobalRect(*site).contains(AGlobalPos) && site != FControl &&
            !(FControl && FControl->isAncestorOf(site)) && (!best || Depth(site) > Depth(best)))
            best = site;
    TOrviDockTarget target;
    if (!best)
        return target;
    target.Site = best;
    target.Rect = GlobalRect(*best);
    if (auto *site = dynamic_cast<TOrviDockSite *>(best))
        for (QWidget *control : site->DockManager().Controls())
            if (control != FControl && control->isVisible() && GlobalRect(*control).contains(AGlobalPos)) {
                target.DropControl = control;
                std::tie(target.Align, target.Rect) = NearestHalf(GlobalRect(*control), AGlobalPos);
                break;
            }
    target.Allowed = MayDock(target.Site);
    return target;
}

void TOrviDockManager::MoveTo(const QPoint &AGlobalPos)
{
    const QPoint moved = AGlobalPos - FStart;
    if (!FDragging && std::abs(moved.x()) < FThreshold && std::abs(moved.y()) < FThreshold)
        return;
    FDragging = true;
    const TOrviDockTarget target = TargetAt(AGlobalPos);
    if (!FIndicator)
        FIndicator = new TOrviDockDropIndicator;
    FIndicator->setVisible(target.Allowed);
    if (target.Allowed)
        FIndicator->setGeometry(target.Rect);
}

void TOrviDockManager::Drop(const QPoint &AGlobalPos)
{
    QPointer<QWidget> control = FControl;
    const TOrviDockTarget target = TargetAt(AGlobalPos);
    EndDrag();
    if (!control)
        return;
    if (target.Site) {
        if (target.Allowed)
            DockInto(target, control);
        return;
    }
    TOrviDockClient *client = TOrviDockClient::Of(control);
    if (client && client->DockStyle())
        client->DockStyle()->DropMissed(control, AGlobalPos);
    else if (client)
        client->MakeFloat(AGlobalPos);
}

void TOrviDockManager::EndDrag()
{
    qApp->removeEventFilter(this);
    FControl = nullptr;
    FDragging = false;
    if (FIndicator)
        FIndicator->hide();
}

bool TOrviDockManager::eventFilter(QObject *, QEvent *AEvent)
{
    if (!FControl) {
        EndDrag();
        return false;
    }
    switch (AEvent->type()) {
    case QEvent::MouseMove:
        MoveTo(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
        return FDragging;
    case QEvent::MouseButtonRelease: {
        const bool dragging = FDragging;
        if (dragging)
            Drop(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
        else
            EndDrag();
        return dragging;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(AEvent)->key() != Qt::Key_Escape)
            return false;
        EndDrag();
        return true;
    default:
        return false;
    }
}
