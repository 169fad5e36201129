#pragma once
// The text settings the label and the print label share: their font,
// alignments, text and word wrap, under the same JSON keys and property
// names. The fields stay in the controls; this is a view onto them.

#include "GxShapeJson.h"
#include "OrviControlTypes.h"
#include "OrviFontRecord.h"

#include <optional>

class IClassInfoRegister;
struct TOrviFontRecord;

struct TOrviTextFields
{
    TOrviFontRecord &Font;
    TOrviAlignment &Alignment;
    TOrviVAlignment &VAlignment;
    QString &Text;
    bool &WordWrap;

    // "font" always, the rest when it differs from the defaults.
    void SaveJson(const plat::JsonPtr &AJson) const;
    // Everything but the text, which each control takes its own way.
    void LoadJson(const plat::JsonPtr &AJson);
    // "标题", "水平对齐", "垂直对齐", "自动换行", "字体".
    static void RegisterProperties(IClassInfoRegister *AInfo);
    // None for a name that is not one of them.
    std::optional<TOrviVariant> Property(const QString &AName, const QString &AFontJson) const;
};

// Sets one of the shared properties through the control's own setters;
// false for a name that is not one of them.
template <class TControl>
bool SetTextFieldProperty(TControl &AControl, const QString &AName, const TOrviVariant &AValue)
{
    if (AName == u"标题") {
        AControl.SetText(OrviVarToStr(AValue, AControl.Text()));
    } else if (AName == u"水平对齐") {
        AControl.SetAlignment(TOrviAlignment(OrviVarToEnum(AValue, ovAuto, AControl.Alignment())));
    } else if (AName == u"垂直对齐") {
        AControl.SetVAlignment(TOrviVAlignment(OrviVarToEnum(AValue, lvaBottom, AControl.VAlignment())));
    } else if (AName == u"自动换行") {
        AControl.SetWordWrap(OrviVarToBool(AValue, AControl.WordWrap()));
    } else if (AName == u"字体") {
        TOrviFontRecord font = *AControl.GetFont();
        GxShapeJson::JsonToFont(plat::TJsonNode::Parse(OrviVarToStr(AValue, QString())), &font);
        AControl.SetFont(font);
    } else {
        return false;
    }
    return true;
}
