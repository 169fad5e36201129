#pragma once
// The base of the settings pages that edit one object: a page marks itself
// changed from its controls' change events, its host listens to
// OnNotifyChanged, asks CheckSave, calls Save and shows it with ShowView.

#include "OrviChangedIntf.h"
#include "OrviPageEvent.h"
#include "OrviUpdateController.h"

#include <QtWidgets/QWidget>

class QObject;

class TPropertyView : public QWidget, public IOrviChangedObserver
{
public:
    explicit TPropertyView(QWidget *AOwner = nullptr);

    // The page belongs to its owner widget, not to references.
    std::int32_t _AddRef() override { return -1; }
    std::int32_t _Release() override { return -1; }

    void NotifyChanged() override;
    virtual bool Changed() { return FChanged; }
    // A subclass validates its input and may refuse.
    virtual bool CheckSave() { return true; }
    virtual void ShowView();
    // A subclass writes its edits into its object and returns it.
    virtual QObject *Save() { return nullptr; }

    // Marks the page changed, then tells OnNotifyChanged.
    void DoChanged();
    // For controls' change events.
    void ConfigChanged(QObject *ASender);
    void DoSaved(QObject *AObject);

    TOrviUpdateController &UpdateCtrl() { return FUpdateCtrl; }

    TNotifyEvent OnNotifyChanged;
    TNotifyEvent OnSaved;

protected:
    bool FChanged = false;

private:
    TOrviUpdateController FUpdateCtrl;
};
