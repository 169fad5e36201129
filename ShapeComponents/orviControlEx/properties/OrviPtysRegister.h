#pragma once
// The run-time property registry: registered classes with their events and
// property trees, the property editors chosen by property type, and the
// dispatch between an editor and the short-lived value objects through
// which nested properties are read and written.
//
// Names of classes, properties and events compare exactly, and of two
// entries with one name the newest wins. The register is one per process,
// created on first use and freed at exit; main thread only, nothing locks.

#include "OrviPtysIntfs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

struct TGxShapeClass;
class TOrviClassPtyEditor;
class TOrviPropertySupport;

// A class as the registry knows it: C++ has no class references, so each
// registrable class has one static record.
struct TOrviClassRecord
{
    // The class name ("TOrviTimerDefine").
    const char *Name;
    const TOrviClassRecord *Base;
    // Adds the class's properties and events to its class info.
    void (*RegisterClass)(IClassInfoRegister *AInfo);
    // Makes an instance, for classes made by name; may be null.
    std::unique_ptr<TOrviPropertySupport> (*Create)() = nullptr;
    // The shapes' record of a shape class; null for other classes.
    const TGxShapeClass *ShapeClass = nullptr;

    bool InheritsFrom(const TOrviClassRecord *AClass) const;
};

// The base of registry entries: not counted, owned by their container.
class TOrviRegister : public virtual IInterface
{
public:
    virtual ~TOrviRegister() = default;
    std::int32_t _AddRef() override { return -1; }
    std::int32_t _Release() override { return -1; }
};

class TOrviClassEvent : public TOrviRegister, public IClassEventRegister
{
public:
    TOrviClassEvent(const QString &AEventName, const QString &ADescribe);

    const QString &EventName() const { return FEventName; }
    const QString &Describe() const { return FEventDescribe; }
    QString GetEventName() override { return FEventName; }
    QString GetDescribe() override { return FEventDescribe; }

private:
    QString FEventName;
    QString FEventDescribe;
};

class TOrviClassPty : public TOrviRegister, public IClassPtyRegister
{
public:
    TOrviClassPty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead, TOrviClassPty *AOwner);

    TOrviClassPty *Owner() const { return FOwner; }
    const QString &PropertyName() const { return FName; }
    const QString &Describe() const { return FDescribe; }
    bool OnlyRead() const { return FOnlyRead; }
    int PropertyType() const { return FType; }
    int DefaultCount() const { return int(FDefaults.size()); }
    int SubPropertyCount() const { return int(FPropertys.size()); }
    TOrviClassPty *SubProperty(int AIndex) const;
    TOrviClassPty *FindSubProperty(const QString &AName) const;
    TOrviClassPty *FindSubPropertyByCaption(const QString &ACaption) const;
    bool IsAggregateProperty() const { return !FPropertys.empty(); }
    int GetAllSubPropertyCount() const;

    // The editor of the property's type, else of its owner's type, else null.
    TOrviClassPtyEditor *DefaultEditor() const;
    TOrviVariant GetValue(IPropertySupport *AInstance);
    QString GetDisplay(IPropertySupport *AInstance);
    bool SetValue(IPropertySupport *AInstance, const TOrviVariant &AValue) override;

    // An existing sub-property of that name, else a new one (read-only when
    // asked or when this one is); null for an empty name and for the type of
    // this property's owner.
    TOrviClassPty *AddSubProperty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead);
    void EnumPropertys(const TOrviEnumPropertyExProc &AProc);
    // Removes the newest sub-property of that name.
    void DelProperty(const QString &AName) override;
    void ClearSubProperty();

    // Default entries "name:value"; whole entries and names compare ignoring case.
    QString DefaultValueToName(const QString &AValue) override;
    void AddDefault(const QString &AName, const QString &AValue) override;
    void AddDefaultItem(const QString &AItem) override;
    void AddDefaultItems(const QStringList &AItems) override;
    void DelDefaultItem(const QString &AItem) override;
    void DelDefaultName(const QString &AName) override;
    const QStringList &Defaults() const { return FDefaults; }

    TOrviClassPty *GetClassPty() override { return this; }
    QString GetPropertyName() override { return FName; }
    QString GetDescribe() override { return FDescribe; }
    bool GetOnlyRead() override { return FOnlyRead; }
    int GetPropertyType() override { return FType; }
    int GetDefaultCount() override { return DefaultCount(); }
    QString GetDefault(int AIndex) override;
    QString GetDefaultName(int AIndex) override;
    QString GetDefaultValue(const QString &AName) override;
    int GetDefaultValueAsInt(const QString &AName) override;
    int IndexOfDefault(const QString &AItem) override;
    int IndexOfDefaultName(const QString &AName) override;
    IClassPtyRegister *AddProperty(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead) override;
    IClassPtyEditor *Editor() override;

protected:
    virtual std::unique_ptr<TOrviClassPty> CreateSubProperty(const QString &AName, const QString &ADescribe,
                                                             bool AOnlyRead, int AType);

private:
    TOrviClassPty *FOwner;
    QString FName;
    QString FDescribe;
    bool FOnlyRead;
    int FType;
    std::vector<std::unique_ptr<TOrviClassPty>> FPropertys;
    QStringList FDefaults;
};

class TOrviClassInfo : public TOrviRegister, public IClassInfoRegister
{
public:
    TOrviClassInfo(const TOrviClassRecord *AClass, const QString &AName, const QString &ADescribe,
                   const QString &AGroup);

    const TOrviClassRecord *ShapeClass() const { return FClass; }
    const QString &ShapeClassName() const { return FClassName; }
    const QString &Describe() const { return FClassDescribe; }
    const QString &Group() const { return FGroup; }
    int EventCount() const { return int(FEvents.size()); }
    int PropertyCount() const { return int(FPropertys.size()); }
    int PropertyTotalCount() const;
    TOrviClassEvent *Event(int AIndex) const;
    TOrviClassPty *Property(int AIndex) const;
    TOrviClassEvent *FindEventObj(const QString &AName) const;
    TOrviClassPty *FindPropertyObj(const QString &AName) const;

    TOrviClassEvent *AddEventObj(const QString &AName, const QString &ADescribe);
    TOrviClassPty *AddPropertyObj(const QString &AName, const QString &ADescribe, int AType, bool AOnlyRead);
    void DelEvent(int AIndex);
    void DelProperty(int AIndex);
    void EnumEventsEx(const TOrviEnumEventExProc &AProc);
    void EnumPropertysEx(const TOrviEnumPropertyExProc &AProc);

    TOrviClassInfo *GetClassInfoObject() override { return this; }
    QString GetGroup() override { return FGroup; }
    QString GetShapeClassName() override { return FClassName; }
    QString GetDescribe() override { return FClassDescribe; }
    int GetEventCount() override { return EventCount(); }
    IClassEventRegister *GetEvent(int AIndex) override { return Event(AIndex); }
    int GetPropertyCount() override { return PropertyCount(); }
    IClassPtyRegister *GetProperty(int AIndex) override { return Property(AIndex); }
    IClassEventRegister *FindEvent(const QString &AName) override { return FindEventObj(AName); }
    IClassPtyRegister *FindProperty(const QString &AName) override { return FindPropertyObj(AName); }
    bool SupportEvent(const QString &AName) override { return FindEventObj(AName); }
    bool HaveProperty(const QString &AName) override { return FindPropertyObj(AName); }
    void EnumEvents(const TOrviEnumEventProc &AProc) override;
    void EnumPropertys(const TOrviEnumPropertyProc &AProc) override;
    IClassEventRegister *AddEvent(const QString &AName, const QString &ADescribe) override;
    IClassPtyRegister *AddProperty(const QString &AName, const QString &ADescribe, int AType,
                                   bool AOnlyRead) override;
    void DelEvent(const QString &AName) override;
    void DelProperty(const QString &AName) override;

protected:
    // Null for an empty name; an empty caption becomes the name.
    virtual std::unique_ptr<TOrviClassEvent> CreateEvent(const QString &AName, const QString &ADescribe);
    virtual std::unique_ptr<TOrviClassPty> CreateProperty(const QString &AName, const QString &ADescribe,
                                                          bool AOnlyRead, int AType);

private:
    std::vector<std::unique_ptr<TOrviClassEvent>> FEvents;
    std::vector<std::unique_ptr<TOrviClassPty>> FPropertys;
    const TOrviClassRecord *FClass;
    QString FClassName;
    QString FClassDescribe;
    QString FGroup;
};

// The value of one property of one instance while an editor works on it.
// A value of a nested property carries the value of its owner, to which a
// change is handed up until the outermost one stores it on the instance.
class TOrviClassPtyValue : public TOrviRegister
{
public:
    explicit TOrviClassPtyValue(TOrviClassPty *AProperty);

    TOrviClassPtyValue *Owner() const { return FOwner.get(); }
    void SetOwner(std::unique_ptr<TOrviClassPtyValue> AOwner) { FOwner = std::move(AOwner); }

    virtual void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) = 0;
    virtual TOrviVariant ReadSubValue(TOrviClassPty *ASub) = 0;
    virtual void WriteSubDisplay(TOrviClassPty *ASub, const QString &AText);
    virtual QString ReadSubDisplay(TOrviClassPty *ASub);
    virtual void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) = 0;
    virtual void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) = 0;
    virtual void LoadFromOwner(TOrviClassPty *AProperty);
    virtual void WriteValue(TOrviClassPty *AProperty, const TOrviVariant &AValue);
    virtual void WriteText(const QString &AText) = 0;
    virtual QString ReadDisplay(TOrviClassPty *AProperty) = 0;
    virtual void WriteDisplay(TOrviClassPty *AProperty, const QString &AText) = 0;
    virtual TOrviVariant ReadValue(TOrviClassPty *AProperty) = 0;

    // Ends the value's one operation before it is freed: a value may hand
    // back what it holds and was not stored. Finishes the owner values too;
    // destructors call nothing virtual.
    virtual void Finish();

    void Initialize(TOrviClassPty *AProperty, IPropertySupport *AInstance);
    void SetValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance);
    void SetValueFromDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance);
    void SetSubPtyValue(TOrviClassPty *ASub, const TOrviVariant &AValue, IPropertySupport *AInstance);
    void SetSubPtyDisplay(TOrviClassPty *ASub, const QString &AText, IPropertySupport *AInstance);

private:
    void StoreUpwards(TOrviClassPty *AProperty, IPropertySupport *AInstance);

    std::unique_ptr<TOrviClassPtyValue> FOwner;
};

// The editor of one property type: reads, shows, parses and writes a
// property of that type on an instance, directly or through a value object.
class TOrviClassPtyEditor : public TOrviRegister, public IClassPtyEditor
{
public:
    int PropertyType() const { return FType; }
    void SetPropertyType(int AType) { FType = AType; }

    // Null: the editor works without a value object.
    virtual std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty);
    virtual void UnprepareProperty(TOrviClassPty *AProperty);
    // Adds the sub-properties the type has.
    virtual void PrepareProperty(TOrviClassPty *AProperty);
    virtual TOrviVariant GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance) = 0;
    virtual void SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) = 0;
    virtual QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) = 0;
    virtual void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText,
                                        IPropertySupport *AInstance) = 0;
    // Runs the editor's dialog.
    virtual bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) = 0;
    bool HasEditor() override { return false; }
    bool IsOnlyRead(IPropertySupport *AInstance) override;

    // The value object of AProperty with the chain of its owners' values.
    std::unique_ptr<TOrviClassPtyValue> NewValue(TOrviClassPty *AProperty);

    static QString DisplayEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty, IPropertySupport *AInstance);
    static TOrviVariant GetValueEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty,
                                   IPropertySupport *AInstance);
    static void SetValueEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty, const TOrviVariant &AValue,
                           IPropertySupport *AInstance);
    static void SetValueFormDisplayEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty, const QString &AText,
                                      IPropertySupport *AInstance);

    int GetPropertyType() override { return FType; }
    bool Execute(IClassPtyRegister *AProperty, IPropertySupport *AInstance) override;
    QString Display(IClassPtyRegister *AProperty, IPropertySupport *AInstance) override;
    TOrviVariant GetValue(IClassPtyRegister *AProperty, IPropertySupport *AInstance) override;
    void SetValue(IClassPtyRegister *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) override;
    void SetValueFormDisplay(IClassPtyRegister *AProperty, const QString &AText,
                             IPropertySupport *AInstance) override;

private:
    int FType = 0;
};

class TOrviPtyEditorsRegister
{
public:
    TOrviPtyEditorsRegister() = default;
    ~TOrviPtyEditorsRegister();
    TOrviPtyEditorsRegister(const TOrviPtyEditorsRegister &) = delete;
    TOrviPtyEditorsRegister &operator=(const TOrviPtyEditorsRegister &) = delete;

    // The process's register, made on first use; making it installs the
    // shapes' class look-ups.
    static TOrviPtyEditorsRegister *EditorsManager();
    // Hands the shapes the look-ups of classes by registered name, done when
    // the register is made; again after something else replaced them.
    void InstallShapeClassLookups();

    // Raises "重复注册类型 [name]" for a second class info of a registered
    // name; an info already registered is prepared again.
    void RegisterPtysClass(std::unique_ptr<TOrviClassInfo> AInfo);
    // Prepares an info this register already holds again.
    void RegisterPtysClass(TOrviClassInfo *AInfo);
    // Frees the class info registered under AName; nothing when none is.
    void UnregisterPtysClass(const QString &AName);
    // Frees the type's former editor first; returns the editor.
    TOrviClassPtyEditor *RegisterPropertyEditor(std::unique_ptr<TOrviClassPtyEditor> AEditor, int AType);
    void UnregisterPropertyEditor(int AType);

    // Newest first.
    void EnumClasses(const TOrviEnumClassProc &AProc);
    // Exactly this class; an unregistered subclass has none.
    TOrviClassInfo *FindClassInfo(const TOrviClassRecord *AClass) const;
    TOrviClassInfo *FindClassInfo(const QString &AName) const;
    const TOrviClassRecord *FindClassByName(const QString &AName) const;
    QString GetRegClassName(const TOrviClassRecord *AClass) const;
    QString GetRegClassCaption(const TOrviClassRecord *AClass) const;
    TOrviClassPtyEditor *FindEditor(int AType) const;
    // The class info of the class whose shape record is AClass.
    TOrviClassInfo *FindShapeClassInfo(const TGxShapeClass *AClass) const;

private:
    void PrepareForEditor(TOrviClassPtyEditor *AEditor);

    std::vector<std::unique_ptr<TOrviClassInfo>> FRegClass;
    std::vector<std::unique_ptr<TOrviClassPtyEditor>> FRegPtyEditor;
};

// The base of property-supporting objects that are not controls. Counting is
// on only where IsRefCounted answers true; otherwise the owner frees the object.
class TOrviPropertySupport : public virtual IPropertySupport
{
public:
    TOrviPropertySupport() = default;
    // An object still referenced is logged, not raised: destructors do not throw.
    ~TOrviPropertySupport() override;

    std::int32_t RefCount() const { return FRefCount; }
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

    virtual const TOrviClassRecord &ClassRecord() const = 0;
    virtual bool IsRefCounted() = 0;

    IClassInfoRegister *GetClassInfo() override;
    QString GetCtrlClassName() override;
    QString GetCtrlClassCaption() override;
    QString GetPropertyText(const QString &AName) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;
    bool IsReadOnly() override { return false; }

private:
    std::int32_t FRefCount = 0;
};

// Registers AClass under AName (the class name without its first letter
// when empty) and ACaption (the name when empty): runs the class's
// RegisterClass, then registers the class info. Nothing for null.
void RegisterPropertyClass(const TOrviClassRecord *AClass, const QString &AName, const QString &ACaption,
                           const QString &AGroup);
TOrviClassPtyEditor *RegisterPtyEditor(std::unique_ptr<TOrviClassPtyEditor> AEditor, int AType);
IClassPtyRegister *AddClassProperty(IClassInfoRegister *AInfo, const QString &AName, int AType, bool AOnlyRead);
IClassPtyRegister *AddClassEnumProperty(IClassInfoRegister *AInfo, const QString &AName, const QStringList &AItems,
                                        bool AOnlyRead, int AType);
IClassPtyRegister *AddPtyProperty(IClassPtyRegister *AProperty, const QString &AName, const QString &ADescribe,
                                  bool AOnlyRead, int AType);
IClassPtyRegister *AddPtyEnumProperty(IClassPtyRegister *AProperty, const QString &AName, const QString &ADescribe,
                                      bool AOnlyRead, int AType, const QStringList &AItems);
