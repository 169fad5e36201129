#include "OrviClipboardCtrl.h"

#include "OrviPropValueConvert.h"

void TOrviClipboardCtrl::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (APropName == u"运行")
        FEnabled = TOrviPropValueConvert::ToBoolean(AValue);
}

TOrviClipboardCtrl *TOrviClipboardCtrlManager::FindByDataName(const QString &ADataName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->DataName() == ADataName)
            return Items(i);
    return nullptr;
}
