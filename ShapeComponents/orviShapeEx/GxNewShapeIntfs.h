/*
 * Declares the contracts through which scene, shapes and tools call each other without knowing the
 * classes behind them. A shape hands out a tool for a position, the tool receives the input events
 * and answers with calls on its shape, such as DragAnchor or Translate. Shapes and tools reach
 * scene services through the graphic context, and the listener is the window's side of the same
 * notices. Methods that return TspRef give a counted reference, while plain pointers carry no
 * ownership, so whoever stores one must know that its target lives long enough.
 */
#pragma once
// The interfaces of the retained shape tree: shapes, their root, the graphic
// context every shape of a scene shares, the scene's view port and listener,
// interaction tools and selection controllers. The names the grid's older
// floating shapes also declare (IShape, IShapeManager, IGraphicContext,
// IJitTool) live in the namespace GxNewShapeIntfs.
//
// Interfaces derive virtually from IInterface; shapes and tools are counted
// (TspRef), the context, view port and listener belong to their scene.

#include "JsonNode.h"
#include "OrviGeom.h"
#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>

// Forward declarations are enough, because these types appear here as pointers, and they keep the
// widget headers out of every file that includes this one.
class QMenu;
class TGxShape;
class TOrviCanvas;
class TOrviFont;
struct TGxShapeClass;

// The scene flags; the status is their sum.
enum TGxSceneStatusFlag : std::uint16_t {
    // Each flag has its own bit, so a status of 130 reads back as ssHitting (128) plus ssDesign
    // (2). A new flag needs an unused power of two, and the 16-bit type leaves room up to 32768.
    ssDebug = 1,
    ssDesign = 2,
    ssRun = 4,
    ssLoading = 8,
    ssSaveing = 16,
    ssInputing = 32,
    ssRealigning = 64,
    ssHitting = 128,
    ssPrint = 256,
};
using TGxSceneStatus = std::uint16_t;

// The nine handles of a box, row by row (base, middle, ext) and left to right.
enum TContainerBoxAnchorIndex {
    // The numbering is part of the contract: index % 3 is the column and index / 3 the row, so
    // cbaExtLeft, 6, is column 0 of row 2. The cursor table and the mirroring in the anchor tool
    // depend on it, so entries must not be reordered.
    cbaBaseLeft,
    cbaBaseCenter,
    cbaBaseRight,
    cbaCenterLeft,
    // Stands for the box as a whole: the move tool passes it to DragAnchor to shift a shape
    // instead of resizing it.
    cbaCenterCenter,
    cbaCenterRight,
    cbaExtLeft,
    cbaExtCenter,
    cbaExtRight,
};

// The keyboard and mouse-button state handed with input events: the
// Qt::KeyboardModifiers and Qt::MouseButtons that are down, or-ed together
// (their bits do not meet). Keys are Qt::Key values.
using TShiftState = unsigned;

class TspInterfacedObject;

// The object behind an interface (every shape and every tool).
class IGetObject : public virtual IInterface
{
public:
    // Tools are compared through this: IsSameTool casts to IGetObject and looks at the dynamic
    // type of the object it returns.
    virtual TspInterfacedObject *GetObject() = 0;
    // The pointer loses its type, so it may be cast back to exactly the class whose this was
    // returned; for tools that is TGxJitToolBase. Casting it straight to another class in the
    // hierarchy may give a wrong address.
    virtual void *GetInstance() = 0;
};

class IShapeController;
class IShapeControlLinster;
class IGxCommandNotify;
class IRoot;

namespace GxNewShapeIntfs {

// Declared ahead because these interfaces mention each other in their signatures.
class IShape;
class IShapeManager;
class IGraphicContext;
class IJitTool;

using TShapeRef = TspRef<IShape>;
using TJitToolRef = TspRef<IJitTool>;
using TForEachShapeProc = std::function<void(void *AUserData, void *AData, IShape *AShape)>;

// The node of the shape tree, covering structure, state, coordinates, painting, layout and
// editing. The virtual base gives a class that inherits it along several paths a single
// IInterface; in return, casting down from that base takes a dynamic_cast, since static_cast
// cannot leave a virtual base.
class IShape : public virtual IInterface
{
public:
    // Children are numbered from 0 to GetCount() - 1, the range the z order code walks.
    virtual int GetCount() = 0;
    virtual TShapeRef GetChild(int AIndex) = 0;
    // Width and height can be negative, for which the anchor tool mirrors its corner cursors; take
    // the absolute value where a plain extent is needed.
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual float GetContentWidth() = 0;
    virtual float GetContentHeight() = 0;
    virtual TShapeRef GetCompanionShape() = 0;
    // Null at the top of the tree, which is what ends a walk over the ancestors.
    virtual TShapeRef GetParent() = 0;
    virtual TShapeRef GetTopShape() = 0;
    // Compared among siblings, and may be negative: sending a shape behind siblings whose lowest z
    // is 0 gives it -1.
    virtual int GetZOrder() = 0;
    virtual TspRef<IRoot> GetRoot() = 0;
    virtual void SetZOrder(int AValue) = 0;
    // A plain pointer that callers test for null before use.
    virtual IGraphicContext *GetGraphicContext() = 0;
    virtual bool GetSelected() = 0;
    virtual void SetSelected(bool AValue) = 0;
    virtual void SetParent(IShape *AValue) = 0;
    virtual TOrviPoint GetBasePoint() = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString &AValue) = 0;
    virtual bool GetVisible() = 0;
    virtual void SetVisible(bool AValue) = 0;
    // While this is true the move tool acts on an ancestor, so a locked shape inside a group still
    // lets the group be dragged by it.
    virtual bool GetLocked() = 0;
    virtual void SetLocked(bool AValue) = 0;
    virtual bool GetCanEdit() = 0;
    virtual void SetCanEdit(bool AValue) = 0;
    virtual void SetTag(int AValue) = 0;
    virtual int GetTag() = 0;
    virtual void SetGroupId(int AValue) = 0;
    virtual int GetGroupId() = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString &AValue) = 0;
    virtual QString GetTagStr() = 0;
    virtual void SetTagStr(const QString &AValue) = 0;
    virtual QString GetFontJson() = 0;
    virtual QString GetAsJson() = 0;
    virtual void SetAsJson(const QString &AValue) = 0;
    virtual void LoadFromJson(const plat::JsonPtr &AJson) = 0;
    virtual plat::JsonPtr SaveToJson() = 0;
    // The two untyped pointers change places: this method takes AData first, but the callback
    // receives AUserData first. Both are void pointers, so the compiler will not catch a mix-up.
    virtual void ForEachChild(void *AData, const TForEachShapeProc &ACallback, void *AUserData) = 0;
    virtual bool IsOfClass(const TGxShapeClass *AClass) = 0;
    // Use this rather than comparing pointers of different interface types, since one object can
    // have a different address for each of its base interfaces.
    virtual bool IsSame(IInterface *AIntf) = 0;
    virtual bool CanHoldClass(const TGxShapeClass *AClass) = 0;
    virtual bool HasParentShape() = 0;
    virtual int CountOfClass(const TGxShapeClass *AClass) = 0;
    virtual TShapeRef FindByName(const QString &AName) = 0;
    virtual int IndexOfName(const QString &AName) = 0;
    virtual TShapeRef FindByPos(IShape *AIgnore, float X, float Y) = 0;
    virtual bool FindByNameOfClass(const QString &AName, const TGxShapeClass *AClass, TShapeRef &AShape) = 0;
    // A class that also implements IGetObject overrides both GetObject declarations with one
    // function, which works as long as TGxShape derives from TspInterfacedObject, as covariant
    // return types require.
    virtual TGxShape *GetObject() = 0;
    // Sent by the tool's Complete, after its completed flag is set. Terminate and the opening of a
    // context menu do not send it.
    virtual void ToolCompleted(IJitTool *ATool) = 0;
    // Sent on a left press once the tool has stored the position.
    virtual void ToolPressed(IJitTool *ATool) = 0;
    virtual TOrviPoint GetViewOffset() = 0;
    virtual TOrviMatrixData GetAbsoluteMatrix() = 0;
    virtual TOrviMatrixData GetRelativeMatrix(IShape *AShape) = 0;
    // An implementing class that overrides some of these overloads hides the others by name, so it
    // should override all three or bring them in with a using declaration.
    virtual TOrviPoint LocalToWorld(TOrviPoint APoint) = 0;
    virtual TOrviPoint LocalToWorld(float X, float Y) = 0;
    virtual TOrviBounds LocalToWorld(const TOrviBounds &ABounds) = 0;
    // Gives the shape's own axes, as resizing by a handle and placing a pasted child need.
    virtual TOrviPoint WorldToLocal(TOrviPoint APoint) = 0;
    // Gives the axes in which the shape itself is placed, as moving it needs. Convert both ends of
    // a step and subtract, so that any offset between the two systems cancels out.
    virtual TOrviPoint WorldToParent(TOrviPoint APoint) = 0;
    virtual TOrviPoint ParentToLocal(TOrviPoint APoint) = 0;
    virtual TOrviPoint LocalToParent(TOrviPoint APoint) = 0;
    virtual TOrviPoint LocalToParent(float X, float Y) = 0;
    virtual TOrviBounds LocalToParent(const TOrviBounds &ABounds) = 0;
    virtual bool GetToolAt(TJitToolRef &ATool, float X, float Y) = 0;
    virtual bool GetWheelToolAt(TJitToolRef &ATool, float X, float Y, float DX, float DY) = 0;
    virtual void CreatePressTool(TJitToolRef &ATool) = 0;
    virtual void CreateKeyTool(TJitToolRef &ATool) = 0;
    virtual void GetHotJitTool(TJitToolRef &ATool) = 0;
    virtual void Paint(TOrviCanvas *ACanvas) = 0;
    virtual void PaintControllers(TOrviCanvas *ACanvas) = 0;
    virtual void GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds) = 0;
    virtual TOrviBounds GetContainerRect() = 0;
    // Every call needs its EndUpdate. Pasting puts the move and the parent's realign between the
    // two.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void InvalidUpdate() = 0;
    virtual bool Updating() = 0;
    virtual void InitDefault() = 0;
    // When a shape moves, call this before and after the change, as the arrow keys do, so that
    // both the old and the new place are repainted.
    virtual void Invalidate() = 0;
    virtual void Invalidate(const TOrviBounds &AClipBounds) = 0;
    virtual int AddChild(IShape *AShape) = 0;
    virtual void RemoveChild(IShape *AShape) = 0;
    virtual void ClearChild() = 0;
    virtual void BeforeScroll() = 0;
    virtual void AfterScroll() = 0;
    virtual bool ScrollBy(float DX, float DY) = 0;
    // Takes a position, while Translate takes a step: pasting uses the first with a point in the
    // parent's local coordinates, the arrow keys the second with steps of 1.
    virtual void TranslateTo(float X, float Y) = 0;
    virtual void Translate(float DX, float DY) = 0;
    virtual void SetSize(float W, float H) = 0;
    virtual bool MeasureFreeWidth(float &AExtent, float AExtra) = 0;
    virtual bool MeasureAlignedWidth(float &AExtent, int AStep) = 0;
    virtual bool MeasureFreeHeight(float &AExtent, float A1, float A2, float A3) = 0;
    // W, AExtent and AAcc are references, so the call can change the caller's variables, while A1
    // is a copy. MeasureFlowHeight takes W by value, so the two are not interchangeable.
    virtual bool MeasureSideHeight(float &W, float &AExtent, float A1, float &AAcc) = 0;
    virtual bool MeasureFlowHeight(float &FW, float &ALine, float A1, float W, float &AAcc) = 0;
    virtual bool MeasureFillHeight(float &AFill, float W) = 0;
    virtual void Realign() = 0;
    virtual void RealignSize(float W, float H) = 0;
    virtual bool ArrangeFree(float W, float H, float CW, float CH) = 0;
    virtual bool ArrangeCentered(float W, float H, float X, float Y, float RW, float RH) = 0;
    // X, Y, RW and RH are references, so a shape can change the area its caller goes on with;
    // ArrangeFill gets copies and leaves that area as it was.
    virtual bool ArrangeSide(float &X, float &Y, float &RW, float &RH, float W, float H) = 0;
    virtual bool ArrangeFlow(float &FX, float &Y, float W, float H, float &FW, float &ALine, float ARowX,
                             float ARowWidth) = 0;
    virtual bool ArrangeFill(float X, float Y, float RW, float RH) = 0;
    virtual bool CanMove() = 0;
    virtual bool CanRotate() = 0;
    // Asked separately from the height: with both true the anchor tool shows a cursor for each
    // handle, with one true just that direction's.
    virtual bool CanResizeWidth() = 0;
    virtual bool CanResizeHeight() = 0;
    // When false, the context menu offers neither deletion nor locking.
    virtual bool GetIsCanDelete() = 0;
    virtual bool HasHorzScroll() = 0;
    virtual bool HasVertScroll() = 0;
    virtual void Rotate(float AAngle) = 0;
    virtual void RotateAt(TOrviPoint APoint, float AAngle) = 0;
    virtual void RotateAtCenter(float AAngle) = 0;
    virtual void Scale(float SX, float SY) = 0;
    // False means refused, and the tool then takes its shape back. Hold a counted reference across
    // the call, because the tree may drop its own.
    virtual bool Delete() = 0;
    // DX and DY are the step since the last call, not the whole distance: a pointer going from 10
    // to 14 and then 15 gives 4 and then 1. The move tool passes parent units for the centre, the
    // anchor tool local units for a handle.
    virtual void DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY) = 0;
};

// A manager is a shape too, so it can be passed wherever an IShape is expected.
class IShapeManager : public virtual IShape
{
public:
    virtual int Add(IShape *AShape) = 0;
    virtual void Remove(IShape *AShape) = 0;
    virtual void Clear() = 0;
    virtual int IndexOf(IShape *AShape) = 0;
    virtual TOrviSize GetContentSize() = 0;
    virtual TShapeRef GetRootShape() = 0;
};

class IGraphicContext : public virtual IInterface
{
public:
    virtual TspRef<IShapeManager> GetShapeManager() = 0;
    virtual IShapeControlLinster *GetListener() = 0;
    virtual void *GetSelf() = 0;
    virtual bool IsUpdating() = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void InvalidateBounds(IShape *AShape, const TOrviBounds &ABounds) = 0;
    // Takes the tools' own numbers, such as 1 for no action and 2 for a movable shape, whereas the
    // listener takes a Qt::CursorShape, so a kind has to be translated on the way to the window.
    virtual void SetCursor(int AKind) = 0;
    virtual void SelectShape(IShape *AShape) = 0;
    virtual void ApplyDefaultFont(TOrviCanvas *ACanvas) = 0;
    virtual TOrviPoint WorldToView(TOrviPoint APoint) = 0;
    virtual TOrviPoint ViewToWorld(TOrviPoint APoint) = 0;
    virtual TOrviRect GetWorldRect() = 0;
    virtual TOrviPoint GetCoordOrg() = 0;
    virtual void SetViewScale(float AScale) = 0;
    // Divide by it to keep a size constant on screen: at scale 2, a 4 pixel margin is 2 units in
    // the scene.
    virtual TOrviPoint GetViewScale() = 0;
    virtual bool GetIsShowControlBox() = 0;
    virtual bool GetIsDebug() = 0;
    virtual TGxSceneStatus GetStatus() = 0;
    virtual bool GetIsOnlyShowSelected() = 0;
    // Top and bottom are read and set through the context, so shape code need not assume which way
    // the Y axis runs.
    virtual float GetBoundsTop(const TOrviBounds &ABounds) = 0;
    virtual float GetBoundsBottom(const TOrviBounds &ABounds) = 0;
    virtual void SetBoundsVert(TOrviBounds &ABounds, float ATop, float ABottom) = 0;
    virtual void InflateBounds(TOrviBounds &ABounds, float D) = 0;
    virtual float OffsetY(float Y, float D) = 0;
    virtual TOrviSize MeasureTextRect(const QString &AText, TOrviFont *AFont, float AMaxWidth) = 0;
    virtual TOrviBounds RectToBounds(const TOrviRect &ARect) = 0;
    virtual TOrviRect BoundsToRect(const TOrviBounds &ABounds) = 0;
    virtual void ShapeDeleted(IShape *AShape) = 0;
    // Pasting calls this after the new shape has been placed and its update closed.
    virtual void ShapeCreated(IShape *AShape) = 0;
    virtual void BeginInput(int AKind, const TOrviBounds &ABounds, const QString &AText) = 0;
    virtual void EndInput() = 0;
    virtual void ShapeResized(IShape *AShape) = 0;
    virtual void BeginRealign() = 0;
    virtual void EndRealign() = 0;
    // Asked by the menu's delete command before the shape itself, whose Delete may still refuse.
    virtual bool CanDeleteShape(IShape *AShape) = 0;
    virtual void PrintRect(const TOrviRect &AValue) = 0;
    virtual void SetGridSize(float AValue) = 0;
    virtual float GetGridSize() = 0;
    virtual TOrviPoint SnapToGrid(TOrviPoint APoint) = 0;
};

// The receiver of input. A drag needs LeftDown, MouseMove and LeftUp in that order, as the press
// arms it and a move with nothing armed or running is ignored.
class IJitTool : public virtual IInterface
{
public:
    virtual void DropFile(const QString &AFileName) = 0;
    virtual void TextInput(const QString &AText) = 0;
    // Key is a reference, so a tool can change the value its caller sees; the move tool leaves it
    // as it is.
    virtual void KeyDown(int &Key, TShiftState Shift) = 0;
    virtual void KeyUp(int &Key, TShiftState Shift) = 0;
    virtual void KeyPress(QChar &Key) = 0;
    virtual void LeftDoubleClick(TShiftState Shift, float X, float Y) = 0;
    virtual void LeftDown(TShiftState Shift, float X, float Y) = 0;
    virtual void LeftUp(TShiftState Shift, float X, float Y) = 0;
    virtual void MiddleDoubleClick(TShiftState Shift, float X, float Y) = 0;
    virtual void MiddleDown(TShiftState Shift, float X, float Y) = 0;
    virtual void MiddleUp(TShiftState Shift, float X, float Y) = 0;
    virtual void RightDoubleClick(TShiftState Shift, float X, float Y) = 0;
    virtual void RightDown(TShiftState Shift, float X, float Y) = 0;
    virtual void RightUp(TShiftState Shift, float X, float Y) = 0;
    virtual void MouseMove(TShiftState Shift, float X, float Y) = 0;
    virtual void MouseEnter() = 0;
    virtual void MouseLeave() = 0;
    virtual void MouseWheel(TShiftState Shift, float X, float Y, float DX, float DY) = 0;
    virtual void SetCursor(TShiftState Shift, float X, float Y) = 0;
    // Ends the tool from outside: the base class marks it completed without calling ToolCompleted
    // on the shape.
    virtual void Terminate() = 0;
    // The base tool keeps ANotify as a plain pointer, so the sink must outlive any use the tool
    // makes of it.
    virtual void PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify) = 0;
    virtual TJitToolRef GetContinueTool() = 0;
    virtual void Paint(TOrviCanvas *ACanvas) = 0;
    virtual void InvalidateShape() = 0;
    virtual TShapeRef GetShape() = 0;
    virtual bool IsOnSameShape(IJitTool *ATool) = 0;
    virtual TGxShape *GetShapeObject() = 0;
    // Stricter than IsOnSameShape: the two tools must also be of exactly the same class.
    virtual bool IsSameTool(IJitTool *ATool) = 0;
    virtual bool GetCompleted() = 0;
};

} // namespace GxNewShapeIntfs

class IRoot : public virtual GxNewShapeIntfs::IShapeManager
{
public:
    virtual QString NewName(const QString &APrefix, const TGxShapeClass *AClass) = 0;
};

class IShapeController : public virtual IInterface
{
public:
    virtual bool IsHitOrPrint() = 0;
    virtual GxNewShapeIntfs::TShapeRef GetShape() = 0;
    virtual TOrviBounds GetFrameBounds() = 0;
    // The shape's own box, without the margin and the rotate handle that GetFrameBounds adds, so
    // repainting the control box needs the frame.
    virtual TOrviBounds GetShapeBounds() = 0;
    virtual void Paint(TOrviCanvas *ACanvas) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Invalidate() = 0;
    virtual bool HitTest(GxNewShapeIntfs::TJitToolRef &ATool, float X, float Y) = 0;
};

// The window that shows a scene.
class IShapeControlLinster
{
public:
    // Not an IInterface and so not counted: a stored pointer does not keep the window alive.
    virtual ~IShapeControlLinster() = default;
    virtual void SelectChange(GxNewShapeIntfs::IShape *AShape) = 0;
    virtual void ShapeDeleted(GxNewShapeIntfs::IShape *AShape) = 0;
    virtual void ShapeCreated(GxNewShapeIntfs::IShape *AShape) = 0;
    // Returns an answer before the deletion, while ShapeDeleted just reports it.
    virtual bool BeforeDelete(GxNewShapeIntfs::IShape *AShape) = 0;
    virtual void PrintRect(const TOrviRect &AValue) = 0;
    virtual void UpdateWindow() = 0;
    virtual bool GetIsShowControlBox() = 0;
    virtual void ApplyFont(TOrviCanvas *ACanvas) = 0;
    virtual void UpdateScrollBar() = 0;
    virtual void Refresh() = 0;
    virtual void BeginInput(int AKind, const TOrviBounds &ABounds, const QString &AText) = 0;
    virtual void EndInput() = 0;
    // Null for the whole window.
    virtual void InvalidateRect(const TOrviRect *ARect) = 0;
    // The window's own popup menu; null when it has none.
    virtual QMenu *GetPopupMenu() = 0;
    virtual void ViewOrgChanged() = 0;
    // The pointer shape for the window.
    virtual void SetCursor(Qt::CursorShape ACursor) = 0;
};

class IGxViewPort
{
public:
    virtual ~IGxViewPort() = default;
    virtual TspRef<GxNewShapeIntfs::IShapeManager> GetShapeManager() = 0;
    virtual GxNewShapeIntfs::TShapeRef GetSelectedShape() = 0;
    virtual TOrviPoint GetOrgCoordOffset() = 0;
    virtual TOrviPoint GetViewOrgCoord() = 0;
    virtual TOrviSize GetViewSize() = 0;
    virtual float GetViewHeight() = 0;
    virtual bool GetCanMoveViewPort() = 0;
    virtual void SetCanMoveViewPort(bool AValue) = 0;
    virtual void SetSelectedShape(GxNewShapeIntfs::IShape *AShape) = 0;
    virtual TOrviSize MeasureTextRect(const QString &AText, TOrviFont *AFont, float AMaxWidth) = 0;
    virtual bool CanPaint() = 0;
    virtual void InvalidateRect(const TOrviRect &ARect) = 0;
    virtual void Invalidate() = 0;
    virtual void RealignShapes() = 0;
};

class IGxCommandNotify
{
public:
    virtual ~IGxCommandNotify() = default;
    // The tool arrives as a plain pointer to a counted object, so a receiver that keeps it must
    // take its own reference.
    virtual void SetActiveTool(GxNewShapeIntfs::IJitTool *ATool) = 0;
    virtual void ClearActiveTool() = 0;
};
