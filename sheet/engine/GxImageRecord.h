#pragma once
// A workbook picture: kind u16, key length n u16, n key bytes, then the
// picture in its own file format. An empty payload means "no picture".

#include "GxDataRecord.h"
#include "GxRecordList.h"

#include <QtGui/QImage>

#include <memory>

enum TGxImageKind : std::uint16_t { ikNone, ikBitmap, ikJpeg, ikMetafile, ikIcon, ikPng };

// A picture and its file bytes. Records store the file bytes as they are,
// so a picture is never re-encoded on its way through a workbook; without
// them the image is encoded in the kind's format. Metafiles are only kept as
// bytes, never decoded here.
struct TGxGraphic
{
    TGxImageKind Kind = ikNone;
    QImage Image;
    QByteArray FileData;
};

// Reads a picture file of one of the kinds above. A metafile (placeable WMF
// or EMF) keeps its bytes and is not decoded; other kinds are decoded under
// the records' allocation limit and keep their file bytes. Raises EReadError
// for a file that cannot be read or holds no picture of these kinds.
std::unique_ptr<TGxGraphic> GxLoadGraphicFromFile(const QString &AFileName);
// The picture as a file: its own bytes, else its image encoded in the
// kind's format; empty for a metafile without bytes or no image.
QByteArray GxGraphicFileBytes(const TGxGraphic &AImage);

class TGxImageRecord : public TGxDataRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2000;
    // Decoding refuses images that would need more memory than this.
    static constexpr int AllocationLimitMB = 256;

    TGxImageRecord(const QString &AKey, const TGxGraphic *AImage) : TGxImageRecord(RecordID, AKey, AImage) {}
    using TGxDataRecord::TGxDataRecord;

    // A picture that no cell or shape refers to is saved with an empty payload.
    void Save(TGxWriter &AWriter) override;
    void SetImage(const QString &AKey, const TGxGraphic *AImage);
    // None for an empty payload, no picture bytes or an unknown kind;
    // picture bytes that do not decode raise EReadError.
    std::unique_ptr<TGxGraphic> CreateGraph() const;
    void AddRef() { ++FRefCount; }
    std::int32_t RefCount() const { return FRefCount; }

protected:
    TGxImageRecord(std::uint16_t AID, const QString &AKey, const TGxGraphic *AImage);

private:
    std::int32_t FRefCount = 0;
};

class TGxShapeImageRecord : public TGxImageRecord
{
public:
    static constexpr std::uint16_t RecordID = 0x2025;
    TGxShapeImageRecord(const QString &AKey, const TGxGraphic *AImage) : TGxImageRecord(RecordID, AKey, AImage) {}
    using TGxImageRecord::TGxImageRecord;
};

class TGxImageRecordList : public TGxRecordList
{
public:
    // Appends a new record; equal pictures are not merged.
    int AddImage(const QString &AKey, const TGxGraphic *AGraph);
};

class TGxShapeImageRecordList : public TGxRecordList
{
public:
    int AddImage(const QString &AKey, const TGxGraphic *AGraph);
};
