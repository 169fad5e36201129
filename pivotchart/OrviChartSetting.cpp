/*
 * Turns settings and colours into JSON text and back. AsJson and SetAsJson wrap the virtual write
 * and read methods, so a class only has to describe its own keys. The OrviChartJson helpers answer
 * a missing object with an empty value, false or 0, which spares the readers a check before each
 * key.
 */
#include "OrviChartSetting.h"

#include "ColorNames.h"
#include "Exception.h"
#include "OrviTextUtils.h"

QString TOvSaveToJsonPersistent::AsJson() const
{
    const plat::JsonPtr object = plat::TJsonNode::Object();
    WriteSaveToJson(object);
    return object->AsJson(plat::TJsonForm::Escaped);
}

void TOvSaveToJsonPersistent::SetAsJson(const QString &AText)
{
    ReadFromJson(plat::TJsonNode::Parse(AText));
}

QString ColorToJsonText(plat::TColor AColor)
{
    if (const std::optional<QString> ident = plat::ColorToIdent(AColor)) {
        // Cuts off "cl", so clRed becomes Red and then red. At least one character must follow the
        // prefix, as the next line changes it.
        QString text = ident->mid(2);
        text[0] = text[0].toLower();
        return text;
    }
    // An unnamed 0x123456 is written as 0x00123456.
    return IntToHexText(std::int32_t(plat::ColorToRGB(AColor)));
}

plat::TColor JsonTextToColor(const QString &AText)
{
    if (AText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return plat::TColor(HexTextToInt(AText, 0));
    // "red" is looked up as "clred"; finding clRed again depends on the lookup ignoring case.
    if (const std::optional<plat::TColor> color = plat::IdentToColor(QStringLiteral("cl") + AText))
        return *color;
    throw EConvertError(QStringLiteral("\"%1\" is not an ident of a color.").arg(AText));
}

namespace OrviChartJson {

plat::JsonPtr Member(const plat::JsonPtr &AObject, const QString &AKey)
{
    if (!AObject)
        return {};
    plat::JsonPtr value = AObject->Get(AKey);
    return value && !value->IsNull() ? value : plat::JsonPtr();
}

QString GetString(const plat::JsonPtr &AObject, const QString &AKey)
{
    return AObject ? AObject->GetString(AKey) : QString();
}

bool GetBoolean(const plat::JsonPtr &AObject, const QString &AKey)
{
    return AObject && AObject->GetBoolean(AKey);
}

int GetInteger(const plat::JsonPtr &AObject, const QString &AKey)
{
    return AObject ? int(AObject->GetInteger(AKey)) : 0;
}

double GetDouble(const plat::JsonPtr &AObject, const QString &AKey)
{
    return AObject ? AObject->GetDouble(AKey) : 0;
}

plat::JsonPtr AddObject(const plat::JsonPtr &AParent, const QString &AKey)
{
    plat::JsonPtr object = plat::TJsonNode::Object();
    AParent->Set(AKey, object);
    return object;
}

} // namespace OrviChartJson
