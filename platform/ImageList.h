#pragma once
// A list of equal-sized images, the stand-in for the Windows image list.
//
// Each entry is a Width x Height QImage::Format_ARGB32 (straight alpha).
// A 32-bit list keeps the alpha the images bring; a list of another colour
// depth keeps only a mask (alpha 0 or 255). Entries are added or replaced
// either with a mask colour (pixels of that colour become transparent) or
// with a mask image (the image's own alpha when it has any, else opaque
// where the mask is black). Drawing takes the Windows draw flags.
//
// An entry may keep the icon it was made from: on a device of a higher
// pixel ratio (a HiDPI screen) the entry is drawn from the icon's pixmap
// with as many pixels, so that it shows sharp; the entry itself is the
// picture at ratio 1, which every other use of the list sees.
//
// Changes are reported through Change() (virtual) and OnChange, once per
// outermost BeginUpdate/EndUpdate bracket. Belongs to the user-interface
// thread.

#include "Screen.h"

#include <QtGui/QIcon>
#include <QtGui/QImage>

#include <functional>
#include <utility>
#include <vector>

class QPainter;

namespace plat {

// The draw flags, numbered as the Windows ILD_ values.
enum TImageListDrawFlag : unsigned {
    ildNormal = 0x0000,
    ildTransparent = 0x0001,
    ildMask = 0x0010,
    ildImage = 0x0020,
    ildPreserveAlpha = 0x1000,
};

class TImageList
{
public:
    explicit TImageList(int AWidth = 16, int AHeight = 16);
    virtual ~TImageList();
    TImageList(const TImageList &) = delete;
    TImageList &operator=(const TImageList &) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A new size clears the list.
    void SetSize(int AWidth, int AHeight);
    // 32 or 24; other values count as 24.
    int ColorDepth() const { return FColorDepth; }
    void SetColorDepth(int AValue);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor AValue);
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor AValue) { FBlendColor = AValue; }
    int Count() const { return int(FEntries.size()); }
    // The entry as stored; a null image outside 0..Count-1.
    QImage Image(int AIndex) const;
    // The icon the entry was made from; none for an entry given as an
    // image, and outside 0..Count-1.
    QIcon Icon(int AIndex) const;
    // Keeps AIcon beside the entry, whose picture at the list's size it
    // should be; the entry stays. Adding or replacing the entry drops it.
    void SetIcon(int AIndex, const QIcon &AIcon);

    void Clear();
    // Each returns the new entry's index.
    int AddMasked(const QImage &AImage, TColor AMaskColor);
    int Add(const QImage &AImage, const QImage &AMask);
    // Nothing outside 0..Count-1.
    void ReplaceMasked(int AIndex, const QImage &AImage, TColor AMaskColor);
    void Replace(int AIndex, const QImage &AImage, const QImage &AMask);
    // Draws the entry with its top-left corner at (X, Y); false (nothing
    // drawn) outside 0..Count-1. Flags: ildMask draws black where the entry
    // is not transparent and white elsewhere; ildPreserveAlpha copies the
    // pixels as they are; otherwise the entry is laid over what is there,
    // on the background colour first unless ildTransparent is given. On a
    // device of a pixel ratio above 1 an entry with an icon is drawn from
    // its Detail, in the same Width x Height logical pixels.
    bool Draw(int AIndex, QPainter *ATarget, int X, int Y, unsigned AFlags) const;

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    std::function<void(TImageList *)> OnChange;

    // Holders of a borrowed list hear when it is destroyed and forget it;
    // one entry per holder (AHolder identifies it).
    void AddFreeNotification(const void *AHolder, std::function<void()> AProc);
    void RemoveFreeNotification(const void *AHolder);

protected:
    virtual void Change();
    // The entry's picture for a device of that pixel ratio: the icon's
    // pixmap of Width x Height at the ratio (its own ratio that of the
    // pixels the icon has); null without an icon.
    virtual QImage Detail(int AIndex, qreal ARatio) const;

private:
    struct TEntry
    {
        QImage Image;
        QIcon Icon;
    };

    QImage MaskedEntry(const QImage &AImage, TColor AMaskColor) const;
    QImage EntryWithMask(const QImage &AImage, const QImage &AMask) const;
    QImage Fitted(const QImage &AImage) const;
    void Changed();

    int FWidth;
    int FHeight;
    int FColorDepth = 32;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    std::vector<TEntry> FEntries;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
    std::vector<std::pair<const void *, std::function<void()>>> FFreeNotifications;
};

} // namespace plat
