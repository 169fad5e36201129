#pragma once
// The background that picture controls (the image base and the panel) add
// to a control: a picture resource of the document with its content, or a
// plain colour, a fill style and rounded corners. This holds the settings
// with their JSON keys and their named properties ("背景…", "圆角…"); what
// setting a picture or a style does is each control's own.

#include "OrviControlPaint.h"
#include "OrviResIntfs.h"
#include "OrviVariant.h"

#include <optional>

class IClassInfoRegister;
class IClassPtyRegister;

class TOrviBackground
{
public:
    virtual ~TOrviBackground() = default;

    TspRef<OrviResIntfs::IStreamSupport> Image() const { return FImageRes; }
    TOrviImageStyle ImageStyle() const { return FStyle; }
    TOrviColor Color() const { return FColor; }
    TOrviCorners Corners() const { return FCorners; }
    float CornerRadius() const { return FCornerRadius; }

    virtual void SetImageStyle(TOrviImageStyle AValue) = 0;
    // Takes a file path: the picture is read from it.
    virtual void SetSkin(const QString &ASkinFileName) = 0;
    // A changed colour or radius repaints in style isColor only, a changed
    // corner set while the radius is not 0.
    void SetColor(TOrviColor AValue);
    void SetCorners(TOrviCorners AValue);
    void SetCornerRadius(float AValue);

    // The "背景" group: fill style (one caption per style), picture, colour,
    // corner radius and the corner set.
    static void RegisterBackgroundGroup(IClassInfoRegister *AInfo, const QStringList &AStyleCaptions);
    // The four corners of a "圆角" set property.
    static void RegisterCornerSet(IClassPtyRegister *ACorners);
    // "平铺" to "纯色", one per image style.
    static QStringList ImageStyleCaptions();

protected:
    virtual void RepaintBackground() = 0;
    // "image" (the resource's saving form while the scene saves, else its
    // data form; not for isColor), "style", and "color", "cornerRadius" and
    // "corners" when not at their defaults.
    void SaveBackgroundJson(const plat::JsonPtr &AJson, bool ASaving);
    // Reads every setting but the picture; answers the "image" member to
    // resolve, nothing for isColor.
    plat::JsonPtr LoadBackgroundJson(const plat::JsonPtr &AJson);
    // Nothing for a name that is not a background property.
    std::optional<TOrviVariant> BackgroundProperty(const QString &AName);
    // False for a name that is not a background property.
    bool SetBackgroundProperty(const QString &AName, const TOrviVariant &AValue);
    // Copies the plain settings; the picture is the caller's.
    void AssignBackground(const TOrviBackground &ASource);

    TspRef<OrviResIntfs::IStreamSupport> FImageRes;
    TspRef<IStream> FImage;
    TOrviColor FColor = 0;
    TOrviImageStyle FStyle = isStretch;
    float FCornerRadius = 2;
    TOrviCorners FCorners = OrviAllCorners;
    TOrviPictureCache FPictureCache;
};
