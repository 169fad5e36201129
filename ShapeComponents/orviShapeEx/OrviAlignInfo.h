#pragma once
// Settings that layouts of windows keep in their JSON configuration: size
// constraints of an aligned control with its margins and padding, and the
// four sides of a border. The layouts that apply them live with their users.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QMargins>
#include <QtCore/QString>

class QWidget;

enum TOrviAlignSizeUnit { suPixels, suPercent, suAuto };

// One size constraint; Value means nothing with suAuto.
struct TOrviSizeInfo
{
    TOrviAlignSizeUnit sUnit = suPixels;
    int Value = 0;
};

// "12px", "50%" or "auto".
QString SizeInfoToStr(const TOrviSizeInfo &AInfo);
// "" or "auto" (any case) set suAuto and keep Value; "<n>%" percent (100
// when n is no integer); an integer pixels; anything else pixels from the
// text without its last two characters (800 when that is no integer).
void StrToSizeInfo(TOrviSizeInfo &AInfo, const QString &AText);

// The margins and width and height bounds of an aligned control; its padding
// is the control's own contents margins.
class TOrviAlignInfo
{
public:
    explicit TOrviAlignInfo(QWidget *AAlignControl) : FControl(AAlignControl) {}
    virtual ~TOrviAlignInfo() = default;

    virtual QMargins GetPadding() const;

    void InitDef();
    // Without "w" or "width" every size stays auto and nothing else is read.
    void ReadFormJson(const plat::JsonPtr &AJson);
    void SaveToJson(const plat::JsonPtr &AJson) const;

    QWidget *Control() const { return FControl; }

    TOrviSizeInfo MarginLeft;
    TOrviSizeInfo MarginRight;
    TOrviSizeInfo MarginTop;
    TOrviSizeInfo MarginBottom;
    TOrviSizeInfo WidthMin;
    TOrviSizeInfo WidthMax;
    TOrviSizeInfo HeightMin;
    TOrviSizeInfo HeightMax;

private:
    QWidget *FControl;
};

// One side of a border.
class TOrviBorderLine
{
public:
    virtual ~TOrviBorderLine() = default;

    int Width = 0;
    plat::TColor Color = 0;

    virtual QString GetColorText() const;
    virtual void Assign(const TOrviBorderLine *ASource);
    // {"width", "color"}.
    virtual plat::JsonPtr SaveToJson() const;
    // No object gives the defaults; otherwise "w" or "width" and "color".
    virtual void ReadFromJson(const plat::JsonPtr &AJson, int ADefWidth, plat::TColor ADefColor);
};

// The four sides, kept in a parent object as "borderWidth" and "borderColor":
// arrays of one (all sides), two (left and right, top and bottom), three
// (left, right, top and bottom) or four (left, top, right, bottom) values.
class TOrviBorderOption
{
public:
    const TOrviBorderLine &Left() const { return FLeft; }
    const TOrviBorderLine &Top() const { return FTop; }
    const TOrviBorderLine &Right() const { return FRight; }
    const TOrviBorderLine &Bottom() const { return FBottom; }
    TOrviBorderLine &Left() { return FLeft; }
    TOrviBorderLine &Top() { return FTop; }
    TOrviBorderLine &Right() { return FRight; }
    TOrviBorderLine &Bottom() { return FBottom; }

    void Assign(const TOrviBorderOption *ASource);
    // Nothing for no object; a missing or empty array gives every side the default.
    void ReadFromJson(const plat::JsonPtr &AParentJO, int ADefWidth, plat::TColor ADefColor);
    // Each array in the shortest form that reads back the same four values.
    void SaveToJson(const plat::JsonPtr &AParentJO) const;

private:
    TOrviBorderLine FRight;
    TOrviBorderLine FBottom;
    TOrviBorderLine FTop;
    TOrviBorderLine FLeft;
};
