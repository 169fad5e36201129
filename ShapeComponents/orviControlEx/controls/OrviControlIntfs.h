#pragma once
// The interfaces of the windowless controls: what views, designers, scripts
// and the data binding of shape forms see of a control. Operations are in
// the order the controls answer them; the data interfaces they name are in
// OrviDataIntfs.h.

#include "GxNewShapeIntfs.h"
#include "OrviPtysIntfs.h"

#include <QtCore/QString>

class TOrviComponent;
struct TOrviFontRecord;
class IOrviCtlMonitor;
class IOrviData;
class IOrviDataSource;
class IOrviShapeRoot;
class IOrviTable;
class IOrviUIControl;

// The receiver of a view's control events by name ("onClick", "onDoubleClick", "onPopup").
class IOrviEventRepeater : public virtual IInterface
{
public:
    virtual void TriggerEvent(IOrviUIControl *ASender, const QString &AEventName) = 0;
};

// A visitor of controls; answering true stops the walk.
class IOrviControlEnumerator : public virtual IInterface
{
public:
    virtual bool Visit(IOrviUIControl *AControl) = 0;
};

// The marker of a control of which a container holds one visible instance at most.
class IOrviSingleInstance : public virtual IInterface
{};

class IOrviCtrlSupport : public virtual IPropertySupport
{
public:
    virtual QString GetName() = 0;
    virtual QString GetCaption() = 0;
};

class IOrviUIControl : public virtual GxNewShapeIntfs::IShape
{
public:
    virtual void MoveTo(float X, float Y) = 0;
    // The left and top distances.
    virtual TOrviPoint GetPosition() = 0;
    virtual QString GetCtrlClassName() = 0;
    virtual bool SupportSkin() = 0;
    virtual bool IsContainer() = 0;
    // The control itself when it is a container, else its parent; then up
    // the ancestors while one refuses a child of AClass.
    virtual GxNewShapeIntfs::TShapeRef FindContainer(const TGxShapeClass *AClass) = 0;
    virtual void SetSkin(const QString &ASkinFileName) = 0;
    virtual TspRef<IOrviUIControl> CloneControl(GxNewShapeIntfs::IShape *AParent) = 0;
    // The child controls depth first, last child first: each is visited,
    // then its subtree. True when the visitor stopped the walk (and without one).
    virtual bool EnumControls(IOrviControlEnumerator *AEnumerator) = 0;
    // The effective state: the own setting and every ancestor's.
    virtual bool EffectiveEnabled() = 0;
    virtual void SetEnabled(bool AValue) = 0;
    virtual QString GetPrivilege() = 0;
    virtual void SetPrivilege(const QString &AValue) = 0;
    virtual TOrviVariant GetPropertyValue(const QString &AName) = 0;
    virtual void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) = 0;
    // A null value gives "".
    virtual QString GetPropertyText(const QString &AName) = 0;
    // Events go to the repeater; without one they are dropped.
    virtual void SetEventRepeater(IOrviEventRepeater *AValue) = 0;
    virtual void SetVCLObject(const QString &AName, TOrviComponent *AObject) = 0;
    virtual TOrviComponent *GetVCLObject(const QString &AName) = 0;
    // Null out of range and for a child that is no control.
    virtual TspRef<IOrviUIControl> GetChildControl(int AIndex) = 0;
    virtual TOrviFontRecord *GetFont() = 0;
    virtual bool HasFont() = 0;
};

class IOrviDBRowControl : public virtual IOrviUIControl
{
public:
    // Only when both are given.
    virtual void BindData(IOrviData *ATarget, const QString &AFieldName) = 0;
    virtual void RegisterFields(IOrviTable *ATable) = 0;
};

class IOrviDBControl : public virtual IOrviUIControl
{
public:
    // Empty for a control that stands for a table.
    virtual QString GetFieldName() = 0;
    virtual int GetValueKind() = 0;
    virtual TOrviVariant GetValue() = 0;
    virtual TspRef<IInterface> GetObjectValue() = 0;
    virtual void SetValue(const TOrviVariant &AValue) = 0;
    virtual void SetObjectValue(const TspRef<IInterface> &AStream) = 0;
    // Not owned (the cell holds its controls): whoever installs a monitor
    // clears it with SetMonitor(nullptr) before the monitor goes away.
    virtual void SetMonitor(IOrviCtlMonitor *AMonitor) = 0;
    virtual int GetRowIndex() = 0;
    // The topmost shape as a shape form's root; null when it is none.
    virtual TspRef<IOrviShapeRoot> GetShapeRoot() = 0;
    virtual TspRef<IOrviDataSource> GetDataSource() = 0;
};
