#include "spDictionary.h"

#include "spString.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using TEntries = std::vector<std::pair<QString, QString>>;

class TEntryCollector : public IDictEnumerator
{
public:
    std::int32_t _AddRef() override { return -1; }
    std::int32_t _Release() override { return -1; }
    void EnumValue(const QString &AKey, const QString &AValue, bool &) override { Entries.emplace_back(AKey, AValue); }

    TEntries Entries;
};

// A snapshot, so that merging a dictionary with itself never walks a tree
// that is changing.
TEntries EntriesOf(const IDictSupport *ADict)
{
    TEntryCollector collector;
    ADict->EnumValues(&collector);
    return std::move(collector.Entries);
}

bool IsBlank(QChar AChar) { return AChar.unicode() < 33; }

QString TrimBlanks(QStringView AText)
{
    qsizetype first = 0;
    qsizetype last = AText.size();
    while (first < last && IsBlank(AText[first]))
        ++first;
    while (last > first && IsBlank(AText[last - 1]))
        --last;
    return AText.sliced(first, last - first).toString();
}

} // namespace

void TspDictNode::Assign(const TspCustomHashNode &ASource)
{
    FValue = static_cast<const TspDictNode &>(ASource).FValue;
}

std::unique_ptr<TspCustomHashNode> TspDictionary::CreateNode(const QString &AKey, std::uint32_t AHash)
{
    return std::make_unique<TspDictNode>(AKey, AHash);
}

QString TspDictionary::GetValue(const QString &AKey) const
{
    const auto *node = static_cast<const TspDictNode *>(Find(AKey));
    return node ? node->Value() : QString();
}

void TspDictionary::SetValue(const QString &AKey, const QString &AValue)
{
    if (AValue.isEmpty())
        Remove(AKey);
    else
        static_cast<TspDictNode *>(LocateNode(AKey, false))->SetValue(AValue);
}

void TspDictionary::EnumValues(IDictEnumerator *AEnumerator) const
{
    if (!AEnumerator)
        return;
    ForEach([AEnumerator](TspCustomHashNode *ANode, bool &AAbort) {
        AEnumerator->EnumValue(ANode->Key(), static_cast<TspDictNode *>(ANode)->Value(), AAbort);
    });
}

void TspDictionary::Union(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle)
{
    if (!ADict)
        return;
    for (const auto &[key, value] : EntriesOf(ADict)) {
        auto *node = static_cast<TspDictNode *>(Find(key));
        if (!node) {
            SetValue(key, value);
            continue;
        }
        switch (AOverlapHandle) {
        case ohtKeep:
            break;
        case ohtReplace:
            node->SetValue(value);
            break;
        case ohtDeleteSameValue:
            if (node->Value() == value)
                Remove(key);
            break;
        case ohtDeleteDiverseValue:
            if (node->Value() != value)
                Remove(key);
            break;
        default:
            Remove(key);
            break;
        }
    }
}

void TspDictionary::Intersection(const IDictSupport *ADict, TspOverlapHandleType AOverlapHandle)
{
    if (!ADict)
        return;
    std::vector<QString> dropped;
    ForEach([&](TspCustomHashNode *ANode, bool &) {
        auto *node = static_cast<TspDictNode *>(ANode);
        const QString other = ADict->GetValue(node->Key());
        bool drop = other.isEmpty();
        if (!drop && AOverlapHandle == ohtReplace)
            node->SetValue(other);
        else if (!drop && AOverlapHandle == ohtDeleteSameValue)
            drop = other == node->Value();
        else if (!drop && AOverlapHandle == ohtDeleteDiverseValue)
            drop = other != node->Value();
        if (drop)
            dropped.push_back(node->Key());
    });
    for (const QString &key : dropped)
        Remove(key);
}

void TspDictionary::Difference(const IDictSupport *ADict)
{
    if (!ADict)
        return;
    for (const auto &entry : EntriesOf(ADict))
        Remove(entry.first);
}

void TspDictionary::AddLine(const QString &AKeyValue, const QString &AKeyValueSeparator, QChar AQuote)
{
    if (AKeyValue.isEmpty())
        return;
    const qsizetype at = AKeyValueSeparator.isEmpty() ? -1 : AKeyValue.indexOf(AKeyValueSeparator);
    if (at < 0) {
        SetValue(AKeyValue, QString());
        return;
    }
    SetValue(AKeyValue.left(at), TspString::UnquotedStr(AKeyValue.mid(at + AKeyValueSeparator.size()), AQuote));
}

QString TspDictionary::GetDelimiterText(const QString &AKeyValueSeparator, const QString &ADelimiter,
                                        QChar AQuote) const
{
    if (IsEmpty())
        return QString();
    TspDelimiterTextBuilder plain;
    TspDelimiterTextBuilder2 quoting;
    TspDelimiterTextBuilder &builder = AQuote.isNull() ? plain : quoting;
    builder.Initialize(AKeyValueSeparator, ADelimiter, AQuote);
    ForEach([&builder](TspCustomHashNode *ANode, bool &) {
        builder.AppendItem(ANode->Key(), static_cast<TspDictNode *>(ANode)->Value());
    });
    return builder.GetString();
}

void TspDelimiterTextBuilder::Initialize(const QString &AKeyValueSeparator, const QString &ADelimiter, QChar)
{
    Clear();
    FKeyValueSeparator = AKeyValueSeparator;
    FDelimiter = ADelimiter;
    FHasItems = false;
}

void TspDelimiterTextBuilder::AppendKey(const QString &AKey)
{
    if (std::exchange(FHasItems, true))
        Append(FDelimiter);
    Append(AKey);
    Append(FKeyValueSeparator);
}

void TspDelimiterTextBuilder::AppendItem(const QString &AKey, const QString &AValue)
{
    AppendKey(AKey);
    Append(AValue);
}

void TspDelimiterTextBuilder2::Initialize(const QString &AKeyValueSeparator, const QString &ADelimiter, QChar AQuote)
{
    TspDelimiterTextBuilder::Initialize(AKeyValueSeparator, ADelimiter, AQuote);
    FQuote = AQuote;
}

bool TspDelimiterTextBuilder2::NeedsQuotes(const QString &AValue) const
{
    return AValue.contains(u' ') || AValue.contains(FQuote) || (!FDelimiter.isEmpty() && AValue.contains(FDelimiter));
}

void TspDelimiterTextBuilder2::AppendItem(const QString &AKey, const QString &AValue)
{
    AppendKey(AKey);
    if (NeedsQuotes(AValue))
        AppendQuotedStr(AValue, FQuote);
    else
        Append(AValue);
}

namespace {

// Reads "key<separator>value" items joined by a delimiter, one at a time.
class TDelimiterTextReader
{
public:
    TDelimiterTextReader(const QString &AText, const QString &ASeparator, const QString &ADelimiter, QChar AQuote,
                         TspTrim ATrim)
        : FText(AText), FSeparator(ASeparator), FDelimiter(ADelimiter), FQuote(AQuote), FTrim(ATrim == TspTrim::Yes)
    {
    }

    bool AtEnd() const { return FPos >= FText.size(); }

    // The next item; a key without value comes back with an empty value.
    std::pair<QString, QString> Next()
    {
        const qsizetype separator = Find(FSeparator, FPos);
        const qsizetype delimiter = Find(FDelimiter, FPos);
        if (separator < 0 || (delimiter >= 0 && delimiter < separator)) {
            const qsizetype end = delimiter < 0 ? FText.size() : delimiter;
            const QString key = TrimBlanks(Slice(FPos, end));
            MoveAfterDelimiter(end);
            return {key, QString()};
        }
        const QString key = TrimBlanks(Slice(FPos, separator));
        FPos = separator + FSeparator.size();
        if (FTrim)
            SkipBlanks();
        if (AtEnd())
            return {key, QString()};
        const bool quoted = !FQuote.isNull() && FText[FPos] == FQuote;
        return {key, quoted ? ReadQuoted() : ReadPlain()};
    }

private:
    qsizetype Find(const QString &AWhat, qsizetype AFrom) const
    {
        return AWhat.isEmpty() ? -1 : FText.indexOf(AWhat, AFrom);
    }
    QString Slice(qsizetype AFrom, qsizetype ATo) const { return FText.mid(AFrom, ATo - AFrom); }
    QString Trimmed(const QString &AValue) const { return FTrim ? TrimBlanks(AValue) : AValue; }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(FText[FPos]))
            ++FPos;
    }

    void MoveAfterDelimiter(qsizetype AEnd)
    {
        FPos = AEnd >= FText.size() ? FText.size() : AEnd + FDelimiter.size();
        if (FTrim)
            SkipBlanks();
    }

    QString ReadPlain()
    {
        const qsizetype delimiter = Find(FDelimiter, FPos);
        const qsizetype end = delimiter < 0 ? FText.size() : delimiter;
        const QString value = Trimmed(Slice(FPos, end));
        MoveAfterDelimiter(end);
        return value;
    }

    // Ends at a quote followed by the delimiter or ending the text; a value
    // that never closes is the rest of the text as it stands.
    QString ReadQuoted()
    {
        for (qsizetype at = FText.indexOf(FQuote, FPos + 1); at >= 0; at = FText.indexOf(FQuote, at + 1)) {
            const bool last = at == FText.size() - 1;
            if (!last && (FDelimiter.isEmpty() || !QStringView(FText).sliced(at + 1).startsWith(FDelimiter)))
                continue;
            const QString value = Trimmed(TspString::UnquotedStr(Slice(FPos, at + 1), FQuote));
            MoveAfterDelimiter(last ? FText.size() : at + 1);
            return value;
        }
        const QString rest = FText.mid(FPos);
        FPos = FText.size();
        return rest;
    }

    const QString &FText;
    const QString &FSeparator;
    const QString &FDelimiter;
    QChar FQuote;
    bool FTrim;
    qsizetype FPos = 0;
};

} // namespace

void TspDictionary::SetDelimiterText(const QString &ADelimiterText, const QString &AKeyValueSeparator,
                                     const QString &ADelimiter, QChar AQuote, TspTrim AIsTrim)
{
    TDelimiterTextReader reader(ADelimiterText, AKeyValueSeparator, ADelimiter, AQuote, AIsTrim);
    while (!reader.AtEnd()) {
        const auto [key, value] = reader.Next();
        if (!key.isEmpty() || !value.isEmpty())
            SetValue(key, value);
    }
}
