#include "GxShapeJson.h"

#include "GxShape.h"
#include "OrviCipherCommon.h"

#include <QtCore/QFile>
#include <QtCore/QIODevice>

#include <array>
#include <optional>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace GxShapeJson {

namespace {

TFindShapeClass FindClassHook;
TShapeClassText ClassNameHook;
TShapeClassText ClassPrefixHook;

constexpr std::array<const char *, 3> PitchNames{"fpDefault", "fpVariable", "fpFixed"};
constexpr std::array<const char *, 4> StyleNames{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// The bytes of a colour text in reading order, with how many pairs it has;
// none for a text of another form.
struct THtmlBytes
{
    std::array<std::uint32_t, 4> Bytes{};
    int Pairs = 0;
};

std::optional<THtmlBytes> ReadHtmlBytes(const QString &AText)
{
    if ((AText.size() != 7 && AText.size() != 9) || !AText.startsWith(u'#'))
        return std::nullopt;
    THtmlBytes result;
    result.Pairs = int(AText.size() - 1) / 2;
    for (int i = 0; i < result.Pairs; ++i) {
        const int high = HexDigitValue(AText[1 + 2 * i]);
        const int low = HexDigitValue(AText[2 + 2 * i]);
        if (high < 0 || low < 0)
            break;
        result.Bytes[std::size_t(i)] = std::uint32_t(high * 16 + low);
    }
    return result;
}

bool IsNullJson(const JsonPtr &AJson)
{
    return !AJson || AJson->IsNull();
}

QString HexByte(std::uint32_t AValue)
{
    return QStringLiteral("%1").arg(AValue & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TOrviColor HtmlToAlphaColor(const QString &AText, TOrviColor ADefault)
{
    const std::optional<THtmlBytes> html = ReadHtmlBytes(AText);
    if (!html)
        return ADefault;
    const auto &b = html->Bytes;
    if (html->Pairs == 4)
        return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
    return 0xFF000000u | (b[0] << 16) | (b[1] << 8) | b[2];
}

QString AlphaColorToHtml(TOrviColor AColor)
{
    return u'#' + HexByte(AColor >> 24) + HexByte(AColor >> 16) + HexByte(AColor >> 8) + HexByte(AColor);
}

plat::TColor HtmlToColor(const QString &AText, plat::TColor ADefault)
{
    const std::optional<THtmlBytes> html = ReadHtmlBytes(AText);
    if (!html)
        return ADefault;
    const auto &b = html->Bytes;
    if (html->Pairs == 4)
        return (b[0] << 24) | b[1] | (b[2] << 8) | (b[3] << 16);
    return b[0] | (b[1] << 8) | (b[2] << 16);
}

QString ColorToHtml(plat::TColor AColor)
{
    const plat::TColor rgb = plat::ColorToRGB(AColor);
    return u'#' + HexByte(rgb) + HexByte(rgb >> 8) + HexByte(rgb >> 16);
}

JsonPtr FontToJson(const TOrviFontRecord *AFont)
{
    JsonPtr json = TJsonNode::Object();
    if (!AFont)
        return json;
    json->SetInteger(QStringLiteral("charset"), AFont->Charset);
    json->SetString(QStringLiteral("color"), ColorToHtml(AFont->Color));
    json->SetString(QStringLiteral("name"), AFont->Name);
    json->SetInteger(QStringLiteral("orientation"), AFont->Orientation);
    json->SetString(QStringLiteral("pitch"), QString::fromLatin1(PitchNames.at(std::size_t(AFont->Pitch))));
    json->SetInteger(QStringLiteral("height"), -AFont->Height);
    if (AFont->Style == 0)
        return json;
    JsonPtr styles = TJsonNode::Array();
    for (std::size_t i = 0; i < StyleNames.size(); ++i)
        if (AFont->Style & (1u << i))
            styles->Append(TJsonNode::String(QString::fromLatin1(StyleNames[i])));
    json->Set(QStringLiteral("style"), styles);
    return json;
}

void JsonToFont(const JsonPtr &AJson, TOrviFontRecord *AFont)
{
    if (IsNullJson(AJson) || !AFont)
        return;
    AFont->Charset = int(AJson->GetInteger(QStringLiteral("charset")));
    AFont->Color = HtmlToColor(AJson->GetString(QStringLiteral("color")), 0) & 0x00FFFFFF;
    AFont->Name = AJson->GetString(QStringLiteral("name"));
    AFont->Orientation = int(AJson->GetInteger(QStringLiteral("orientation")));
    const QString pitch = AJson->GetString(QStringLiteral("pitch"));
    AFont->Pitch = TOrviFontPitch::fpDefault;
    for (std::size_t i = 0; i < PitchNames.size(); ++i)
        if (pitch == QLatin1String(PitchNames[i]))
            AFont->Pitch = TOrviFontPitch(i);
    AFont->Style = 0;
    if (const JsonPtr styles = AJson->Get(QStringLiteral("style")))
        for (const JsonPtr &style : styles->Elements())
            for (std::size_t i = 0; i < StyleNames.size(); ++i)
                if (style->AsString() == QLatin1String(StyleNames[i]))
                    AFont->Style |= 1u << i;
    if (AJson->Contains(QStringLiteral("pixelsPerInch"))) {
        AFont->PixelsPerInch = int(AJson->GetInteger(QStringLiteral("pixelsPerInch")));
        AFont->SetSize(int(AJson->GetInteger(QStringLiteral("size"))));
    } else {
        AFont->Height = -int(AJson->GetInteger(QStringLiteral("height")));
    }
}

JsonPtr PointToJson(TOrviPoint APoint)
{
    JsonPtr json = TJsonNode::Object();
    json->SetDouble(QStringLiteral("x"), APoint.X);
    json->SetDouble(QStringLiteral("y"), APoint.Y);
    return json;
}

TOrviPoint JsonToPoint(const JsonPtr &AJson, TOrviPoint ADefault)
{
    if (IsNullJson(AJson))
        return ADefault;
    return {float(AJson->GetDouble(QStringLiteral("x"))), float(AJson->GetDouble(QStringLiteral("y")))};
}

JsonPtr PolygonToJson(const TOrviPolygon &APoints)
{
    if (APoints.empty())
        return {};
    JsonPtr json = TJsonNode::Array();
    for (const TOrviPoint &p : APoints)
        json->Append(PointToJson(p));
    return json;
}

TOrviPolygon JsonToPolygon(const JsonPtr &AJson)
{
    TOrviPolygon points;
    if (!AJson || !AJson->IsKind(TJsonKind::Array))
        return points;
    for (const JsonPtr &element : AJson->Elements())
        points.push_back(JsonToPoint(element, {}));
    return points;
}

void SaveTextToFile(const QString &AText, const QString &AFileName)
{
    QFile file(AFileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(AText.toUtf8());
}

QString LoadTextFromFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString StreamToText(QIODevice *AStream)
{
    if (!AStream || !AStream->seek(0))
        return {};
    return QString::fromUtf8(AStream->readAll());
}

void TextToStream(const QString &AText, QIODevice *AStream)
{
    if (AStream)
        AStream->write(AText.toUtf8());
}

void SaveJsonToFile(const JsonPtr &AJson, const QString &AFileName)
{
    if (AJson)
        SaveTextToFile(AJson->AsJson(plat::TJsonForm::Compact), AFileName);
}

JsonPtr LoadJsonFromFile(const QString &AFileName)
{
    return TJsonNode::Parse(LoadTextFromFile(AFileName));
}

bool JsonArrayNotEmpty(const JsonPtr &AJson)
{
    return AJson && AJson->IsKind(TJsonKind::Array) && AJson->Count() > 0;
}

bool JsonAsBooleanDef(const JsonPtr &AJson, bool ADefault)
{
    return IsNullJson(AJson) ? ADefault : AJson->AsBoolean();
}

QString JsonAsStringDef(const JsonPtr &AJson, const QString &ADefault)
{
    return IsNullJson(AJson) ? ADefault : AJson->AsString();
}

JsonPtr ParseJsonOrDefault(const QString &AText, const QString &ADefaultText)
{
    if (!AText.isEmpty())
        return TJsonNode::Parse(AText);
    if (!ADefaultText.isEmpty())
        return TJsonNode::Parse(ADefaultText);
    return {};
}

QString GetShapeJsonText(GxNewShapeIntfs::IShape *AShape)
{
    return AShape ? AShape->GetAsJson() : QString();
}

void SetShapeClassCallbacks(TFindShapeClass AFindClass, TShapeClassText AGetClassName, TShapeClassText AGetClassPrefix)
{
    FindClassHook = std::move(AFindClass);
    ClassNameHook = std::move(AGetClassName);
    ClassPrefixHook = std::move(AGetClassPrefix);
}

const TGxShapeClass *FindShapeClass(const QString &AName)
{
    return AName.isEmpty() || !FindClassHook ? nullptr : FindClassHook(AName);
}

QString GetShapeClassName(GxNewShapeIntfs::IShape *AShape)
{
    return AShape && ClassNameHook ? ClassNameHook(&AShape->GetObject()->ShapeClass()) : QString();
}

QString GetShapeClassPrefix(GxNewShapeIntfs::IShape *AShape)
{
    return AShape && ClassPrefixHook ? ClassPrefixHook(&AShape->GetObject()->ShapeClass()) : QString();
}

GxNewShapeIntfs::TShapeRef CreateShapeFromJsonObject(const JsonPtr &AJson, GxNewShapeIntfs::IShape *AParent,
                                                     const QString &AName)
{
    if (!AParent || IsNullJson(AJson))
        return nullptr;
    const TGxShapeClass *shapeClass = FindShapeClass(AJson->GetString(QStringLiteral("className")));
    if (!shapeClass)
        return nullptr;
    GxNewShapeIntfs::TShapeRef shape = shapeClass->Create(AParent->GetGraphicContext(), AParent);
    shape->SetName(AName);
    shape->SetAsJson(AJson->AsJson(plat::TJsonForm::Compact));
    shape->GetObject()->SetInteriorName(AName);
    AParent->AddChild(shape.get());
    return shape;
}

GxNewShapeIntfs::TShapeRef CreateShapeFromJson(const QString &AText, GxNewShapeIntfs::IShape *AParent,
                                               const QString &AName)
{
    if (AText.isEmpty())
        return nullptr;
    return CreateShapeFromJsonObject(TJsonNode::Parse(AText), AParent, AName);
}

} // namespace GxShapeJson
