/*
 * Turns the extended cell type of a template cell into an object and back, and prepares barcode
 * requests. Build picks the class from the "exCellType" number, then ReadFromJson takes out
 * "exCellTypeProp" and passes it to the class's ReadProp. SaveJson goes the other way, using
 * GetPropJson. The barcode helper translates between stored values, captions and list positions
 * through one table, and the build info forms the cache key and server path of an image.
 */
#include "OrviExCellTypeInfo.h"

#include "FormatSettings.h"
#include "OrviException.h"
#include "Screen.h"

#include <QtCore/QUrl>

#include <algorithm>
#include <array>

namespace OrviExCellTypeP {

struct TBarCodeType
{
    const char16_t *Value;
    const char16_t *Caption;
};

// The position of an entry is the index that the helper methods take and return, so reordering the
// table changes the meaning of an index held elsewhere. Value is the word compared with a
// template's type, Caption the text offered for choice.
constexpr std::array<TBarCodeType, 7> BarCodeTypes{{
    {u"CODE39", u"CODE 39"},
    {u"CODE128A", u"CODE 128A"},
    {u"CODE128B", u"CODE 128B"},
    {u"CODE128C", u"CODE 128C"},
    {u"PDF417", u"PDF417"},
    {u"DATAMATRIX", u"DataMatrix"},
    {u"CODABAR", u"Codabar"},
}};

bool IsObject(const plat::JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

// Numbers in addresses and keys use "." whatever the locale says.
QString Fixed(double AValue, int ADecimals)
{
    // The separator is changed in a local copy, so other number formatting keeps the locale's own.
    // With a decimal comma in force, 0.25 would otherwise come out as "0,25".
    plat::FormatSettings fs = plat::FormatSettings::Current();
    fs.DecimalSeparator = u'.';
    return plat::FormatFixed(AValue, ADecimals, fs);
}

} // namespace OrviExCellTypeP

void TOrviExCellTypeInfo::ReadFromJson(const plat::JsonPtr &ACellTypeJo)
{
    // ReadProp is called even without properties, with null, and each class decides what that
    // means: the QR code returns to its defaults, the barcode keeps its fields.
    ReadProp(OrviExCellTypeP::IsObject(ACellTypeJo) ? ACellTypeJo->Get(QStringLiteral("exCellTypeProp"))
                                                    : plat::JsonPtr());
}

void TOrviExCellTypeInfo::SaveJson(const plat::JsonPtr &ACellTypeJo) const
{
    // A cell of type ctNone writes no keys at all. For the others the type number is written even
    // when there are no properties to go with it.
    if (GetCellType() == ctNone || !ACellTypeJo)
        return;
    ACellTypeJo->SetInteger(QStringLiteral("exCellType"), GetCellType());
    if (const plat::JsonPtr props = GetPropJson(); OrviExCellTypeP::IsObject(props))
        ACellTypeJo->Set(QStringLiteral("exCellTypeProp"), props);
}

std::unique_ptr<TOrviExCellTypeInfo> TOrviRichViewTypeInfo::Clone() const
{
    return std::make_unique<TOrviRichViewTypeInfo>();
}

std::unique_ptr<TOrviExCellTypeInfo> TOrviAttachmentTypeInfo::Clone() const
{
    return std::make_unique<TOrviAttachmentTypeInfo>();
}

// The resolution starts at the screen's value and is brought into the permitted range only by
// GetPropJson.
TOrviBarcodeTypeInfo::TOrviBarcodeTypeInfo() : DPI(plat::PixelsPerInch()) {}

TOrviBarcodeShowStyle TOrviBarcodeTypeInfo::GetShowStyle(const QString &AOption)
{
    for (const auto &entry : OrviBarcodeShowStyleWords)
        if (AOption == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    // An unknown word gives bssCode, whereas ReadProp uses bssBoth when the key is absent.
    return bssCode;
}

QString TOrviBarcodeTypeInfo::GetShowStyleStr(TOrviBarcodeShowStyle AOption)
{
    return EnumToName(OrviBarcodeShowStyleWords, AOption);
}

plat::JsonPtr TOrviBarcodeTypeInfo::GetPropJson() const
{
    // Saving also corrects the object itself: a DPI of 600 is 300 afterwards, and 50 becomes 72.
    DPI = std::clamp(DPI, 72, 300);
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("barCodeType"), BarcodeType);
    result->SetInteger(QStringLiteral("dpi"), DPI);
    result->SetDouble(QStringLiteral("modualWidth"), double(ModualWidth));
    result->SetString(QStringLiteral("showStyle"), GetShowStyleStr(ShowText));
    return result;
}

void TOrviBarcodeTypeInfo::ReadProp(const plat::JsonPtr &AObj)
{
    if (!OrviExCellTypeP::IsObject(AObj))
        return;
    BarcodeType = AObj->GetString(QStringLiteral("barCodeType"));
    // Plain "CODE128" is not in BarCodeTypes and would make GetBarCodeTypeIndex raise an error, so
    // it is read as variant B.
    if (BarcodeType == u"CODE128")
        BarcodeType = QStringLiteral("CODE128B");
    // The reader fills a double while the field is a float, hence the detour; the field changes
    // only when the read succeeds.
    double width = ModualWidth;
    if (AObj->ReadDouble(QStringLiteral("modualWidth"), width))
        ModualWidth = float(width);
    AObj->ReadInteger(QStringLiteral("dpi"), DPI);
    QString style;
    ShowText = AObj->ReadString(QStringLiteral("showStyle"), style) ? GetShowStyle(style) : bssBoth;
}

std::unique_ptr<TOrviExCellTypeInfo> TOrviBarcodeTypeInfo::Clone() const
{
    auto result = std::make_unique<TOrviBarcodeTypeInfo>();
    result->BarcodeType = BarcodeType;
    result->DPI = DPI;
    result->ModualWidth = ModualWidth;
    result->ShowText = ShowText;
    return result;
}

TQRErrorLevel TOrviQRErrorLevelHelper::GetErrorLevel(const QString &AText, TQRErrorLevel ADef)
{
    return NameToEnumDef(QRErrorLevelWords, AText, ADef);
}

QString TOrviQRErrorLevelHelper::GetErrorLevelStr(TQRErrorLevel AQRErrorLevel)
{
    return EnumToName(QRErrorLevelWords, AQRErrorLevel);
}

plat::JsonPtr TOrviQRCodeTypeInfo::GetPropJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("errorLevel"), TOrviQRErrorLevelHelper::GetErrorLevelStr(ErrorLevel));
    result->SetInteger(QStringLiteral("quietZone"), QuietZone);
    result->SetInteger(QStringLiteral("modelVersion"), ModelVersion);
    return result;
}

void TOrviQRCodeTypeInfo::ReadProp(const plat::JsonPtr &AObj)
{
    // Defaults are set before the check, so null properties reset an object that was already in
    // use instead of leaving old values behind.
    ModelVersion = 5;
    QuietZone = 1;
    ErrorLevel = ecQ;
    if (!OrviExCellTypeP::IsObject(AObj))
        return;
    AObj->ReadInteger(QStringLiteral("modelVersion"), ModelVersion);
    AObj->ReadInteger(QStringLiteral("quietZone"), QuietZone);
    // An error level that is not among the known words becomes ecQ.
    ErrorLevel = TOrviQRErrorLevelHelper::GetErrorLevel(AObj->GetString(QStringLiteral("errorLevel")), ecQ);
}

std::unique_ptr<TOrviExCellTypeInfo> TOrviQRCodeTypeInfo::Clone() const
{
    auto result = std::make_unique<TOrviQRCodeTypeInfo>();
    result->ModelVersion = ModelVersion;
    result->QuietZone = QuietZone;
    result->ErrorLevel = ErrorLevel;
    return result;
}

std::unique_ptr<TOrviExCellTypeInfo> TOrviExCellTypeInfoBuilder::Build(const plat::JsonPtr &ACellTypeJo)
{
    // Null means that the cell has no extended type: no object, no type number or, below, a number
    // without a class. Callers must test for it; otherwise they own the result, which has already
    // read its properties.
    if (!OrviExCellTypeP::IsObject(ACellTypeJo) || !ACellTypeJo->Contains(QStringLiteral("exCellType")))
        return nullptr;
    std::unique_ptr<TOrviExCellTypeInfo> result;
    switch (ACellTypeJo->GetInteger(QStringLiteral("exCellType"))) {
    case ctRichView:
        result = std::make_unique<TOrviRichViewTypeInfo>();
        break;
    case ctBarCode:
        result = std::make_unique<TOrviBarcodeTypeInfo>();
        break;
    case ctQRCode:
        result = std::make_unique<TOrviQRCodeTypeInfo>();
        break;
    case ctAttachment:
        result = std::make_unique<TOrviAttachmentTypeInfo>();
        break;
    default:
        return nullptr;
    }
    result->ReadFromJson(ACellTypeJo);
    return result;
}

int TOrviBarCodeDefineHelper::GetBarCodeTypeIndex(const QString &ABarCodeValue)
{
    using OrviExCellTypeP::BarCodeTypes;
    // The match is exact and case-sensitive: "CODE128B" gives 2. An unknown value raises an error
    // rather than returning -1, so text from a template has to be one of the table's values.
    for (std::size_t i = 0; i < BarCodeTypes.size(); ++i)
        if (ABarCodeValue == QStringView(BarCodeTypes[i].Value))
            return int(i);
    RaiseOrviErrorFmt(QStringLiteral("在得到BarCode的索引时出现未知的值[%1]"), ABarCodeValue);
}

QString TOrviBarCodeDefineHelper::GetBarCodeTypeValue(int ABarCodeIndex)
{
    using OrviExCellTypeP::BarCodeTypes;
    // Here an index out of range, such as -1, falls back to the first type instead of raising; 4
    // gives "PDF417".
    if (ABarCodeIndex < 0 || std::size_t(ABarCodeIndex) >= BarCodeTypes.size())
        return QStringLiteral("CODE39");
    return QString::fromUtf16(BarCodeTypes[std::size_t(ABarCodeIndex)].Value);
}

void TOrviBarCodeDefineHelper::GetSupportBarCodeTypeList(QStringList &AStrings)
{
    // Replaces the caller's list with the captions in table order, so a position in it can be
    // passed to GetBarCodeTypeValue.
    AStrings.clear();
    for (const auto &type : OrviExCellTypeP::BarCodeTypes)
        AStrings << QString::fromUtf16(type.Caption);
}

QString TOrviBarCodeBuildInfo::GetCacheKey() const
{
    return BarCodeType + QString::number(Height) + Msg + QString::number(DPI) +
           OrviExCellTypeP::Fixed(double(ModualWidth), 2);
}

// The type comes from a template: encoded as a path segment it cannot
// reach another path or add parameters.
QString TOrviBarCodeBuildInfo::GetServerPath() const
{
    // The message is encoded too, so "A&B" travels as "A%26B" and does not begin a new parameter.
    // The width is sent with six decimals, 0.25 as "0.250000", while the cache key uses two.
    return QStringLiteral("barcode/") + QString::fromLatin1(QUrl::toPercentEncoding(BarCodeType)) +
           QStringLiteral("?msg=") + QString::fromLatin1(QUrl::toPercentEncoding(Msg)) + QStringLiteral("&height=") +
           QString::number(Height) + QStringLiteral("&dpi=") + QString::number(DPI) + QStringLiteral("&moduleWidth=") +
           OrviExCellTypeP::Fixed(double(ModualWidth), 6);
}
