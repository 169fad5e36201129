#pragma once
// Form control definitions: the persisted trigger objects of control events
// (toolbar buttons, timers, shortcuts, clipboard and device watchers, field
// controls), owned by the event handler that reads them. Each kind writes
// its keys after its base's:
//
//     {"name", "caption", "desc",
//      button:      "visible", "enabled", "isAddToMenu", "appShortcut", "group",
//                   "imageIndex", "privilegeName", "autoCheck", "checked",
//      toolbar btn: "toolBar",
//      timer:       "interval", "isAutoRunOnFormShow",
//      shortcut:    "shortCut",
//      data source: "dataName", "activeWhenFormIsActive", device: "deviceName"}
//
// A key missing on reading gives "", false or 0 unless a kind says
// otherwise. Names compare exactly. Definitions are not reference counted;
// the privilege and the field a definition links are borrowed from the
// template.

#include "OrviPtysRegister.h"

#include "JsonNode.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviBizClass;
class IOrviBizTemplate;
class TOrviComponentDeleteObserver;
class TOrviField;
class TOrviTemplatePrivilege;
class TOrviTemplatePrivilegeList;

// The registry's numbers of the property types the definitions use.
namespace OrviFormCtrlPtyType {
inline constexpr int Text = 1;
inline constexpr int Boolean = 3;
inline constexpr int Float = 4;
}

class TOrviFormCtrlDefine : public TOrviPropertySupport
{
public:
    TOrviFormCtrlDefine() = default;

    const QString &Name() const { return FName; }
    void SetName(const QString &AValue) { FName = AValue; }
    const QString &Desc() const { return FDesc; }
    void SetDesc(const QString &AValue);
    std::int32_t ImageIndex() const { return FImageIndex; }
    void SetImageIndex(std::int32_t AValue) { FImageIndex = AValue; }
    virtual QString GetCaption() const { return FCaption; }
    virtual void SetCaption(const QString &AValue) { FCaption = AValue; }
    QString Caption() const { return GetCaption(); }

    // The control class name the run time and procedures know the kind by.
    virtual QString CtrlClassName() const = 0;
    QString GetCtrlClassName() override { return CtrlClassName(); }
    bool IsRefCounted() override { return false; }

    // APrivilegeList (may be null) links button privileges.
    virtual void ReadFromJson(const plat::JsonPtr &AEventObjJo, const TOrviTemplatePrivilegeList *APrivilegeList);
    virtual plat::JsonPtr SaveToJson() const;

protected:
    // Writes the keys of this kind and its bases into AJson.
    virtual void WriteKeys(plat::TJsonNode &AJson) const;
    // Reads them from an object.
    virtual void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList);

private:
    QString FCaption;
    QString FName;
    QString FDesc;
    std::int32_t FImageIndex = -1;
};

class TOrviBtnDefine : public TOrviFormCtrlDefine
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviToolBarBtn"); }

    bool Enabled = true;
    bool Visible = true;
    bool IsAddToMenu = false;
    // Parts separated by "\".
    QString Group;
    bool AppShortcut = false;
    bool AutoCheck = false;
    bool Checked = false;

    // The linked privilege's type, else the stored name.
    QString PrivilegeName() const;
    void SetPrivilegeName(const QString &AValue) { FPrivilegeName = AValue; }
    // The linked privilege while its list still holds it, else none.
    TOrviTemplatePrivilege *Privilege() const;
    // APrivilege is one of APrivilegeList's; linking none clears the name too.
    void SetPrivilege(const TOrviTemplatePrivilegeList *APrivilegeList, TOrviTemplatePrivilege *APrivilege);

    // Without an object nothing is read.
    void ReadFromJson(const plat::JsonPtr &AEventObjJo, const TOrviTemplatePrivilegeList *APrivilegeList) override;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;

private:
    QString FPrivilegeName;
    // The link is the privilege's inner id in its list, which outlives
    // edits of the list that free and replace privileges.
    const TOrviTemplatePrivilegeList *FPrivilegeList = nullptr;
    std::int64_t FPrivilegeInnerID = 0;
};

class TOrviToolBarBtnDefine : public TOrviBtnDefine
{
public:
    static const TOrviClassRecord Class;
    const TOrviClassRecord &ClassRecord() const override { return Class; }

    // The toolbar that carries the button; empty: the view's main toolbar.
    QString ToolBar;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;
};

class TOrviTimerDefine : public TOrviFormCtrlDefine
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviTimer"); }

    // Seconds.
    float Interval = 10.0f;
    bool IsAutoRunOnFormShow = true;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    // A timer whose name reads empty takes its caption.
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;
};

class TOrviShortCutDefine : public TOrviFormCtrlDefine
{
public:
    static const TOrviClassRecord Class;
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviShortCut"); }

    // The key combination as menu shortcut text.
    QString ShortCut;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;
};

// A watcher of data that arrives from outside the form.
class TOrviDataSourceDefine : public TOrviFormCtrlDefine
{
public:
    static const TOrviClassRecord Class;
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    // The name the property registry has for the class.
    QString CtrlClassName() const override;

    // The data name incoming data must carry.
    QString DataName;
    bool ActiveWhenFormIsActive = false;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;
};

class TOrviClipboardDefine : public TOrviDataSourceDefine
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviClipboard"); }
};

class TOrviDeviceDefine : public TOrviDataSourceDefine
{
public:
    static const TOrviClassRecord Class;
    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviDevice"); }

    // The local device service.
    QString DeviceName;

protected:
    void WriteKeys(plat::TJsonNode &AJson) const override;
    void ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList) override;
};

// A template field as an event object: named "<class name>.<field name>",
// image 63, captioned like the field. Only the three common keys persist.
// Once the field is freed the definition has neither field nor class.
class TOrviFieldControlDefine : public TOrviFormCtrlDefine
{
public:
    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    TOrviFieldControlDefine(IOrviBizTemplate *ABizTemplate, IOrviBizClass *ABizClass, TOrviField *AField);
    ~TOrviFieldControlDefine() override;

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    QString CtrlClassName() const override { return QStringLiteral("orviField"); }

    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    IOrviBizClass *BizClass() const { return FBizClass; }
    TOrviField *Field() const { return FField; }

private:
    IOrviBizClass *FBizClass;
    TOrviField *FField;
    IOrviBizTemplate *FBizTemplate;
    std::unique_ptr<TOrviComponentDeleteObserver> FFieldObserver;
};

// Registers the designer-visible properties of every kind; once.
void RegisterFormCtrlDefines();
