#pragma once
// A dictionary of non-empty string values in the balanced hash tree, with
// set operations between dictionaries and a delimited "key=value" text form.
// Storing an empty value removes the key.

#include "spCustomHashTable.h"
#include "spStringBuilder.h"

#include <QtCore/QUuid>

#include <cstdint>

class IDictEnumerator : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x45F1480D, 0x099E, 0x4744, 0xBC, 0xA0, 0x58, 0x87, 0xEF, 0x82, 0x6C, 0xDD};
    // AAbort arrives true with the last entry; setting it true stops the walk.
    virtual void EnumValue(const QString &AKey, const QString &AValue, bool &AAbort) = 0;
};

enum TspOverlapHandleType : std::uint8_t {
    ohtKeep,
    ohtReplace,
    ohtDelete,
    ohtDeleteSameValue,
    ohtDeleteDiverseValue
};

class IDictSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xA79AEC92, 0x84D3, 0x42BB, 0xBD, 0x0D, 0x44, 0xD6, 0xE1, 0x4B, 0xDB, 0x0A};
    virtual int Count() const = 0;
    virtual QString GetValue(const QString &AKey) const = 0;
    virtual void SetValue(const QString &AKey, const QString &AValue) = 0;
    virtual void Clear() = 0;
    virtual bool IsEmpty() const = 0;
    virtual void EnumValues(IDictEnumerator *AEnumerator) const = 0;
    virtual void Union(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle) = 0;
    virtual void Intersection(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle) = 0;
    virtual void Difference(const IDictSupport *ADict) = 0;
};

enum class TspTrim { No, Yes };

class IDictSupport2 : public IDictSupport
{
public:
    static constexpr QUuid IID{0x041C8995, 0xC9F1, 0x46F8, 0xA8, 0x5E, 0xD0, 0x8B, 0xDF, 0x15, 0x34, 0xD9};
    virtual void AddLine(const QString &AKeyValue, const QString &AKeyValueSeparator, QChar AQuote) = 0;
    virtual QString GetDelimiterText(const QString &AKeyValueSeparator, const QString &ADelimiter,
                                     QChar AQuote) const = 0;
    // Merges the entries of the text into the dictionary.
    virtual void SetDelimiterText(const QString &ADelimiterText, const QString &AKeyValueSeparator,
                                  const QString &ADelimiter, QChar AQuote, TspTrim AIsTrim) = 0;
};

class TspDictNode : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;

    const QString &Value() const { return FValue; }
    void SetValue(const QString &AValue) { FValue = AValue; }
    void Assign(const TspCustomHashNode &ASource) override;

private:
    QString FValue;
};

class TspDictionary : public TspCustomHashTable, public IDictSupport2
{
public:
    TspDictionary() = default;

    int Count() const override { return TspCustomHashTable::Count(); }
    QString GetValue(const QString &AKey) const override;
    void SetValue(const QString &AKey, const QString &AValue) override;
    void Clear() override { TspCustomHashTable::Clear(); }
    bool IsEmpty() const override { return TspCustomHashTable::IsEmpty(); }
    void EnumValues(IDictEnumerator *AEnumerator) const override;
    void Union(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle) override;
    void Intersection(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle) override;
    void Difference(const IDictSupport *ADict) override;

    void AddLine(const QString &AKeyValue, const QString &AKeyValueSeparator, QChar AQuote) override;
    QString GetDelimiterText(const QString &AKeyValueSeparator, const QString &ADelimiter,
                             QChar AQuote) const override;
    void SetDelimiterText(const QString &ADelimiterText, const QString &AKeyValueSeparator,
                          const QString &ADelimiter, QChar AQuote, TspTrim AIsTrim) override;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override;
    void NodeRemoved(const QString &, TspCustomHashNode *) override {}
};

// Writes "key<separator>value" items joined by the delimiter.
class TspDelimiterTextBuilder : public TspStringBuilder
{
public:
    TspDelimiterTextBuilder() = default;
    virtual ~TspDelimiterTextBuilder() = default;

    virtual void Initialize(const QString &AKeyValueSeparator, const QString &ADelimiter, QChar AQuote);
    virtual void AppendItem(const QString &AKey, const QString &AValue);

protected:
    void AppendKey(const QString &AKey);

    QString FKeyValueSeparator;
    QString FDelimiter;

private:
    bool FHasItems = false;
};

// Quotes a value that holds a blank, the quote character or the delimiter.
class TspDelimiterTextBuilder2 : public TspDelimiterTextBuilder
{
public:
    void Initialize(const QString &AKeyValueSeparator, const QString &ADelimiter, QChar AQuote) override;
    void AppendItem(const QString &AKey, const QString &AValue) override;

private:
    bool NeedsQuotes(const QString &AValue) const;

    QChar FQuote;
};
