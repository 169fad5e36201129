#pragma once
// A walk over one shape's children, from the last child to the first,
// through the children its child filter admits, optionally of one class.
// The walk keeps the shape referenced. Main thread only.

#include "GxNewShapeIntfs.h"

class IOrviControlEnumerator;
class TGxShape;
struct TGxShapeClass;

// Every control below AShape depth first, the last child first: each is
// visited, then its own children. True when the visitor stopped the walk,
// and without a visitor.
bool OrviEnumChildControls(GxNewShapeIntfs::IShape *AShape, IOrviControlEnumerator *AEnumerator);

class TOrviControlIterator
{
public:
    // Empty without a shape.
    explicit TOrviControlIterator(GxNewShapeIntfs::IShape *AShape);

    // Null at the end.
    TGxShape *Next();
    // The next child of the class or a subclass; null at the end.
    TGxShape *NextOfClass(const TGxShapeClass *AClass);

    // The first child of the class other than AExclusion; null also without a control.
    static TGxShape *ObjectByClass(GxNewShapeIntfs::IShape *AControl, const TGxShapeClass *AClass,
                                   TGxShape *AExclusion);
    // Whether a child of the class is a control a container holds once at most.
    static bool SingleByClass(GxNewShapeIntfs::IShape *AControl, const TGxShapeClass *AClass);
    // Whether AShape is a control with a child of the class.
    static bool ContainedByClass(GxNewShapeIntfs::IShape *AShape, const TGxShapeClass *AClass);

private:
    GxNewShapeIntfs::TShapeRef FRef;
    TGxShape *FControl = nullptr;
    int FLoop = 0;
};
