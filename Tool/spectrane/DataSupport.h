#pragma once
// The typed data model: every structured value the system sends, stores and
// receives is an IDataSupport. Conversions between kinds never fail; a value
// that cannot be converted gives the kind's default. Containers and the JSON
// reader stand for a JSON null by no value at all (a null TspRef).

#include "spCustomStream.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <cstdint>

class ITaskService;
class TspStringBuilder;
class IDataArray;
class IDataObject;
class IDataSet;
class IDataStream;
class IDataSupport;

using TspDataRef = TspRef<IDataSupport>;

enum TspDataType : std::uint8_t {
    dtNull,
    dtString,
    dtBoolean,
    dtFloat,
    dtCurrency,
    dtInteger,
    dtDateTime,
    dtDate,
    dtTime,
    dtTimestamp,
    dtObject,
    dtArray,
    dtDataSet,
    dtStream
};

// Currency amounts are counts of ten-thousandths.
using TspCurrency = std::int64_t;
inline constexpr TspCurrency CurrencyScale = 10000;

class IDataSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xA131039F, 0x5778, 0x48F1, 0x90, 0x5C, 0xFB, 0x71, 0xFE, 0xCA, 0xF4, 0x83};
    virtual TspDataType GetDataType() const = 0;
    TspDataType DataType() const { return GetDataType(); }
    virtual TspDataRef Clone() = 0;
    virtual QString AsJSON() = 0;
    virtual std::int64_t AsInt() = 0;
    virtual double AsFloat() = 0;
    virtual QString AsString() = 0;
    virtual bool AsBoolean() = 0;
    virtual TspCurrency AsCurrency() = 0;
    virtual double AsDateTime() = 0;
    virtual TspRef<IDataArray> AsArray() = 0;
    virtual TspRef<IDataSet> AsDataSet() = 0;
    virtual TspRef<IDataStream> AsStream() = 0;
    virtual TspRef<IDataObject> AsObject() = 0;
    virtual bool IsType(TspDataType AType) const = 0;
    virtual bool IsEqual(IDataSupport *AData) = 0;
};

// Values that append their JSON text to a builder instead of returning it.
class IBuildJsonSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xEEC72738, 0x8D6C, 0x4CF2, 0xBE, 0xB9, 0x82, 0x34, 0x2F, 0x13, 0x9A, 0x65};
    virtual void WriteJson(TspStringBuilder &ABuilder) = 0;
    virtual void WriteMinimalJson(TspStringBuilder &ABuilder) = 0;
};

// The scalar kinds; SetValue changes the value for every holder of it.
class IDataInt : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xA5DDD195, 0x77E9, 0x4716, 0xA0, 0xC8, 0x6A, 0xD7, 0x8C, 0x55, 0xC8, 0x85};
    virtual void SetValue(std::int64_t AValue) = 0;
};

class IDataFloat : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0x3594A9B8, 0xD593, 0x4EC0, 0xAB, 0x40, 0xF4, 0xD1, 0x48, 0xFE, 0xBA, 0xCC};
    virtual void SetValue(double AValue) = 0;
};

class IDataString : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0x840A8B1A, 0xACC8, 0x4381, 0x9B, 0x5D, 0x96, 0xD3, 0xFD, 0x3C, 0x8D, 0x80};
    virtual void SetValue(const QString & AValue) = 0;
};

class IDataBool : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xD5B355B2, 0x2AE2, 0x4632, 0x9E, 0x9E, 0x79, 0x44, 0xC9, 0x85, 0x3E, 0x2F};
    virtual void SetValue(bool AValue) = 0;
};

class IDataCurrency : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xD032B507, 0x0AD3, 0x44D1, 0xB3, 0xA8, 0x57, 0x06, 0x73, 0x09, 0x1A, 0x85};
    virtual void SetValue(TspCurrency AValue) = 0;
};

class IDataDateTime : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xCDF2650C, 0xDABD, 0x426B, 0xB0, 0xDB, 0x2D, 0x20, 0xEE, 0xD5, 0xB8, 0x55};
    virtual void SetValue(double AValue) = 0;
};

// Data sets have no implementation in this system; conversions to one give none.
class IDataSet : public virtual IDataSupport
{
};

class IDataObjEnumerator : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xB68DF58A, 0x7A9D, 0x4469, 0x9C, 0xA5, 0xFD, 0x05, 0xF2, 0xEC, 0x4D, 0x9D};
    // AAbort arrives true with the last member; setting it true stops the walk.
    virtual void EnumItem(const QString &AName, IDataSupport *AData, bool &AAbort) = 0;
};

// A JSON object. Getters of absent members give the kind's default (the
// date-time default is 1970-01-01); storing none removes the member.
class IDataObject : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xF5BC1571, 0xCE88, 0x447D, 0x9A, 0x49, 0x73, 0x4B, 0x92, 0xCF, 0xB6, 0x8D};
    virtual std::int64_t GetI(const QString &AName) = 0;
    virtual double GetD(const QString &AName) = 0;
    virtual QString GetS(const QString &AName) = 0;
    virtual bool GetB(const QString &AName) = 0;
    virtual TspCurrency GetC(const QString &AName) = 0;
    virtual double GetT(const QString &AName) = 0;
    virtual TspRef<IDataArray> GetA(const QString &AName) = 0;
    virtual TspRef<IDataStream> GetM(const QString &AName) = 0;
    virtual TspRef<IDataSet> GetDS(const QString &AName) = 0;
    virtual TspRef<IDataObject> GetO(const QString &AName) = 0;
    virtual TspDataRef GetData(const QString &AName) = 0;
    virtual void SetI(const QString &AName, std::int64_t AValue) = 0;
    virtual void SetD(const QString &AName, double AValue) = 0;
    virtual void SetS(const QString &AName, const QString &AValue) = 0;
    virtual void SetB(const QString &AName, bool AValue) = 0;
    virtual void SetC(const QString &AName, TspCurrency AValue) = 0;
    // Stores a timestamp value.
    virtual void SetT(const QString &AName, double AValue) = 0;
    // The reference setters store the value itself, not a copy.
    virtual void SetA(const QString &AName, const TspRef<IDataArray> &AValue) = 0;
    virtual void SetM(const QString &AName, const TspRef<IDataStream> &AValue) = 0;
    virtual void SetDS(const QString &AName, const TspRef<IDataSet> &AValue) = 0;
    virtual void SetO(const QString &AName, const TspRef<IDataObject> &AValue) = 0;
    virtual void SetData(const QString &AName, const TspDataRef &AValue) = 0;
    virtual bool IsEmpty() const = 0;
    virtual bool HasData(const QString &AName) const = 0;
    virtual void EnumData(IDataObjEnumerator *AEnumerator) = 0;
};

// A JSON array; entries may be empty (written as null). Index rules: reads
// outside the array give the default, writes at or beyond the end extend
// it, writes at a negative index do nothing.
class IDataArray : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0xD9CA2A17, 0x427B, 0x4403, 0xA5, 0xCA, 0x37, 0x47, 0x48, 0x92, 0x3E, 0x07};
    virtual int Length() const = 0;
    virtual TspDataRef GetItem(int AIndex) = 0;
    // Raises EPlainError "List count out of bounds (n)" outside 0..134,217,727.
    virtual void SetLength(int ALength) = 0;
    virtual void SetItem(int AIndex, const TspDataRef &AItem) = 0;
    virtual std::int64_t GetI(int AIndex) = 0;
    virtual double GetD(int AIndex) = 0;
    virtual QString GetS(int AIndex) = 0;
    virtual bool GetB(int AIndex) = 0;
    virtual TspCurrency GetC(int AIndex) = 0;
    virtual double GetT(int AIndex) = 0;
    virtual TspRef<IDataArray> GetA(int AIndex) = 0;
    virtual TspRef<IDataStream> GetM(int AIndex) = 0;
    virtual TspRef<IDataSet> GetDS(int AIndex) = 0;
    virtual TspRef<IDataObject> GetO(int AIndex) = 0;
    virtual void SetI(int AIndex, std::int64_t AValue) = 0;
    virtual void SetD(int AIndex, double AValue) = 0;
    virtual void SetS(int AIndex, const QString &AValue) = 0;
    virtual void SetB(int AIndex, bool AValue) = 0;
    virtual void SetC(int AIndex, TspCurrency AValue) = 0;
    virtual void SetT(int AIndex, double AValue) = 0;
    virtual void SetA(int AIndex, const TspRef<IDataArray> &AValue) = 0;
    virtual void SetM(int AIndex, const TspRef<IDataStream> &AValue) = 0;
    virtual void SetDS(int AIndex, const TspRef<IDataSet> &AValue) = 0;
    virtual void SetO(int AIndex, const TspRef<IDataObject> &AValue) = 0;
    virtual void Clear() = 0;
    virtual void Delete(int AIndex) = 0;
    // Appends clones of the items of AItems.
    virtual void Append(IDataArray *AItems) = 0;
    virtual int Add(const TspDataRef &AItem) = 0;
    virtual void Insert(int AIndex, const TspDataRef &AItem) = 0;
    virtual void Exchange(int AIndex1, int AIndex2) = 0;
    virtual void Move(int ACurIndex, int ANewIndex) = 0;
    virtual bool ExistData(IDataSupport *AData) = 0;
};

// Direct access to an array's entries, for fast walks.
class IArrayObjSupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xE869C953, 0x8A7C, 0x4683, 0xAA, 0x87, 0x23, 0xB6, 0x00, 0x1E, 0x0D, 0x59};
    // AFirst is null for an empty array; ALast points just past the last entry.
    virtual void GetRange(IDataSupport *const *&AFirst, IDataSupport *const *&ALast) = 0;
};

// Waits for a stream value's stream; failures reach it through IErrorSupport.
class IDataNotifySupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x04F7FFAF, 0x48F0, 0x4E34, 0xBC, 0xEF, 0xB5, 0x36, 0xFE, 0xC3, 0xE7, 0xD1};
};

// Bytes with a content type; written to JSON as "content-type", "encoding"
// and "data", or as "content-type" and "URL".
class IDataStream : public virtual IDataSupport
{
public:
    static constexpr QUuid IID{0x9AE3F8CA, 0xD8FC, 0x4F0D, 0xB4, 0x48, 0xE4, 0x51, 0x70, 0x0D, 0x29, 0xD6};
    virtual QString GetContentType() = 0;
    virtual QString GetEncoding() = 0;
    virtual QString GetURL() = 0;
    virtual TspRef<IStreamSupport> GetStream(ITaskService *ATaskService, IDataNotifySupport *ANotify) = 0;
};
