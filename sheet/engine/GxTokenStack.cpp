#include "GxTokenStack.h"

#include "GxTokenBytes_p.h"
#include "GxTokenQueue.h"

#include <algorithm>
#include <cstring>

using namespace gxtoken;

static_assert(sizeof(void *) <= 10, "a pointer entry fits the inline entry buffer");

void TGxTokenStack::RaiseNeedNumber()
{
    throw EGxError(QStringLiteral("need number type"));
}

void TGxTokenStack::TBytes::Grow(qsizetype ANeeded)
{
    const qsizetype capacity = std::max(ANeeded, 2 * FCapacity);
    auto heap = std::make_unique<char[]>(std::size_t(capacity));
    std::memcpy(heap.get(), FData, std::size_t(FSize));
    FHeap = std::move(heap);
    FData = FHeap.get();
    FCapacity = capacity;
}

qsizetype TGxTokenStack::TopPayloadSize() const
{
    const qsizetype kindPos = FStream.size() - 1;
    switch (static_cast<TGxTokenType>(FStream.at(kindPos))) {
    case ttNumber:
    case ttDate:
    case ttDateTime:
        return ExtendedSize;
    case ttBoolean:
        return 1;
    case ttString:
        return 4 + ReadAt<std::int32_t>(FStream, kindPos - 4);
    case ttError:
        return 2 + 4 + ReadAt<std::int32_t>(FStream, kindPos - 6);
    case ttObject:
    case ttRef:
    case ttArea:
    case tt3dRef:
    case tt3dArea:
        return PointerSize;
    case ttFunc:
    case ttFuncVar:
    case ttObjectFunc:
    case ttVariable:
    case ttOpenPars:
        return 4;
    default:
        return 0;
    }
}

template <typename Read> bool TGxTokenStack::PopTop(qsizetype ASize, Read ARead)
{
    if (IsEmpty())
        return false;
    const qsizetype payloadSize = TopPayloadSize();
    if (payloadSize < ASize)
        return false;
    const qsizetype start = FStream.size() - 1 - payloadSize;
    ARead(start);
    DropTo(start);
    return true;
}

void TGxTokenStack::Push(TGxTokenType AKind)
{
    FStream.append(char(AKind));
    ++FCount;
}

// One append per entry: the payload and its kind byte side by side.
template <typename T> void TGxTokenStack::PushEntry(TGxTokenType AKind, const T &APayload, qsizetype ASize)
{
    char entry[sizeof(T) + 1];
    std::memcpy(entry, &APayload, std::size_t(ASize));
    entry[ASize] = char(AKind);
    FStream.append(entry, ASize + 1);
    ++FCount;
}

void TGxTokenStack::DropTo(qsizetype AStart)
{
    FStream.resize(AStart);
    --FCount;
}

void TGxTokenStack::Clear()
{
    FStream.clear();
    FCount = 0;
}

void TGxTokenStack::Push(TGxTokenType AKind, std::int32_t AValue)
{
    PushEntry(AKind, AValue);
}

void TGxTokenStack::PushNumber(long double AValue)
{
    PushNumber(ttNumber, AValue);
}

void TGxTokenStack::PushNumber(TGxFormulaValueType AType, long double AValue)
{
    switch (AType) {
    case fvNumber:
        return PushNumber(ttNumber, AValue);
    case fvDate:
        return PushNumber(ttDate, AValue);
    case fvDateTime:
        return PushNumber(ttDateTime, AValue);
    default:
        throw EGxError(QStringLiteral("need number type"));
    }
}

void TGxTokenStack::PushString(const QString &AText)
{
    AppendText(FStream, AText);
    Append(FStream, static_cast<std::int32_t>(AText.size() * 2));
    Push(ttString);
}

void TGxTokenStack::PushBoolean(bool AValue)
{
    PushEntry(ttBoolean, char(AValue ? 1 : 0));
}

void TGxTokenStack::PushObject(TGxComObject *AObject)
{
    PushEntry(ttObject, AObject);
}

void TGxTokenStack::PushArea(TGxTokenType AKind, TGxArea *AArea)
{
    PushEntry(AKind, AArea);
}

void TGxTokenStack::PushError(std::uint16_t ACode, const QString &AText)
{
    AppendText(FStream, AText);
    Append(FStream, static_cast<std::int32_t>(AText.size() * 2));
    Append(FStream, ACode);
    Push(ttError);
}

void TGxTokenStack::Push(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return Push(ttNull);
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return PushNumber(AValue.ValueType, AValue.VNumber);
    case fvString:
        return PushString(AValue.VString);
    case fvBoolean:
        return PushBoolean(AValue.VBoolean);
    case fvError:
        return PushError(AValue.VErrorCode, AValue.VString);
    case fvObject:
        return PushObject(AValue.VObject);
    default:
        throw EGxError(QStringLiteral("类型错误"));
    }
}

bool TGxTokenStack::PopKind(TGxTokenType &AKind)
{
    return PopTop(0, [&](qsizetype) { AKind = TopType(); });
}

bool TGxTokenStack::PopInteger(std::int32_t &AValue)
{
    return PopTop(4, [&](qsizetype AAt) { AValue = ReadAt<std::int32_t>(FStream, AAt); });
}

bool TGxTokenStack::PopTopAsNumber(long double &AValue)
{
    return PopTop(ExtendedSize, [&](qsizetype AAt) { AValue = ReadExtended(FStream, AAt); });
}

bool TGxTokenStack::PopString(QString &AText)
{
    // The length sits before the kind byte, so only a text entry has one.
    if (!TopTypeIs(ttString))
        return false;
    return PopTop(4, [&](qsizetype AAt) { AText = ReadText(FStream, AAt, ReadAt<std::int32_t>(FStream, FStream.size() - 5)); });
}

bool TGxTokenStack::PopBoolean(bool &AValue)
{
    return PopTop(1, [&](qsizetype AAt) { AValue = FStream.at(AAt) != 0; });
}

bool TGxTokenStack::PopObject(TGxComObject *&AObject)
{
    return PopTop(PointerSize, [&](qsizetype AAt) { AObject = ReadPointer<TGxComObject>(FStream, AAt); });
}

bool TGxTokenStack::PopTopAsRef(TGxValue *&ACell)
{
    return PopTop(PointerSize, [&](qsizetype AAt) { ACell = ReadPointer<TGxValue>(FStream, AAt); });
}

bool TGxTokenStack::PopArea(TGxArea *&AArea)
{
    return PopTop(PointerSize, [&](qsizetype AAt) { AArea = ReadPointer<TGxArea>(FStream, AAt); });
}

bool TGxTokenStack::PopError(std::uint16_t &ACode)
{
    QString text;
    return PopError(ACode, text);
}

bool TGxTokenStack::PopError(std::uint16_t &ACode, QString &AText)
{
    if (!TopTypeIs(ttError))
        return false;
    return PopTop(6, [&](qsizetype AAt) {
        const qsizetype codeAt = FStream.size() - 3;
        ACode = ReadAt<std::uint16_t>(FStream, codeAt);
        AText = ReadText(FStream, AAt, ReadAt<std::int32_t>(FStream, codeAt - 4));
    });
}

bool TGxTokenStack::PopNull()
{
    return Pop();
}

bool TGxTokenStack::Pop()
{
    return PopTop(0, [](qsizetype) {});
}

bool TGxTokenStack::Pop(TGxTokenQueue &AQueue)
{
    if (IsEmpty())
        return false;
    const TGxTokenType kind = TopType();
    const qsizetype start = FStream.size() - 1 - TopPayloadSize();
    switch (kind) {
    case ttFunc:
    case ttFuncVar:
    case ttObjectFunc:
    case ttVariable:
        AQueue.Add(kind, ReadAt<std::int32_t>(FStream, start));
        break;
    case ttNumber:
    case ttDate:
    case ttDateTime:
        AQueue.AddNumber(kind, ReadExtended(FStream, start));
        break;
    case ttString:
        AQueue.AddString(kind, ReadText(FStream, start, ReadAt<std::int32_t>(FStream, FStream.size() - 5)));
        break;
    case ttBoolean:
        AQueue.AddBoolean(kind, FStream.at(start) != 0);
        break;
    case ttObject:
        AQueue.AddObject(kind, ReadPointer<TGxComObject>(FStream, start));
        break;
    // The queue's forms of these carry more operands; fill them so that a
    // reader of the queue never steps out of step.
    case ttError: {
        const qsizetype codeAt = FStream.size() - 3;
        AQueue.AddError(ReadAt<std::uint16_t>(FStream, codeAt),
                        ReadText(FStream, start, ReadAt<std::int32_t>(FStream, codeAt - 4)));
        break;
    }
    case ttRef:
    case tt3dRef:
        AQueue.AddRef(kind, ReadPointer<TGxValue>(FStream, start), 0);
        break;
    case ttArea:
    case tt3dArea:
        AQueue.AddArea(kind, ReadPointer<TGxArea>(FStream, start), 0, 0);
        break;
    default:
        AQueue.Add(kind);
        break;
    }
    DropTo(start);
    return true;
}

bool TGxTokenStack::TryPop(TGxTokenType AKind, TGxTokenQueue &AQueue)
{
    return TopTypeIs(AKind) && Pop(AQueue);
}
