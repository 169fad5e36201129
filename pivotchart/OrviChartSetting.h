#pragma once
// The common ground of the chart's setting objects (title, axes, legend,
// marks, 3-D view, pens and point markers) and of its value series: each
// writes itself into a JSON object and reads itself back from one, and the
// colours of the settings are stored as colour texts.
//
// Readers take the JSON object to read; an empty handle stands for a
// missing object (a key that is absent or null), which each reader answers
// as its class says. A value of another kind where an object is expected
// reads as an object without members.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QString>

class TOvSaveToJsonPersistent
{
public:
    virtual ~TOvSaveToJsonPersistent() = default;

    // Writes every key of the object, in its order, into AObject.
    virtual void WriteSaveToJson(const plat::JsonPtr &AObject) const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AObject) = 0;

    // The object written into a new JSON object, as compact text with every
    // character outside ASCII escaped.
    QString AsJson() const;
    // Reads the object from a JSON text; a text that is no JSON reads as a
    // missing object.
    void SetAsJson(const QString &AText);
};

// A setting knows its defaults: a new setting has them and InitDefault puts
// them back.
class TOrviCustomSetting : public TOvSaveToJsonPersistent
{
public:
    virtual void InitDefault() {}
};

// A colour's name without "cl" and with a capital first letter made small
// ("red", "btnFace", "3DDkShadow", "none"); a colour without a name as
// "0x" and its value in eight lower-case hexadecimal digits, a system
// colour without a name by its current value.
QString ColorToJsonText(plat::TColor AColor);
// A text beginning with "0x" or "0X" as a hexadecimal number (EConvertError
// when it is none); any other text as a colour name ignoring case, raising
// EConvertError "\"<text>\" is not an ident of a color." when it names none,
// as the empty text does.
plat::TColor JsonTextToColor(const QString &AText);

namespace OrviChartJson {

// The member AKey of AObject when it is present and not null; else empty.
plat::JsonPtr Member(const plat::JsonPtr &AObject, const QString &AKey);
// The "always" reads of a member, for an object that may be missing.
QString GetString(const plat::JsonPtr &AObject, const QString &AKey);
bool GetBoolean(const plat::JsonPtr &AObject, const QString &AKey);
int GetInteger(const plat::JsonPtr &AObject, const QString &AKey);
double GetDouble(const plat::JsonPtr &AObject, const QString &AKey);
// A new empty object, stored in AParent under AKey.
plat::JsonPtr AddObject(const plat::JsonPtr &AParent, const QString &AKey);

} // namespace OrviChartJson
