#pragma once
// A form's clipboard watcher: it takes copied texts whose data name is its
// own while enabled ("运行"), and, when active only with its form, while
// the form is the active one.

#include "OrviFormCtrl.h"
#include "OrviFormCtrlCenterIntf.h"

class TOrviClipboardCtrl : public TOrviNotRefIntfObject, public IOrviFormCtrl, public IOrviClipboardCtrl
{
public:
    TOrviClipboardCtrl(const QString &AName, bool IsActiveWhenFormIsActive, const QString &ADataName)
        : FName(AName), FDataName(ADataName), FIsActiveWhenFormIsActive(IsActiveWhenFormIsActive)
    {
    }

    const QString &DataName() const { return FDataName; }
    bool IsActiveWhenFormIsActive() const override { return FIsActiveWhenFormIsActive; }
    bool Enabled() const override { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }

    QString GetName() override { return FName; }
    // "运行" enables or disables; other names do nothing.
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

private:
    QString FName;
    QString FDataName;
    bool FIsActiveWhenFormIsActive;
    bool FEnabled = true;
};

class TOrviClipboardCtrlManager : public TOrviFormCtrlManager<TOrviClipboardCtrl>
{
public:
    // The first of that data name, or none.
    TOrviClipboardCtrl *FindByDataName(const QString &ADataName) const;
};
