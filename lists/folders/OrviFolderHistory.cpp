#include "OrviFolderHistory.h"

void TOrviFolderHistory::AddItem(const QString &ACaption, const QString &AHref)
{
    FItems.erase(FItems.begin() + (FCurIndex + 1), FItems.end());
    FItems.push_back({ACaption, AHref});
    FCurIndex = Count() - 1;
}

bool TOrviFolderHistory::LocateTo(int AIndex, QString &AHref)
{
    if (AIndex < 0 || AIndex >= Count()) {
        AHref.clear();
        return false;
    }
    FCurIndex = AIndex;
    AHref = FItems[std::size_t(AIndex)].Href;
    return true;
}

void TOrviFolderHistory::GetHistory(bool IsForward, QStringList &AHistory) const
{
    if (IsForward) {
        for (int i = FCurIndex + 1; i < Count(); ++i)
            AHistory << Items(i).Caption;
        return;
    }
    for (int i = FCurIndex - 1; i >= 0; --i)
        AHistory << Items(i).Caption;
}
