#include "GxComboItems.h"

#include "Exception.h"
#include "GxGridRoutines.h"

std::int32_t TGxComboItems::Add(const QString &S)
{
    return AddKey(S, QString());
}

std::int32_t TGxComboItems::AddKey(const QString &S, const QString &AKey)
{
    TGxComboListItem item;
    item.Key = AKey;
    item.Value = S;
    FList.push_back(std::move(item));
    return GetCount() - 1;
}

void TGxComboItems::Delete(std::int32_t Index)
{
    if (Index < 0 || Index >= GetCount())
        throw EListError(Index);
    FList.erase(FList.begin() + Index);
}

std::int32_t TGxComboItems::IndexOf(const QString &S) const
{
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (IsSameText(FList[std::size_t(i)].Value, S))
            return i;
    }
    return -1;
}

std::int32_t TGxComboItems::IndexOfKey(const QString &AKey) const
{
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        if (IsSameText(FList[std::size_t(i)].Key, AKey))
            return i;
    }
    return -1;
}

void TGxComboItems::Assign(const TGxComboItems &ASource)
{
    if (&ASource == this)
        return;
    Clear();
    for (const TGxComboListItem &item : ASource.FList)
        AddKey(item.Value, item.Key);
    FItemIndex = ASource.FItemIndex;
}

void TGxComboItems::Assign(const QStringList &ASource)
{
    Clear();
    for (const QString &text : ASource)
        Add(text);
}

void TGxComboItems::AssignTo(QStringList &ADest) const
{
    for (const TGxComboListItem &item : FList)
        ADest.append(item.Value);
}

std::unique_ptr<TGxComboItems> TGxComboItems::Clone() const
{
    auto copy = std::make_unique<TGxComboItems>();
    copy->Assign(*this);
    return copy;
}

std::unique_ptr<TGxComboItems> TGxComboStringList::Clone() const
{
    std::unique_ptr<TGxComboItems> copy = std::make_unique<TGxComboStringList>();
    copy->Assign(*this);
    return copy;
}
