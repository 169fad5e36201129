#include "OrviDelimitedText.h"

#include "OrviText_p.h"

namespace {

struct TItem
{
    QString Text;
    qsizetype Next; // where the next item begins, -1 at the end of the text
};

TItem ReadQuotedItem(const QString &AText, qsizetype APos, QChar ADelimiter, QChar AQuote)
{
    for (qsizetype close = AText.indexOf(AQuote, APos + 1); close >= 0; close = AText.indexOf(AQuote, close + 1)) {
        const bool atEnd = close + 1 == AText.size();
        if (atEnd || AText[close + 1] == ADelimiter) {
            QString inner = AText.mid(APos + 1, close - APos - 1);
            inner.replace(QString(2, AQuote), QString(AQuote));
            return {inner, atEnd ? -1 : close + 2};
        }
    }
    return {AText.mid(APos), -1};
}

TItem ReadItem(const QString &AText, qsizetype APos, QChar ADelimiter, QChar AQuote)
{
    if (!AQuote.isNull() && APos < AText.size() && AText[APos] == AQuote)
        return ReadQuotedItem(AText, APos, ADelimiter, AQuote);
    const qsizetype end = AText.indexOf(ADelimiter, APos);
    if (end < 0)
        return {AText.mid(APos), -1};
    return {AText.mid(APos, end - APos), end + 1};
}

void SplitAt(const QString &AName, QString &AOwner, QString &AMember, bool AWholeIsOwner)
{
    const qsizetype dot = AName.indexOf(u'.');
    if (dot < 0) {
        AOwner = AWholeIsOwner ? AName : QString();
        AMember = AWholeIsOwner ? QString() : AName;
        return;
    }
    AOwner = AName.left(dot);
    AMember = AName.mid(dot + 1);
}

} // namespace

void SplitDelimitedText(const QString &AText, QChar ADelimiter, QStringList *AList, TOrviTrim ATrim,
                        QChar AQuote, TOrviClear AClear)
{
    if (!AList)
        return;
    if (AClear == TOrviClear::Clear)
        AList->clear();
    if (AText.isEmpty())
        return;
    qsizetype pos = 0;
    while (pos >= 0) {
        const TItem item = ReadItem(AText, pos, ADelimiter, AQuote);
        AList->append(ATrim == TOrviTrim::Trim ? TrimBlanks(item.Text) : item.Text);
        pos = item.Next;
    }
}

QString JoinDelimitedText(const QStringList &AList, QChar ADelimiter, QChar AQuote)
{
    QStringList items;
    items.reserve(AList.size());
    for (const QString &item : AList) {
        const bool quote = !AQuote.isNull() && item.contains(ADelimiter);
        items.append(quote ? AQuote + item + AQuote : item);
    }
    return items.join(ADelimiter);
}

QString ReplaceDelimiter(const QString &AText, QChar AOldDelimiter, QChar ANewDelimiter, QChar AQuote)
{
    if (AOldDelimiter == ANewDelimiter)
        return AText;
    QStringList items;
    SplitDelimitedText(AText, AOldDelimiter, &items, TOrviTrim::Trim, AQuote);
    return JoinDelimitedText(items, ANewDelimiter, AQuote);
}

QString GetDelimitedValue(const QString &AText, const QString &AName, QChar ADelimiter, TOrviTrim ATrim,
                          QChar AQuote)
{
    QStringList items;
    SplitDelimitedText(AText, ADelimiter, &items, ATrim, AQuote);
    for (const QString &item : std::as_const(items)) {
        const qsizetype equals = item.indexOf(u'=');
        if (equals < 0 || item.left(equals).compare(AName, Qt::CaseInsensitive) != 0)
            continue;
        QString value = item.mid(equals + 1);
        if (ATrim == TOrviTrim::Trim)
            value = TrimBlanks(value);
        if (!AQuote.isNull() && value.size() >= 2 && value.front() == AQuote && value.back() == AQuote)
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return QString();
}

QString FetchToken(QString &AText, const QString &ASeparator, TOrviFetch ARemove)
{
    const qsizetype at = ASeparator.isEmpty() ? -1 : AText.indexOf(ASeparator);
    const QString token = at < 0 ? AText : AText.left(at);
    if (ARemove == TOrviFetch::Remove)
        AText = at < 0 ? QString() : AText.mid(at + ASeparator.size());
    return token;
}

void SplitOwnerName(const QString &AName, QString &AOwner, QString &AMember)
{
    SplitAt(AName, AOwner, AMember, true);
}

void SplitMemberName(const QString &AName, QString &AOwner, QString &AMember)
{
    SplitAt(AName, AOwner, AMember, false);
}

QString JoinQualifiedName(const QString &AOwner, const QString &AMember)
{
    return AOwner + u'.' + AMember;
}

QString DoubleQuoted(const QString &AText)
{
    return u'"' + AText + u'"';
}

QString RemoveLineBreaks(const QString &AText, TOrviBlanks ABlanks)
{
    QString text = AText;
    text.remove(u'\n').remove(u'\r');
    if (ABlanks == TOrviBlanks::Remove)
        text.remove(u' ');
    return text;
}
