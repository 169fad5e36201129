#pragma once
// Property proxies of the space layout's windows. The windows are widgets
// and cannot derive from the property support base, so each carries a small
// proxy that does and maps the property names onto its window. Names compare
// exactly; a name a proxy does not handle raises EOrviPropNotFindException
// and changes nothing. A proxy borrows its window, which owns and frees it.

#include "OrviPtysRegister.h"

class IGridDockSheetUnitView;
class IOrviTitledUnitView;
class TOrviDockTabHostForm;

class TOrviFormLayoutControl : public TOrviPropertySupport
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    bool IsRefCounted() override { return false; }
    // Raises "GetProperty not implementation"; every proxy replaces it.
    TOrviVariant GetPropertyValue(const QString &APropName) override;
};

class TOrviGridUnitViewControlProxy : public TOrviFormLayoutControl
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    explicit TOrviGridUnitViewControlProxy(IGridDockSheetUnitView *AView) : FRealControl(AView) {}

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    TOrviVariant GetPropertyValue(const QString &APropName) override;
    void SetPropertyValue(const QString &APropName, const TOrviVariant &AValue) override;

private:
    IGridDockSheetUnitView *FRealControl;
};

// The browser unit's name and title settings.
class TOrviBrowserUnitViewControlProxy : public TOrviFormLayoutControl
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    explicit TOrviBrowserUnitViewControlProxy(IOrviTitledUnitView *AUnit) : FRealControl(AUnit) {}

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    TOrviVariant GetPropertyValue(const QString &APropName) override;
    void SetPropertyValue(const QString &APropName, const TOrviVariant &AValue) override;

private:
    IOrviTitledUnitView *FRealControl;
};

class TOrviDockTabControlProxy : public TOrviFormLayoutControl
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    explicit TOrviDockTabControlProxy(TOrviDockTabHostForm *AForm) : FRealControlForm(AForm) {}

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    TOrviVariant GetPropertyValue(const QString &APropName) override;
    void SetPropertyValue(const QString &APropName, const TOrviVariant &AValue) override;

private:
    TOrviDockTabHostForm *FRealControlForm;
};

// "parent.child".
QString JoinPropName(const QString &AParent, const QString &AChild);
// "" for none, else the names joined in order by ".".
QString JoinPropNames(const QStringList &ANames);

// Registers the proxies with the property register.
void RegisterLayoutControlProxys();
