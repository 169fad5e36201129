#pragma once
// The text settings the label and the print label share: their font,
// alignments, text and word wrap, under the same JSON keys and property
// names. The fields stay in the controls; this is a view onto them.

#include "OrviControlTypes.h"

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
