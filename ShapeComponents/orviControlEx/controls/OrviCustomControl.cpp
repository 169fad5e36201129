/*
 * Gives the kit's controls their shared behaviour: enabled state passed down the tree, copying and
 * cloning, look-ups by name and class, design-time tools, and a frame image with undo. The status
 * bits of the graphic context decide what is active, so many methods behave differently in design
 * and at run time. A new frame image goes through SetFrameData, which records an undo step while
 * designing, and then StoreFrameImage, which decodes and repaints. Undo and redo call
 * StoreFrameImage directly, so they record nothing themselves.
 */
#include "OrviCustomControl.h"

#include "GxShapeJson.h"
#include "OrviBitmap.h"
#include "OrviControlIterator.h"
#include "OrviDragMoveCustomJitTool.h"
#include "OrviResourceOperation_p.h"
#include "OrviShapeController.h"
#include "OrviVCLQuote.h"
#include "ShapeManager.h"

#include <QtCore/QFileInfo>

#include <map>
#include <stdexcept>

using GxNewShapeIntfs::TShapeRef;
using OrviResIntfs::IStreamSupport;

// Keeps the root and the control's name rather than a pointer, so the step can find the control
// again by name when it is swapped. Build it before the change is made: AResource has to be the
// value that undo brings back.
TOrviOperaResourceChanged::TOrviOperaResourceChanged(TOrviCustomControl *AControl,
                                                     TspRef<IStreamSupport> AResource)
    : FRoot(AControl->GetRoot()), FName(AControl->GetName()), FResource(std::move(AResource))
{
}

// Serves undo and redo alike by exchanging the held resource with the control's. With A held and B
// shown, one call shows A and holds B, and the next reverses that. False means the control was not
// found or has no such resource, and nothing was changed.
bool TOrviOperaResourceChanged::Swap()
{
    const TShapeRef shape = FRoot ? FRoot->FindByName(FName) : nullptr;
    auto *control = shape ? dynamic_cast<TOrviCustomControl *>(shape->GetObject()) : nullptr;
    TspRef<IStreamSupport> had;
    if (!control || !Current(control, had))
        return false;
    if (had != FResource) {
        // The held value must be put back before it is overwritten; until then had keeps the
        // outgoing one referenced.
        Restore(control, FResource);
        FResource = std::move(had);
    }
    return true;
}

// Undo step for the frame image: the base class finds the control and does the exchange, while the
// two overrides read and write the image.
class TOrviOperaFrameImageChanged : public TOrviOperaResourceChanged
{
public:
    explicit TOrviOperaFrameImageChanged(TOrviCustomControl *AFrameCtl)
        : TOrviOperaResourceChanged(AFrameCtl, AFrameCtl->FFrameImage)
    {
    }

    QString OperationType() override { return QStringLiteral("FrameImageChanged"); }

protected:
    bool Current(TOrviCustomControl *AControl, TspRef<IStreamSupport> &AResource) override
    {
        AResource = AControl->FFrameImage;
        return true;
    }
    // Uses StoreFrameImage and not SetFrameData, which would record a further step in the middle
    // of an undo.
    void Restore(TOrviCustomControl *AControl, const TspRef<IStreamSupport> &AResource) override
    {
        AControl->StoreFrameImage(AResource);
    }
};

const TGxShapeClass &TOrviCustomControl::ClassRecord()
{
    // Built on the first call, so TGxShape's record is ready whatever the order in which static
    // objects are initialised.
    static const TGxShapeClass record{"TOrviCustomControl", &TGxShape::ClassRecord(), nullptr, nullptr};
    return record;
}

TOrviCustomControl::TOrviCustomControl() = default;

TOrviCustomControl::~TOrviCustomControl() = default;

bool TOrviCustomControl::IsDesign()
{
    // Without a graphic context a control is neither in design, running nor saving, so do not take
    // one answer as the opposite of another.
    return GetGraphicContext() && (GetGraphicContext()->GetStatus() & ssDesign);
}

bool TOrviCustomControl::IsRun()
{
    return GetGraphicContext() && (GetGraphicContext()->GetStatus() & ssRun);
}

bool TOrviCustomControl::IsSaving()
{
    return GetGraphicContext() && (GetGraphicContext()->GetStatus() & ssSaveing);
}

IOrviHistorySupport *TOrviCustomControl::DesignHistory()
{
    IGraphicContext *context = GetGraphicContext();
    // Design must be set and loading clear; comparing the masked bits tests both at once. The
    // result is also null when the context keeps no history, so callers must check it.
    if (!context || (context->GetStatus() & (ssDesign | ssLoading)) != ssDesign)
        return nullptr;
    return dynamic_cast<IOrviHistorySupport *>(context);
}

OrviResIntfs::IResourceSupport *TOrviCustomControl::ResourceSupport()
{
    // A dynamic_cast of a null context gives null, so no separate test is needed.
    return dynamic_cast<OrviResIntfs::IResourceSupport *>(GetGraphicContext());
}

// The returned pointer holds no reference: use it only while the tree keeps the parent alive.
TGxShape *TOrviCustomControl::ParentShape()
{
    const TShapeRef parent = GetParent();
    return parent ? parent->GetObject() : nullptr;
}

// Visits direct children only; going deeper is up to AVisit. Running from the last index down
// keeps the remaining indexes valid if a visit removes its own child.
void TOrviCustomControl::ForEachChildControl(const std::function<void(TOrviCustomControl *)> &AVisit)
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        const TShapeRef child = GetChild(i);
        if (auto *control = dynamic_cast<TOrviCustomControl *>(child.get()); control && !IsFiltered(child.get()))
            AVisit(control);
    }
}

void TOrviCustomControl::InitDefault()
{
    TGxShape::InitDefault();
    // FInteriorEnabled is the control's own setting and FEnabled the effective one, which also
    // depends on the parents; they start in agreement.
    FEnabled = true;
    FInteriorEnabled = true;
    FAnchors = OrviDefaultAnchors;
    FHorzScroll = srsAuto;
    FVertScroll = srsAuto;
}

// ---- enabled state, checked state, hiding

void TOrviCustomControl::SetEnabled(bool AValue)
{
    // Compared with the own setting, not the effective one, so a change made under a disabled
    // parent is still remembered.
    if (AValue == FInteriorEnabled)
        return;
    FInteriorEnabled = AValue;
    auto *parent = dynamic_cast<TOrviCustomControl *>(ParentShape());
    // With no parent, or a parent of another kind, nothing above restricts the control.
    PropagateEnabled(parent ? parent->FEnabled : true);
    Invalidate();
}

// The effective state needs both the parent's and the own setting. Enabling a parent again
// therefore revives the children it had disabled, but not one that was switched off itself.
void TOrviCustomControl::PropagateEnabled(bool AParentEnabled)
{
    const bool effective = AParentEnabled && FInteriorEnabled;
    // Children depend on this control only through the effective value, so when it has not changed
    // the subtree is left alone.
    if (effective == FEnabled)
        return;
    FEnabled = effective;
    ForEachChildControl([effective](TOrviCustomControl *AChild) { AChild->PropagateEnabled(effective); });
}

void TOrviCustomControl::SetChecked(bool AValue)
{
    if (AValue == FChecked)
        return;
    // Set before the call, so CheckedChanged already sees the new state.
    FChecked = AValue;
    CheckedChanged();
}

void TOrviCustomControl::SetIsHide(bool AValue)
{
    if (AValue == FHide)
        return;
    FHide = AValue;
    // In design the flag is only stored and the control stays visible, so that it can still be
    // edited.
    if (IsRun())
        SetVisible(!AValue);
}

void TOrviCustomControl::SetHorzScroll(TOrviScrollStyle AValue)
{
    if (AValue == FHorzScroll)
        return;
    FHorzScroll = AValue;
    Invalidate();
}

void TOrviCustomControl::SetVertScroll(TOrviScrollStyle AValue)
{
    if (AValue == FVertScroll)
        return;
    FVertScroll = AValue;
    Invalidate();
}

// ---- copies and clones

void TOrviCustomControl::Assign(TGxShape *ASource)
{
    TGxShape::Assign(ASource);
    auto *source = dynamic_cast<TOrviCustomControl *>(ASource);
    // A source of another kind gives only what TGxShape copies; assigning to itself ends here too.
    if (!source || source == this)
        return;
    // Goes through the setter, so the image is decoded and, in design, the change can be undone.
    SetFrameData(source->FFrameImage);
    FPosition = source->FPosition;
    FPerSize = source->FPerSize;
    FPerPos = source->FPerPos;
    FShadow = source->FShadow;
    FFrame = source->FFrame;
    SetSizeFields(source->GetWidth(), source->GetHeight());
    SetContentSize(source->GetContentWidth(), source->GetContentHeight());
    // ScrollBy gets a difference, not a position: 20 when this control's offset is 30 and the
    // source's 10.
    ScrollBy(Offset().X - source->Offset().X, Offset().Y - source->Offset().Y);
    FEventRepeater = source->FEventRepeater;
    FMargin = source->FMargin;
    FPadding = source->FPadding;
    FPrivilege = source->FPrivilege;
    FAnchors = source->FAnchors;
    FAlign = source->FAlign;
    FHorzScroll = source->FHorzScroll;
    FVertScroll = source->FVertScroll;
    FHorzAuto = source->FHorzAuto;
    FVertAuto = source->FVertAuto;
    FInteriorEnabled = source->FInteriorEnabled;
    FUnion = source->FUnion;
    FEnabled = source->FEnabled;
    // Written directly, without the setters: copying neither calls CheckedChanged nor changes
    // visibility.
    FHide = source->FHide;
    FChecked = source->FChecked;
    // Reads the field because VCLObjects() would create an empty holder in the source. A source
    // without one also removes ours.
    if (!source->FPtyVCLObj) {
        FPtyVCLObj.reset();
        return;
    }
    VCLObjects()->Assign(source->FPtyVCLObj.get());
}

TspRef<IOrviUIControl> TOrviCustomControl::CloneControl(GxNewShapeIntfs::IShape *AParent)
{
    if (!AParent)
        return dynamic_cast<IOrviUIControl *>(CloneShape().get());
    // If the parent is already in an update, realigning is left to whoever holds it. Several
    // clones can thus be made with a single realign at the end.
    const bool held = AParent->Updating();
    const TShapeRef clone = CloneShape(AParent);
    if (!held)
        AParent->Realign();
    return dynamic_cast<IOrviUIControl *>(clone.get());
}

TspRef<IOrviUIControl> TOrviCustomControl::CloneControl()
{
    const TShapeRef parent = GetParent();
    // A missing or hidden parent needs no update bracket and no realign; the clone is only created
    // and placed last.
    if (!parent || !parent->GetVisible()) {
        const TShapeRef clone = parent ? CloneShape(parent.get()) : CloneShape();
        clone->SetZOrder(parent ? parent->GetCount() : 0);
        return dynamic_cast<IOrviUIControl *>(clone.get());
    }
    // Asked before BeginUpdate, after which the answer would reflect this method's own update.
    const bool held = parent->Updating();
    parent->BeginUpdate();
    const TShapeRef clone = CloneShape(parent.get());
    clone->SetZOrder(parent->GetCount());
    if (!held)
        parent->Realign();
    parent->EndUpdate();
    return dynamic_cast<IOrviUIControl *>(clone.get());
}

// ---- names and look-ups

QString TOrviCustomControl::GetName()
{
    // The name depends on the mode, and look-ups by name go through here, so they match the
    // interior name at run time.
    return IsRun() ? InteriorName() : TGxShape::GetName();
}

// Searches depth first: this control, then its children from last to first, so of two equal names
// under one parent the later child wins. Case is ignored. An empty name finds nothing, otherwise
// it would match unnamed controls.
TOrviCustomControl *TOrviCustomControl::FindControlByName(const QString &AName)
{
    if (AName.isEmpty())
        return nullptr;
    if (GetName().compare(AName, Qt::CaseInsensitive) == 0)
        return this;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (auto *control = dynamic_cast<TOrviCustomControl *>(GetChild(i).get()))
            if (TOrviCustomControl *hit = control->FindControlByName(AName))
                return hit;
    return nullptr;
}

bool TOrviCustomControl::GetControlByName(const QString &AName, const TGxShapeClass *AClass, TOrviCustomControl *&AObj)
{
    AObj = FindControlByName(AName);
    // Only the first hit is judged: if its class is wrong, the search does not go on to another
    // control of the same name. AObj is set in either case.
    if (AObj && !AObj->IsOfClass(AClass))
        AObj = nullptr;
    return AObj != nullptr;
}

// Climbs from this control, or from its parent if this is no container, to the first shape that
// accepts the class; null when none does.
TShapeRef TOrviCustomControl::FindContainer(const TGxShapeClass *AClass)
{
    TShapeRef answer = IsContainer() ? TShapeRef(this) : GetParent();
    while (answer && !answer->CanHoldClass(AClass))
        answer = answer->GetParent();
    return answer;
}

bool TOrviCustomControl::EnumControls(IOrviControlEnumerator *AEnumerator)
{
    return OrviEnumChildControls(this, AEnumerator);
}

TspRef<IOrviUIControl> TOrviCustomControl::GetChildControl(int AIndex)
{
    if (AIndex < 0 || AIndex >= GetCount())
        return nullptr;
    return dynamic_cast<IOrviUIControl *>(GetChild(AIndex).get());
}

// Refuses a class of which a visible single-instance child is already present; hidden children do
// not count. FindContainer relies on this to pass over a full container.
bool TOrviCustomControl::CanHoldClass(const TGxShapeClass *AClass)
{
    for (int i = 0; i < GetCount(); ++i) {
        const TShapeRef child = GetChild(i);
        if (child->GetVisible() && child->IsOfClass(AClass) && dynamic_cast<IOrviSingleInstance *>(child.get()))
            return false;
    }
    return true;
}

// ---- class information

IClassInfoRegister *TOrviCustomControl::GetClassInfo()
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&ShapeClass());
}

QString TOrviCustomControl::GetCtrlClassName()
{
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&ShapeClass());
    // A class that is not registered gives an empty name, not an error.
    return info ? info->ShapeClassName() : QString();
}

QString TOrviCustomControl::GetCtrlClassCaption()
{
    const TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindShapeClassInfo(&ShapeClass());
    return info ? info->Describe() : QString();
}

QString TOrviCustomControl::GetPropertyText(const QString &AName)
{
    return GetPropertyValue(AName).ToText();
}

QString TOrviCustomControl::GetFontJson()
{
    TOrviFontRecord *font = GetFont();
    // A control without a font still answers with a valid, empty JSON object.
    return font ? GxShapeJson::FontToJson(font)->AsJson(plat::TJsonForm::Compact) : QStringLiteral("{}");
}

// ---- tools and hits

bool TOrviCustomControl::HitTestChildren(TJitToolRef &ATool, float X, float Y)
{
    // In design a united control is handled as one piece: its children are not offered the hit. At
    // run time they react as usual.
    if (FUnion && IsDesign()) {
        ATool.reset();
        return false;
    }
    return TGxShape::HitTestChildren(ATool, X, Y);
}

// There is no wheel tool at this level; clearing ATool keeps a caller from using one left from an
// earlier query.
bool TOrviCustomControl::GetWheelToolAt(TJitToolRef &ATool, float, float, float, float)
{
    ATool.reset();
    return false;
}

void TOrviCustomControl::CreatePressTool(TJitToolRef &ATool)
{
    ATool.reset();
    if (IsDesign())
        ATool = spNew<TOrviDragMoveCustomJitTool>(this);
}

TspRef<IShapeController> TOrviCustomControl::CreateController()
{
    if (!IsDesign())
        return nullptr;
    return spNew<TOrviShapeController>(this);
}

bool TOrviCustomControl::PtInShape(float X, float Y)
{
    return OrviPointInBounds({X, Y}, GetContainerRect());
}

// ---- events and window-library objects

void TOrviCustomControl::DoEvent(const QString &AEventName)
{
    if (FEventRepeater)
        FEventRepeater->TriggerEvent(this, AEventName);
}

void TOrviCustomControl::DoEventEx(const QString &AEventName, const TOrviNotifyEvent &AHandler)
{
    // A handler replaces the named event: when one is set, the repeater is not triggered.
    if (AHandler)
        AHandler(this);
    else
        DoEvent(AEventName);
}

// Created on first use. The callback captures this, so the holder must stay with its control;
// Assign copies contents into it and never hands it over.
TOrviPtyVCLObj *TOrviCustomControl::VCLObjects()
{
    if (!FPtyVCLObj)
        FPtyVCLObj = std::make_unique<TOrviPtyVCLObj>(
            [this](const QString &AChanged, TOrviComponent *ASender) { VCLObjectChanged(AChanged, ASender); });
    return FPtyVCLObj.get();
}

void TOrviCustomControl::SetVCLObject(const QString &AName, TOrviComponent *AObject)
{
    VCLObjects()->SetVCLObject(AName, AObject);
}

TOrviComponent *TOrviCustomControl::GetVCLObject(const QString &AName)
{
    // Reading does not create the holder.
    return FPtyVCLObj ? FPtyVCLObj->GetVCLObject(AName) : nullptr;
}

// ---- data binding: passed on to the child controls

void TOrviCustomControl::BindData(IOrviData *ATarget, const QString &AFieldName)
{
    ForEachChildControl([&](TOrviCustomControl *AChild) { AChild->BindData(ATarget, AFieldName); });
}

void TOrviCustomControl::RegisterFields(IOrviTable *ATable)
{
    // Loops by itself instead of using ForEachChildControl, so filtered children register their
    // fields too.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (auto *control = dynamic_cast<TOrviCustomControl *>(GetChild(i).get()))
            control->RegisterFields(ATable);
}

// ---- pictures and the frame image

// A program resource never changes: each is decoded once (on the main
// thread, where controls paint) and copied for every control that shows it;
// the decoded ones are never drawn, so they hold no handle of the back end.
std::unique_ptr<TOrviBitmap> TOrviCustomControl::LoadBitmap(IStream *AStream, const QString &AResName)
{
    if (AStream)
        return BitmapFromStream(AStream);
    // What did not decode is tried again: the drawing back end may come later.
    static std::map<QString, std::unique_ptr<TOrviBitmap>> decoded;
    auto found = decoded.find(AResName);
    if (found == decoded.end()) {
        const TspRef<IStream> resource = LoadResourceStream(AResName);
        std::unique_ptr<TOrviBitmap> bitmap = resource ? BitmapFromStream(resource.get()) : nullptr;
        if (!bitmap)
            return nullptr;
        // Only successful decodes reach the map. emplace returns the new entry, so a first and a
        // later request both end in the copy below.
        found = decoded.emplace(AResName, std::move(bitmap)).first;
    }
    auto copy = std::make_unique<TOrviBitmap>();
    copy->Assign(*found->second);
    return copy;
}

TOrviSize TOrviCustomControl::LoadImageSize(IStream *AStream, const QString &AResName)
{
    return AStream ? ImageSizeFromStream(AStream) : ImageSizeFromResource(AResName);
}

TspRef<IStream> TOrviCustomControl::FrameImage()
{
    return FFrameImage ? FFrameImage->GetStream(this) : nullptr;
}

// A change made while a document loads is no design step: it is not recorded.
void TOrviCustomControl::SetFrameData(const TspRef<IStreamSupport> &AValue)
{
    // Compares the reference, not the picture: setting the same resource again records no step and
    // repaints nothing.
    if (AValue == FFrameImage)
        return;
    // Must come before StoreFrameImage, because the step copies the current FFrameImage as the
    // value to go back to.
    if (IOrviHistorySupport *history = DesignHistory())
        history->Operation(spNew<TOrviOperaFrameImageChanged>(this).get());
    StoreFrameImage(AValue);
}

// Null clears image and cache. Content that is present is decoded at once, and dropped if it gives
// no picture. An image without content yet stays, and ResourceChanged repaints when it is
// reported.
void TOrviCustomControl::StoreFrameImage(const TspRef<IStreamSupport> &AValue)
{
    FFrameImage = AValue;
    // A picture still loading is kept; one that has no area is dropped. The
    // decoded picture is kept for painting.
    if (const TspRef<IStream> content = FFrameImage ? FFrameImage->GetStream(this) : nullptr)
        if (!CachedBitmap(FFrameCache, content, {}))
            FFrameImage.reset();
    // Covers both a null value and an image dropped just above.
    if (!FFrameImage)
        FFrameCache.Clear();
    Invalidate();
}

// The file goes through the resource manager, which reads only regular
// files of bounded size.
TspRef<IStreamSupport> TOrviCustomControl::LoadSkinFile(const QString &AFileName)
{
    TspRef<IStreamSupport> image;
    OrviResIntfs::IResourceSupport *resources = ResourceSupport();
    if (resources && QFileInfo::exists(AFileName)) {
        try {
            image = resources->LoadFormFile(AFileName);
        } catch (const std::exception &) {
            image.reset();
        }
    }
    // Asked for its content at once: an image that has none yet counts as not loaded.
    if (image && !image->GetStream(nullptr))
        image.reset();
    return image;
}

TspRef<IStreamSupport> TOrviCustomControl::LoadSkinStream(const TspRef<IStream> &AStream)
{
    OrviResIntfs::IResourceSupport *resources = ResourceSupport();
    return AStream && resources ? resources->LoadFormStream(AStream) : nullptr;
}

TspRef<IStreamSupport> TOrviCustomControl::LoadSkinJson(const plat::JsonPtr &AJson)
{
    OrviResIntfs::IResourceSupport *resources = ResourceSupport();
    if (!resources || !AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return nullptr;
    // A resource that fails to load gives no image instead of ending the load of the whole
    // document.
    try {
        return resources->LoadFormJson(AJson);
    } catch (const std::exception &) {
        return nullptr;
    }
}

void TOrviCustomControl::SetFrame(const QString &ASkinFileName)
{
    // A file that cannot be loaded gives null, which removes the present frame image rather than
    // keeping it.
    SetFrameData(LoadSkinFile(ASkinFileName));
}

void TOrviCustomControl::SetFrameFormStream(const TspRef<IStream> &AImage)
{
    SetFrameData(LoadSkinStream(AImage));
}

void TOrviCustomControl::ResourceChanged(IStreamSupport *AStream)
{
    // The null test matters: a control without a frame image holds null too and would otherwise
    // match.
    if (AStream && AStream == FFrameImage.get())
        Invalidate();
}
