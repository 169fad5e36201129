#include "JsonNode.h"

#include "FormatSettings.h"
#include "SmallObjectPool.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace plat {

// ---- JsonPtr

JsonPtr::JsonPtr(TJsonNode *ANode) noexcept : FNode(ANode)
{
    if (FNode)
        FNode->FRefCount.fetch_add(1, std::memory_order_relaxed);
}

JsonPtr::JsonPtr(const JsonPtr &AOther) noexcept : JsonPtr(AOther.FNode) {}

JsonPtr &JsonPtr::operator=(JsonPtr AOther) noexcept
{
    std::swap(FNode, AOther.FNode);
    return *this;
}

JsonPtr::~JsonPtr()
{
    if (!FNode)
        return;
    // The sole owner needs no atomic decrement: nobody else can take a reference.
    if (FNode->FRefCount.load(std::memory_order_acquire) == 1
        || FNode->FRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete FNode;
}

// ---- Object members

class TJsonNode::TObjectData
{
public:
    std::vector<TJsonMember> Members;

    // The member's position, or -1.
    qsizetype Find(const QString &AKey) const
    {
        if (Members.size() <= LinearLimit) {
            const auto it = std::find_if(Members.begin(), Members.end(),
                                         [&](const TJsonMember &m) { return m.Key == AKey; });
            return it == Members.end() ? -1 : it - Members.begin();
        }
        if (!FIndex)
            BuildIndex();
        return FIndex->value(AKey, -1);
    }

    void Store(const QString &AKey, JsonPtr AValue)
    {
        const qsizetype pos = Find(AKey);
        if (pos >= 0) {
            Members[pos].Value = std::move(AValue);
            return;
        }
        Members.push_back({AKey, std::move(AValue)});
        if (FIndex)
            FIndex->insert(AKey, qsizetype(Members.size()) - 1);
    }

    void Erase(qsizetype APos)
    {
        Members.erase(Members.begin() + APos);
        FIndex.reset();
    }

private:
    // Up to this many members a scan is quicker than hashing the key.
    static constexpr size_t LinearLimit = 8;

    void BuildIndex() const
    {
        FIndex = std::make_unique<QHash<QString, qsizetype>>();
        FIndex->reserve(qsizetype(Members.size()));
        for (qsizetype i = 0; i < qsizetype(Members.size()); ++i)
            FIndex->insert(Members[i].Key, i);
    }

    mutable std::unique_ptr<QHash<QString, qsizetype>> FIndex;
};

// ---- Node memory

// Documents are read into hundreds of thousands of nodes at a time.
void *TJsonNode::operator new(size_t ASize)
{
    return AllocateSmallObject(ASize);
}

void TJsonNode::operator delete(void *APointer, size_t ASize)
{
    ReleaseSmallObject(APointer, ASize);
}

// ---- Construction

TJsonNode::TJsonNode(TValue AValue) : FValue(std::move(AValue)) {}

TJsonNode::~TJsonNode() = default;

JsonPtr TJsonNode::Make(TValue AValue)
{
    return JsonPtr(new TJsonNode(std::move(AValue)), JsonPtr::TAdopt());
}

JsonPtr TJsonNode::Null() { return Make(std::monostate()); }
JsonPtr TJsonNode::Boolean(bool AValue) { return Make(AValue); }
JsonPtr TJsonNode::Integer(std::int64_t AValue) { return Make(AValue); }
JsonPtr TJsonNode::Double(double AValue) { return Make(AValue); }
JsonPtr TJsonNode::String(const QString &AValue) { return Make(AValue); }

JsonPtr TJsonNode::Utf8String(QByteArrayView ABytes)
{
    if (size_t(ABytes.size()) > TShortUtf8::Capacity)
        return Make(ABytes.toByteArray());
    TShortUtf8 text;
    text.Size = std::uint8_t(ABytes.size());
    std::copy(ABytes.begin(), ABytes.end(), text.Bytes);
    return Make(text);
}
JsonPtr TJsonNode::Array() { return Make(TArrayData()); }
JsonPtr TJsonNode::Object() { return Make(std::make_unique<TObjectData>()); }

JsonPtr TJsonNode::Object(std::vector<TJsonMember> AMembers)
{
    auto object = std::make_unique<TObjectData>();
    object->Members = std::move(AMembers);
    return Make(std::move(object));
}

JsonPtr TJsonNode::Clone() const
{
    switch (Kind()) {
    case TJsonKind::Array: {
        JsonPtr copy = Array();
        for (const JsonPtr &e : *ArrayData())
            copy->StoreElement(e->Clone());
        return copy;
    }
    case TJsonKind::Object: {
        JsonPtr copy = Object();
        for (const TJsonMember &m : Members())
            copy->StoreMember(m.Key, m.Value->Clone());
        return copy;
    }
    case TJsonKind::Null: return Null();
    case TJsonKind::Boolean: return Boolean(std::get<bool>(FValue));
    case TJsonKind::Integer: return Integer(std::get<std::int64_t>(FValue));
    case TJsonKind::Double: return Double(std::get<double>(FValue));
    case TJsonKind::String: break;
    }
    if (const auto *bytes = std::get_if<QByteArray>(&FValue))
        return Make(*bytes);
    if (const auto *bytes = std::get_if<TShortUtf8>(&FValue))
        return Make(*bytes);
    return String(std::get<QString>(FValue));
}

// ---- Conversions

namespace {

// A decimal integer with optional leading blanks and sign; nothing else.
std::optional<std::int64_t> IntegerFromText(const QString &AText)
{
    qsizetype i = 0;
    while (i < AText.size() && AText[i] == u' ')
        ++i;
    const QStringView digits = QStringView(AText).mid(i);
    if (digits.isEmpty() || digits.back() < u'0' || digits.back() > u'9')
        return std::nullopt; // toLongLong would accept trailing blanks
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<double> DoubleFromText(const QString &AText)
{
    static const FormatSettings invariant = [] {
        FormatSettings fs;
        fs.DecimalSeparator = u'.';
        return fs;
    }();
    const std::optional<long double> value = TryStrToFloat(AText, invariant);
    return value ? std::optional<double>(double(*value)) : std::nullopt;
}

std::int64_t RoundToInteger(double AValue)
{
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double limit = 9223372036854775808.0;
    const double rounded = std::nearbyint(AValue);
    return rounded >= -limit && rounded < limit ? std::int64_t(rounded) : 0;
}

} // namespace

std::optional<QByteArrayView> TJsonNode::Utf8() const
{
    if (const auto *bytes = std::get_if<QByteArray>(&FValue))
        return QByteArrayView(*bytes);
    if (const auto *bytes = std::get_if<TShortUtf8>(&FValue))
        return QByteArrayView(bytes->Bytes, bytes->Size);
    return std::nullopt;
}

const QString &TJsonNode::Text() const
{
    if (const std::optional<QByteArrayView> bytes = Utf8())
        FValue = QString::fromUtf8(*bytes);
    return std::get<QString>(FValue);
}

QString TJsonNode::AsString() const
{
    return Kind() == TJsonKind::String ? Text() : AsJson(TJsonForm::Compact);
}

std::int64_t TJsonNode::AsInteger() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return std::get<bool>(FValue) ? 1 : 0;
    case TJsonKind::Integer: return std::get<std::int64_t>(FValue);
    case TJsonKind::Double: return RoundToInteger(std::get<double>(FValue));
    case TJsonKind::String: return IntegerFromText(Text()).value_or(0);
    default: return 0;
    }
}

double TJsonNode::AsDouble() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return std::get<bool>(FValue) ? 1 : 0;
    case TJsonKind::Integer: return double(std::get<std::int64_t>(FValue));
    case TJsonKind::Double: return std::get<double>(FValue);
    case TJsonKind::String: return DoubleFromText(Text()).value_or(0);
    default: return 0;
    }
}

bool TJsonNode::AsBoolean() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return std::get<bool>(FValue);
    case TJsonKind::Integer: return std::get<std::int64_t>(FValue) != 0;
    case TJsonKind::Double: return std::get<double>(FValue) != 0;
    case TJsonKind::String: {
        const QString &text = Text();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        return DoubleFromText(text).value_or(0) != 0;
    }
    default: return false;
    }
}

// ---- Containers

int TJsonNode::Count() const
{
    if (const TArrayData *elements = ArrayData())
        return int(elements->size());
    if (const TObjectData *object = ObjectData())
        return int(object->Members.size());
    return 0;
}

TJsonNode::TObjectData *TJsonNode::ObjectData() const
{
    const auto *data = std::get_if<std::unique_ptr<TObjectData>>(&FValue);
    return data ? data->get() : nullptr;
}

TJsonNode::TArrayData *TJsonNode::ArrayData()
{
    return std::get_if<TArrayData>(&FValue);
}

const TJsonNode::TArrayData *TJsonNode::ArrayData() const
{
    return std::get_if<TArrayData>(&FValue);
}

bool TJsonNode::Reaches(const TJsonNode *ATarget) const
{
    const auto reaches = [&](const JsonPtr &child) { return child.get() == ATarget || child->Reaches(ATarget); };
    if (const TArrayData *elements = ArrayData())
        return std::any_of(elements->begin(), elements->end(), reaches);
    if (const TObjectData *object = ObjectData())
        return std::any_of(object->Members.begin(), object->Members.end(),
                           [&](const TJsonMember &m) { return reaches(m.Value); });
    return false;
}

bool TJsonNode::WouldContainItself(const JsonPtr &AValue) const
{
    return AValue && (AValue.get() == this || AValue->Reaches(this));
}

// ---- Object members

const std::vector<TJsonMember> &TJsonNode::Members() const
{
    static const std::vector<TJsonMember> none;
    const TObjectData *object = ObjectData();
    return object ? object->Members : none;
}

bool TJsonNode::Contains(const QString &AKey) const
{
    const TObjectData *object = ObjectData();
    return object && object->Find(AKey) >= 0;
}

JsonPtr TJsonNode::Get(const QString &AKey) const
{
    const TObjectData *object = ObjectData();
    const qsizetype pos = object ? object->Find(AKey) : -1;
    return pos >= 0 ? object->Members[pos].Value : JsonPtr();
}

const TJsonNode *TJsonNode::Present(const QString &AKey) const
{
    const TObjectData *object = ObjectData();
    const qsizetype pos = object ? object->Find(AKey) : -1;
    if (pos < 0 || object->Members[pos].Value->IsNull())
        return nullptr;
    return object->Members[pos].Value.get();
}

void TJsonNode::StoreMember(const QString &AKey, JsonPtr AValue)
{
    if (TObjectData *object = ObjectData())
        object->Store(AKey, AValue ? std::move(AValue) : Null());
}

void TJsonNode::Set(const QString &AKey, const JsonPtr &AValue)
{
    if (!WouldContainItself(AValue))
        StoreMember(AKey, AValue);
}

void TJsonNode::SetNull(const QString &AKey) { StoreMember(AKey, Null()); }
void TJsonNode::SetBoolean(const QString &AKey, bool AValue) { StoreMember(AKey, Boolean(AValue)); }
void TJsonNode::SetInteger(const QString &AKey, std::int64_t AValue) { StoreMember(AKey, Integer(AValue)); }
void TJsonNode::SetDouble(const QString &AKey, double AValue) { StoreMember(AKey, Double(AValue)); }
void TJsonNode::SetString(const QString &AKey, const QString &AValue) { StoreMember(AKey, String(AValue)); }

bool TJsonNode::Remove(const QString &AKey)
{
    TObjectData *object = ObjectData();
    const qsizetype pos = object ? object->Find(AKey) : -1;
    if (pos < 0)
        return false;
    object->Erase(pos);
    return true;
}

QString TJsonNode::GetString(const QString &AKey) const
{
    const TJsonNode *value = Present(AKey);
    return value ? value->AsString() : QString();
}

std::int64_t TJsonNode::GetInteger(const QString &AKey) const
{
    const TJsonNode *value = Present(AKey);
    return value ? value->AsInteger() : 0;
}

double TJsonNode::GetDouble(const QString &AKey) const
{
    const TJsonNode *value = Present(AKey);
    return value ? value->AsDouble() : 0;
}

bool TJsonNode::GetBoolean(const QString &AKey) const
{
    const TJsonNode *value = Present(AKey);
    return value && value->AsBoolean();
}

namespace {

// Stores the converted member in AValue when there is one.
template <typename T, typename Convert>
bool ReadPresent(const TJsonNode *AMember, T &AValue, Convert AConvert)
{
    if (AMember)
        AValue = T(std::invoke(AConvert, *AMember));
    return AMember;
}

} // namespace

bool TJsonNode::ReadString(const QString &AKey, QString &AValue) const
{
    return ReadPresent(Present(AKey), AValue, &TJsonNode::AsString);
}

bool TJsonNode::ReadInteger(const QString &AKey, std::int64_t &AValue) const
{
    return ReadPresent(Present(AKey), AValue, &TJsonNode::AsInteger);
}

bool TJsonNode::ReadInteger(const QString &AKey, int &AValue) const
{
    return ReadPresent(Present(AKey), AValue, &TJsonNode::AsInteger);
}

bool TJsonNode::ReadDouble(const QString &AKey, double &AValue) const
{
    return ReadPresent(Present(AKey), AValue, &TJsonNode::AsDouble);
}

bool TJsonNode::ReadBoolean(const QString &AKey, bool &AValue) const
{
    return ReadPresent(Present(AKey), AValue, &TJsonNode::AsBoolean);
}

// ---- Array elements

const std::vector<JsonPtr> &TJsonNode::Elements() const
{
    static const TArrayData none;
    const TArrayData *elements = ArrayData();
    return elements ? *elements : none;
}

JsonPtr TJsonNode::At(int AIndex) const
{
    const TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || size_t(AIndex) >= elements->size())
        return JsonPtr();
    return (*elements)[AIndex];
}

void TJsonNode::StoreElement(JsonPtr AValue)
{
    if (TArrayData *elements = ArrayData())
        elements->push_back(AValue ? std::move(AValue) : Null());
}

void TJsonNode::Append(const JsonPtr &AValue)
{
    if (!WouldContainItself(AValue))
        StoreElement(AValue);
}

void TJsonNode::Insert(int AIndex, const JsonPtr &AValue)
{
    TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || WouldContainItself(AValue))
        return;
    const size_t pos = std::min(size_t(AIndex), elements->size());
    elements->insert(elements->begin() + pos, AValue ? AValue : Null());
}

void TJsonNode::SetAt(int AIndex, const JsonPtr &AValue)
{
    TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || WouldContainItself(AValue))
        return;
    while (elements->size() <= size_t(AIndex))
        elements->push_back(Null());
    (*elements)[AIndex] = AValue ? AValue : Null();
}

JsonPtr TJsonNode::RemoveAt(int AIndex)
{
    TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || size_t(AIndex) >= elements->size())
        return JsonPtr();
    JsonPtr removed = std::move((*elements)[AIndex]);
    elements->erase(elements->begin() + AIndex);
    return removed;
}

} // namespace plat
