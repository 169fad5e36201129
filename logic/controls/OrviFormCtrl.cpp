#include "OrviFormCtrl.h"

void TOrviFieldCtrlProxy::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (FRealFieldCtrl)
        FRealFieldCtrl->SetProp(APropName, AValue);
}

IOrviFormCtrl *TOrviFieldCtrlManager::FindCtrl(const QString &ACtrlName)
{
    if (TOrviFieldCtrl *found = FindCtrlObj(ACtrlName))
        return found;
    if (!OnGetFieldCtrlEvent)
        return nullptr;
    const qsizetype point = ACtrlName.indexOf(u'.');
    const QString className = point < 0 ? ACtrlName : ACtrlName.left(point);
    const QString fieldName = point < 0 ? QString() : ACtrlName.mid(point + 1);
    TOrviFieldCtrl *real = OnGetFieldCtrlEvent(className, fieldName);
    if (!real)
        return nullptr;
    Add(std::make_unique<TOrviFieldCtrlProxy>(real, ACtrlName));
    return real;
}

void TOrviFormCtrlBaseCenter::AddFormCtrlManager(const QString &ACtrlClassName, IOrviFormCtrlList *AFormCtrlList)
{
    FCtrlListManager.push_back(AFormCtrlList);
    FCtrlClassNameList.append(ACtrlClassName);
}

IOrviFormCtrl *TOrviFormCtrlBaseCenter::FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const
{
    const qsizetype index = FCtrlClassNameList.indexOf(ACtrlClassName);
    return index < 0 ? nullptr : FCtrlListManager[std::size_t(index)]->FindCtrl(ACtrlName);
}
