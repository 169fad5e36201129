#pragma once
// Common values in JSON and back: colours as "#" and hexadecimal pairs,
// platform fonts, points and polygons, lists of objects, UTF-8 text in files
// and streams; the hooks through which the shape framework knows the
// registered shape classes, and the creation of a shape from its JSON.
//
// The compact text of a value is TJsonNode::AsJson(TJsonForm::Compact): no
// indentation, characters outside ASCII unescaped. Text in files and streams
// is UTF-8 without byte-order mark.

#include "GxNewShapeIntfs.h"
#include "OrviCanvasTypes.h"
#include "OrviFontRecord.h"

#include <QtCore/QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class QIODevice;

// An object kept in a JSON list.
class IJsonItemPersist
{
public:
    virtual ~IJsonItemPersist() = default;
    virtual void AfterLoadJson(const plat::JsonPtr &AJson) = 0;
    virtual void SaveToJson(const plat::JsonPtr &AJson) = 0;
    virtual void LoadFromJson(const plat::JsonPtr &AJson) = 0;
};

namespace GxShapeJson {

// Colours. A text is read only when it has 7 or 9 characters and starts with
// "#"; the pairs after it are hexadecimal, reading stops at the first pair
// that is not, and missing bytes count 0. Nine characters give alpha, red,
// green, blue; seven red, green, blue with alpha 255 (canvas colours) or no
// alpha byte (platform colours, 0x00BBGGRR).
TOrviColor HtmlToAlphaColor(const QString &AText, TOrviColor ADefault);
// "#AARRGGBB".
QString AlphaColorToHtml(TOrviColor AColor);
plat::TColor HtmlToColor(const QString &AText, plat::TColor ADefault);
// "#RRGGBB"; a system colour is resolved first.
QString ColorToHtml(plat::TColor AColor);
inline plat::TColor TextToShapeColor(const QString &AText, plat::TColor ADefault)
{
    return GxShapeJson::HtmlToColor(AText, ADefault);
}
inline QString ShapeColorToText(plat::TColor AColor)
{
    return ColorToHtml(AColor);
}

// Fonts: "charset", "color", "name", "orientation", "pitch", "height" and,
// when a style is set, "style". Reading takes "size" with "pixelsPerInch"
// when that member is there, else "height".
plat::JsonPtr FontToJson(const TOrviFontRecord *AFont);
void JsonToFont(const plat::JsonPtr &AJson, TOrviFontRecord *AFont);

plat::JsonPtr PointToJson(TOrviPoint APoint);
TOrviPoint JsonToPoint(const plat::JsonPtr &AJson, TOrviPoint ADefault);
// No value for no points.
plat::JsonPtr PolygonToJson(const TOrviPolygon &APoints);
TOrviPolygon JsonToPolygon(const plat::JsonPtr &AJson);

// Files and streams.
void SaveTextToFile(const QString &AText, const QString &AFileName);
// "" for a missing file.
QString LoadTextFromFile(const QString &AFileName);
// The whole stream from its start; "" for none.
QString StreamToText(QIODevice *AStream);
// Appends at the stream's position; nothing for none.
void TextToStream(const QString &AText, QIODevice *AStream);
void SaveJsonToFile(const plat::JsonPtr &AJson, const QString &AFileName);
// No value for an empty file or text that is no JSON.
plat::JsonPtr LoadJsonFromFile(const QString &AFileName);

// Values. "Null" is no value or a JSON null.
bool JsonArrayNotEmpty(const plat::JsonPtr &AJson);
bool JsonAsBooleanDef(const plat::JsonPtr &AJson, bool ADefault);
QString JsonAsStringDef(const plat::JsonPtr &AJson, const QString &ADefault);
plat::JsonPtr ParseJsonOrDefault(const QString &AText, const QString &ADefaultText);
QString GetShapeJsonText(GxNewShapeIntfs::IShape *AShape);

// Shape classes, found by name and named through hooks that the property
// registry installs.
using TFindShapeClass = std::function<const TGxShapeClass *(const QString &)>;
using TShapeClassText = std::function<QString(const TGxShapeClass *)>;
void SetShapeClassCallbacks(TFindShapeClass AFindClass, TShapeClassText AGetClassName, TShapeClassText AGetClassPrefix);
// Null for an empty name or without hook.
const TGxShapeClass *FindShapeClass(const QString &AName);
// "" for null or without hook.
QString GetShapeClassName(GxNewShapeIntfs::IShape *AShape);
QString GetShapeClassPrefix(GxNewShapeIntfs::IShape *AShape);

// A shape of the class "className" names, created under AParent, named AName
// when that name is free, loaded from AJson's text (its whole subtree) and
// remembering AName as its interior name. Null without parent, JSON or class.
GxNewShapeIntfs::TShapeRef CreateShapeFromJsonObject(const plat::JsonPtr &AJson, GxNewShapeIntfs::IShape *AParent,
                                                     const QString &AName);
GxNewShapeIntfs::TShapeRef CreateShapeFromJson(const QString &AText, GxNewShapeIntfs::IShape *AParent,
                                               const QString &AName);

// Object lists: a list of shared objects; an object that implements
// IJsonItemPersist is loaded from and saved to its element.
template <class T>
using TJsonObjectList = std::vector<std::shared_ptr<T>>;

template <class T>
IJsonItemPersist *JsonItemPersistOf(T *AObject)
{
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<IJsonItemPersist *>(AObject);
    else
        return nullptr;
}

// Makes (or finds) the object of an element.
template <class T>
using TJsonCreateObject = std::function<void(int AIndex, const plat::JsonPtr &AElement, std::shared_ptr<T> &AObject)>;

// Clears AList and fills it in the array's order, from the last element to
// the first: an object the callback hands back that is already in the list is
// moved to the front, so the list may end shorter than the array; the
// after-load pass then stops at the list's length.
template <class T>
void JsonToObjectList(const plat::JsonPtr &AJson, TJsonObjectList<T> *AList, const TJsonCreateObject<T> &ACreate)
{
    if (!ACreate || !AList)
        return;
    AList->clear();
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Array))
        return;
    for (int i = AJson->Count() - 1; i >= 0; --i) {
        const plat::JsonPtr element = AJson->At(i);
        std::shared_ptr<T> object;
        ACreate(i, element, object);
        std::erase_if(*AList, [&object](const std::shared_ptr<T> &AEntry) { return object && AEntry == object; });
        AList->insert(AList->begin(), object);
        if (IJsonItemPersist *item = JsonItemPersistOf(object.get()))
            item->LoadFromJson(element);
    }
    const int count = std::min(int(AList->size()), AJson->Count());
    for (int i = count - 1; i >= 0; --i)
        if (IJsonItemPersist *item = JsonItemPersistOf((*AList)[std::size_t(i)].get()))
            item->AfterLoadJson(AJson->At(i));
}

template <class T>
using TJsonSaveObject = std::function<void(int AIndex, const plat::JsonPtr &AElement, T *AObject)>;

// No value for no list or an empty one.
template <class T>
plat::JsonPtr ObjectListToJson(const TJsonObjectList<T> *AList, const TJsonSaveObject<T> &ACallback = {})
{
    if (!AList || AList->empty())
        return {};
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = int(AList->size()) - 1; i >= 0; --i) {
        T *object = (*AList)[std::size_t(i)].get();
        const plat::JsonPtr element = plat::TJsonNode::Object();
        if (IJsonItemPersist *item = JsonItemPersistOf(object))
            item->SaveToJson(element);
        if (ACallback)
            ACallback(i, element, object);
        result->SetAt(i, element);
    }
    return result;
}

} // namespace GxShapeJson
