#include "OrviShapeFormCtrl.h"

#include "OrviException.h"
#include "OrviPropValueConvert.h"
#include "OrviPtysRegister.h"

#include <cmath>

namespace OrviShapeFormCtrlValues {

void ToFormulaValue(const TOrviVariant &AValue, TGxFormulaValue &AResult)
{
    switch (AValue.Kind()) {
    case TOrviVariant::TKind::Null:
        ClearFormulaValue(AResult);
        break;
    case TOrviVariant::TKind::Boolean:
        SetFormulaBoolean(AResult, AValue.ToBoolean());
        break;
    case TOrviVariant::TKind::Integer:
    case TOrviVariant::TKind::Double:
        SetFormulaNumber(AResult, AValue.ToDouble());
        break;
    case TOrviVariant::TKind::Text:
        SetFormulaString(AResult, AValue.ToText());
        break;
    }
}

// Whole numbers within 64 bits become integers.
TOrviVariant ToVariant(const TGxFormulaValue &AValue)
{
    switch (AValue.ValueType) {
    case fvNull:
        return {};
    case fvBoolean:
        return AValue.VBoolean;
    case fvNumber: {
        const double number = double(AValue.VNumber);
        if (std::trunc(number) == number && std::fabs(number) < 9.2e18)
            return std::int64_t(number);
        return number;
    }
    default:
        return TOrviPropValueConvert::ToStr(AValue);
    }
}

// The registered property at the end of a dotted path; none when any step is unknown.
TOrviClassPty *FindPathProperty(IPropertySupport &ACtl, const QString &APath)
{
    IClassInfoRegister *info = ACtl.GetClassInfo();
    const QStringList names = APath.split(u'.');
    IClassPtyRegister *first = info ? info->FindProperty(names.constFirst()) : nullptr;
    TOrviClassPty *property = first ? first->GetClassPty() : nullptr;
    for (qsizetype i = 1; property && i < names.size(); ++i)
        property = property->FindSubProperty(names[i]);
    return property;
}

} // namespace OrviShapeFormCtrlValues

using namespace OrviShapeFormCtrlValues;

TOrviShapeFormCtrl::TOrviShapeFormCtrl(IPropertySupport &ACtl, const QString &ACtlName)
    : FCtl(ACtl), FCtlName(ACtlName)
{
}

void TOrviShapeFormCtrl::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    IClassInfoRegister *info = FCtl.GetClassInfo();
    if (!info || !info->HaveProperty(APropCaption))
        RaiseOrviError(QStringLiteral("控件%1的属性[%2]未找到,请检查").arg(FCtlName, APropCaption));
    ToFormulaValue(FCtl.GetPropertyValue(APropCaption), AResult);
}

void TOrviShapeFormCtrl::GetDefaultPropValue(TGxFormulaValue &)
{
    RaiseOrviError(QStringLiteral("没有默认值"));
}

void TOrviShapeFormCtrl::Invoke(const QString &AMethodName, std::span<const TGxFormulaValue>, TGxFormulaValue &)
{
    RaiseOrviError(QStringLiteral("对象未实现方法[%1],请检查").arg(AMethodName));
}

void TOrviShapeFormCtrl::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    TOrviClassPty *property = FindPathProperty(FCtl, APropName);
    if (!property)
        return;
    if (TOrviClassPtyEditor *editor = property->DefaultEditor())
        TOrviClassPtyEditor::SetValueFormDisplayEx(editor, property, TOrviPropValueConvert::ToStr(AValue), &FCtl);
    else
        property->SetValue(&FCtl, ToVariant(AValue));
}
