#pragma once
// The abstract image file reader and writer. Callers create filters through
// DefaultFilterClass, whose record also carries the class-level GetFileTypes
// and GetImageSize. The loading operations size the given bitmap to the
// image and fill its pixels; every operation answers false on failure (an
// image without pixels included).

#include "OrviGeom.h"

#include <QtCore/QString>

class IStream;
class TOrviBitmap;

class TOrviFilter
{
public:
    virtual ~TOrviFilter() = default;

    virtual bool LoadFromFile(const QString &AFileName, float ARotate, TOrviBitmap &ABitmap) = 0;
    virtual bool LoadThumbnailFromFile(const QString &AFileName, float AFitWidth, float AFitHeight,
                                       bool AUseEmbedded, TOrviBitmap &ABitmap) = 0;
    virtual bool SaveToFile(const QString &AFileName, TOrviBitmap &ABitmap, const QString &AParams) = 0;
    virtual bool LoadJpeg(IStream *AStream, TOrviBitmap &ABitmap) = 0;
    virtual bool LoadPng(IStream *AStream, TOrviBitmap &ABitmap) = 0;
    virtual bool SaveJpeg(IStream *AStream, TOrviBitmap &ABitmap) = 0;
    virtual bool SavePng(IStream *AStream, TOrviBitmap &ABitmap) = 0;
};
