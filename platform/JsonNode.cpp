#include "JsonNode.h"

#include "FormatSettings.h"
#include "JsonArena_p.h"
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
    if (FNode)
        FNode->Release();
}

// ---- Object members

class TJsonNode::TObjectData
{
public:
    // Up to this many members a scan is quicker than hashing the key.
    static constexpr size_t LinearLimit = 8;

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
    void BuildIndex() const
    {
        FIndex = std::make_unique<QHash<QString, qsizetype>>();
        FIndex->reserve(qsizetype(Members.size()));
        for (qsizetype i = 0; i < qsizetype(Members.size()); ++i)
            FIndex->insert(Members[i].Key, i);
    }

    mutable std::unique_ptr<QHash<QString, qsizetype>> FIndex;
};

void TJsonNode::TObjectDataDelete::operator()(TObjectData *AData) const noexcept
{
    delete AData;
}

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

// ---- Life

TJsonNode::TJsonNode(TValue AValue) : FValue(std::move(AValue)) {}

TJsonNode::~TJsonNode() = default;

JsonPtr TJsonNode::Make(TValue AValue)
{
    return JsonPtr(new TJsonNode(std::move(AValue)), JsonPtr::TAdopt());
}

JsonPtr TJsonNode::MakeIn(TJsonArena &AArena, TValue AValue)
{
    auto *node = ::new (AArena.AllocateNode(sizeof(TJsonNode))) TJsonNode(std::move(AValue));
    node->FArena = &AArena;
    return JsonPtr(node, JsonPtr::TAdopt());
}

void TJsonNode::Release() const noexcept
{
    if (DropCount())
        Destroy();
}

// Whether that was the last count. The sole owner needs no atomic decrement:
// nobody else can take a reference.
bool TJsonNode::DropCount() const noexcept
{
    return FRefCount.load(std::memory_order_acquire) == 1 || FRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

void TJsonNode::Destroy() const noexcept
{
    if (TJsonArena *arena = FArena)
        arena->Forget(DestroyInArena());
    else
        delete this;
}

// A document dies as one cascade through its arena's slots, and tells its
// arena once how many of its nodes died rather than once a node.
std::size_t TJsonNode::DestroyInArena() const noexcept
{
    const std::size_t died = 1 + ReleaseArenaChildren();
    this->~TJsonNode();
    return died;
}

std::size_t TJsonNode::ReleaseArenaChildren() const noexcept
{
    std::size_t died = 0;
    if (const auto *array = std::get_if<TArenaArray>(&FValue)) {
        for (JsonPtr &slot : std::span(array->Items, array->Count))
            died += ReleaseChild(slot);
    } else if (const TArenaObject *object = ArenaObject()) {
        for (TArenaMember &member : std::span(object->Members, object->Count))
            died += ReleaseChild(member.Value);
    }
    return died;
}

std::size_t TJsonNode::ReleaseChild(JsonPtr &ASlot) const noexcept
{
    const TJsonNode *child = std::exchange(ASlot.FNode, nullptr);
    if (!child->DropCount())
        return 0;
    if (child->FArena == FArena)
        return child->DestroyInArena();
    child->Destroy();
    return 0;
}

JsonPtr TJsonNode::Null() { return Make(std::monostate()); }
JsonPtr TJsonNode::Boolean(bool AValue) { return Make(AValue); }
JsonPtr TJsonNode::Integer(std::int64_t AValue) { return Make(AValue); }
JsonPtr TJsonNode::Double(double AValue) { return Make(AValue); }
JsonPtr TJsonNode::String(const QString &AValue) { return Make(AValue); }

JsonPtr TJsonNode::Array() { return Make(TArrayData()); }
JsonPtr TJsonNode::Object() { return Make(TObjectPtr(new TObjectData)); }

JsonPtr TJsonNode::Clone() const
{
    switch (Kind()) {
    case TJsonKind::Array: {
        JsonPtr copy = Array();
        for (const JsonPtr &e : ElementSpan())
            copy->StoreElement(e->Clone());
        return copy;
    }
    case TJsonKind::Object: {
        JsonPtr copy = Object();
        if (const TArenaObject *object = ArenaObject()) {
            for (const TArenaMember &m : std::span(object->Members, object->Count))
                copy->StoreMember(FArena->Key(m.Key).Text, m.Value->Clone());
        } else {
            for (const TJsonMember &m : VectorObject()->Members)
                copy->StoreMember(m.Key, m.Value->Clone());
        }
        return copy;
    }
    case TJsonKind::Null: return Null();
    case TJsonKind::Boolean: return Boolean(std::get<bool>(FValue));
    case TJsonKind::Integer: return Integer(std::get<std::int64_t>(FValue));
    case TJsonKind::Double: return Double(std::get<double>(FValue));
    case TJsonKind::String: break;
    }
    if (const std::optional<QByteArrayView> bytes = Utf8())
        return Make(bytes->toByteArray());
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
    if (const auto *bytes = std::get_if<QByteArrayView>(&FValue))
        return *bytes;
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
    if (const TArenaObject *object = ArenaObject())
        return int(object->Count);
    if (const TObjectData *object = VectorObject())
        return int(object->Members.size());
    return int(ElementSpan().size());
}

TJsonNode::TObjectData *TJsonNode::ObjectData() const
{
    if (const TArenaObject *arena = ArenaObject()) {
        TObjectPtr object(new TObjectData);
        object->Members.reserve(arena->Count);
        for (TArenaMember &m : std::span(arena->Members, arena->Count))
            object->Members.push_back({FArena->Key(m.Key).Text, std::move(m.Value)});
        FValue = std::move(object);
    }
    const auto *data = std::get_if<TObjectPtr>(&FValue);
    return data ? data->get() : nullptr;
}

TJsonNode::TArrayData *TJsonNode::ArrayData() const
{
    if (const auto *arena = std::get_if<TArenaArray>(&FValue)) {
        const auto first = std::make_move_iterator(arena->Items);
        FValue = TArrayData(first, first + arena->Count);
    }
    return std::get_if<TArrayData>(&FValue);
}

std::span<const JsonPtr> TJsonNode::ElementSpan() const
{
    if (const auto *arena = std::get_if<TArenaArray>(&FValue))
        return std::span(arena->Items, arena->Count);
    if (const auto *elements = std::get_if<TArrayData>(&FValue))
        return *elements;
    return {};
}

const TJsonNode::TObjectData *TJsonNode::VectorObject() const
{
    const auto *data = std::get_if<TObjectPtr>(&FValue);
    return data ? data->get() : nullptr;
}

const TJsonNode::TArenaObject *TJsonNode::ArenaObject() const
{
    return std::get_if<TArenaObject>(&FValue);
}

bool TJsonNode::Reaches(const TJsonNode *ATarget) const
{
    const auto reaches = [&](const JsonPtr &child) { return child.get() == ATarget || child->Reaches(ATarget); };
    const std::span<const JsonPtr> elements = ElementSpan();
    if (std::any_of(elements.begin(), elements.end(), reaches))
        return true;
    if (const TArenaObject *object = ArenaObject())
        return std::any_of(object->Members, object->Members + object->Count,
                           [&](const TArenaMember &m) { return reaches(m.Value); });
    if (const TObjectData *object = VectorObject())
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

// A small object read from a document is scanned where it lies; a larger
// one takes the vector form for its index.
const JsonPtr *TJsonNode::Find(const QString &AKey) const
{
    if (const TArenaObject *object = ArenaObject(); object && object->Count <= TObjectData::LinearLimit) {
        const auto members = std::span(object->Members, object->Count);
        const auto it = std::find_if(members.begin(), members.end(),
                                     [&](const TArenaMember &m) { return FArena->Key(m.Key).Text == AKey; });
        return it == members.end() ? nullptr : &it->Value;
    }
    const TObjectData *object = ObjectData();
    const qsizetype pos = object ? object->Find(AKey) : -1;
    return pos >= 0 ? &object->Members[pos].Value : nullptr;
}

bool TJsonNode::Contains(const QString &AKey) const
{
    return Find(AKey);
}

JsonPtr TJsonNode::Get(const QString &AKey) const
{
    const JsonPtr *value = Find(AKey);
    return value ? *value : JsonPtr();
}

const TJsonNode *TJsonNode::Present(const QString &AKey) const
{
    const JsonPtr *value = Find(AKey);
    return value && !(*value)->IsNull() ? value->get() : nullptr;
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
    const std::span<const JsonPtr> elements = ElementSpan();
    if (AIndex < 0 || size_t(AIndex) >= elements.size())
        return JsonPtr();
    return elements[size_t(AIndex)];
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
