#pragma once
// The node of the retained shape tree. A shape has a local coordinate system
// placed in its parent by a base point, an optional matrix and the parent's
// scroll offset (p in the parent = p x Matrix + BasePoint - parent's Offset);
// its box and content box are centred on the local origin. It owns its
// children through counted references; a child's link to its parent is weak
// (it reads null once the parent is gone), so trees never hold themselves.
// All shapes of a tree share one graphic context, through which they reach
// the scene. User-interface thread only.
//
// A shape class is a TGxShapeClass record: GxCreateShape<T> runs the virtual
// construction (defaults, parent, generated name) after the C++ constructor,
// which leaves everything blank so that clones can be made without it.

#include "GxNewShapeIntfs.h"
#include "OrviGeom.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

namespace GxNewShapeBases {
class TShapeList;
}

// A shape class: its name, its base, and its two factories.
struct TGxShapeClass
{
    const char *Name;
    const TGxShapeClass *Base;
    // Runs the shape's construction: context, defaults, parent, name.
    GxNewShapeIntfs::TShapeRef (*Create)(GxNewShapeIntfs::IGraphicContext *AContext, GxNewShapeIntfs::IShape *AParent);
    // A blank object of the class: no context, no defaults, no parent, no name.
    TspRef<TGxShape> (*Bare)();

    bool InheritsFrom(const TGxShapeClass *AClass) const;
};

// A saved base point and matrix.
class TGxTranstormState
{
public:
    virtual ~TGxTranstormState() = default;
    TOrviPoint BasePoint;
    TOrviMatrixData MatrixData;
};

class TGxShape : public TspInterfacedObject, public IGetObject, public virtual GxNewShapeIntfs::IShape
{
public:
    using IShape = GxNewShapeIntfs::IShape;
    using IGraphicContext = GxNewShapeIntfs::IGraphicContext;
    using IJitTool = GxNewShapeIntfs::IJitTool;
    using TShapeRef = GxNewShapeIntfs::TShapeRef;
    using TJitToolRef = GxNewShapeIntfs::TJitToolRef;

    static const TGxShapeClass &ClassRecord();
    virtual const TGxShapeClass &ShapeClass() const { return ClassRecord(); }

    // The constructor with a parent; raises "AParent is nil when create shape" without one.
    static TShapeRef Create(const TGxShapeClass &AClass, IShape *AParent);

    // Blank: use GxCreateShape (or the class record) to make a working shape.
    TGxShape() = default;
    ~TGxShape() override;

    void *GetInstance() override { return this; }

    // Tree
    int GetCount() override;
    TShapeRef GetChild(int AIndex) override;
    TShapeRef GetParent() override;
    TShapeRef GetTopShape() override;
    TspRef<IRoot> GetRoot() override;
    void SetParent(IShape *AValue) override;
    int AddChild(IShape *AShape) override;
    void RemoveChild(IShape *AShape) override;
    void ClearChild() override;
    bool Delete() override;
    TShapeRef FindByName(const QString &AName) override;
    int IndexOfName(const QString &AName) override;
    bool FindByNameOfClass(const QString &AName, const TGxShapeClass *AClass, TShapeRef &AShape) override;
    TShapeRef FindByPos(IShape *AIgnore, float X, float Y) override;
    void ForEachChild(void *AData, const GxNewShapeIntfs::TForEachShapeProc &ACallback, void *AUserData) override;
    bool IsOfClass(const TGxShapeClass *AClass) override;
    // Whether the child filter lets the child take part.
    bool AdmitsChild(IShape *AChild) { return !IsFiltered(AChild); }
    int CountOfClass(const TGxShapeClass *AClass) override;
    bool IsSame(IInterface *AIntf) override;
    bool HasParentShape() override;
    TGxShape *GetObject() override { return this; }
    TShapeRef CloneShape();
    TShapeRef CloneShape(IShape *AParent);
    virtual void Assign(TGxShape *ASource);

    // Plain state
    float GetWidth() override { return FWidth; }
    float GetHeight() override { return FHeight; }
    float GetContentWidth() override { return FContentWidth; }
    float GetContentHeight() override { return FContentHeight; }
    int GetZOrder() override { return FZOrder; }
    void SetZOrder(int AValue) override { FZOrder = AValue; }
    IGraphicContext *GetGraphicContext() override { return FGraphicContext; }
    bool GetSelected() override { return FSelected; }
    void SetSelected(bool AValue) override;
    TOrviPoint GetBasePoint() override { return FBasePoint; }
    QString GetName() override;
    void SetName(const QString &AValue) override;
    bool GetVisible() override { return FVisible; }
    void SetVisible(bool AValue) override;
    bool GetLocked() override { return FLocked; }
    void SetLocked(bool AValue) override { FLocked = AValue; }
    bool GetCanEdit() override { return FCanEdit; }
    void SetCanEdit(bool AValue) override { FCanEdit = AValue; }
    void SetTag(int AValue) override { FTag = AValue; }
    int GetTag() override { return FTag; }
    void SetGroupId(int AValue) override;
    int GetGroupId() override { return FGroupId; }
    QString GetCaption() override { return FCaption; }
    void SetCaption(const QString &AValue) override { FCaption = AValue; }
    QString GetTagStr() override { return FTagStr; }
    void SetTagStr(const QString &AValue) override { FTagStr = AValue; }
    bool GetIsCanDelete() override { return FCanDelete; }
    void SetIsCanDelete(bool AValue) { FCanDelete = AValue; }
    const QString &InteriorName() const { return FInteriorName; }
    void SetInteriorName(const QString &AValue) { FInteriorName = AValue; }
    float RotateAngle() const { return FRotateAngle; }
    TOrviPoint Offset() const { return FOffset; }
    const TOrviMatrix *Matrix() const { return FMatrix.get(); }
    TOrviCanvas *Canvas() const { return FCanvas; }
    IShapeController *Controller() const { return FController.get(); }

    // JSON: the own state ("className", "objectName", "hidden", "z", the
    // base point, the offset and matrix when they are not zero or identity)
    // and every child under its name. A load of the own class rebuilds the
    // children from the members that carry a "className"; a load of another
    // class reads only the own state. A load started at a shape without
    // parent ends with the second pass over the finished tree.
    QString GetFontJson() override { return QStringLiteral("{}"); }
    QString GetAsJson() override;
    void SetAsJson(const QString &AValue) override;
    void LoadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() override;
    // The second loading pass, run once all shapes of a load exist: each
    // child gets the member under its name (a single child whose name is no
    // member gets AJson itself), then the shape realigns.
    virtual void LoadChildrenFromJson(const plat::JsonPtr &AJson);

    // Coordinates
    TOrviPoint GetViewOffset() override { return {-FOffset.X, -FOffset.Y}; }
    TOrviMatrixData GetAbsoluteMatrix() override;
    TOrviMatrixData GetRelativeMatrix(IShape *AShape) override;
    TOrviPoint LocalToWorld(TOrviPoint APoint) override;
    TOrviPoint LocalToWorld(float X, float Y) override { return LocalToWorld(TOrviPoint{X, Y}); }
    TOrviBounds LocalToWorld(const TOrviBounds &ABounds) override;
    TOrviPoint WorldToLocal(TOrviPoint APoint) override;
    TOrviPoint WorldToParent(TOrviPoint APoint) override;
    TOrviPoint ParentToLocal(TOrviPoint APoint) override;
    TOrviBounds ParentToLocal(const TOrviBounds &ABounds);
    TOrviPoint LocalToParent(TOrviPoint APoint) override;
    TOrviPoint LocalToParent(float X, float Y) override { return LocalToParent(TOrviPoint{X, Y}); }
    TOrviBounds LocalToParent(const TOrviBounds &ABounds) override;
    TOrviBounds RectToBounds(const TOrviRect &ARect);
    TOrviRect BoundsToRect(const TOrviBounds &ABounds);

    // Update and painting
    void BeginUpdate() override;
    void EndUpdate() override;
    void InvalidUpdate() override;
    bool Updating() override;
    void Invalidate() override;
    void Invalidate(const TOrviBounds &AClipBounds) override;
    void Paint(TOrviCanvas *ACanvas) override;
    void PaintControllers(TOrviCanvas *ACanvas) override;

    // Tools
    bool GetToolAt(TJitToolRef &ATool, float X, float Y) override;
    bool GetWheelToolAt(TJitToolRef &ATool, float X, float Y, float DX, float DY) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void CreateKeyTool(TJitToolRef &ATool) override { ATool.reset(); }
    void GetHotJitTool(TJitToolRef &ATool) override { ATool.reset(); }
    void ToolCompleted(IJitTool *) override {}
    void ToolPressed(IJitTool *) override {}

    // Layout, scrolling and geometry
    void GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds) override;
    TOrviBounds GetContainerRect() override;
    virtual TOrviBounds GetContentRect();
    virtual TOrviPoint GetContainerCenter();
    void BeforeScroll() override;
    void AfterScroll() override;
    bool ScrollBy(float DX, float DY) override;
    virtual void ClampViewOffset();
    void TranslateTo(float X, float Y) override;
    void TranslateTo(TOrviPoint APoint) { TranslateTo(APoint.X, APoint.Y); }
    void Translate(float DX, float DY) override;
    void SetSize(float W, float H) override;
    bool MeasureFreeWidth(float &AExtent, float AExtra) override;
    bool MeasureAlignedWidth(float &AExtent, int AStep) override;
    bool MeasureFreeHeight(float &AExtent, float A1, float A2, float A3) override;
    bool MeasureSideHeight(float &W, float &AExtent, float A1, float &AAcc) override;
    bool MeasureFlowHeight(float &FW, float &ALine, float A1, float W, float &AAcc) override;
    bool MeasureFillHeight(float &AFill, float W) override;
    void Realign() override;
    void RealignSize(float W, float H) override;
    virtual void RealignPos(float X, float Y);
    bool ArrangeFree(float, float, float, float) override { return true; }
    bool ArrangeCentered(float, float, float, float, float, float) override { return true; }
    bool ArrangeSide(float &, float &, float &, float &, float, float) override { return true; }
    bool ArrangeFlow(float &, float &, float, float, float &, float &, float, float) override { return true; }
    bool ArrangeFill(float, float, float, float) override { return true; }
    float AlignChildren(float &AExtent, float AExtra);
    float AlignChildrenIn(float &AExtent, float A1, float A2, float A3);
    bool CanMove() override { return true; }
    bool CanRotate() override { return true; }
    bool CanResizeWidth() override { return true; }
    bool CanResizeHeight() override { return true; }
    bool HasHorzScroll() override { return false; }
    bool HasVertScroll() override { return false; }
    bool CanHoldClass(const TGxShapeClass *) override { return true; }
    TShapeRef GetCompanionShape() override { return nullptr; }
    void Rotate(float AAngle) override;
    void RotateAt(TOrviPoint APoint, float AAngle) override;
    void RotateAtCenter(float AAngle) override;
    void RotateToWorldHorizontalLine();
    void Scale(float SX, float SY) override;
    void DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY) override;
    void ScaleAbout(TOrviPoint AFixed, float SX, float SY);
    std::unique_ptr<TGxTranstormState> SaveTransformState();
    // Raises std::logic_error for a state of another class.
    void RestoreTransformState(std::unique_ptr<TGxTranstormState> &AState);
    void InitDefault() override { FVisible = true; }

    // The virtual construction, run once after the C++ constructor.
    void Construct(IGraphicContext *AContext, IShape *AParent);

protected:

    virtual QString MakeChildName(const QString &APrefix);
    virtual void DoSetName(const QString &AOldName, const QString &ANewName) { (void)AOldName, FName = ANewName; }
    virtual bool HasChildren() { return GetCount() != 0; }
    virtual float GetFrameWidth() { return 0; }
    virtual TOrviBounds GetOuterBounds();
    virtual bool IsFiltered(IShape *) { return false; }
    virtual bool HitTestChildren(TJitToolRef &ATool, float X, float Y);
    virtual bool GetOwnToolAt(TJitToolRef &ATool, float X, float Y);
    virtual bool GetOwnWheelTool(TJitToolRef &ATool, float DX, float DY);
    virtual bool HitTestChildrenWheel(TJitToolRef &ATool, float X, float Y, float DX, float DY);
    virtual void CreateScrollTool(TJitToolRef &ATool) { ATool.reset(); }
    virtual TspRef<IShapeController> CreateController();
    virtual bool IsAutoWidth() { return false; }
    virtual bool IsAutoHeight() { return false; }
    // What lies between the shape's box and its children's (a control's
    // padding and frame): the content measured from the children grows by it.
    virtual TOrviSize ContentInsets() { return {0, 0}; }
    virtual void ApplyResizeMatrix(const TOrviMatrixData &) {}
    virtual bool PtInShape(float, float) { return false; }
    virtual void DoPaint(TOrviCanvas *) {}
    virtual void AfterRotate() {}
    virtual void AfterMove() {}
    virtual void AfterResize() {}
    virtual void ScrollChanged() {}
    virtual void ArrangeChildren(std::vector<TGxShape *> &AList);
    virtual void ChildAdded(IShape *) {}
    virtual void ChildRemoved(IShape *) {}
    virtual void AdjustDirtyBounds(TOrviBounds &) {}
    virtual void BeforeDelete() {}
    virtual TShapeRef GetInterShape() { return this; }
    // The shape that receives the children a load of AJson creates.
    virtual TShapeRef GetLoadTarget(const plat::JsonPtr &) { return this; }
    virtual void DoSaveToJson(const plat::JsonPtr &AJson);
    virtual void DoLoadFromJson(const plat::JsonPtr &AJson);
    virtual void AfterLoadFromJson(const plat::JsonPtr &) {}

    // The visible children that IsFiltered keeps, in list order.
    std::vector<TGxShape *> VisibleChildren();
    static void SortByZ(std::vector<TGxShape *> &AList, bool AAscending);
    TOrviSize MeasureContent(std::vector<TGxShape *> &AList, bool AKeepList, float W, float H);
    void RealignList(std::vector<TGxShape *> &AList, float W, float H);
    void ArrangeList(std::vector<TGxShape *> AList);
    bool Loading();
    bool Realigning();
    void SetSizeFields(float W, float H) { FWidth = W, FHeight = H; }
    void SetContentSize(float W, float H) { FContentWidth = W, FContentHeight = H; }
    GxNewShapeBases::TShapeList *SubShapeList() const { return FSubShapeList.get(); }

private:
    TOrviMatrixData LocalMatrix() const;
    void InvalidateArea();
    void InvalidateUnclippedChildren();
    void PaintChildren(TOrviCanvas *ACanvas);
    TOrviPoint OffsetDelta(float DX, float DY) const;
    void SetOffset(TOrviPoint AOffset);
    // Drops the child list; each child forgets this parent.
    void DropChildren();

    bool FIsDestoring = false;
    QString FInteriorName;
    QString FName;
    QString FCaption;
    std::unique_ptr<GxNewShapeBases::TShapeList> FSubShapeList;
    int FUpdateCount = 0;
    bool FSelected = false;
    // The parent's alive cell: holds the parent while it lives, null after.
    std::shared_ptr<TGxShape *> FParent;
    std::shared_ptr<TGxShape *> FAlive = std::make_shared<TGxShape *>(this);
    IGraphicContext *FGraphicContext = nullptr;
    int FTag = 0;
    int FGroupId = 0;
    QString FTagStr;
    bool FCanDelete = false;
    bool FLocked = false;
    bool FCanEdit = false;
    TOrviCanvas *FCanvas = nullptr;
    float FRotateAngle = 0;
    TspRef<IShapeController> FController;
    std::unique_ptr<TOrviMatrix> FMatrix;
    bool FVisible = false;
    TOrviPoint FBasePoint;
    float FWidth = 0;
    float FHeight = 0;
    float FContentWidth = 0;
    float FContentHeight = 0;
    TOrviPoint FOffset;
    int FZOrder = 0;
};

// Creates a shape of class T with the context and parent: the virtual
// constructor of class records.
template <class T>
GxNewShapeIntfs::TShapeRef GxCreateShape(GxNewShapeIntfs::IGraphicContext *AContext, GxNewShapeIntfs::IShape *AParent)
{
    TspRef<T> shape = spNew<T>();
    shape->Construct(AContext, AParent);
    return shape;
}

template <class T>
TspRef<TGxShape> GxBareShape()
{
    return spNew<T>();
}
