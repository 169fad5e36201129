/*
 * Gives scripts access to the controls of a shape form. TOrviShapeFormCtrl wraps one control and
 * converts its property values between the variants of the control and the formula values of the
 * script. TOrviShapeFormCtrls supplies the wrappers: Find looks one up by name, and FindAll
 * collects a class of controls and then keeps those for which a script condition holds, binding
 * each in turn to a name in the script engine.
 */
#include "OrviShapeFormCtrl.h"

#include "OrviBizObjectExceuteContext.h"
#include "OrviControlIntfs.h"
#include "OrviException.h"
#include "OrviPropValueConvert.h"
#include "OrviPtysRegister.h"
#include "OrviScriptEngine.h"
#include "OrviScriptObject.h"
#include "OrviShapeManager.h"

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
        // 5.0 becomes the integer 5, while 2.5 stays a double. The bound lies just under 2^63,
        // about 9.223e18, so the cast cannot overflow; infinity fails it, and NaN fails the
        // comparison before it.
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
    // Only the first name is looked up in the class register; each later one is sought below the
    // property found before it. Splitting an empty path still yields one empty name, so constFirst
    // has something to return.
    IClassInfoRegister *info = ACtl.GetClassInfo();
    const QStringList names = APath.split(u'.');
    IClassPtyRegister *first = info ? info->FindProperty(names.constFirst()) : nullptr;
    TOrviClassPty *property = first ? first->GetClassPty() : nullptr;
    for (qsizetype i = 1; property && i < names.size(); ++i)
        property = property->FindSubProperty(names[i]);
    return property;
}

// Collects the controls of one class, wrapped, over the whole walk.
class TOrviEnumClass : public TspInterfacedObject, public IOrviControlEnumerator
{
public:
    TOrviEnumClass(const QString &AClassName, std::vector<TspRef<IInterface>> &ACtlList)
        : FClassName(AClassName), FCtlList(ACtlList)
    {
    }
    // The class name must match exactly, including case, and a control without IOrviCtrlSupport is
    // passed over. A match returns false as well, since further controls are wanted.
    bool Visit(IOrviUIControl *AControl) override
    {
        auto *ctl = dynamic_cast<IOrviCtrlSupport *>(AControl);
        if (ctl && AControl->GetCtrlClassName() == FClassName)
            FCtlList.push_back(TspRef<IInterface>(spNew<TOrviShapeFormCtrl>(*ctl, ctl->GetName())));
        return false;
    }

private:
    QString FClassName;
    // The caller's own list, which must outlive the enumerator.
    std::vector<TspRef<IInterface>> &FCtlList;
};

// Unbinds the proxy's name however the conditions end.
class TOrviEngineObjectScope
{
public:
    // The engine is given the object's address, so the object must be declared before this scope
    // and thus be destroyed after it.
    TOrviEngineObjectScope(TOrviScriptEngine &AEngine, const QString &AName, TGxComObject &AObject)
        : FEngine(AEngine), FName(AName)
    {
        FEngine.AddObject(FName, &AObject);
    }
    ~TOrviEngineObjectScope() { FEngine.RemoveObject(FName); }
    TOrviEngineObjectScope(const TOrviEngineObjectScope &) = delete;
    TOrviEngineObjectScope &operator=(const TOrviEngineObjectScope &) = delete;

private:
    TOrviScriptEngine &FEngine;
    QString FName;
};

} // namespace OrviShapeFormCtrlValues

TOrviShapeFormCtrl::TOrviShapeFormCtrl(IPropertySupport &ACtl, const QString &ACtlName)
    : FCtl(ACtl), FCtlName(ACtlName)
{
}

// An unknown property raises an error here, whereas SetProp ignores it.
void TOrviShapeFormCtrl::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    IClassInfoRegister *info = FCtl.GetClassInfo();
    if (!info || !info->HaveProperty(APropCaption))
        RaiseOrviError(QStringLiteral("控件%1的属性[%2]未找到,请检查").arg(FCtlName, APropCaption));
    OrviShapeFormCtrlValues::ToFormulaValue(FCtl.GetPropertyValue(APropCaption), AResult);
}

void TOrviShapeFormCtrl::GetDefaultPropValue(TGxFormulaValue &)
{
    RaiseOrviError(QStringLiteral("没有默认值"));
}

void TOrviShapeFormCtrl::Invoke(const QString &AMethodName, std::span<const TGxFormulaValue>, TGxFormulaValue &)
{
    RaiseOrviError(QStringLiteral("对象未实现方法[%1],请检查").arg(AMethodName));
}

// Takes a dotted path such as "A.B" and sets the last property on it; if a step is unknown,
// nothing changes and no error is raised.
void TOrviShapeFormCtrl::SetProp(const QString &APropName, const TGxFormulaValue &AValue)
{
    TOrviClassPty *property = OrviShapeFormCtrlValues::FindPathProperty(FCtl, APropName);
    if (!property)
        return;
    // A property with an editor receives the value as display text for the editor to interpret;
    // one without gets the typed variant directly.
    if (TOrviClassPtyEditor *editor = property->DefaultEditor())
        TOrviClassPtyEditor::SetValueFormDisplayEx(editor, property, TOrviPropValueConvert::ToStr(AValue), &FCtl);
    else
        property->SetValue(&FCtl, OrviShapeFormCtrlValues::ToVariant(AValue));
}

TspRef<TOrviShapeFormCtrl> TOrviShapeFormCtrls::Find(TOrviShapeManager &ARoot, const QString &ACtrlClassName,
                                                     const QString &ACtrlName)
{
    const GxNewShapeIntfs::TShapeRef shape = ARoot.FindByName(ACtrlName);
    auto *control = dynamic_cast<IOrviUIControl *>(shape.get());
    auto *ctl = dynamic_cast<IOrviCtrlSupport *>(shape.get());
    // A missing shape needs no check of its own, because casting a null pointer gives null. A
    // wrong class counts as not found, and the result is then empty.
    if (!control || !ctl || control->GetCtrlClassName() != ACtrlClassName)
        return {};
    return spNew<TOrviShapeFormCtrl>(*ctl, ACtrlName);
}

void TOrviShapeFormCtrls::FindAll(IOrviBizObjectExceuteContext &AContext, TOrviShapeManager &ARoot,
                                  const QString &ACtrlClassName, const QString &AObjName,
                                  const QString &ACondition, std::vector<TspRef<IInterface>> &AList)
{
    AList.clear();
    const auto enumerator = spNew<OrviShapeFormCtrlValues::TOrviEnumClass>(ACtrlClassName, AList);
    ARoot.EnumControls(enumerator.get());
    // Plain pointers parallel to AList, which holds the references; both lists must lose the same
    // index together.
    std::vector<IInterface *> items;
    for (const TspRef<IInterface> &item : AList)
        items.push_back(item.get());
    TOrviScriptObjectIntfListProxy proxy(items);
    const OrviShapeFormCtrlValues::TOrviEngineObjectScope scope(AContext.GetScriptEngine(), AObjName, proxy);
    // Runs backwards so that erasing moves only entries already judged: if the middle one of three
    // fails, the last moves from 2 to 1 and index 0 is still the first. The survivors keep their
    // order, and an empty list evaluates no condition. If a condition throws, AList keeps what had
    // not been removed by then.
    for (auto index = std::int32_t(items.size()) - 1; index >= 0; --index) {
        proxy.UpdateIndex(index);
        if (!AContext.CalcBool(ACondition)) {
            items.erase(items.begin() + index);
            AList.erase(AList.begin() + index);
        }
    }
}
