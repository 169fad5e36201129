#pragma once
// A graphic context that shapes can run in: the world's Y axis points up and
// the view's down, the view port gives the origin, scroll position and
// invalidation, the listener the window's side. The control kit's scene
// derives its context from it; tests give it a view port and listener of
// their own. Owned by its scene: references do not count.

#include "GxNewShapeIntfs.h"
#include "OrviNotRefIntfObject.h"

#include <Qt>

#include <cstdint>
#include <functional>

// An interfaced object that references never free.
class TGxInterfacedObjectNotRef : public TOrviNotRefIntfObject
{
private:
    using TOrviNotRefIntfObject::HasRef;
    using TOrviNotRefIntfObject::SetHasRef;
};

// How a context changes its active tool (held in AActiveTool): the same
// tool changes nothing; an unfinished active tool is told to end and, while
// it stays unfinished, keeps its place. Then ATool becomes active and
// ASelectShape gets its shape when that is not selected yet, or nothing
// when there is no tool.
void GxSwitchActiveTool(GxNewShapeIntfs::TJitToolRef &AActiveTool, GxNewShapeIntfs::IJitTool *ATool,
                        const std::function<void(GxNewShapeIntfs::IShape *)> &ASelectShape);

class TGxBasicGraphicContext : public TGxInterfacedObjectNotRef,
                               public virtual GxNewShapeIntfs::IGraphicContext,
                               public IGxCommandNotify
{
public:
    TGxBasicGraphicContext(IGxViewPort *AViewPort, IShapeControlLinster *AListener);

    // A changed status repaints the whole window.
    void SetStatus(TGxSceneStatus AValue);
    void Include(TGxSceneStatusFlag AFlag) { FStatus = TGxSceneStatus(FStatus | AFlag); }
    void Exclude(TGxSceneStatusFlag AFlag) { FStatus = TGxSceneStatus(FStatus & ~AFlag); }
    // The pointer shape last set with SetCursor.
    Qt::CursorShape Cursor() const { return FCursor; }
    GxNewShapeIntfs::TJitToolRef ActiveTool() const { return FActiveTool; }
    // Counts the changes the scene was told of (invalidations, creations,
    // deletions), so that an owner can tell "nothing happened" without
    // looking at the drawing; it never goes back.
    std::uint64_t Revision() const { return FRevision; }

    TspRef<GxNewShapeIntfs::IShapeManager> GetShapeManager() override;
    IShapeControlLinster *GetListener() override { return FListener; }
    void *GetSelf() override { return this; }
    bool IsUpdating() override { return FUpdateCount > 0; }
    void BeginUpdate() override { ++FUpdateCount; }
    // One level less; at depth 0 (also when none was open) the window repaints.
    void EndUpdate() override;
    int UpdateCount() const { return FUpdateCount; }
    // Forces the depth (a document load runs at 1 and ends at 0).
    void SetUpdateCount(int AValue) { FUpdateCount = AValue; }
    void InvalidateBounds(GxNewShapeIntfs::IShape *AShape, const TOrviBounds &ABounds) override;
    // Kinds 0 to 15, handed to the listener as pointer shapes; others are ignored.
    void SetCursor(int AKind) override;
    void SelectShape(GxNewShapeIntfs::IShape *AShape) override;
    void ApplyDefaultFont(TOrviCanvas *ACanvas) override;
    TOrviPoint WorldToView(TOrviPoint APoint) override;
    TOrviPoint ViewToWorld(TOrviPoint APoint) override;
    TOrviRect GetWorldRect() override;
    TOrviPoint GetCoordOrg() override;
    void SetViewScale(float AScale) override { FScale = {AScale, AScale}; }
    void SetViewScaleEx(float X, float Y) { FScale = {X, Y}; }
    TOrviPoint GetViewScale() override { return FScale; }
    bool GetIsShowControlBox() override;
    bool GetIsDebug() override { return (FStatus & ssDebug) != 0; }
    TGxSceneStatus GetStatus() override { return FStatus; }
    bool GetIsOnlyShowSelected() override { return false; }
    float GetBoundsTop(const TOrviBounds &ABounds) override { return ABounds.Y + ABounds.Height; }
    float GetBoundsBottom(const TOrviBounds &ABounds) override { return ABounds.Y; }
    void SetBoundsVert(TOrviBounds &ABounds, float ATop, float ABottom) override;
    void InflateBounds(TOrviBounds &ABounds, float D) override;
    float OffsetY(float Y, float D) override { return Y + D; }
    TOrviSize MeasureTextRect(const QString &AText, TOrviFont *AFont, float AMaxWidth) override;
    TOrviBounds RectToBounds(const TOrviRect &ARect) override;
    TOrviRect BoundsToRect(const TOrviBounds &ABounds) override;
    void ShapeDeleted(GxNewShapeIntfs::IShape *AShape) override;
    void ShapeCreated(GxNewShapeIntfs::IShape *AShape) override;
    void BeginInput(int AKind, const TOrviBounds &ABounds, const QString &AText) override;
    void EndInput() override;
    void ShapeResized(GxNewShapeIntfs::IShape *) override {}
    void BeginRealign() override;
    void EndRealign() override;
    bool CanDeleteShape(GxNewShapeIntfs::IShape *AShape) override;
    void PrintRect(const TOrviRect &AValue) override;
    void SetGridSize(float AValue) override { FGridSize = AValue; }
    float GetGridSize() override { return FGridSize; }
    // Each coordinate to the nearest multiple of the grid, ties to even.
    TOrviPoint SnapToGrid(TOrviPoint APoint) override;

    // A busy tool that refuses to end keeps its place.
    void SetActiveTool(GxNewShapeIntfs::IJitTool *ATool) override;
    void ClearActiveTool() override;

private:
    IGxViewPort *FViewPort;
    IShapeControlLinster *FListener;
    TGxSceneStatus FStatus = ssDesign | ssHitting;
    int FUpdateCount = 0;
    int FRealignCount = 0;
    std::uint64_t FRevision = 0;
    TOrviPoint FScale{1, 1};
    float FGridSize = 0;
    Qt::CursorShape FCursor = Qt::ArrowCursor;
    GxNewShapeIntfs::TJitToolRef FActiveTool;
};
