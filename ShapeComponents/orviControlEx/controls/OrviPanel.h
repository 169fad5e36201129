#pragma once
// The container control of the kit. Its children are laid out by the
// control base; the panel adds its background (a picture of the document,
// or a plain colour, with a fill style and rounded corners) and draws the
// frame picture with its shadow around it. A new panel is a colour panel
// without colour: at run time only its children show, in design status a
// black outline marks it. Its picture is no design step of the history and
// never resizes it; content that is no picture is dropped at once.

#include "OrviBackground.h"
#include "OrviCustomControl.h"

class TOrviPanel : public TOrviCustomControl, public TOrviBackground
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // isColor drops the picture.
    void SetImageStyle(TOrviImageStyle AValue) override;
    // A file that does not exist or cannot be read leaves no picture.
    void SetSkin(const QString &ASkinFileName) override;
    void SaveSkinToFile(const QString &ASkinFileName) override;
    // Nothing for the current resource. A resource without content yet is
    // waited for; one whose content is no picture is dropped.
    void SetSkinData(const TspRef<OrviResIntfs::IStreamSupport> &AValue);
    void Assign(TGxShape *ASource) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    bool SupportSkin() override { return true; }
    bool IsContainer() override { return true; }
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    void InitDefault() override;
    void ResourceChanged(OrviResIntfs::IStreamSupport *AStream) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

    // Virtual operations of the panel
    virtual void DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap);
    // Painting without a picture.
    virtual void DrawColor(TOrviCanvas *ACanvas);
    virtual void SetSkinFormStream(const TspRef<IStream> &AImage);

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    void RepaintBackground() override { Invalidate(); }
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    // The content when it decodes; else the picture is dropped.
    void TakeContent(const TspRef<IStream> &AContent);
    // The colour fill, and in design status the outline of a panel without colour.
    void DrawColorBox(TOrviCanvas *ACanvas);
};
