#pragma once
// The image filter over GDI+ (libgdiplus) codecs: reads whatever GDI+
// decodes, rotates on load, makes thumbnails that fit a box, and writes
// JPEG, PNG, BMP, TIFF and GIF. The encoders take straight alpha, so saving
// goes through an unpremultiplied copy of the pixels.

#include "OrviCanvas.h"
#include "OrviFilter.h"

class TOrviFilterGdiPlus : public TOrviFilter
{
public:
    static const TOrviFilterClass &Class();
    static QString GetFileTypes();
    // Raises EFOpenError for a file that cannot be opened; (0, 0) for one
    // GDI+ cannot read.
    static TOrviPoint GetImageSize(const QString &AFileName);

    bool LoadFromFile(const QString &AFileName, float ARotate, TOrviBitmap &ABitmap) override;
    bool LoadThumbnailFromFile(const QString &AFileName, float AFitWidth, float AFitHeight, bool AUseEmbedded,
                               TOrviBitmap &ABitmap) override;
    // Raises EConvertError for a quality that is no integer.
    bool SaveToFile(const QString &AFileName, TOrviBitmap &ABitmap, const QString &AParams) override;
    bool LoadJpeg(IStream *AStream, TOrviBitmap &ABitmap) override;
    bool LoadPng(IStream *AStream, TOrviBitmap &ABitmap) override;
    bool SaveJpeg(IStream *AStream, TOrviBitmap &ABitmap) override;
    bool SavePng(IStream *AStream, TOrviBitmap &ABitmap) override;
};
