#include "spJsonObject.h"

#include "Exception.h"
#include "JsonKeyTable_p.h"
#include "JsonTextReader_p.h"
#include "spDataObjectAry.h"
#include "spDataObjectObj.h"
#include "spDataStreamAdapterObj.h"
#include "spDataStreamObj.h"
#include "spDateTime.h"
#include "spDocumentArena_p.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace {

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

// Builds the typed values straight from the reader's events: values wait on
// a stack until their container closes and takes them all at once, so an
// array grows once. A value is made with its construction count, which
// becomes its container's reference: hundreds of thousands of values are read
// at a time, and each count taken and dropped on the way is an atomic
// operation.
class TTypedValueBuilder
{
public:
    using TText = plat::TJsonText<char16_t>;
    static constexpr int MaxDepth = TspJsonObject::MaxDepth;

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
    bool Boolean(bool AValue) { return Push(new TspDataObjectBool(AValue)); }
    bool Integer(std::int64_t AValue) { return Push(new TspDataObjectInt(AValue)); }
    bool Double(double AValue) { return Push(new TspDataObjectFloat(AValue)); }
    bool Text(const TText &AText)
    {
        return Push(new TspDataObjectStr(QString(reinterpret_cast<const QChar *>(AText.Units.data()),
                                                 qsizetype(AText.Units.size()))));
    }
    bool Key(const TText &AKey)
    {
        FKeys.push_back(&FNames.Name(AKey.Units));
        return true;
    }

    bool EndObject(std::size_t AMembers);
    bool EndArray(std::size_t AItems);

private:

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
};

bool TTypedValueBuilder::EndObject(std::size_t AMembers)
{
    TspRef<TspDataObjectObj> object = TspRef<TspDataObjectObj>::Adopt(new TspDataObjectObj);
    const std::size_t first = FValues.size() - AMembers;
    const std::size_t firstKey = FKeys.size() - AMembers;
    for (std::size_t i = 0; i < AMembers; ++i) {
        const TJsonName &name = *FKeys[firstKey + i];
        object->MoveData(name.Text, name.Hash, TspDataRef::Adopt(std::exchange(FValues[first + i], nullptr)));
    }
    FValues.resize(first);
    FKeys.resize(firstKey);
    return Push(object.Detach());
}

bool TTypedValueBuilder::EndArray(std::size_t AItems)
{
    TspRef<TspDataObjectAry> array = TspRef<TspDataObjectAry>::Adopt(new TspDataObjectAry);
    const std::size_t first = FValues.size() - AItems;
    array->AddItems(FValues.data() + first, int(AItems));
    FValues.resize(first);
    return Push(array.Detach());
}

// Texts from this many characters on are read into a document arena.
constexpr qsizetype ArenaTextLeast = 16 * 1024;

} // namespace

TspDataRef TspJsonObject::ParseJsonStr(const QString &AJsonStr)
{
    // The reader decodes texts in place, in a copy followed by its padding.
    constexpr std::size_t padding = plat::JsonTextPadding<char16_t>;
    const auto length = std::size_t(AJsonStr.size());
    const auto text = std::make_unique_for_overwrite<char16_t[]>(length + padding);
    std::memcpy(text.get(), AJsonStr.constData(), length * sizeof(char16_t));
    std::fill_n(text.get() + length, padding, u'\0');
    // A short text's values stay on the pools: a chunk kept for one short
    // message that lives on would cost more than it saves.
    std::optional<TspDocumentArena::TScope> arena;
    if (AJsonStr.size() >= ArenaTextLeast)
        arena.emplace();
    plat::TJsonTextReader<char16_t, TTypedValueBuilder> reader(text.get(), length);
    if (!reader.Read())
        return nullptr;
    return reader.Builder().TakeRoot();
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
