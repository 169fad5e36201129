#pragma once
// The way into the typed data model: a factory of values that callers use
// without naming their classes, and the JSON reader. Writing JSON is done
// by the values themselves.

#include "DataSupport.h"
#include "spInterfacedObject.h"

#include <QtCore/QVariant>

#include <type_traits>

class TspJsonSupport : public TspInterfacedObject
{
public:
    static TspRef<IDataObject> CreateObject();
    // An object whose member AKey holds AValue itself; empty for none.
    static TspRef<IDataObject> CreateObject(const QString &AKey, const TspRef<IDataObject> &AValue);
    // A value by the variant's type; none for an invalid or null variant.
    // Raises EPlainError "Unsuported variant data type: n" for other types.
    static TspDataRef CreateObject(const QVariant &AValue);

    // One item per argument, in order: integers, Booleans, characters (a
    // one-character string), floats, texts, variants, interfaces (their
    // value, or an empty entry) and other pointers (their address as an
    // integer; none gives an empty entry).
    template <class... Args>
    static TspRef<IDataArray> CreateArray(const Args &...AArgs)
    {
        TspRef<IDataArray> result = NewArray();
        (result->Add(ArgItem(AArgs)), ...);
        return result;
    }

    // A stream value that stands for an address.
    static TspRef<IDataStream> CreateStream(const QString &AURL, const QString &AContentType);
    // A stream value holding a copy of ASize bytes at ASource.
    static TspRef<IDataStream> CreateStream(const void *ASource, std::uint32_t ASize, const QString &AContentType,
                                            const QString &AEncoding);
    // A stream value wrapping AStream.
    static TspRef<IDataStream> CreateStream(const TspRef<IStreamSupport> &AStream, const QString &AContentType,
                                            const QString &AEncoding);

protected:
    TspJsonSupport() = default;

private:
    static TspRef<IDataArray> NewArray();
    static TspDataRef ArgItem(int AValue) { return ArgItem(std::int64_t(AValue)); }
    static TspDataRef ArgItem(std::int64_t AValue);
    static TspDataRef ArgItem(bool AValue);
    static TspDataRef ArgItem(char AValue);
    static TspDataRef ArgItem(char16_t AValue);
    static TspDataRef ArgItem(QChar AValue);
    static TspDataRef ArgItem(double AValue);
    static TspDataRef ArgItem(long double AValue) { return ArgItem(double(AValue)); }
    static TspDataRef ArgItem(const QString &AValue);
    static TspDataRef ArgItem(const char *AValue);
    static TspDataRef ArgItem(const char16_t *AValue);
    static TspDataRef ArgItem(const QVariant &AValue) { return CreateObject(AValue); }
    static TspDataRef AddressItem(const void *AValue);

    template <class T>
    static TspDataRef ArgItem(const TspRef<T> &AValue)
    {
        return ArgItem(AValue.get());
    }

    template <class T>
    static TspDataRef ArgItem(T *AValue)
    {
        if constexpr (std::is_base_of_v<IInterface, T>)
            return dynamic_cast<IDataSupport *>(const_cast<std::remove_const_t<T> *>(AValue));
        else
            return AddressItem(AValue);
    }
};

class TspJsonObject : public TspJsonSupport
{
public:
    // Nesting deeper than this many containers is refused as malformed.
    static constexpr int MaxDepth = 256;

    // The typed value of a standard JSON text: objects, arrays, integers
    // (64-bit), floats, strings, Booleans. Null, and any text that is empty,
    // malformed, followed by more text or nested too deeply, give none.
    // Members whose value is null are left out; null entries of an array
    // stay empty entries.
    static TspDataRef ParseJsonStr(const QString &AJsonStr);
};
