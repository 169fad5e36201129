/*
 * Keeps, for each bound record, an id, an order, a state and typed key values, and copies these
 * between lists of bindings. Values from a data row pass through one type switch that compares
 * before it writes, so callers can learn whether anything changed. Bindings are matched by order
 * within a small tolerance, never by id. The list does this with a linear scan for a single
 * look-up and with a sorted index for a bulk copy, and both must pick the same binding: the first
 * in list order.
 */
#include "OrviBindRecInfo.h"

#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFieldMap.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace OrviBindRecInfoP {

constexpr double OrderTolerance = 0.000001;

// The comparison is strict: 1 and 1.0000005 match, 1 and 1.000002 do not. It is not transitive,
// since two orders may each match a third one but not each other, so it cannot serve as the
// ordering of a map.
bool IsSameOrder(double A, double B)
{
    return std::fabs(A - B) < OrderTolerance;
}

// The own bindings by order, each with its list position, so that the
// first match in list order is found among the few near an order. A
// binding that takes another order moves in the index, so every look-up
// sees the orders as they are then.
class TOrderIndex
{
public:
    // Entries hold list positions, not pointers, so the list must not gain, lose or reorder items
    // while the index is in use.
    explicit TOrderIndex(const std::vector<std::unique_ptr<TOrviBindRecInfo>> &AItems)
    {
        for (std::size_t i = 0; i < AItems.size(); ++i)
            FEntries.emplace(AItems[i]->RecOrder, i);
    }

    // The smallest list position whose order matches, or -1.
    std::ptrdiff_t Find(double ARecOrder) const
    {
        // The range only narrows the search and may include orders right at its edges, so
        // IsSameOrder decides. Entries come in order of RecOrder, not of position, so the whole
        // range is walked to find the smallest position. With list orders 2, 1, 1 a search for 1
        // meets positions 1 and 2 and returns 1.
        std::ptrdiff_t found = -1;
        const auto last = FEntries.upper_bound(ARecOrder + OrderTolerance);
        for (auto entry = FEntries.lower_bound(ARecOrder - OrderTolerance); entry != last; ++entry)
            if (IsSameOrder(entry->first, ARecOrder) && (found < 0 || std::ptrdiff_t(entry->second) < found))
                found = std::ptrdiff_t(entry->second);
        return found;
    }

    // The old order must be the exact value the entry was stored under. Several bindings may share
    // it, so the position picks the right entry.
    void Move(std::size_t APosition, double AOldOrder, double ANewOrder)
    {
        const auto [first, last] = FEntries.equal_range(AOldOrder);
        for (auto entry = first; entry != last; ++entry)
            if (entry->second == APosition) {
                FEntries.erase(entry);
                // Erasing invalidates the iterator, so the loop has to end here.
                break;
            }
        FEntries.emplace(ANewOrder, APosition);
    }

private:
    std::multimap<double, std::size_t> FEntries;
};

} // namespace OrviBindRecInfoP

TOrviBindRecInfo::TOrviBindRecInfo(const QString &ARecID, double ARecOrder)
{
    ReCreate(ARecID, ARecOrder);
}

// Assign is still needed after construction: the constructor derives the state from the id alone,
// so a source with an id and any state but ldsNone would otherwise lose it.
std::unique_ptr<TOrviBindRecInfo> TOrviBindRecInfo::Clone() const
{
    auto clone = std::make_unique<TOrviBindRecInfo>(RecID, RecOrder);
    clone->Assign(*this);
    return clone;
}

void TOrviBindRecInfo::Assign(const TOrviBindRecInfo &ASrc)
{
    // Written directly and not through SetState, which would refuse the new state if this binding
    // were ldsNew without an id.
    FState = ASrc.FState;
    RecID = ASrc.RecID;
    RecOrder = ASrc.RecOrder;
    FBindKeyValues.Assign(ASrc.FBindKeyValues);
}

void TOrviBindRecInfo::ReCreate(const QString &ARecID, double ARecOrder)
{
    FIsLoad = false;
    RecOrder = ARecOrder;
    RecID = ARecID;
    FState = ARecID.isEmpty() ? ldsNew : ldsNone;
    FBindKeyValues.Clear();
}

// RecOrder is kept, so the binding can still be found by its order after it has become new.
void TOrviBindRecInfo::ChangeToNew()
{
    FState = ldsNew;
    RecID.clear();
    FBindKeyValues.Clear();
    FIsLoad = false;
}

void TOrviBindRecInfo::SetState(TOrviDataRecState AValue)
{
    // To move a new binding on to another state, RecID has to be filled first; after that the
    // state is accepted.
    if (RecID.isEmpty() && FState == ldsNew)
        return;
    FState = AValue;
}

QString TOrviBindRecInfo::GetKeyStrValue(const QString &AName) const
{
    return FBindKeyValues.GetStrValue(AName);
}

bool TOrviBindRecInfo::GetKeyBoolValue(const QString &AName) const
{
    return FBindKeyValues.GetBoolValue(AName);
}

std::int64_t TOrviBindRecInfo::GetKeyIntValue(const QString &AName) const
{
    const int index = FBindKeyValues.FindNameIndex(AName);
    return index < 0 ? 0 : FBindKeyValues.GetAsInt64(index);
}

double TOrviBindRecInfo::GetKeyFloatValue(const QString &AName) const
{
    return FBindKeyValues.GetFloatValue(AName);
}

void TOrviBindRecInfo::SetKeyValue(const QString &AName, const QString &AValue)
{
    FBindKeyValues.SetValue(AName, AValue);
}

void TOrviBindRecInfo::SetKeyValue(const QString &AName, bool AValue)
{
    FBindKeyValues.SetValue(AName, AValue);
}

void TOrviBindRecInfo::SetKeyValue(const QString &AName, std::int64_t AValue)
{
    FBindKeyValues.SetValue(AName, AValue);
}

void TOrviBindRecInfo::SetKeyValue(const QString &AName, double AValue)
{
    FBindKeyValues.SetValue(AName, AValue);
}

// A null leaves an earlier key value standing here, whereas the overload with AIsSameValue deletes
// it.
void TOrviBindRecInfo::SetKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow)
{
    if (ADataRow.IsNull(ADataColIndex))
        return;
    bool same = true;
    StoreKeyValue(AField, ADataColIndex, ADataRow, same);
}

void TOrviBindRecInfo::SetKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow,
                                   bool &AIsSameValue)
{
    if (!ADataRow.IsNull(ADataColIndex))
        return StoreKeyValue(AField, ADataColIndex, ADataRow, AIsSameValue);
    // A null row value equals a key that is missing or empty; otherwise the key is removed and the
    // change is reported.
    AIsSameValue = FBindKeyValues.IsEmpty(AField.Name());
    if (!AIsSameValue)
        FBindKeyValues.DeleteValue(AField.Name());
}

template <class TValue, class TSame>
void TOrviBindRecInfo::StoreIfDiffers(const QString &AName, const TValue &AValue, TSame ASameAsStored,
                                      bool &AIsSameValue)
{
    const int index = FBindKeyValues.FindNameIndex(AName);
    // The order of the tests matters: the index is proven valid before it is used. A missing or
    // null key counts as different, so even 0, false or an empty text is stored the first time.
    AIsSameValue = index >= 0 && !FBindKeyValues.IsNull(index) && ASameAsStored(index);
    if (!AIsSameValue)
        FBindKeyValues.SetValue(AName, AValue);
}

void TOrviBindRecInfo::StoreKeyValue(const TOrviFieldMap &AField, int ADataColIndex, const TOrviDataRow &ADataRow,
                                     bool &AIsSameValue)
{
    const QString name = AField.Name();
    const TOrviKeyValueManager &keys = FBindKeyValues;
    switch (AField.FieldType()) {
    case lftString:
    case lftMemo: {
        const QString text = ADataRow.GetAsString(ADataColIndex);
        return StoreIfDiffers(name, text, [&](int i) { return keys.GetAsString(i) == text; }, AIsSameValue);
    }
    case lftInteger:
    case lftBigInt: {
        const std::int64_t number = ADataRow.GetAsInt64(ADataColIndex);
        return StoreIfDiffers(name, number, [&](int i) { return keys.GetAsInt64(i) == number; }, AIsSameValue);
    }
    case lftFloat:
    case lftDouble: {
        const double number = ADataRow.GetAsFloat(ADataColIndex);
        return StoreIfDiffers(
            name, number, [&](int i) { return std::fabs(keys.GetAsFloat(i) - number) < 1e-9; }, AIsSameValue);
    }
    case lftBoolean: {
        const bool flag = ADataRow.GetAsBoolean(ADataColIndex);
        return StoreIfDiffers(name, flag, [&](int i) { return keys.GetAsBoolean(i) == flag; }, AIsSameValue);
    }
    default:
        RaiseOrviErrorFmt(QStringLiteral("数据项[%1]类型有问题:除字符串，布尔，浮点数, 整数类形之外, 其他类型的值绑定, "
                                         "程序还未处理，请联系开发人员!"),
                          AField.Caption());
    }
}

TOrviBindRecInfo *TOrviBindInfoCenter::BuildBindRecInfo(const QString &ARecID, double ARecOrder)
{
    // The list holds pointers, so the returned address stays valid when the list grows; Clear and
    // Assign end its life.
    FItems.push_back(std::make_unique<TOrviBindRecInfo>(ARecID, ARecOrder));
    return FItems.back().get();
}

TOrviBindRecInfo *TOrviBindInfoCenter::FindBindInfo(double ARecOrder) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(), [&](const auto &AItem) {
        return OrviBindRecInfoP::IsSameOrder(AItem->RecOrder, ARecOrder);
    });
    return found == FItems.end() ? nullptr : found->get();
}

void TOrviBindInfoCenter::Assign(const TOrviBindInfoCenter &ASrc)
{
    FItems.clear();
    for (const auto &item : ASrc.FItems)
        FItems.push_back(item->Clone());
}

// With own orders 1 and 2 and source orders 2 and 5, the second own binding takes the first
// source's contents and order 5 is ignored. If two source orders match the same own binding, the
// later one wins.
void TOrviBindInfoCenter::AssignWithRecOrder(const TOrviBindInfoCenter &ASrc)
{
    OrviBindRecInfoP::TOrderIndex index(FItems);
    for (const auto &item : ASrc.FItems) {
        const std::ptrdiff_t found = index.Find(item->RecOrder);
        if (found < 0)
            continue;
        TOrviBindRecInfo &own = *FItems[std::size_t(found)];
        // Assign overwrites RecOrder, and the index needs the old value to find its entry.
        const double oldOrder = own.RecOrder;
        own.Assign(*item);
        // Compared exactly, not by tolerance: a match at 1 may bring in 1.0000005, and the index
        // must hold that new value for later look-ups.
        if (own.RecOrder != oldOrder)
            index.Move(std::size_t(found), oldOrder, own.RecOrder);
    }
}

// Goes through SetState, so bindings that are new and have no id remain new.
void TOrviBindInfoCenter::SetStateNone()
{
    for (const auto &item : FItems)
        item->SetState(ldsNone);
}
