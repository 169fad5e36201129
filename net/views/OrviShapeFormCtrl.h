#pragma once
// A control of a shape form as the client logic reaches it: formulas read
// its properties by name, procedures set them by a dotted path through the
// run-time property registry ("字体.height"). The control is borrowed from
// the scene that shows it and must outlive the wrapper. Main thread.

#include "GxFormulaObjectPropAccess.h"
#include "OrviFormCtrl.h"

#include <spInterface.h>

class IPropertySupport;

class TOrviShapeFormCtrl : public TspInterfacedObject, public IGxFormulaObjectPropAccess, public IOrviFormCtrl
{
public:
    TOrviShapeFormCtrl(IPropertySupport &ACtl, const QString &ACtlName);

    QString GetName() override { return FCtlName; }
    // Raises "控件<name>的属性[<property>]未找到,请检查" for a property the
    // control's class does not register.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    // Raises "没有默认值".
    void GetDefaultPropValue(TGxFormulaValue &AResult) override;
    // Raises "对象未实现方法[<method>],请检查".
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs, TGxFormulaValue &AResult) override;
    // The last property of the path takes the value as display text through
    // its editor, else as a variant; a path the registry does not know is ignored.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

private:
    IPropertySupport &FCtl;
    QString FCtlName;
};
