#pragma once
// The base of the data-bound controls that show a picture or a plain colour
// as their background: the image, the button, the check box, the image
// sprite and the labels. The picture is a resource of the document: while
// its content has not arrived the control shows its built-in picture (or
// its colour) and is told when it comes; content that is no picture is
// dropped, so it is never written back. Subclasses say which built-in
// picture they show, how they draw a picture or the colour, and what a
// picture's size means to them. Changing the picture in design status is a
// step of the document's history.

#include "OrviBackground.h"
#include "OrviCustomDBControl.h"

class TOrviCustomImage : public TOrviCustomDBControl, public TOrviBackground
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // isAuto sizes the control to its picture.
    void SetImageStyle(TOrviImageStyle AValue) override;
    // A file that does not exist or cannot be read leaves no picture.
    void SetSkin(const QString &ASkinFileName) override;
    void SaveSkinToFile(const QString &ASkinFileName) override;
    // Nothing for the current resource. A resource without content yet is
    // waited for; one whose content is no picture is dropped.
    void SetSkinStream(const TspRef<OrviResIntfs::IStreamSupport> &AImage);
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    bool SupportSkin() override { return true; }
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    void InitDefault() override;
    void ResourceChanged(OrviResIntfs::IStreamSupport *AStream) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    // The picture from a stream, as SetSkinFormStream.
    void SetObjectValue(const TspRef<IInterface> &AStream) override;

    // Virtual operations of the picture controls
    // The program's picture shown without a picture of its own; "" for none.
    virtual QString GetDefImageName() = 0;
    virtual void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap) = 0;
    // Painting without a picture.
    virtual void DrawColor(TOrviCanvas *ACanvas) = 0;
    // Told the size of a newly set picture.
    virtual void SetImageSize(float, float) {}
    // The content box becomes AWidth x AHeight; a negative value keeps that extent.
    virtual void AutoSizeImage(float AWidth, float AHeight);
    // Sizes the content box to the picture or the built-in one.
    virtual void RealignImage();
    virtual void SetSkinFormStream(const TspRef<IStream> &AImage);

protected:
    TOrviCustomImage() = default;

    void PaintControl(TOrviCanvas *ACanvas) override;
    void RepaintBackground() override { Invalidate(); }
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    // The decoded picture, else the built-in one; null when neither decodes.
    TOrviBitmap *Picture();
    std::shared_ptr<const TOrviBitmap> LoadedPicture();

private:
    friend class TOrviOperaSkinChanged;

    TOrviSize PictureSize();
    // SetSkinStream without an undo record.
    void StoreSkin(const TspRef<OrviResIntfs::IStreamSupport> &AImage);
    // SetImageSize, and AutoSizeImage for isAuto.
    void PictureSized(TOrviSize ASize);
    void DropPicture();
};
