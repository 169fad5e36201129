/*
 * Moves property values between an instance, a variant and display text, and converts colours
 * between two byte orders. Value holders are loaded from an instance, edited and saved back, while
 * editors read and write the instance at once. A group holds no data: it passes each sub-property
 * to that property's editor, or to the owner value when the group is nested. TOrviElementEditor
 * has the steps the scalar editors share, and they supply the conversions and checks. The colour
 * functions turn numbers with red in the low byte into ARGB and back.
 */
#include "OrviPtyEditors.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "OrviBitmap.h"
#include "Screen.h"

#include <cmath>

namespace OrviPtyEditorsImpl {

QString Caption(TOrviClassPty *AProperty)
{
    return QStringLiteral("< ") + AProperty->Describe() + QStringLiteral(" >");
}

TOrviClassPtyEditor *EditorOf(TOrviClassPty *AProperty)
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindEditor(AProperty->PropertyType());
}

// The entry at AIndex; empty out of range.
QString EntryAt(TOrviClassPty *AProperty, std::int64_t AIndex)
{
    // The range is tested on the 64-bit index before it is narrowed; otherwise 4294967296 would
    // become 0 and pick the first entry.
    return AIndex >= 0 && AIndex < AProperty->DefaultCount() ? AProperty->Defaults()[int(AIndex)] : QString();
}

std::int64_t TruncatedInteger(double AValue)
{
    // Cuts toward zero: 3.9 gives 3 and -3.9 gives -3. The bound is 2^63, and a double of that
    // size or more, an infinity or a NaN gives 0, because converting it to a 64-bit integer is
    // undefined.
    return std::isfinite(AValue) && std::fabs(AValue) < 9.2233720368547758e18 ? std::int64_t(std::trunc(AValue)) : 0;
}

} // namespace OrviPtyEditorsImpl

using namespace OrviPtyEditorsImpl;

// ---- property groups

void TOrviPtysValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    // A property that has an owner keeps no instance. The null FInstance is the sign by which the
    // four sub-value methods below pass the request to the owner value, so a group inside an
    // aggregate reaches that aggregate's members.
    FInstance = AProperty->Owner() ? nullptr : AInstance;
}

TOrviVariant TOrviPtysValue::ReadSubValue(TOrviClassPty *ASub)
{
    if (!FInstance)
        return Owner() ? Owner()->ReadSubValue(ASub) : TOrviVariant();
    // The sub-property's own editor comes first, so its normalizing and checks also apply inside a
    // group; raw access serves types for which no editor is found.
    if (TOrviClassPtyEditor *editor = EditorOf(ASub))
        return editor->GetPtyValue(ASub, FInstance);
    return FInstance->GetPropertyValue(ASub->PropertyName());
}

void TOrviPtysValue::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (!FInstance) {
        if (Owner())
            Owner()->WriteSubValue(ASub, AValue);
        return;
    }
    if (TOrviClassPtyEditor *editor = EditorOf(ASub))
        editor->SetPtyValue(ASub, AValue, FInstance);
    else
        FInstance->SetPropertyValue(ASub->PropertyName(), AValue);
}

QString TOrviPtysValue::ReadSubDisplay(TOrviClassPty *ASub)
{
    if (!FInstance)
        return Owner() ? Owner()->ReadSubDisplay(ASub) : QString();
    if (TOrviClassPtyEditor *editor = EditorOf(ASub))
        return editor->GetDisplay(ASub, FInstance);
    return FInstance->GetPropertyText(ASub->PropertyName());
}

void TOrviPtysValue::WriteSubDisplay(TOrviClassPty *ASub, const QString &AText)
{
    if (!FInstance) {
        if (Owner())
            Owner()->WriteSubDisplay(ASub, AText);
        return;
    }
    if (TOrviClassPtyEditor *editor = EditorOf(ASub))
        editor->SetPtyValueFormDisplay(ASub, AText, FInstance);
    else
        FInstance->SetPropertyValue(ASub->PropertyName(), AText);
}

QString TOrviPtysValue::ReadDisplay(TOrviClassPty *AProperty)
{
    return Caption(AProperty);
}

// ---- aggregates

plat::JsonPtr TOrviAggPtyValue::VariantToJson(const TOrviVariant &AValue)
{
    // The kind is kept, so 5 is stored as the number 5 and not as "5". Text becomes a JSON string
    // even when it holds JSON itself.
    switch (AValue.Kind()) {
    case TOrviVariant::TKind::Null:
        return plat::TJsonNode::Null();
    case TOrviVariant::TKind::Boolean:
        return plat::TJsonNode::Boolean(AValue.ToBoolean());
    case TOrviVariant::TKind::Integer:
        return plat::TJsonNode::Integer(AValue.ToInt64());
    case TOrviVariant::TKind::Double:
        return plat::TJsonNode::Double(AValue.ToDouble());
    case TOrviVariant::TKind::Text:
        break;
    }
    return plat::TJsonNode::String(AValue.ToText());
}

void TOrviAggPtyValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    WriteText(AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : QStringLiteral("{}"));
}

void TOrviAggPtyValue::WriteText(const QString &AText)
{
    FValue = plat::TJsonNode::Parse(AText);
    // With FValue null, ReadValue answers "{}", sub-values read as null, sub-writes are dropped
    // and SaveToInstance leaves the instance as it is.
    if (FValue && !FValue->IsKind(plat::TJsonKind::Object))
        FValue = nullptr;
}

TOrviVariant TOrviAggPtyValue::ReadValue(TOrviClassPty *)
{
    return FValue ? FValue->AsJson(plat::TJsonForm::Compact) : QStringLiteral("{}");
}

QString TOrviAggPtyValue::ReadDisplay(TOrviClassPty *AProperty)
{
    return Caption(AProperty);
}

TOrviVariant TOrviAggPtyValue::ReadSubValue(TOrviClassPty *ASub)
{
    if (!FValue)
        return {};
    // A missing member reads as the empty text, as a null one does.
    const plat::JsonPtr member = FValue->Get(ASub->PropertyName());
    // Other members are handed out as text whatever their JSON kind; TOrviAggPtyValueEx overrides
    // this method to keep the kind.
    return member && !member->IsNull() ? member->AsString() : QString();
}

void TOrviAggPtyValue::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (FValue)
        FValue->Set(ASub->PropertyName(), VariantToJson(AValue));
}

void TOrviAggPtyValue::SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (FValue && AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), FValue->AsJson(plat::TJsonForm::Compact));
}

std::unique_ptr<TOrviClassPtyValue> TOrviAggPtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviAggPtyValue>(AProperty);
}

TOrviVariant TOrviAggPtyEditor::GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : QStringLiteral("{}");
}

void TOrviAggPtyEditor::SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    // Null is stored as "{}", so the property's text stays a JSON object.
    if (AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), AValue.IsNull() ? QStringLiteral("{}") : AValue);
}

QString TOrviAggPtyEditor::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *)
{
    return Caption(AProperty);
}

std::unique_ptr<TOrviClassPtyValue> TOrviPtysEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviPtysValue>(AProperty);
}

// ---- scalar editors

TOrviVariant TOrviElementEditor::GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    // NormalizeValue adjusts what is read without writing it back; IsValidValue is the matching
    // check on the way in, and a refused value is dropped silently.
    return AInstance ? NormalizeValue(AInstance->GetPropertyValue(AProperty->PropertyName())) : DefaultValue();
}

void TOrviElementEditor::SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    if (AInstance && IsValidValue(AValue))
        AInstance->SetPropertyValue(AProperty->PropertyName(), AValue);
}

QString TOrviElementEditor::GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return AInstance ? ValueToDisplay(AProperty, AInstance->GetPropertyValue(AProperty->PropertyName()))
                     : DefaultDisplay(AProperty);
}

void TOrviElementEditor::SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                                IPropertySupport *AInstance)
{
    TOrviVariant value;
    // DisplayToValue both converts and judges: false means nothing is stored. IsValidValue is not
    // asked on this path.
    if (AInstance && DisplayToValue(AProperty, AText, value))
        AInstance->SetPropertyValue(AProperty->PropertyName(), value);
}

TOrviVariant TOrviStrPtyEditor::NormalizeValue(const TOrviVariant &AValue)
{
    return AValue.IsNull() ? TOrviVariant(QString()) : AValue;
}

bool TOrviStrPtyEditor::DisplayToValue(TOrviClassPty *, const QString &AText, TOrviVariant &AValue)
{
    AValue = AText;
    return true;
}

TOrviVariant TOrviIntPtyEditor::NormalizeValue(const TOrviVariant &AValue)
{
    if (AValue.IsOrdinal())
        return AValue;
    if (AValue.Kind() == TOrviVariant::TKind::Double)
        return TruncatedInteger(AValue.ToDouble());
    return 0;
}

QString TOrviIntPtyEditor::ValueToDisplay(TOrviClassPty *, const TOrviVariant &AValue)
{
    if (AValue.IsOrdinal())
        return QString::number(AValue.ToInt64());
    if (AValue.Kind() == TOrviVariant::TKind::Double)
        return QString::number(TruncatedInteger(AValue.ToDouble()));
    return QStringLiteral("0");
}

bool TOrviIntPtyEditor::DisplayToValue(TOrviClassPty *, const QString &AText, TOrviVariant &AValue)
{
    bool ok = false;
    // The whole text must be a decimal number in the 32-bit range: "12.5", "0x10" and "2147483648"
    // are refused, and the stored value stays.
    const int value = AText.toInt(&ok, 10);
    if (ok)
        AValue = value;
    return ok;
}

namespace OrviPtyEditorsImpl {

// "true" or "false" in any case; nothing for other texts.
std::optional<bool> BooleanWord(const QString &AText)
{
    if (AText.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (AText.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

} // namespace OrviPtyEditorsImpl

TOrviVariant TOrviBoolPtyEditor::NormalizeValue(const TOrviVariant &AValue)
{
    if (AValue.IsNull())
        return false;
    if (AValue.Kind() != TOrviVariant::TKind::Text)
        return AValue;
    // The words are tried first, then whole numbers: "TRUE" and "2" read as true, "0" and "yes" as
    // false.
    if (const std::optional<bool> word = BooleanWord(AValue.ToText()))
        return *word;
    bool ok = false;
    const qlonglong number = AValue.ToText().toLongLong(&ok);
    return ok && number != 0;
}

bool TOrviBoolPtyEditor::IsValidValue(const TOrviVariant &AValue)
{
    if (AValue.IsNull())
        return false;
    // Writing is stricter than reading: the text "1" reads as true in NormalizeValue but is not
    // accepted here.
    if (AValue.Kind() == TOrviVariant::TKind::Text)
        return BooleanWord(AValue.ToText()).has_value();
    return true;
}

QString TOrviBoolPtyEditor::ValueToDisplay(TOrviClassPty *, const TOrviVariant &AValue)
{
    const TOrviVariant value = NormalizeValue(AValue);
    bool truth = false;
    // NormalizeValue passes kinds other than null and text through, so the conversion may still
    // throw; truth then stays false and a word is shown.
    try {
        truth = value.ToBoolean();
    } catch (const EConvertError &) {
    }
    return truth ? QStringLiteral("true") : QStringLiteral("false");
}

bool TOrviBoolPtyEditor::DisplayToValue(TOrviClassPty *, const QString &AText, TOrviVariant &AValue)
{
    const std::optional<bool> word = BooleanWord(AText);
    if (word)
        AValue = *word;
    return word.has_value();
}

TOrviVariant TOrviFloatPtyEditor::NormalizeValue(const TOrviVariant &AValue)
{
    return AValue.IsNumeric() ? AValue : TOrviVariant(0.0);
}

QString TOrviFloatPtyEditor::ValueToDisplay(TOrviClassPty *, const TOrviVariant &AValue)
{
    // NormalizeValue reads a value that is not numeric as 0.0, while the display says "Error",
    // which tells it from a real zero.
    return AValue.IsNumeric() ? plat::FormatGeneral(AValue.ToDouble()) : QStringLiteral("Error");
}

bool TOrviFloatPtyEditor::DisplayToValue(TOrviClassPty *, const QString &AText, TOrviVariant &AValue)
{
    const std::optional<long double> value = plat::TryStrToFloat(AText);
    if (value)
        AValue = double(*value);
    return value.has_value();
}

// ---- enumerations

void TOrviEnumPtyValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (!AInstance) {
        FValue.clear();
        return;
    }
    const TOrviVariant stored = AInstance->GetPropertyValue(AProperty->PropertyName());
    // FValue holds the entry's text, not its index: with the entries None, Left, Right a stored 2
    // becomes "Right". Null counts as 0, and an index out of range gives empty text.
    FValue = EntryAt(AProperty, stored.IsNull() ? 0 : stored.ToInt64());
}

void TOrviEnumPtyValue::WriteValue(TOrviClassPty *AProperty, const TOrviVariant &AValue)
{
    FValue = EntryAt(AProperty, AValue.IsOrdinal() ? AValue.ToInt64() : 0);
}

TOrviVariant TOrviEnumPtyValue::ReadValue(TOrviClassPty *AProperty)
{
    // A text that is no entry has a negative index, which is raised to 0 here.
    return std::max(AProperty->IndexOfDefault(FValue), 0);
}

void TOrviEnumPtyValue::SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const int index = AProperty->IndexOfDefault(FValue);
    // Unlike ReadValue, this does not turn an unknown text into 0: nothing is written, and the
    // instance keeps the index it had.
    if (index >= 0 && AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), index);
}

std::unique_ptr<TOrviClassPtyValue> TOrviEnumPtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviEnumPtyValue>(AProperty);
}

TOrviVariant TOrviEnumPtyEditor::NormalizeValue(const TOrviVariant &AValue)
{
    return AValue.IsNull() ? TOrviVariant(0) : AValue;
}

QString TOrviEnumPtyEditor::DefaultDisplay(TOrviClassPty *AProperty)
{
    // The index -1 is out of range for every list, so the display without an instance is empty.
    return EntryAt(AProperty, -1);
}

QString TOrviEnumPtyEditor::ValueToDisplay(TOrviClassPty *AProperty, const TOrviVariant &AValue)
{
    return EntryAt(AProperty, AValue.IsNull() ? 0 : AValue.ToInt64());
}

bool TOrviEnumPtyEditor::DisplayToValue(TOrviClassPty *AProperty, const QString &AText, TOrviVariant &AValue)
{
    const int index = AProperty->IndexOfDefault(AText);
    if (index >= 0)
        AValue = index;
    return index >= 0;
}

// ---- colours

std::uint32_t ResolveSysColor(std::uint32_t AColor)
{
    // A top byte of 0xFF marks a system colour to be looked up; other numbers pass unchanged. Do
    // not pass ARGB here, since an opaque ARGB colour has the same top byte.
    return (AColor >> 24) == 0xFF ? std::uint32_t(plat::ColorToRGB(plat::TColor(AColor))) : AColor;
}

std::uint32_t RgbOnly(std::uint32_t AColor)
{
    return AColor & 0x00FFFFFF;
}

std::uint32_t RGBToAlphaColor(std::uint32_t AColor)
{
    // Swaps the low and third bytes and sets the alpha: 0x00332211 becomes 0xFF112233. Whatever
    // was in the input's top byte is lost.
    return 0xFF000000u | ((AColor & 0xFF) << 16) | (AColor & 0xFF00) | ((AColor >> 16) & 0xFF);
}

std::uint32_t AlphaColorToColor(std::uint32_t AColor)
{
    // The reverse swap, with the alpha dropped: 0x80112233 becomes 0x00332211.
    return ((AColor >> 16) & 0xFF) | (AColor & 0xFF00) | ((AColor & 0xFF) << 16);
}

std::uint32_t ColorToAlphaColor(std::uint32_t AColor)
{
    // Resolving must come first, because RGBToAlphaColor discards the top byte that marks a system
    // colour.
    return RGBToAlphaColor(ResolveSysColor(AColor));
}

std::uint32_t AlphaColorToRGBColor(std::uint32_t AColor)
{
    return RgbOnly(AlphaColorToColor(AColor));
}

std::uint32_t ApplyColorMatrix(std::uint32_t AColor, const TOrviColorMatrix &AMatrix)
{
    // The pixel is a row vector of red, green, blue, alpha and a constant 255, so the matrix's
    // fifth row adds an offset in fractions of full scale. Each matrix column makes one output
    // channel; the fifth column is not used.
    const double input[5] = {double((AColor >> 16) & 0xFF), double((AColor >> 8) & 0xFF), double(AColor & 0xFF),
                             double(AColor >> 24), 255.0};
    // Output channels in the order red, green, blue, alpha, and their shifts in ARGB.
    constexpr int shifts[4] = {16, 8, 0, 24};
    std::uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        double sum = 0;
        for (int row = 0; row < 5; ++row)
            sum += input[row] * double(AMatrix[std::size_t(row)][std::size_t(channel)]);
        const auto rounded = std::int64_t(std::nearbyint(sum));
        result |= std::uint32_t(rounded & 0xFF) << shifts[channel];
    }
    return result;
}

void ApplyColorMatrixToBitmap(TOrviBitmap *ABitmap, const TOrviColorMatrix &AMatrix)
{
    if (!ABitmap)
        return;
    TOrviColor *pixels = ABitmap->StartLine();
    // Both factors are widened before multiplying, so the product is not computed in int. The loop
    // treats the pixels as one block from StartLine, with no gaps between rows.
    const std::size_t count = std::size_t(ABitmap->Width()) * std::size_t(ABitmap->Height());
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = ApplyColorMatrix(pixels[i], AMatrix);
    ABitmap->BitmapChanged();
}

void GrayBitmap(TOrviBitmap *ABitmap)
{
    // The first three columns are equal, so red, green and blue come out the same, and their
    // weights add up to 1, which keeps white white. Pure green 0xFF00FF00 gives 255 * 0.59 =
    // 150.45, rounded to 150, so 0xFF969696. The fourth row copies the alpha, and the zero fifth
    // row adds no offset.
    static const TOrviColorMatrix grey{{
        {0.30f, 0.30f, 0.30f, 0, 0},
        {0.59f, 0.59f, 0.59f, 0, 0},
        {0.11f, 0.11f, 0.11f, 0, 0},
        {0, 0, 0, 1, 0},
        {0, 0, 0, 0, 0},
    }};
    ApplyColorMatrixToBitmap(ABitmap, grey);
}
