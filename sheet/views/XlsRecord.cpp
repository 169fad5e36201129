/*
 * Holds the bytes of one BIFF8 record and gives bounds-checked, little-endian access to them, so a
 * bad offset in a damaged file raises EReadError instead of reading past the buffer. TXlsReader
 * creates a record at its declared size, fills it and then attaches the CONTINUE records that
 * follow it. TXlsContinuedReader walks the record and that chain as one run of bytes, with a
 * special rule for text split between blocks. The string functions at the end size, write and read
 * counted texts inside a single record, and the last two map cell error codes to their texts and
 * back.
 */
#include "XlsRecord.h"

#include "Exception.h"
#include "XlsWriter.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace {

constexpr std::uint8_t XlsOptionWide = 0x01;
constexpr std::uint8_t XlsOptionPhonetic = 0x04;
constexpr std::uint8_t XlsOptionRichText = 0x08;

// ABytes must hold ACount bytes, or twice that when AWide is set; callers check this first. Narrow
// characters are the low bytes of UTF-16 units, which is exactly Latin-1.
QString XlsTextFromBytes(const char *ABytes, int ACount, bool AWide)
{
    if (!AWide)
        return QString::fromLatin1(ABytes, ACount);
    QString text(ACount, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(ABytes, ACount, text.data());
    return text;
}

} // namespace

void RaiseXlsReadFault()
{
    throw EReadError(QStringLiteral("读取记录出错"));
}

void RaiseXlsInvalidRecord(std::uint16_t AID)
{
    throw EReadError(QStringLiteral("0x%1 记录无效").arg(QString::number(AID, 16).toUpper()));
}

// The data starts zero-filled, and a negative size gives an empty record.
TXlsRecord::TXlsRecord(std::uint16_t AID, std::int32_t ADataSize)
    : FData(qMax(ADataSize, 0), '\0'), FID(AID)
{
}

TXlsRecord::~TXlsRecord() = default;

void TXlsRecord::Save(TXlsWriter &AWriter)
{
    AWriter.WriteRecord(*this);
}

// A prefix test: true when ARecord begins with all bytes of this record. It is therefore not
// symmetric, an empty record matches every other, and the identifiers are not compared.
bool TXlsRecord::IsEqual(const TXlsRecord &ARecord) const
{
    return ARecord.DataSize() >= DataSize()
           && std::memcmp(FData.constData(), ARecord.FData.constData(), std::size_t(DataSize())) == 0;
}

void TXlsRecord::SetDataSize(std::int32_t ANewSize)
{
    if (ANewSize != DataSize())
        FData.resize(qMax(ANewSize, 0), '\0');
}

// Takes ownership of the whole chain in one call; once a non-empty chain is attached, a second
// call raises EPlainError.
void TXlsRecord::AttachContinues(std::vector<std::unique_ptr<TContinueRecord>> AChain)
{
    if (!FContinues.empty())
        throw EPlainError(QStringLiteral("试图在一个记录上添加多个CONTINUE记录"));
    FContinues = std::move(AChain);
}

void TXlsRecord::CheckRange(qint64 APos, qint64 ACount) const
{
    // The sum is formed in 64 bits, so two large int arguments cannot wrap round and pass. A count
    // of 0 is valid even at the very end of the data.
    if (APos < 0 || ACount < 0 || APos + ACount > FData.size())
        RaiseXlsReadFault();
}

void TXlsRecord::Read(void *ABuffer, int APos, int ACount) const
{
    CheckRange(APos, ACount);
    if (ACount > 0)
        std::memcpy(ABuffer, FData.constData() + APos, std::size_t(ACount));
}

void TXlsRecord::Write(const void *ABuffer, int APos, int ACount)
{
    CheckRange(APos, ACount);
    if (ACount > 0)
        std::memcpy(FData.data() + APos, ABuffer, std::size_t(ACount));
}

QByteArray TXlsRecord::ReadBytes(int APos, int ACount) const
{
    CheckRange(APos, ACount);
    return FData.mid(APos, ACount);
}

std::uint8_t TXlsRecord::ReadByte(int APos) const
{
    CheckRange(APos, 1);
    return std::uint8_t(FData[APos]);
}

std::uint16_t TXlsRecord::ReadWord(int APos) const
{
    CheckRange(APos, 2);
    return qFromLittleEndian<quint16>(FData.constData() + APos);
}

std::int32_t TXlsRecord::ReadInteger(int APos) const
{
    return std::int32_t(ReadCardinal(APos));
}

std::uint32_t TXlsRecord::ReadCardinal(int APos) const
{
    CheckRange(APos, 4);
    return qFromLittleEndian<quint32>(FData.constData() + APos);
}

double TXlsRecord::ReadDouble(int APos) const
{
    CheckRange(APos, 8);
    const quint64 bits = qFromLittleEndian<quint64>(FData.constData() + APos);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void TXlsRecord::Writebyte(int APos, std::uint8_t AValue)
{
    Write(&AValue, APos, 1);
}

void TXlsRecord::WriteWord(int APos, std::uint16_t AValue)
{
    const auto bytes = qToLittleEndian<quint16>(AValue);
    Write(&bytes, APos, 2);
}

void TXlsRecord::WriteInteger(int APos, std::int32_t AValue)
{
    WriteCardinal(APos, std::uint32_t(AValue));
}

void TXlsRecord::WriteCardinal(int APos, std::uint32_t AValue)
{
    const auto bytes = qToLittleEndian<quint32>(AValue);
    Write(&bytes, APos, 4);
}

void TXlsRecord::WriteDouble(int APos, double AValue)
{
    quint64 bits;
    std::memcpy(&bits, &AValue, sizeof bits);
    const auto bytes = qToLittleEndian(bits);
    Write(&bytes, APos, 8);
}

// FBytesAfter[i] is the number of bytes in the blocks behind block i, where block 0 is the record
// itself. A record with CONTINUE records of 8 and 5 bytes gives 13, 5, 0. APos may equal the data
// size; reading then starts in the first CONTINUE.
TXlsContinuedReader::TXlsContinuedReader(const TXlsRecord &ARecord, int APos)
    : FRecord(ARecord), FBytesAfter(ARecord.Continues().size() + 1, 0), FPos(APos)
{
    const auto &chain = ARecord.Continues();
    for (std::size_t i = chain.size(); i > 0; --i)
        FBytesAfter[i - 1] = FBytesAfter[i] + chain[i - 1]->DataSize();
    if (APos < 0 || APos > ARecord.DataSize())
        RaiseXlsReadFault();
}

const TXlsRecord &TXlsContinuedReader::CurrentBlock() const
{
    return FBlock == 0 ? FRecord : *FRecord.Continues()[FBlock - 1];
}

int TXlsContinuedReader::CurrentLeft() const
{
    return CurrentBlock().DataSize() - FPos;
}

bool TXlsContinuedReader::NextBlock()
{
    if (FBlock >= FRecord.Continues().size())
        return false;
    ++FBlock;
    FPos = 0;
    return true;
}

// Counts raw bytes, including the option bytes that split texts put at the start of later blocks.
qint64 TXlsContinuedReader::BytesLeft() const
{
    return CurrentLeft() + FBytesAfter[FBlock];
}

QByteArray TXlsContinuedReader::ReadBytes(qint64 ACount)
{
    // Checked before reserving, so a huge count from the file cannot cause a huge allocation.
    if (ACount < 0 || ACount > BytesLeft())
        RaiseXlsReadFault();
    QByteArray bytes;
    bytes.reserve(ACount);
    while (bytes.size() < ACount) {
        // An empty CONTINUE yields a take of 0, and the next pass steps over it.
        if (CurrentLeft() == 0 && !NextBlock())
            RaiseXlsReadFault();
        const int take = int(qMin<qint64>(CurrentLeft(), ACount - bytes.size()));
        bytes.append(CurrentBlock().Data().constData() + FPos, take);
        FPos += take;
    }
    return bytes;
}

std::uint8_t TXlsContinuedReader::ReadByte()
{
    return std::uint8_t(ReadBytes(1)[0]);
}

std::uint16_t TXlsContinuedReader::ReadWord()
{
    return qFromLittleEndian<quint16>(ReadBytes(2).constData());
}

std::uint32_t TXlsContinuedReader::ReadCardinal()
{
    return qFromLittleEndian<quint32>(ReadBytes(4).constData());
}

// ACount is in characters, not bytes. AWasWide reports whether any part was stored wide, since
// each block may switch the width.
QString TXlsContinuedReader::ReadText(int ACount, bool AWide, bool *AWasWide)
{
    QString text;
    bool wasWide = AWide;
    while (text.size() < ACount) {
        const int charSize = AWide ? 2 : 1;
        // Only whole characters are taken: with 7 bytes left and wide text, take is 3 and the odd
        // byte is dropped when the next block starts.
        const int take = qMin(CurrentLeft() / charSize, int(ACount - text.size()));
        if (take == 0) {
            // The characters go on in the next CONTINUE, behind a new option byte.
            if (!NextBlock() || CurrentLeft() == 0)
                RaiseXlsReadFault();
            AWide = (CurrentBlock().ReadByte(0) & XlsOptionWide) != 0;
            wasWide = wasWide || AWide;
            FPos = 1;
            continue;
        }
        text += XlsTextFromBytes(CurrentBlock().Data().constData() + FPos, take, AWide);
        FPos += take * charSize;
    }
    if (AWasWide)
        *AWasWide = wasWide;
    return text;
}

// Three characters with a 2-byte count need 2 + 1 + 6 = 9 bytes; an empty text is the count alone,
// without an option byte.
int GetXlsStringSize(int ALenSize, const QString &AText)
{
    const qsizetype limit = ALenSize == 1 ? 0xFF : 0xFFFF;
    if (AText.size() > limit)
        throw EWriteError(QStringLiteral("无效字符记录"));
    return AText.isEmpty() ? ALenSize : ALenSize + 1 + 2 * int(AText.size());
}

void WriteXlsString(int ALenSize, const QString &AText, char *ABuffer)
{
    // Called only for its length check, which raises before anything is written. ABuffer must have
    // room for the size it returns.
    GetXlsStringSize(ALenSize, AText);
    if (ALenSize == 1)
        ABuffer[0] = char(AText.size());
    else
        qToLittleEndian<quint16>(quint16(AText.size()), ABuffer);
    if (AText.isEmpty())
        return;
    ABuffer[ALenSize] = char(XlsOptionWide);
    qToLittleEndian<char16_t>(AText.utf16(), AText.size(), ABuffer + ALenSize + 1);
}

// For a wide, rich text of 3 characters with a 2-byte count, the characters start at APos + 5 and
// ANextPos becomes APos + 11. Formatting runs and phonetic data stand behind the characters, so
// ANextPos points at them, not past them.
QString ReadXlsString(int ALenSize, const TXlsRecord &ARecord, int APos, int *ANextPos)
{
    const int count = ALenSize == 1 ? ARecord.ReadByte(APos) : ARecord.ReadWord(APos);
    int pos = APos + ALenSize;
    if (count == 0 && pos == ARecord.DataSize()) {
        // An empty text as written here: the count alone.
        if (ANextPos)
            *ANextPos = pos;
        return {};
    }
    const std::uint8_t options = ARecord.ReadByte(pos++);
    if (options & XlsOptionRichText)
        pos += 2;
    if (options & XlsOptionPhonetic)
        pos += 4;
    const bool wide = (options & XlsOptionWide) != 0;
    const int size = count * (wide ? 2 : 1);
    const QByteArray bytes = ARecord.ReadBytes(pos, size);
    if (ANextPos)
        *ANextPos = pos + size;
    return XlsTextFromBytes(bytes.constData(), count, wide);
}

namespace {

// Must list the same codes as the switch in ErrorCodeToText; a code missing here is not found by
// its text.
constexpr std::uint8_t ErrorCodes[] = {0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A};

} // namespace

std::optional<std::uint8_t> ErrorTextToCode(const QString &AText)
{
    for (const std::uint8_t code : ErrorCodes)
        if (ErrorCodeToText(code) == AText)
            return code;
    return std::nullopt;
}

QString ErrorCodeToText(std::uint8_t ACode)
{
    switch (ACode) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#???");
    }
}
