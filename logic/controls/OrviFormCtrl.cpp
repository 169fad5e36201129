#include "OrviFormCtrl.h"

void TOrviFieldCtrlProxy::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (FRealFieldCtrl)
        FRealFieldCtrl->SetProp(APropName, AValue);
}

TOrviFieldCtrlName TOrviFieldCtrlName::Split(const QString &ACtrlName)
{
    const qsizetype point = ACtrlName.indexOf(u'.');
    if (point < 0)
        return {ACtrlName, QString()};
    return {ACtrlName.left(point), ACtrlName.mid(point + 1)};
}

IOrviFormCtrl *TOrviFieldCtrlManager::FindCtrl(const QString &ACtrlName)
{
    if (TOrviFieldCtrl *found = FindCtrlObj(ACtrlName))
        return found;
    if (!OnGetFieldCtrlEvent)
        return nullptr;
    const TOrviFieldCtrlName name = TOrviFieldCtrlName::Split(ACtrlName);
    TOrviFieldCtrl *real = OnGetFieldCtrlEvent(name.ClassName, name.FieldName);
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
