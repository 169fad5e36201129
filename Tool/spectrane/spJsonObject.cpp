#include "spJsonObject.h"

#include "Exception.h"
#include "JsonEscapes.h"
#include "JsonKeyTable_p.h"
#include "spDataObjectAry.h"
#include "spDataObjectObj.h"
#include "spDataStreamAdapterObj.h"
#include "spDataStreamObj.h"
#include "spDateTime.h"
#include "spDocumentArena_p.h"

#include <QtCore/QDateTime>

#include <rapidjson/reader.h>

#include <cmath>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using TUtf16 = rapidjson::UTF16<char16_t>;

// A member name met in a text, with its hash in an object's member tree.
struct TJsonName
{
    QString Text;
    std::uint32_t Hash;
};

// The member names met in one text, each made a QString and hashed once: a
// document's records repeat a few dozen names many thousand times, and every
// member then shares its name's text instead of allocating its own. The
// names are found by their UTF-16 bytes in the JSON tree's key table.
class TJsonNameTable
{
public:
    const TJsonName &Name(std::u16string_view AText)
    {
        const auto [number, isNew] = FNumbers.Find(
            std::string_view(reinterpret_cast<const char *>(AText.data()), AText.size() * sizeof(char16_t)));
        if (isNew) {
            const QStringView text(AText.data(), qsizetype(AText.size()));
            FNames.push_back({text.toString(), TspCustomHashNode::HashOf(text)});
        }
        return FNames[number];
    }

private:
    plat::TJsonKeyTable FNumbers;
    // Its entries stay where they are as it grows.
    std::deque<TJsonName> FNames;
};

// Builds the typed values straight from the reader's events, the way
// RapidJSON builds its document: values wait on a stack until their
// container closes and takes them all at once, so an array grows once. A
// value is made with its construction count, which becomes its container's
// reference: hundreds of thousands of values are read at a time, and each
// count taken and dropped on the way is an atomic operation.
class TTypedValueBuilder
{
public:
    using SizeType = rapidjson::SizeType;

    TTypedValueBuilder() = default;
    TTypedValueBuilder(const TTypedValueBuilder &) = delete;
    TTypedValueBuilder &operator=(const TTypedValueBuilder &) = delete;

    // What a refused text leaves waiting.
    ~TTypedValueBuilder()
    {
        for (IDataSupport *value : FValues) {
            if (value)
                value->_Release();
        }
    }

    // The value of a text read to its end.
    TspDataRef TakeRoot()
    {
        const TspDataRef root = TspDataRef::Adopt(FValues.back());
        FValues.pop_back();
        return root;
    }

    bool Null() { return Push(nullptr); }
    bool Bool(bool AValue) { return Push(new TspDataObjectBool(AValue)); }
    bool Int(int AValue) { return Int64(AValue); }
    bool Uint(unsigned AValue) { return Int64(AValue); }
    bool Int64(std::int64_t AValue) { return Push(new TspDataObjectInt(AValue)); }
    bool Uint64(std::uint64_t AValue)
    {
        // Beyond the signed range an integer literal becomes a float.
        if (AValue > std::uint64_t(INT64_MAX))
            return Double(double(AValue));
        return Int64(std::int64_t(AValue));
    }
    // The reader refuses most numbers beyond the double range but lets some
    // with a long integer part through as infinite; they are refused too.
    bool Double(double AValue) { return std::isfinite(AValue) && Push(new TspDataObjectFloat(AValue)); }
    bool RawNumber(const char16_t *, SizeType, bool) { return false; }
    bool String(const char16_t *AText, SizeType ALength, bool)
    {
        return Push(new TspDataObjectStr(Text(AText, ALength)));
    }
    bool Key(const char16_t *AText, SizeType ALength, bool)
    {
        FKeys.push_back(&FNames.Name(std::u16string_view(AText, ALength)));
        return true;
    }

    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }
    bool EndObject(SizeType AMemberCount);
    bool EndArray(SizeType AElementCount);

private:
    static QString Text(const char16_t *AText, SizeType ALength)
    {
        return QString(reinterpret_cast<const QChar *>(AText), ALength);
    }

    bool Open()
    {
        if (FDepth >= TspJsonObject::MaxDepth)
            return false;
        ++FDepth;
        return true;
    }

    // Takes over the construction count of a value just made.
    bool Push(IDataSupport *AValue)
    {
        TspDataRef value = TspDataRef::Adopt(AValue);
        FValues.push_back(value.get());
        value.Detach();
        return true;
    }

    // Values whose container is still open, each holding the reference its
    // container will take; none for null.
    std::vector<IDataSupport *> FValues;
    // The keys of the members among them.
    std::vector<const TJsonName *> FKeys;
    TJsonNameTable FNames;
    int FDepth = 0;
};

bool TTypedValueBuilder::EndObject(SizeType AMemberCount)
{
    --FDepth;
    TspRef<TspDataObjectObj> object = TspRef<TspDataObjectObj>::Adopt(new TspDataObjectObj);
    const std::size_t first = FValues.size() - AMemberCount;
    const std::size_t firstKey = FKeys.size() - AMemberCount;
    for (std::size_t i = 0; i < AMemberCount; ++i) {
        const TJsonName &name = *FKeys[firstKey + i];
        object->MoveData(name.Text, name.Hash, TspDataRef::Adopt(std::exchange(FValues[first + i], nullptr)));
    }
    FValues.resize(first);
    FKeys.resize(firstKey);
    return Push(object.Detach());
}

bool TTypedValueBuilder::EndArray(SizeType AElementCount)
{
    --FDepth;
    TspRef<TspDataObjectAry> array = TspRef<TspDataObjectAry>::Adopt(new TspDataObjectAry);
    const std::size_t first = FValues.size() - AElementCount;
    array->AddItems(FValues.data() + first, int(AElementCount));
    FValues.resize(first);
    return Push(array.Detach());
}

// Texts from this many characters on are read into a document arena.
constexpr qsizetype ArenaTextLeast = 16 * 1024;

} // namespace

TspDataRef TspJsonObject::ParseJsonStr(const QString &AJsonStr)
{
    // The reader recurses once per open container, and the builder refuses
    // to open more than MaxDepth, so deep nesting stays off the call stack.
    // Floats are read at the reader's normal precision (within a few units
    // of the last place, which never shows in the 15 digits they are written
    // with): its full-precision conversion misbehaves on a zero mantissa with
    // a large exponent, and its number texts come out damaged for UTF-16
    // targets.
    constexpr unsigned flags = rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag;
    // An escaped lone surrogate reads as U+FFFD, as in the JSON tree; RapidJSON's
    // UTF-16 encoder would assert on it.
    std::optional<QString> mended = plat::MendLoneSurrogateEscapes(AJsonStr);
    // Read in place: each text is decoded over its own escapes in a copy of
    // the text, instead of being copied out character by character. The copy
    // ends with a character 0, as every QString does, and the reader stops at
    // the first one; a character 0 inside the text ends the reading there,
    // before the text's end, so the text is refused as text after the value
    // is.
    QString copy = mended ? std::move(*mended) : AJsonStr;
    const qsizetype length = copy.size();
    rapidjson::GenericInsituStringStream<TUtf16> text(reinterpret_cast<char16_t *>(copy.data()));
    // A short text's values stay on the pools: a chunk kept for one short
    // message that lives on would cost more than it saves.
    std::optional<TspDocumentArena::TScope> arena;
    if (AJsonStr.size() >= ArenaTextLeast)
        arena.emplace();
    TTypedValueBuilder builder;
    rapidjson::GenericReader<TUtf16, TUtf16> reader;
    if (reader.Parse<flags>(text, builder).IsError() || text.Tell() != std::size_t(length))
        return nullptr;
    return builder.TakeRoot();
}

TspRef<IDataObject> TspJsonSupport::CreateObject() { return spNew<TspDataObjectObj>(); }

TspRef<IDataArray> TspJsonSupport::NewArray() { return spNew<TspDataObjectAry>(); }

TspRef<IDataObject> TspJsonSupport::CreateObject(const QString &AKey, const TspRef<IDataObject> &AValue)
{
    TspRef<IDataObject> result = CreateObject();
    result->SetO(AKey, AValue);
    return result;
}

TspDataRef TspJsonSupport::CreateObject(const QVariant &AValue)
{
    switch (AValue.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
        return spNew<TspDataObjectInt>(AValue.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return spNew<TspDataObjectFloat>(AValue.toDouble());
    case QMetaType::QDateTime:
        return spNew<TspDataObjectDateTime>(TspDateTime::UTCToLocal(AValue.toDateTime().toMSecsSinceEpoch()));
    case QMetaType::QString:
        return spNew<TspDataObjectStr>(AValue.toString());
    case QMetaType::QByteArray:
        return spNew<TspDataObjectStr>(QString::fromUtf8(AValue.toByteArray()));
    case QMetaType::Bool:
        return spNew<TspDataObjectBool>(AValue.toBool());
    default:
        throw EPlainError(QStringLiteral("Unsuported variant data type: %1").arg(AValue.typeId()));
    }
}

TspDataRef TspJsonSupport::ArgItem(std::int64_t AValue) { return spNew<TspDataObjectInt>(AValue); }
TspDataRef TspJsonSupport::ArgItem(bool AValue) { return spNew<TspDataObjectBool>(AValue); }
TspDataRef TspJsonSupport::ArgItem(char AValue) { return spNew<TspDataObjectStr>(QString(QLatin1Char(AValue))); }
TspDataRef TspJsonSupport::ArgItem(char16_t AValue) { return ArgItem(QChar(AValue)); }
TspDataRef TspJsonSupport::ArgItem(QChar AValue) { return spNew<TspDataObjectStr>(QString(AValue)); }
TspDataRef TspJsonSupport::ArgItem(double AValue) { return spNew<TspDataObjectFloat>(AValue); }
TspDataRef TspJsonSupport::ArgItem(const QString &AValue) { return spNew<TspDataObjectStr>(AValue); }

TspDataRef TspJsonSupport::ArgItem(const char *AValue)
{
    return AValue ? ArgItem(QString::fromUtf8(AValue)) : nullptr;
}

TspDataRef TspJsonSupport::ArgItem(const char16_t *AValue)
{
    return AValue ? ArgItem(QString::fromUtf16(AValue)) : nullptr;
}

// Addresses are 64-bit here, so the whole address is kept.
TspDataRef TspJsonSupport::AddressItem(const void *AValue)
{
    return AValue ? ArgItem(std::int64_t(reinterpret_cast<std::intptr_t>(AValue))) : nullptr;
}

TspRef<IDataStream> TspJsonSupport::CreateStream(const QString &AURL, const QString &AContentType)
{
    return spNew<TspDataStreamAdapterObj>(AURL, AContentType);
}

TspRef<IDataStream> TspJsonSupport::CreateStream(const void *ASource, std::uint32_t ASize,
                                                 const QString &AContentType, const QString &AEncoding)
{
    return spNew<TspDataStreamObj>(ASource, ASize, AContentType, AEncoding);
}

TspRef<IDataStream> TspJsonSupport::CreateStream(const TspRef<IStreamSupport> &AStream,
                                                 const QString &AContentType, const QString &AEncoding)
{
    return spNew<TspDataStreamAdapterObj>(AStream, AContentType, AEncoding);
}
