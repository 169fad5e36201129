#include "DragSession.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <utility>

namespace plat {

namespace {

// The one session: its object, the target under the pointer and the image.
class TDragSessionState : public QObject
{
public:
    std::unique_ptr<TDragObject> Object;
    TDragSession::TEndDrag OnEnd;
    QPoint Start;
    int Threshold = 0;
    bool Dragging = false;
    QWidget *TargetWidget = nullptr;
    IDragTarget *Target = nullptr;
    bool Accepted = false;
    std::unique_ptr<QLabel> Image;
    QPoint HotSpot;

    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        switch (AEvent->type()) {
        case QEvent::MouseMove:
            TDragSession::MouseMove(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
            return Dragging;
        case QEvent::MouseButtonRelease: {
            // A release before the drag began is an ordinary click.
            const bool dragging = Dragging;
            TDragSession::MouseUp(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
            return dragging;
        }
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(AEvent)->key() != Qt::Key_Escape)
                return false;
            TDragSession::Cancel();
            return true;
        default: return false;
        }
    }
};

std::unique_ptr<TDragSessionState> &DragSessionState()
{
    static std::unique_ptr<TDragSessionState> state;
    return state;
}

// The widget under a global point. The image window under the pointer
// hides what lies beneath it from QApplication::widgetAt; then the visible
// windows are searched, the active one first.
QWidget *DragWidgetAt(const QPoint &AGlobalPos, const QWidget *AImage)
{
    QWidget *widget = QApplication::widgetAt(AGlobalPos);
    if (widget && widget->window() != AImage)
        return widget;
    QWidgetList windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(), [](const QWidget *AWindow) { return AWindow->isActiveWindow(); });
    for (QWidget *window : windows) {
        if (window == AImage || !window->isVisible() || window->windowType() == Qt::ToolTip ||
            !window->geometry().contains(AGlobalPos))
            continue;
        QWidget *child = window->childAt(window->mapFromGlobal(AGlobalPos));
        return child ? child : window;
    }
    return nullptr;
}

// The target under a global point: the nearest widget up the parents that
// takes drags.
std::pair<QWidget *, IDragTarget *> DragTargetAt(const QPoint &AGlobalPos, const QWidget *AImage)
{
    for (QWidget *widget = DragWidgetAt(AGlobalPos, AImage); widget; widget = widget->parentWidget()) {
        if (auto *target = dynamic_cast<IDragTarget *>(widget))
            return {widget, target};
    }
    return {nullptr, nullptr};
}

void ShowDragImage(TDragSessionState &AState, const QPoint &AGlobalPos)
{
    if (!AState.Image) {
        QPixmap picture = AState.Object->DragImage(AState.HotSpot);
        if (picture.isNull())
            return;
        AState.Image = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        AState.Image->setAttribute(Qt::WA_TransparentForMouseEvents);
        AState.Image->setPixmap(picture);
        AState.Image->resize(picture.size());
    }
    AState.Image->move(AGlobalPos - AState.HotSpot);
    AState.Image->show();
}

// Ends the session; the state goes before the end callback runs, so the
// callback may start another drag.
void EndDragSession(IDragTarget *ATarget, const QPoint &AGlobalPos)
{
    std::unique_ptr<TDragSessionState> state = std::move(DragSessionState());
    qApp->removeEventFilter(state.get());
    if (state->OnEnd)
        state->OnEnd(ATarget, AGlobalPos);
}

} // namespace

QPixmap TDragObject::DragImage(QPoint &AHotSpot)
{
    AHotSpot = QPoint();
    return {};
}

void TDragSession::Begin(std::unique_ptr<TDragObject> AObject, const QPoint &AGlobalStart, bool AImmediate,
                         TEndDrag AOnEnd, int AThreshold)
{
    if (Active())
        Cancel();
    auto state = std::make_unique<TDragSessionState>();
    state->Object = std::move(AObject);
    state->OnEnd = std::move(AOnEnd);
    state->Start = AGlobalStart;
    state->Threshold = AThreshold < 0 ? QApplication::startDragDistance() : AThreshold;
    qApp->installEventFilter(state.get());
    DragSessionState() = std::move(state);
    if (AImmediate)
        MouseMove(AGlobalStart);
}

bool TDragSession::Active()
{
    return DragSessionState() != nullptr;
}

bool TDragSession::Dragging()
{
    return Active() && DragSessionState()->Dragging;
}

TDragObject *TDragSession::Object()
{
    return Active() ? DragSessionState()->Object.get() : nullptr;
}

QWidget *TDragSession::ImageWindow()
{
    return Active() ? DragSessionState()->Image.get() : nullptr;
}

void TDragSession::MouseMove(const QPoint &AGlobalPos)
{
    TDragSessionState *state = DragSessionState().get();
    if (!state)
        return;
    if (!state->Dragging) {
        if ((AGlobalPos - state->Start).manhattanLength() < state->Threshold && AGlobalPos != state->Start)
            return;
        state->Dragging = true;
    }
    ShowDragImage(*state, AGlobalPos);
    const auto [widget, target] = DragTargetAt(AGlobalPos, state->Image.get());
    if (widget != state->TargetWidget && state->Target)
        state->Target->DragOver(*state->Object, state->TargetWidget->mapFromGlobal(AGlobalPos), TDragState::Leave);
    const TDragState kind = widget == state->TargetWidget ? TDragState::Move : TDragState::Enter;
    state->TargetWidget = widget;
    state->Target = target;
    state->Accepted = target && target->DragOver(*state->Object, widget->mapFromGlobal(AGlobalPos), kind);
}

void TDragSession::MouseUp(const QPoint &AGlobalPos)
{
    TDragSessionState *state = DragSessionState().get();
    if (!state)
        return;
    if (state->Dragging)
        MouseMove(AGlobalPos);
    IDragTarget *target = state->Dragging && state->Accepted ? state->Target : nullptr;
    if (target)
        target->DragDrop(*state->Object, state->TargetWidget->mapFromGlobal(AGlobalPos));
    EndDragSession(target, AGlobalPos);
}

void TDragSession::Cancel()
{
    TDragSessionState *state = DragSessionState().get();
    if (!state)
        return;
    if (state->Target)
        state->Target->DragOver(*state->Object, state->TargetWidget->mapFromGlobal(QCursor::pos()), TDragState::Leave);
    EndDragSession(nullptr, QCursor::pos());
}

} // namespace plat
