/*
 * Holds a shape's children as counted references and implements the root of the shape tree on top
 * of that list. The root's measuring and layout start from the visible children sorted by Z;
 * RealignSize also arranges them and stores the resulting sizes. A missing child list is treated
 * as an empty one.
 */
#include "ShapeManager.h"

#include <algorithm>

namespace GxNewShapeBases {

int TShapeList::Add(GxNewShapeIntfs::IShape *AShape)
{
    // Duplicates are not refused; IndexOf and Remove then find the first entry.
    FList.emplace_back(AShape);
    return int(FList.size()) - 1;
}

bool TShapeList::Remove(GxNewShapeIntfs::IShape *AShape)
{
    const int index = IndexOf(AShape);
    if (index < 0)
        return false;
    Delete(index);
    return true;
}

void TShapeList::Delete(int AIndex)
{
    // Drops the list's reference, which may be the shape's last. AIndex must be valid, as nothing
    // checks it.
    FList.erase(FList.begin() + AIndex);
}

void TShapeList::Move(int AFrom, int ATo)
{
    // With A B C D, Move(0, 2) gives B C A D and Move(3, 1) gives A D B C. Both indexes must be in
    // range; equal ones change nothing.
    const auto from = FList.begin() + AFrom, to = FList.begin() + ATo;
    if (AFrom < ATo)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

int TShapeList::IndexOf(GxNewShapeIntfs::IShape *AShape) const
{
    for (std::size_t i = 0; i < FList.size(); ++i)
        if (FList[i].get() == AShape)
            return int(i);
    return -1;
}

const TGxShapeClass &TShapeManager::ClassRecord()
{
    static const TGxShapeClass record{"TShapeManager", &TGxShape::ClassRecord(), &GxCreateShape<TShapeManager>,
                                      &GxBareShape<TShapeManager>};
    return record;
}

TspRef<TShapeManager> TShapeManager::Create(GxNewShapeIntfs::IGraphicContext *AContext)
{
    // The local reference keeps the new shape alive until the returned one is built.
    const GxNewShapeIntfs::TShapeRef root = GxCreateShape<TShapeManager>(AContext, nullptr);
    return static_cast<TShapeManager *>(root->GetObject());
}

void TShapeManager::Remove(GxNewShapeIntfs::IShape *AShape)
{
    if (SubShapeList())
        SubShapeList()->Remove(AShape);
}

void TShapeManager::Clear()
{
    if (SubShapeList())
        SubShapeList()->RemoveAll();
}

int TShapeManager::IndexOf(GxNewShapeIntfs::IShape *AShape)
{
    return SubShapeList() ? SubShapeList()->IndexOf(AShape) : -1;
}

TOrviSize TShapeManager::GetContentSize()
{
    if (GetCount() == 0)
        return {};
    std::vector<TGxShape *> list = VisibleChildren();
    SortByZ(list, true);
    return MeasureContent(list, true, 0, 0);
}

QString TShapeManager::NewName(const QString &APrefix, const TGxShapeClass *AClass)
{
    // With a count of 3 and the prefix "Box", "Box3" is tried first, then "Box4". Lower numbers
    // are not tried, even when free.
    int n = CountOfClass(AClass);
    while (FindByName(APrefix + QString::number(n)))
        ++n;
    return APrefix + QString::number(n);
}

bool TShapeManager::IsFiltered(GxNewShapeIntfs::IShape *AShape)
{
    // False keeps the shape, so without a handler nothing is filtered out.
    bool allow = false;
    if (OnFilter)
        OnFilter(AShape, allow);
    return allow;
}

void TShapeManager::Realign()
{
    // Zeroed sizes let a later RealignSize with a nonzero size get past its check for an unchanged
    // size.
    SetSizeFields(0, 0);
    SetContentSize(0, 0);
    if (GetGraphicContext())
        GetGraphicContext()->ShapeResized(this);
}

void TShapeManager::RealignSize(float W, float H)
{
    if (W == GetWidth() && H == GetHeight())
        return;
    std::vector<TGxShape *> list = VisibleChildren();
    // Returns before BeginRealign, so no EndRealign is owed.
    if (list.empty()) {
        SetSizeFields(W, H);
        SetContentSize(W, H);
        ClampViewOffset();
        AfterResize();
        return;
    }
    GxNewShapeIntfs::IGraphicContext *context = GetGraphicContext();
    if (context)
        context->BeginRealign();
    SortByZ(list, true);
    const TOrviSize m = MeasureContent(list, true, W, H);
    // GetWidth and GetHeight still give the old size here. Afterwards the shape has the requested
    // size and the content its measured one, and these can differ.
    if (GetWidth() != m.Width || GetHeight() != m.Height) {
        SetSizeFields(W, H);
        SetContentSize(m.Width, m.Height);
        // Arranging takes the children in the reverse of the order used for measuring.
        std::reverse(list.begin(), list.end());
        ArrangeChildren(list);
        ClampViewOffset();
        AfterResize();
    }
    if (context)
        context->EndRealign();
}

} // namespace GxNewShapeBases
