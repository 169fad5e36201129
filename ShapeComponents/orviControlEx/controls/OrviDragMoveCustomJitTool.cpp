/*
 * Turns keys, menu choices and dropped files into operations on the control under the tool. Undo,
 * redo, copy and delete use the same handlers from the menu and from the keyboard. Both ways of
 * pasting go through PasteAt and differ in where the shape lands and in whether it is copied
 * again. KeyDown offers a key to ArrowKey first and looks at Delete and the Ctrl shortcuts only
 * when that declines it.
 */
#include "OrviDragMoveCustomJitTool.h"

#include "CommonDialogs.h"
#include "GxShapeClipboard.h"
#include "GxShapeJson.h"
#include "OrviCustomControl.h"
#include "OrviOperationMgr.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <Qt>

namespace OrviDragMoveCustomJitToolImpl {

// The picture files a skin is chosen from, as the picture property offers them.
const QString SkinFilter = QStringLiteral(
    "All Image File(*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.png|"
    "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
    "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf|Metafiles (*.png)|*.png");
const QString SkinTitle = QStringLiteral("选择图片文件");

// A TShiftState can carry mouse buttons too. Masking with these four lets the key code compare
// modifiers for equality.
constexpr TShiftState KeyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// With Ctrl an arrow moves the control by Move; with Shift it drags the
// right or bottom edge by Grow.
struct TArrow
{
    int Key;
    TOrviPoint Move;
    TContainerBoxAnchorIndex Edge;
    TOrviPoint Grow;
};

// Edge also tells the axis: ArrowKey takes cbaExtCenter for a vertical arrow and anything else for
// a horizontal one, so a new row must keep to that.
constexpr TArrow Arrows[] = {
    {Qt::Key_Left, {-1, 0}, cbaCenterRight, {-1, 0}},
    {Qt::Key_Right, {1, 0}, cbaCenterRight, {1, 0}},
    {Qt::Key_Up, {0, -1}, cbaExtCenter, {0, -1}},
    {Qt::Key_Down, {0, 1}, cbaExtCenter, {0, 1}},
};

// The registered class of the shape on the clipboard; null when unknown.
const TGxShapeClass *ClipboardClass()
{
    // Text that does not parse gives no class, and the search for a container then runs with null.
    const plat::JsonPtr json = plat::TJsonNode::Parse(ReadShapeClipboardText());
    return json ? GxShapeJson::FindShapeClass(json->GetString(QStringLiteral("className"))) : nullptr;
}

using TMenuHandler = void (TGxJitToolBase::*)(QAction *);

// Casts a handler of a derived tool to the base's member pointer type that AddMenuItem takes. The
// language allows the call only on an object that really is a T, so pass methods of this tool's
// own class or its bases.
template <class T>
TMenuHandler Handler(void (T::*AMethod)(QAction *))
{
    return static_cast<TMenuHandler>(AMethod);
}

} // namespace OrviDragMoveCustomJitToolImpl

using namespace OrviDragMoveCustomJitToolImpl;

TOrviDragMoveCustomJitTool::TOrviDragMoveCustomJitTool(TOrviCustomControl *AShape) : TGxDragMoveShapeJitTool(AShape) {}

TOrviCustomControl *TOrviDragMoveCustomJitTool::Control()
{
    // Null without a shape or when the shape's object is of another class; callers check for it
    // before use.
    return FShape ? dynamic_cast<TOrviCustomControl *>(FShape->GetObject()) : nullptr;
}

IOrviHistorySupport *TOrviDragMoveCustomJitTool::History()
{
    // Null when the context keeps no history; the menu then disables undo and redo, and their
    // handlers do nothing.
    return dynamic_cast<IOrviHistorySupport *>(Context());
}

bool TOrviDragMoveCustomJitTool::CanDrag()
{
    TOrviCustomControl *control = Control();
    return control && control->CanMove();
}

// The plain move tool's items are replaced, not extended.
void TOrviDragMoveCustomJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    // Calls the base above the direct one on purpose: going through TGxDragMoveShapeJitTool would
    // bring in the items that this menu replaces.
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    TOrviCustomControl *control = Control();
    if (!AMenu || !control)
        return;
    IOrviHistorySupport *history = History();
    // Copying is tied to the same permission as deleting, here and for Ctrl+C in KeyDown.
    const bool canDelete = control->GetIsCanDelete();
    AMenu->addAction(QStringLiteral("[%1]").arg(control->GetName()))->setEnabled(false);
    AMenu->addSeparator();
    AddMenuItem(AMenu, QStringLiteral("撤销(&U)"), Handler(&TOrviDragMoveCustomJitTool::Undo))
        ->setEnabled(history && history->CanUndo());
    AddMenuItem(AMenu, QStringLiteral("重做(&R)"), Handler(&TOrviDragMoveCustomJitTool::Redo))
        ->setEnabled(history && history->CanRedo());
    AddMenuItem(AMenu, QStringLiteral("删除(&D)"), &TGxJitToolBase::DeleteShapeAsked)->setEnabled(canDelete);
    AddMenuItem(AMenu, QStringLiteral("复制(&C)"), &TGxJitToolBase::CopyShape)->setEnabled(canDelete);
    AddMenuItem(AMenu, QStringLiteral("粘帖(&P)"), &TGxJitToolBase::PasteShape)->setEnabled(HasShapeClipboardData());
    AMenu->addSeparator();
    if (control->SupportSkin())
        AddMenuItem(AMenu, QStringLiteral("选择皮肤图片(&S)"), Handler(&TOrviDragMoveCustomJitTool::ChooseSkin));
    // Ungrouping is offered whenever the control is grouped, even without children, while grouping
    // needs at least one child.
    if (control->Union())
        AddMenuItem(AMenu, QStringLiteral("取消组合(&I)"), Handler(&TOrviDragMoveCustomJitTool::ToggleUnion));
    else
        AddMenuItem(AMenu, QStringLiteral("组合(&N)"), Handler(&TOrviDragMoveCustomJitTool::ToggleUnion))
            ->setEnabled(control->GetCount() > 0);
    AddMenuItem(AMenu, QStringLiteral("置顶(&T)"), &TGxJitToolBase::BringToFront);
    AddMenuItem(AMenu, QStringLiteral("置底(&B)"), &TGxJitToolBase::SendToBack);
    AddMenuItem(AMenu, QStringLiteral("置前一层(&A)"), &TGxJitToolBase::BringForward);
    AddMenuItem(AMenu, QStringLiteral("置后一层(&N)"), &TGxJitToolBase::SendBackward);
}

TOrviDragMoveCustomJitTool::TShapeRef
TOrviDragMoveCustomJitTool::PasteAt(const std::function<TOrviPoint(IShape *AShape, IShape *AContainer)> &APlace)
{
    TOrviCustomControl *control = Control();
    // The container is chosen by the class on the clipboard before anything is pasted, so a shape
    // that no container accepts is never created.
    const TShapeRef container = control ? control->FindContainer(ClipboardClass()) : nullptr;
    const TShapeRef shape = container ? PasteShapeFromClipboard(container.get()) : nullptr;
    if (!shape)
        return nullptr;
    // The update opens only after the last early return, so each BeginUpdate meets its EndUpdate.
    // Moving and laying out both fall inside it.
    shape->BeginUpdate();
    // Asked after the paste because PasteByKey reads the base point of the new shape itself.
    const TOrviPoint place = APlace(shape.get(), container.get());
    shape->TranslateTo(place.X, place.Y);
    container->Realign();
    shape->EndUpdate();
    return shape;
}

void TOrviDragMoveCustomJitTool::PasteShape(QAction *)
{
    // The press point is copied into the lambda in world coordinates and converted once the
    // container is known, since TranslateTo works in the container's space.
    const TOrviPoint press = FMouseDownPos;
    const TShapeRef shape = PasteAt([press](IShape *, IShape *AContainer) { return AContainer->WorldToLocal(press); });
    if (shape && shape->GetGraphicContext())
        shape->GetGraphicContext()->ShapeCreated(shape.get());
}

void TOrviDragMoveCustomJitTool::PasteByKey()
{
    // A shape copied at (10, 20) lands at (15, 25). The copy taken below then holds that place, so
    // the next Ctrl+V lands at (20, 30) rather than on top of the first.
    const TShapeRef shape = PasteAt([](IShape *AShape, IShape *) {
        const TOrviPoint base = AShape->GetBasePoint();
        return TOrviPoint{base.X + 5, base.Y + 5};
    });
    if (!shape)
        return;
    CopyShapeToClipboard(shape.get());
    if (shape->GetGraphicContext())
        shape->GetGraphicContext()->ShapeCreated(shape.get());
}

bool TOrviDragMoveCustomJitTool::ArrowKey(int Key, TShiftState AModifiers)
{
    // Used without a null check: KeyDown tests the control before it calls this.
    TOrviCustomControl *control = Control();
    for (const TArrow &arrow : Arrows) {
        if (arrow.Key != Key)
            continue;
        // The modifiers must match exactly, so Ctrl+Shift+Left neither moves nor resizes.
        // Ctrl+Right drags the centre anchor by (1, 0); Shift+Down drags the bottom edge by (0, 1)
        // if the height may change.
        if (AModifiers == Qt::ControlModifier && control->CanMove())
            control->DragAnchor(cbaCenterCenter, arrow.Move.X, arrow.Move.Y);
        const bool vertical = arrow.Edge == cbaExtCenter;
        if (AModifiers == Qt::ShiftModifier && (vertical ? control->CanResizeHeight() : control->CanResizeWidth()))
            control->DragAnchor(arrow.Edge, arrow.Grow.X, arrow.Grow.Y);
        // An arrow counts as handled even when it changed nothing, which keeps it from the tests
        // for other keys in KeyDown.
        return true;
    }
    return false;
}

void TOrviDragMoveCustomJitTool::KeyDown(int &Key, TShiftState Shift)
{
    TOrviCustomControl *control = Control();
    const TShiftState modifiers = Shift & KeyModifiers;
    if (!control || ArrowKey(Key, modifiers))
        return;
    // Delete works only without modifiers; Ctrl+Delete passes on to the switch and matches nothing
    // there.
    if (modifiers == 0 && Key == Qt::Key_Delete)
        DeleteShapeAsked(nullptr);
    // From here on Ctrl must be the only modifier, so Ctrl+Shift+Z does not undo.
    if (modifiers != Qt::ControlModifier)
        return;
    switch (Key) {
    case Qt::Key_V: PasteByKey(); break;
    case Qt::Key_Y: Redo(nullptr); break;
    case Qt::Key_Z: Undo(nullptr); break;
    case Qt::Key_C:
        if (control->GetIsCanDelete())
            CopyShape(nullptr);
        break;
    case Qt::Key_X:
        if (control->GetIsCanDelete())
            CutShape(nullptr);
        break;
    default: break;
    }
}

void TOrviDragMoveCustomJitTool::DropFile(const QString &AFileName)
{
    if (TOrviCustomControl *control = Control(); control && control->SupportSkin())
        control->SetSkin(AFileName);
}

void TOrviDragMoveCustomJitTool::Undo(QAction *)
{
    if (IOrviHistorySupport *history = History())
        history->Undo();
}

void TOrviDragMoveCustomJitTool::Redo(QAction *)
{
    if (IOrviHistorySupport *history = History())
        history->Redo();
}

void TOrviDragMoveCustomJitTool::ChooseSkin(QAction *)
{
    TOrviCustomControl *control = Control();
    if (!control)
        return;
    // A cancelled dialog gives no file name and the present skin stays.
    if (const std::optional<QString> file = plat::Dialogs().OpenFile({SkinFilter, SkinTitle, {}, {}}))
        control->SetSkin(*file);
}

void TOrviDragMoveCustomJitTool::ToggleUnion(QAction *)
{
    if (TOrviCustomControl *control = Control())
        control->SetUnion(!control->Union());
}

void TOrviScrollJitTool::MouseWheel(TShiftState, float, float, float DX, float DY)
{
    // Only the wheel step counts; the pointer's position and the modifiers are ignored.
    if (const TShapeRef shape = GetShape())
        shape->ScrollBy(DX, DY);
}
