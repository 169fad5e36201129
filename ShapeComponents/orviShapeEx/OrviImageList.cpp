/*
 * Recolours, converts and draws the images of an icon list by passing them through a temporary
 * TCacheCanvas: load from the list, optionally apply a recolour function, then save back to a list
 * or out to a stream. The many GetImage and GetImages overloads differ only in selection, colour
 * change and destination, and all end in WriteImage or WriteImages, which leave the list itself
 * unchanged. ChangeColor goes through Recolor instead, which writes the result back into the list.
 * FColor is the one state that outlasts a call: SetMonochrome stores it and Detail applies it each
 * time it renders an entry.
 */
#include "OrviImageList.h"

#include "CacheCanvas.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

namespace OrviImageListImpl {

// Opened for both directions because the export code writes the PNG into it and the caller then
// reads from the same object.
std::unique_ptr<QBuffer> NewBuffer()
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}

} // namespace OrviImageListImpl

// Server editions would also get a white background on Change; this system
// never reports one (TCacheCanvas::IsWinServer), so Change stays the base one.
TOrviImageList::TOrviImageList(int AWidth, int AHeight) : plat::TImageList(AWidth, AHeight)
{
    // DoDraw tests for this depth and, at 32, draws without the ildTransparent flag.
    SetColorDepth(32);
}

void TOrviImageList::SetSource(plat::TImageList *ASource)
{
    // Assign starts with Clear, so the list itself as source would be emptied before it was read.
    // Null is also stopped here, since Assign would take it as a request to empty the list.
    if (ASource && ASource != this)
        Assign(ASource);
}

void TOrviImageList::SetFileName(const QString &AFileName)
{
    // A missing file leaves the present images in place.
    if (!QFileInfo::exists(AFileName))
        return;
    TCacheCanvas canvas;
    canvas.LoadFromFile(AFileName);
    canvas.SaveToImageList(this, -1);
}

// The entries keep their icons, which Detail draws in the new colour.
void TOrviImageList::SetMonochrome(plat::TColor AColor)
{
    // The icons are taken out before ChangeColor rewrites the images, then put back by index. The
    // second loop checks both counts, so neither side is indexed past its end.
    std::vector<QIcon> icons;
    for (int i = 0; i < Count(); ++i)
        icons.push_back(Icon(i));
    FColor = AColor;
    ChangeColor(AColor);
    for (int i = 0; i < Count() && i < int(icons.size()); ++i)
        SetIcon(i, icons[std::size_t(i)]);
}

// Returns the base image untouched while no monochrome colour is set; otherwise recolours a copy,
// so the stored icon keeps its own colours.
QImage TOrviImageList::Detail(int AIndex, qreal ARatio) const
{
    const QImage detail = plat::TImageList::Detail(AIndex, ARatio);
    if (FColor == plat::clNone || detail.isNull())
        return detail;
    TCacheCanvas canvas;
    canvas.Resize(detail.width(), detail.height());
    canvas.ClearColors(255, 255, 255, 0);
    QImage pixels = detail;
    // The canvas is sized in real pixels, so the copy must draw one to one. With a ratio of 2, a
    // 64 pixel wide image would cover only 32 units of the canvas. The original ratio is put back
    // on the result below.
    pixels.setDevicePixelRatio(1);
    canvas.Handle()->drawImage(0, 0, pixels);
    ToColor(FColor)(canvas);
    QImage recolored = canvas.Snapshot();
    recolored.setDevicePixelRatio(detail.devicePixelRatio());
    return recolored;
}

void TOrviImageList::CopyIcons(const plat::TImageList &ASource, plat::TImageList &ADest)
{
    // A monochrome source keeps icons in their original colours and tints them only in its own
    // Detail. Copied to another list they would bring the old colours back, so only the recoloured
    // pixels travel.
    const auto *source = dynamic_cast<const TOrviImageList *>(&ASource);
    if (source && source->Monochrome() != plat::clNone)
        return;
    for (int i = 0; i < ASource.Count() && i < ADest.Count(); ++i)
        ADest.SetIcon(i, ASource.Icon(i));
}

// Null empties the list. Otherwise the size is taken over before the images are saved, and the
// icons follow last because they are set by index on entries that must already exist.
void TOrviImageList::Assign(plat::TImageList *ASource)
{
    if (!ASource) {
        Clear();
        return;
    }
    Clear();
    SetSize(ASource->Width(), ASource->Height());
    TCacheCanvas canvas;
    canvas.LoadFromImageList(ASource);
    canvas.SaveToImageList(this, -1);
    CopyIcons(*ASource, *this);
}

// Unlike Assign, null is ignored here. The target receives this list's colour depth and size
// before any image is written to it.
void TOrviImageList::AssignTo(plat::TImageList *ADest)
{
    if (!ADest)
        return;
    ADest->SetColorDepth(ColorDepth());
    ADest->SetSize(Width(), Height());
    TCacheCanvas canvas;
    canvas.LoadFromImageList(this);
    canvas.SaveToImageList(ADest, -1);
    CopyIcons(*this, *ADest);
}

TOrviImageList::TRecolor TOrviImageList::ToColor(plat::TColor AColor)
{
    // The colour is captured by value, so the function stays valid after this call returns.
    return [AColor](TCacheCanvas &ACanvas) { ACanvas.Monochrome(AColor); };
}

TOrviImageList::TRecolor TOrviImageList::Replacing(plat::TColor AOldColor, plat::TColor ANewColor)
{
    return [AOldColor, ANewColor](TCacheCanvas &ACanvas) { ACanvas.ReplaceColors(AOldColor, ANewColor); };
}

// All images (AIndex < 0) or one, recoloured and written back.
void TOrviImageList::Recolor(int AIndex, const TRecolor &ARecolor)
{
    // With 3 images, index 3 stops here, 2 handles the last image and -1 passes on to handle them
    // all. The same index serves for loading and saving, so an image returns to its own place.
    if (AIndex >= Count())
        return;
    TCacheCanvas canvas;
    if (AIndex < 0)
        canvas.LoadFromImageList(this);
    else
        canvas.LoadFromImageListItem(this, AIndex);
    ARecolor(canvas);
    canvas.SaveToImageList(this, AIndex);
}

void TOrviImageList::ChangeColor(plat::TColor AColor)
{
    Recolor(-1, ToColor(AColor));
}

void TOrviImageList::ChangeColor(plat::TColor AOldColor, plat::TColor ANewColor)
{
    Recolor(-1, Replacing(AOldColor, ANewColor));
}

void TOrviImageList::ChangeColor(int AIndex, plat::TColor AColor)
{
    // A negative index would mean the whole list to Recolor, so it is dropped here.
    if (AIndex >= 0)
        Recolor(AIndex, ToColor(AColor));
}

void TOrviImageList::ChangeColor(int AIndex, plat::TColor AOldColor, plat::TColor ANewColor)
{
    if (AIndex >= 0)
        Recolor(AIndex, Replacing(AOldColor, ANewColor));
}

// The result tells only whether AIndex was in range; nothing is written when it is not. An empty
// ARecolor exports the pixels as they are.
bool TOrviImageList::WriteImage(QIODevice *AStream, int AIndex, const TRecolor &ARecolor)
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    TCacheCanvas canvas;
    canvas.LoadFromImageListItem(this, AIndex);
    if (ARecolor)
        ARecolor(canvas);
    canvas.SaveToPNGStream(AStream);
    return true;
}

std::unique_ptr<QBuffer> TOrviImageList::ImageBuffer(int AIndex, const TRecolor &ARecolor)
{
    auto buffer = OrviImageListImpl::NewBuffer();
    if (!WriteImage(buffer.get(), AIndex, ARecolor))
        return nullptr;
    // Writing leaves the position at the end, so it is rewound for the caller, who owns the
    // buffer. An index out of range gives null instead.
    buffer->seek(0);
    return buffer;
}

// A null AIndices selects the whole list, while an empty vector is still a selection, of no
// images. The indices are passed on without a range check here.
void TOrviImageList::WriteImages(QIODevice *AStream, const std::vector<int> *AIndices, const TRecolor &ARecolor)
{
    TCacheCanvas canvas;
    if (AIndices)
        canvas.LoadFromImageListItems(this, *AIndices);
    else
        canvas.LoadFromImageList(this);
    if (ARecolor)
        ARecolor(canvas);
    canvas.SaveToPNGStream(AStream);
}

// Never returns null, unlike ImageBuffer.
std::unique_ptr<QBuffer> TOrviImageList::ImagesBuffer(const std::vector<int> *AIndices, const TRecolor &ARecolor)
{
    auto buffer = OrviImageListImpl::NewBuffer();
    WriteImages(buffer.get(), AIndices, ARecolor);
    buffer->seek(0);
    return buffer;
}

std::unique_ptr<QBuffer> TOrviImageList::GetImage(int AIndex)
{
    return ImageBuffer(AIndex, {});
}

std::unique_ptr<QBuffer> TOrviImageList::GetImage(int AIndex, plat::TColor AColor)
{
    return ImageBuffer(AIndex, ToColor(AColor));
}

std::unique_ptr<QBuffer> TOrviImageList::GetImage(int AIndex, plat::TColor AOldColor, plat::TColor ANewColor)
{
    return ImageBuffer(AIndex, Replacing(AOldColor, ANewColor));
}

bool TOrviImageList::GetImage(QIODevice *AStream, int AIndex)
{
    return WriteImage(AStream, AIndex, {});
}

bool TOrviImageList::GetImage(QIODevice *AStream, int AIndex, plat::TColor AColor)
{
    return WriteImage(AStream, AIndex, ToColor(AColor));
}

bool TOrviImageList::GetImage(QIODevice *AStream, int AIndex, plat::TColor AOldColor, plat::TColor ANewColor)
{
    return WriteImage(AStream, AIndex, Replacing(AOldColor, ANewColor));
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages(const std::vector<int> &AIndices)
{
    return ImagesBuffer(&AIndices, {});
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages(const std::vector<int> &AIndices, plat::TColor AColor)
{
    return ImagesBuffer(&AIndices, ToColor(AColor));
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages(const std::vector<int> &AIndices, plat::TColor AOldColor,
                                                   plat::TColor ANewColor)
{
    return ImagesBuffer(&AIndices, Replacing(AOldColor, ANewColor));
}

void TOrviImageList::GetImages(QIODevice *AStream, const std::vector<int> &AIndices)
{
    WriteImages(AStream, &AIndices, {});
}

void TOrviImageList::GetImages(QIODevice *AStream, const std::vector<int> &AIndices, plat::TColor AColor)
{
    WriteImages(AStream, &AIndices, ToColor(AColor));
}

void TOrviImageList::GetImages(QIODevice *AStream, const std::vector<int> &AIndices, plat::TColor AOldColor,
                               plat::TColor ANewColor)
{
    WriteImages(AStream, &AIndices, Replacing(AOldColor, ANewColor));
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages()
{
    return ImagesBuffer(nullptr, {});
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages(plat::TColor AColor)
{
    return ImagesBuffer(nullptr, ToColor(AColor));
}

std::unique_ptr<QBuffer> TOrviImageList::GetImages(plat::TColor AOldColor, plat::TColor ANewColor)
{
    return ImagesBuffer(nullptr, Replacing(AOldColor, ANewColor));
}

void TOrviImageList::GetImages(QIODevice *AStream)
{
    WriteImages(AStream, nullptr, {});
}

void TOrviImageList::GetImages(QIODevice *AStream, plat::TColor AColor)
{
    WriteImages(AStream, nullptr, ToColor(AColor));
}

void TOrviImageList::GetImages(QIODevice *AStream, plat::TColor AOldColor, plat::TColor ANewColor)
{
    WriteImages(AStream, nullptr, Replacing(AOldColor, ANewColor));
}

void TOrviImageList::DoDraw(int AIndex, QPainter *ACanvas, int X, int Y, unsigned AStyle, bool AEnabled)
{
    if (!ACanvas || AIndex < 0 || AIndex >= Count())
        return;
    if (AEnabled) {
        // These flags are added to the caller's AStyle; the disabled path below does not use
        // AStyle at all.
        const unsigned flags = ColorDepth() == 32 ? plat::ildImage : plat::ildImage | plat::ildTransparent;
        Draw(AIndex, ACanvas, X, Y, AStyle | flags);
        return;
    }
    // The application's style makes the greyed version, and it needs an option object to work
    // from, so a default one is enough.
    QStyleOption option;
    const QPixmap disabled = QApplication::style()->generatedIconPixmap(
        QIcon::Disabled, QPixmap::fromImage(Image(AIndex)), &option);
    ACanvas->drawPixmap(X, Y, disabled);
}

// Replaces the images from a stream in the form WriteData produces; both go through the canvas's
// own stream format, so the two must stay in step.
void TOrviImageList::ReadData(QIODevice *AStream)
{
    TCacheCanvas canvas;
    canvas.LoadFromStream(AStream);
    canvas.SaveToImageList(this, -1);
}

void TOrviImageList::WriteData(QIODevice *AStream)
{
    TCacheCanvas canvas;
    canvas.LoadFromImageList(this);
    canvas.SaveToStream(AStream);
}
