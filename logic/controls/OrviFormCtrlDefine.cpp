#include "OrviFormCtrlDefine.h"

#include "OrviBizClass.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"
#include "OrviTemplatePrivilege.h"

#include <mutex>

namespace {

void AddBooleanProperty(IClassInfoRegister *AInfo, const QString &AName)
{
    AddClassProperty(AInfo, AName, OrviFormCtrlPtyType::Boolean, false);
}

} // namespace

const TOrviClassRecord TOrviBtnDefine::Class{"TOrviBtnDefine", nullptr, &TOrviBtnDefine::RegisterClass};
const TOrviClassRecord TOrviToolBarBtnDefine::Class{"TOrviToolBarBtnDefine", &TOrviBtnDefine::Class,
                                                    &TOrviBtnDefine::RegisterClass};
const TOrviClassRecord TOrviTimerDefine::Class{"TOrviTimerDefine", nullptr, &TOrviTimerDefine::RegisterClass};
const TOrviClassRecord TOrviShortCutDefine::Class{"TOrviShortCutDefine", nullptr, nullptr};
const TOrviClassRecord TOrviDataSourceDefine::Class{"TOrviDataSourceDefine", nullptr, nullptr};
const TOrviClassRecord TOrviClipboardDefine::Class{"TOrviClipboardDefine", &TOrviDataSourceDefine::Class,
                                                   &TOrviClipboardDefine::RegisterClass};
const TOrviClassRecord TOrviDeviceDefine::Class{"TOrviDeviceDefine", &TOrviDataSourceDefine::Class, nullptr};
const TOrviClassRecord TOrviFieldControlDefine::Class{"TOrviFieldControlDefine", nullptr,
                                                      &TOrviFieldControlDefine::RegisterClass};

// ---- the common part

void TOrviFormCtrlDefine::SetDesc(const QString &AValue)
{
    if (FDesc != AValue)
        FDesc = AValue;
}

void TOrviFormCtrlDefine::ReadFromJson(const plat::JsonPtr &AEventObjJo,
                                       const TOrviTemplatePrivilegeList *APrivilegeList)
{
    // Any other value reads as an object without keys.
    const plat::JsonPtr json =
        AEventObjJo && AEventObjJo->IsKind(plat::TJsonKind::Object) ? AEventObjJo : plat::TJsonNode::Object();
    ReadKeys(*json, APrivilegeList);
}

plat::JsonPtr TOrviFormCtrlDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteKeys(*result);
    return result;
}

void TOrviFormCtrlDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    AJson.SetString(QStringLiteral("name"), FName);
    AJson.SetString(QStringLiteral("caption"), GetCaption());
    AJson.SetString(QStringLiteral("desc"), FDesc);
}

void TOrviFormCtrlDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *)
{
    FName = AJson.GetString(QStringLiteral("name"));
    SetCaption(AJson.GetString(QStringLiteral("caption")));
    SetDesc(AJson.GetString(QStringLiteral("desc")));
}

// ---- buttons

void TOrviBtnDefine::RegisterClass(IClassInfoRegister *AInfo)
{
    AddBooleanProperty(AInfo, QStringLiteral("可视"));
    AddBooleanProperty(AInfo, QStringLiteral("禁用"));
    AddClassProperty(AInfo, QStringLiteral("标题"), OrviFormCtrlPtyType::Text, false);
}

QString TOrviBtnDefine::PrivilegeName() const
{
    const TOrviTemplatePrivilege *privilege = Privilege();
    return privilege ? privilege->PrivilegeType : FPrivilegeName;
}

TOrviTemplatePrivilege *TOrviBtnDefine::Privilege() const
{
    return FPrivilegeList ? FPrivilegeList->FindByInnerId(FPrivilegeInnerID) : nullptr;
}

void TOrviBtnDefine::SetPrivilege(const TOrviTemplatePrivilegeList *APrivilegeList, TOrviTemplatePrivilege *APrivilege)
{
    FPrivilegeList = APrivilege ? APrivilegeList : nullptr;
    FPrivilegeInnerID = APrivilege ? APrivilege->InnerID() : 0;
    if (!APrivilege)
        FPrivilegeName.clear();
}

void TOrviBtnDefine::ReadFromJson(const plat::JsonPtr &AEventObjJo, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    if (AEventObjJo && AEventObjJo->IsKind(plat::TJsonKind::Object))
        ReadKeys(*AEventObjJo, APrivilegeList);
}

void TOrviBtnDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviFormCtrlDefine::WriteKeys(AJson);
    AJson.SetBoolean(QStringLiteral("visible"), Visible);
    AJson.SetBoolean(QStringLiteral("enabled"), Enabled);
    AJson.SetBoolean(QStringLiteral("isAddToMenu"), IsAddToMenu);
    AJson.SetBoolean(QStringLiteral("appShortcut"), AppShortcut);
    AJson.SetString(QStringLiteral("group"), Group);
    AJson.SetInteger(QStringLiteral("imageIndex"), ImageIndex());
    AJson.SetString(QStringLiteral("privilegeName"), PrivilegeName());
    AJson.SetBoolean(QStringLiteral("autoCheck"), AutoCheck);
    AJson.SetBoolean(QStringLiteral("checked"), Checked);
}

void TOrviBtnDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviFormCtrlDefine::ReadKeys(AJson, APrivilegeList);
    Visible = AJson.GetBoolean(QStringLiteral("visible"));
    Enabled = AJson.GetBoolean(QStringLiteral("enabled"));
    // Without "imageIndex" the button has no picture (-1), not image 0, the
    // save picture.
    int image = -1;
    AJson.ReadInteger(QStringLiteral("imageIndex"), image);
    SetImageIndex(image);
    Group = AJson.GetString(QStringLiteral("group"));
    AppShortcut = AJson.GetBoolean(QStringLiteral("appShortcut"));
    AutoCheck = AJson.GetBoolean(QStringLiteral("autoCheck"));
    Checked = AJson.GetBoolean(QStringLiteral("checked"));
    IsAddToMenu = AJson.GetBoolean(QStringLiteral("isAddToMenu"));
    if (!AJson.ReadString(QStringLiteral("privilegeName"), FPrivilegeName))
        return;
    TOrviTemplatePrivilege *privilege = APrivilegeList ? APrivilegeList->FindByType(FPrivilegeName) : nullptr;
    if (privilege)
        SetPrivilege(APrivilegeList, privilege);
    else
        FPrivilegeList = nullptr;
}

void TOrviToolBarBtnDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviBtnDefine::WriteKeys(AJson);
    AJson.SetString(QStringLiteral("toolBar"), ToolBar);
}

void TOrviToolBarBtnDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviBtnDefine::ReadKeys(AJson, APrivilegeList);
    ToolBar = AJson.GetString(QStringLiteral("toolBar"));
}

// ---- timers and shortcuts

void TOrviTimerDefine::RegisterClass(IClassInfoRegister *AInfo)
{
    AddBooleanProperty(AInfo, QStringLiteral("运行"));
    AddClassProperty(AInfo, QStringLiteral("时间间隔"), OrviFormCtrlPtyType::Float, false);
}

void TOrviTimerDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviFormCtrlDefine::WriteKeys(AJson);
    AJson.SetDouble(QStringLiteral("interval"), double(Interval));
    AJson.SetBoolean(QStringLiteral("isAutoRunOnFormShow"), IsAutoRunOnFormShow);
}

void TOrviTimerDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviFormCtrlDefine::ReadKeys(AJson, APrivilegeList);
    Interval = float(AJson.GetDouble(QStringLiteral("interval")));
    IsAutoRunOnFormShow = true;
    AJson.ReadBoolean(QStringLiteral("isAutoRunOnFormShow"), IsAutoRunOnFormShow);
    if (Name().isEmpty())
        SetName(GetCaption());
}

void TOrviShortCutDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviFormCtrlDefine::WriteKeys(AJson);
    AJson.SetString(QStringLiteral("shortCut"), ShortCut);
}

void TOrviShortCutDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviFormCtrlDefine::ReadKeys(AJson, APrivilegeList);
    ShortCut = AJson.GetString(QStringLiteral("shortCut"));
}

// ---- data sources

QString TOrviDataSourceDefine::CtrlClassName() const
{
    return TOrviPtyEditorsRegister::EditorsManager()->GetRegClassName(&ClassRecord());
}

void TOrviDataSourceDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviFormCtrlDefine::WriteKeys(AJson);
    AJson.SetString(QStringLiteral("dataName"), DataName);
    AJson.SetBoolean(QStringLiteral("activeWhenFormIsActive"), ActiveWhenFormIsActive);
}

void TOrviDataSourceDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviFormCtrlDefine::ReadKeys(AJson, APrivilegeList);
    DataName = AJson.GetString(QStringLiteral("dataName"));
    ActiveWhenFormIsActive = AJson.GetBoolean(QStringLiteral("activeWhenFormIsActive"));
}

void TOrviClipboardDefine::RegisterClass(IClassInfoRegister *AInfo)
{
    AddBooleanProperty(AInfo, QStringLiteral("运行"));
}

void TOrviDeviceDefine::WriteKeys(plat::TJsonNode &AJson) const
{
    TOrviDataSourceDefine::WriteKeys(AJson);
    AJson.SetString(QStringLiteral("deviceName"), DeviceName);
}

void TOrviDeviceDefine::ReadKeys(const plat::TJsonNode &AJson, const TOrviTemplatePrivilegeList *APrivilegeList)
{
    TOrviDataSourceDefine::ReadKeys(AJson, APrivilegeList);
    DeviceName = AJson.GetString(QStringLiteral("deviceName"));
}

// ---- field controls

void TOrviFieldControlDefine::RegisterClass(IClassInfoRegister *AInfo)
{
    AddBooleanProperty(AInfo, QStringLiteral("锁定"));
}

TOrviFieldControlDefine::TOrviFieldControlDefine(IOrviBizTemplate *ABizTemplate, IOrviBizClass *ABizClass,
                                                 TOrviField *AField)
    : FBizClass(ABizClass), FField(AField), FBizTemplate(ABizTemplate)
{
    SetName(QStringLiteral("%1.%2").arg(ABizClass ? ABizClass->GetName() : QString(),
                                        AField ? AField->Name() : QString()));
    SetImageIndex(63);
    SetCaption(AField ? AField->Caption() : QString());
    if (AField)
        FFieldObserver = TOrviComponentDeleteObserver::BuildObserver(AField, [this](TOrviComponent *) {
            FField = nullptr;
            FBizClass = nullptr;
        });
}

TOrviFieldControlDefine::~TOrviFieldControlDefine() = default;

void RegisterFormCtrlDefines()
{
    struct TRegistration
    {
        const TOrviClassRecord *Class;
        const char16_t *Name, *Caption, *Group;
    };
    // The classes that procedures address as objects have a name, a caption and a group.
    static constexpr TRegistration registrations[] = {
        {&TOrviBtnDefine::Class, u"", u"", u""},
        {&TOrviToolBarBtnDefine::Class, u"orviToolBarBtn", u"工具栏按钮", u"按钮"},
        {&TOrviTimerDefine::Class, u"orviTimer", u"定时器", u"定时器"},
        {&TOrviShortCutDefine::Class, u"", u"", u""},
        {&TOrviDataSourceDefine::Class, u"", u"", u""},
        {&TOrviClipboardDefine::Class, u"orviClipboard", u"剪贴板监听器", u"剪贴板监听器"},
        {&TOrviDeviceDefine::Class, u"", u"", u""},
        {&TOrviFieldControlDefine::Class, u"orviField", u"数据项对象", u"数据项对象"},
    };
    static std::once_flag registered;
    std::call_once(registered, [] {
        for (const TRegistration &registration : registrations)
            RegisterPropertyClass(registration.Class, QString::fromUtf16(registration.Name),
                                  QString::fromUtf16(registration.Caption), QString::fromUtf16(registration.Group));
    });
}
