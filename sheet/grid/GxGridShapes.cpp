// The grid's floating shapes: the factories the shapes library installs,
// the stored kinds by identifier, the grid's shape manager and control made
// on first use, and the pop-up of a cell's note after the mouse rested on it.

#include "GxGridShapes.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridShapes_p.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <limits>
#include <utility>
#include <vector>

namespace GxGridShapesUnit {

// The function-local static is built on the first call, so installing from another unit's static
// initialisation works too. Until then the set holds empty functions, which the users of each
// factory test before calling.
TGxGridShapeFactories &InstalledFactories()
{
    static TGxGridShapeFactories factories;
    return factories;
}

struct TRegisteredShapeFactory
{
    QString ShapeClassName;
    std::unique_ptr<TGxShapeFactory> Factory;
};

// The vector keeps registration order. GetFactory walks it from the front, so with a duplicate
// identifier the earlier entry answers.
std::vector<TRegisteredShapeFactory> &RegisteredFactories()
{
    static std::vector<TRegisteredShapeFactory> factories;
    return factories;
}

} // namespace GxGridShapesUnit

using namespace GxGridShapesUnit;

// ---------------------------------------------------------------- factories

void SetGxGridShapeFactories(TGxGridShapeFactories AFactories)
{
    // Replaces the whole set: a factory left empty in AFactories is gone afterwards, even if an
    // earlier set had it. Managers and controls already made are not touched.
    InstalledFactories() = std::move(AFactories);
}

const TGxGridShapeFactories &GxGridShapeFactories()
{
    return InstalledFactories();
}

void GxRaiseNoShapeFactory(const QString &AShapeClassName)
{
    throw EPlainError(QStringLiteral("无法创建类名为[%1]的Shape, 没有找到对应工厂类").arg(AShapeClassName));
}

void TGxShapeFactoryRegistry::Register(const QString &AShapeClassName, std::unique_ptr<TGxShapeFactory> AFactory)
{
    RegisteredFactories().push_back({AShapeClassName, std::move(AFactory)});
}

// The reference stays valid when later registrations grow the vector, because only the owning
// pointers move and not the factories. Clear ends it.
TGxShapeFactory &TGxShapeFactoryRegistry::GetFactory(const QString &AShapeClassName)
{
    for (const auto &entry : RegisteredFactories())
        if (entry.ShapeClassName.compare(AShapeClassName, Qt::CaseInsensitive) == 0)
            return *entry.Factory;
    // Does not return, so the function needs no value for an unknown identifier.
    GxRaiseNoShapeFactory(AShapeClassName);
}

void TGxShapeFactoryRegistry::Clear()
{
    RegisteredFactories().clear();
}

// ---------------------------------------------------------------- the grid's shapes

void TGxCustomGrid::CreateShapeManager()
{
    TGxGridShapeHost &host = *FShapeHost;
    // Makes repeated calls harmless: AddShape comes through here for each shape, and the first
    // manager is kept.
    if (host.Manager)
        return;
    const TGxGridShapeFactories &factories = GxGridShapeFactories();
    if (!factories.CreateShapeManager)
        GxRaiseNoShapeFactory(QStringLiteral("TGxGridShapeManager"));
    // The manager must be stored before the control is made, since the control's factory receives
    // a reference to it.
    host.Manager = factories.CreateShapeManager(*this);
    host.Manager->SetBounds(0, 0, ClientWidth(), ClientHeight());
    // The control is optional. Without it the shapes are still painted, and RouteMouseToShapes
    // answers false.
    if (factories.CreateShapeControl)
        host.Control = factories.CreateShapeControl(*this, *host.Manager);
}

// The only one of these accessors that makes the manager, so it raises when no manager factory is
// installed. The others treat a missing manager as an empty list.
std::int32_t TGxCustomGrid::AddShape(std::shared_ptr<IGxGridShape> AShape)
{
    CreateShapeManager();
    return FShapeHost->Manager->Add(std::move(AShape));
}

std::int32_t TGxCustomGrid::ShapeCount() const
{
    return FShapeHost->Manager ? FShapeHost->Manager->GetCount() : 0;
}

std::shared_ptr<IGxGridShape> TGxCustomGrid::GetShapes(std::int32_t AIndex) const
{
    return FShapeHost->Manager ? FShapeHost->Manager->GetShape(AIndex) : nullptr;
}

void TGxCustomGrid::RemoveShapeAt(std::int32_t AIndex)
{
    if (FShapeHost->Manager)
        FShapeHost->Manager->Delete(AIndex);
}

// Borrowed pointer, null until CreateShapeManager has run. The host keeps the ownership.
IGxGridShapeManager *TGxCustomGrid::ShapeManager() const
{
    return FShapeHost->Manager.get();
}

void TGxCustomGrid::DrawShapes(QPainter &APainter, const QRect &ARect)
{
    if (!FShapeHost->Manager)
        return;
    // The saved state confines the clip rectangle, and whatever the shapes set on the painter, to
    // this call.
    APainter.save();
    APainter.setClipRect(ARect);
    FShapeHost->Manager->Paint(APainter, ARect);
    APainter.restore();
}

// Sizing by a header edge comes first, and only the cell area has shapes.
// The shift state holds the event's keys and buttons held; right and
// middle double clicks reach no shape.
bool TGxCustomGrid::RouteMouseToShapes(const QMouseEvent &AEvent, bool ADouble)
{
    IGxGridShapeControl *control = FShapeHost->Control.get();
    const Qt::MouseButton button = AEvent.button();
    const QPoint at = AEvent.position().toPoint();
    const bool sizing = FGridState == gsRowSizing || FGridState == gsColSizing;
    // The left and top limits themselves belong to the cell area: a point at x equal to
    // FGridRectLeft is passed on.
    if (!control || sizing || at.x() < FGridRectLeft || at.y() < FGridRectTop || (ADouble && button != Qt::LeftButton))
        return false;
    const plat::TShiftState shift = plat::ShiftState(AEvent.modifiers(), AEvent.buttons(), ADouble);
    // Other buttons, such as back and forward, reach no shape. Moves are not tested against this,
    // since a move event carries no button of its own.
    const bool known = button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
    switch (AEvent.type()) {
    case QEvent::MouseMove:
        return control->MouseMove(shift, at.x(), at.y());
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return known && control->MouseDown(button, shift, at.x(), at.y());
    case QEvent::MouseButtonRelease:
        return known && control->MouseUp(button, shift, at.x(), at.y());
    default:
        return false;
    }
}

// ---------------------------------------------------------------- note pop-ups

std::int32_t TGxCustomGrid::ShowPostilDelay() const
{
    return FShapeHost->ShowPostilDelay;
}

void TGxCustomGrid::SetShowPostilDelay(std::int32_t AValue)
{
    FShapeHost->ShowPostilDelay = AValue;
}

// The event fires for cells without a note too, and only then does the note decide whether the
// timer is armed. The delay runs from the entry into the cell, and DoCellMouseLeave disarms it.
void TGxCustomGrid::DoCellMouseEnter(TGxCell &ACell)
{
    if (OnCellMouseEnter)
        OnCellMouseEnter(this, ACell.GetCol(), ACell.GetRow());
    if (ACell.Postil().isEmpty())
        return;
    TGxGridShapeHost &host = *FShapeHost;
    if (!host.PostilTimer) {
        host.PostilTimer = std::make_unique<QTimer>();
        host.PostilTimer->setInterval(host.ShowPostilDelay);
        QObject::connect(host.PostilTimer.get(), &QTimer::timeout, this, [this] {
            // Qt does not support exceptions leaving a slot, so a failure while the note is shown
            // is reported here instead of passing through the event loop.
            try {
                PostilTimerTick();
            } catch (const std::exception &AError) {
                ReportGxException(AError);
            }
        });
    } else if (host.PostilCell == &ACell) {
        // A repeated entry into the same cell does not restart the delay. PostilCell also stays
        // set after the tick, so without a leave in between no second note shape is added.
        return;
    }
    // Another cell starts the full delay again and replaces the one that was waiting.
    host.PostilTimer->stop();
    host.PostilCell = &ACell;
    host.PostilTimer->start();
}

void TGxCustomGrid::DoCellMouseLeave(TGxCell &ACell)
{
    if (OnCellMouseLeave)
        OnCellMouseLeave(this, ACell.GetCol(), ACell.GetRow());
    // Disarming comes before hiding, so a note still waiting cannot pop up after the mouse has
    // left.
    if (FShapeHost->PostilTimer) {
        FShapeHost->PostilCell = nullptr;
        FShapeHost->PostilTimer->stop();
    }
    if (!ACell.Postil().isEmpty())
        ShowCellPostil(ACell, false);
}

void TGxCustomGrid::PostilTimerTick()
{
    // QTimer repeats by default; stopping it makes this a single shot. It comes first so that an
    // exception from showing the note does not leave the timer ticking.
    FShapeHost->PostilTimer->stop();
    if (TGxCell *cell = FShapeHost->PostilCell)
        ShowCellPostil(*cell, true);
}

// Without a note shape from the shapes library, notes do not pop up.
void TGxCustomGrid::ShowCellPostil(TGxCell &ACell, bool AShow)
{
    if (AShow) {
        const auto &create = GxGridShapeFactories().CreatePostilShape;
        if (!create)
            return;
        const std::shared_ptr<IGxPostilShape> shape = create(ACell);
        // The highest order puts the note above the other shapes, and it is set before the manager
        // receives the shape.
        shape->SetZOrder(std::numeric_limits<std::int32_t>::max());
        AddShape(shape);
        shape->Invalidate();
        return;
    }
    for (std::int32_t i = 0; i < ShapeCount(); ++i) {
        // The list mixes all kinds of shapes; the cast passes over those that are not notes, and
        // the cell is matched by address.
        const auto postil = std::dynamic_pointer_cast<IGxPostilShape>(GetShapes(i));
        if (postil && postil->GetCell() == &ACell) {
            // The area is invalidated while the shape is still in the manager. Deleting shifts the
            // later indices, so the loop ends right after it.
            postil->Invalidate();
            RemoveShapeAt(i);
            return;
        }
    }
}
