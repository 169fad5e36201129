/*
 * Keeps named values in a vector of owned objects, with a hash from name to vector index beside
 * it. New entries come in through Add: the list's typed setters call it with identifier -1 and the
 * constant flag set, then write the value into the entry it returns. Add, Delete and Clear change
 * both containers together, because IndexOf trusts the hash alone. A deletion shifts later
 * entries, so an index obtained earlier may then denote another name.
 */
#include "GxFormulaName.h"

void TGxFormulaName::SetNumberValue(long double AValue)
{
    SetFormulaNumber(FValue, AValue);
}

void TGxFormulaName::SetStringValue(const QString &AText)
{
    SetFormulaString(FValue, AText);
}

void TGxFormulaName::SetBooleanValue(bool AValue)
{
    SetFormulaBoolean(FValue, AValue);
}

void TGxFormulaName::SetObjectValue(TGxComObject *AObject)
{
    FValue.ValueType = fvObject;
    FValue.VObject = AObject;
}

void TGxFormulaName::SetDateValue(long double ASerial)
{
    SetFormulaDate(FValue, ASerial);
}

void TGxFormulaName::SetDateTimeValue(long double ASerial)
{
    SetFormulaDateTime(FValue, ASerial);
}

TGxFormulaNameList::TGxFormulaNameList()
{
    FHash.reserve(256);
}

TGxFormulaNameList::~TGxFormulaNameList() = default;

TGxFormulaName &TGxFormulaNameList::Add(const QString &AName, std::int32_t AID, bool AIsConst)
{
    // The stored name must equal the hash key, because Delete removes the key by the entry's own
    // name.
    const QString name = AName.toUpper();
    std::int32_t index = IndexOf(name);
    if (index < 0) {
        index = Count();
        FItems.push_back(std::make_unique<TGxFormulaName>(name));
        FHash.insert(name, index);
    }
    TGxFormulaName &item = *FItems[std::size_t(index)];
    // An existing entry is overwritten too: one added with identifier 5 as non-constant becomes -1
    // and constant after SetNumberValue.
    item.FID = AID;
    item.FIsConst = AIsConst;
    return item;
}

void TGxFormulaNameList::SetNumberValue(const QString &AName, long double AValue)
{
    Add(AName, -1, true).SetNumberValue(AValue);
}

void TGxFormulaNameList::SetStringValue(const QString &AName, const QString &AText)
{
    TGxFormulaName &item = Add(AName, -1, true);
    // Clearing leaves the old VString in place, so readers must check ValueType first.
    if (AText.isEmpty())
        ClearFormulaValue(item.Value());
    else
        item.SetStringValue(AText);
}

void TGxFormulaNameList::SetBooleanValue(const QString &AName, bool AValue)
{
    Add(AName, -1, true).SetBooleanValue(AValue);
}

void TGxFormulaNameList::SetObjectValue(const QString &AName, TGxComObject *AObject)
{
    Add(AName, -1, true).SetObjectValue(AObject);
}

std::int32_t TGxFormulaNameList::IndexOf(const QString &AName) const
{
    return FHash.value(AName.toUpper(), -1);
}

bool TGxFormulaNameList::Find(const QString &AName, std::int32_t &AIndex) const
{
    AIndex = IndexOf(AName);
    return AIndex >= 0;
}

TGxFormulaName *TGxFormulaNameList::GetItem(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    return FItems[std::size_t(AIndex)].get();
}

void TGxFormulaNameList::Clear()
{
    FItems.clear();
    FHash.clear();
}

void TGxFormulaNameList::Delete(std::int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    // The key goes first, while the entry holding the name still exists. Deleting index 1 of A, B,
    // C then rewrites C from 2 to 1.
    FHash.remove(FItems[std::size_t(AIndex)]->Name());
    FItems.erase(FItems.begin() + AIndex);
    // The names after the removed one moved down by one position.
    for (std::int32_t i = AIndex; i < Count(); ++i)
        FHash.insert(FItems[std::size_t(i)]->Name(), i);
}

void TGxFormulaNameList::Remove(const TGxFormulaName *AName)
{
    for (std::int32_t i = 0; i < Count(); ++i) {
        if (FItems[std::size_t(i)].get() == AName)
            return Delete(i);
    }
}
