#pragma once
// A control of a shape form as the client logic reaches it: formulas read
// its properties by name, procedures set them by a dotted path through the
// run-time property registry ("字体.height"). The control is borrowed from
// the scene that shows it and must outlive the wrapper. Main thread.

#include "GxFormulaObjectPropAccess.h"
#include "OrviFormCtrl.h"

#include <spInterface.h>

#include <vector>

class IOrviBizObjectExceuteContext;
class IPropertySupport;
class TOrviShapeManager;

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

// The controls of a shape form that the client logic looks up by control
// class and name. Class names compare exactly. Main thread.
class TOrviShapeFormCtrls
{
public:
    TOrviShapeFormCtrls() = delete;

    // The document's control of that name, wrapped, when it is of that
    // class; none otherwise.
    static TspRef<TOrviShapeFormCtrl> Find(TOrviShapeManager &ARoot, const QString &ACtrlClassName,
                                           const QString &ACtrlName);
    // AList becomes every control of that class in the document's walk
    // order, wrapped, for which ACondition holds while the control is
    // reachable under AObjName in the context's engine; the name is bound
    // only while the conditions run, and a failing condition raises after
    // removing it (AList then holds what it held at that point).
    static void FindAll(IOrviBizObjectExceuteContext &AContext, TOrviShapeManager &ARoot,
                        const QString &ACtrlClassName, const QString &AObjName, const QString &ACondition,
                        std::vector<TspRef<IInterface>> &AList);
};
