/*
 * Encodes and decodes the payload of a workbook record: little-endian numbers, single bits and
 * counted text at byte positions. Numbers go through ReadLE and WriteLE to Read and Write, which
 * hold the bounds checks, so the typed accessors need none. Text goes through WriteCountedText and
 * ReadCountedText, which work on raw pointers. Only Resize, SetData and WriteTextAtEnd change the
 * payload's size; Write never makes it grow.
 */
#include "GxDataRecord.h"

#include "Exception.h"
#include "GxWriter.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// The largest count that fits the field: 255 characters for cw8, 65535 for cw16.
int MaxCount(TGxCountWidth AWidth)
{
    return AWidth == TGxCountWidth::cw8 ? 0xFF : 0xFFFF;
}

// Read zero-fills what lies past the end before the conversion, so a number cut by the end loses
// its high bytes: ReadCardinal(2) on the payload 11 22 33 44 gives 0x00004433.
template<typename T>
T ReadLE(const TGxDataRecord &ARecord, int APos)
{
    uchar bytes[sizeof(T)];
    ARecord.Read(bytes, APos, int(sizeof(T)));
    return qFromLittleEndian<T>(bytes);
}

template<typename T>
void WriteLE(TGxDataRecord &ARecord, int APos, T AValue)
{
    uchar bytes[sizeof(T)];
    qToLittleEndian<T>(AValue, bytes);
    ARecord.Write(bytes, APos, int(sizeof(T)));
}

// The x87 extended value occupies the first ten bytes of a long double.
constexpr int ExtendedSize = 10;
static_assert(sizeof(long double) >= ExtendedSize);

} // namespace

// The count is in UTF-16 units, so a surrogate pair counts as two. "AB" with cw16 takes 2 + 2 * 2
// = 6 bytes: 02 00 41 00 42 00. The length check comes before any byte is written.
int WriteCountedText(TGxCountWidth AWidth, const QString &AText, char *ATarget)
{
    const int count = int(AText.size());
    if (count > MaxCount(AWidth))
        throw EWriteError(QStringLiteral("Text of %1 characters is too long for its count field").arg(count));
    const int prefix = int(AWidth);
    if (ATarget) {
        if (AWidth == TGxCountWidth::cw8)
            *ATarget = char(count);
        else
            qToLittleEndian<quint16>(quint16(count), ATarget);
        qToLittleEndian<quint16>(AText.utf16(), count, ATarget + prefix);
    }
    return prefix + 2 * count;
}

QString ReadCountedText(TGxCountWidth AWidth, const char *&ACursor, const char *AEnd)
{
    const int prefix = int(AWidth);
    // With no room for the count itself, the cursor still goes to AEnd, so a caller reading
    // several texts in a row gets empty ones from here on.
    if (!ACursor || AEnd - ACursor < prefix) {
        ACursor = AEnd;
        return {};
    }
    const int count = AWidth == TGxCountWidth::cw8 ? int(uchar(*ACursor)) : int(qFromLittleEndian<quint16>(ACursor));
    ACursor += prefix;
    // The count comes from the data and may exceed what is left. With a count of 5 and 7 bytes
    // left, 3 whole characters are read and the cursor moves min(10, 7) = 7 bytes, past the odd
    // byte, to AEnd.
    const int available = std::min<qsizetype>(count, (AEnd - ACursor) / 2);
    QString text(available, Qt::Uninitialized);
    qFromLittleEndian<quint16>(ACursor, available, text.data());
    ACursor += std::min<qsizetype>(2 * qsizetype(count), AEnd - ACursor);
    return text;
}

TGxDataRecord::TGxDataRecord(std::uint16_t AID, std::int32_t ADataSize)
    : FData(std::max(ADataSize, 0), '\0')
    , FID(AID)
{
}

TGxDataRecord::~TGxDataRecord() = default;

// Only payloads are compared; two records with different identifiers or sheet versions can be
// equal.
bool TGxDataRecord::IsEqual(const TGxDataRecord &ARecord) const
{
    return FData == ARecord.FData;
}

void TGxDataRecord::Save(TGxWriter &AWriter)
{
    AWriter.WriteRecord(*this);
}

void TGxDataRecord::Read(void *ABuffer, int APos, int ACount) const
{
    // Clearing the whole buffer first gives every early return and every partial copy its zeros.
    std::memset(ABuffer, 0, size_t(std::max(ACount, 0)));
    if (APos < 0 || APos >= FData.size() || ACount <= 0)
        return;
    std::memcpy(ABuffer, FData.constData() + APos, size_t(std::min<qsizetype>(ACount, FData.size() - APos)));
}

void TGxDataRecord::Write(const void *ABuffer, int APos, int ACount)
{
    if (APos < 0 || APos >= FData.size() || ACount <= 0)
        return;
    std::memcpy(FData.data() + APos, ABuffer, size_t(std::min<qsizetype>(ACount, FData.size() - APos)));
}

std::uint8_t TGxDataRecord::ReadByte(int APos) const { return ReadLE<quint8>(*this, APos); }
std::uint16_t TGxDataRecord::ReadWord(int APos) const { return ReadLE<quint16>(*this, APos); }
std::uint32_t TGxDataRecord::ReadCardinal(int APos) const { return ReadLE<quint32>(*this, APos); }
std::int32_t TGxDataRecord::ReadInteger(int APos) const { return ReadLE<qint32>(*this, APos); }
double TGxDataRecord::ReadDouble(int APos) const { return ReadLE<double>(*this, APos); }
void TGxDataRecord::Writebyte(int APos, std::uint8_t AValue) { WriteLE<quint8>(*this, APos, AValue); }
void TGxDataRecord::WriteWord(int APos, std::uint16_t AValue) { WriteLE<quint16>(*this, APos, AValue); }
void TGxDataRecord::WriteCardinal(int APos, std::uint32_t AValue) { WriteLE<quint32>(*this, APos, AValue); }
void TGxDataRecord::WriteInteger(int APos, std::int32_t AValue) { WriteLE<qint32>(*this, APos, AValue); }
void TGxDataRecord::WriteDouble(int APos, double AValue) { WriteLE<double>(*this, APos, AValue); }

long double TGxDataRecord::ReadExtended(int APos) const
{
    // Starts at zero because Read fills just the first ten bytes; a long double may have padding
    // after them.
    long double value = 0;
    Read(&value, APos, ExtendedSize);
    return value;
}

void TGxDataRecord::WriteExtended(int APos, long double AValue)
{
    Write(&AValue, APos, ExtendedSize);
}

// The bit belongs to the 16-bit word at APos: the word is read, changed and written back, so its
// other bits stay.
void TGxDataRecord::WriteBit(int APos, int ABit, bool AValue)
{
    const quint16 mask = quint16(1u << ABit);
    WriteWord(APos, AValue ? quint16(ReadWord(APos) | mask) : quint16(ReadWord(APos) & ~mask));
}

QString TGxDataRecord::ReadText(int APos, TGxCountWidth AWidth, int *ANext) const
{
    const char *end = FData.constData() + FData.size();
    // A position outside the payload becomes a null cursor, which ReadCountedText turns into an
    // empty text and the end position; ANext then receives the payload size.
    const char *cursor = APos >= 0 && APos < FData.size() ? FData.constData() + APos : nullptr;
    QString text = ReadCountedText(AWidth, cursor, end);
    if (ANext)
        *ANext = int(cursor - FData.constData());
    return text;
}

void TGxDataRecord::WriteTextAtEnd(int APos, const QString &AText, TGxCountWidth AWidth)
{
    // Measuring first also lets a too long text throw while the record is still unchanged. The
    // target pointer is taken only after Resize, which may move the buffer.
    const int size = WriteCountedText(AWidth, AText, nullptr);
    Resize(APos + size);
    WriteCountedText(AWidth, AText, FData.data() + APos);
}

void TGxDataRecord::Resize(int ASize)
{
    const qsizetype old = FData.size();
    FData.resize(std::max(ASize, 0));
    // QByteArray::resize leaves added bytes uninitialized, so they are cleared here.
    if (FData.size() > old)
        std::memset(FData.data() + old, 0, size_t(FData.size() - old));
}
