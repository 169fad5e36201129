/*
 * Hosts a shape form scene in a draw panel and turns window events into calls on it. The base
 * constructor receives a factory that builds the scene, and the typed pointer kept here refers to
 * that same object. Editor creation and text reading go to the owner's callbacks when they are
 * set, else to the base class. Dropped files and wheel steps go to the scene, while new shapes are
 * placed by converting the window position step by step into the coordinates of their container.
 */
#include "OrviDrawPanel.h"

#include "GxShape.h"
#include "OrviControlIntfs.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>

using GxNewShapeIntfs::TShapeRef;
using OrviShapeControl::TOrviShapeControl;

namespace OrviDrawPanelImpl {

// The dropped local files that are no folders, in order.
QStringList DroppedFiles(const QMimeData *AData)
{
    QStringList files;
    // Null mime data counts as an empty list, so callers need no check of their own.
    for (const QUrl &url : AData ? AData->urls() : QList<QUrl>())
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir())
            files << url.toLocalFile();
    return files;
}

} // namespace OrviDrawPanelImpl

using OrviDrawPanelImpl::DroppedFiles;

// The static cast of the base's scene holds because the factory passed here builds a
// TOrviShapeControl; a factory returning another scene class would break it.
TOrviDrawPanel::TOrviDrawPanel(QWidget *AParent)
    : TDrawPanel(AParent,
                 [](TDrawPanel *APanel) {
                     const QSize client = APanel->ClientSize();
                     auto scene = TGxShapeScene::CreateScene<TOrviShapeControl>(client.width(), client.height(),
                                                                                APanel->PopupMenu(), APanel);
                     scene->SetOrgCoordOffset({0, 0});
                     return scene;
                 }),
      FShapeControl(static_cast<TOrviShapeControl *>(TDrawPanel::ShapeControl()))
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

QWidget *TOrviDrawPanel::CreateInput(IShape *AShape, const QString &ACaption)
{
    if (!OnControlInput)
        return TDrawPanel::CreateInput(AShape, ACaption);
    // Stays null when the handler sets nothing, which callers must expect as a valid result.
    QWidget *control = nullptr;
    OnControlInput(this, AShape, ACaption, control);
    return control;
}

QString TOrviDrawPanel::GetInputText(QWidget *AControl)
{
    if (!OnGetInputStr)
        return TDrawPanel::GetInputText(AControl);
    QString caption;
    OnGetInputStr(this, AControl, caption);
    return caption;
}

void TOrviDrawPanel::DoMouseWheel(TShiftState AShift, int AWheelDelta, QPoint APos)
{
    if (FShapeControl->MouseWheel(AShift, AWheelDelta, APos))
        return;
    // The scroll bars follow only when MoveView reports a change.
    if (FShapeControl->MoveView(0, TGxShapeScene::WheelStep(AWheelDelta).Y))
        UpdateScrollBars();
}

TShapeRef TOrviDrawPanel::AddShape(const TGxShapeClass *AShapeClass, float X, float Y, const QString &AName,
                                   bool ACanDel)
{
    if (!AShapeClass || !AShapeClass->Create)
        return nullptr;
    const TspRef<GxNewShapeIntfs::IShapeManager> root = ShapeManager();
    // The position passes from view pixels to world, then to the root's coordinates for the hit
    // test, and later from the same world point to the chosen parent's. Reusing the root's
    // coordinates for a nested container would misplace the shape.
    const TOrviPoint world = FShapeControl->GraphicContext()->ViewToWorld({X, Y});
    const TOrviPoint at = root->WorldToLocal(world);
    TShapeRef parent = root.get();
    if (auto *control = dynamic_cast<IOrviUIControl *>(root->FindByPos(nullptr, at.X, at.Y).get()))
        if (const TShapeRef container = control->FindContainer(AShapeClass))
            parent = container;
    const TOrviPoint local = parent->WorldToLocal(world);
    // Read before AddChild, so the new shape is not counted: with three children already there it
    // gets z order 3.
    const int z = parent->GetCount();
    const TShapeRef shape = AShapeClass->Create(root->GetGraphicContext(), parent.get());
    shape->SetName(AName);
    shape->GetObject()->SetIsCanDelete(ACanDel);
    shape->SetZOrder(z);
    parent->AddChild(shape.get());
    if (auto *added = dynamic_cast<IOrviUIControl *>(shape.get()))
        added->MoveTo(local.X, local.Y);
    else
        shape->TranslateTo(local.X, local.Y);
    parent->Realign();
    // Reported last, when name, z order, position and alignment are already set on the shape.
    root->GetGraphicContext()->ShapeCreated(shape.get());
    return shape;
}

void TOrviDrawPanel::dragEnterEvent(QDragEnterEvent *AEvent)
{
    if (!DroppedFiles(AEvent->mimeData()).isEmpty())
        AEvent->acceptProposedAction();
}

void TOrviDrawPanel::dragMoveEvent(QDragMoveEvent *AEvent)
{
    if (!DroppedFiles(AEvent->mimeData()).isEmpty())
        AEvent->acceptProposedAction();
}

void TOrviDrawPanel::dropEvent(QDropEvent *AEvent)
{
    const QStringList files = DroppedFiles(AEvent->mimeData());
    Guarded([&] {
        for (const QString &file : files)
            FShapeControl->DragFile(file);
    });
    AEvent->acceptProposedAction();
}
