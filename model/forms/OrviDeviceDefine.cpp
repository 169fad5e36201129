/*
 * Registers the built-in devices with the templates of their data, and reaches custom devices over
 * the application link. The two registers are process-wide singletons: the built-in one is filled
 * by RegisterSysDevices and then only read, while the custom one grows as IsValidDevice reaches
 * devices. The const questions about commands and parameters look only at clients already kept, so
 * IsValidDevice has to succeed for a custom device before they find anything. The design helper
 * sits on top and picks between fixed answers and the custom register.
 */
#include "OrviDeviceDefine.h"

#include "OrviAppComm.h"
#include "OrviSystemTemplate.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"

#include <QtCore/QCoreApplication>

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

// Duplicates are not checked: a second entry with the same device name would be listed but not
// found, since lookups stop at the first match. The returned reference stays good as more devices
// are added, because the vector holds pointers and growing it does not move the definitions.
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
    // The local pointer is empty after the move, so the definition is reached through the list.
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

// The pointers handed out stay usable for the life of the register, as entries are never removed.
void TOrviSysDeviceDefineRegister::GetSysDeviceList(std::vector<const TOrviDeviceDefineInfo *> &AList) const
{
    for (const auto &define : FList)
        AList.push_back(define.get());
}

// An unknown name and a definition registered without a creator both end in the event-data
// template, so a caller needs no separate case for either.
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
    // A repeated call finds the flag set and adds nothing; without it each call would append the
    // three devices again.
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

// Defined here because the header only forward-declares TOrviAppClient, and destroying the client
// list needs the complete type.
TOrviCustomDeviceDefineRegister::~TOrviCustomDeviceDefineRegister() = default;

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

namespace OrviDeviceDefineModule {

// Milliseconds a device program has to greet a session.
constexpr int GreetingWait = 2000;
constexpr int DataSetGreetingWait = 1000;

// Starts AClient; a program found not running goes to AStarter, which is
// let go afterwards since a kept client outlives the asking view.
void StartClient(TOrviAppClient &AClient, const TOrviDeviceProgramStarter &AStarter)
{
    // The handler holds AStarter by reference, so it may be called only while this function runs.
    // With an empty AStarter no handler is set here.
    if (AStarter)
        AClient.OnExecServerApp = [&AStarter](TOrviAppClient &, const QString &AExeFile,
                                              const QString &AParameters) { AStarter(AExeFile, AParameters); };
    AClient.SetActive(true);
    AClient.OnExecServerApp = {};
}

} // namespace OrviDeviceDefineModule

// The client is local and never enters FClients, so each call opens a new session and closes it on
// return, and IsValidDevice gains nothing from it. Name and timeout are set before the start,
// which depends on them.
QStringList TOrviCustomDeviceDefineRegister::GetDataSetList(const QString &ADeviceName,
                                                            const TOrviDeviceProgramStarter &AStarter)
{
    TOrviAppClient client;
    client.SetAppName(ADeviceName);
    client.Timeout = OrviDeviceDefineModule::DataSetGreetingWait;
    OrviDeviceDefineModule::StartClient(client, AStarter);
    client.RefreshEventList();
    QStringList result;
    for (int i = client.DataSets.Count() - 1; i >= 0; --i)
        result << client.DataSets.Items(i).Name;
    return result;
}

TOrviAppClient *TOrviCustomDeviceDefineRegister::FindClient(const QString &ADeviceName) const
{
    for (auto it = FClients.rbegin(); it != FClients.rend(); ++it)
        if ((*it)->AppName() == ADeviceName)
            return it->get();
    return nullptr;
}

// A kept device without commands still answers true and adds nothing; false means only that no
// client is kept under this name. Names are appended, so emptying the list is up to the caller.
bool TOrviCustomDeviceDefineRegister::GetCommandList(const QString &ADeviceName, QStringList &AComandList) const
{
    const TOrviAppClient *client = FindClient(ADeviceName);
    if (!client)
        return false;
    for (int i = client->Commands.Count() - 1; i >= 0; --i)
        AComandList << client->Commands.Items(i).Command;
    return true;
}

bool TOrviCustomDeviceDefineRegister::GetParamList(const QString &ADeviceName, const QString &ACommand,
                                                   QStringList &AParamList) const
{
    const TOrviAppClient *client = FindClient(ADeviceName);
    if (!client)
        return false;
    const TOrviAppCommand *command = client->Commands.FindCommand(ACommand);
    if (!command)
        return true;
    for (int i = command->Params.Count() - 1; i >= 0; --i)
        AParamList << command->Params.Items(i).Name;
    // The test covers the whole list, including names the caller had in it before. The design
    // helper clears its list first and ignores this result.
    return !AParamList.isEmpty();
}

// A kept client answers at once from the commands it reported earlier, without a new connection.
// Otherwise the call blocks while the link starts, with a greeting timeout of 2000 ms, and may
// launch a program through AStarter.
bool TOrviCustomDeviceDefineRegister::IsValidDevice(const QString &ADeviceName,
                                                    const TOrviDeviceProgramStarter &AStarter)
{
    if (const TOrviAppClient *client = FindClient(ADeviceName))
        return client->Commands.Count() > 0;
    auto client = std::make_unique<TOrviAppClient>();
    client->SetAppName(ADeviceName);
    client->Timeout = OrviDeviceDefineModule::GreetingWait;
    OrviDeviceDefineModule::StartClient(*client, AStarter);
    // An empty session means the program did not greet. The client is dropped rather than kept, so
    // the next call tries again instead of finding a dead entry.
    if (client->Session().isEmpty())
        return false;
    client->RefreshCommandList();
    FClients.push_back(std::move(client));
    // The local pointer was moved into the list, so the count is read from the kept client.
    return FClients.back()->Commands.Count() > 0;
}

// ---- design helper ---------------------------------------------------------

namespace OrviDeviceDefineModule {

// Ignores case, while the registers compare exactly: "QuillGrid.Map" matches here but is not found
// by GetDeviceDefine.
bool IsDevice(const QString &ADeviceName, const char16_t *AName)
{
    return ADeviceName.compare(QString::fromUtf16(AName), Qt::CaseInsensitive) == 0;
}

} // namespace OrviDeviceDefineModule

// The telephone box and the location device have fixed commands. Any other name, the PDA scanner's
// included, is looked up among the kept custom clients, and the list stays empty if there is none.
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

// For the telephone box only 拨号 takes a parameter, 电话号码; another command leaves the list empty and
// gives false. The location device has no branch of its own, so 开启 is looked up in the custom
// register and gives false when no client is kept under that name.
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

// Built-in names are settled first, so they never open a link. An empty name is refused before
// IsValidDevice, which would otherwise try to start a client for it.
bool TOrviDeviceDesignHelper::IsStdDevice(const QString &ADeviceName, const TOrviDeviceProgramStarter &AStarter)
{
    if (TOrviSysDeviceDefineRegister::GetInstance().IsSysDeviceDefine(ADeviceName))
        return true;
    return !ADeviceName.isEmpty() &&
           TOrviCustomDeviceDefineRegister::GetInstance().IsValidDevice(ADeviceName, AStarter);
}
