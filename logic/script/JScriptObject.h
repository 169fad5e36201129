#pragma once
// The script object adapter: engine values as read-only JSON values, the way
// script functions see what expressions hand them.
//
// A TJScriptObject is one JSON value: a plain one (boolean, double, currency,
// integer, text), an array of such values, or an engine object whose
// properties are read from the object when asked for. The object is owned
// elsewhere; when it is a component the adapter is told of its end and from
// then on presents null, so a script that kept it reads null instead of
// freed memory. Arrays are converted once, at creation: later changes of the
// column are not seen.
//
// Adapters are reference-counted (spNew, TJScriptRef) and used on one thread
// at a time. Reading an engine object may raise what the object raises.

#include "OrviComponent.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

class IGxFormulaObjectPropAccess;
class TGxComObject;
class TOrviScriptArray;
struct TGxFormulaArrayItem;
struct TGxFormulaValue;

enum class TJScriptDataType : std::uint8_t { stNull, stBoolean, stDouble, stCurrency, stInt, stObject, stArray, stString };

enum class TJScriptCompareResult : std::uint8_t { cpLess, cpEqu, cpGreat, cpError };

enum class TJScriptIndent { No, Yes };
enum class TJScriptEscape { No, Yes };

class TJScriptCustomObject;
using TJScriptRef = TspRef<TJScriptCustomObject>;
using TJScriptArray = std::vector<TJScriptRef>;

// The conversions and the JSON text of every adapter, built on what a
// subclass presents. An empty reference in an array is a missing element.
class TJScriptCustomObject : public TOrviComponent, public TspInterfacedObject
{
public:
    virtual TJScriptDataType DataType() const = 0;
    bool IsType(TJScriptDataType AType) const { return DataType() == AType; }
    // The array for kind array, else none.
    virtual const TJScriptArray *AsArray() const = 0;
    virtual TJScriptRef Clone() const = 0;
    // The value of the property APath; none when there is no such value.
    virtual TJScriptRef O(const QString &APath) const = 0;
    // The engine value behind the adapter: null in the base.
    virtual void GetPropValue(TGxFormulaValue &AValue) const;

    // Typed readings of the value at APath; no value gives false, 0 or "".
    bool B(const QString &APath) const;
    std::int64_t I(const QString &APath) const;
    double D(const QString &APath) const;
    std::int64_t C(const QString &APath) const;
    QString S(const QString &APath) const;

    // Null is false, numbers are true when not 0, texts when not empty, an
    // engine object by its value's Boolean reading, anything else true.
    bool AsBoolean() const;
    // A text is read as a decimal number with "." (0 when it is none).
    double AsDouble() const;
    // AsDouble rounded to the nearest integer, halves to even.
    std::int64_t AsInteger() const;
    // In units of 1/10000.
    std::int64_t AsCurrency() const;
    // A text itself, any other value its JSON text.
    QString AsString() const;
    QString AsJSon(TJScriptIndent AIndent = TJScriptIndent::No, TJScriptEscape AEscape = TJScriptEscape::Yes) const;
    // Numbers of any kind (Booleans as 0 or 1) compare by value, a text with
    // a number or text compares as text ignoring case; anything else is
    // cpError. A text argument is read as JSON first.
    TJScriptCompareResult Compare(const TJScriptCustomObject &AOther) const;
    TJScriptCompareResult Compare(const QString &AJson) const;

    // A text as a decimal number with "." (blanks around it allowed); none
    // when it is no finite number.
    static std::optional<double> ParseNumber(const QString &AText);

protected:
    // Inner values; each subclass answers those of its kind.
    virtual bool InnerBoolean() const = 0;
    virtual std::int64_t InnerInteger() const = 0;
    virtual double InnerDouble() const = 0;
    virtual std::int64_t InnerCurrency() const = 0;
    virtual const QString &InnerString() const = 0;
};

class TJScriptObject : public TJScriptCustomObject
{
public:
    // A column (TOrviScriptArray) becomes an array of its items; an object
    // that offers property access an engine object; anything else null.
    explicit TJScriptObject(TGxComObject *AObject);
    // An array over engine array elements.
    TJScriptObject(const TGxFormulaArrayItem *AAry, std::int32_t ACount);
    explicit TJScriptObject(TJScriptArray AArray);
    explicit TJScriptObject(bool AValue);
    explicit TJScriptObject(double AValue);
    explicit TJScriptObject(std::int64_t AValue, TJScriptDataType AType = TJScriptDataType::stInt);
    explicit TJScriptObject(const QString &AValue);
    TJScriptObject();
    ~TJScriptObject() override;

    // Numbers, dates and date-times as doubles, texts, Booleans, arrays and
    // engine objects (none without an object); none for other kinds.
    static TJScriptRef ConvertObj(const TGxFormulaValue &AValue);
    // Number, text and Boolean elements; none for others.
    static TJScriptRef ConvertObj(const TGxFormulaArrayItem &AItem);
    static TJScriptRef ConvertArray(TOrviScriptArray &AAry);
    static TJScriptRef ConvertArray(const TGxFormulaArrayItem *AAry, std::int32_t ACount);

    TJScriptDataType DataType() const override { return FType; }
    const TJScriptArray *AsArray() const override;
    TJScriptRef Clone() const override;
    // Kind object: the engine object's property of that caption.
    TJScriptRef O(const QString &APath) const override;
    // Kind object: the engine object's default value.
    void GetPropValue(TGxFormulaValue &AValue) const override;

    // Whether the engine object tells the adapter of its end.
    bool KnowsObjectEnd() const { return FComponent != nullptr; }
    // Presents null from now on, as after the object's end.
    void DropObject();

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

    bool InnerBoolean() const override { return FO.c_boolean; }
    std::int64_t InnerInteger() const override { return FO.c_int; }
    double InnerDouble() const override { return FO.c_double; }
    std::int64_t InnerCurrency() const override { return FO.c_currency; }
    const QString &InnerString() const override { return FOString; }

private:
    void Forget();

    union TJScriptSuperData {
        bool c_boolean;
        double c_double;
        std::int64_t c_currency;
        std::int64_t c_int;
    };

    TJScriptDataType FType = TJScriptDataType::stNull;
    TJScriptSuperData FO{};
    TJScriptArray FArray;
    QString FOString;
    IGxFormulaObjectPropAccess *FObject = nullptr;
    // The same engine object as itself and as the component that tells of
    // its end (none when it is no component).
    TGxComObject *FComObject = nullptr;
    TOrviComponent *FComponent = nullptr;
};
