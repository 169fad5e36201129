#pragma once
// The JSON object tree on which persisted objects are read and written.
//
// A tree is made of reference-counted nodes. Containers hold their children by
// reference, so a subtree taken from a document (a data row's value array) is
// the document's own node: changes through either handle are one change.
// Clone() makes an independent deep copy. The count is atomic, so a tree built
// on a worker thread may be handed to another thread; the nodes themselves are
// not locked, so one thread at a time works on a tree.
//
// An object keeps its members in text (insertion) order in a vector; lookups
// by key (case-sensitive) scan small objects and go through a hash index of
// the positions, built on first use, once an object has more than a few
// members. Containers never hold an empty pointer: a missing value is stored
// as a null node. Nodes (24 bytes) made here come from the small-object
// pools; numbers live inside the node, a text or a container's storage is
// one more allocation. A document read from text lives in one arena: its
// nodes, their children and the bytes of its texts in a few large blocks,
// freed together when its last node dies (so a node taken from a document
// keeps the document's memory). A text read from a document stays in its
// UTF-8 bytes until a caller asks for its QString, which is made once and
// kept in the node; a container read from a document moves its children
// into a vector when first changed or when Members or Elements is asked
// for. Reading texts and these two is therefore work on the tree too.
//
// Every conversion is total and never throws; values of another kind are
// converted as the As... operations say. Mutators called on a node of the
// wrong kind do nothing.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace plat {

enum class TJsonKind : std::uint8_t { Null, Boolean, Integer, Double, String, Array, Object };

// The three text forms.
enum class TJsonForm {
    Escaped,  // compact; every character outside ASCII written as \uXXXX
    Compact,  // compact; characters outside ASCII written as they are
    Indented, // one member or element per line, CR LF, two blanks a level
};

class TJsonArena;
class TJsonNode;

// An owning handle on a node: copying shares the node. An empty handle is
// "no value" (what a failed parse or a missing element gives).
class JsonPtr
{
public:
    JsonPtr() noexcept = default;
    JsonPtr(std::nullptr_t) noexcept {}
    explicit JsonPtr(TJsonNode *ANode) noexcept;
    JsonPtr(const JsonPtr &AOther) noexcept;
    JsonPtr(JsonPtr &&AOther) noexcept : FNode(std::exchange(AOther.FNode, nullptr)) {}
    JsonPtr &operator=(JsonPtr AOther) noexcept;
    ~JsonPtr();

    TJsonNode *get() const noexcept { return FNode; }
    TJsonNode *operator->() const noexcept { return FNode; }
    TJsonNode &operator*() const noexcept { return *FNode; }
    explicit operator bool() const noexcept { return FNode != nullptr; }
    friend bool operator==(const JsonPtr &A, const JsonPtr &B) noexcept { return A.FNode == B.FNode; }

private:
    friend class TJsonNode;
    struct TAdopt
    {
    };
    // Takes over the one count a new node starts with.
    JsonPtr(TJsonNode *ANode, TAdopt) noexcept : FNode(ANode) {}

    TJsonNode *FNode = nullptr;
};

struct TJsonMember
{
    QString Key;
    JsonPtr Value;
};

class TJsonNode
{
public:
    static JsonPtr Null();
    static JsonPtr Boolean(bool AValue);
    static JsonPtr Integer(std::int64_t AValue);
    static JsonPtr Double(double AValue);
    static JsonPtr String(const QString &AValue);
    static JsonPtr Array();
    static JsonPtr Object();

    // Standard JSON text to a tree. Malformed or empty text, trailing text
    // after the value, and nesting deeper than MaxDepth containers give no
    // value. A number without fraction or exponent that fits 64 bits is an
    // integer, any other number a double; a number beyond the double range
    // is refused, one too small for it reads as 0. Of duplicate keys the last
    // value wins, at the position of the first. Invalid UTF-8 and escaped
    // lone surrogates read as U+FFFD.
    static constexpr int MaxDepth = 256;
    static JsonPtr Parse(const QString &AText);
    static JsonPtr ParseUtf8(QByteArrayView AText);

    TJsonKind Kind() const
    {
        static constexpr TJsonKind kinds[] = {TJsonKind::Null,   TJsonKind::Boolean, TJsonKind::Integer,
                                              TJsonKind::Double, TJsonKind::String,  TJsonKind::String,
                                              TJsonKind::String, TJsonKind::Array,   TJsonKind::Array,
                                              TJsonKind::Object, TJsonKind::Object};
        return kinds[FTagged & StoreBits];
    }
    bool IsKind(TJsonKind AKind) const { return Kind() == AKind; }
    bool IsNull() const { return Kind() == TJsonKind::Null; }

    // Conversions:
    //   AsString   a string itself; any other value its compact JSON text
    //   AsInteger  a double rounded to the nearest integer (ties to even; 0
    //              when out of range), a boolean 1 or 0, a string its decimal
    //              integer text ("12.5" gives 0), anything else 0
    //   AsDouble   as AsInteger without rounding; a string may have a fraction
    //              and exponent with "."
    //   AsBoolean  a number that is not 0; a string "true" (any case) or a
    //              number text that is not 0; anything else false
    QString AsString() const;
    std::int64_t AsInteger() const;
    double AsDouble() const;
    bool AsBoolean() const;

    // The text of the value. Doubles use the 15-digit general text with "."
    // (non-finite ones are written as null); "/" is written as "\/".
    QString AsJson(TJsonForm AForm = TJsonForm::Compact) const;
    QByteArray AsJsonUtf8(TJsonForm AForm = TJsonForm::Compact) const;

    // A deep copy sharing nothing with this node.
    JsonPtr Clone() const;

    // Members of an object, or elements of an array; 0 for other kinds.
    int Count() const;

    // Object members. Get gives the member's node (null members included) or
    // no value. Set replaces an existing member in place, else appends; an
    // empty value is stored as null. A container cannot be stored inside itself.
    const std::vector<TJsonMember> &Members() const;
    bool Contains(const QString &AKey) const;
    JsonPtr Get(const QString &AKey) const;
    void Set(const QString &AKey, const JsonPtr &AValue);
    void SetNull(const QString &AKey);
    void SetBoolean(const QString &AKey, bool AValue);
    void SetInteger(const QString &AKey, std::int64_t AValue);
    void SetDouble(const QString &AKey, double AValue);
    void SetString(const QString &AKey, const QString &AValue);
    bool Remove(const QString &AKey);

    // "Always" reads: an absent or null member gives "", 0, 0.0 or false.
    QString GetString(const QString &AKey) const;
    std::int64_t GetInteger(const QString &AKey) const;
    double GetDouble(const QString &AKey) const;
    bool GetBoolean(const QString &AKey) const;

    // "When present" reads: an absent or null member leaves AValue as it is.
    // Each returns whether it read the member.
    bool ReadString(const QString &AKey, QString &AValue) const;
    bool ReadInteger(const QString &AKey, std::int64_t &AValue) const;
    bool ReadInteger(const QString &AKey, int &AValue) const;
    bool ReadDouble(const QString &AKey, double &AValue) const;
    bool ReadBoolean(const QString &AKey, bool &AValue) const;

    // Array elements. At gives no value outside the array. SetAt past the end
    // grows the array with nulls; Insert past the end appends. Negative
    // indexes are ignored.
    const std::vector<JsonPtr> &Elements() const;
    JsonPtr At(int AIndex) const;
    void Append(const JsonPtr &AValue);
    void Insert(int AIndex, const JsonPtr &AValue);
    void SetAt(int AIndex, const JsonPtr &AValue);
    JsonPtr RemoveAt(int AIndex);

    TJsonNode(const TJsonNode &) = delete;
    TJsonNode &operator=(const TJsonNode &) = delete;

private:
    friend class JsonPtr;
    friend class TJsonTreeBuilder;
    friend class TJsonTextWriter;
    class TObjectData;
    using TArrayData = std::vector<JsonPtr>;
    struct TArenaMember
    {
        std::uint32_t Key; // the key's number in the arena
        JsonPtr Value;
    };

    // How a node keeps its value. A text read from a document keeps its
    // valid UTF-8 bytes (in the arena, or in a copy of such a node in a byte
    // array) until its QString is asked for. A container read from a
    // document keeps its children in slots of the arena; the first change
    // (or Members or Elements) moves them into the vector form.
    enum class TStore : std::uint8_t {
        Null,
        Boolean,
        Integer,
        Double,
        ArenaText,   // Bytes, FSize of them
        Utf8Text,    // Utf8, owned
        Text,        // Text, owned
        ArenaArray,  // Items, FSize of them
        Array,       // Array, owned
        ArenaObject, // Members, FSize of them
        Object,      // Object, owned
    };
    union TData
    {
        bool Boolean;
        std::int64_t Integer;
        double Double;
        const char *Bytes;
        QByteArray *Utf8;
        QString *Text;
        JsonPtr *Items;
        TArrayData *Array;
        TArenaMember *Members;
        TObjectData *Object;
    };
    // FTagged holds the store in its low bits, then the root mark, then the
    // arena's address (arenas are aligned for this).
    static constexpr std::uintptr_t StoreBits = 15;
    static constexpr std::uintptr_t RootMark = 16;
    static constexpr std::uintptr_t TagBits = 31;

    TJsonNode(TStore AStore, TData AData, std::uint32_t ASize = 0) noexcept
        : FSize(ASize), FData(AData), FTagged(std::uintptr_t(AStore))
    {
    }
    ~TJsonNode();
    static void *operator new(size_t ASize);
    static void operator delete(void *APointer, size_t ASize);

    static JsonPtr Make(TStore AStore, TData AData);
    // A node of a document being read, in its arena; Adopt makes the count
    // it starts with a handle.
    static inline TJsonNode *MakeIn(TJsonArena &AArena, TStore AStore, TData AData, std::uint32_t ASize = 0);
    static TJsonNode *MakeTextIn(TJsonArena &AArena, const QString &AText);
    static JsonPtr Adopt(TJsonNode *ANode) noexcept { return JsonPtr(ANode, JsonPtr::TAdopt()); }

    TStore Store() const { return TStore(FTagged & StoreBits); }
    TJsonArena *Arena() const { return reinterpret_cast<TJsonArena *>(FTagged & ~TagBits); }
    // Replaces the value, freeing what the node owned.
    void Replace(TStore AStore, TData AData) const noexcept;
    void FreeOwned() const noexcept;
    // The node's document has to visit its nodes when it dies: a handle on
    // one of them other than the root's was taken, or a node owns memory.
    void NoteShared() const noexcept;
    void NoteOwning() const noexcept;

    // Drops one count; the last one destroys the node.
    void Release() const noexcept;
    bool DropCount() const noexcept;
    void Destroy() const noexcept;
    // Destroys this node of an arena, and with it the children of the arena
    // that no one else holds; returns how many of the arena's nodes died.
    std::size_t DestroyInArena() const noexcept;
    std::size_t ReleaseArenaChildren() const noexcept;
    std::size_t ReleaseChild(JsonPtr &ASlot) const noexcept;

    // A text's UTF-8 bytes while it has no QString yet.
    std::optional<QByteArrayView> Utf8() const;
    // A text's QString, made from its bytes on first use.
    const QString &Text() const;
    // Set and Append without the cycle check, for values known to be new.
    void StoreMember(const QString &AKey, JsonPtr AValue);
    void StoreElement(JsonPtr AValue);
    // The containers in their vector form, converted from arena slots first.
    TObjectData *ObjectData() const;
    TArrayData *ArrayData() const;
    // Reads that leave the storage as it is.
    std::span<const JsonPtr> ElementSpan() const;
    const TObjectData *VectorObject() const;
    std::optional<std::span<TArenaMember>> ArenaMembers() const;
    // The member's value, or null.
    const JsonPtr *Find(const QString &AKey) const;
    // The member's node when present and not null.
    const TJsonNode *Present(const QString &AKey) const;
    // Whether storing AValue here would make a cycle.
    bool WouldContainItself(const JsonPtr &AValue) const;
    bool Reaches(const TJsonNode *ATarget) const;

    mutable std::atomic<int> FRefCount{1};
    mutable std::uint32_t FSize;
    mutable TData FData;
    mutable std::uintptr_t FTagged;
};

} // namespace plat
