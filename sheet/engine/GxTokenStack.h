#pragma once
// The working stack of the compiler and the evaluator: a flat byte stream in
// which every entry is its payload followed by its kind byte, so the kind of
// the top entry is the last byte.
//
// Payloads: numbers, dates and date-times a 10-byte extended; booleans one
// byte; texts their UTF-16 bytes then an int32 byte length; errors their
// message as a text, then an uint16 code; objects, cells and areas a pointer; functions, object methods, named
// values and opening parentheses an int32; operators nothing.
//
// The bytes live in an inline buffer first: a stack is made per evaluation,
// and most formulas never need the heap for it.

#include "GxFormulaValue.h"
#include "GxTokenType.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstring>
#include <memory>

class TGxArea;
class TGxComObject;
class TGxTokenQueue;
class TGxValue;

class TGxTokenStack
{
public:
    void Push(TGxTokenType AKind);
    void Push(TGxTokenType AKind, std::int32_t AValue);
    void PushNumber(long double AValue);
    // AKind must be ttNumber, ttDate or ttDateTime, else EGxError "need number type".
    void PushNumber(TGxTokenType AKind, long double AValue)
    {
        if (!IsNumberKind(AKind))
            RaiseNeedNumber();
        char *entry = FStream.Extend(NumberBytes + 1);
        *reinterpret_cast<TPlacedExtended *>(entry) = AValue;
        entry[NumberBytes] = char(AKind);
        ++FCount;
    }
    void PushNumber(TGxFormulaValueType AType, long double AValue);
    void PushString(const QString &AText);
    void PushBoolean(bool AValue);
    void PushObject(TGxComObject *AObject);
    void PushRef(TGxTokenType AKind, TGxValue *ACell) { PushInline(AKind, &ACell, sizeof ACell); }
    void PushArea(TGxTokenType AKind, TGxArea *AArea);
    // An error value keeps its message (a function's reason) with its code.
    void PushError(std::uint16_t ACode, const QString &AText = QString());
    // References, areas and arrays raise EGxError "类型错误".
    void Push(const TGxFormulaValue &AValue);

    // Typed pops remove the top entry; each is false on an empty stack.
    bool PopKind(TGxTokenType &AKind);
    bool PopInteger(std::int32_t &AValue);
    bool PopNumber(long double &AValue)
    {
        if (!IsNumberKind(TopType()))
            return PopTopAsNumber(AValue);
        const qsizetype start = FStream.size() - 1 - NumberBytes;
        AValue = *reinterpret_cast<const TPlacedExtended *>(FStream.constData() + start);
        FStream.resize(start);
        --FCount;
        return true;
    }
    bool PopString(QString &AText);
    bool PopBoolean(bool &AValue);
    bool PopObject(TGxComObject *&AObject);
    bool PopRef(TGxValue *&ACell)
    {
        if (!TopTypeIs(ttRef) && !TopTypeIs(tt3dRef))
            return PopTopAsRef(ACell);
        PopInline(&ACell, sizeof ACell);
        return true;
    }
    bool PopArea(TGxArea *&AArea);
    bool PopError(std::uint16_t &ACode);
    bool PopError(std::uint16_t &ACode, QString &AText);
    bool PopNull();
    bool Pop();
    // Moves the top entry to the end of AQueue as a token of the same kind.
    bool Pop(TGxTokenQueue &AQueue);
    bool TryPop(TGxTokenType AKind, TGxTokenQueue &AQueue);

    TGxTokenType TopType() const { return IsEmpty() ? ttEof : static_cast<TGxTokenType>(FStream.back()); }
    bool TopTypeIs(TGxTokenType AKind) const { return TopType() == AKind; }
    bool IsEmpty() const { return FStream.isEmpty(); }
    // Number of entries.
    qsizetype Count() const { return FCount; }
    void Clear();

private:
    // Numbers take the 10 bytes of an x87 extended. They go on and off the
    // stack as one x87 store and load in place: copied through general
    // registers, the pieces would make the next load of the whole number
    // wait for them. The compiler may move a long double as 16 bytes, so
    // the bytes keep room for that beyond the last entry.
    static constexpr qsizetype NumberBytes = 10;
    typedef long double TPlacedExtended __attribute__((aligned(1), may_alias));
    static bool IsNumberKind(TGxTokenType AKind) { return AKind == ttNumber || AKind == ttDate || AKind == ttDateTime; }
    [[noreturn]] static void RaiseNeedNumber();
    // The pops of any other top entry whose payload is long enough.
    bool PopTopAsNumber(long double &AValue);
    bool PopTopAsRef(TGxValue *&ACell);
    // An entry of ASize payload bytes; the top entry's payload, which the caller knows the size of.
    void PushInline(TGxTokenType AKind, const void *APayload, qsizetype ASize)
    {
        char entry[NumberBytes + 1];
        std::memcpy(entry, APayload, std::size_t(ASize));
        entry[ASize] = char(AKind);
        FStream.append(entry, ASize + 1);
        ++FCount;
    }
    void PopInline(void *APayload, qsizetype ASize)
    {
        const qsizetype start = FStream.size() - 1 - ASize;
        std::memcpy(APayload, FStream.constData() + start, std::size_t(ASize));
        FStream.resize(start);
        --FCount;
    }
    qsizetype TopPayloadSize() const;
    template <typename T> void PushEntry(TGxTokenType AKind, const T &APayload, qsizetype ASize = sizeof(T));
    // Removes the top entry, whose payload starts at AStart.
    void DropTo(qsizetype AStart);
    // Hands the top entry's payload offset to ARead, then removes the entry;
    // false when the stack is empty or the payload is shorter than ASize.
    template <typename Read> bool PopTop(qsizetype ASize, Read ARead);

    // Bytes that only grow at the end and shrink from it: a push is one
    // copy, a pop one subtraction.
    class TBytes
    {
    public:
        TBytes() = default;
        TBytes(const TBytes &) = delete;
        TBytes &operator=(const TBytes &) = delete;

        qsizetype size() const { return FSize; }
        bool isEmpty() const { return FSize == 0; }
        char back() const { return FData[FSize - 1]; }
        char at(qsizetype APos) const { return FData[APos]; }
        const char *constData() const { return FData; }
        char *data() { return FData; }
        void append(const char *ABytes, qsizetype ACount) { std::memcpy(Extend(ACount), ABytes, std::size_t(ACount)); }
        // ACount more bytes at the end, for the caller to fill.
        char *Extend(qsizetype ACount)
        {
            if (FSize + ACount + Slack > FCapacity)
                Grow(FSize + ACount + Slack);
            char *room = FData + FSize;
            FSize += ACount;
            return room;
        }
        void append(char AByte) { append(&AByte, 1); }
        // Only ever shortens.
        void resize(qsizetype ASize) { FSize = ASize; }
        void clear() { FSize = 0; }

    private:
        // Room kept beyond the last byte, so that a number at the top may be
        // read or written as 16 bytes.
        static constexpr qsizetype Slack = 16 - NumberBytes;
        void Grow(qsizetype ANeeded);

        char FInline[256];
        std::unique_ptr<char[]> FHeap;
        char *FData = FInline;
        qsizetype FSize = 0;
        qsizetype FCapacity = sizeof FInline;
    };

    TBytes FStream;
    qsizetype FCount = 0;
};
