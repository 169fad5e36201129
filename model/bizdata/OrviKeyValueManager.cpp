/*
 * Keeps named values by pairing a list of names with the value array of the base row, index by
 * index. Reads look the name up and fall back to a default or raise; writes look it up or append
 * it, then store at its index. Typed writes go through one comparison step that leaves an equal
 * value untouched and reports whether it stored. Code that adds or removes an entry has to change
 * both lists together, or later names would read their neighbours' values.
 */
#include "OrviKeyValueManager.h"

#include "OrviException.h"
#include "OrviFormatDateTime.h"

#include <QtCore/QVariant>

#include <cmath>

// Two failures are kept apart: no name list yet, and an index outside an existing one.
QString TOrviKeyValueManager::GetName(int AIndex) const
{
    if (!FNameList)
        RaiseOrviError(QStringLiteral("KeyList is Null"));
    if (AIndex < 0 || AIndex >= FNameList->size())
        throw EListError(AIndex);
    return FNameList->at(AIndex);
}

// A linear search that returns the first match, or -1 when no name was ever added.
int TOrviKeyValueManager::FindNameIndex(const QString &AName) const
{
    if (!FNameList)
        return -1;
    for (int i = 0; i < FNameList->size(); ++i)
        if (FNameList->at(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Because the lookup ignores case, names stay unique without regard to it: "code" after "Code"
// gives the same index, and the first spelling is kept.
int TOrviKeyValueManager::GetNameIndex(const QString &AName)
{
    const int found = FindNameIndex(AName);
    if (found >= 0)
        return found;
    if (!FNameList)
        FNameList.emplace();
    FNameList->append(AName);
    const int index = int(FNameList->size()) - 1;
    // The new name gets its null value at once, so the two lists agree before the caller stores
    // anything.
    SetNull(index);
    return index;
}

template <typename TSame>
bool TOrviKeyValueManager::StoreIfChanged(const QString &AName, const plat::JsonPtr &ANode, TSame ASameAsStored)
{
    const int existing = FindNameIndex(AName);
    // A stored null never counts as equal, so the comparison is called only for an existing value
    // that is not null.
    if (existing >= 0 && !IsNull(existing) && ASameAsStored(existing))
        return false;
    SetValueJo(GetNameIndex(AName), ANode);
    return true;
}

bool TOrviKeyValueManager::StoreText(const QString &AName, const QString &AValue)
{
    return StoreIfChanged(AName, plat::TJsonNode::String(AValue), [&](int i) {
        // The kind is compared as well as the content: the number 1 is replaced when the text "1"
        // is stored.
        return IsStringValue(i) && GetAsString(i) == AValue;
    });
}

bool TOrviKeyValueManager::StoreBoolean(const QString &AName, bool AValue)
{
    return StoreIfChanged(AName, plat::TJsonNode::Boolean(AValue), [&](int i) {
        return GetValueType(i) == plat::TJsonKind::Boolean && GetAsBoolean(i) == AValue;
    });
}

bool TOrviKeyValueManager::StoreInteger(const QString &AName, std::int64_t AValue)
{
    return StoreIfChanged(AName, plat::TJsonNode::Integer(AValue), [&](int i) {
        const plat::TJsonKind kind = GetValueType(i);
        // A stored double of the same value also counts as equal and keeps its kind: storing 5
        // over 5.0 changes nothing.
        return (kind == plat::TJsonKind::Integer && GetAsInt64(i) == AValue) ||
               (kind == plat::TJsonKind::Double && GetAsFloat(i) == double(AValue));
    });
}

bool TOrviKeyValueManager::StoreDouble(const QString &AName, double AValue)
{
    return StoreIfChanged(AName, plat::TJsonNode::Double(AValue), [&](int i) {
        const plat::TJsonKind kind = GetValueType(i);
        const bool number = kind == plat::TJsonKind::Double || kind == plat::TJsonKind::Integer;
        // The tolerance hides rounding noise: 0.1 + 0.2 stored over 0.3 is no change.
        return number && std::fabs(GetAsFloat(i) - AValue) < 1e-9;
    });
}

// Whole numbers in the 64-bit range are kept as integers: a record id
// beyond 2^53 would not survive a double.
bool TOrviKeyValueManager::StoreNumber(const QString &AName, long double AValue)
{
    // This is 2^63, one more than the largest 64-bit integer, so the upper bound is exclusive,
    // while -2^63 itself still fits. 3.0 is stored as the integer 3; 2.5 and 1e19 go to
    // StoreDouble.
    constexpr long double Limit = 9223372036854775808.0L;
    if (AValue == std::trunc(AValue) && AValue < Limit && AValue >= -Limit)
        return StoreInteger(AName, std::int64_t(AValue));
    return StoreDouble(AName, double(AValue));
}

void TOrviKeyValueManager::SetValue(const QString &AName, const QString &AValue)
{
    StoreText(AName, AValue);
}

void TOrviKeyValueManager::SetValue(const QString &AName, bool AValue)
{
    StoreBoolean(AName, AValue);
}

void TOrviKeyValueManager::SetValue(const QString &AName, std::int64_t AValue)
{
    StoreInteger(AName, AValue);
}

void TOrviKeyValueManager::SetValue(const QString &AName, double AValue)
{
    StoreDouble(AName, AValue);
}

void TOrviKeyValueManager::SetValue(const QString &AName, const TOrviDataRow &ASource, int ASourceIndex)
{
    // Unlike the typed writes, this one does not compare first. The base class has to be named
    // because the overloads here hide its SetValue.
    TOrviDataRow::SetValue(GetNameIndex(AName), ASource, ASourceIndex);
}

void TOrviKeyValueManager::SetValue(const QString &AName, const TGxFormulaValue &AValue, bool &ASame)
{
    // Taken before any store, since storing appends a missing name.
    const bool existed = ContainsName(AName);
    bool stored = false;
    switch (AValue.ValueType) {
    case fvNull: {
        const int index = FindNameIndex(AName);
        // Null for a name that is not there changes nothing and counts as the same; removing an
        // existing name counts as a change.
        ASame = index < 0;
        if (index >= 0)
            Delete(index);
        return;
    }
    case fvNumber:
        stored = StoreNumber(AName, AValue.VNumber);
        break;
    case fvString:
        stored = StoreText(AName, AValue.VString);
        break;
    case fvBoolean:
        stored = StoreBoolean(AName, AValue.VBoolean);
        break;
    case fvDate:
        // Dates are compared as formatted text, so a stored text that reads the same counts as
        // unchanged.
        stored = StoreText(AName, TOrviFormatDateTime::DateToStr(double(AValue.VNumber)));
        break;
    case fvDateTime:
        stored = StoreText(AName, TOrviFormatDateTime::DateTimeToStr(double(AValue.VNumber)));
        break;
    default:
        RaiseOrviErrorFmt(
            QStringLiteral("设置[%1]值时类型出错: 现在只支持数字、文本、是否、日期、日期时间类型, 请联系设计人员检查！"),
            AName);
    }
    // With 5 stored, a result of 5 gives true and 6 gives false; a name added just now gives
    // false.
    ASame = existed && !stored;
}

void TOrviKeyValueManager::SetVariantValue(const QString &AName, const QVariant &AValue)
{
    TOrviDataRow::SetValue(GetNameIndex(AName), AValue);
}

// The typed getters share this lookup. Without ARaise they turn -1 into an empty text, false or 0,
// so a caller who must tell a missing name from such a value should ask ContainsName or pass
// TOrviRaise::Yes.
int TOrviKeyValueManager::ValueIndex(const QString &AName, TOrviRaise ARaise) const
{
    const int index = FindNameIndex(AName);
    if (index < 0 && ARaise == TOrviRaise::Yes)
        RaiseOrviErrorFmt(QStringLiteral("参数[%1]不存在!"), AName);
    return index;
}

QString TOrviKeyValueManager::GetStrValue(const QString &AName, TOrviRaise ARaise) const
{
    const int index = ValueIndex(AName, ARaise);
    return index < 0 ? QString() : GetAsString(index);
}

bool TOrviKeyValueManager::GetBoolValue(const QString &AName, TOrviRaise ARaise) const
{
    const int index = ValueIndex(AName, ARaise);
    return index >= 0 && GetAsBoolean(index);
}

std::int64_t TOrviKeyValueManager::GetIntValue(const QString &AName, TOrviRaise ARaise) const
{
    const int index = ValueIndex(AName, ARaise);
    return index < 0 ? 0 : GetAsInt64(index);
}

double TOrviKeyValueManager::GetFloatValue(const QString &AName, TOrviRaise ARaise) const
{
    const int index = ValueIndex(AName, ARaise);
    return index < 0 ? 0 : GetAsFloat(index);
}

bool TOrviKeyValueManager::IsEmpty(const QString &AName) const
{
    const int index = FindNameIndex(AName);
    return index < 0 || IsNull(index);
}

void TOrviKeyValueManager::Delete(int AIndex)
{
    // The index is checked before either list is touched, so a bad one leaves both as they were.
    if (!FNameList || AIndex < 0 || AIndex >= FNameList->size())
        throw EListError(AIndex);
    FNameList->removeAt(AIndex);
    // The base call removes the value belonging to the name just taken out. With a, b and c,
    // deleting index 1 moves both the name c and its value to index 1.
    TOrviDataRow::Delete(AIndex);
}

void TOrviKeyValueManager::DeleteValue(const QString &AName)
{
    const int index = FindNameIndex(AName);
    if (index >= 0)
        Delete(index);
}

// The name list is emptied but not discarded, so GetName afterwards raises EListError rather than
// "KeyList is Null".
void TOrviKeyValueManager::Clear()
{
    if (FNameList)
        FNameList->clear();
    SetRecJo(plat::TJsonNode::Array());
}

void TOrviKeyValueManager::Assign(const TOrviKeyValueManager &ASource)
{
    // The values are cloned, so later writes to either list do not show in the other.
    SetRecJo(ASource.RecJo()->Clone());
    if (ASource.FNameList)
        FNameList = ASource.FNameList;
    else if (FNameList)
        FNameList->clear();
}
