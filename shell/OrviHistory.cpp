/*
 * Keeps a list of addresses whose first entry is the current one. SetCurrentUrl moves an address
 * to the front and AddUrl adds it at the back, both ignoring case for duplicates, and OrviHistory
 * hands out the one shared list.
 */
#include "OrviHistory.h"

#include <QtCore/QFile>

void TOrviHistory::SetCurrentUrl(const QString &AUrl)
{
    if (AUrl.isEmpty())
        return;
    // Removing first avoids a duplicate and lets the new spelling win: with A, B stored, b gives
    // b, A.
    DeleteUrl(AUrl);
    FUrls.prepend(AUrl);
    if (FUrls.size() > MaxCount)
        FUrls.removeLast();
}

void TOrviHistory::AddUrl(const QString &AUrl)
{
    if (!FUrls.contains(AUrl, Qt::CaseInsensitive))
        FUrls.append(AUrl);
}

bool TOrviHistory::DeleteUrl(const QString &AUrl)
{
    for (qsizetype index = 0; index < FUrls.size(); ++index)
        if (FUrls[index].compare(AUrl, Qt::CaseInsensitive) == 0) {
            FUrls.removeAt(index);
            return true;
        }
    return false;
}

QString TOrviHistory::GetCurrentUrl() const
{
    // An empty list yields an empty string.
    return FUrls.value(0);
}

void TOrviHistory::SearchUrls(const QString &AText, QStringList &AList) const
{
    for (const QString &url : FUrls)
        if (AText.isEmpty() || url.contains(AText))
            AList.append(url);
}

void TOrviHistory::LoadFromFile(const QString &AFileName)
{
    FUrls.clear();
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // SaveToFile ends lines in CR LF; the split is at LF, so the CR left over is cut here.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        FUrls.append(line.endsWith(u'\r') ? line.chopped(1) : line);
}

void TOrviHistory::SaveToFile(const QString &AFileName) const
{
    QFile file(AFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString &url : FUrls)
            file.write(url.toUtf8() + "\r\n");
}

TOrviHistory &OrviHistory()
{
    static TOrviHistory history;
    return history;
}
