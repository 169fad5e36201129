/*
 * Keeps each distinct text once, in order of first addition, with a hash from text to list index
 * beside it.
 */
#include "GxShareStrList.h"

#include "GxGlobalRecords.h"

TGxShareStrList::TGxShareStrList()
{
    Add(QString());
}

int TGxShareStrList::Add(const QString &AText)
{
    const auto found = FIndex.constFind(AText);
    if (found != FIndex.constEnd())
        return *found;
    FStrings.append(AText);
    // Count already includes the new text, so the first one added after the empty entry gets index
    // 1.
    FIndex.insert(AText, Count() - 1);
    return Count() - 1;
}

QString TGxShareStrList::GetString(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FStrings.at(AIndex) : QString();
}

void TGxShareStrList::AddRecord(std::unique_ptr<TGxDataRecord> ARecord)
{
    Add(ARecord->ReadText(0));
}

void TGxShareStrList::SaveRecords(TGxWriter &AWriter) const
{
    for (const QString &text : FStrings)
        TGxShareStringRecord(text).Save(AWriter);
}

void TGxShareStrList::Clear()
{
    // Both are cleared together, since a leftover hash entry would name an index the list no
    // longer has.
    FStrings.clear();
    FIndex.clear();
}
