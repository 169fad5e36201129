#include "OrviDeviceProcedures.h"

#include "OrviBizView.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcDefine_p.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDeviceProxy.h"
#include "OrviException.h"
#include "OrviMessageLayer.h"
#include "OrviParamValueList.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace OrviDeviceProceduresModule {

const QString IsGetAddressKey = QStringLiteral("isGetAddraess");

// The class name of an object, as messages about its kind show it.
QString ClassNameOf(const std::type_info &AType)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : AType.name());
}

} // namespace OrviDeviceProceduresModule

// ---- sendCommandToDevice ----------------------------------------------------

plat::JsonPtr TOrviSendCmdToDeviceProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("device"), DeviceCtrlName);
    result->SetString(QStringLiteral("command"), Command);
    if (FParamBindList.Count() > 0)
        result->Set(QStringLiteral("paramBindList"), FParamBindList.SaveToJson());
    return result;
}

void TOrviSendCmdToDeviceProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    const bool isObject = AProcedureJson && AProcedureJson->IsKind(plat::TJsonKind::Object);
    DeviceCtrlName = isObject ? AProcedureJson->GetString(QStringLiteral("device")) : QString();
    Command = isObject ? AProcedureJson->GetString(QStringLiteral("command")) : QString();
    FParamBindList.Clear();
    FParamBindList.ReadFromJson(isObject ? AProcedureJson->Get(QStringLiteral("paramBindList")) : plat::JsonPtr());
}

TspRef<IOrviProcedureExecutor> TOrviSendCmdToDeviceProcedure::CreateExecuter()
{
    return spNew<TOrviSendCmdToDeviceExecutor>(*this);
}

bool TOrviSendCmdToDeviceExecutor::DoExecute(TOrviParamValueList *AParamList)
{
    IOrviFormCtrl *control = FBizForm->FindFormCtrl(QStringLiteral("orviDevice"), FProcedure.DeviceCtrlName);
    if (!control) {
        ShowHintMsg(QStringLiteral("未找到设备定义【%1】, 请联系设计人员检查！").arg(FProcedure.DeviceCtrlName),
                    QStringLiteral("提示"));
        return false;
    }
    auto *commander = dynamic_cast<IOrviCommander *>(control);
    if (!commander) {
        ShowHintMsg(QStringLiteral("设备定义未实现Commander接口, 请联系开发人员检查！"), QStringLiteral("提示"));
        return false;
    }
    const plat::JsonPtr command = plat::TJsonNode::Object();
    command->SetString(QStringLiteral("command"), FProcedure.Command);
    if (AParamList && AParamList->GetCount() > 0) {
        const plat::JsonPtr params = plat::TJsonNode::Object();
        for (int i = 0; i < AParamList->GetCount(); ++i)
            params->SetString(AParamList->GetName(i), AParamList->GetStrValue(AParamList->GetName(i)));
        command->Set(QStringLiteral("param"), params);
    }
    commander->SendCmd(command->AsJson());
    return true;
}

// ---- cameraScan and getLocation -------------------------------------------

TOrviDataSrcDefine &DeviceDataSrcOfClass(TOrviDataSrcDefine &ADefine, bool AIsOfClass, const QString &ACastError)
{
    if (!AIsOfClass)
        RaiseOrviErrorFmt(ACastError, OrviDeviceProceduresModule::ClassNameOf(typeid(ADefine)));
    return ADefine;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviCameraScanDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

plat::JsonPtr TOrviGetLocationDataSrc::SaveToJson() const
{
    plat::JsonPtr result = TOrviCommDataSrcDefine::SaveToJson();
    result->SetBoolean(OrviDeviceProceduresModule::IsGetAddressKey, IsGetAddress);
    return result;
}

void TOrviGetLocationDataSrc::ReadFromJson(const plat::JsonPtr &ASrcObjJo)
{
    TOrviCommDataSrcDefine::ReadFromJson(ASrcObjJo);
    IsGetAddress = ASrcObjJo && ASrcObjJo->IsKind(plat::TJsonKind::Object) &&
                   ASrcObjJo->GetBoolean(OrviDeviceProceduresModule::IsGetAddressKey);
}

void TOrviGetLocationDataSrc::Assign(const TOrviDataSrcDefine *ASrc)
{
    TOrviCommDataSrcDefine::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviGetLocationDataSrc *>(ASrc))
        IsGetAddress = source->IsGetAddress;
}

std::unique_ptr<TOrviDataSrcDefine> TOrviGetLocationDataSrc::Clone() const
{
    return OrviCloneDataSrc(*this);
}

TOrviCameraScanProcedure::TOrviCameraScanProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : TOrviDeviceDataSrcKind(ADataSrcDefine,
                             QStringLiteral("数据源%1无法转化为摄像头扫码操作，请联系开发人员检查！"))
{
}

bool TOrviCameraScanProcedure::GetDescription(QString &ATitle, QString &ADescription) const
{
    ATitle = QStringLiteral("摄像头扫码");
    ADescription = QStringLiteral("摄像头扫码,支持一维码，二维码");
    return true;
}

TspRef<IOrviProcedureExecutor> TOrviCameraScanProcedure::CreateExecuter()
{
    RaiseOrviError(QStringLiteral("PC端暂时不支持摄像头扫描!"));
}

TOrviGetLocationProcedure::TOrviGetLocationProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : TOrviDeviceDataSrcKind(ADataSrcDefine,
                             QStringLiteral("数据源%1无法转化为定位信息操作，请联系开发人员检查！"))
{
}

plat::JsonPtr TOrviGetLocationProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviDataSrcProcedure::SaveToJson();
    result->SetBoolean(OrviDeviceProceduresModule::IsGetAddressKey, IsGetAddress());
    return result;
}

void TOrviGetLocationProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviDataSrcProcedure::ReadFromJson(AProcedureJson);
    SetIsGetAddress(AProcedureJson && AProcedureJson->IsKind(plat::TJsonKind::Object) &&
                    AProcedureJson->GetBoolean(OrviDeviceProceduresModule::IsGetAddressKey));
}

TspRef<IOrviProcedureExecutor> TOrviGetLocationProcedure::CreateExecuter()
{
    RaiseOrviError(QStringLiteral("PC无法获取到位置信息"));
}

void RegisterDeviceDataSrcProcedures(TOrviDataSrcProcedureMapList &AMapList)
{
    TOrviDataSrcDefineCreator::RegisterKind(TOrviCameraScanDataSrc::SrcTypeWord(),
                                            [] { return std::make_unique<TOrviCameraScanDataSrc>(); });
    TOrviDataSrcDefineCreator::RegisterKind(TOrviGetLocationDataSrc::SrcTypeWord(),
                                            [] { return std::make_unique<TOrviGetLocationDataSrc>(); });
    AMapList.AddItem<TOrviCameraScanDataSrc, TOrviCameraScanProcedure>();
    AMapList.AddItem<TOrviGetLocationDataSrc, TOrviGetLocationProcedure>();
}
