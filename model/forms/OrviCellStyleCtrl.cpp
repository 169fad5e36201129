#include "OrviCellStyleCtrl.h"

#include "GxCell.h"
#include "GxFormulaValue.h"
#include "GxGridStyle.h"
#include "OrviBizField.h"
#include "OrviScriptObject.h"
#include "OrviTextUtils.h"

namespace {

QString StyleValueText(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvNull ? QString() : TOrviScriptObject::GetValueStr(AValue);
}

bool StyleValueOn(const TGxFormulaValue &AValue)
{
    return AValue.ValueType == fvBoolean ? AValue.VBoolean : AValue.VNumber != 0;
}

void SetFontStyleOn(TGxGridStyle &AStyle, TFontStyle AFlag, bool AOn)
{
    const TFontStyles flag{AFlag};
    AStyle.SetFontStyle(AOn ? AStyle.FontStyle() + flag : AStyle.FontStyle() - flag);
}

} // namespace

void TOrviCellStyleCtrl::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    TGxGridStyle &style = FCell.GetStyle();
    if (APropName == QStringLiteral("字体大小"))
        style.SetFontSize(int(AValue.VNumber));
    else if (APropName == QStringLiteral("字体颜色"))
        style.SetFontColor(HtmlToColor(StyleValueText(AValue), 0));
    else if (APropName == QStringLiteral("粗体"))
        SetFontStyleOn(style, fsBold, StyleValueOn(AValue));
    else if (APropName == QStringLiteral("斜体"))
        SetFontStyleOn(style, fsItalic, StyleValueOn(AValue));
    else if (APropName == QStringLiteral("背景颜色"))
        style.SetBgColor(HtmlToColor(StyleValueText(AValue), 16777215));
    else if (APropName == QStringLiteral("锁定"))
        FCellField.SetLocked(StyleValueOn(AValue));
    else
        return;
    FCell.Invalidate();
}
