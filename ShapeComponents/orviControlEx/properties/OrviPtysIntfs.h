/*
 * Declares the contracts between registered classes, property editors and the objects they work
 * on. A class info holds events and top-level properties; a property may hold further properties
 * and a list of default entries, and leads to its editor. The editor reads, shows or writes that
 * property on an object given as IPropertySupport, which in turn leads back to its class info. The
 * callbacks serve the enumerations, either with interfaces or, in the Ex forms, with the concrete
 * registry objects.
 */
#pragma once
// The interfaces of the run-time property registry. Registry entries are
// plain objects owned by their containers: their interfaces are not counted
// and the pointers handed out live as long as the entry.

#include "OrviVariant.h"
#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <functional>

// Pointers to the concrete classes are handed out below, but OrviPtysRegister.h includes this
// header, so they can only be declared here.
class TOrviClassEvent;
class TOrviClassInfo;
class TOrviClassPty;
class IClassPtyEditor;
class IPropertySupport;

// The virtual base lets a class such as TOrviClassEvent derive from both this and TOrviRegister
// with a single IInterface, whose _AddRef and _Release TOrviRegister then supplies.
class IClassEventRegister : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x3B066A6E, 0xD1E0, 0x421B, 0x9F, 0x99, 0x78, 0xE9, 0x4C, 0x52, 0x4D, 0x3D};

    virtual QString GetEventName() = 0;
    virtual QString GetDescribe() = 0;
};

class IClassPtyRegister : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xB735B9C7, 0x0758, 0x4BB9, 0x89, 0x45, 0x38, 0x64, 0x0B, 0x6D, 0x09, 0xC8};

    virtual TOrviClassPty *GetClassPty() = 0;
    virtual QString GetPropertyName() = 0;
    virtual QString GetDescribe() = 0;
    virtual bool GetOnlyRead() = 0;
    virtual int GetPropertyType() = 0;
    virtual int GetDefaultCount() = 0;
    virtual QString GetDefault(int AIndex) = 0;
    virtual QString GetDefaultName(int AIndex) = 0;
    virtual QString GetDefaultValue(const QString &AName) = 0;
    virtual int GetDefaultValueAsInt(const QString &AName) = 0;
    // Compares whole entries: in a list holding Red:255, the item Red:255 is found here and the
    // name Red by IndexOfDefaultName.
    virtual int IndexOfDefault(const QString &AItem) = 0;
    virtual int IndexOfDefaultName(const QString &AName) = 0;
    virtual bool SetValue(IPropertySupport *AInstance, const TOrviVariant &AValue) = 0;
    // In TOrviClassPty a taken name gives back the existing sub-property, and null means that none
    // could be made, so test the result before use.
    virtual IClassPtyRegister *AddProperty(const QString &AName, const QString &ADescribe, int AType,
                                           bool AOnlyRead) = 0;
    virtual void DelProperty(const QString &AName) = 0;
    virtual IClassPtyEditor *Editor() = 0;
    virtual QString DefaultValueToName(const QString &AValue) = 0;
    virtual void AddDefault(const QString &AName, const QString &AValue) = 0;
    virtual void AddDefaultItem(const QString &AItem) = 0;
    virtual void AddDefaultItems(const QStringList &AItems) = 0;
    virtual void DelDefaultItem(const QString &AItem) = 0;
    virtual void DelDefaultName(const QString &AName) = 0;
};

// Declared ahead because the callbacks take this interface and the interface in turn takes the
// callbacks.
class IClassInfoRegister;
using TOrviEnumEventProc = std::function<void(IClassInfoRegister *AInfo, IClassEventRegister *AEvent)>;
using TOrviEnumPropertyProc = std::function<void(IClassInfoRegister *AInfo, IClassPtyRegister *AProperty)>;
using TOrviEnumEventExProc = std::function<void(TOrviClassInfo *AInfo, TOrviClassEvent *AEvent)>;
using TOrviEnumPropertyExProc = std::function<void(TOrviClassPty *AProperty)>;
using TOrviEnumClassProc = std::function<void(TOrviClassInfo *AInfo)>;

class IClassInfoRegister : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xE07680A7, 0xE92F, 0x49B3, 0xBC, 0x8E, 0x29, 0x3C, 0x74, 0x8B, 0x03, 0xB2};

    virtual TOrviClassInfo *GetClassInfoObject() = 0;
    virtual QString GetGroup() = 0;
    virtual QString GetShapeClassName() = 0;
    virtual QString GetDescribe() = 0;
    virtual int GetEventCount() = 0;
    virtual IClassEventRegister *GetEvent(int AIndex) = 0;
    // Counts the top-level properties; nested ones are reached through their parent property.
    virtual int GetPropertyCount() = 0;
    virtual IClassPtyRegister *GetProperty(int AIndex) = 0;
    virtual IClassEventRegister *FindEvent(const QString &AName) = 0;
    virtual IClassPtyRegister *FindProperty(const QString &AName) = 0;
    virtual bool SupportEvent(const QString &AName) = 0;
    virtual bool HaveProperty(const QString &AName) = 0;
    virtual void EnumEvents(const TOrviEnumEventProc &AProc) = 0;
    virtual void EnumPropertys(const TOrviEnumPropertyProc &AProc) = 0;
    virtual IClassEventRegister *AddEvent(const QString &AName, const QString &ADescribe) = 0;
    virtual IClassPtyRegister *AddProperty(const QString &AName, const QString &ADescribe, int AType,
                                           bool AOnlyRead) = 0;
    virtual void DelEvent(const QString &AName) = 0;
    virtual void DelProperty(const QString &AName) = 0;
};

// One editor serves a whole property type, so the property and the instance are passed in with the
// calls that work on them.
class IClassPtyEditor : public virtual IInterface
{
public:
    static constexpr QUuid IID{0xDF8F8A33, 0x845B, 0x4D3A, 0x88, 0x69, 0x8A, 0xC2, 0x10, 0xEF, 0x8C, 0xC5};

    virtual int GetPropertyType() = 0;
    virtual bool HasEditor() = 0;
    // Asks about the instance alone; whether a single property is read-only is told by its
    // GetOnlyRead.
    virtual bool IsOnlyRead(IPropertySupport *AInstance) = 0;
    virtual bool Execute(IClassPtyRegister *AProperty, IPropertySupport *AInstance) = 0;
    virtual QString Display(IClassPtyRegister *AProperty, IPropertySupport *AInstance) = 0;
    virtual TOrviVariant GetValue(IClassPtyRegister *AProperty, IPropertySupport *AInstance) = 0;
    virtual void SetValue(IClassPtyRegister *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) = 0;
    // The counterpart of Display: it takes the text as shown, where SetValue takes the value
    // itself.
    virtual void SetValueFormDisplay(IClassPtyRegister *AProperty, const QString &AText,
                                     IPropertySupport *AInstance) = 0;
};

// An object whose registered properties a designer reads and writes by name.
class IPropertySupport : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x1CDF8930, 0x7B3A, 0x4EE6, 0xBF, 0x71, 0xF2, 0x59, 0x24, 0x04, 0x7A, 0x59};

    // The class info registered for the object's exact class; null when none.
    virtual IClassInfoRegister *GetClassInfo() = 0;
    virtual QString GetCtrlClassName() = 0;
    virtual QString GetCtrlClassCaption() = 0;
    // The value as text; null gives "".
    virtual QString GetPropertyText(const QString &AName) = 0;
    virtual TOrviVariant GetPropertyValue(const QString &AName) = 0;
    virtual void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) = 0;
    // The whole object refuses edits.
    virtual bool IsReadOnly() = 0;
};
