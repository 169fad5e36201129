// The main application's service records: starting and restarting service
// programs in the job, the requests of pages and services (1140 to 1145)
// and the tray menu that services fill.

#include "OrviMainApp.h"

#include "FileLog.h"
#include "OrviAPPService.h"
#include "OrviDeviceService.h"
#include "OrviServiceApp.h"
#include "OrviThreadPool.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

namespace OrviMainServicesImpl {

QString ProgramFolder(const QString &AProgram)
{
    if (AProgram.isEmpty())
        return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/';
    return QFileInfo(AProgram).absolutePath() + u'/';
}

// The tray menu item's tag: the record it belongs to.
OrviAPPService::TOrviService *ItemService(const QAction *AItem)
{
    return reinterpret_cast<OrviAPPService::TOrviService *>(AItem->data().value<quintptr>());
}

// A record can be dropped from inside its own window's handler (1142), so
// it goes once that handler has returned.
void DeleteLater(std::unique_ptr<OrviAPPService::TOrviService> AService)
{
    QTimer::singleShot(0, qApp, [service = std::shared_ptr<OrviAPPService::TOrviService>(std::move(AService))] {});
}

} // namespace OrviMainServicesImpl

TOrviProcessInfo TOrviMainApp::CreateServiceProcess(const QString &AName, const QProcessEnvironment &AVariables)
{
    const QString folder = OrviMainServicesImpl::ProgramFolder(FProgram);
    if (!FJob || !TOrviServiceApp::IsTrustedPlugin(folder, AName.toLower(), QString()))
        return {};
    return FJob->CreateServiceProcess(folder + AName.toLower(), AVariables);
}

OrviAPPService::TOrviService *TOrviMainApp::CreateService(OrviAPPService::TOrviService *AService, const QString &AName)
{
    if (!AService) {
        if (AName.isEmpty())
            return nullptr;
        if (OrviAPPService::TOrviService *found = FindServiceByName(AName))
            return found;
        if (AName == u"DeviceService") {
            FServices.push_back(std::make_unique<TOrviDeviceService>(Handle(), AName));
            FServices.back()->Initialize(0, 0);
            return FServices.back().get();
        }
        FServices.push_back(std::make_unique<OrviAPPService::TOrviService>(Handle(), AName));
        AService = FServices.back().get();
    }
    QProcessEnvironment variables;
    variables.insert(QString::fromLatin1(OrviServiceProxyVariable), QString::number(AService->Handle()));
    WriteLog(QStringLiteral("CreateService ") + AName, TLogLevel::Info);
    const TOrviProcessInfo process = CreateServiceProcess(AName, variables);
    if (process.hMainForm != 0) {
        if (AService->Proxy() != 0)
            ExecuteTask(AService->Recover(process.hMainForm, process.dwProcessId), 0);
        else
            AService->Initialize(process.hMainForm, process.dwProcessId);
        return AService;
    }
    const auto found = std::find_if(FServices.begin(), FServices.end(),
                                    [AService](const auto &ARecord) { return ARecord.get() == AService; });
    if (found != FServices.end())
        DestroyService(std::size_t(found - FServices.begin()));
    WriteLog(QStringLiteral("创建服务进程失败 ") + AName, TLogLevel::Info);
    return nullptr;
}

OrviAPPService::TOrviService *TOrviMainApp::StartService(const QString &AName)
{
    WriteLog(QStringLiteral("StartService"), TLogLevel::Info);
    if (OrviAPPService::TOrviService *found = FindServiceByName(AName))
        return found;
    return CreateService(nullptr, AName);
}

void TOrviMainApp::StopService(const QString &AName)
{
    for (std::size_t index = 0; index < FServices.size(); ++index)
        if (FServices[index]->Name().compare(AName, Qt::CaseInsensitive) == 0) {
            DestroyService(index);
            return;
        }
}

std::unique_ptr<OrviAPPService::TOrviService> TOrviMainApp::DestroyService(std::size_t AIndex)
{
    std::unique_ptr<OrviAPPService::TOrviService> service = std::move(FServices[AIndex]);
    FServices.erase(FServices.begin() + std::ptrdiff_t(AIndex));
    RemoveTrayMenu(service.get());
    return service;
}

OrviAPPService::TOrviService *TOrviMainApp::FindService(plat::HWND AWindow) const
{
    for (const auto &service : FServices)
        if (service->Proxy() == AWindow)
            return service.get();
    return nullptr;
}

OrviAPPService::TOrviService *TOrviMainApp::FindServiceByName(const QString &AName) const
{
    for (const auto &service : FServices)
        if (service->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return service.get();
    return nullptr;
}

void TOrviMainApp::ServiceRequest(const QString &AService, const QString &APath, plat::HWND AFrom,
                                  const QString &ARequest)
{
    OrviAPPService::TOrviService *service = StartService(AService);
    if (!service)
        return;
    ExecuteTask(service->DoTask(AFrom, ServiceRequestText(AService, APath, ARequest)), 0);
}

void TOrviMainApp::ServiceMessage(const QString &AText, plat::WPARAM AFrom)
{
    const plat::JsonPtr request = plat::TJsonNode::Parse(AText);
    if (!request || request->Kind() != plat::TJsonKind::Object) {
        WriteLog(QStringLiteral("服务请求无效: ") + AText, TLogLevel::Warn);
        return;
    }
    const plat::JsonPtr name = request->Get(QStringLiteral("service"));
    if (!name)
        return;
    OrviAPPService::TOrviService *service = StartService(name->AsString());
    if (!service)
        return;
    WriteLog(QStringLiteral("服务请求:") + AText, TLogLevel::Info);
    ExecuteTask(service->DoTask(plat::HWND(AFrom), AText), 0);
}

plat::LRESULT TOrviMainApp::ServiceControl(const QString &AName, plat::WPARAM AStart)
{
    if (AName.isEmpty())
        return 0;
    if (AStart == 0) {
        StopService(AName);
        return 0;
    }
    return StartService(AName) ? -1 : 0;
}

void TOrviMainApp::ServiceState(plat::WPARAM AReset, plat::LPARAM AService)
{
    OrviAPPService::TOrviService *service = FindService(plat::HWND(AService));
    if (!service)
        return;
    if (AReset != 0) {
        service->Reset();
        return;
    }
    const auto found = std::find_if(FServices.begin(), FServices.end(),
                                    [service](const auto &ARecord) { return ARecord.get() == service; });
    OrviMainServicesImpl::DeleteLater(DestroyService(std::size_t(found - FServices.begin())));
}

void TOrviMainApp::CreateTray()
{
    FTrayMenu = std::make_unique<QMenu>();
    FTrayIcon = std::make_unique<QSystemTrayIcon>();
    FTrayIcon->setContextMenu(FTrayMenu.get());
    QObject::connect(FTrayIcon.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason AReason) {
        if (AReason == QSystemTrayIcon::DoubleClick && FTrayMenu->actions().size() == 1)
            FTrayMenu->actions().front()->trigger();
    });
}

void TOrviMainApp::AddTrayMenu(plat::WPARAM AService, const QString &ACaption)
{
    OrviAPPService::TOrviService *service = FindService(plat::HWND(AService));
    if (!service)
        return;
    QAction *item = FTrayMenu->addAction(ACaption);
    item->setData(QVariant::fromValue(quintptr(service)));
    QObject::connect(item, &QAction::triggered, [this, item] {
        OrviAPPService::TOrviService *owner = OrviMainServicesImpl::ItemService(item);
        const auto found = std::find_if(FServices.begin(), FServices.end(),
                                        [owner](const auto &ARecord) { return ARecord.get() == owner; });
        if (found == FServices.end())
            return;
        if (const TspRef<OrviThreadIntfs::IThreadTask> task = owner->DoOnTrayMenuClick(item->text()))
            ExecuteTask(task, 0);
    });
    if (FTrayMenu->actions().size() == 1)
        FTrayIcon->setVisible(true);
}

void TOrviMainApp::RemoveTrayMenu(const OrviAPPService::TOrviService *AService)
{
    for (QAction *item : FTrayMenu->actions())
        if (OrviMainServicesImpl::ItemService(item) == AService) {
            FTrayMenu->removeAction(item);
            item->deleteLater();
        }
}
