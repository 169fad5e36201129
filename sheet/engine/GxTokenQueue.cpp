/*
 * Packs formula tokens into one growing byte array and reads them back, sizing each token from its
 * kind byte so a walk can step to the next. Writing and the queue's own reading share the cursor
 * FPosition, so First has to rewind it in between. FLastPosition stays at the start of the token
 * begun last, whose first integer can thus be changed while writing goes on. KeepForWalks comes
 * before each change, because registered readers hold only a bare view of the bytes.
 */
#include "GxTokenQueue.h"

#include "GxTokenBytes_p.h"

#include <algorithm>
#include <cstring>

using namespace gxtoken;

namespace {

// Operand bytes that follow the kind byte at APos (the length of a text is
// read from the stream).
qsizetype OperandSize(QByteArrayView ABytes, qsizetype APos)
{
    const auto kind = static_cast<TGxTokenType>(ABytes[APos]);
    switch (kind) {
    case ttFunc:
    case ttVariable:
        return 4;
    case ttFuncVar:
    case ttObjectFunc:
        return 8;
    case ttRef:
    case tt3dRef:
        return PointerSize + 1;
    case ttArea:
    case tt3dArea:
        return PointerSize + 2;
    case ttNumber:
    case ttDate:
    case ttDateTime:
        return ExtendedSize;
    case ttString:
    case ttIdentifier:
        // The length prefix takes 4 bytes and counts bytes, not characters: "AB" gives 4 + 4 = 8.
        // A negative length counts as 0, so a step never goes backwards.
        return 4 + std::max(0, ReadAt<std::int32_t>(ABytes, APos + 1));
    case ttBoolean:
        return 1;
    case ttError:
        return 6 + std::max(0, ReadAt<std::int32_t>(ABytes, APos + 3));
    case ttObject:
        return PointerSize;
    default:
        return 0;
    }
}

} // namespace

// Puts itself at the head of the queue's list of walks. The view in FBytes counts no reference, so
// through this entry the queue finds the reader before its bytes change.
TGxTokenReader::TGxTokenReader(const TGxTokenQueue &AQueue)
    : FBytes(AQueue.FStream), FPosition(0), FQueue(&AQueue), FOuter(AQueue.FWalks.Innermost)
{
    AQueue.FWalks.Innermost = this;
}

// Hands the head of the list back to the enclosing walk, so readers of one queue must end in
// reverse order of creation, and before the queue does.
TGxTokenReader::~TGxTokenReader()
{
    if (FQueue)
        FQueue->FWalks.Innermost = FOuter;
}

// Checks that ASize bytes follow the kind byte, not that the kind fits; callers test CurType for
// that. A number at 0 needs 1 + 10 = 11 bytes; with 10 the outputs stay untouched.
template <typename Access> bool TGxTokenReader::AtToken(qsizetype ASize, Access AAccess) const
{
    if (Eof() || FPosition + 1 + ASize > FBytes.size())
        return false;
    AAccess(FPosition + 1);
    return true;
}

qsizetype TGxTokenReader::TokenSize() const
{
    return Eof() ? 0 : 1 + OperandSize(FBytes, FPosition);
}

bool TGxTokenReader::PeekInteger(std::int32_t &AValue) const
{
    return AtToken(4, [&](qsizetype AAt) {
        AValue = ReadAt<std::int32_t>(FBytes, AAt);
    });
}

bool TGxTokenReader::PeekFunction(std::int32_t &ANumber, std::int32_t &ACount) const
{
    return AtToken(8, [&](qsizetype AAt) {
        ANumber = ReadAt<std::int32_t>(FBytes, AAt);
        ACount = ReadAt<std::int32_t>(FBytes, AAt + 4);
    });
}

bool TGxTokenReader::PeekNumber(long double &AValue) const
{
    return AtToken(ExtendedSize, [&](qsizetype AAt) {
        AValue = ReadExtended(FBytes, AAt);
    });
}

bool TGxTokenReader::PeekString(QString &AText) const
{
    // Only the length prefix is required: text cut short still succeeds, with the part that is
    // there.
    return AtToken(4, [&](qsizetype AAt) {
        const auto length = ReadAt<std::int32_t>(FBytes, AAt);
        AText = ReadText(FBytes, AAt + 4, length);
    });
}

bool TGxTokenReader::PeekBoolean(bool &AValue) const
{
    return AtToken(1, [&](qsizetype AAt) {
        AValue = FBytes[AAt] != 0;
    });
}

bool TGxTokenReader::PeekObject(TGxComObject *&AObject) const
{
    return AtToken(PointerSize, [&](qsizetype AAt) {
        AObject = ReadPointer<TGxComObject>(FBytes, AAt);
    });
}

bool TGxTokenReader::PeekRef(TGxValue *&ACell, TGxRefAbsFlags &AFlags) const
{
    return AtToken(PointerSize + 1, [&](qsizetype AAt) {
        ACell = ReadPointer<TGxValue>(FBytes, AAt);
        AFlags = ReadAt<TGxRefAbsFlags>(FBytes, AAt + PointerSize);
    });
}

bool TGxTokenReader::PeekArea(TGxArea *&AArea, TGxRefAbsFlags &ALeftTop, TGxRefAbsFlags &ARightBottom) const
{
    return AtToken(PointerSize + 2, [&](qsizetype AAt) {
        AArea = ReadPointer<TGxArea>(FBytes, AAt);
        ALeftTop = ReadAt<TGxRefAbsFlags>(FBytes, AAt + PointerSize);
        ARightBottom = ReadAt<TGxRefAbsFlags>(FBytes, AAt + PointerSize + 1);
    });
}

bool TGxTokenReader::PeekError(std::uint16_t &ACode, QString &AText) const
{
    return AtToken(6, [&](qsizetype AAt) {
        ACode = ReadAt<std::uint16_t>(FBytes, AAt);
        const auto length = ReadAt<std::int32_t>(FBytes, AAt + 2);
        AText = ReadText(FBytes, AAt + 6, length);
    });
}

// A walk that shares the bytes makes the change that follows detach from
// them, so the walk reads on what it started with.
void TGxTokenQueue::KeepForWalks()
{
    for (TGxTokenReader *walk = FWalks.Innermost; walk; walk = walk->FOuter) {
        // A reader that already holds bytes keeps them: its view points into them, and swapping in
        // the newer ones could free the buffer under it.
        if (walk->FKept.isNull())
            walk->FKept = FStream;
    }
}

TGxTokenQueue &TGxTokenQueue::operator=(const TGxTokenQueue &AOther)
{
    // FWalks is left out of the copy below: readers of this queue stay registered here and go on
    // over the old bytes.
    KeepForWalks();
    FHasFunctionColumn = AOther.FHasFunctionColumn;
    FHasFunctionRow = AOther.FHasFunctionRow;
    FStream = AOther.FStream;
    FPosition = AOther.FPosition;
    FLastPosition = AOther.FLastPosition;
    return *this;
}

void TGxTokenQueue::BeginToken(TGxTokenType AKind)
{
    // Marks the start before the kind byte moves the cursor. AddInteger skips this step, so after
    // a function's count LastCurType and ReplaceAtLast still refer to the function.
    FLastPosition = FPosition;
    Write(static_cast<std::uint8_t>(AKind));
}

void TGxTokenQueue::WriteBytes(const void *AData, qsizetype ASize)
{
    KeepForWalks();
    const qsizetype end = FPosition + ASize;
    if (end > FStream.size())
        FStream.resize(end);
    std::memcpy(FStream.data() + FPosition, AData, std::size_t(ASize));
    FPosition = end;
}

template <typename T> void TGxTokenQueue::Write(const T &AValue)
{
    WriteBytes(&AValue, sizeof(T));
}

void TGxTokenQueue::WriteText(const QString &AText)
{
    const qsizetype byteLength = AText.size() * 2;
    Write(static_cast<std::int32_t>(byteLength));
    WriteBytes(AText.utf16(), byteLength);
}

void TGxTokenQueue::Add(TGxTokenType AKind)
{
    BeginToken(AKind);
}

// For ttFuncVar and ttObjectFunc, AddInteger must follow with the count; without it TokenSize,
// which takes 8 operand bytes for them, would run into the next token.
void TGxTokenQueue::Add(TGxTokenType AKind, std::int32_t AValue)
{
    BeginToken(AKind);
    Write(AValue);
}

void TGxTokenQueue::AddNumber(TGxTokenType AKind, long double AValue)
{
    BeginToken(AKind);
    // Not Write, which would store the padding of the long double too and break the 10-byte size
    // that OperandSize steps by.
    WriteBytes(&AValue, ExtendedSize);
}

void TGxTokenQueue::AddString(TGxTokenType AKind, const QString &AText)
{
    BeginToken(AKind);
    WriteText(AText);
}

void TGxTokenQueue::AddBoolean(TGxTokenType AKind, bool AValue)
{
    BeginToken(AKind);
    Write(static_cast<std::uint8_t>(AValue));
}

void TGxTokenQueue::AddObject(TGxTokenType AKind, TGxComObject *AObject)
{
    BeginToken(AKind);
    Write(reinterpret_cast<std::uintptr_t>(AObject));
}

void TGxTokenQueue::AddInteger(std::int32_t AValue)
{
    Write(AValue);
}

void TGxTokenQueue::AddError(std::uint16_t ACode, const QString &AText)
{
    BeginToken(ttError);
    Write(ACode);
    WriteText(AText);
}

void TGxTokenQueue::AddRef(TGxTokenType AKind, TGxValue *ACell, TGxRefAbsFlags AFlags)
{
    BeginToken(AKind);
    Write(reinterpret_cast<std::uintptr_t>(ACell));
    Write(AFlags);
}

void TGxTokenQueue::AddArea(TGxTokenType AKind, TGxArea *AArea, TGxRefAbsFlags ALeftTop,
                            TGxRefAbsFlags ARightBottom)
{
    BeginToken(AKind);
    Write(reinterpret_cast<std::uintptr_t>(AArea));
    Write(ALeftTop);
    Write(ARightBottom);
}

template <typename Access> bool TGxTokenQueue::AtToken(qsizetype ASize, Access AAccess) const
{
    if (Eof() || OperandOffset() + ASize > FStream.size())
        return false;
    AAccess(OperandOffset());
    return true;
}

bool TGxTokenQueue::Replace(std::int32_t AValue)
{
    KeepForWalks();
    return AtToken(4, [&](qsizetype AAt) {
        WriteAt(FStream, AAt, AValue);
    });
}

bool TGxTokenQueue::ReplaceRef(TGxValue *ACell)
{
    // Only the pointer is overwritten; the flags byte behind it stays.
    KeepForWalks();
    return AtToken(PointerSize, [&](qsizetype AAt) {
        WriteAt(FStream, AAt, reinterpret_cast<std::uintptr_t>(ACell));
    });
}

bool TGxTokenQueue::ReplaceArea(TGxArea *AArea)
{
    KeepForWalks();
    return AtToken(PointerSize, [&](qsizetype AAt) {
        WriteAt(FStream, AAt, reinterpret_cast<std::uintptr_t>(AArea));
    });
}

TGxTokenType TGxTokenQueue::LastCurType() const
{
    if (FLastPosition >= FStream.size())
        return ttEof;
    return static_cast<TGxTokenType>(FStream.at(FLastPosition));
}

bool TGxTokenQueue::PeekAtLast(std::int32_t &AValue) const
{
    if (FLastPosition + 5 > FStream.size())
        return false;
    AValue = ReadAt<std::int32_t>(FStream, FLastPosition + 1);
    return true;
}

// FPosition does not move, so tokens can be added on after the change.
bool TGxTokenQueue::ReplaceAtLast(std::int32_t AValue)
{
    KeepForWalks();
    if (FLastPosition + 5 > FStream.size())
        return false;
    WriteAt(FStream, FLastPosition + 1, AValue);
    return true;
}

void TGxTokenQueue::Move(qsizetype AOldSize, qsizetype ANewSize)
{
    KeepForWalks();
    // Going from 5 to 9 bytes puts 4 zero bytes behind the old token; going from 9 to 5 drops its
    // last 4.
    if (ANewSize > AOldSize)
        FStream.insert(FPosition + AOldSize, QByteArray(ANewSize - AOldSize, '\0'));
    else if (ANewSize < AOldSize)
        FStream.remove(FPosition + ANewSize, AOldSize - ANewSize);
}

void TGxTokenQueue::Clear()
{
    KeepForWalks();
    FHasFunctionColumn = false;
    FHasFunctionRow = false;
    FStream.clear();
    FPosition = 0;
    FLastPosition = 0;
}

void TGxTokenQueue::SetBytes(const QByteArray &ABytes)
{
    KeepForWalks();
    // With the cursor at the start, reading can begin at once, but an Add would overwrite the
    // first token. Unlike Clear, this leaves the function flags alone.
    FStream = ABytes;
    FPosition = 0;
    FLastPosition = 0;
}
