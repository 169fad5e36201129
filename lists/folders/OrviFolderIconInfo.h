#pragma once
// How a folder's tile looks when it is not active, as the folder record
// stores it (column "m_icon_info"): {"notActive": {"background-color":
// colour, "useParentColor": boolean}}. A colour is written "#FFRRGGBB" and
// read from "#RRGGBB" or "#AARRGGBB" (the alpha dropped); any other text
// reads as black.

#include <Screen.h>

#include <QtCore/QString>

namespace plat {
class JsonPtr;
}

class TOrviFolderIconInfoItem
{
public:
    plat::TColor BgColor() const { return FBgColor; }
    void SetBgColor(plat::TColor AValue) { FBgColor = AValue; }
    bool UseParentBgColor() const { return FUseParentBgColor; }
    void SetUseParentBgColor(bool AValue) { FUseParentBgColor = AValue; }

    void Clear();
    // No object clears the item; a missing "useParentColor" reads false.
    void ReadFromJson(const plat::JsonPtr &AJson);
    plat::JsonPtr SaveToJson() const;

private:
    plat::TColor FBgColor = plat::clNone;
    bool FUseParentBgColor = true;
};

class TOrviFolderIconInfo
{
public:
    TOrviFolderIconInfoItem &NotActive() { return FNotActive; }
    const TOrviFolderIconInfoItem &NotActive() const { return FNotActive; }

    // A text that is no JSON object (the empty one too) clears the item and
    // gives it the folder skin's default tile colour.
    void ReadFromJson(const QString &AJson);
    QString SaveToJson() const;

private:
    TOrviFolderIconInfoItem FNotActive;
};
