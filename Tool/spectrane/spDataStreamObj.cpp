#include "spDataStreamObj.h"

#include "Exception.h"
#include "spCipherBase64.h"
#include "spString.h"
#include "spStringBuilder.h"

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr std::uint32_t PieceSize = 1024;

// Feeds AConsume the stream's bytes from position 0 in pieces, then puts the
// position back where it was.
void ReadPieces(IStreamSupport *AStream, const std::function<void(const std::uint8_t *, std::uint32_t)> &AConsume)
{
    const std::uint32_t saved = AStream->GetPos();
    AStream->SetPos(0);
    std::uint8_t piece[PieceSize];
    for (std::uint32_t got; (got = AStream->Read(piece, PieceSize)) > 0;)
        AConsume(piece, got);
    AStream->SetPos(saved);
}

// The stream's bytes as one region: its own when it offers one.
template <class Encode>
QString EncodeStream(IStreamSupport *AStream, Encode AEncode)
{
    if (auto *buffer = dynamic_cast<IBufferSupport *>(AStream))
        return AEncode(buffer->GetBuffer(), buffer->GetBufferSize());
    std::vector<std::uint8_t> bytes;
    ReadPieces(AStream, [&](const std::uint8_t *AData, std::uint32_t ASize) {
        bytes.insert(bytes.end(), AData, AData + ASize);
    });
    return AEncode(bytes.data(), std::uint32_t(bytes.size()));
}

[[noreturn]] void RaiseUnsupported(const QString &AEncoding)
{
    throw EPlainError(QStringLiteral("Unsupported encoding \"%1\"").arg(AEncoding));
}

} // namespace

QString TspDataEncoding::EncodeBase64(const void *AData, std::uint32_t ASize)
{
    QByteArray text(qsizetype(TspCipherCustomBase64::GetBase64Length(ASize)), Qt::Uninitialized);
    TspCipherBase64Encrypt encoder(nullptr, '=', StreamCharSet);
    const std::uint32_t written = encoder.UpdateData(AData, ASize, text.data(), std::uint32_t(text.size()));
    encoder.FinalData(text.data() + written, std::uint32_t(text.size()) - written);
    return QString::fromLatin1(text);
}

QString TspDataEncoding::EncodeStreamBase64(IStreamSupport *AStream)
{
    return EncodeStream(AStream, &EncodeBase64);
}

QString TspDataEncoding::EncodeHex(const void *AData, std::uint32_t ASize)
{
    return TspString::BinToStr(AData, int(ASize));
}

QString TspDataEncoding::EncodeStreamHex(IStreamSupport *AStream)
{
    return EncodeStream(AStream, &EncodeHex);
}

void TspDataEncoding::WriteMemoryData(TspStringBuilder &ABuilder, const void *AData, std::uint32_t ASize,
                                      const QString &AEncoding)
{
    if (AEncoding == u"base64")
        ABuilder.Append(EncodeBase64(AData, ASize));
    else if (AEncoding == u"hex")
        ABuilder.Append(EncodeHex(AData, ASize));
    else
        RaiseUnsupported(AEncoding);
}

void TspDataEncoding::WriteStreamData(TspStringBuilder &ABuilder, IStreamSupport *AStream, const QString &AEncoding)
{
    if (AEncoding == u"base64")
        ABuilder.Append(EncodeStreamBase64(AStream));
    else if (AEncoding == u"hex")
        ABuilder.Append(EncodeStreamHex(AStream));
    else
        RaiseUnsupported(AEncoding);
}

void TspDataEncoding::AppendMember(TspStringBuilder &ABuilder, const QString &AName, const QString &AText,
                                   TspJsonEscape AEscape)
{
    ABuilder.Append(u'"');
    ABuilder.Append(AName);
    ABuilder.Append(QStringLiteral("\":\""));
    if (AEscape == TspJsonEscape::Full)
        ABuilder.AppendJsonStr(AText);
    else
        ABuilder.AppendMinimalJsonStr(AText);
    ABuilder.Append(u'"');
}

TspDataStreamObj::TspDataStreamObj(const void *ASource, std::uint32_t ASize, const QString &AContentType,
                                   const QString &AEncoding)
    : TspMemoryStream(ASize, ASource), FContentType(AContentType), FEncoding(AEncoding)
{
}

TspRef<IStreamSupport> TspDataStreamObj::GetStream(ITaskService *, IDataNotifySupport *)
{
    return static_cast<IStreamSupport *>(this);
}

void TspDataStreamObj::WriteObject(TspStringBuilder &ABuilder, TspJsonEscape AEscape)
{
    ABuilder.Append(u'{');
    TspDataEncoding::AppendMember(ABuilder, QStringLiteral("content-type"), FContentType, AEscape);
    if (!FEncoding.isEmpty()) {
        ABuilder.Append(u',');
        TspDataEncoding::AppendMember(ABuilder, QStringLiteral("encoding"), FEncoding, AEscape);
        if (GetSize() > 0) {
            ABuilder.Append(QStringLiteral(",\"data\":\""));
            TspDataEncoding::WriteMemoryData(ABuilder, Memory(), GetSize(), FEncoding);
            ABuilder.Append(u'"');
        }
    }
    ABuilder.Append(u'}');
}

void TspDataStreamObj::WriteJson(TspStringBuilder &ABuilder)
{
    WriteObject(ABuilder, TspJsonEscape::Full);
}

void TspDataStreamObj::WriteMinimalJson(TspStringBuilder &ABuilder)
{
    WriteObject(ABuilder, TspJsonEscape::Minimal);
}

QString TspDataStreamObj::AsJSON() { return spJsonText(*this, TspJsonEscape::Full); }

QString TspDataStreamObj::AsString() { return spJsonText(*this, TspJsonEscape::Minimal); }

bool TspDataStreamObj::IsEqual(IDataSupport *AData)
{
    TspRef<IDataStream> other = AData ? AData->AsStream() : nullptr;
    if (!other || other->GetContentType() != FContentType)
        return false;
    TspRef<IStreamSupport> stream = other->GetStream(nullptr, nullptr);
    if (!stream)
        return GetSize() == 0;
    if (stream.get() == static_cast<IStreamSupport *>(this))
        return true;
    return stream->GetSize() == GetSize() && SameBytes(stream.get());
}

bool TspDataStreamObj::SameBytes(IStreamSupport *AOther)
{
    if (auto *buffer = dynamic_cast<IBufferSupport *>(AOther))
        return GetSize() == 0 || std::memcmp(buffer->GetBuffer(), Memory(), GetSize()) == 0;
    std::uint32_t offset = 0;
    bool same = true;
    ReadPieces(AOther, [&](const std::uint8_t *AData, std::uint32_t ASize) {
        same = same && offset + ASize <= GetSize() && std::memcmp(Memory() + offset, AData, ASize) == 0;
        offset += ASize;
    });
    return same && offset == GetSize();
}
