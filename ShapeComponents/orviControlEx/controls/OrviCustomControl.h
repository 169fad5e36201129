#pragma once
// The base of every windowless control of the kit. A control is a shape
// whose box starts at its local origin, (0, 0, width, height), in a Y-down
// world. It adds the box model (margin, frame, padding, shadow), its place
// in the parent (align style, anchors, distances, sizes in pixels, percent
// of the parent or following the content), scroll styles, an enabled state
// that reaches its child controls, a privilege, a frame image, named
// properties for designers and scripts, an event hook and its JSON keys on
// top of the shape JSON.
//
// Layout. The shape tree measures and arranges; a control answers the
// measure and arrange steps for itself by its align style. Children are
// placed relative to the parent's content box (padding and frame inside
// the box); alsCustom children relative to the parent's own origin, by
// their distances from the parent's sides, each absolute or a fraction of
// the parent's width or height.
//
// The control reaches its document's resources and its design history
// through its graphic context, which answers OrviResIntfs::IResourceSupport
// and IOrviHistorySupport. A concrete control paints itself in
// PaintControl with the painting helpers below (nothing is painted while a
// document loads) and registers its properties in RegisterClass;
// OrviControlPropertyClass<T> is the class record through which the
// property register knows it. Main thread only.

#include "GxShape.h"
#include "OrviControlIntfs.h"
#include "OrviControlPaint.h"
#include "OrviControlTypes.h"
#include "OrviPtysRegister.h"
#include "OrviResIntfs.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IOrviHistorySupport;
class TOrviBitmap;
class TOrviCustomControl;
class TOrviPtyVCLObj;

using TOrviNotifyEvent = std::function<void(TOrviCustomControl *ASender)>;

class TOrviCustomControl : public TGxShape,
                           public virtual IOrviDBRowControl,
                           public virtual IOrviCtrlSupport,
                           public virtual OrviResIntfs::IResourceNotify
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    ~TOrviCustomControl() override;
    void Assign(TGxShape *ASource) override;

    // Properties
    bool GetEnabled() const { return FInteriorEnabled; }
    bool EffectiveEnabled() override { return FEnabled; }
    void SetEnabled(bool AValue) override;
    bool Checked() const { return FChecked; }
    void SetChecked(bool AValue);
    QString GetPrivilege() override { return FPrivilege; }
    void SetPrivilege(const QString &AValue) override { FPrivilege = AValue; }
    TOrviAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TOrviAnchors AValue);
    TOrviAlignStyle Align() const { return FAlign; }
    void SetAlign(TOrviAlignStyle AValue);
    bool IsHide() const { return FHide; }
    void SetIsHide(bool AValue);
    bool Union() const { return FUnion; }
    void SetUnion(bool AValue) { FUnion = AValue; }
    // The frame image's content; without content yet the control waits for it.
    TspRef<IStream> FrameImage();
    TspRef<OrviResIntfs::IStreamSupport> FrameImageResource() const { return FFrameImage; }
    TOrviRect FrameRect() const { return FFrame; }
    void SetFrameRect(const TOrviRect &AValue);
    TOrviRect Margin() const { return FMargin; }
    void SetMargin(const TOrviRect &AValue);
    TOrviRect Padding() const { return FPadding; }
    void SetPadding(const TOrviRect &AValue);
    TOrviRect Shadow() const { return FShadow; }
    void SetShadow(const TOrviRect &AValue) { FShadow = AValue; }
    TOrviRect Position() const { return FPosition; }
    TOrviRect PerPos() const { return FPerPos; }
    TOrviSize PerSize() const { return FPerSize; }
    bool HorzAuto() const { return FHorzAuto; }
    bool VertAuto() const { return FVertAuto; }
    void SetHorzAuto(bool AValue) { SetAutoSize(AValue, FVertAuto); }
    void SetVertAuto(bool AValue) { SetAutoSize(FHorzAuto, AValue); }
    void SetAutoSize(bool AHorz, bool AVert);
    TOrviScrollStyle HorzScroll() const { return FHorzScroll; }
    TOrviScrollStyle VertScroll() const { return FVertScroll; }
    void SetHorzScroll(TOrviScrollStyle AValue);
    void SetVertScroll(TOrviScrollStyle AValue);
    // Texts of the property inspector: "自动", "50.00%" or the rounded size.
    QString CtlWidth();
    QString CtlHeight();
    void SetCtlWidth(const QString &AValue);
    void SetCtlHeight(const QString &AValue);
    // One side's distance text: "自动" unless alsCustom and anchored there.
    QString DistanceText(TOrviAlignAnchor ASide);
    void SetDistanceText(TOrviAlignAnchor ASide, const QString &AValue);

    // Public operations
    TspRef<IOrviUIControl> CloneControl();
    TspRef<IOrviUIControl> CloneControl(GxNewShapeIntfs::IShape *AParent) override;
    // Null for an empty name; names compare ignoring case; children last first.
    TOrviCustomControl *FindControlByName(const QString &AName);
    bool GetControlByName(const QString &AName, const TGxShapeClass *AClass, TOrviCustomControl *&AObj);
    void RealignOffset(float Dx, float Dy);
    void RealignGain(float Dw, float Dh);
    void RealignPos(float X, float Y) override;
    void RealignSize(float W, float H) override;
    void SetSize(float W, float H) override;
    void SetFrame(const QString &ASkinFileName);
    void SetFrameData(const TspRef<OrviResIntfs::IStreamSupport> &AValue);
    bool HasFrame() const { return !OrviRectIsEmpty(FFrame); }
    bool HasMargin() const { return !OrviRectIsEmpty(FMargin); }
    bool HasPadding() const { return !OrviRectIsEmpty(FPadding); }
    bool HasShadow() const { return !OrviRectIsEmpty(FShadow); }
    // The distances from the parent's sides, from the control's current place.
    void RecomputeDistances();

    // IPropertySupport and IOrviCtrlSupport
    IClassInfoRegister *GetClassInfo() override;
    QString GetCtrlClassName() override;
    QString GetCtrlClassCaption() override;
    QString GetPropertyText(const QString &AName) override;
    bool IsReadOnly() override { return false; }
    QString GetName() override;
    QString GetCaption() override { return TGxShape::GetCaption(); }

    // IOrviUIControl
    TOrviPoint GetPosition() override { return {FPosition.Left, FPosition.Top}; }
    GxNewShapeIntfs::TShapeRef FindContainer(const TGxShapeClass *AClass) override;
    bool EnumControls(IOrviControlEnumerator *AEnumerator) override;
    void SetEventRepeater(IOrviEventRepeater *AValue) override { FEventRepeater = AValue; }
    void SetVCLObject(const QString &AName, TOrviComponent *AObject) override;
    TOrviComponent *GetVCLObject(const QString &AName) override;

    // Shape operations the control answers
    QString GetFontJson() override;
    TOrviBounds GetContainerRect() override;
    bool CanHoldClass(const TGxShapeClass *AClass) override;
    void InitDefault() override;
    bool GetWheelToolAt(TJitToolRef &ATool, float, float, float, float) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    bool CanMove() override { return FAlign == alsCustom; }
    bool CanRotate() override { return false; }
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    bool HasHorzScroll() override { return FHorzScroll != srsVisible; }
    bool HasVertScroll() override { return FVertScroll != srsVisible; }
    void DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY) override;
    void GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds) override;
    // The measure and arrange steps of the shape tree: each answers true in
    // the step of the control's align style. AExtra and AInsets are the
    // container's insets when a control measures its own children, and 0
    // when the tree measures; AWidth is the container's width.
    bool MeasureFreeWidth(float &AExtent, float AExtra) override;
    bool MeasureAlignedWidth(float &AExtent, int AStep) override;
    bool MeasureFreeHeight(float &AExtent, float AWidth, float AAvailable, float AInsets) override;
    bool MeasureSideHeight(float &W, float &AExtent, float A1, float &AAcc) override;
    bool MeasureFlowHeight(float &FW, float &ALine, float A1, float W, float &AAcc) override;
    bool MeasureFillHeight(float &AFill, float W) override;
    bool ArrangeFree(float W, float H, float CW, float CH) override;
    bool ArrangeCentered(float W, float H, float X, float Y, float RW, float RH) override;
    bool ArrangeSide(float &X, float &Y, float &RW, float &RH, float W, float H) override;
    bool ArrangeFlow(float &FX, float &Y, float W, float H, float &FW, float &ALine, float ARowX,
                     float ARowWidth) override;
    bool ArrangeFill(float X, float Y, float RW, float RH) override;

    // Virtual operations of the control
    virtual void CheckedChanged() {}
    void ResourceChanged(OrviResIntfs::IStreamSupport *AStream) override;
    virtual void DoEvent(const QString &AEventName);
    virtual void DoEventEx(const QString &AEventName, const TOrviNotifyEvent &AHandler);
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    virtual void VCLObjectChanged(const QString &, TOrviComponent *) {}
    void BindData(IOrviData *ATarget, const QString &AFieldName) override;
    void RegisterFields(IOrviTable *ATable) override;
    TspRef<IOrviUIControl> GetChildControl(int AIndex) override;
    // Paints the control itself; every concrete control implements it.
    virtual void PaintControl(TOrviCanvas *ACanvas) = 0;
    // Without a stream the program resource named AResName; null without either.
    virtual std::unique_ptr<TOrviBitmap> LoadBitmap(IStream *AStream, const QString &AResName);
    virtual TOrviSize LoadImageSize(IStream *AStream, const QString &AResName);
    bool SupportSkin() override { return false; }
    bool IsContainer() override { return false; }
    virtual bool KeepAspectRatio() { return false; }
    // Whether the in-place editor over the control hides what is typed.
    virtual bool IsMaskedInput() { return false; }
    // Class operations, asked of any instance of the class (a blank one at registration).
    virtual void RegisterClass(IClassInfoRegister *AInfo);
    virtual bool SupportRealign() { return true; }
    void MoveTo(float X, float Y) override;
    void SetSkin(const QString &) override {}
    virtual void SaveSkinToFile(const QString &) {}
    virtual void SetFrameFormStream(const TspRef<IStream> &AImage);
    TOrviFontRecord *GetFont() override { return nullptr; }
    bool HasFont() override { return GetFont() != nullptr; }

    // The content box: inside the frame and padding, of the content size.
    TOrviBounds GetContentRect() override;
    float HorzInsets() const { return FFrame.Left + FFrame.Right + FPadding.Left + FPadding.Right; }
    TOrviSize ContentInsets() override { return {HorzInsets(), VertInsets()}; }
    float VertInsets() const { return FFrame.Top + FFrame.Bottom + FPadding.Top + FPadding.Bottom; }

protected:
    TOrviCustomControl();

    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    bool HitTestChildren(TJitToolRef &ATool, float X, float Y) override;
    TspRef<IShapeController> CreateController() override;
    bool IsAutoWidth() override { return FHorzAuto; }
    bool IsAutoHeight() override { return FVertAuto; }
    bool PtInShape(float X, float Y) override;
    void DoPaint(TOrviCanvas *ACanvas) override;
    void CreateScrollTool(TJitToolRef &ATool) override;
    void AfterMove() override;
    void AfterResize() override;
    void AdjustDirtyBounds(TOrviBounds &ABounds) override;
    // The checked flag without the change hook, as a document stores it.
    void StoreChecked(bool AValue) { FChecked = AValue; }
    // Registered right after "权限": the data-bound controls' field property.
    virtual void RegisterBindingProperty(IClassInfoRegister *) {}
    // The visitor of child controls, last first, that the child filter admits.
    void ForEachChildControl(const std::function<void(TOrviCustomControl *)> &AVisit);
    bool IsDesign();
    bool IsRun();
    // The scene writes its document: resources travel in its list.
    bool IsSaving();
    OrviResIntfs::IResourceSupport *ResourceSupport();
    // The parent as a shape; null for a top-level control.
    TGxShape *ParentShape();
    // The holder of window-library objects, made on first use.
    TOrviPtyVCLObj *VCLObjects();
    // The resource of a picture file, read by the document's resource
    // manager; none for a missing or unreadable file.
    TspRef<OrviResIntfs::IStreamSupport> LoadSkinFile(const QString &AFileName);
    // The resource of a stream's content; none without a stream.
    TspRef<OrviResIntfs::IStreamSupport> LoadSkinStream(const TspRef<IStream> &AStream);
    // The resource a document's resource object names; none for anything
    // but an object.
    TspRef<OrviResIntfs::IStreamSupport> LoadSkinJson(const plat::JsonPtr &AJson);
    // A length in pixels in world units: divided by the view scale.
    float PixelsToWorld(float APixels);
    // The graphic context's history in design status outside a load, where
    // design changes are recorded; null elsewhere.
    IOrviHistorySupport *DesignHistory();

    // Painting helpers. Bounds are in the control's own space; the graphic
    // context turns them into canvas rectangles. The forms without bounds
    // take the content box.
    // Whether to fill: a colour whose alpha is not 0 becomes the solid fill;
    // for any other (0x00FFFFFF too) the answer is no and the fill stays.
    bool SetFillColor(TOrviCanvas *ACanvas, TOrviColor AColor);
    // Whether to draw lines: with a thickness and a colour whose alpha is not
    // 0, the stroke becomes solid in the colour with the cap and dash and a
    // thickness in pixels (divided by the view scale).
    bool SetStroke(TOrviCanvas *ACanvas, TOrviColor AColor, TOrviStrokeCap ACap, float AThickness,
                   TOrviStrokeDash ADash);
    // With two colours or more: a radial fill centred on ACenter, the colours
    // spread evenly from 0 to 1.
    bool SetRadialGradient(TOrviCanvas *ACanvas, TOrviPoint ACenter, const std::vector<TOrviColor> &AColors);
    // A fill tiled with that part of the bitmap; false without a bitmap.
    bool SetBitmapBrush(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, const TOrviRect &ASource);
    // Filled and outlined as the style says; nothing for empty bounds.
    void FrameRect(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, const TOrviFrameStyle &AStyle);
    void FrameRect(TOrviCanvas *ACanvas, const TOrviFrameStyle &AStyle);
    void FrameOutline(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, const TOrviFrameStyle &AStyle);
    void FrameOutline(TOrviCanvas *ACanvas, const TOrviFrameStyle &AStyle);
    // Measured with the canvas font, wrapped within 10000 x 1000.
    TOrviSize MeasureText(TOrviCanvas *ACanvas, const QString &AText);
    // The width of the text in the font as the graphic context measures it
    // within 10000; none without a context.
    std::optional<float> MeasureTextWidth(const TOrviFontRecord &AFont, const QString &AText);
    // In the font, and its colour unless the style gives one. ovAuto
    // measures the text, resizes a control that is not alsClient to it and
    // writes it inside the frame and padding of the bounds.
    void DrawText(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, const TOrviTextStyle &AStyle,
                  const TOrviFontRecord &AFont, const QString &AText);
    void DrawText(TOrviCanvas *ACanvas, const TOrviTextStyle &AStyle, const TOrviFontRecord &AFont,
                  const QString &AText);
    // The source part of the bitmap in the image style; a grey tone draws a
    // grey copy. isAuto resizes a control that is not alsClient so that its
    // content box takes the picture's size.
    void DrawPicture(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, TOrviPictureTone ATone,
                     TOrviImageStyle AStyle, const TOrviRect &ASource, TOrviBitmap *ABitmap);
    void DrawPicture(TOrviCanvas *ACanvas, TOrviPictureTone ATone, TOrviImageStyle AStyle, TOrviBitmap *ABitmap);
    // The nine-part border picture: corners at their own size, edges tiled,
    // the slices (frame plus shadow widths) outside the box moved in by the
    // frame widths; the centre is left alone.
    void DrawFrameImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, TOrviPictureTone ATone);
    // The frame image around the content of a control with a frame or a
    // shadow, grey while the control is disabled.
    void PaintFrameImage(TOrviCanvas *ACanvas);
    // The picture LoadBitmap gives for the content, decoded once per content.
    TOrviBitmap *CachedBitmap(TOrviPictureCache &ACache, const TspRef<IStream> &AStream, const QString &AResName);

private:
    friend class TOrviOperaFrameImageChanged;
    struct TPropertyEntry;
    static const std::vector<TPropertyEntry> &PropertyTable();
    static std::vector<TPropertyEntry> PlacementProperties();
    static std::vector<TPropertyEntry> StateProperties();
    static const TPropertyEntry *FindProperty(const QString &AName);

    void PropagateEnabled(bool AParentEnabled);
    void ParentRealign();
    void RecomputeDistancesAt(TOrviPoint ABase);
    void SaveSizesJson(const plat::JsonPtr &AJson);
    void SavePositionJson(const plat::JsonPtr &AJson);
    void SaveBoxJson(const plat::JsonPtr &AJson);
    void LoadSizesJson(const plat::JsonPtr &AJson);
    void LoadBoxJson(const plat::JsonPtr &AJson);
    void LoadPositionJson(const plat::JsonPtr &AJson);
    void ApplyPositionToParent();
    void AnchorDistance(TOrviAlignAnchor ASide, const std::optional<TOrviDistanceText> &AText);
    void SetDistanceNumber(TOrviAlignAnchor ASide, float AValue);
    void SetDistanceFraction(TOrviAlignAnchor ASide, float AFraction);
    void ShiftSide(TOrviAlignAnchor ASide, float ADelta);
    void SetSizeText(bool AHorz, const QString &AValue);
    void ResizeCustomByHandle(int ACol, int ARow, TOrviPoint ADelta);
    TOrviRect CanvasRect(const TOrviBounds &ABounds);
    // SetFrameData without an undo record.
    void StoreFrameImage(const TspRef<OrviResIntfs::IStreamSupport> &AValue);
    void TileStrip(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap, const TOrviRect &ASource, const TOrviRect &ATarget);
    void DrawTiles(TOrviCanvas *ACanvas, const TOrviRect &ABounds, const TOrviRect &ASource, TOrviBitmap *ABitmap);
    void SizeToContent(TOrviSize AContent);

    // Own size in a parent of size (W, H); the natural size its children need.
    float NaturalWidth();
    float NaturalHeight(float AWidth);
    float OwnWidth(float W);
    float OwnHeight(float H, float AWidth);
    float MinimalWidth(float ADefault);
    float MinimalHeight(float ADefault, float AWidth);
    float MeasureCustomWidth();
    float MeasureCustomHeight(float AWidth);
    void Place(float ALeft, float ATop, float AWidth, float AHeight);

    TspRef<IOrviEventRepeater> FEventRepeater;
    std::unique_ptr<TOrviPtyVCLObj> FPtyVCLObj;
    TOrviRect FPosition;
    TOrviSize FPerSize;
    TOrviRect FPerPos;
    TOrviRect FMargin;
    TOrviRect FFrame;
    TOrviRect FPadding;
    TOrviRect FShadow;
    TspRef<OrviResIntfs::IStreamSupport> FFrameImage;
    TOrviPictureCache FFrameCache;
    QString FPrivilege;
    TOrviAnchors FAnchors = OrviDefaultAnchors;
    TOrviAlignStyle FAlign = alsCustom;
    TOrviScrollStyle FHorzScroll = srsAuto;
    TOrviScrollStyle FVertScroll = srsAuto;
    bool FHorzAuto = false;
    bool FVertAuto = false;
    bool FInteriorEnabled = true;
    bool FUnion = false;
    bool FEnabled = true;
    bool FHide = false;
    bool FChecked = false;
};

// The class record through which the property register knows control class
// T: registering it runs T's RegisterClass.
template <class T>
const TOrviClassRecord &OrviControlPropertyClass()
{
    static const TOrviClassRecord record{T::ClassRecord().Name, nullptr,
                                         [](IClassInfoRegister *AInfo) {
                                             const TspRef<TGxShape> blank = T::ClassRecord().Bare();
                                             static_cast<T *>(blank.get())->RegisterClass(AInfo);
                                         },
                                         nullptr, &T::ClassRecord()};
    return record;
}

// Registration helpers of the concrete controls.
void RegisterAlignmentProperty(IClassInfoRegister *AInfo, const QString &AName);
void RegisterVAlignmentProperty(IClassInfoRegister *AInfo, const QString &AName);
void RegisterQRLevelProperty(IClassInfoRegister *AInfo, const QString &AName);
void RegisterFrameGroup(IClassInfoRegister *AInfo);
void RegisterStateFrameGroup(IClassInfoRegister *AInfo);
// A missing array gives all four corners.
TOrviCorners OrviJsonToCorners(const plat::JsonPtr &AJson);
