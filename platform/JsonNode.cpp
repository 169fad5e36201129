/*
 * Holds JSON values in reference-counted nodes that live either singly in the small-object pools
 * or together in a document's arena. Keyed reads go through Find and Present to the As...
 * conversions, while changes go through the cycle check and then ObjectData or ArrayData, which
 * move arena slots into a vector the node owns. A change of storage form passes through Replace,
 * which warns the arena as soon as a node owns memory outside it. The last handle leads from
 * Release to Destroy, which uses that warning to choose between freeing the arena whole and
 * walking its nodes. The warning must therefore be given before the document starts to die.
 */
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
    // Copying a handle comes through here as well, but moving one does not, so moves neither touch
    // the count nor mark the arena. Relaxed order is enough for the increment, because the caller
    // already reaches the node through a live handle.
    if (FNode) {
        FNode->FRefCount.fetch_add(1, std::memory_order_relaxed);
        FNode->NoteShared();
    }
}

JsonPtr::JsonPtr(const JsonPtr &AOther) noexcept : JsonPtr(AOther.FNode) {}

JsonPtr &JsonPtr::operator=(JsonPtr AOther) noexcept
{
    // AOther is the caller's value, copied or moved in. After the swap it holds the old node and
    // releases it on return, so assigning a handle to itself is harmless.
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

    // Kept in insertion order. FIndex stores positions in this vector, so once the index exists,
    // changes go through Store and Erase; ObjectData fills the vector directly only in a new
    // object that has no index yet.
    std::vector<TJsonMember> Members;

    // The member's position, or -1.
    qsizetype Find(const QString &AKey) const
    {
        if (Members.size() <= LinearLimit) {
            const auto it = std::find_if(Members.begin(), Members.end(),
                                         [&](const TJsonMember &m) { return m.Key == AKey; });
            return it == Members.end() ? -1 : it - Members.begin();
        }
        // The index appears only when a lookup meets more than LinearLimit members. With 8 members
        // the scan answers; the first lookup with 9 builds the hash.
        if (!FIndex)
            BuildIndex();
        return FIndex->value(AKey, -1);
    }

    void Store(const QString &AKey, JsonPtr AValue)
    {
        const qsizetype pos = Find(AKey);
        if (pos >= 0) {
            // The key keeps its place, so the index stays right. The old value is released by the
            // assignment.
            Members[pos].Value = std::move(AValue);
            return;
        }
        Members.push_back({AKey, std::move(AValue)});
        // An index that exists has to learn the new position, the last one. Without one nothing is
        // lost, as BuildIndex reads the whole vector later.
        if (FIndex)
            FIndex->insert(AKey, qsizetype(Members.size()) - 1);
    }

    void Erase(qsizetype APos)
    {
        Members.erase(Members.begin() + APos);
        // Members behind the erased one have moved down by one, so the stored positions no longer
        // hold. The next lookup that needs an index builds a new one.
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

    // Mutable because a const lookup builds it; a lookup can therefore write to the object.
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

// ---- Life

namespace {

// The memory a node owns (a converted text, a copied text, an array's
// vector) comes from the small-object pools too.
template <class T, class... Args>
T *NewPooled(Args &&...AArgs)
{
    return ::new (AllocateSmallObject(sizeof(T))) T(std::forward<Args>(AArgs)...);
}

template <class T>
void DeletePooled(T *AObject) noexcept
{
    // The counterpart of NewPooled: the destructor runs first, then the block goes back with the
    // same size it was requested with.
    AObject->~T();
    ReleaseSmallObject(AObject, sizeof(T));
}

} // namespace

TJsonNode::~TJsonNode()
{
    // Four bytes of count, four of size, eight of data and eight of tagged address make 24 on a
    // 64-bit platform. A new field would break this.
    static_assert(sizeof(void *) != 8 || sizeof(TJsonNode) == 24);
    // The store and the root mark share a word with the arena's address. An alignment above 31
    // leaves the low five address bits zero for them.
    static_assert(alignof(TJsonArena) > TagBits);
    FreeOwned();
}

JsonPtr TJsonNode::Make(TStore AStore, TData AData)
{
    // The node is born with a count of 1, which the handle adopts. The ordinary constructor would
    // raise it to 2 and the node would never die. No arena address is set, so Arena() gives null
    // for such a node.
    return JsonPtr(new TJsonNode(AStore, AData), JsonPtr::TAdopt());
}

TJsonNode *TJsonNode::MakeTextIn(TJsonArena &AArena, const QString &AText)
{
    // The QString lies outside the arena's blocks, so the node's destructor has to run when the
    // document dies.
    AArena.MustVisit();
    return MakeIn(AArena, TStore::Text, {.Text = NewPooled<QString>(AText)});
}

void TJsonNode::FreeOwned() const noexcept
{
    // Numbers lie in the node, and arena texts and slots belong to the arena, so those forms have
    // nothing to free here. TObjectData is made with plain new and so is deleted plainly, unlike
    // the pooled ones.
    switch (Store()) {
    case TStore::Utf8Text: DeletePooled(FData.Utf8); break;
    case TStore::Text: DeletePooled(FData.Text); break;
    case TStore::Array: DeletePooled(FData.Array); break;
    case TStore::Object: delete FData.Object; break;
    default: break;
    }
}

// Const because reads convert storage too. AData must be complete before the call: the old storage
// is freed first, and arena slots can no longer be reached through FData afterwards.
void TJsonNode::Replace(TStore AStore, TData AData) const noexcept
{
    FreeOwned();
    FData = AData;
    FSize = 0;
    // Only the store bits change; the root mark and the arena's address stay.
    FTagged = (FTagged & ~StoreBits) | std::uintptr_t(AStore);
    if (AStore == TStore::Utf8Text || AStore == TStore::Text || AStore == TStore::Array || AStore == TStore::Object)
        NoteOwning();
}

void TJsonNode::NoteShared() const noexcept
{
    // A handle on the root keeps the whole document alive through the root's own count, so it
    // needs no mark. A handle on an inner node can outlive the root, and then the arena must not
    // be freed in one go.
    if (!(FTagged & RootMark))
        NoteOwning();
}

void TJsonNode::NoteOwning() const noexcept
{
    if (TJsonArena *arena = Arena())
        arena->MustVisit();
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
    // With a count of 2, the load fails the first test and fetch_sub returns 2, so the node lives
    // on with 1. If two threads drop the last two counts at once, one gets 2 and the other 1, and
    // just that one destroys the node. Acquire lets the destroying thread see what other owners
    // wrote before they let go.
    return FRefCount.load(std::memory_order_acquire) == 1 || FRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1;
}

// The root of a document whose other nodes are each held only by their
// parent takes them all with it: the arena is freed without visiting them.
void TJsonNode::Destroy() const noexcept
{
    // Read before anything is destroyed, as the node's fields may not be used after
    // DestroyInArena. The arena hears of the deaths after the cascade has finished walking its
    // slots.
    TJsonArena *arena = Arena();
    if (!arena)
        delete this;
    else if ((FTagged & RootMark) && !arena->Visits())
        arena->Free();
    else
        arena->Forget(DestroyInArena());
}

// A document dies as one cascade through its arena's slots, and tells its
// arena once how many of its nodes died rather than once a node.
std::size_t TJsonNode::DestroyInArena() const noexcept
{
    // Children in slots go first, since the destructor does not look at arena slots. An array of
    // two numbers nobody else holds gives 1 + 2 = 3. A container already in vector form counts 1
    // here; its children are released by the vector's destructor and report to their arenas
    // themselves.
    const std::size_t died = 1 + ReleaseArenaChildren();
    // Only the destructor is called, not delete, because the memory belongs to the arena.
    this->~TJsonNode();
    return died;
}

std::size_t TJsonNode::ReleaseArenaChildren() const noexcept
{
    std::size_t died = 0;
    if (Store() == TStore::ArenaArray) {
        for (JsonPtr &slot : std::span(FData.Items, FSize))
            died += ReleaseChild(slot);
    } else if (Store() == TStore::ArenaObject) {
        for (TArenaMember &member : std::span(FData.Members, FSize))
            died += ReleaseChild(member.Value);
    }
    return died;
}

std::size_t TJsonNode::ReleaseChild(JsonPtr &ASlot) const noexcept
{
    // Emptying the slot first makes sure the same count cannot be dropped through it twice. The
    // child is used without a null check, which relies on containers never holding an empty
    // handle.
    const TJsonNode *child = std::exchange(ASlot.FNode, nullptr);
    // Someone else still holds the child, so it survives and must not be counted as dead.
    if (!child->DropCount())
        return 0;
    // Only nodes of this arena add to the number returned; a node from elsewhere is destroyed on
    // its own terms and counts 0 here.
    if (child->Arena() == Arena())
        return child->DestroyInArena();
    child->Destroy();
    return 0;
}

JsonPtr TJsonNode::Null() { return Make(TStore::Null, {}); }
JsonPtr TJsonNode::Boolean(bool AValue) { return Make(TStore::Boolean, {.Boolean = AValue}); }
JsonPtr TJsonNode::Integer(std::int64_t AValue) { return Make(TStore::Integer, {.Integer = AValue}); }
JsonPtr TJsonNode::Double(double AValue) { return Make(TStore::Double, {.Double = AValue}); }
JsonPtr TJsonNode::String(const QString &AValue) { return Make(TStore::Text, {.Text = NewPooled<QString>(AValue)}); }

JsonPtr TJsonNode::Array() { return Make(TStore::Array, {.Array = NewPooled<TArrayData>()}); }
JsonPtr TJsonNode::Object() { return Make(TStore::Object, {.Object = new TObjectData}); }

JsonPtr TJsonNode::Clone() const
{
    // The source is read in whatever form it has and is not converted. The copies are new nodes,
    // so they are stored without the cycle check.
    switch (Kind()) {
    case TJsonKind::Array: {
        JsonPtr copy = Array();
        for (const JsonPtr &e : ElementSpan())
            copy->StoreElement(e->Clone());
        return copy;
    }
    case TJsonKind::Object: {
        JsonPtr copy = Object();
        // Arena members carry only a key number, so the key's text is fetched from the arena. The
        // vector form holds the text itself.
        if (const std::optional<std::span<TArenaMember>> members = ArenaMembers()) {
            for (const TArenaMember &m : *members)
                copy->StoreMember(Arena()->Key(m.Key).Text, m.Value->Clone());
        } else {
            for (const TJsonMember &m : VectorObject()->Members)
                copy->StoreMember(m.Key, m.Value->Clone());
        }
        return copy;
    }
    case TJsonKind::Null: return Null();
    case TJsonKind::Boolean: return Boolean(FData.Boolean);
    case TJsonKind::Integer: return Integer(FData.Integer);
    case TJsonKind::Double: return Double(FData.Double);
    case TJsonKind::String: break;
    }
    // A text not yet decoded stays undecoded, but its bytes are copied so that the clone does not
    // depend on the document's arena.
    if (const std::optional<QByteArrayView> bytes = Utf8())
        return Make(TStore::Utf8Text, {.Utf8 = NewPooled<QByteArray>(bytes->toByteArray())});
    return String(*FData.Text);
}

// ---- Conversions

namespace {

// A decimal integer with optional leading blanks and sign; nothing else.
std::optional<std::int64_t> IntegerFromText(const QString &AText)
{
    qsizetype i = 0;
    while (i < AText.size() && AText[i] == u' ')
        ++i;
    // For " 12" the view starts after the blank and gives 12. "12 " fails on its last character,
    // and "12.5" and "9223372036854775808" are refused by toLongLong, so AsInteger makes 0 of
    // them.
    const QStringView digits = QStringView(AText).mid(i);
    if (digits.isEmpty() || digits.back() < u'0' || digits.back() > u'9')
        return std::nullopt; // toLongLong would accept trailing blanks
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<double> DoubleFromText(const QString &AText)
{
    // Made once, with the decimal sign fixed so that "1.5" is read the same way wherever the
    // program runs.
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
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    const double rounded = std::nearbyint(AValue);
    // The lower bound is included because -2^63 fits, the upper one is not. NaN fails both
    // comparisons and gives 0. The test must come before the cast, which is undefined for values
    // out of range.
    return rounded >= -limit && rounded < limit ? std::int64_t(rounded) : 0;
}

} // namespace

std::optional<QByteArrayView> TJsonNode::Utf8() const
{
    if (Store() == TStore::ArenaText)
        return QByteArrayView(FData.Bytes, FSize);
    if (Store() == TStore::Utf8Text)
        return QByteArrayView(*FData.Utf8);
    return std::nullopt;
}

const QString &TJsonNode::Text() const
{
    // The bytes are decoded before Replace frees the array that may hold them. Callers must have
    // checked that the node is a string, as the return reads FData.Text without looking. Views
    // obtained from Utf8() earlier should not be kept across this call.
    if (const std::optional<QByteArrayView> bytes = Utf8())
        Replace(TStore::Text, {.Text = NewPooled<QString>(DecodeJsonText(*bytes))});
    return *FData.Text;
}

QString TJsonNode::AsString() const
{
    return Kind() == TJsonKind::String ? Text() : AsJson(TJsonForm::Compact);
}

std::int64_t TJsonNode::AsInteger() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return FData.Boolean ? 1 : 0;
    case TJsonKind::Integer: return FData.Integer;
    case TJsonKind::Double: return RoundToInteger(FData.Double);
    case TJsonKind::String: return IntegerFromText(Text()).value_or(0);
    default: return 0;
    }
}

double TJsonNode::AsDouble() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return FData.Boolean ? 1 : 0;
    // Integers beyond 2^53 in size may be rounded to a neighbouring double.
    case TJsonKind::Integer: return double(FData.Integer);
    case TJsonKind::Double: return FData.Double;
    case TJsonKind::String: return DoubleFromText(Text()).value_or(0);
    default: return 0;
    }
}

bool TJsonNode::AsBoolean() const
{
    switch (Kind()) {
    case TJsonKind::Boolean: return FData.Boolean;
    case TJsonKind::Integer: return FData.Integer != 0;
    case TJsonKind::Double: return FData.Double != 0;
    case TJsonKind::String: {
        const QString &text = Text();
        if (text.compare(u"true", Qt::CaseInsensitive) == 0)
            return true;
        // "0.5" and "-1" are true; "0", "yes" and an empty text are false.
        return DoubleFromText(text).value_or(0) != 0;
    }
    default: return false;
    }
}

// ---- Containers

int TJsonNode::Count() const
{
    switch (Store()) {
    case TStore::ArenaArray:
    case TStore::ArenaObject: return int(FSize);
    case TStore::Array: return int(FData.Array->size());
    case TStore::Object: return int(FData.Object->Members.size());
    default: return 0;
    }
}

// Gives null for a node that is not an object, which is how the mutators come to do nothing on
// other kinds. The handles are moved, so no count changes, but the slots are left empty: a pointer
// from Find taken before the conversion must not be used after it.
TJsonNode::TObjectData *TJsonNode::ObjectData() const
{
    if (const std::optional<std::span<TArenaMember>> members = ArenaMembers()) {
        auto *object = new TObjectData;
        object->Members.reserve(members->size());
        for (TArenaMember &m : *members)
            object->Members.push_back({Arena()->Key(m.Key).Text, std::move(m.Value)});
        Replace(TStore::Object, {.Object = object});
    }
    return Store() == TStore::Object ? FData.Object : nullptr;
}

TJsonNode::TArrayData *TJsonNode::ArrayData() const
{
    if (Store() == TStore::ArenaArray) {
        const auto first = std::make_move_iterator(FData.Items);
        // The vector takes over the handles, and FSize is read, before Replace resets the size to
        // 0.
        Replace(TStore::Array, {.Array = NewPooled<TArrayData>(first, first + FSize)});
    }
    return Store() == TStore::Array ? FData.Array : nullptr;
}

// The span looks straight into the slots or the vector, so it holds only until the array is
// converted or changed.
std::span<const JsonPtr> TJsonNode::ElementSpan() const
{
    if (Store() == TStore::ArenaArray)
        return std::span(FData.Items, FSize);
    if (Store() == TStore::Array)
        return *FData.Array;
    return {};
}

const TJsonNode::TObjectData *TJsonNode::VectorObject() const
{
    return Store() == TStore::Object ? FData.Object : nullptr;
}

std::optional<std::span<TJsonNode::TArenaMember>> TJsonNode::ArenaMembers() const
{
    if (Store() == TStore::ArenaObject)
        return std::span(FData.Members, FSize);
    return std::nullopt;
}

bool TJsonNode::Reaches(const TJsonNode *ATarget) const
{
    // Compares nodes by identity and goes down depth first. It ends because cycles are never let
    // in, but it may visit the whole subtree of the value being stored.
    const auto reaches = [&](const JsonPtr &child) { return child.get() == ATarget || child->Reaches(ATarget); };
    const std::span<const JsonPtr> elements = ElementSpan();
    if (std::any_of(elements.begin(), elements.end(), reaches))
        return true;
    if (const std::optional<std::span<TArenaMember>> members = ArenaMembers())
        return std::any_of(members->begin(), members->end(), [&](const TArenaMember &m) { return reaches(m.Value); });
    if (const TObjectData *object = VectorObject())
        return std::any_of(object->Members.begin(), object->Members.end(),
                           [&](const TJsonMember &m) { return reaches(m.Value); });
    return false;
}

bool TJsonNode::WouldContainItself(const JsonPtr &AValue) const
{
    // If A holds B, storing A in B is refused because A reaches B. Such a ring would keep its own
    // counts above zero and never be freed. An empty value passes, since it is stored as null.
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
    // The pointer returned leads into the slots or the vector and holds only until the next change
    // or conversion. Looking up a key in a nine-member arena object converts it, even though the
    // method is const.
    if (const std::optional<std::span<TArenaMember>> members = ArenaMembers();
        members && members->size() <= TObjectData::LinearLimit) {
        const auto it = std::find_if(members->begin(), members->end(),
                                     [&](const TArenaMember &m) { return Arena()->Key(m.Key).Text == AKey; });
        return it == members->end() ? nullptr : &it->Value;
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
    // Handing out a handle to a document's inner node marks its arena for visiting. Present
    // returns the bare node instead, so the typed reads avoid that cost.
    return value ? *value : JsonPtr();
}

const TJsonNode *TJsonNode::Present(const QString &AKey) const
{
    const JsonPtr *value = Find(AKey);
    return value && !(*value)->IsNull() ? value->get() : nullptr;
}

void TJsonNode::StoreMember(const QString &AKey, JsonPtr AValue)
{
    // An empty handle becomes a null node here; Present, Reaches and Clone dereference members
    // without checking and depend on it.
    if (TObjectData *object = ObjectData())
        object->Store(AKey, AValue ? std::move(AValue) : Null());
}

void TJsonNode::Set(const QString &AKey, const JsonPtr &AValue)
{
    if (!WouldContainItself(AValue))
        StoreMember(AKey, AValue);
}

// A freshly made scalar cannot contain this node, so these setters skip the cycle check.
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
    // Present has already sorted out null members; AsString on a null node would give its JSON
    // text rather than an empty string.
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
    // A member of another kind still counts as read: the text "abc" read as an integer stores 0
    // and returns true. Only an absent or null member leaves AValue alone.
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
    // Reads through the span, so indexing an array from a document does not move it into a vector.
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
    // Index 10 in an array of three becomes position 3, the end.
    const size_t pos = std::min(size_t(AIndex), elements->size());
    elements->insert(elements->begin() + pos, AValue ? AValue : Null());
}

void TJsonNode::SetAt(int AIndex, const JsonPtr &AValue)
{
    TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || WouldContainItself(AValue))
        return;
    // SetAt(5) on two elements adds nulls at 2 to 5, then replaces the one at 5.
    while (elements->size() <= size_t(AIndex))
        elements->push_back(Null());
    (*elements)[AIndex] = AValue ? AValue : Null();
}

JsonPtr TJsonNode::RemoveAt(int AIndex)
{
    TArrayData *elements = ArrayData();
    if (!elements || AIndex < 0 || size_t(AIndex) >= elements->size())
        return JsonPtr();
    // The handle is moved out before the slot is erased, so the node passes to the caller with its
    // count unchanged.
    JsonPtr removed = std::move((*elements)[AIndex]);
    elements->erase(elements->begin() + AIndex);
    return removed;
}

} // namespace plat
