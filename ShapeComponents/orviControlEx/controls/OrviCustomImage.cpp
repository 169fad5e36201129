/*
 * Keeps the background picture of a control and paints it, or the colour in its place. A new
 * picture passes through SetSkinStream, which records a design step, to StoreSkin, which swaps the
 * resource and its stream and then asks for the decoded size. FImageRes is the resource and FImage
 * its content: a resource without a stream is still awaited, and ResourceChanged takes over when
 * the content comes. Measuring and painting both go through Picture() and its cache.
 */
#include "OrviCustomImage.h"

#include "OrviBitmap.h"
#include "OrviResManager.h"
#include "OrviResourceOperation_p.h"

using OrviResIntfs::IStreamSupport;

// An undo step for a change of picture. The base is given the resource the control holds at
// construction, so the step must be made while the old picture is still in place.
class TOrviOperaSkinChanged : public TOrviOperaResourceChanged
{
public:
    explicit TOrviOperaSkinChanged(TOrviCustomImage *AControl) : TOrviOperaResourceChanged(AControl, AControl->FImageRes)
    {
    }

    QString OperationType() override { return QStringLiteral("SkinChanged"); }

protected:
    bool Current(TOrviCustomControl *AControl, TspRef<IStreamSupport> &AResource) override
    {
        auto *image = dynamic_cast<TOrviCustomImage *>(AControl);
        if (image)
            AResource = image->FImageRes;
        return image != nullptr;
    }
    void Restore(TOrviCustomControl *AControl, const TspRef<IStreamSupport> &AResource) override
    {
        // StoreSkin, not SetSkinStream: undoing must not record a step of its own.
        static_cast<TOrviCustomImage *>(AControl)->StoreSkin(AResource);
    }
};

const TGxShapeClass &TOrviCustomImage::ClassRecord()
{
    static const TGxShapeClass record{"TOrviCustomImage", &TOrviCustomDBControl::ClassRecord(), nullptr, nullptr};
    return record;
}

void TOrviCustomImage::InitDefault()
{
    TOrviCustomDBControl::InitDefault();
    FStyle = isStretch;
    FColor = 0;
    FCornerRadius = float(OrviRound(PixelsToWorld(2)));
    FCorners = OrviAllCorners;
}

// ---- settings

void TOrviCustomImage::SetImageStyle(TOrviImageStyle AValue)
{
    if (AValue == FStyle)
        return;
    FStyle = AValue;
    if (FStyle == isAuto)
        RealignImage();
    Invalidate();
}

bool TOrviCustomImage::CanResizeWidth()
{
    // Under isAuto the picture dictates the size. For the other styles the base is asked in design
    // status, while at run time resizing is allowed without asking it.
    return FStyle != isAuto && (!IsDesign() || TOrviCustomDBControl::CanResizeWidth());
}

bool TOrviCustomImage::CanResizeHeight()
{
    return FStyle != isAuto && (!IsDesign() || TOrviCustomDBControl::CanResizeHeight());
}

// ---- the picture

void TOrviCustomImage::SetSkin(const QString &ASkinFileName)
{
    SetSkinStream(LoadSkinFile(ASkinFileName));
}

void TOrviCustomImage::SetSkinFormStream(const TspRef<IStream> &AImage)
{
    SetSkinStream(LoadSkinStream(AImage));
}

void TOrviCustomImage::SetObjectValue(const TspRef<IInterface> &AStream)
{
    SetSkinFormStream(dynamic_cast<IStream *>(AStream.get()));
}

void TOrviCustomImage::SaveSkinToFile(const QString &ASkinFileName)
{
    if (FImageRes)
        FImageRes->SaveToFile(ASkinFileName);
}

// A change made while a document loads is no design step: it is not recorded.
void TOrviCustomImage::SetSkinStream(const TspRef<IStreamSupport> &AImage)
{
    if (AImage == FImageRes)
        return;
    // Must come before StoreSkin, since the step reads FImageRes for the old picture.
    if (IOrviHistorySupport *history = DesignHistory())
        history->Operation(spNew<TOrviOperaSkinChanged>(this).get());
    StoreSkin(AImage);
}

void TOrviCustomImage::StoreSkin(const TspRef<IStreamSupport> &AImage)
{
    FImageRes = AImage;
    FImage = FImageRes ? FImageRes->GetStream(this) : nullptr;
    const TOrviSize size = PictureSize();
    // A zero size with a stream means the content did not decode, so it is dropped. A zero size
    // without a stream is a missing or awaited picture: FImageRes stays, and PictureSized gets the
    // zeros.
    if ((size.Width != 0 && size.Height != 0) || !FImage)
        PictureSized(size);
    else
        DropPicture();
    Invalidate();
}

void TOrviCustomImage::ResourceChanged(IStreamSupport *AStream)
{
    // A late notice for a resource that has since been replaced must not touch the present
    // picture.
    if (!AStream || AStream != FImageRes.get())
        return;
    FImage = AStream->GetStream(nullptr);
    const TOrviSize size = PictureSize();
    // Unlike in StoreSkin, a zero size drops the resource even without a stream: the wait is over.
    if (size.Width != 0 && size.Height != 0)
        PictureSized(size);
    else
        DropPicture();
    Invalidate();
}

void TOrviCustomImage::PictureSized(TOrviSize ASize)
{
    SetImageSize(ASize.Width, ASize.Height);
    if (FStyle == isAuto)
        AutoSizeImage(ASize.Width, ASize.Height);
}

void TOrviCustomImage::DropPicture()
{
    FImage.reset();
    FImageRes.reset();
}

// The picture the load pass decoded is taken as it is; other content is
// decoded here.
TOrviBitmap *TOrviCustomImage::Picture()
{
    if (FImage && !FPictureCache.Holds(FImage.get(), {}))
        if (const std::shared_ptr<const TOrviBitmap> decoded = LoadedPicture()) {
            // The resource's bitmap is shared and const, while Picture() hands out a changeable
            // one, so the cache gets its own copy.
            auto copy = std::make_unique<TOrviBitmap>();
            copy->Assign(*decoded);
            FPictureCache.Store(FImage, {}, std::move(copy));
        }
    // The built-in name goes in only without a stream. Content that fails to decode is thus not
    // covered up by the built-in picture, and StoreSkin can tell by the zero size.
    return CachedBitmap(FPictureCache, FImage, FImage ? QString() : GetDefImageName());
}

std::shared_ptr<const TOrviBitmap> TOrviCustomImage::LoadedPicture()
{
    auto *resource = dynamic_cast<OrviResIntfs::IResStreamObject *>(FImageRes.get());
    return resource ? resource->GetResObject()->Picture() : nullptr;
}

TOrviSize TOrviCustomImage::PictureSize()
{
    const TOrviBitmap *bitmap = Picture();
    return bitmap ? TOrviSize{float(bitmap->Width()), float(bitmap->Height())} : TOrviSize{};
}

// Not SetSize: that refuses every size while the control follows its picture.
void TOrviCustomImage::AutoSizeImage(float AWidth, float AHeight)
{
    // The insets are added to the picture's extent: AutoSizeImage(100, -1) with horizontal insets
    // of 8 gives a width of 108 and leaves the height.
    RealignSize(AWidth < 0 ? GetWidth() : AWidth + HorzInsets(), AHeight < 0 ? GetHeight() : AHeight + VertInsets());
}

void TOrviCustomImage::RealignImage()
{
    const TOrviSize size = PictureSize();
    if (size.Width != 0 && size.Height != 0)
        AutoSizeImage(size.Width, size.Height);
}

void TOrviCustomImage::PaintControl(TOrviCanvas *ACanvas)
{
    if (FStyle == isColor) {
        DrawColor(ACanvas);
        return;
    }
    if (TOrviBitmap *bitmap = Picture())
        DrawImage(ACanvas, bitmap);
    else
        DrawColor(ACanvas);
}

// ---- copies, JSON and properties

void TOrviCustomImage::Assign(TGxShape *ASource)
{
    if (auto *source = dynamic_cast<TOrviCustomImage *>(ASource); source && source != this) {
        // Under isAuto this may size the control to the picture, so the source's content size is
        // copied after it.
        SetSkinStream(source->FImageRes);
        SetContentSize(source->GetContentWidth(), source->GetContentHeight());
        AssignBackground(*source);
    }
    TOrviCustomDBControl::Assign(ASource);
}

void TOrviCustomImage::DoSaveToJson(const plat::JsonPtr &AJson)
{
    TOrviCustomDBControl::DoSaveToJson(AJson);
    SaveBackgroundJson(AJson, IsSaving());
}

void TOrviCustomImage::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    TOrviCustomDBControl::DoLoadFromJson(AJson);
    if (const plat::JsonPtr image = LoadBackgroundJson(AJson))
        SetSkinStream(LoadSkinJson(image));
}

void TOrviCustomImage::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomDBControl::RegisterClass(AInfo);
    RegisterBackgroundGroup(AInfo, ImageStyleCaptions());
}

TOrviVariant TOrviCustomImage::GetPropertyValue(const QString &AName)
{
    // An empty optional sends the name on to the base; a null value found here is still an answer.
    if (const std::optional<TOrviVariant> value = BackgroundProperty(AName))
        return *value;
    return TOrviCustomDBControl::GetPropertyValue(AName);
}

void TOrviCustomImage::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (!SetBackgroundProperty(AName, AValue))
        TOrviCustomDBControl::SetPropertyValue(AName, AValue);
}
