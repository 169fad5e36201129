#include "OrviTextHelpers.h"

#include "OrviCipher.h"

QString MD5Hex(const QString &AText)
{
    return TOrviCipher::MD5_32AsHex(AText);
}

namespace {

// The end of a quoted item starting at AStart, or -1 when it has none.
qsizetype ClosingQuote(const QString &AText, qsizetype AStart, QChar ADelimiter, QChar AQuote)
{
    for (qsizetype at = AText.indexOf(AQuote, AStart + 1); at >= 0; at = AText.indexOf(AQuote, at + 1)) {
        if (at + 1 == AText.size() || AText[at + 1] == ADelimiter)
            return at;
    }
    return -1;
}

} // namespace

void SplitQuoted(const QString &AText, QChar ADelimiter, QStringList *AList, TSplitTrim ATrim, QChar AQuote,
                 TSplitClear AClear)
{
    if (!AList)
        return;
    if (AClear == TSplitClear::Yes)
        AList->clear();
    const auto add = [&](const QString &AItem) { AList->append(ATrim == TSplitTrim::Yes ? AItem.trimmed() : AItem); };
    qsizetype start = 0;
    while (start < AText.size()) {
        qsizetype end = -1;
        if (!AQuote.isNull() && AText[start] == AQuote) {
            const qsizetype close = ClosingQuote(AText, start, ADelimiter, AQuote);
            if (close < 0) {
                add(AText.mid(start));
                return;
            }
            add(AText.mid(start + 1, close - start - 1));
            end = close + 1;
        } else {
            end = AText.indexOf(ADelimiter, start);
            if (end < 0)
                end = AText.size();
            add(AText.mid(start, end - start));
        }
        if (end >= AText.size())
            return;
        start = end + 1;
        if (start == AText.size())
            add(QString());
    }
}
