#pragma once
// A dialog's remembered size, title bar and border, kept in the dialog's JSON
// configuration as {"title": {"height", "color"}, "width", "height"} plus the
// border option's "borderWidth" and "borderColor" in the same object.
//
// The border option belongs to the shapes library; the configuration takes
// its type as a parameter so that this library needs none of it. The type
// needs a default constructor, ReadFromJson(parent, default width, default
// colour) and SaveToJson(parent) const.

#include "JsonNode.h"
#include "OrviSuperObjHelper.h"
#include "Screen.h"

#include <concepts>

struct TOrviDefDlgValue
{
    int TitleHeight = 0;
    plat::TColor TitleBgColor = 0;
    int BorderWidth = 0;
    plat::TColor BorderColor = 0;
};

// The title bar: its height and background colour ("#RRGGBB" in JSON).
class TOrviDlgTitle
{
public:
    TOrviDlgTitle(int AHeight, plat::TColor AColor) : FHeight(AHeight), FColor(AColor) {}

    int Height() const { return FHeight; }
    void SetHeight(int AValue) { FHeight = AValue; }
    plat::TColor Color() const { return FColor; }
    void SetColor(plat::TColor AValue) { FColor = AValue; }

    // No object gives the defaults; otherwise "height" and "color" with them.
    void ReadFromJson(const plat::JsonPtr &AJson, int ADefHeight, plat::TColor ADefColor);
    plat::JsonPtr SaveToJson() const;

private:
    int FHeight;
    plat::TColor FColor;
};

template <class T>
concept TOrviJsonBorderOption = std::default_initializable<T> &&
    requires(T &ABorder, const T &AConstBorder, const plat::JsonPtr &AJson, int AWidth, plat::TColor AColor) {
        ABorder.ReadFromJson(AJson, AWidth, AColor);
        AConstBorder.SaveToJson(AJson);
    };

template <TOrviJsonBorderOption TBorderOption>
class TOrviDlgLayoutConfig
{
public:
    // The title and all four border sides take the defaults; width and height
    // stay 0 until set or read.
    explicit TOrviDlgLayoutConfig(const TOrviDefDlgValue &ADefDlgValue)
        : FTitle(ADefDlgValue.TitleHeight, ADefDlgValue.TitleBgColor), FDefDlgValue(ADefDlgValue)
    {
        // An object without border members gives every side the default.
        FBorderOption.ReadFromJson(plat::TJsonNode::Object(), FDefDlgValue.BorderWidth, FDefDlgValue.BorderColor);
    }

    TOrviDlgTitle &Title() { return FTitle; }
    const TOrviDlgTitle &Title() const { return FTitle; }
    TBorderOption &Border() { return FBorderOption; }
    const TBorderOption &Border() const { return FBorderOption; }
    int Width() const { return FWidth; }
    void SetWidth(int AValue) { FWidth = AValue; }
    int Height() const { return FHeight; }
    void SetHeight(int AValue) { FHeight = AValue; }

    // No object changes nothing; missing members take the defaults (800 × 600).
    void ReadFromJson(const plat::JsonPtr &AJson)
    {
        if (!AJson)
            return;
        FTitle.ReadFromJson(AJson->Get(QStringLiteral("title")), FDefDlgValue.TitleHeight, FDefDlgValue.TitleBgColor);
        FWidth = TOrviSuperObjHelper::GetWidth(AJson, 800);
        FHeight = TOrviSuperObjHelper::GetHeight(AJson, 600);
        FBorderOption.ReadFromJson(AJson, FDefDlgValue.BorderWidth, FDefDlgValue.BorderColor);
    }

    plat::JsonPtr SaveToJson() const
    {
        plat::JsonPtr result = plat::TJsonNode::Object();
        result->Set(QStringLiteral("title"), FTitle.SaveToJson());
        result->SetInteger(QStringLiteral("width"), FWidth);
        result->SetInteger(QStringLiteral("height"), FHeight);
        FBorderOption.SaveToJson(result);
        return result;
    }

private:
    int FWidth = 0;
    TOrviDlgTitle FTitle;
    TBorderOption FBorderOption;
    int FHeight = 0;
    TOrviDefDlgValue FDefDlgValue;
};
