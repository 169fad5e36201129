#pragma once
// The folders a folder page showed, in the order they were opened, with the
// one shown now: the page's own back and forward history. Opening a folder
// drops the entries after the current one and appends; going back or
// forward only moves the current entry. No size limit. Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct TOrviFolderHistoryItem
{
    QString Caption;
    // The folder's address; its bookmark is the folder's id.
    QString Href;
};

class TOrviFolderHistory
{
public:
    int Count() const { return int(FItems.size()); }
    // -1 while there is no entry.
    int CurIndex() const { return FCurIndex; }
    const TOrviFolderHistoryItem &Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }

    void AddItem(const QString &ACaption, const QString &AHref);
    bool CanBack() const { return FCurIndex > 0; }
    bool CanForward() const { return Count() >= 2 && FCurIndex < Count() - 1; }
    // Makes the entry current and gives its address; false (an empty
    // address, the current entry kept) outside the list.
    bool LocateTo(int AIndex, QString &AHref);
    // The captions after the current entry in order (forward), or those
    // before it from the nearest to the oldest, appended to AHistory.
    void GetHistory(bool IsForward, QStringList &AHistory) const;

private:
    std::vector<TOrviFolderHistoryItem> FItems;
    int FCurIndex = -1;
};
