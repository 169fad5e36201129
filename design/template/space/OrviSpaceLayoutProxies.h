#pragma once
// The property proxies of the space layout designer's two nodes that have no
// object of their own: the form (its size constraints, margins, padding,
// border and colour) and the window around it (the page container's
// padding, colour and dialog settings). The form proxy raises for a name it
// does not know; the window proxy ignores one. A nested property of the
// window is addressed by its parents' names and its own joined by ".".
// Both borrow the designer, which owns them. Main thread only.

#include "OrviLayoutControlProxy.h"

class TOrviSpaceBaseLayout;

class TOrviFormControlProxy : public TOrviFormLayoutControl
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    explicit TOrviFormControlProxy(TOrviSpaceBaseLayout &ARealRootForm) : FRealRootForm(ARealRootForm) {}

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    TOrviVariant GetPropertyValue(const QString &APropName) override;
    void SetPropertyValue(const QString &APropName, const TOrviVariant &AValue) override;

private:
    TOrviSpaceBaseLayout &FRealRootForm;
};

class TOrviWindowControlProxy : public TOrviFormLayoutControl
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    explicit TOrviWindowControlProxy(TOrviSpaceBaseLayout &ARealRootForm) : FRealRootForm(ARealRootForm) {}

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    // Null for a name it does not know, and without a page container.
    TOrviVariant GetPropertyValue(const QString &APropName) override;
    void SetPropertyValue(const QString &APropName, const TOrviVariant &AValue) override;

private:
    TOrviSpaceBaseLayout &FRealRootForm;
};

// "OrviForm" ("布局表单") and "OrviWindow" ("布局窗口").
void RegisterSpaceLayoutProxys();
