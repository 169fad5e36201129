// Reading JSON text into the tree through RapidJSON's event reader.

#include "JsonNode.h"

#include "JsonArena_p.h"
#include "JsonEscapes.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

namespace {

// The keys met in one document, numbered in order of first appearance. A
// document repeats a few dozen keys many thousand times, so this is an open
// addressed table of the keys' bytes kept in one buffer, hashed eight bytes
// at a time.
class TJsonKeyTable
{
public:
    TJsonKeyTable() : FSlots(16) {}

    // The key's number, and whether the key is new.
    std::pair<std::uint32_t, bool> Find(std::string_view AKey)
    {
        const std::uint64_t hash = Hash(AKey);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
            TSlot &slot = FSlots[i];
            if (!slot.Used) {
                slot = {hash, FBytes.size(), AKey.size(), FCount++, true};
                FBytes.append(AKey);
                const std::uint32_t number = slot.Number;
                if (FCount * 2 > FSlots.size())
                    Grow();
                return {number, true};
            }
            if (slot.Hash == hash && slot.Length == AKey.size()
                && std::string_view(FBytes).substr(slot.Offset, slot.Length) == AKey)
                return {slot.Number, false};
        }
    }

private:
    struct TSlot
    {
        std::uint64_t Hash = 0;
        std::size_t Offset = 0;
        std::size_t Length = 0;
        std::uint32_t Number = 0;
        bool Used = false;
    };

    static std::uint64_t Hash(std::string_view AKey)
    {
        constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = AKey.size() * multiplier;
        std::size_t i = 0;
        for (; i + 8 <= AKey.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, AKey.data() + i, 8);
            hash = (std::rotl(hash, 23) ^ word) * multiplier;
        }
        std::uint64_t tail = 0;
        if (i < AKey.size())
            std::memcpy(&tail, AKey.data() + i, AKey.size() - i);
        hash = (std::rotl(hash, 23) ^ tail) * multiplier;
        return hash ^ (hash >> 29);
    }

    void Grow()
    {
        std::vector<TSlot> old(FSlots.size() * 2);
        old.swap(FSlots);
        const std::size_t mask = FSlots.size() - 1;
        for (const TSlot &slot : old) {
            if (!slot.Used)
                continue;
            std::size_t i = std::size_t(slot.Hash) & mask;
            while (FSlots[i].Used)
                i = (i + 1) & mask;
            FSlots[i] = slot;
        }
    }

    std::vector<TSlot> FSlots;
    std::string FBytes;
    std::uint32_t FCount = 0;
};

} // namespace

// Receives the reader's events and builds the document in its arena. The
// values of the open containers wait on one stack and move into their
// container's slots when it closes, so each container is allocated once at
// its final size. Texts that are valid UTF-8 stay in their bytes where the
// reader decoded them. Keys are looked up by their bytes in a table of the
// keys met so far, so a key read many times is one QString, and two keys of
// an object are the same exactly when their numbers in the table are.
class TJsonTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, TJsonTreeBuilder>
{
public:
    using SizeType = rapidjson::SizeType;

    explicit TJsonTreeBuilder(TJsonArena &AArena) : FArena(AArena) {}

    JsonPtr TakeRoot()
    {
        if (FValues.size() != 1)
            return JsonPtr();
        FValues.back()->FTagged |= TJsonNode::RootMark;
        return std::move(FValues.back());
    }

    bool Null() { return Add(TStore::Null, {}); }
    bool Bool(bool AValue) { return Add(TStore::Boolean, {.Boolean = AValue}); }

    // Numbers arrive as their checked text: std::from_chars reads them
    // exactly, where RapidJSON 1.1's own exact conversion misbehaves on some
    // inputs. Without fraction or exponent and within 64 bits a number is an
    // integer. A double too large is refused; one too small reads as zero.
    bool RawNumber(const char *AText, SizeType ALength, bool)
    {
        const std::string_view text(AText, ALength);
        const char *end = AText + ALength;
        std::int64_t integer = 0;
        if (const std::from_chars_result read = std::from_chars(AText, end, integer);
            read.ec == std::errc() && read.ptr == end)
            return Add(TStore::Integer, {.Integer = integer});
        double number = 0;
        if (std::from_chars(AText, end, number).ec == std::errc::result_out_of_range) {
            const size_t exponent = text.find_first_of("eE");
            if (exponent == std::string_view::npos || text.substr(exponent + 1, 1) != "-")
                return false;
            number = text.front() == '-' ? -0.0 : 0.0;
        }
        return Add(TStore::Double, {.Double = number});
    }

    bool String(const char *AText, SizeType ALength, bool)
    {
        // Texts that do not read as their bytes are decoded at once.
        const QByteArrayView bytes(AText, ALength);
        if (!ReadsAsItsBytes(bytes)) {
            FValues.push_back(TJsonNode::Adopt(TJsonNode::MakeTextIn(FArena, QString::fromUtf8(bytes))));
            return true;
        }
        return Add(TStore::ArenaText, {.Bytes = AText}, ALength);
    }

    // A key that does not read as its bytes is numbered by the bytes of the
    // text it reads as: keys of different bytes that read alike are one key.
    bool Key(const char *AText, SizeType ALength, bool)
    {
        const QByteArrayView bytes(AText, ALength);
        std::optional<QByteArray> asRead;
        if (!ReadsAsItsBytes(bytes))
            asRead = QString::fromUtf8(bytes).toUtf8();
        const QByteArrayView lookup = asRead ? QByteArrayView(*asRead) : bytes;
        const auto [number, isNew] = FKeyNumbers.Find(std::string_view(lookup.data(), size_t(lookup.size())));
        if (isNew) {
            FArena.AddKey(bytes);
            FKeySeen.push_back({0, 0});
        }
        FKeys.push_back(number);
        return true;
    }

    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }

    bool EndArray(SizeType ACount)
    {
        JsonPtr *items = FArena.Allocate<JsonPtr>(ACount);
        std::uninitialized_move(FValues.begin() + std::ptrdiff_t(FOpen.back()), FValues.end(), items);
        return Close(TStore::ArenaArray, {.Items = items}, ACount);
    }

    bool EndObject(SizeType AMembers)
    {
        const size_t first = FOpen.back();
        const size_t firstKey = FKeys.size() - AMembers;
        auto *members = FArena.Allocate<TJsonNode::TArenaMember>(AMembers);
        std::uint32_t count = 0;
        ++FObjectsClosed;
        for (size_t i = 0; i < AMembers; ++i) {
            const std::uint32_t key = FKeys[firstKey + i];
            TKeySeen &seen = FKeySeen[key];
            if (seen.Object == FObjectsClosed) { // a duplicate: the last value wins
                members[seen.Position].Value = std::move(FValues[first + i]);
                continue;
            }
            seen = {FObjectsClosed, count};
            ::new (members + count++) TJsonNode::TArenaMember{key, std::move(FValues[first + i])};
        }
        FKeys.resize(firstKey);
        return Close(TStore::ArenaObject, {.Members = members}, count);
    }

private:
    using TStore = TJsonNode::TStore;

    bool Add(TStore AStore, TJsonNode::TData AData, std::uint32_t ASize = 0)
    {
        FValues.push_back(TJsonNode::Adopt(TJsonNode::MakeIn(FArena, AStore, AData, ASize)));
        return true;
    }

    bool Open()
    {
        if (FOpen.size() >= size_t(TJsonNode::MaxDepth))
            return false;
        FOpen.push_back(FValues.size());
        return true;
    }

    bool Close(TStore AStore, TJsonNode::TData AData, std::uint32_t ACount)
    {
        FValues.resize(FOpen.back());
        FOpen.pop_back();
        return Add(AStore, AData, ACount);
    }

    // The object that last had a key, and the key's position in it.
    struct TKeySeen
    {
        std::uint64_t Object;
        size_t Position;
    };

    TJsonArena &FArena;
    std::vector<JsonPtr> FValues;
    std::vector<std::uint32_t> FKeys; // numbers in the key table and the arena
    std::vector<size_t> FOpen;        // where each open container's values start
    TJsonKeyTable FKeyNumbers;
    std::vector<TKeySeen> FKeySeen;
    std::uint64_t FObjectsClosed = 0;
};

// Standard JSON only. The reader recurses once a container, no deeper than
// MaxDepth as the builder refuses the container beyond. It stops after the
// value, and the rest is checked here: RapidJSON's own check takes a NUL byte
// for the end of the text. The text is read in place, in the arena's copy:
// texts and keys are then handed over where they lie instead of being
// gathered a character at a time (a NUL byte in the text ends the copy's
// reading, which refuses the text as a NUL byte itself does).
constexpr unsigned ParseFlags =
    rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseInsituFlag;

struct TJsonArenaReadEnd
{
    void operator()(TJsonArena *AArena) const noexcept { AArena->EndReading(); }
};

bool OnlyWhitespaceFrom(QByteArrayView AText, size_t AIndex)
{
    return std::all_of(AText.begin() + qsizetype(AIndex), AText.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

JsonPtr TJsonNode::Parse(const QString &AText)
{
    return ParseUtf8(AText.toUtf8());
}

JsonPtr TJsonNode::ParseUtf8(QByteArrayView AText)
{
    const std::optional<QByteArray> mended = MendLoneSurrogateEscapes(AText);
    const QByteArrayView text = mended ? QByteArrayView(*mended) : AText;
    // The builder's values die before the reader lets go of the arena.
    const std::unique_ptr<TJsonArena, TJsonArenaReadEnd> arena(TJsonArena::Create(text));
    TJsonTreeBuilder builder(*arena);
    rapidjson::InsituStringStream stream(arena->Text());
    rapidjson::Reader reader;
    if (reader.Parse<ParseFlags>(stream, builder).IsError() || !OnlyWhitespaceFrom(text, stream.Tell()))
        return JsonPtr();
    return builder.TakeRoot();
}

} // namespace plat
