// Reading JSON text into the tree through RapidJSON's event reader.

#include "JsonNode.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <vector>

namespace plat {

// Receives the reader's events. The values of the open containers wait on
// one stack and move into their container when it closes, so each container
// is allocated once at its final size.
class TJsonTreeBuilder
{
public:
    using SizeType = rapidjson::SizeType;

    JsonPtr TakeRoot() { return FValues.size() == 1 ? std::move(FValues.back()) : JsonPtr(); }

    bool Null() { return Add(TJsonNode::Null()); }
    bool Bool(bool AValue) { return Add(TJsonNode::Boolean(AValue)); }
    bool Int(int AValue) { return Add(TJsonNode::Integer(AValue)); }
    bool Uint(unsigned AValue) { return Add(TJsonNode::Integer(AValue)); }
    bool Int64(std::int64_t AValue) { return Add(TJsonNode::Integer(AValue)); }
    bool Uint64(std::uint64_t AValue)
    {
        // Beyond the signed range the literal does not fit 64 bits here.
        if (AValue > std::uint64_t(INT64_MAX))
            return Add(TJsonNode::Double(double(AValue)));
        return Add(TJsonNode::Integer(std::int64_t(AValue)));
    }
    bool Double(double AValue) { return Add(TJsonNode::Double(AValue)); }
    bool RawNumber(const char *, SizeType, bool) { return false; }
    bool RawNumber(const char16_t *, SizeType, bool) { return false; }

    template <typename Ch>
    bool String(const Ch *AText, SizeType ALength, bool)
    {
        return Add(TJsonNode::String(Text(AText, ALength)));
    }

    template <typename Ch>
    bool Key(const Ch *AText, SizeType ALength, bool)
    {
        FKeys.push_back(Text(AText, ALength));
        return true;
    }

    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }

    bool EndArray(SizeType)
    {
        const auto first = FValues.begin() + FOpen.back();
        JsonPtr array = TJsonNode::Array();
        array->ArrayData()->assign(std::make_move_iterator(first), std::make_move_iterator(FValues.end()));
        return Close(std::move(array));
    }

    bool EndObject(SizeType AMembers)
    {
        const size_t first = FOpen.back();
        const size_t firstKey = FKeys.size() - AMembers;
        JsonPtr object = TJsonNode::Object();
        for (size_t i = 0; i < AMembers; ++i)
            object->StoreMember(FKeys[firstKey + i], std::move(FValues[first + i]));
        FKeys.resize(firstKey);
        return Close(std::move(object));
    }

private:
    static QString Text(const char *AText, SizeType ALength) { return QString::fromUtf8(AText, ALength); }
    static QString Text(const char16_t *AText, SizeType ALength)
    {
        return QString(reinterpret_cast<const QChar *>(AText), ALength);
    }

    bool Add(JsonPtr AValue)
    {
        FValues.push_back(std::move(AValue));
        return true;
    }

    bool Open()
    {
        if (FOpen.size() >= size_t(TJsonNode::MaxDepth))
            return false;
        FOpen.push_back(FValues.size());
        return true;
    }

    bool Close(JsonPtr AContainer)
    {
        FValues.resize(FOpen.back());
        FOpen.pop_back();
        return Add(std::move(AContainer));
    }

    std::vector<JsonPtr> FValues;
    std::vector<QString> FKeys;
    std::vector<size_t> FOpen; // where each open container's values start
};

namespace {

// RapidJSON's input stream over UTF-16 code units; a NUL unit inside the
// text is a character the reader refuses, not the end of the text.
class TUtf16Stream
{
public:
    using Ch = char16_t;

    TUtf16Stream(const Ch *ABegin, qsizetype ALength) : FBegin(ABegin), FCur(ABegin), FEnd(ABegin + ALength) {}

    Ch Peek() const { return FCur == FEnd ? 0 : *FCur; }
    Ch Take() { return FCur == FEnd ? 0 : *FCur++; }
    size_t Tell() const { return size_t(FCur - FBegin); }

    // Output side of the stream concept, unused by a reader that copies strings.
    Ch *PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch *) { return 0; }

private:
    const Ch *FBegin;
    const Ch *FCur;
    const Ch *FEnd;
};

// Standard JSON only; exact doubles; an explicit stack instead of recursion.
constexpr unsigned ParseFlags = rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag;

template <typename Encoding, typename Stream>
JsonPtr ParseStream(Stream &AStream)
{
    TJsonTreeBuilder builder;
    rapidjson::GenericReader<Encoding, Encoding> reader;
    if (reader.template Parse<ParseFlags>(AStream, builder).IsError())
        return JsonPtr();
    return builder.TakeRoot();
}

} // namespace

JsonPtr TJsonNode::Parse(const QString &AText)
{
    TUtf16Stream stream(reinterpret_cast<const char16_t *>(AText.utf16()), AText.size());
    return ParseStream<rapidjson::UTF16<char16_t>>(stream);
}

JsonPtr TJsonNode::ParseUtf8(QByteArrayView AText)
{
    rapidjson::MemoryStream stream(AText.data(), size_t(AText.size()));
    return ParseStream<rapidjson::UTF8<>>(stream);
}

} // namespace plat
