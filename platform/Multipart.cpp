/*
 * Builds a form-data body as an ordered list of byte and file pieces and hands it out whole or in
 * chunks. The Add methods write head, content and closing line break of a part through Append(),
 * which joins neighbouring bytes into one piece. The closing boundary is never stored: Pieces()
 * puts it on a copy of the list, so the body can be measured or sent and parts still be added
 * later. A source keeps its own copy of the list but shares the open files, and with them their
 * read positions.
 */
#include "Multipart.h"

#include "HttpTransfer.h"

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Quotes and line breaks in names are percent-encoded, as browsers do, so
// that no name can end its header early.
QByteArray QuotedName(const QString &AName)
{
    // The name a"b becomes "a%22b"; a percent sign already in the name stays as it is.
    QByteArray name = AName.toUtf8();
    name.replace("\"", "%22").replace("\r", "%0D").replace("\n", "%0A");
    return '"' + name + '"';
}

std::int64_t PieceSize(const TMultipartWriter::TPiece &APiece)
{
    // A file counts with its recorded size, not its present one, so the total of Size() stays what
    // Read() delivers even when the file has grown.
    return APiece.File ? APiece.FileSize : APiece.Bytes.size();
}

// Walks the pieces in order, reading the files at their recorded sizes.
class TMultipartSource : public THttpBodySource
{
public:
    explicit TMultipartSource(std::vector<TMultipartWriter::TPiece> APieces) : FPieces(std::move(APieces))
    {
        for (const auto &piece : FPieces)
            FSize += PieceSize(piece);
    }

    std::int64_t Size() const override { return FSize; }

    bool Rewind() override
    {
        // The files need no rewinding, because ReadFile() seeks before each read.
        FIndex = 0;
        FOffset = 0;
        return true;
    }

    std::int64_t Read(char *AData, std::int64_t AMax) override
    {
        // A loop, since several empty pieces may follow each other. An empty file that got past it
        // would reach ReadFile() with nothing to read and count as a failure.
        while (FIndex < FPieces.size() && FOffset == PieceSize(FPieces[FIndex])) {
            ++FIndex;
            FOffset = 0;
        }
        if (FIndex == FPieces.size() || AMax <= 0)
            return 0;
        const TMultipartWriter::TPiece &piece = FPieces[FIndex];
        // One call never crosses into the next piece: with byte pieces of 100 and 5000 and AMax
        // 4096, the calls return 100, 4096, 904 and then 0 for the end.
        const std::int64_t wanted = std::min(AMax, PieceSize(piece) - FOffset);
        const std::int64_t got = piece.File ? ReadFile(*piece.File, AData, wanted) : Copy(piece.Bytes, AData, wanted);
        if (got > 0)
            FOffset += got;
        return got;
    }

    QString ErrorText() const override { return FError; }

private:
    std::int64_t Copy(const QByteArray &ABytes, char *AData, std::int64_t ACount) const
    {
        std::memcpy(AData, ABytes.constData() + FOffset, size_t(ACount));
        return ACount;
    }

    std::int64_t ReadFile(QFile &AFile, char *AData, std::int64_t ACount)
    {
        // Body() or another source may have moved the shared file's position since the last chunk.
        const std::int64_t got = AFile.seek(FOffset) ? AFile.read(AData, ACount) : -1;
        // ACount is above zero here, so reading nothing means the file ends before its recorded
        // size. That must become -1, as 0 would pass for the end of the body.
        if (got > 0)
            return got;
        FError = QStringLiteral("The file %1 could not be read while it was sent (%2 of %3 bytes)")
                     .arg(AFile.fileName())
                     .arg(FOffset)
                     .arg(PieceSize(FPieces[FIndex]));
        return -1;
    }

    std::vector<TMultipartWriter::TPiece> FPieces;
    std::int64_t FSize = 0;
    std::size_t FIndex = 0;
    std::int64_t FOffset = 0;
    QString FError;
};

} // namespace

TMultipartWriter::TMultipartWriter()
{
    // 128 random bits, written as 32 hex digits, make a clash with the content so unlikely that
    // the parts are not searched for the boundary.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    FBoundary = "----QuillFormBoundary" + QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
}

TMultipartWriter::TMultipartWriter(const QByteArray &ABoundary) : FBoundary(ABoundary)
{
}

TMultipartWriter::~TMultipartWriter() = default;

void TMultipartWriter::Clear()
{
    FPieces.clear();
}

void TMultipartWriter::Append(const QByteArray &ABytes)
{
    // Bytes after a file need a piece of their own, or they would be sent ahead of the file's
    // content.
    if (FPieces.empty() || FPieces.back().File)
        FPieces.emplace_back();
    FPieces.back().Bytes += ABytes;
}

void TMultipartWriter::AppendHead(const QString &AField)
{
    // The header line is left open, so that the caller can add a file name or end it.
    Append("--" + FBoundary + "\r\nContent-Disposition: form-data; name=" + QuotedName(AField));
}

void TMultipartWriter::AppendDataHead(const QString &AField, const QString &AFileName, const QString &AContentType,
                                      const QString &ACharSet)
{
    AppendHead(AField);
    Append("; filename=" + QuotedName(AFileName) + "\r\n");
    if (!AContentType.isEmpty()) {
        Append("Content-Type: " + AContentType.toUtf8());
        if (!ACharSet.isEmpty())
            Append("; charset=" + ACharSet.toUtf8());
        Append("\r\n");
    }
    // The empty line that ends the headers; the part's content must follow directly.
    Append("\r\n");
}

void TMultipartWriter::AddText(const QString &AField, const QString &AText, TTextPartLayout ALayout)
{
    AddBytes(AField, AText.toUtf8(), ALayout);
}

void TMultipartWriter::AddBytes(const QString &AField, const QByteArray &ABody, TTextPartLayout ALayout)
{
    AppendHead(AField);
    Append(ALayout == TTextPartLayout::Standard ? "\r\n\r\n" : "\r\n\r\n\r\n");
    Append(ABody + "\r\n");
}

void TMultipartWriter::AddData(const QString &AField, const QString &AFileName, const QString &AContentType,
                               const QString &ACharSet, const QByteArray &AData)
{
    AppendDataHead(AField, AFileName, AContentType, ACharSet);
    Append(AData + "\r\n");
}

bool TMultipartWriter::AddFile(const QString &AField, const QString &AFileName, const QString &AContentType,
                               const QString &ACharSet, const QString &APath)
{
    auto file = std::make_shared<QFile>(APath);
    // Both tests come before anything is appended, so a refusal leaves the list unchanged. A
    // sequential file such as a pipe has no size to record and cannot seek.
    if (!file->open(QIODevice::ReadOnly) || file->isSequential())
        return false;
    AppendDataHead(AField, AFileName, AContentType, ACharSet);
    const std::int64_t size = file->size();
    FPieces.push_back({QByteArray(), std::move(file), size});
    Append("\r\n");
    return true;
}

QByteArray TMultipartWriter::ContentType() const
{
    return "multipart/form-data; boundary=" + FBoundary;
}

std::vector<TMultipartWriter::TPiece> TMultipartWriter::Pieces() const
{
    std::vector<TPiece> pieces = FPieces;
    pieces.push_back({"--" + FBoundary + "--\r\n", nullptr, 0});
    return pieces;
}

QByteArray TMultipartWriter::Body() const
{
    QByteArray body;
    for (const TPiece &piece : Pieces()) {
        if (!piece.File) {
            body += piece.Bytes;
        } else if (piece.File->seek(0)) {
            // Reads no more than the recorded size, so bytes added to the file later stay out.
            body += piece.File->read(piece.FileSize);
        }
    }
    return body;
}

std::int64_t TMultipartWriter::Size() const
{
    std::int64_t size = 0;
    for (const TPiece &piece : Pieces())
        size += PieceSize(piece);
    return size;
}

std::shared_ptr<THttpBodySource> TMultipartWriter::Source() const
{
    return std::make_shared<TMultipartSource>(Pieces());
}

} // namespace plat
