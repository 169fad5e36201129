/*
 * Keeps a tree of shapes consistent while shapes are linked, moved, repainted and hit-tested.
 * SetParent and AddChild/RemoveChild call each other, and the parent link and child list tell each
 * of them when its half is already done. Coordinates pass from shape to parent through the base
 * point, matrix and scroll offset, and painting and hit-testing follow the same path downwards.
 * Changes to what is seen belong between BeginUpdate and EndUpdate, which queue the area before
 * and after the change in the shared graphic context.
 */
#include "GxShape.h"

#include "Exception.h"
#include "GxController.h"
#include "GxDragMoveJitTool.h"
#include "GxShapeJson.h"
#include "OrviCanvas.h"
#include "ShapeManager.h"

#include <algorithm>

using GxNewShapeBases::TShapeList;

namespace GxShapeImpl {

TGxShape *ObjectOf(GxNewShapeIntfs::IShape *AShape)
{
    return AShape ? AShape->GetObject() : nullptr;
}

// Sets the canvas matrix for a scope and restores it, also on failure.
class TCanvasMatrixScope
{
public:
    TCanvasMatrixScope(TOrviCanvas *ACanvas, const TOrviMatrixData &AMatrix)
        : FCanvas(ACanvas), FSaved(ACanvas->Matrix())
    {
        FCanvas->SetMatrix(AMatrix);
    }
    ~TCanvasMatrixScope() { FCanvas->SetMatrix(FSaved); }
    TCanvasMatrixScope(const TCanvasMatrixScope &) = delete;
    TCanvasMatrixScope &operator=(const TCanvasMatrixScope &) = delete;
    const TOrviMatrixData &Saved() const { return FSaved; }

private:
    TOrviCanvas *FCanvas;
    TOrviMatrixData FSaved;
};

} // namespace GxShapeImpl

// Records are compared by address, so a class must keep handing out one and the same record. A
// class counts as inheriting from itself, and a null AClass gives false.
bool TGxShapeClass::InheritsFrom(const TGxShapeClass *AClass) const
{
    for (const TGxShapeClass *c = this; c; c = c->Base)
        if (c == AClass)
            return true;
    return false;
}

const TGxShapeClass &TGxShape::ClassRecord()
{
    static const TGxShapeClass record{"TGxShape", nullptr, &GxCreateShape<TGxShape>, &GxBareShape<TGxShape>};
    return record;
}

TGxShape::TShapeRef TGxShape::Create(const TGxShapeClass &AClass, IShape *AParent)
{
    // The parent is needed here because the new shape takes its graphic context from it.
    if (!AParent)
        throw Exception(QStringLiteral("AParent is nil when create shape"));
    return AClass.Create(AParent->GetGraphicContext(), AParent);
}

// The order matters: SetParent already uses the context and the defaults, and the name comes last
// because MakeChildName looks for the top of the tree the shape has just joined.
void TGxShape::Construct(IGraphicContext *AContext, IShape *AParent)
{
    FGraphicContext = AContext;
    FCanDelete = true;
    FCanEdit = true;
    InitDefault();
    SetParent(AParent);
    FName = MakeChildName({});
}

TGxShape::~TGxShape()
{
    *FAlive = nullptr;
    // With this flag set, SetParent only drops the link. Its normal path would take a counted
    // reference to an object that is already being destroyed.
    FIsDestoring = true;
    SetParent(nullptr);
    // An update still open on this shape is closed in the context too, so that the context's own
    // begin and end calls stay in balance.
    if (FUpdateCount > 0 && FGraphicContext && !Loading())
        FGraphicContext->EndUpdate();
}

bool TGxShape::Loading()
{
    return FGraphicContext && (FGraphicContext->GetStatus() & ssLoading);
}

bool TGxShape::Realigning()
{
    return FGraphicContext && (FGraphicContext->GetStatus() & ssRealigning);
}

int TGxShape::GetCount()
{
    return FSubShapeList ? FSubShapeList->GetCount() : 0;
}

TGxShape::TShapeRef TGxShape::GetChild(int AIndex)
{
    return FSubShapeList ? FSubShapeList->Item(AIndex) : nullptr;
}

TGxShape::TShapeRef TGxShape::GetParent()
{
    return FParent ? *FParent : nullptr;
}

// Gives null, not the shape itself, when there is no parent; callers such as GetRoot have to
// handle that case themselves.
TGxShape::TShapeRef TGxShape::GetTopShape()
{
    TGxShape *top = FParent ? *FParent : nullptr;
    while (top && top->FParent && *top->FParent)
        top = *top->FParent;
    return top;
}

TspRef<IRoot> TGxShape::GetRoot()
{
    TShapeRef top = GetTopShape();
    return dynamic_cast<IRoot *>(top ? top.get() : static_cast<IShape *>(this));
}

bool TGxShape::HasParentShape()
{
    return bool(GetParent());
}

// Moves the shape between parents, or out of the tree when AValue is null. Passing the current
// parent does nothing, and this is what stops the mutual calls with AddChild and RemoveChild.
void TGxShape::SetParent(IShape *AValue)
{
    TGxShape *old = FParent ? *FParent : nullptr;
    if (AValue == static_cast<IShape *>(old) || (AValue && old && AValue->IsSame(old)))
        return;
    if (FIsDestoring) {
        FParent.reset();
        return;
    }
    // The old parent's list may hold the last counted reference, so the shape keeps itself alive
    // until the move is over.
    const TShapeRef self(this);
    // Must be read before the link is dropped, since LocalToWorld climbs through the parent.
    // Without a parent the base point already is the world position.
    const TOrviPoint world = old ? LocalToWorld(0, 0) : FBasePoint;
    // Cleared before RemoveChild, whose SetParent(nullptr) then finds nothing to change and
    // returns.
    FParent.reset();
    if (old)
        old->RemoveChild(this);
    BeginUpdate();
    TGxShape *parent = GxShapeImpl::ObjectOf(AValue);
    if (!parent) {
        FBasePoint = world;
        InvalidUpdate();
        return;
    }
    // Set before AddChild for the same reason: the SetParent(this) made there sees the link in
    // place and returns.
    FParent = parent->FAlive;
    parent->AddChild(this);
    // The origin keeps its place in the world, the new parent's scroll included.
    const TOrviPoint local = parent->WorldToLocal(world);
    // For a parent at world (100, 50) without matrix and scrolled by (0, 20), a child at world
    // (130, 90) has local (30, 40) and is moved to (30, 60); the scroll then shows it at (30, 40)
    // again.
    TranslateTo(local.X + parent->FOffset.X, local.Y + parent->FOffset.Y);
    if (!parent->Updating())
        parent->Realign();
    EndUpdate();
}

// Returns the child's index. A shape already in the list keeps its place and does not trigger
// ChildAdded; only its parent link is brought up to date.
int TGxShape::AddChild(IShape *AShape)
{
    if (!FSubShapeList)
        FSubShapeList = std::make_unique<TShapeList>();
    const int index = FSubShapeList->IndexOf(AShape);
    if (index >= 0) {
        AShape->SetParent(this);
        return index;
    }
    const int added = FSubShapeList->Add(AShape);
    AShape->SetParent(this);
    ChildAdded(AShape);
    return added;
}

void TGxShape::RemoveChild(IShape *AShape)
{
    // Removing the list entry may release the last reference, while the hook and SetParent below
    // still use the shape.
    const TShapeRef keep(AShape);
    if (!FSubShapeList || !FSubShapeList->Remove(AShape))
        return;
    ChildRemoved(AShape);
    AShape->SetParent(nullptr);
}

void TGxShape::ClearChild()
{
    if (FSubShapeList)
        FSubShapeList->RemoveAll();
}

// Takes the shape out of its parent and reports it to the context. Returns false, with nothing
// changed, if the shape may not be deleted.
bool TGxShape::Delete()
{
    if (!FCanDelete)
        return false;
    const TShapeRef self(this);
    BeginUpdate();
    if (TGxShape *parent = FParent ? *FParent : nullptr) {
        // The link is hidden during RemoveChild so that SetParent(nullptr) returns at once and
        // does not rewrite the base point as a world position. It is put back afterwards so that
        // BeforeDelete and ShapeDeleted can still reach the parent.
        const std::shared_ptr<TGxShape *> link = std::exchange(FParent, nullptr);
        parent->RemoveChild(this);
        parent->Realign();
        FParent = link;
    }
    BeforeDelete();
    if (FSelected)
        SetSelected(false);
    if (FGraphicContext)
        FGraphicContext->ShapeDeleted(this);
    FParent.reset();
    // The area was queued by BeginUpdate while the shape was in the tree; there is no new place to
    // repaint.
    InvalidUpdate();
    return true;
}

// Searches depth first, the shape itself before its children, ignoring case. It reads the stored
// name, so a clone that has no name yet is not found and does not get one here.
TGxShape::TShapeRef TGxShape::FindByName(const QString &AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (FName.compare(AName, Qt::CaseInsensitive) == 0)
        return this;
    for (int i = 0; i < GetCount(); ++i)
        if (TShapeRef hit = FSubShapeList->Item(i)->FindByName(AName))
            return hit;
    return nullptr;
}

// Looks at direct children only and from the end, so the last of several equal names wins.
int TGxShape::IndexOfName(const QString &AName)
{
    if (AName.isEmpty())
        return -1;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (FSubShapeList->Item(i)->GetObject()->FName.compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Searches the whole tree from its root, whichever shape is asked. Only the first shape with the
// name is tested: if its class does not fit, the result is false and AShape is null.
bool TGxShape::FindByNameOfClass(const QString &AName, const TGxShapeClass *AClass, TShapeRef &AShape)
{
    AShape.reset();
    const TspRef<IRoot> root = GetRoot();
    TShapeRef hit = root ? root->FindByName(AName) : nullptr;
    if (hit && hit->IsOfClass(AClass))
        AShape = hit;
    return bool(AShape);
}

// X and Y are local. The later child in the list is tried first, without regard to z-order, and a
// child is reached only where its parent is hit too. A shape without parent skips its own test and
// never returns itself.
TGxShape::TShapeRef TGxShape::FindByPos(IShape *AIgnore, float X, float Y)
{
    const bool hasParent = bool(GetParent());
    if (hasParent && !PtInShape(X, Y))
        return nullptr;
    for (int i = GetCount() - 1; i >= 0; --i) {
        IShape *child = FSubShapeList->Item(i);
        if (!child->GetVisible() || (AIgnore && child->IsSame(AIgnore)))
            continue;
        const TOrviPoint p = child->ParentToLocal({X + FOffset.X, Y + FOffset.Y});
        if (TShapeRef hit = child->FindByPos(AIgnore, p.X, p.Y))
            return hit;
    }
    return hasParent ? TShapeRef(this) : nullptr;
}

void TGxShape::ForEachChild(void *AData, const GxNewShapeIntfs::TForEachShapeProc &ACallback, void *AUserData)
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        // Walking from the end lets the callback remove the child it is given without shifting
        // those still to come, and the reference keeps that child alive for the nested walk.
        const TShapeRef child = FSubShapeList->Item(i);
        ACallback(AUserData, AData, child.get());
        child->ForEachChild(AData, ACallback, AUserData);
    }
}

bool TGxShape::IsOfClass(const TGxShapeClass *AClass)
{
    return AClass && ShapeClass().InheritsFrom(AClass);
}

int TGxShape::CountOfClass(const TGxShapeClass *AClass)
{
    int count = IsOfClass(AClass) ? 1 : 0;
    for (int i = 0; i < GetCount(); ++i)
        count += FSubShapeList->Item(i)->CountOfClass(AClass);
    return count;
}

// Compares the objects behind the interfaces, because pointers to different bases of one object
// can differ. Null gives false.
bool TGxShape::IsSame(IInterface *AIntf)
{
    auto *other = dynamic_cast<IGetObject *>(AIntf);
    return other && other->GetObject() == this;
}

// A copy made by the class's bare factory (no parent, no name), so that no
// constructor runs; it is named on its first GetName.
TGxShape::TShapeRef TGxShape::CloneShape()
{
    const TspRef<TGxShape> clone = ShapeClass().Bare();
    clone->FGraphicContext = FGraphicContext;
    clone->InitDefault();
    clone->Assign(this);
    return clone.get();
}

TGxShape::TShapeRef TGxShape::CloneShape(IShape *AParent)
{
    TShapeRef clone = CloneShape();
    if (TGxShape *parent = GxShapeImpl::ObjectOf(AParent)) {
        // Linking first makes the SetParent call in AddChild return early, so the clone keeps the
        // copied base point instead of being moved to hold its world position.
        clone->GetObject()->FParent = parent->FAlive;
        parent->AddChild(clone.get());
    }
    return clone;
}

// Copies state and clones the children in depth. Name, size, scroll offset, tags and selection are
// not touched here. A null source or the shape itself is ignored.
void TGxShape::Assign(TGxShape *ASource)
{
    if (!ASource || ASource == this)
        return;
    FCanDelete = ASource->FCanDelete;
    FCanEdit = ASource->FCanEdit;
    FBasePoint = ASource->FBasePoint;
    if (ASource->FMatrix)
        FMatrix = std::make_unique<TOrviMatrix>(*ASource->FMatrix);
    else
        FMatrix.reset();
    FInteriorName = ASource->FInteriorName;
    FCaption = ASource->FCaption;
    FGroupId = ASource->FGroupId;
    FLocked = ASource->FLocked;
    FRotateAngle = ASource->FRotateAngle;
    FVisible = ASource->FVisible;
    FZOrder = ASource->FZOrder;
    FSubShapeList.reset();
    for (int i = 0; i < ASource->GetCount(); ++i) {
        const TShapeRef clone = ASource->FSubShapeList->Item(i)->GetObject()->CloneShape();
        // Children are linked by hand rather than through AddChild, so no ChildAdded call, move or
        // realign takes place during copying.
        clone->GetObject()->FParent = FAlive;
        if (!FSubShapeList)
            FSubShapeList = std::make_unique<TShapeList>();
        FSubShapeList->Add(clone.get());
    }
}

void TGxShape::SetGroupId(int AValue)
{
    if (AValue == FGroupId)
        return;
    FGroupId = AValue;
    // The new id overwrites whatever ids the children had; a child that already has it stops there
    // and leaves its own children alone.
    for (int i = 0; i < GetCount(); ++i)
        FSubShapeList->Item(i)->SetGroupId(AValue);
}

void TGxShape::SetSelected(bool AValue)
{
    if (AValue == FSelected)
        return;
    FSelected = AValue;
    if (!AValue) {
        // Repainted while the controller is whole: its destructor reaches
        // only the base frame, not what a kind adds around it (a palette).
        if (FController)
            FController->Invalidate();
        FController.reset();
        return;
    }
    FController = CreateController();
    if (FController)
        FController->Invalidate();
}

void TGxShape::SetVisible(bool AValue)
{
    if (AValue == FVisible)
        return;
    FVisible = AValue;
    TShapeRef parent = GetParent();
    // Under a hidden ancestor the change cannot be seen, so the flag is enough and no layout is
    // run.
    for (TShapeRef p = parent; p; p = p->GetParent())
        if (!p->GetVisible())
            return;
    if (!parent)
        return;
    // The shape's area is queued both before and after the parent's layout, so the place it leaves
    // and the place it gets are repainted.
    BeginUpdate();
    parent->Realign();
    EndUpdate();
}

QString TGxShape::MakeChildName(const QString &APrefix)
{
    QString prefix = APrefix;
    if (prefix.isEmpty())
        prefix = GxShapeJson::GetShapeClassPrefix(this);
    // Skips the first letter of the class name: "TGxShape" gives the prefix "GxShape".
    if (prefix.isEmpty())
        prefix = QString::fromLatin1(ShapeClass().Name + 1);
    const TShapeRef top = GetTopShape();
    if (top && top.get() != static_cast<IShape *>(this)) {
        const TspRef<IRoot> root = dynamic_cast<IRoot *>(top.get());
        return root ? root->NewName(prefix, &ShapeClass()) : prefix + u'1';
    }
    // Without a parent, numbering starts at the count of this class in the shape's own subtree,
    // itself included. A lone shape gets 1; with two more of its class below it starts at 3 and
    // goes up while the name is taken.
    int n = CountOfClass(&ShapeClass());
    while (FindByName(prefix + QString::number(n)))
        ++n;
    return prefix + QString::number(n);
}

QString TGxShape::GetName()
{
    if (FName.isEmpty())
        DoSetName({}, MakeChildName({}));
    return FName;
}

// A request that cannot be met is dropped silently: a name already found in the tree leaves the
// old one in place. An empty value only fills in a missing name, and a change of case alone is
// ignored. Without a parent no search for duplicates is made.
void TGxShape::SetName(const QString &AValue)
{
    if (AValue.isEmpty()) {
        if (FName.isEmpty())
            DoSetName({}, MakeChildName({}));
        return;
    }
    if (AValue.compare(FName, Qt::CaseInsensitive) == 0)
        return;
    const TShapeRef top = GetTopShape();
    if (!top || !top->FindByName(AValue))
        DoSetName(FName, AValue);
}

// The matrix acts first and the base point is added after: with a scale of 2 and base point (10,
// 0), local (3, 0) becomes (16, 0).
TOrviMatrixData TGxShape::LocalMatrix() const
{
    const TOrviMatrixData own = FMatrix ? FMatrix->Data() : OrviIdentityMatrix();
    return OrviMatrixMultiply(own, OrviTranslationMatrix(FBasePoint));
}

// Climbs to the top on every call; nothing is cached. A shape's own scroll offset is not included,
// because it moves only its children.
TOrviMatrixData TGxShape::GetAbsoluteMatrix()
{
    TGxShape *parent = FParent ? *FParent : nullptr;
    if (!parent)
        return LocalMatrix();
    const TOrviMatrixData scrolled = OrviMatrixMultiply(LocalMatrix(), OrviTranslationMatrix(parent->GetViewOffset()));
    return OrviMatrixMultiply(scrolled, parent->GetAbsoluteMatrix());
}

// The result maps AShape's local points into this shape's local system, by way of the world. Null
// gives the identity.
TOrviMatrixData TGxShape::GetRelativeMatrix(IShape *AShape)
{
    if (!AShape)
        return OrviIdentityMatrix();
    TOrviMatrixData inverse = GetAbsoluteMatrix();
    OrviMatrixInvert(inverse);
    return OrviMatrixMultiply(AShape->GetAbsoluteMatrix(), inverse);
}

TOrviPoint TGxShape::LocalToWorld(TOrviPoint APoint)
{
    return OrviMatrixTransformPoint(GetAbsoluteMatrix(), APoint);
}

TOrviBounds TGxShape::LocalToWorld(const TOrviBounds &ABounds)
{
    TOrviBounds b = ABounds;
    OrviMatrixTransformBounds(GetAbsoluteMatrix(), b);
    return b;
}

TOrviPoint TGxShape::WorldToLocal(TOrviPoint APoint)
{
    return OrviMatrixInverseTransformPoint(GetAbsoluteMatrix(), APoint);
}

TOrviPoint TGxShape::WorldToParent(TOrviPoint APoint)
{
    const TShapeRef parent = GetParent();
    return parent ? parent->WorldToLocal(APoint) : APoint;
}

// Expects a point from which the parent's scroll has already been taken out, so it does not undo
// LocalToParent under a scrolled parent. With base point (10, 20) and a parent scrolled by (0, 5),
// LocalToParent maps (0, 0) to (10, 15), but (10, 20) has to be passed here to get (0, 0) back.
// Callers in this class add FOffset first.
TOrviPoint TGxShape::ParentToLocal(TOrviPoint APoint)
{
    const TOrviPoint p{APoint.X - FBasePoint.X, APoint.Y - FBasePoint.Y};
    return FMatrix ? OrviMatrixInverseTransformPoint(FMatrix->Data(), p) : p;
}

TOrviBounds TGxShape::ParentToLocal(const TOrviBounds &ABounds)
{
    TOrviBounds b = ABounds;
    OrviBoundsOffset(b, -FBasePoint.X, -FBasePoint.Y);
    if (FMatrix)
        OrviMatrixInverseTransformBounds(FMatrix->Data(), b);
    return b;
}

TOrviPoint TGxShape::LocalToParent(TOrviPoint APoint)
{
    TOrviPoint p = FMatrix ? FMatrix->TransformPoint(APoint) : APoint;
    OrviPointOffsetBy(p, FBasePoint);
    if (TGxShape *parent = FParent ? *FParent : nullptr)
        OrviPointOffsetBy(p, parent->GetViewOffset());
    return p;
}

TOrviBounds TGxShape::LocalToParent(const TOrviBounds &ABounds)
{
    TOrviBounds b = ABounds;
    if (FMatrix)
        FMatrix->TransformBounds(b);
    OrviBoundsOffsetBy(b, FBasePoint);
    if (TGxShape *parent = FParent ? *FParent : nullptr)
        OrviBoundsOffsetBy(b, parent->GetViewOffset());
    return b;
}

TOrviBounds TGxShape::RectToBounds(const TOrviRect &ARect)
{
    return FGraphicContext ? FGraphicContext->RectToBounds(ARect) : OrviRectToBounds(ARect);
}

TOrviRect TGxShape::BoundsToRect(const TOrviBounds &ABounds)
{
    return OrviBoundsToRect(ABounds);
}

// A shape of 100 by 40 gives {-50, -20, 100, 40}.
TOrviBounds TGxShape::GetContainerRect()
{
    return {-FWidth / 2, -FHeight / 2, FWidth, FHeight};
}

TOrviBounds TGxShape::GetContentRect()
{
    return {-FContentWidth / 2, -FContentHeight / 2, FContentWidth, FContentHeight};
}

TOrviPoint TGxShape::GetContainerCenter()
{
    const TOrviBounds b = GetContainerRect();
    return {b.X + b.Width / 2, b.Y + b.Height / 2};
}

TOrviBounds TGxShape::GetOuterBounds()
{
    TOrviBounds b = GetContainerRect();
    return OrviBoundsInflate(b, GetFrameWidth(), GetFrameWidth());
}

// Uses the context without a check, so callers must have made sure there is one.
void TGxShape::InvalidateArea()
{
    TOrviBounds area = GetContainerRect();
    AdjustDirtyBounds(area);
    FGraphicContext->InvalidateBounds(this, area);
}

// Without scrolling the children are not clipped to the box and may reach beyond it, so they have
// to queue their own areas.
void TGxShape::InvalidateUnclippedChildren()
{
    if (!HasChildren() || HasHorzScroll() || HasVertScroll())
        return;
    // While the count is raised, Updating() is true for this shape and all below it, and nested
    // update calls on this shape only count.
    ++FUpdateCount;
    for (int i = 0; i < GetCount(); ++i)
        if (FSubShapeList->Item(i)->GetVisible())
            FSubShapeList->Item(i)->Invalidate();
    --FUpdateCount;
}

// Only the outermost call reaches the context, and it queues the area as it is before the change.
// It must therefore come before any field that affects the picture is altered.
void TGxShape::BeginUpdate()
{
    if (FUpdateCount == 0 && FGraphicContext && !Loading()) {
        FGraphicContext->BeginUpdate();
        if (FController)
            FController->Invalidate();
        InvalidateArea();
        InvalidateUnclippedChildren();
    }
    ++FUpdateCount;
}

void TGxShape::EndUpdate()
{
    // A surplus call finds a count of 0 and does nothing. The context and the loading state should
    // be the same as at the matching BeginUpdate, or the context gets only one half of the pair.
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FGraphicContext || Loading())
        return;
    if (FController)
        FController->Invalidate();
    InvalidateArea();
    InvalidateUnclippedChildren();
    FGraphicContext->EndUpdate();
}

// Closes an update like EndUpdate but queues no second area, for cases where the shape has not
// moved or has left the tree.
void TGxShape::InvalidUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0 || !FGraphicContext || Loading())
        return;
    FGraphicContext->EndUpdate();
}

bool TGxShape::Updating()
{
    if (FUpdateCount > 0)
        return true;
    TGxShape *parent = FParent ? *FParent : nullptr;
    return parent && parent->Updating();
}

void TGxShape::Invalidate()
{
    // In an open update nothing is needed, because the outermost EndUpdate queues the area anyway.
    if (!FVisible || FUpdateCount > 0 || Loading())
        return;
    BeginUpdate();
    InvalidUpdate();
}

void TGxShape::Invalidate(const TOrviBounds &AClipBounds)
{
    if (!FGraphicContext)
        return;
    // An update open here or in an ancestor is used as it stands; otherwise the bounds get a short
    // update of their own.
    if (Updating()) {
        FGraphicContext->InvalidateBounds(this, AClipBounds);
        return;
    }
    FGraphicContext->BeginUpdate();
    FGraphicContext->InvalidateBounds(this, AClipBounds);
    FGraphicContext->EndUpdate();
}

std::vector<TGxShape *> TGxShape::VisibleChildren()
{
    std::vector<TGxShape *> list;
    for (int i = 0; i < GetCount(); ++i) {
        IShape *child = FSubShapeList->Item(i);
        if (child->GetVisible() && !IsFiltered(child))
            list.push_back(child->GetObject());
    }
    return list;
}

void TGxShape::SortByZ(std::vector<TGxShape *> &AList, bool AAscending)
{
    // The sort is stable, so shapes of equal z keep their list order.
    std::stable_sort(AList.begin(), AList.end(), [AAscending](TGxShape *A, TGxShape *B) {
        return AAscending ? A->FZOrder < B->FZOrder : A->FZOrder > B->FZOrder;
    });
}

void TGxShape::Paint(TOrviCanvas *ACanvas)
{
    if (!FVisible || !ACanvas)
        return;
    TOrviBounds dirty = GetContainerRect();
    AdjustDirtyBounds(dirty);
    const TOrviRect rect = OrviBoundsToRect(dirty);
    // Declared before the matrix scope and so destroyed after it: the matrix is put back first,
    // then FCanvas is cleared, also when painting throws.
    struct TCanvasGuard
    {
        TOrviCanvas *&Field;
        ~TCanvasGuard() { Field = nullptr; }
    } guard{FCanvas};
    FCanvas = ACanvas;
    const GxShapeImpl::TCanvasMatrixScope scope(ACanvas, OrviMatrixMultiply(LocalMatrix(), ACanvas->Matrix()));
    const bool scrolls = HasHorzScroll() || HasVertScroll();
    if (ACanvas->IsVisible(rect)) {
        const int state = scrolls ? ACanvas->SaveCanvas() : 0;
        if (scrolls)
            ACanvas->IntersectClipRect(rect);
        DoPaint(ACanvas);
        if (HasChildren())
            PaintChildren(ACanvas);
        if (scrolls)
            ACanvas->RestoreCanvas(state);
    } else if (HasChildren() && !scrolls) {
        // The box is out of view, but unclipped children may still be in it. With scrolling they
        // would be clipped away, so the whole subtree is skipped.
        PaintChildren(ACanvas);
    }
}

void TGxShape::PaintChildren(TOrviCanvas *ACanvas)
{
    const GxShapeImpl::TCanvasMatrixScope scope(
        ACanvas, OrviMatrixMultiply(OrviTranslationMatrix({-FOffset.X, -FOffset.Y}), ACanvas->Matrix()));
    std::vector<TGxShape *> list = VisibleChildren();
    SortByZ(list, false);
    // Painted from the lowest z up. For A, B and C with z 0, 5 and 0 the sorted list is B, A, C
    // and the painting order C, A, B, which leaves B on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->Paint(ACanvas);
}

// Runs as a walk of its own, apart from Paint. No matrix is set on the way down, so controllers
// draw with the matrix the caller left on the canvas.
void TGxShape::PaintControllers(TOrviCanvas *ACanvas)
{
    if (FSelected && FController)
        FController->Paint(ACanvas);
    std::vector<TGxShape *> list = VisibleChildren();
    SortByZ(list, false);
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)->PaintControllers(ACanvas);
}

// Asks the controller first, then the children, then the shape itself. A shape that cannot be
// edited also hides the tools of everything below it.
bool TGxShape::GetToolAt(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    if (!FCanEdit)
        return false;
    if (FGraphicContext && (FGraphicContext->GetStatus() & ssRun)) {
        if (!FVisible || ((HasHorzScroll() || HasVertScroll()) && !PtInShape(X, Y)))
            return false;
    }
    // A controller that reports a hit ends the search even if it supplied no tool.
    if (FController && FGraphicContext && FGraphicContext->GetIsShowControlBox() && FController->HitTest(ATool, X, Y))
        return bool(ATool);
    if (HitTestChildren(ATool, X, Y))
        return true;
    return GetOwnToolAt(ATool, X, Y);
}

bool TGxShape::HitTestChildren(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    int bestZ = 0;
    for (int i = GetCount() - 1; i >= 0; --i) {
        IShape *child = FSubShapeList->Item(i);
        if (!child->GetVisible() || IsFiltered(child))
            continue;
        const TOrviPoint p = child->ParentToLocal({X + FOffset.X, Y + FOffset.Y});
        TJitToolRef tool;
        if (!child->GetToolAt(tool, p.X, p.Y) || !tool)
            continue;
        // A selected child with a tool wins at once, whatever its z; otherwise the highest z among
        // the children hit decides.
        if (child->GetSelected()) {
            ATool = tool;
            return true;
        }
        if (!ATool || child->GetZOrder() > bestZ) {
            ATool = tool;
            bestZ = child->GetZOrder();
        }
    }
    return bool(ATool);
}

bool TGxShape::GetOwnToolAt(TJitToolRef &ATool, float X, float Y)
{
    ATool.reset();
    if (PtInShape(X, Y))
        CreatePressTool(ATool);
    return bool(ATool);
}

void TGxShape::CreatePressTool(TJitToolRef &ATool)
{
    ATool.reset();
    // Dragging is offered only in design mode; otherwise ATool stays empty and the press finds no
    // tool.
    if (CanMove() && FGraphicContext && (FGraphicContext->GetStatus() & ssDesign))
        ATool = spNew<TGxDragMoveShapeJitTool>(this);
}

TspRef<IShapeController> TGxShape::CreateController()
{
    return spNew<TGxShapeController>(this);
}

void TGxShape::GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds)
{
    // Children of a scrolling shape are clipped to its box, so they cannot enlarge the bounds.
    if (HasHorzScroll() || HasVertScroll()) {
        ABounds = GetContainerRect();
        return;
    }
    ABounds = AChildrenOnly ? TOrviBounds{} : GetContainerRect();
    for (int i = GetCount() - 1; i >= 0; --i) {
        IShape *child = FSubShapeList->Item(i);
        if (!child->GetVisible() || IsFiltered(child))
            continue;
        TOrviBounds own;
        child->GetBoundsWithChildren(false, own);
        // The child's bounds are brought into this shape's system before the union. A 40 by 20
        // child at base point (50, 0), without matrix or scroll, covers {30, -10, 40, 20}; joined
        // to an own box of {-50, -20, 100, 40} it gives {-50, -20, 120, 40}.
        ABounds = OrviBoundsUnion(ABounds, child->LocalToParent(own));
    }
}
