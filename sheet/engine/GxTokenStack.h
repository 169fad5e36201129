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
#include <QtCore/QVarLengthArray>

#include <cstdint>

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
    void PushNumber(TGxTokenType AKind, long double AValue);
    void PushNumber(TGxFormulaValueType AType, long double AValue);
    void PushString(const QString &AText);
    void PushBoolean(bool AValue);
    void PushObject(TGxComObject *AObject);
    void PushRef(TGxTokenType AKind, TGxValue *ACell);
    void PushArea(TGxTokenType AKind, TGxArea *AArea);
    // An error value keeps its message (a function's reason) with its code.
    void PushError(std::uint16_t ACode, const QString &AText = QString());
    // References, areas and arrays raise EGxError "类型错误".
    void Push(const TGxFormulaValue &AValue);

    // Typed pops remove the top entry; each is false on an empty stack.
    bool PopKind(TGxTokenType &AKind);
    bool PopInteger(std::int32_t &AValue);
    bool PopNumber(long double &AValue);
    bool PopString(QString &AText);
    bool PopBoolean(bool &AValue);
    bool PopObject(TGxComObject *&AObject);
    bool PopRef(TGxValue *&ACell);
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
    qsizetype TopPayloadSize() const;
    template <typename T> void PushEntry(TGxTokenType AKind, const T &APayload, qsizetype ASize = sizeof(T));
    // Removes the top entry, whose payload starts at AStart.
    void DropTo(qsizetype AStart);
    // Hands the top entry's payload offset to ARead, then removes the entry;
    // false when the stack is empty or the payload is shorter than ASize.
    template <typename Read> bool PopTop(qsizetype ASize, Read ARead);

    QVarLengthArray<char, 256> FStream;
    qsizetype FCount = 0;
};
