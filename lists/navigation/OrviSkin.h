#pragma once
// The skin base of the themable pages (navigation side bar, folder pages,
// toolbars): a skin owns a list of skin items, a skin item is a polymorphic
// group of settings, a status item holds the colour of one visual state.
//
// The routines below read every value with a default and never raise, so a
// partial, empty or missing skin object always gives a complete skin. A JSON
// null counts as an absent value. Colours are platform colours (red in the
// low byte), written as "#RRGGBB" in upper case and read as "#RRGGBB" or
// "#AARRGGBB" (the alpha pair skipped); any other text gives the default.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

plat::JsonPtr SkinBgColorToJson(plat::TColor AColor);
// "background-image" is written only when AImgUrl is not empty.
plat::JsonPtr SkinBgToJson(plat::TColor AColor, const QString &AImgUrl);
QString SkinColorText(plat::TColor AColor);

plat::JsonPtr SkinGetObject(const plat::JsonPtr &AObj, const QString &AKey);
// Doubles are rounded by the tree's integer conversion, so 10.0 reads 10.
std::int64_t SkinAsInteger(const plat::JsonPtr &AValue, std::int64_t ADefault);
std::int64_t SkinReadInteger(const plat::JsonPtr &AObj, const QString &AKey, std::int64_t ADefault);
// A string is read by TextToBoolDef with false as its default, so "maybe"
// reads false whatever ADefault is.
bool SkinAsBoolean(const plat::JsonPtr &AValue, bool ADefault);
bool SkinReadBoolean(const plat::JsonPtr &AObj, const QString &AKey, bool ADefault);
// ADefault only when the object itself is absent; a missing member gives "".
QString SkinReadString(const plat::JsonPtr &AObj, const QString &AKey, const QString &ADefault);
plat::TColor SkinAsColor(const plat::JsonPtr &AValue, plat::TColor ADefault);
plat::TColor SkinReadColor(const plat::JsonPtr &AObj, const QString &AKey, plat::TColor ADefault);
plat::TColor SkinReadBgColor(const plat::JsonPtr &AObj, plat::TColor ADefault);
plat::TColor SkinReadChildBgColor(const plat::JsonPtr &AObj, const QString &AKey, plat::TColor ADefault);

// A group of skin settings that can be copied, cloned, compared and stored.
class TOrviSkinItem
{
public:
    virtual ~TOrviSkinItem() = default;
    // Items of another class are ignored.
    virtual void Assign(const TOrviSkinItem *ASrc) = 0;
    virtual std::unique_ptr<TOrviSkinItem> Clone() const = 0;
    // False for no item and for items of another class.
    virtual bool IsSameValue(const TOrviSkinItem *ASkinItem) const = 0;
    virtual plat::JsonPtr SaveToJson() const = 0;
    // No object gives the defaults.
    virtual void LoadFromJson(const plat::JsonPtr &ASkinItemData) = 0;
    // Text that does not parse gives the defaults.
    void LoadFromJson(const QString &ASkinItemData);
};

// What each skin item class's Clone answers: a new item of its class that
// took ASrc's settings.
template <class T>
std::unique_ptr<TOrviSkinItem> SkinCloneOf(const T &ASrc)
{
    auto result = std::make_unique<T>();
    result->Assign(&ASrc);
    return result;
}

// The look of one state of an element.
class TOrviSkinItemStatus
{
public:
    virtual ~TOrviSkinItemStatus() = default;
    plat::TColor Color() const { return FColor; }
    virtual bool IsSameValue(const TOrviSkinItemStatus *ASrc) const;
    // Nothing happens without ASrc.
    virtual void Assign(const TOrviSkinItemStatus *ASrc);
    // {"background-color": colour}.
    virtual plat::JsonPtr SaveToJson() const;

protected:
    void SetColor(plat::TColor AColor) { FColor = AColor; }

private:
    plat::TColor FColor = 0;
};

// An owning list of skin items.
class TOrviSkin
{
public:
    virtual ~TOrviSkin() = default;

    int Count() const { return int(FItems.size()); }
    TOrviSkinItem *Items(int AIndex) const { return FItems.at(std::size_t(AIndex)).get(); }
    TOrviSkinItem *Add(std::unique_ptr<TOrviSkinItem> AItem);
    // Nothing happens for an index outside the list.
    void Delete(int AIndex);

    virtual void LoadFromJson(const plat::JsonPtr &ASkinData) = 0;
    virtual plat::JsonPtr SaveToJson() const = 0;
    // The escaped compact text ("\u" with lower-case digits, "/" as "\/");
    // "" when SaveToJson gives nothing.
    virtual QString SaveToJsonStr() const;
    void LoadFromJson(const QString &ASkinData);

private:
    std::vector<std::unique_ptr<TOrviSkinItem>> FItems;
};
