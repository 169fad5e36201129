// Reading JSON text into the tree: the reader's values become the document's
// nodes in its arena as they come.

#include "JsonNode.h"

#include "JsonArena_p.h"
#include "JsonKeyTable_p.h"
#include "JsonTextReader_p.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace plat {

// Builds one document in its arena, from the reader working in place in the
// arena's copy of the text. The values of the open containers wait on one
// stack and move into their container's slots when it closes, so each
// container is allocated once at its final size. Texts that are valid UTF-8
// stay in their bytes. Keys are looked up by their bytes in a table of the
// keys met so far, so a key read many times is one QString, and two keys of an
// object are the same exactly when their numbers in the table are.
class TJsonTreeBuilder
{
public:
    using TStore = TJsonNode::TStore;
    static constexpr int MaxDepth = TJsonNode::MaxDepth;

    explicit TJsonTreeBuilder(TJsonArena &AArena) : FArena(AArena) {}
    TJsonTreeBuilder(const TJsonTreeBuilder &) = delete;
    TJsonTreeBuilder &operator=(const TJsonTreeBuilder &) = delete;

    // Values left by a refused text die through their handles.
    ~TJsonTreeBuilder()
    {
        for (TJsonNode *node : FValues)
            TJsonNode::Adopt(node);
    }

    // The value of a text read to its end.
    JsonPtr TakeRoot()
    {
        TJsonNode *root = FValues.back();
        FValues.clear();
        root->FTagged |= TJsonNode::RootMark;
        return TJsonNode::Adopt(root);
    }

    bool Null() { return Push(TStore::Null, {}); }
    bool Boolean(bool AValue) { return Push(TStore::Boolean, {.Boolean = AValue}); }
    bool Integer(std::int64_t AValue) { return Push(TStore::Integer, {.Integer = AValue}); }
    bool Double(double AValue) { return Push(TStore::Double, {.Double = AValue}); }

    // Texts that are not valid UTF-8 are decoded at once.
    bool Text(const TJsonText<char> &AText)
    {
        if (!AText.Valid) {
            FValues.push_back(TJsonNode::MakeTextIn(FArena, DecodeJsonText(Bytes(AText))));
            return true;
        }
        return Push(TStore::ArenaText, {.Bytes = AText.Units.data()}, std::uint32_t(AText.Units.size()));
    }

    // A key that is not valid UTF-8 is numbered by the bytes of the text it
    // reads as: keys of different bytes that read alike are one key.
    bool Key(const TJsonText<char> &AKey)
    {
        std::optional<QByteArray> asRead;
        if (!AKey.Valid)
            asRead = DecodeJsonText(Bytes(AKey)).toUtf8();
        const std::string_view lookup = asRead ? std::string_view(asRead->data(), size_t(asRead->size())) : AKey.Units;
        const auto [number, isNew] = FKeyNumbers.Find(lookup);
        if (isNew) {
            FArena.AddKey(Bytes(AKey));
            FKeySeen.push_back({0, 0});
        }
        FKeys.push_back(number);
        return true;
    }

    bool EndArray(std::size_t AItems)
    {
        const auto count = std::uint32_t(AItems);
        const std::size_t first = FValues.size() - count;
        JsonPtr *items = FArena.Allocate<JsonPtr>(count);
        for (std::uint32_t i = 0; i < count; ++i)
            ::new (items + i) JsonPtr(TJsonNode::Adopt(FValues[first + i]));
        FValues.resize(first);
        return Push(TStore::ArenaArray, {.Items = items}, count);
    }

    // Of duplicate keys the last value wins, at the position of the first.
    bool EndObject(std::size_t AMembers)
    {
        const std::size_t first = FValues.size() - AMembers;
        const std::size_t firstKey = FKeys.size() - AMembers;
        auto *slots = FArena.Allocate<TJsonNode::TArenaMember>(AMembers);
        std::uint32_t count = 0;
        ++FObjectsClosed;
        for (std::size_t i = 0; i < AMembers; ++i) {
            const std::uint32_t key = FKeys[firstKey + i];
            TJsonNode *value = FValues[first + i];
            TKeySeen &seen = FKeySeen[key];
            if (seen.Object == FObjectsClosed) {
                slots[seen.Position].Value = TJsonNode::Adopt(value);
                continue;
            }
            seen = {FObjectsClosed, count};
            ::new (slots + count++) TJsonNode::TArenaMember{key, TJsonNode::Adopt(value)};
        }
        FKeys.resize(firstKey);
        FValues.resize(first);
        return Push(TStore::ArenaObject, {.Members = slots}, count);
    }

private:
    static QByteArrayView Bytes(const TJsonText<char> &AText)
    {
        return QByteArrayView(AText.Units.data(), qsizetype(AText.Units.size()));
    }

    bool Push(TStore AStore, TJsonNode::TData AData, std::uint32_t ASize = 0)
    {
        FValues.push_back(TJsonNode::MakeIn(FArena, AStore, AData, ASize));
        return true;
    }

    // The object that last had a key, and the key's position in it.
    struct TKeySeen
    {
        std::uint64_t Object;
        std::uint32_t Position;
    };

    TJsonArena &FArena;
    std::vector<TJsonNode *> FValues;
    std::vector<std::uint32_t> FKeys; // numbers in the key table and the arena
    TJsonKeyTable FKeyNumbers;
    std::vector<TKeySeen> FKeySeen;
    std::uint64_t FObjectsClosed = 0;
};

static_assert(TJsonArena::TextPadding == JsonTextPadding<char>);

struct TJsonArenaReadEnd
{
    void operator()(TJsonArena *AArena) const noexcept { AArena->EndReading(); }
};

JsonPtr TJsonNode::Parse(const QString &AText)
{
    return ParseUtf8(AText.toUtf8());
}

JsonPtr TJsonNode::ParseUtf8(QByteArrayView AText)
{
    // The builder's values die before it lets go of the arena.
    const std::unique_ptr<TJsonArena, TJsonArenaReadEnd> arena(TJsonArena::Create(AText));
    TJsonTextReader<char, TJsonTreeBuilder> reader(arena->Text(), std::size_t(AText.size()), *arena);
    if (!reader.Read())
        return JsonPtr();
    return reader.Builder().TakeRoot();
}

} // namespace plat
