/*
 * Keeps pictures of one common size and paints them through a QPainter. A picture given to an add
 * or replace call is first cut or padded by Fitted, then gets its transparency from a key colour
 * or a mask image, and is stored with an empty icon. Those calls and Clear end in Changed, which
 * reports through Change at once or, inside an update bracket, leaves a flag for EndUpdate. Draw
 * uses the stored entry or, on a denser device, a sharper picture that Detail makes from the icon.
 */
#include "ImageList.h"

#include <QtGui/QColor>
#include <QtGui/QPainter>

#include <algorithm>

namespace plat {

namespace ImageListImpl {

// TColor holds red in its lowest byte where QRgb holds blue, so the channels are taken out one by
// one. When ColorToRGB gives 0x00FF8000, red is 0, green 0x80 and blue 0xFF, and the result is
// 0xFF0080FF.
QRgb RgbOf(TColor AColor)
{
    const TColor rgb = ColorToRGB(AColor);
    return qRgb(int(rgb & 0xFF), int(rgb >> 8 & 0xFF), int(rgb >> 16 & 0xFF));
}

// The rows are read as QRgb, so the image must have 32-bit pixels. An image whose alpha is 0
// everywhere counts as bringing none, and the callers then set the alpha themselves.
bool HasAlpha(const QImage &AImage)
{
    for (int y = 0; y < AImage.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(AImage.constScanLine(y));
        if (std::any_of(row, row + AImage.width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}

// Black where the entry shows, white where it is transparent.
QImage MaskOf(const QImage &AEntry)
{
    QImage mask(AEntry.size(), QImage::Format_ARGB32);
    // With the ratio copied, the mask covers the same logical area as the entry: 32 x 32 pixels at
    // ratio 2 are still drawn as 16 x 16.
    mask.setDevicePixelRatio(AEntry.devicePixelRatio());
    for (int y = 0; y < AEntry.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(AEntry.constScanLine(y));
        auto *target = reinterpret_cast<QRgb *>(mask.scanLine(y));
        for (int x = 0; x < AEntry.width(); ++x)
            target[x] = qAlpha(row[x]) != 0 ? 0xFF000000 : 0xFFFFFFFF;
    }
    return mask;
}

} // namespace ImageListImpl

TImageList::TImageList(int AWidth, int AHeight) : FWidth(AWidth), FHeight(AHeight) {}

TImageList::~TImageList()
{
    // A holder may remove itself while told.
    const auto notifications = std::move(FFreeNotifications);
    // The member was emptied by the move, so a proc that calls RemoveFreeNotification cannot
    // invalidate this loop's iterators. The parts of a derived class are already destroyed when
    // the procs run.
    for (const auto &[holder, proc] : notifications)
        proc();
}

void TImageList::AddFreeNotification(const void *AHolder, std::function<void()> AProc)
{
    // Registering again replaces the holder's earlier proc, so the destructor calls one proc per
    // holder.
    RemoveFreeNotification(AHolder);
    FFreeNotifications.emplace_back(AHolder, std::move(AProc));
}

void TImageList::RemoveFreeNotification(const void *AHolder)
{
    std::erase_if(FFreeNotifications, [AHolder](const auto &AEntry) { return AEntry.first == AHolder; });
}

void TImageList::SetSize(int AWidth, int AHeight)
{
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    FWidth = AWidth;
    FHeight = AHeight;
    // The size is set before this call because Clear reports the change, and a listener should
    // find the new size.
    Clear();
}

void TImageList::SetColorDepth(int AValue)
{
    // Stored entries keep their pixels; the depth is looked at when a picture is added or
    // replaced.
    FColorDepth = AValue == 32 ? 32 : 24;
}

void TImageList::SetBkColor(TColor AValue)
{
    FBkColor = AValue;
}

QImage TImageList::Image(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FEntries[std::size_t(AIndex)].Image : QImage();
}

QIcon TImageList::Icon(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FEntries[std::size_t(AIndex)].Icon : QIcon();
}

void TImageList::SetIcon(int AIndex, const QIcon &AIcon)
{
    if (AIndex >= 0 && AIndex < Count())
        FEntries[std::size_t(AIndex)].Icon = AIcon;
}

QImage TImageList::Detail(int AIndex, qreal ARatio) const
{
    const QIcon icon = Icon(AIndex);
    if (icon.isNull())
        return {};
    // The pixmap carries the ratio of the pixels it got.
    return icon.pixmap(QSize(FWidth, FHeight), ARatio).toImage().convertToFormat(QImage::Format_ARGB32);
}

void TImageList::Clear()
{
    FEntries.clear();
    Changed();
}

// AImage cut or padded to the list's size, as straight ARGB.
QImage TImageList::Fitted(const QImage &AImage) const
{
    QImage source = AImage.convertToFormat(AImage.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage entry(FWidth, FHeight, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels, so the padding needs a value. A 20 x 10 picture
    // in a 16 x 16 list loses columns 16 to 19 and leaves rows 10 to 15 at zero.
    entry.fill(0);
    for (int y = 0; y < std::min(FHeight, source.height()); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *target = reinterpret_cast<QRgb *>(entry.scanLine(y));
        for (int x = 0; x < std::min(FWidth, source.width()); ++x)
            target[x] = AImage.hasAlphaChannel() ? row[x] : (row[x] | 0xFF000000);
    }
    return entry;
}

QImage TImageList::MaskedEntry(const QImage &AImage, TColor AMaskColor) const
{
    QImage entry = Fitted(AImage);
    // Without kept alpha each pixel ends at alpha 0 or 255. With key 0x00FF00FF, pixel 0xFFFF00FF
    // becomes 0x00FF00FF, while 0x80102030 becomes 0xFF102030.
    const bool keepAlpha = FColorDepth == 32 && ImageListImpl::HasAlpha(entry);
    const QRgb key = ImageListImpl::RgbOf(AMaskColor) & 0x00FFFFFF;
    for (int y = 0; y < entry.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(entry.scanLine(y));
        for (int x = 0; x < entry.width(); ++x) {
            if ((row[x] & 0x00FFFFFF) == key)
                row[x] = row[x] & 0x00FFFFFF;
            else if (!keepAlpha)
                row[x] |= 0xFF000000;
        }
    }
    return entry;
}

QImage TImageList::EntryWithMask(const QImage &AImage, const QImage &AMask) const
{
    QImage entry = Fitted(AImage);
    if (FColorDepth == 32 && AImage.hasAlphaChannel() && ImageListImpl::HasAlpha(entry))
        return entry;
    const QImage mask = AMask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < entry.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(entry.scanLine(y));
        for (int x = 0; x < entry.width(); ++x) {
            // Places beyond the mask's edge count as not black, so they become transparent; a null
            // mask does this to the whole entry.
            const bool black = x < mask.width() && y < mask.height() && (mask.pixel(x, y) & 0x00FFFFFF) == 0;
            row[x] = (row[x] & 0x00FFFFFF) | (black ? 0xFF000000 : 0);
        }
    }
    return entry;
}

int TImageList::AddMasked(const QImage &AImage, TColor AMaskColor)
{
    FEntries.push_back({MaskedEntry(AImage, AMaskColor), {}});
    Changed();
    return Count() - 1;
}

int TImageList::Add(const QImage &AImage, const QImage &AMask)
{
    FEntries.push_back({EntryWithMask(AImage, AMask), {}});
    Changed();
    return Count() - 1;
}

void TImageList::ReplaceMasked(int AIndex, const QImage &AImage, TColor AMaskColor)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    // The empty icon matters: an old one left here would be drawn instead of the new picture on a
    // dense device.
    FEntries[std::size_t(AIndex)] = {MaskedEntry(AImage, AMaskColor), {}};
    Changed();
}

void TImageList::Replace(int AIndex, const QImage &AImage, const QImage &AMask)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    FEntries[std::size_t(AIndex)] = {EntryWithMask(AImage, AMask), {}};
    Changed();
}

bool TImageList::Draw(int AIndex, QPainter *ATarget, int X, int Y, unsigned AFlags) const
{
    if (!ATarget || AIndex < 0 || AIndex >= Count())
        return false;
    const qreal ratio = ATarget->device() ? ATarget->device()->devicePixelRatioF() : 1.0;
    const QImage detail = ratio > 1.0 ? Detail(AIndex, ratio) : QImage();
    // This binds a reference without copying, so detail has to live until the drawing is done.
    const QImage &entry = detail.isNull() ? FEntries[std::size_t(AIndex)].Image : detail;
    const QPainter::CompositionMode saved = ATarget->compositionMode();
    if (AFlags & ildMask) {
        ATarget->setCompositionMode(QPainter::CompositionMode_Source);
        ATarget->drawImage(X, Y, ImageListImpl::MaskOf(entry));
    } else if (AFlags & ildPreserveAlpha) {
        ATarget->setCompositionMode(QPainter::CompositionMode_Source);
        ATarget->drawImage(X, Y, entry);
    } else {
        ATarget->setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!(AFlags & ildTransparent) && FBkColor != clNone)
            ATarget->fillRect(X, Y, FWidth, FHeight, QColor(ImageListImpl::RgbOf(FBkColor)));
        ATarget->drawImage(X, Y, entry);
    }
    ATarget->setCompositionMode(saved);
    return true;
}

void TImageList::EndUpdate()
{
    // The flag is cleared before Change runs, so a listener may open its own bracket. After two
    // BeginUpdate calls and two additions, only the second EndUpdate reports, and it does so once.
    // A surplus EndUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && std::exchange(FChangedInUpdate, false))
        Change();
}

void TImageList::Changed()
{
    if (FUpdateCount > 0)
        FChangedInUpdate = true;
    else
        Change();
}

void TImageList::Change()
{
    if (OnChange)
        OnChange(this);
}

} // namespace plat
