/*
 * Gives the data source its default size, its table on the root and its run-time sizing.
 * AttachRoot asks the root for the table first and then has the children register their fields in
 * it. Outside design status the alignment of the first child can make one axis size itself, on top
 * of what the base class answers; in design status only the base's answer counts and an outline is
 * drawn.
 */
#include "OrviDataSource.h"

const TGxShapeClass &TOrviShapeDataSource::ClassRecord()
{
    static const TGxShapeClass record{"TOrviShapeDataSource", &TOrviCustomDBControl::ClassRecord(),
                                      &GxCreateShape<TOrviShapeDataSource>, &GxBareShape<TOrviShapeDataSource>};
    return record;
}

void TOrviShapeDataSource::InitDefault()
{
    TOrviCustomDBControl::InitDefault();
    const float w = float(OrviRound(PixelsToWorld(100))), h = float(OrviRound(PixelsToWorld(50)));
    SetSizeFields(w, h);
    SetContentSize(w, h);
}

bool TOrviShapeDataSource::CanHoldClass(const TGxShapeClass *AClass)
{
    // The test covers this class and its descendants. A null class skips it and is left to the
    // base's rule.
    if (AClass && AClass->InheritsFrom(&ClassRecord()))
        return false;
    return TOrviCustomDBControl::CanHoldClass(AClass);
}

bool TOrviShapeDataSource::CanResizeWidth()
{
    return IsRun() || TOrviCustomDBControl::CanResizeWidth();
}

bool TOrviShapeDataSource::CanResizeHeight()
{
    return IsRun() || TOrviCustomDBControl::CanResizeHeight();
}

void TOrviShapeDataSource::AttachRoot(IOrviShapeRoot *ARoot)
{
    if (!ARoot)
        return;
    // Without a table from the root no fields are collected.
    if (const TspRef<IOrviTable> table = ARoot->AddDataSource(this))
        CollectFieldNames(table.get());
}

// ---- auto size and painting

std::optional<TOrviAlignStyle> TOrviShapeDataSource::FirstChildAlign()
{
    if (GetCount() == 0 || IsDesign())
        return std::nullopt;
    // A first child that is not a TOrviCustomControl has no alignment to follow, so it counts like
    // no child.
    auto *first = dynamic_cast<TOrviCustomControl *>(GetChild(0).get());
    return first ? std::optional(first->Align()) : std::nullopt;
}

bool TOrviShapeDataSource::IsAutoWidth()
{
    if (TOrviCustomDBControl::IsAutoWidth())
        return true;
    const std::optional<TOrviAlignStyle> align = FirstChildAlign();
    return align && (*align == alsLeft || *align == alsRight);
}

bool TOrviShapeDataSource::IsAutoHeight()
{
    if (TOrviCustomDBControl::IsAutoHeight())
        return true;
    const std::optional<TOrviAlignStyle> align = FirstChildAlign();
    // A first child aligned alsTop makes the height automatic and leaves the width to the base;
    // alsLeft does the reverse.
    return align && (*align == alsAuto || *align == alsTop || *align == alsBottom);
}

void TOrviShapeDataSource::PaintControl(TOrviCanvas *ACanvas)
{
    if (IsDesign())
        DrawOutline(ACanvas);
}

void TOrviShapeDataSource::DrawOutline(TOrviCanvas *ACanvas)
{
    FrameOutline(ACanvas, {.Stroke = 0xFF000000, .Thickness = 2, .Corners = OrviAllCorners, .Radius = 2});
}
