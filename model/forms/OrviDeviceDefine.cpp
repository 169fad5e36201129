#include "OrviDeviceDefine.h"

#include "OrviAppClient.h"
#include "OrviSvcAPPClient.h"
#include "OrviSystemTemplate.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "spSvcTask.h"

#include <QtCore/QCoreApplication>

#include <chrono>
#include <mutex>

std::unique_ptr<TOrviUserTemplate> TOrviDeviceBizClassCreator::CreateWithFields(const QStringList &AFields)
{
    auto result = std::make_unique<TOrviUserTemplate>();
    for (const QString &field : AFields)
        TOrviSystemTemplate::AddDataTextField(result->GetMasterTableMap(), field, field);
    return result;
}

std::unique_ptr<TOrviUserTemplate> TOrviPDASannerBizClassCreator::CreateBizClass() const
{
    return CreateWithFields({QStringLiteral("扫描内容"), QStringLiteral("扫描类型")});
}

std::unique_ptr<TOrviUserTemplate> TOrviPhoneMonitorBizClassCreator::CreateBizClass() const
{
    return CreateWithFields({QStringLiteral("CallID"), QStringLiteral("来电号码"), QStringLiteral("本机号码")});
}

std::unique_ptr<TOrviUserTemplate> TOrviPhoneMapBizClassCreator::CreateBizClass() const
{
    return CreateWithFields({QStringLiteral("经度"), QStringLiteral("纬度"), QStringLiteral("地址名称")});
}

// ---- built-in devices ------------------------------------------------------

TOrviSysDeviceDefineRegister &TOrviSysDeviceDefineRegister::GetInstance()
{
    static TOrviSysDeviceDefineRegister instance;
    return instance;
}

TOrviDeviceDefineInfo &TOrviSysDeviceDefineRegister::RegisterDevice(
    const QString &AName, const QString &ACaption, const QString &ADeviceName, const QString &ADataName,
    const QString &ADesc, std::unique_ptr<TOrviDeviceBizClassCreator> ABizClassCreator)
{
    auto define = std::make_unique<TOrviDeviceDefineInfo>();
    define->CtrlName = AName;
    define->CtrlCaption = ACaption;
    define->CtrlDesc = ADesc;
    define->DeviceName = ADeviceName;
    define->DataName = ADataName;
    define->BizClassCreator = std::move(ABizClassCreator);
    FList.push_back(std::move(define));
    return *FList.back();
}

const TOrviDeviceDefineInfo *TOrviSysDeviceDefineRegister::GetDeviceDefine(const QString &ASysDeviceName) const
{
    for (const auto &define : FList)
        if (define->DeviceName == ASysDeviceName)
            return define.get();
    return nullptr;
}

bool TOrviSysDeviceDefineRegister::IsSysDeviceDefineByName(const QString &ACtrlName) const
{
    for (const auto &define : FList)
        if (define->CtrlName == ACtrlName)
            return true;
    return false;
}

void TOrviSysDeviceDefineRegister::GetSysDeviceList(std::vector<const TOrviDeviceDefineInfo *> &AList) const
{
    for (const auto &define : FList)
        AList.push_back(define.get());
}

std::unique_ptr<TOrviUserTemplate> TOrviSysDeviceDefineRegister::CreateBizClass(const QString &ASysDeviceName) const
{
    const TOrviDeviceDefineInfo *define = GetDeviceDefine(ASysDeviceName);
    if (define && define->BizClassCreator)
        return define->BizClassCreator->CreateBizClass();
    return TOrviUserTemplateBuffer::CreateEventDataTemplate();
}

void RegisterSysDevices()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        TOrviSysDeviceDefineRegister &devices = TOrviSysDeviceDefineRegister::GetInstance();
        devices.RegisterDevice(QStringLiteral("device_pdascaner"), QStringLiteral("PDA扫描头"),
                               QStringLiteral("quillgrid.pdascaner"), QStringLiteral("ScanResult"),
                               QStringLiteral("PDA红外线扫描头"), std::make_unique<TOrviPDASannerBizClassCreator>());
        devices.RegisterDevice(QStringLiteral("device_phonemonitor"), QStringLiteral("电话盒子"),
                               QStringLiteral("quillgrid.phonemonitor"), QStringLiteral("CallNotification"),
                               QStringLiteral("电话盒子"), std::make_unique<TOrviPhoneMonitorBizClassCreator>());
        devices.RegisterDevice(QStringLiteral("device_map"), QStringLiteral("定位设备"), QStringLiteral("quillgrid.map"),
                               QStringLiteral("MapNotification"), QStringLiteral("定位设备"),
                               std::make_unique<TOrviPhoneMapBizClassCreator>());
    });
}

// ---- custom devices --------------------------------------------------------

TOrviCustomDeviceDefineRegister::TOrviCustomDeviceDefineRegister() = default;

TOrviCustomDeviceDefineRegister::~TOrviCustomDeviceDefineRegister()
{
    FClients.clear();
    if (FLink)
        FLink->Stop();
    if (FPool)
        FPool->Terminate();
}

TOrviCustomDeviceDefineRegister &TOrviCustomDeviceDefineRegister::GetInstance()
{
    static std::unique_ptr<TOrviCustomDeviceDefineRegister> instance;
    if (!instance) {
        instance = std::make_unique<TOrviCustomDeviceDefineRegister>();
        // Its sessions' threads must end while the application still runs.
        if (QCoreApplication::instance())
            qAddPostRoutine([] { instance.reset(); });
    }
    return *instance;
}

QStringList TOrviCustomDeviceDefineRegister::GetDataSetList(const QString &ADeviceName)
{
    TOrviAppClient client(Link());
    client.AppName = ADeviceName;
    client.GreetingWait = std::chrono::seconds(1);
    client.SetActive(true);
    client.RefreshEventList();
    QStringList result;
    for (auto it = client.DataSets().crbegin(); it != client.DataSets().crend(); ++it)
        result << *it;
    return result;
}

TOrviSvcAPPClient &TOrviCustomDeviceDefineRegister::Link()
{
    if (!FLink) {
        FPool = spNew<TspSvcTask>(nullptr, 2);
        FLink = spNew<TOrviSvcAPPClient>(FPool.get(), nullptr, 2);
    }
    return *FLink;
}

TOrviAppClient *TOrviCustomDeviceDefineRegister::FindClient(const QString &ADeviceName) const
{
    for (auto it = FClients.rbegin(); it != FClients.rend(); ++it)
        if ((*it)->AppName == ADeviceName)
            return it->get();
    return nullptr;
}

bool TOrviCustomDeviceDefineRegister::GetCommandList(const QString &ADeviceName, QStringList &AComandList) const
{
    const TOrviAppClient *client = FindClient(ADeviceName);
    if (!client)
        return false;
    const std::vector<TOrviAppCommand> &commands = client->Commands();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        AComandList << it->Name;
    return true;
}

bool TOrviCustomDeviceDefineRegister::GetParamList(const QString &ADeviceName, const QString &ACommand,
                                                   QStringList &AParamList) const
{
    const TOrviAppClient *client = FindClient(ADeviceName);
    if (!client)
        return false;
    const TOrviAppCommand *command = client->FindCommand(ACommand);
    if (!command)
        return true;
    for (auto it = command->Params.rbegin(); it != command->Params.rend(); ++it)
        AParamList << it->Name;
    return !AParamList.isEmpty();
}

bool TOrviCustomDeviceDefineRegister::IsValidDevice(const QString &ADeviceName)
{
    if (const TOrviAppClient *client = FindClient(ADeviceName))
        return !client->Commands().empty();
    auto client = std::make_unique<TOrviAppClient>(Link());
    client->AppName = ADeviceName;
    try {
        client->SetActive(true);
        if (client->Active())
            client->RefreshCommandList();
    } catch (const std::exception &) {
        // A device that fails while it is reached counts as it stands.
    }
    if (!client->Active())
        return false;
    FClients.push_back(std::move(client));
    return !FClients.back()->Commands().empty();
}

// ---- design helper ---------------------------------------------------------

namespace OrviDeviceDefineModule {

bool IsDevice(const QString &ADeviceName, const char16_t *AName)
{
    return ADeviceName.compare(QString::fromUtf16(AName), Qt::CaseInsensitive) == 0;
}

} // namespace OrviDeviceDefineModule

bool TOrviDeviceDesignHelper::GetCommandList(const QString &ADeviceName, QStringList &AComandList)
{
    using OrviDeviceDefineModule::IsDevice;
    AComandList.clear();
    if (IsDevice(ADeviceName, u"quillgrid.phonemonitor"))
        AComandList << QStringLiteral("拨号");
    else if (IsDevice(ADeviceName, u"quillgrid.map"))
        AComandList << QStringLiteral("开启") << QStringLiteral("结束");
    else
        TOrviCustomDeviceDefineRegister::GetInstance().GetCommandList(ADeviceName, AComandList);
    return !AComandList.isEmpty();
}

bool TOrviDeviceDesignHelper::GetParamList(const QString &ADeviceName, const QString &ACommand,
                                           QStringList &AParamList)
{
    AParamList.clear();
    if (OrviDeviceDefineModule::IsDevice(ADeviceName, u"quillgrid.phonemonitor")) {
        if (ACommand.compare(QStringLiteral("拨号"), Qt::CaseInsensitive) == 0)
            AParamList << QStringLiteral("电话号码");
    } else {
        TOrviCustomDeviceDefineRegister::GetInstance().GetParamList(ADeviceName, ACommand, AParamList);
    }
    return !AParamList.isEmpty();
}

bool TOrviDeviceDesignHelper::IsStdDevice(const QString &ADeviceName)
{
    if (TOrviSysDeviceDefineRegister::GetInstance().IsSysDeviceDefine(ADeviceName))
        return true;
    return !ADeviceName.isEmpty() && TOrviCustomDeviceDefineRegister::GetInstance().IsValidDevice(ADeviceName);
}
