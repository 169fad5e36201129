#pragma once
// The run-time controls of a form that procedures reach by control class
// name and control name: one manager per control class, each owning its
// controls, gathered by the view's form control centre. Names compare
// exactly; lookups never raise, a miss answers none.

#include "OrviNotRefIntfObject.h"
#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <functional>
#include <memory>
#include <vector>

struct TGxFormulaValue;

class IOrviFormCtrl : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x93C11175, 0xE739, 0x4C1D, 0x8F, 0xD0, 0xE0, 0xAE, 0x18, 0xD9, 0xD5, 0x2E};

    virtual QString GetName() = 0;
    // A property name the control does not know is ignored.
    virtual void SetProp(const QString &APropName, const TGxFormulaValue &AValue) = 0;
};

class IOrviFormCtrlList : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xCE38BDFF, 0x8D2F, 0x49D8, 0xB1, 0xB1, 0x10, 0x1B, 0x1C, 0x5F, 0xCF, 0x99};

    virtual IOrviFormCtrl *FindCtrl(const QString &ACtrlName) = 0;
};

// The controls of one class T (an IOrviFormCtrl), in the order added.
template <class T>
class TOrviFormCtrlManager : public TOrviNotRefIntfObject, public IOrviFormCtrlList
{
public:
    TOrviFormCtrlManager() = default;
    ~TOrviFormCtrlManager() override = default;

    T *Add(std::unique_ptr<T> AFormCtrl)
    {
        FFormCtrlList.push_back(std::move(AFormCtrl));
        return FFormCtrlList.back().get();
    }
    // Frees the controls.
    virtual void Clear() { FFormCtrlList.clear(); }
    int Count() const { return int(FFormCtrlList.size()); }
    T *Items(int AIndex) const { return FFormCtrlList.at(std::size_t(AIndex)).get(); }

    // The first control of that name, or none.
    T *FindCtrlObj(const QString &ACtrlName) const
    {
        for (const std::unique_ptr<T> &ctrl : FFormCtrlList)
            if (ctrl->GetName() == ACtrlName)
                return ctrl.get();
        return nullptr;
    }
    IOrviFormCtrl *FindCtrl(const QString &ACtrlName) override { return FindCtrlObj(ACtrlName); }

private:
    std::vector<std::unique_ptr<T>> FFormCtrlList;
};

// A control that stands for a form field.
class TOrviFieldCtrl : public TOrviNotRefIntfObject, public IOrviFormCtrl
{
};

// A field control kept under the full control name; the real control is
// borrowed from whoever provided it.
class TOrviFieldCtrlProxy : public TOrviFieldCtrl
{
public:
    TOrviFieldCtrlProxy(TOrviFieldCtrl *ARealFieldCtrl, const QString &AName)
        : FRealFieldCtrl(ARealFieldCtrl), FName(AName)
    {
    }

    TOrviFieldCtrl *RealFieldCtrl() const { return FRealFieldCtrl; }
    QString GetName() override { return FName; }
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

private:
    TOrviFieldCtrl *FRealFieldCtrl;
    QString FName;
};

// A field control's name "<class>.<field>" split at its first "."; a name
// without one is all class name.
struct TOrviFieldCtrlName
{
    QString ClassName;
    QString FieldName;

    static TOrviFieldCtrlName Split(const QString &ACtrlName);
};

// The field control of a business class name and a field name, or none.
using TOrviOnGetFieldCtrl = std::function<TOrviFieldCtrl *(const QString &ABizClassName, const QString &AFieldName)>;

class TOrviFieldCtrlManager : public TOrviFormCtrlManager<TOrviFieldCtrl>
{
public:
    TOrviOnGetFieldCtrl OnGetFieldCtrlEvent;

    // A control of the list first; else, through the provider, the control
    // of "<class>.<field>" (split at the first "."), which is then kept as
    // a proxy of that name so that later lookups find the proxy.
    IOrviFormCtrl *FindCtrl(const QString &ACtrlName) override;
};

// The managers of a view by control class name. The managers are borrowed;
// the centre that registers them owns them.
class TOrviFormCtrlBaseCenter
{
public:
    virtual ~TOrviFormCtrlBaseCenter() = default;

    void AddFormCtrlManager(const QString &ACtrlClassName, IOrviFormCtrlList *AFormCtrlList);
    // The control of the first manager registered under that class name.
    IOrviFormCtrl *FindCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const;

private:
    std::vector<IOrviFormCtrlList *> FCtrlListManager;
    QStringList FCtrlClassNameList;
};
