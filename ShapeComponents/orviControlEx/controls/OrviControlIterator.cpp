/*
 * Walks a shape's children from the last index down, either recursively with a visitor or step by
 * step with an iterator object. The static queries each build a fresh iterator and stop at the
 * first child that fits, so they share no position.
 */
#include "OrviControlIterator.h"

#include "OrviCustomControl.h"

bool OrviEnumChildControls(GxNewShapeIntfs::IShape *AShape, IOrviControlEnumerator *AEnumerator)
{
    if (!AEnumerator)
        return true;
    for (int i = AShape->GetCount() - 1; i >= 0; --i) {
        auto *control = dynamic_cast<IOrviUIControl *>(AShape->GetChild(i).get());
        // A true answer from the visitor skips the subtree and ends the walk. For children A and
        // B, with B1 inside B, the order is B, B1, A. A child that is no control is passed over
        // with all below it.
        if (control && (AEnumerator->Visit(control) || control->EnumControls(AEnumerator)))
            return true;
    }
    return false;
}

// FLoop is computed from FControl, so the members must stay declared in this order.
TOrviControlIterator::TOrviControlIterator(GxNewShapeIntfs::IShape *AShape)
    : FRef(AShape), FControl(AShape ? AShape->GetObject() : nullptr), FLoop(FControl ? FControl->GetCount() : 0)
{
}

TGxShape *TOrviControlIterator::Next()
{
    while (FControl && FLoop > 0) {
        // FLoop counts the children still to look at: 3 gives the indexes 2, 1, 0. The local
        // reference ends on return, so the caller gets a plain pointer it does not own.
        const GxNewShapeIntfs::TShapeRef child = FControl->GetChild(--FLoop);
        if (FControl->AdmitsChild(child.get()))
            return child->GetObject();
    }
    return nullptr;
}

TGxShape *TOrviControlIterator::NextOfClass(const TGxShapeClass *AClass)
{
    for (TGxShape *child = Next(); child; child = Next())
        if (child->IsOfClass(AClass))
            return child;
    return nullptr;
}

TGxShape *TOrviControlIterator::ObjectByClass(GxNewShapeIntfs::IShape *AControl, const TGxShapeClass *AClass,
                                              TGxShape *AExclusion)
{
    TOrviControlIterator children(AControl);
    for (TGxShape *child = children.NextOfClass(AClass); child; child = children.NextOfClass(AClass))
        if (child != AExclusion)
            return child;
    return nullptr;
}

bool TOrviControlIterator::SingleByClass(GxNewShapeIntfs::IShape *AControl, const TGxShapeClass *AClass)
{
    TOrviControlIterator children(AControl);
    for (TGxShape *child = children.NextOfClass(AClass); child; child = children.NextOfClass(AClass))
        if (dynamic_cast<IOrviSingleInstance *>(child))
            return true;
    return false;
}

bool TOrviControlIterator::ContainedByClass(GxNewShapeIntfs::IShape *AShape, const TGxShapeClass *AClass)
{
    // A shape that is no TOrviCustomControl answers false even with a matching child.
    if (!AShape || !dynamic_cast<TOrviCustomControl *>(AShape->GetObject()))
        return false;
    return TOrviControlIterator(AShape).NextOfClass(AClass) != nullptr;
}
