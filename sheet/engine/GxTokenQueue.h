#pragma once
// A compiled formula: tokens back to back in reverse-Polish order, each a
// kind byte followed by its operands (little-endian, unpadded), walked with a
// cursor. Objects are stored as pointers the queue does not own; the layout
// lives in memory only and is never stored.
//
// Operands per kind: ttFunc and ttVariable one int32; ttFuncVar and
// ttObjectFunc two int32 (number, count); ttRef/tt3dRef a cell pointer and a
// flags byte; ttArea/tt3dArea an area pointer and two flags bytes; ttNumber,
// ttDate, ttDateTime a 10-byte extended; ttString and ttIdentifier an int32
// byte length and UTF-16 text; ttBoolean one byte; ttError an uint16 code,
// byte length and text; ttObject a pointer; every other kind nothing.

#include "GxTokenType.h"

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <cstdint>

class TGxArea;
class TGxComObject;
class TGxValue;

class TGxTokenQueue;

// A walk over the tokens of a queue with a cursor of its own: evaluating a
// formula reads its queue without copying it (a copy would share the bytes
// and count the reference, an atomic write on every evaluation). A walk
// made from the queue itself is registered with it: should the queue change
// while the walk runs (a script setting the formula again from inside its
// evaluation), the walk is handed the bytes it reads to keep until it ends.
// Walks of one queue nest, the innermost registered last.
class TGxTokenReader
{
public:
    explicit TGxTokenReader(const TGxTokenQueue &AQueue);
    // An unregistered look at ABytes, for the queue's own cursor.
    TGxTokenReader(QByteArrayView ABytes, qsizetype APosition) : FBytes(ABytes), FPosition(APosition) {}
    ~TGxTokenReader();
    TGxTokenReader(const TGxTokenReader &) = delete;
    TGxTokenReader &operator=(const TGxTokenReader &) = delete;

    bool Eof() const { return FPosition >= FBytes.size(); }
    TGxTokenType CurType() const { return Eof() ? ttEof : static_cast<TGxTokenType>(FBytes[FPosition]); }
    bool Next()
    {
        if (Eof())
            return false;
        FPosition += TokenSize();
        return true;
    }
    // Bytes of the token at the cursor, kind byte included.
    qsizetype TokenSize() const;

    // Operands of the token at the cursor; false at the end or when the
    // operands are cut short.
    bool PeekInteger(std::int32_t &AValue) const;
    bool PeekFunction(std::int32_t &ANumber, std::int32_t &ACount) const;
    bool PeekNumber(long double &AValue) const;
    bool PeekString(QString &AText) const;
    bool PeekBoolean(bool &AValue) const;
    bool PeekObject(TGxComObject *&AObject) const;
    bool PeekRef(TGxValue *&ACell, TGxRefAbsFlags &AFlags) const;
    bool PeekArea(TGxArea *&AArea, TGxRefAbsFlags &ALeftTop, TGxRefAbsFlags &ARightBottom) const;
    bool PeekError(std::uint16_t &ACode, QString &AText) const;

private:
    template <typename Access> bool AtToken(qsizetype ASize, Access AAccess) const;

    friend class TGxTokenQueue;

    QByteArrayView FBytes;
    qsizetype FPosition;
    const TGxTokenQueue *FQueue = nullptr;
    TGxTokenReader *FOuter = nullptr; // the walk of the same queue it runs inside
    QByteArray FKept;                 // the bytes walked, once the queue changed
};

class TGxTokenQueue
{
public:
    TGxTokenQueue() = default;
    TGxTokenQueue(const TGxTokenQueue &) = default;
    // Keeps the bytes of the walks under way, as every change does.
    TGxTokenQueue &operator=(const TGxTokenQueue &AOther);

    void Add(TGxTokenType AKind);
    void Add(TGxTokenType AKind, std::int32_t AValue);
    void AddNumber(TGxTokenType AKind, long double AValue);
    void AddString(TGxTokenType AKind, const QString &AText);
    void AddBoolean(TGxTokenType AKind, bool AValue);
    void AddObject(TGxTokenType AKind, TGxComObject *AObject);
    // A bare operand without kind byte: the count after ttFuncVar/ttObjectFunc.
    void AddInteger(std::int32_t AValue);
    void AddError(std::uint16_t ACode, const QString &AText);
    void AddRef(TGxTokenType AKind, TGxValue *ACell, TGxRefAbsFlags AFlags);
    void AddArea(TGxTokenType AKind, TGxArea *AArea, TGxRefAbsFlags ALeftTop, TGxRefAbsFlags ARightBottom);

    void First() { FPosition = 0; }
    bool Eof() const { return FPosition >= FStream.size(); }
    // Inline: an evaluation walks every token with them.
    TGxTokenType CurType() const { return Eof() ? ttEof : static_cast<TGxTokenType>(FStream.at(FPosition)); }
    bool Next()
    {
        if (Eof())
            return false;
        FPosition += TokenSize();
        return true;
    }

    // Operands of the token at the cursor; false at the end.
    bool PeekInteger(std::int32_t &AValue) const { return Reader().PeekInteger(AValue); }
    bool PeekFunction(std::int32_t &ANumber, std::int32_t &ACount) const
    {
        return Reader().PeekFunction(ANumber, ACount);
    }
    bool PeekNumber(long double &AValue) const { return Reader().PeekNumber(AValue); }
    bool PeekString(QString &AText) const { return Reader().PeekString(AText); }
    bool PeekBoolean(bool &AValue) const { return Reader().PeekBoolean(AValue); }
    bool PeekObject(TGxComObject *&AObject) const { return Reader().PeekObject(AObject); }
    bool PeekRef(TGxValue *&ACell, TGxRefAbsFlags &AFlags) const { return Reader().PeekRef(ACell, AFlags); }
    bool PeekArea(TGxArea *&AArea, TGxRefAbsFlags &ALeftTop, TGxRefAbsFlags &ARightBottom) const
    {
        return Reader().PeekArea(AArea, ALeftTop, ARightBottom);
    }
    bool PeekError(std::uint16_t &ACode, QString &AText) const { return Reader().PeekError(ACode, AText); }

    // Overwrite the first operand of the token at the cursor in place.
    bool Replace(std::int32_t AValue);
    bool ReplaceRef(TGxValue *ACell);
    bool ReplaceArea(TGxArea *AArea);

    TGxTokenType LastCurType() const;
    bool PeekAtLast(std::int32_t &AValue) const;
    bool ReplaceAtLast(std::int32_t AValue);

    // Resizes the token at the cursor from AOldSize to ANewSize bytes,
    // keeping the tokens after it intact; the cursor stays on the token.
    void Move(qsizetype AOldSize, qsizetype ANewSize);
    void Clear();

    qsizetype Position() const { return FPosition; }
    qsizetype Size() const { return FStream.size(); }
    // Bytes of the token at the cursor, kind byte included.
    qsizetype TokenSize() const { return Reader().TokenSize(); }
    const QByteArray &Bytes() const { return FStream; }
    // Asks for the first bytes ahead of a walk.
    void FetchAhead() const { __builtin_prefetch(FStream.constData()); }
    void SetBytes(const QByteArray &ABytes);

    // Set by compiling when the formula calls COLUMN (ROW): such formulas
    // change value when columns (rows) are inserted or deleted anywhere.
    // Copying tokens copies them; Clear resets them.
    bool FHasFunctionColumn = false;
    bool FHasFunctionRow = false;

private:
    void BeginToken(TGxTokenType AKind);
    // Writes at the cursor, growing the stream as needed, and moves past.
    void WriteBytes(const void *AData, qsizetype ASize);
    template <typename T> void Write(const T &AValue);
    void WriteText(const QString &AText);
    // Hands the offset of the first operand of the token at the cursor to
    // AAccess; false at the end or when ASize operand bytes do not follow.
    template <typename Access> bool AtToken(qsizetype ASize, Access AAccess) const;
    // Byte offset of the first operand of the token at the cursor.
    qsizetype OperandOffset() const { return FPosition + 1; }
    TGxTokenReader Reader() const { return TGxTokenReader(FStream, FPosition); }
    // Before any change of the bytes: keeps them for the walks under way.
    void KeepForWalks();

    friend class TGxTokenReader;
    // The innermost registered walk; a copy of the queue has none.
    struct TWalks
    {
        TWalks() = default;
        TWalks(const TWalks &) {}
        TWalks &operator=(const TWalks &) { return *this; }

        TGxTokenReader *Innermost = nullptr;
    };

    QByteArray FStream;
    qsizetype FPosition = 0;
    qsizetype FLastPosition = 0;
    mutable TWalks FWalks;
};
