#pragma once
// The editors without dialogs: property groups, JSON aggregates, and the
// scalar editors of texts, integers, Booleans, floats and enumerations;
// with the colour conversions and the grey-out of bitmaps.

#include "JsonNode.h"
#include "OrviPtysRegister.h"

#include <array>
#include <cstdint>

class TOrviBitmap;

// Types 9 and 10: a heading whose sub-properties are the instance's own
// properties; the group itself has no value.
class TOrviPtysValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void WriteSubDisplay(TOrviClassPty *ASub, const QString &AText) override;
    QString ReadSubDisplay(TOrviClassPty *ASub) override;
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SaveToInstance(TOrviClassPty *, IPropertySupport *) override {}
    void LoadFromOwner(TOrviClassPty *) override {}
    void WriteValue(TOrviClassPty *, const TOrviVariant &) override {}
    void WriteText(const QString &) override {}
    QString ReadDisplay(TOrviClassPty *AProperty) override;
    void WriteDisplay(TOrviClassPty *, const QString &) override {}
    TOrviVariant ReadValue(TOrviClassPty *) override { return {}; }

private:
    IPropertySupport *FInstance = nullptr;
};

// A JSON object whose members are the sub-properties, stored on the instance
// as one compact JSON text.
class TOrviAggPtyValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    const plat::JsonPtr &Value() const { return FValue; }

    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // Text that is not a JSON object leaves no value.
    void WriteText(const QString &AText) override;
    QString ReadDisplay(TOrviClassPty *AProperty) override;
    void WriteDisplay(TOrviClassPty *, const QString &) override {}
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;

    // The variant as a JSON value: null, Boolean, number or text.
    static plat::JsonPtr VariantToJson(const TOrviVariant &AValue);

protected:
    plat::JsonPtr FValue;
};

class TOrviAggPtyEditor : public TOrviClassPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    TOrviVariant GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValueFormDisplay(TOrviClassPty *, const QString &, IPropertySupport *) override {}
    bool ExecuteEx(TOrviClassPty *, IPropertySupport *) override { return false; }
};

class TOrviPtysEditor : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
};

// The base of the scalar editors: values are read from and written to the
// instance under the property's name.
class TOrviElementEditor : public TOrviClassPtyEditor
{
public:
    TOrviVariant GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance) override;
    bool ExecuteEx(TOrviClassPty *, IPropertySupport *) override { return false; }

    virtual TOrviVariant DefaultValue() = 0;
    virtual TOrviVariant NormalizeValue(const TOrviVariant &AValue) = 0;
    virtual bool IsValidValue(const TOrviVariant &AValue) = 0;
    virtual QString DefaultDisplay(TOrviClassPty *AProperty) = 0;
    virtual QString ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue) = 0;
    virtual bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) = 0;
};

class TOrviStrPtyEditor : public TOrviElementEditor
{
public:
    TOrviVariant DefaultValue() override { return QString(); }
    TOrviVariant NormalizeValue(const TOrviVariant &AValue) override;
    bool IsValidValue(const TOrviVariant &AValue) override { return !AValue.IsNull(); }
    QString DefaultDisplay(TOrviClassPty *) override { return {}; }
    QString ValueToDisplay(TOrviClassPty *, const TOrviVariant &AValue) override { return AValue.ToText(); }
    bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) override;
};

class TOrviIntPtyEditor : public TOrviElementEditor
{
public:
    TOrviVariant DefaultValue() override { return 0; }
    TOrviVariant NormalizeValue(const TOrviVariant &AValue) override;
    bool IsValidValue(const TOrviVariant &AValue) override { return AValue.IsOrdinal(); }
    QString DefaultDisplay(TOrviClassPty *) override { return QStringLiteral("0"); }
    QString ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue) override;
    bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) override;
};

class TOrviBoolPtyEditor : public TOrviElementEditor
{
public:
    TOrviVariant DefaultValue() override { return false; }
    TOrviVariant NormalizeValue(const TOrviVariant &AValue) override;
    bool IsValidValue(const TOrviVariant &AValue) override;
    QString DefaultDisplay(TOrviClassPty *) override { return QStringLiteral("false"); }
    QString ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue) override;
    bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) override;
};

class TOrviFloatPtyEditor : public TOrviElementEditor
{
public:
    TOrviVariant DefaultValue() override { return 0.0; }
    TOrviVariant NormalizeValue(const TOrviVariant &AValue) override;
    bool IsValidValue(const TOrviVariant &AValue) override { return AValue.IsNumeric(); }
    QString DefaultDisplay(TOrviClassPty *) override { return QStringLiteral("Error"); }
    QString ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue) override;
    bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) override;
};

// Type 5: the default entries are the item captions, the value the index.
class TOrviEnumPtyValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    void WriteSubValue(TOrviClassPty *, const TOrviVariant &) override {}
    TOrviVariant ReadSubValue(TOrviClassPty *) override { return {}; }
    void WriteSubDisplay(TOrviClassPty *, const QString &) override {}
    QString ReadSubDisplay(TOrviClassPty *) override { return {}; }
    // Raises EConvertError when the stored value is not a number.
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void WriteValue(TOrviClassPty *AProperty, const TOrviVariant &AValue) override;
    void WriteText(const QString &AText) override { FValue = AText; }
    QString ReadDisplay(TOrviClassPty *) override { return FValue; }
    void WriteDisplay(TOrviClassPty *, const QString &AText) override { FValue = AText; }
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;

private:
    QString FValue;
};

class TOrviEnumPtyEditor : public TOrviElementEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    TOrviVariant DefaultValue() override { return -1; }
    TOrviVariant NormalizeValue(const TOrviVariant &AValue) override;
    bool IsValidValue(const TOrviVariant &AValue) override { return AValue.IsOrdinal(); }
    QString DefaultDisplay(TOrviClassPty *AProperty) override;
    QString ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue) override;
    bool DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue) override;
};

// Colours: RGB has red in the low byte (R + G x 256 + B x 65536), ARGB has
// alpha in the high byte, then red, green and blue.
using TOrviColorMatrix = std::array<std::array<float, 5>, 5>;

std::uint32_t ResolveSysColor(std::uint32_t AColor);
std::uint32_t RgbOnly(std::uint32_t AColor);
std::uint32_t RGBToAlphaColor(std::uint32_t AColor);
std::uint32_t AlphaColorToColor(std::uint32_t AColor);
std::uint32_t ColorToAlphaColor(std::uint32_t AColor);
std::uint32_t AlphaColorToRGBColor(std::uint32_t AColor);
// Rows red, green, blue, alpha, constant (x 255); columns red, green, blue,
// alpha. The sums are taken in double and rounded to even, modulo 256.
std::uint32_t ApplyColorMatrix(std::uint32_t AColor, const TOrviColorMatrix &AMatrix);
void ApplyColorMatrixToBitmap(TOrviBitmap *ABitmap, const TOrviColorMatrix &AMatrix);
// Every pixel becomes its luminance (0.30, 0.59, 0.11); alpha stays.
void GrayBitmap(TOrviBitmap *ABitmap);
